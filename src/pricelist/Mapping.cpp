/*
 * Finds the columns of a price list by their header texts and keeps a supplier's choice in the
 * database. recognise() makes a mapping from the headers themselves and Mappings::load() fetches a
 * kept one; locate() turns a mapping into a header row and column indexes. Headers are compared
 * through sameHeader(), and load() and save() build the supplier's key with the same function, so
 * what one writes the other finds.
 */
#include "pricelist/Mapping.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace pricelist {

namespace {

QString folded(const QString& s)
{
    return core::text::upper(s.simplified());
}

// Expects capitals. The two strings pair up by position and must stay equally long.
QString withoutTurkish(QString s)
{
    static const QString from = QStringLiteral("ÇĞİIÖŞÜ");
    static const QString to = QStringLiteral("CGIIOSU");
    for (qsizetype i = 0; i < from.size(); ++i)
        s.replace(from[i], to[i]);
    return s;
}

// Folding comes before the cut, so extra blanks do not use up the 50 characters.
QString supplierKey(const QString& supplier)
{
    return core::text::cut(folded(supplier), 50);
}

} // namespace

// These keys are stored in the table; with a changed key, load() would no longer recognise the
// rows already kept.
QString keyOf(Field f)
{
    switch (f) {
    case Field::Barcode: return QStringLiteral("BARKOD");
    case Field::Name: return QStringLiteral("AD");
    case Field::BuyPrice: return QStringLiteral("ALIS");
    case Field::SellPrice: return QStringLiteral("SATIS");
    case Field::Vat: return QStringLiteral("KDV");
    case Field::Group: return QStringLiteral("GRUP");
    case Field::Package: return QStringLiteral("BIRIM");
    }
    return {};
}

QString headerOf(Field f)
{
    switch (f) {
    case Field::Barcode: return QStringLiteral("Barkod");
    case Field::Name: return QStringLiteral("Ürün Adı");
    case Field::BuyPrice: return QStringLiteral("Alış Fiyatı");
    case Field::SellPrice: return QStringLiteral("Satış Fiyatı");
    case Field::Vat: return QStringLiteral("KDV");
    case Field::Group: return QStringLiteral("Grup");
    case Field::Package: return QStringLiteral("Birim");
    }
    return {};
}

// Two blank headers are not the same, so an empty cell matches nothing. "Urun Adi" and "Ürün Adı"
// differ as capitals but both become "URUN ADI" without the Turkish letters.
bool sameHeader(const QString& a, const QString& b)
{
    const QString fa = folded(a), fb = folded(b);
    return !fa.isEmpty() && (fa == fb || withoutTurkish(fa) == withoutTurkish(fb));
}

Mapping recognise(const QStringList& headers)
{
    Mapping m;
    for (const Field f : kFields)
        for (const QString& h : headers)
            if (sameHeader(h, headerOf(f))) {
                // The header is kept as the file writes it, and the first match wins for a field.
                m.insert(f, h);
                break;
            }
    return m;
}

QStringList textsOf(const Row& row)
{
    QStringList out;
    for (const Cell& c : row)
        out << c.text.trimmed();
    return out;
}

std::optional<int> headerRowOf(const Table& table)
{
    // The barcode header alone marks the row, so title lines above it are passed over.
    for (int r = 0; r < table.rows.size() && r < 20; ++r)
        if (recognise(textsOf(table.rows[r])).contains(Field::Barcode))
            return r;
    return std::nullopt;
}

// A missing barcode header is an error and leaves headerRow at -1. Another mapped header that is
// not found is no error: its field gets no entry and of() gives -1.
Columns locate(const Table& table, const Mapping& mapping)
{
    Columns c;
    const QString barcode = mapping.value(Field::Barcode);
    if (barcode.isEmpty()) {
        c.error = QStringLiteral("Barkod sütunu seçilmedi: hangi sütunun barkod olduğunu seçin.");
        return c;
    }
    // The break below leaves just the inner loop; the test of headerRow ends the outer one.
    for (int r = 0; r < table.rows.size() && r < 20 && c.headerRow < 0; ++r)
        for (const Cell& cell : table.rows[r])
            if (sameHeader(cell.text, barcode)) {
                c.headerRow = r;
                break;
            }
    if (c.headerRow < 0) {
        c.error = QStringLiteral("Dosyanın ilk 20 satırında \"%1\" başlıklı bir sütun yok.").arg(barcode);
        return c;
    }
    c.headers = textsOf(table.rows[c.headerRow]);
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        for (int i = 0; i < c.headers.size(); ++i)
            if (sameHeader(c.headers[i], it.value())) {
                c.column.insert(it.key(), i);
                // With a repeated header the leftmost column is used.
                break;
            }
    }
    return c;
}

Mapping Mappings::load(const QString& supplier)
{
    Mapping m;
    if (supplier.trimmed().isEmpty())
        return m;
    fb::Statement st(conn_, QStringLiteral("select ALAN, SUTUN from FIYATLISTESUTUN where TEDARIKCI = :t"));
    st.bind(QStringLiteral("t"), supplierKey(supplier));
    st.open();
    // A row whose ALAN is no known key is passed over.
    while (st.next())
        for (const Field f : kFields)
            if (keyOf(f) == st.value(0).toString().trimmed())
                m.insert(f, st.value(1).toString());
    st.close();
    return m;
}

void Mappings::save(const QString& supplier, const Mapping& mapping)
{
    const QString key = supplierKey(supplier);
    conn_.work([&] {
        // Deleting first removes the rows of fields no longer mapped; a field with a blank header
        // gets no new row.
        fb::exec(conn_, QStringLiteral("delete from FIYATLISTESUTUN where TEDARIKCI = :t"), {{QStringLiteral("t"), key}});
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
            if (!it.value().trimmed().isEmpty())
                fb::exec(conn_,
                         QStringLiteral("insert into FIYATLISTESUTUN (TEDARIKCI, ALAN, SUTUN) values (:t, :a, :s)"),
                         {{QStringLiteral("t"), key},
                          {QStringLiteral("a"), keyOf(it.key())},
                          {QStringLiteral("s"), core::text::cut(it.value().trimmed(), 60)}});
    });
}

} // namespace pricelist
