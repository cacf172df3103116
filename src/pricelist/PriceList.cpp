/*
 * Compares a price list with the stored products and, on request, writes the differences. Reader
 * locates the columns and settles the number styles once, classify() judges one row, and plan()
 * runs it over the rows under the header and counts the outcomes. preview() stops there. apply()
 * makes the plan again inside its own unit of work and writes the new and changed rows, so it acts
 * on the products as they are then, not on an earlier preview.
 */
#include "pricelist/PriceList.h"

#include "books/Products.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "pricelist/Amounts.h"

#include <QHash>
#include <cmath>

namespace pricelist {

namespace {

// The bound itself is refused.
constexpr double kMaxPrice = 1e9;

// An unmapped column (-1) and a row shorter than the header both give an empty cell, so callers
// need no range check.
Cell cellAt(const Row& row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : Cell();
}

// A barcode as the file holds it: an .xlsx number in whole digits
// ("8.690001000012E12" is 8690001000012).
QString barcodeOf(const Cell& c)
{
    QString t = c.text.trimmed();
    if (c.number) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        // Below 9e15 a double still holds whole numbers exactly and fits a qint64. A fraction, a
        // negative or a larger number keeps its text.
        if (ok && v >= 0 && v < 9e15 && v == std::floor(v))
            t = QString::number(qint64(v));
    }
    return t;
}

// Holds the table by reference, so the table must outlive it. columns is initialised before the
// constructor body, which needs it to collect the cells for the styles.
struct Reader {
    const Table& table;
    Columns columns;
    QHash<Field, NumberStyle> styles;

    Reader(const Table& t, const Mapping& m) : table(t), columns(locate(t, m))
    {
        for (const Field f : {Field::BuyPrice, Field::SellPrice, Field::Vat, Field::Package}) {
            QList<Cell> cells;
            // Only rows under the header vote on the style. If no header row was found, of() gives
            // -1, the cells are empty and the style is Unknown.
            for (int r = columns.headerRow + 1; r < table.rows.size(); ++r)
                cells << cellAt(table.rows[r], columns.of(f));
            styles.insert(f, styleOf(cells));
        }
    }

    Cell at(const Row& row, Field f) const { return cellAt(row, columns.of(f)); }
    QString text(const Row& row, Field f) const { return at(row, f).text.trimmed(); }

