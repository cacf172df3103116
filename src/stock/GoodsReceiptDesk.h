#pragma once
// Goods receipt and shrinkage ("STOK MAL GİR"): one product at a time, made
// current by its barcode, gets received goods added to its stock ("Adet gram
// &Gir"), shrinkage taken off ("Fire Gir") or its stock set to 0 ("Stok
// &Sıfırla"). Quantities are whole numbers (pieces, or grams for weighed
// goods); anything else, "1,5" included, counts as 0 and changes nothing.
//
// Every change goes through books::Stock, relative to what the database holds
// at that moment, as one unit of work, and the product is read back: two
// tills receiving goods of the same product at once both count. Nothing but
// STOK_MEVCUTU is written.
//
// How a screen uses it: barcodeEntered() on Enter in the barcode field, the
// commands on their buttons; it redraws from product() on productChanged()
// and empties and focuses the barcode field on focusRequested(Barcode).

#include "books/Products.h"
#include "session/Context.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace stock {

class GoodsReceiptDesk : public QObject {
    Q_OBJECT
public:
    enum class Focus { Barcode, Search };
    Q_ENUM(Focus)

    static constexpr int kBarcodeWidth = 20;

    GoodsReceiptDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit GoodsReceiptDesk(const session::Context& context, QObject* parent = nullptr)
        : GoodsReceiptDesk(context.sales, context.prompter, parent)
    {
    }
    ui::Prompter& prompter() const { return prompter_; }

    // The current product; nothing until a barcode found one.
    const std::optional<books::Product>& product() const { return product_; }
    // The window opens: the current product is read again (another till may have sold it).
    void start();

    // --- commands
    void barcodeEntered(const QString& text); // Enter in the barcode field
    void receive();                           // "Adet gram &Gir"
    void shrink();                            // "Fire Gir"
    void zero();                              // "Stok &Sıfırla"
    void search();                            // "Ürün&Ara"

Q_SIGNALS:
    void productChanged();
    void focusRequested(stock::GoodsReceiptDesk::Focus where);

private:
    // Asks the quantity and adds sign × quantity to the current product's stock.
    void changeBy(const QString& caption, const QString& prompt, int sign);
    // Runs a write on the current product as one unit of work, then reads it back.
    void write(const std::function<void(qint64 id)>& action);
    bool find(const QString& barcode);
    void reread();
    // No product is chosen any more (its lookup failed).
    void forget();

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    std::optional<books::Product> product_;
};

} // namespace stock
