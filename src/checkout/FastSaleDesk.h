#pragma once
// The fast-sale screen's state and commands: a second receipt beside the main
// screen's, entered and closed by the same line engine and closing as there,
// configured by ReceiptConfig::fastSale() (GCR, the gate "as", always
// "satis", the word table of its closings, nothing printed, no serial ports,
// no tendered keys, no sales on account). It reads the main screen's price
// level, discount and change selector from the main desk.
//
// Connection: GCR lives in the program folder's KERVANA.GDB. When that is the
// file the main screen works on (the file names compared without letter case),
// GCR is carried on the main connection, so that a fast-sale line or closing
// is one unit of work there with the stock, journal, SATIS and KASA rows it
// writes. A data path naming another file is refused with kOtherDatabase.
//
// Markers through a run (fastMarker(), marker(), the main screen's marker,
// firstSwitchMarker()):
//     start           "BO"  ""    "ak"  "ade"
//     first switch    "BO"  "as"  "at"  "ase"
//     first return    "DO"  "AL"  "ak"  "ase"
//     later switch    "DO"  "as"  "at"  "ase"
//     later return    "DO"  "ay"  "ak"  "ase"
// Every later return appends an "anamenu" row to KASA under this screen's number.
//
// The product list of "L" and the picture keys 1 to 31 are the main screen's
// (ProductPick, QuickKeys) on this screen's line engine: typing in the list
// moves the product panel only to a name equal to the text (case ignored);
// a key adds its barcode to what the barcode field holds. Both are read again
// each time the screen is shown.

#include "checkout/Closing.h"
#include "checkout/LineEngine.h"
#include "checkout/ProductPick.h"
#include "checkout/QuickKeys.h"

#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}

namespace checkout {

class ErrorSound;
class SalesDesk;

class FastSaleDesk : public QObject {
    Q_OBJECT
public:
    // file: the database GCR lives in; empty: the program folder's KERVANA.GDB
    // (a test on a server names the server database both screens use).
    explicit FastSaleDesk(SalesDesk& main, const QString& file = {}, QObject* parent = nullptr);
    ~FastSaleDesk() override;

    LineEngine& engine() const { return *engine_; }
    Closing& closing() const { return *closing_; }
    core::Dataset& lines() const;
    SalesDesk& mainDesk() const { return main_; }
    ProductPick& productPick() const { return *productPick_; } // "L"
    QuickKeys& quickKeys() const { return *quickKeys_; }       // keys 1 to 31
    // The beep of every Enter and the not-found sound (hata.wav); not owned.
    void setErrorSound(ErrorSound& sound);

    QString fastMarker() const { return fast_; }        // "BO" / "DO"
    QString marker() const { return engine_->marker(); } // "as" while it owns the keyboard
    QString firstSwitchMarker() const { return first_; } // the main screen's: "ade" / "ase"
    bool isShown() const { return shown_; }
    QString receiptNumberText() const;                   // "Fiş Numarası"

    // F2 on the main screen, its button and the leaving redirect.
    void switchHere();
    // F1, "ANA EKRANA DÖN F1" and a click on the return prompt.
    void returnToMain();
    // A function key while this screen has the keyboard: n = 1..11.
    void functionKey(int n);
    // "Kısayol Tuşları": the keys of this screen, in a message box.
    void showShortcuts();
    // Every second: the working date.
    void tick();
    // The main screen is left with GCR empty: this screen is closed for the run.
    void close();

    static const QString kOtherDatabase;
    static const QString kNoAccountSale; // F6
    static const QString kNotHere;       // F9
    static const QString kShortcuts;     // what "Kısayol Tuşları" shows

Q_SIGNALS:
    void stateChanged();
    void shownChanged(bool shown);
    void focusBarcode();
    // The main screen is to be shown and its barcode field focused.
    void mainRequested();

private:
    bool show();
    void closeReceipt(int key);

    SalesDesk& main_;
    QString file_;
    std::unique_ptr<LineEngine> engine_;
    std::unique_ptr<Closing> closing_;
    std::unique_ptr<ProductPick> productPick_;
    std::unique_ptr<QuickKeys> quickKeys_;
    QString fast_ = QStringLiteral("BO");
    QString first_ = QStringLiteral("ade");
    bool shown_ = false;
};

} // namespace checkout
