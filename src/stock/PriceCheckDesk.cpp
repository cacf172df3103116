/*
 * Looks up one scanned barcode at a time and keeps the two texts shown for it. Each outcome first
 * replaces both texts through show(), which emits changed(), then asks for the barcode focus, and
 * opens a message last if there is one.
 */
#include "stock/PriceCheckDesk.h"

#include "core/Numbers.h"
#include "core/fb/Error.h"
#include "books/Products.h"
#include "ui/Prompter.h"

namespace stock {

const QString PriceCheckDesk::kNotFound = QStringLiteral("STOK BULUNAMADI");

PriceCheckDesk::PriceCheckDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(prompter)
{
}

void PriceCheckDesk::show(const QString& name, const QString& price)
{
    name_ = name;
    price_ = price;
    Q_EMIT changed();
}

void PriceCheckDesk::start()
{
    show(QString(), QString());
    Q_EMIT focusBarcode();
}

void PriceCheckDesk::barcodeEntered(const QString& code)
{
    std::optional<books::Product> product;
    try {
        product = books::Products(conn_).byBarcodeAnyCase(code);
    } catch (const fb::Error& e) {
        // Both texts are emptied before the message opens, so the price of the previous product
        // does not stand beside the error.
        show(QString(), QString());
        Q_EMIT focusBarcode();
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return;
    }
    if (product) {
        show(product->name, core::Numbers::instance().money(product->price1));
        Q_EMIT focusBarcode();
        return;
    }
    show(QString(), QString());
    Q_EMIT focusBarcode();
    prompter_.message(kNotFound);
}

} // namespace stock
