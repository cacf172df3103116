#pragma once
// Line entry, letter commands, line corrections and receipt totals of a sales
// screen, over one open-receipt table (GECICI on the main screen, GCR on the
// fast-sale screen: see ReceiptConfig).
//
// Every stored line is one unit of work: the open-receipt row, the stock change
// (made in the database: STOK_MEVCUTU = STOK_MEVCUTU - q ... returning), the
// GUNLUKSATIS journal row and the FISSATIR_KAYIT row that links the line to its
// journal row are written and committed together, or not at all. The same for
// every removal and the cancel of the whole receipt. The journal is never read:
// a removal finds its journal row through the link table, also after a restart.
//
// The engine holds the entry fields of its screen (barcode field, quantity
// field, selected-line quantity, product panel, active-screen marker, receipt
// number, working date) as the texts the screen shows; the shared settings
// (mode, price level, discount, scale decimals) live in a SaleSettings that
// both screens read. It asks the user only through ui::Prompter. The rules of
// an Enter are LineEntry's, the units of work that store and remove lines and
// the receipt's number LineStore's; the letter commands and corrections are
// here (LetterCommands.cpp).

#include "checkout/OpenReceipt.h"
#include "checkout/Product.h"
#include "checkout/ReceiptConfig.h"
#include "checkout/SaleSettings.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace fb {
class Connection;
class Error;
}
namespace core {
class Dataset;
}
namespace ui {
class Prompter;
}

namespace serial {
class ScaleRegister;
}

namespace checkout {

class ErrorSound;
class LineEntry;
class LineStore;

class LineEngine : public QObject {
    Q_OBJECT
public:
    LineEngine(fb::Connection& connection, ReceiptConfig config, SaleSettings& settings,
               ui::Prompter& prompter, QObject* parent = nullptr);
    ~LineEngine() override;

    const ReceiptConfig& config() const { return config_; }
    fb::Connection& connection() const { return conn_; }
    SaleSettings& settings() const { return settings_; }
    ui::Prompter& prompter() const { return prompter_; }

    // Cashier name written into rows (KULLANICIADI of the logged-in user).
    void setCashier(const QString& name) { cashier_ = name; }
    QString cashier() const { return cashier_; }
    // The till (core::Settings::till) whose open receipt this is: its lines
    // carry it in TERMINAL, and every read, total, removal and closing of the
    // open receipt touches only them. Set before open().
    void setTill(const QString& name) { till_ = name.left(40); }
    QString till() const { return till_; }
    // The serial ports (default: closed) and the error sound (default: silent).
    // The engine does not take ownership.
    void setDevices(serial::ScaleRegister& devices);
    void setErrorSound(ErrorSound& sound, const QString& wavPath);

    // Opens the open-receipt lines (the connection must be attached) and runs the totals.
    void open();
    // Closes the lines and forgets the prepared statements (before a detach).
    void close();
    bool isOpen() const;

    // The open receipt's lines, one row per line, in the order they were stored.
    // One object for the whole run (closed while the screen is closed), so a
    // grid's ui::DatasetModel may be built on it once.
    core::Dataset& lines() const;
    bool hasLines() const;

    // --- fields as the screen shows them
    QString barcode() const { return barcode_; }          // "Barkod Num"
    QString quantity() const { return quantity_; }        // "Adedi" (Edt_Adedi)
    QString selectedQuantity() const { return selected_; } // edt_adet
    QString marker() const { return marker_; }            // active-screen marker
    qint64 receiptNumber() const;
    // Selling without the server, on the till's own database (LineStore::setOffline):
    // the closing then writes its receipt into the till's queue.
    void setOffline(bool offline);
    bool offline() const;
    QDate workingDate() const;
    // The effective mode: the fixed mode of the config, or the shared setting.
    QString mode() const;
    const ProductPanel& productPanel() const { return panel_; }

    void setMarker(const QString& marker);
    // The receipt number as the open receipt stands: the number its lines
    // carry, or (no receipt in progress) the one the counter will give next.
    void readReceiptNumber();
    // The other sales screen of the till: its receipt number, which this
    // screen's numbers stay above (shown and taken), so that the two screens
    // never close two receipts under one number even where the counter
    // stands behind it. Default: none.
    void setOtherScreen(std::function<qint64()> receiptNumber);
    qint64 otherScreenNumber() const;
    // The receipt in progress has its number from the counter (its first line took it).
    bool receiptNumbered() const;
    // A receipt was closed or cancelled: the next one takes a new number.
    void receiptEnded();
    // The day end started the counter again (neither screen holds a receipt):
    // this screen shows the counter's number and its next receipt takes the
    // counter's number, not one above the other screen's, which reads its
    // own number after this one. Both stay unique: the counter gives each
    // number once.
    void restartNumbering();
    void setWorkingDate(const QDate& date);
    void setQuantity(const QString& text);
    // The selected-line quantity (edt_adet), as the fast-sale repeat keeps it.
    void setSelectedQuantity(const QString& text);
    // A change of the barcode field made by the program: no letter check.
    void setBarcode(const QString& text);
    // The product panel: all four texts, or (activation) only name and barcode.
    void clearProductPanel(bool all = true);

    // A line whose amount, VAT or profit would be no finite number (a price
    // of 1e308 times 15, say) is refused with this and nothing is stored.
    static const QString kNotAnAmount;
    // Totals that cannot be read or are no finite numbers: nothing is booked on them.
    static const QString& kBadTotals; // OpenReceipt::kBadTotals
    // A quantity or weight no line can have (0 or less, over 9.999 pieces or
    // 500 kg), and a scale label whose weight digits hold a letter or a sign:
    // refused with these, nothing written, the typed quantity gone with it.
    static const QString kBadQuantity;
    static const QString kBadWeight;
    static const QString kUnreadableLabel;

