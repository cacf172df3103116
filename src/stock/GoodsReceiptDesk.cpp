/*
 * Runs the stock commands on one chosen product. A barcode, typed in the field or asked for by
 * search(), goes through find(), which sets the product the later commands act on. Receiving,
 * shrinking and zeroing all pass through write(), which stores the change and rereads the product.
 * Listeners learn of a new state by productChanged and of the next input field by focusRequested.
 */
#include "stock/GoodsReceiptDesk.h"

#include "books/Stock.h"
#include "books/Products.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "ui/Prompter.h"

namespace stock {

GoodsReceiptDesk::GoodsReceiptDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(prompter)
{
}

void GoodsReceiptDesk::start()
{
    try {
        reread();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
}

void GoodsReceiptDesk::reread()
{
    if (product_)
        product_ = books::Products(conn_).byId(product_->id);
    // Emitted without a product too, so start() brings listeners up to date in either case.
    Q_EMIT productChanged();
}

bool GoodsReceiptDesk::find(const QString& barcode)
{
    std::optional<books::Product> p = books::Products(conn_).byBarcode(barcode);
    // An unknown barcode leaves the chosen product as it was; the callers clear it only on a
    // database error.
    if (!p)
        return false;
    product_ = std::move(p);
    Q_EMIT productChanged();
    return true;
}

void GoodsReceiptDesk::barcodeEntered(const QString& text)
{
    try {
        if (!find(text))
            prompter_.message(QStringLiteral("STOK BULUNAMADi"));
    } catch (const fb::Error& e) {
        // No product is chosen: the commands after it ask nothing and store nothing.
        forget();
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    Q_EMIT focusRequested(Focus::Barcode);
}

// Runs the action with the chosen product's id as one unit of work. Without a product only the
// focus moves; when the action fails, the error is shown and the reread skipped.
void GoodsReceiptDesk::write(const std::function<void(qint64 id)>& action)
{
    if (product_) {
        try {
            const qint64 id = product_->id;
            conn_.work([&] { action(id); });
        } catch (const fb::Error& e) {
            prompter_.message(e.message(), QString(), ui::Icon::Error);
            Q_EMIT focusRequested(Focus::Barcode);
            return;
        }
        // Caught apart from the write: the change is stored by now, and an error shown here would
        // look like a failed entry and invite typing it again.
        try {
            reread();
        } catch (const fb::Error&) {
            // Stored; the product shows as it was until it is read again.
        }
    }
    Q_EMIT focusRequested(Focus::Barcode);
}

void GoodsReceiptDesk::forget()
{
    if (!product_)
        return;
    product_.reset();
    Q_EMIT productChanged();
}

void GoodsReceiptDesk::changeBy(const QString& caption, const QString& prompt, int sign)
{
    if (!product_) {
        Q_EMIT focusRequested(Focus::Barcode);
        return;
    }
    const qint64 quantity = core::Numbers::readWhole(prompter_.input(caption, prompt));
    // Zero would change nothing, so no unit of work is begun for it.
    if (quantity == 0) {
        Q_EMIT focusRequested(Focus::Barcode);
        return;
    }
    // A typed 250 is booked as 250 from receive() and as -250 from shrink().
    write([&](qint64 id) { books::Stock(conn_).change(id, double(sign * quantity)); });
}

void GoodsReceiptDesk::receive()
{
    changeBy(QStringLiteral("Adet  Girin "), QStringLiteral("Adet&Gram gir Stokmev eklenir "), 1);
}

void GoodsReceiptDesk::shrink()
{
    changeBy(QStringLiteral("Fire Miktari Gir "), QStringLiteral("Adet&Gram gir Stokmev Dusulur "), -1);
}

void GoodsReceiptDesk::zero()
{
    // Acts at once, with no question asked first.
    write([&](qint64 id) { books::Stock(conn_).reset(id); });
}

void GoodsReceiptDesk::search()
{
    const QString barcode = prompter_.input(QStringLiteral("barkod girisi"), QStringLiteral("barkod"));
    // An empty answer keeps the chosen product and returns the focus to Search, where the other
    // paths go to Barcode.
    if (barcode.isEmpty()) {
        Q_EMIT focusRequested(Focus::Search);
        return;
    }
    try {
        if (!find(barcode))
            prompter_.message(QStringLiteral("Stok Bulunamadı"));
    } catch (const fb::Error& e) {
        forget();
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    Q_EMIT focusRequested(Focus::Barcode);
}

} // namespace stock
