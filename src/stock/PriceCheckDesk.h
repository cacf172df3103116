#pragma once
// The price check ("Fiyat Sor"): a scanned barcode shows the product's name
// and selling price, letter case ignored; an unknown one empties both and
// says "STOK BULUNAMADI". Nothing is written. Each scan reads the product as
// it stands in the database then (one indexed lookup), so the price shown is
// the one the till sells at, with 100,000 products as with ten.
//
// How a screen uses it: start() when the window opens, barcodeEntered() on
// Enter in "Barkodu"; it redraws name() and price() on changed() and clears
// and focuses the entry on focusBarcode().

#include "session/Context.h"

#include <QObject>
#include <QString>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace stock {

class PriceCheckDesk : public QObject {
    Q_OBJECT
public:
    static constexpr int kBarcodeWidth = 20; // "Barkodu"
    static const QString kNotFound;          // "STOK BULUNAMADI"

    PriceCheckDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit PriceCheckDesk(const session::Context& context, QObject* parent = nullptr)
        : PriceCheckDesk(context.sales, context.prompter, parent)
    {
    }
    ui::Prompter& prompter() const { return prompter_; }

    // The window opens: both displays and the entry empty.
    void start();
    // Enter in the barcode entry.
    void barcodeEntered(const QString& code);

    QString name() const { return name_; }   // "Ürün Adı"
    QString price() const { return price_; } // "Satış Fiyatı": the general format, 2.5 -> "2,5"

Q_SIGNALS:
    void changed();
    void focusBarcode();

private:
    void show(const QString& name, const QString& price);

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    QString name_;
    QString price_;
};

} // namespace stock