    // --- totals
    const Totals& totals() const { return totals_; }
    QString totalText() const;      // "TOPLAM TUTAR": "12,50 TL."
    QString linesText() const;      // "Malzeme :": "2 Kalem Malzeme, Toplam 3 Parça + 1,250 kg"
    QString vatText() const;        // "Toplam Kdv": "0,60 TL."
    QString profitText() const;     // hidden profit display: "1,20 TL."
    QString vatHolderText() const;  // hidden VAT holder read by the closings: plain number
    // Runs the totals statement (one aggregate over the open-receipt table).
    // False, the error shown and the totals as they were, when it failed.
    bool computeTotals();
    // The totals statement itself, read in the current transaction; throws on
    // a database error or totals that are no finite numbers (for use inside a
    // unit of work: nothing is booked on them).
    Totals readTotals();

    // --- commands (one per key or button)
    // Every change of the barcode field's text by the user: forced to capitals,
    // then the letter check ("S", "Y", "T", "F", "G", "L" as first character).
    // A text equal to the field's current text is ignored, so a screen may
    // echo the engine's own changes back.
    void barcodeTextChanged(const QString& text);
    void enter();                   // Enter in the barcode field
    void star();                    // "*": quantity prefix
    void quantityKey(int n);        // keys "2" to "15"
    void plusQuantity();            // "+&Adedi"
    void askQuantity();             // " Tıklayın Adet Girin"
    void removeLast();              // "S"
    void cancelReceipt();           // "Y"
    void undefinedProduct();        // "T"
    void saleByAmount();            // "F"
    void saleByGrams();             // "G"
    void productList();             // "L": clear, productListRequested()
    // The product picked from the product list, sold at the list's price by
    // the quantity field (listLine: no price level, discount or VAT; nothing
    // to the cash register). In "satis" the quantity field is cleared after.
    // The barcode field is cleared and focused. False when nothing was stored.
    bool sellPicked(const Product& product, double listPrice);
    // The product panel shows the product (a pick list moved to it), or the
    // product a line was just stored for with the stock it left.
    void showProduct(const Product& product);
    void showProduct(const Product& product, double stock);
    // The product the panel shows last (its number goes on a "T" line).
    const std::optional<Product>& lastProduct() const { return lastProduct_; }
    // The after-store step of every stored line: the discount set back (the
    // main screen), the totals read again, lineStored().
    void afterStore();

    // Line corrections on the line selected in the grid.
    void selectLine(int row);       // a click on a grid line
    void removeSelectedLine();      // picture "Secili Kaydı Siler"
    void sellSelectedAgain();       // picture "Adet Artır Ürünü Sat"
    // Line edit panel (picture "Secili Kaydı Düzenle").
    void showLineEdit();
    bool lineEditVisible() const { return lineEditVisible_; }
    QString editQuantity() const { return editQuantity_; } // "Adedi"
    QString editPrice() const { return editPrice_; }       // "Fiyatı"
    QString editName() const { return editName_; }         // "Adı"
    // "Kaydı Düzenle" with the three fields as typed. False when nothing was stored.
    bool saveLineEdit(const QString& quantity, const QString& price, const QString& name);
    void closeLineEdit();           // "Paneli Kapat"

    // The open receipt as stored (lines, links, totals): the closings read and
    // remove it through this, inside their unit of work.
    OpenReceipt& openReceipt() const;
    // For the closings: re-reads the open receipt's lines as they stand in the
    // database (after a closing's commit or its rollback) and recomputes the totals.
    void reloadLines();
    // For the closings: after a closing whose deleteAllLines() committed, the
    // open receipt shows no lines and zero totals without reading the table.
    void linesClosed();

    // A test seam: runs inside every unit of work of a line, after the
    // open-receipt row and the stock change are written and before the journal
    // row; a throw there must undo all of it.
    void setBeforeJournalHook(std::function<void()> hook);

Q_SIGNALS:
    // Any field, the product panel, the line edit panel or the marker changed.
    void fieldsChanged();
    void barcodeChanged(const QString& text);
    void totalsChanged();
    // The red "not found" background: true while the message is up.
    void alarm(bool on);
    // The barcode field wants the focus.
    void focusBarcode();
    // "L": show the product list panel with its search field empty and focused.
    void productListRequested();
    // The line edit panel was shown or hidden.
    void lineEditChanged(bool visible);
    // A line was stored (after its unit of work committed).
    void lineStored();

private:
    // The opening that "F" and "G" share: the barcode and the second answer,
    // the weighed product and the price the command sells at. nullopt when the
    // command ends there (its message shown, the barcode field cleared).
    struct WeighedSale {
        Product product;
        QString barcode;
        QString answer;
        double price = 0;
    };
    std::optional<WeighedSale> askWeighedSale(const QString& caption, const QString& prompt);
    void afterDelete() { computeTotals(); }

    fb::Connection& conn_;
    ReceiptConfig config_;
    SaleSettings& settings_;
    ui::Prompter& prompter_;
    std::unique_ptr<LineStore> store_;
    std::unique_ptr<LineEntry> entry_;

    QString cashier_;
    QString till_ = QStringLiteral("KASA");
    QString barcode_;
    QString quantity_;
    QString selected_;
    QString marker_;
    ProductPanel panel_;
    std::optional<Product> lastProduct_; // the product list's current row: the product last looked up
    Totals totals_;
    bool lineEditVisible_ = false;
    QString editQuantity_, editPrice_, editName_;
};

} // namespace checkout
