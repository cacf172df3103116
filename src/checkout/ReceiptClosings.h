#pragma once
// The function keys of the main sales screen and the closings of its open
// receipt: cash (F8), card (F7), mixed collection (F11), return (F4), own
// consumption (F5) and stock entry from the depot (F9); F3, F6 and F10 hand
// over to the pick panels, F2 to the fast-sale screen. With them the money
// handed over: the banknote keys and the typed amount (the hidden holder the
// next F8 takes), the change selector and the change of the last cash
// closing, kept in sight until the next entry.

#include <QObject>
#include <QString>

namespace ui {
class Prompter;
}

namespace checkout {

class Closing;
class LineEngine;
class SalesScreenState;

class ReceiptClosings : public QObject {
    Q_OBJECT
public:
    ReceiptClosings(LineEngine& engine, Closing& closing, SalesScreenState& state, ui::Prompter& prompter,
                    QObject* parent = nullptr);

    // n = 2..11 for F2..F11; other keys are ignored. Acts only while the
    // active-screen marker reads "ak" (the desk checks that it is open).
    void functionKey(int n);

    // Tendered money: the hidden holder ("0" at start and after each use).
    QString tenderedText() const { return tendered_; }
    // "5 tl" ... "200 tl": writes the amount, then keyPosted(8).
    void banknote(const QString& amount);
    // " Alınanan Parayı Girin": asks the amount, writes it as typed, then keyPosted(8).
    void freeAmount();
    // The change selector: "paraustu hesapla" / "hesaplama" ("hesaplama" at start).
    QString changeSelector() const { return change_; }
    void setChangeSelector(const QString& item);

    // The change of the last cash closing that computed one ("Para Ustu" of
    // its message): "17,50 TL.", until the next barcode entry or stored line.
    QString changeText() const { return lastChange_; }
    void forgetChange() { lastChange_.clear(); }
    // The barcode field now reads `barcode`: a new entry ends the change display.
    void barcodeTyped(const QString& barcode);

Q_SIGNALS:
    void stateChanged();
    void totalsChanged();
    void focusBarcode();
    void keyPosted(int functionKey);
    void fastSaleRequested();
    void customerReturnPickRequested();
    void accountSalePickRequested();
    void supplierPurchasePickRequested();

private:
    bool receiptHasLine() const;
    void closeReceipt(int key);

    LineEngine& engine_;
    Closing& closing_;
    SalesScreenState& state_;
    ui::Prompter& prompter_;
    QString tendered_ = QStringLiteral("0");
    QString change_ = QStringLiteral("hesaplama");
    QString lastChange_;      // changeText()
    QString barcodeAtChange_; // the barcode field's text when lastChange_ was set
};

} // namespace checkout