    // The field's number: none when the cell is empty; *bad when it holds something else.
    std::optional<double> amount(const Row& row, Field f, QString* bad) const
    {
        const Cell c = at(row, f);
        // An empty cell leaves *bad alone, so the caller can tell "not given" from "not readable".
        if (c.text.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<double> v = readAmount(c, styles.value(f));
        // classify() passes the same text for four fields; the first failure is the one kept.
        if (!v && bad->isEmpty())
            *bad = QStringLiteral("%1 okunamadı: \"%2\"").arg(headerOf(f), c.text.trimmed());
        return v;
    }
};

bool sameMoney(double a, double b)
{
    return core::Numbers::sameMoney(a, b);
}

// The checks on the row itself come before the product lookup, so a refused barcode or amount
// costs no query. The first failed check gives the row its reason. seen carries barcodes from row
// to row and must be the same hash for the whole table.
ListRow classify(const Reader& r, int index, books::Products& products, QHash<QString, int>& seen)
{
    const Row& row = r.table.rows[index];
    ListRow out;
    out.line = index + 1;
    out.barcode = barcodeOf(r.at(row, Field::Barcode));
    out.name = r.text(row, Field::Name); // as the list writes it, until the product is known
    // Returns a copy of out with what was filled in so far, so a refused row still shows its line,
    // barcode and name.
    const auto refuse = [&](const QString& why) {
        out.kind = ListRow::Kind::Error;
        out.why = why;
        return out;
    };
    if (out.barcode.isEmpty())
        return refuse(QStringLiteral("Barkod boş"));
    if (out.barcode.size() > books::Products::kBarcodeWidth)
        return refuse(QStringLiteral("Barkod %1 karakterden uzun").arg(books::Products::kBarcodeWidth));
    if (!core::text::fitsCodePage(out.barcode))
        return refuse(QStringLiteral("Barkodda kullanılamayan bir karakter var"));
    if (const auto first = seen.constFind(out.barcode); first != seen.cend())
        return refuse(QStringLiteral("Barkod listede %1. satırda da var").arg(*first));
    // Noted before the amounts are read: a later row with this barcode is a duplicate even when
    // this one is refused for its price.
    seen.insert(out.barcode, out.line);

    QString bad;
    const std::optional<double> buy = r.amount(row, Field::BuyPrice, &bad);
    const std::optional<double> sell = r.amount(row, Field::SellPrice, &bad);
    const std::optional<double> vat = r.amount(row, Field::Vat, &bad);
    const std::optional<double> package = r.amount(row, Field::Package, &bad);
    if (!bad.isEmpty())
        return refuse(bad);
    for (const auto& [v, f] : {std::pair{buy, Field::BuyPrice}, std::pair{sell, Field::SellPrice}})
        if (v && (*v < 0 || *v >= kMaxPrice))
            return refuse(QStringLiteral("%1 0 ile 1.000.000.000 arasında olmalı").arg(headerOf(f)));
    if (vat && (*vat < 0 || *vat > 100))
        return refuse(QStringLiteral("KDV 0 ile 100 arasında olmalı"));
    // 12 passes and 4.5 does not; the limit of 2e9 keeps the quantity within a 32-bit int.
    if (package && (*package < 0 || *package != std::floor(*package) || *package > 2e9))
        return refuse(QStringLiteral("Birim (koli adedi) tam sayı olmalı"));
    out.group = core::text::cut(r.text(row, Field::Group), 22);

    const std::optional<qint64> id = products.idByBarcode(out.barcode);
    // An id without a record counts as no product, and the row is then treated as new.
    const std::optional<books::ProductRecord> product = id ? products.record(*id) : std::nullopt;
    if (!product) {
        // A new product needs a name and both prices, since there is no stored value to fall back
        // on; VAT and case quantity may be missing.
        out.name = core::text::upper(r.text(row, Field::Name).simplified()); // the shop's names are in capitals
        if (out.name.isEmpty())
            return refuse(QStringLiteral("Yeni ürünün adı yok"));
        if (!core::text::fitsCodePage(out.name))
            return refuse(QStringLiteral("Ürün adında kullanılamayan bir karakter var"));
        if (!core::text::fitsCodePage(out.group))
            return refuse(QStringLiteral("Grup adında kullanılamayan bir karakter var"));
        if (!buy)
            return refuse(QStringLiteral("Yeni ürünün alış fiyatı yok"));
        if (!sell)
            return refuse(QStringLiteral("Yeni ürünün satış fiyatı yok"));
        if (out.name.size() > books::Products::kNameWidth) {
            out.name = core::text::cut(out.name, books::Products::kNameWidth);
            out.notes << QStringLiteral("Ad %1 harfe kısaltıldı").arg(books::Products::kNameWidth);
        }
        // The 0 itself comes from value_or() below.
        if (!vat)
            out.notes << QStringLiteral("KDV yok: 0 alındı");
        out.kind = ListRow::Kind::New;
        out.after = {*buy, *sell, vat.value_or(0),
                     package ? std::optional<qint64>(qint64(*package)) : std::nullopt};
    } else {
        out.productId = product->id;
        // The stored name and group replace those of the list, so a list does not rename or
        // regroup a known product.
        out.name = product->name.toString();
        out.group = product->group.toString();
        out.before = {product->buyPrice.toDouble(), product->price1.toDouble(), product->vat,
                      product->caseQuantity.isNull() ? std::nullopt
                                                     : std::optional<qint64>(product->caseQuantity.toInt())};
        // Starting from the stored values keeps what the list leaves empty: with 10 and 15 stored
        // and just a selling price of 16 given, the result is 10 and 16.
        out.after = out.before;
        if (buy)
            out.after.buyPrice = *buy;
        if (sell)
            out.after.sellPrice = *sell;
        if (vat)
            out.after.vat = *vat;
        if (package)
            out.after.package = qint64(*package);
        // Prices are compared as money, VAT and case quantity exactly; a quantity given where none
        // was stored counts as a change.
        const bool same = sameMoney(out.before.buyPrice, out.after.buyPrice) &&
                          sameMoney(out.before.sellPrice, out.after.sellPrice) && out.before.vat == out.after.vat &&
                          out.before.package == out.after.package;
        out.kind = same ? ListRow::Kind::Unchanged : ListRow::Kind::Changed;
    }
    // This is a note, not a refusal: the row keeps its kind and is still written.
    if (out.after.sellPrice < out.after.buyPrice)
        out.notes << QStringLiteral("Satış fiyatı alış fiyatından düşük");
    return out;
}

Preview plan(fb::Connection& c, const Table& table, const Mapping& mapping)
{
    Preview p;
    const Reader reader(table, mapping);
    // Checked before any product is looked up; the error leaves the preview without rows.
    if (!reader.columns.error.isEmpty()) {
        p.error = reader.columns.error;
        return p;
    }
    books::Products products(c);
    QHash<QString, int> seen;
    for (int i = reader.columns.headerRow + 1; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        // A blank row is neither listed nor counted, but i still advances, so the line numbers of
        // later rows stay right.
        if (std::all_of(row.cbegin(), row.cend(), [](const Cell& cell) { return cell.text.trimmed().isEmpty(); }))
            continue;
        ListRow r = classify(reader, i, products, seen);
        switch (r.kind) {
        case ListRow::Kind::New: ++p.newCount; break;
        case ListRow::Kind::Changed: ++p.changedCount; break;
        case ListRow::Kind::Unchanged: ++p.unchangedCount; break;
        case ListRow::Kind::Error: ++p.errorCount; break;
        }
        p.rows << std::move(r);
    }
    return p;
}

} // namespace

QString kindWord(ListRow::Kind kind)
{
    switch (kind) {
    case ListRow::Kind::New: return QStringLiteral("yeni");
    case ListRow::Kind::Changed: return QStringLiteral("değişen");
    case ListRow::Kind::Unchanged: return QStringLiteral("aynı");
    case ListRow::Kind::Error: return QStringLiteral("hatalı");
    }
    return {};
}

Preview preview(fb::Connection& connection, const Table& table, const Mapping& mapping)
{
    return plan(connection, table, mapping);
}

Preview apply(fb::Connection& connection, const Table& table, const Mapping& mapping, const QDateTime& time)
{
    Preview p;
    connection.work([&] {
        p = plan(connection, table, mapping);
        // Leaves the lambda, not apply(): the unit of work ends with nothing written and p carries
        // the error out.
        if (!p.error.isEmpty())
            return;
        books::Products products(connection);
        // By reference, so the id of an inserted product reaches the returned preview. Unchanged
        // and refused rows match neither branch and write nothing.
        for (ListRow& r : p.rows) {
            fb::Value package;
            // Without a case quantity the default value is passed on, not a 0.
            if (r.after.package)
                package = fb::Value(qint64(*r.after.package));
            if (r.kind == ListRow::Kind::New) {
                books::ProductRecord record;
                record.barcode = r.barcode;
                record.name = r.name;
                record.buyPrice = r.after.buyPrice;
                record.price1 = r.after.sellPrice;
                record.kind = QStringLiteral("ADET");
                record.caseQuantity = package;
                record.stock = 0.0;
                record.vat = r.after.vat;
                record.group = r.group.isEmpty() ? fb::Value() : fb::Value(r.group);
                record.lastEntry = time;
                r.productId = products.insert(record);
            } else if (r.kind == ListRow::Kind::Changed) {
                products.changePrices({r.productId, r.after.buyPrice, r.after.sellPrice, r.after.vat, package, time});
            }
        }
    });
    // Refused rows do not prevent this; it is false when the columns could not be located.
    p.applied = p.error.isEmpty();
    return p;
}

} // namespace pricelist
