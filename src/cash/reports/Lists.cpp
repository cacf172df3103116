/*
 * Builds the documents of the shop's A4 lists, each a band layout joined to the rows of a dataset.
 * The layout functions hold positions and field names; the menu's list functions pair them with
 * rows through withRows, which leaves the reading to the moment of drawing. customerList also goes
 * through its rows beforehand to add up the footer's total. listDocument picks the list for a menu
 * choice, while the day-by-day printout takes its rows by another way and has a preview function
 * of its own.
 */
#include "cash/reports/Lists.h"
#include "cash/reports/Parts.h"

#include "core/Dataset.h"

namespace cash::reports {

using namespace ui::report;

namespace {

constexpr double kValues = 8;  // points: the values of a row

// customerList files its sum under this record name and the field name below, and the footer of
// customerListLayout looks it up by the same two, so the constants keep both sides in step.
const QString kTotal = QStringLiteral("TOPLAM");
const QString kReceivable = QStringLiteral("ALACAK");

// A list's column header and its detail row over the same columns.
QList<Band> columnsOf(const QList<Column>& columns, double titlePoints, double headerHeight, double rowHeight)
{
    // Callers rely on this order: [0] is the header, to which they add rules or a frame, and [1]
    // is the detail row. At 8 points a line takes about 3.36 mm, so a value starting 0.6 mm down
    // ends near 3.96 mm, inside the 4.5 mm rows the callers ask for.
    return {columnHeader(headerHeight, titles(columns, 1.2, titlePoints)),
            detail(rowHeight, values(columns, 0.6, kValues))};
}

// The rows are read as the pages that show them are drawn: the first page of
// 100,000 products shows without reading the rest.
Document withRows(Layout layout, core::Dataset& rows, const QString& title)
{
    Document d{std::move(layout), {}, title};
    // The document goes on reading this dataset after the function returns, so the dataset must
    // outlive it and stay unchanged while pages are drawn.
    d.data.rows = rowsAsDrawn(rows);
    return d;
}

} // namespace

Layout customerListLayout()
{
    const QList<Column> columns{
        {QStringLiteral("Müşterinin Adı"), QStringLiteral("MUS_ADI"), 0, 79, Align::Centre},
        {QStringLiteral("Telefonu "), QStringLiteral("MUS_TEL"), 80, 109, Align::Centre},
        {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 110, 137, Align::Right, Format::General},
        {QStringLiteral("Son Ödeme yaptıgı Tarih"), QStringLiteral("TARIH"), 140, 190, Align::Centre, Format::DateTime},
    };
    const QList<Band> body = columnsOf(columns, 9, 6.5, 4.5);
    return Layout{Page::a4Portrait(),
                  {
                      title(11, {text(QStringLiteral("Müşteri Çari Listesi"), 0, 3).size(12).centre()})
                          .ruleAbove(kFrame)
                          .ruleBelow(kFrame),
                      body[0].ruleBelow(kRule),
                      body[1],
                      footer({{QStringLiteral("Tarih"), 2, printDateTime(13, 0).to(50)},
                              {QStringLiteral("müşteri sayısı"), 52, rowCount(76, 0).to(90)},
                              {QStringLiteral("sayfa no"), 92, pageNumber(107, 0).to(118)},
                              {QStringLiteral("TOPLAM ALACAK"), 120,
                               field(kTotal, kReceivable, 152, 0).to(188).right().as(Format::General).orZero(), true}})
                          .frame(kFrame),
                  }};
}

Layout stockListLayout()
{
    // The false and 1 in the last column repeat the defaults of `bold` and `lines`; they are there
    // only to reach `unitField`, the last member of Column.
    const QList<Column> columns{
        {QStringLiteral("Malın Adı"), QStringLiteral("STK_ADI"), 2.1, 72.2, Align::Centre},
        {QStringLiteral("Barkodu"), QStringLiteral("STOK_BARKOD"), 74.1, 104.0, Align::Right},
        {QStringLiteral("Alış Fiyatı"), QStringLiteral("STK_ALIS"), 108, 139, Align::Right, Format::Money},
        {QStringLiteral("Satış Fiyatı"), QStringLiteral("STK_SATIS"), 141, 160, Align::Right, Format::Money},
        // Pieces as counted, a weighed product's grams in kilograms.
        {QStringLiteral("Adedi"), QStringLiteral("STOK_MEVCUTU"), 162, 182.3, Align::Right, Format::General, false, 1,
         QStringLiteral("SATISTURU")},
    };
    const QList<Band> body = columnsOf(columns, 8, 6.5, 4.5);
    return Layout{Page::a4Portrait(),
                  {
                      title(10, {text(QStringLiteral("Stok Listesi"), 0, 2.6).size(10).bold().centre()}).frame(kFrame),
                      body[0].frame(kFrame),
                      body[1],
                      footer({{QStringLiteral("Tarih  :"), 2, printDateTime(16, 0).to(60)},
                              {QStringLiteral("Toplam ürün sayısı  :"), 70, rowCount(106, 0).to(125)},
                              {QStringLiteral("sayfa no  :"), 150, pageNumber(168, 0).to(188)}})
                          .frame(kFrame),
                  }};
}

Layout dayByDayListLayout()
{
    // Titles hold letters such as Ç and are decoded as UTF-8; the column names are plain ASCII.
    // The zero left and right are placeholders that sideBySide overwrites.
    auto amount = [](const char* title, const char* column) {
        return Column{QString::fromUtf8(title), QString::fromLatin1(column), 0, 0, Align::Right, Format::General};
    };
    // Widths pair with columns by position and add up to 190 mm, where the customer list's last
    // column ends too. A column added without a width of its own would keep its empty box at 0.
    const QList<Column> columns = sideBySide(
        {
            {QStringLiteral("Tarih "), QStringLiteral("TARIH"), 0, 0, Align::Centre, Format::Date},
            amount("Nakit", "NAKIT"),
            amount("Çari", "CARI"),
            amount("Kredi KARTI ", "KREDIKARTI"),
            amount("Eve Giden", "EVEGIDEN"),
            amount("Toplam Satış", "TUTAR"),
            amount("Kar", "KAR"),
            amount("tahsilat", "TAHTOP"),
            amount("ödeme", "ODTOP"),
        },
        {18, 21.25, 21.25, 21.5, 21.25, 23, 21.25, 21.25, 21.25});
    const QList<Band> body = columnsOf(columns, 8, 6.5, 4.5);
    return Layout{Page::a4Portrait(),
                  {
                      title(10, {text(QStringLiteral("Gün Gün Satış"), 0, 2.6).size(10).bold().centre()})
                          .ruleBelow(kFrame),
                      body[0].ruleBelow(kRule),
                      body[1],
                      footer({{QStringLiteral("Tarih"), 2, printDateTime(13, 0).to(60)},
                              {QStringLiteral("sayfa no"), 80, pageNumber(95, 0).to(110)},
                              {QStringLiteral("gün sayısı"), 140, rowCount(158, 0).to(188)}})
                          .frame(kFrame),
                  }};
}

Layout supplierListLayout()
{
    // The first and last columns may wrap over two lines: at 8 points that takes 2 × 3.36 = 6.72
    // mm, which from 0.6 mm down ends at 7.32. Hence the detail row of 7.6 mm, where the one-line
    // lists use 4.5.
    QList<Column> columns{
        {QStringLiteral("Firma Adı"), QStringLiteral("ADI"), 0, 43.5, Align::Left, Format::Text, false, 2},
        {QStringLiteral("Firma No"), QStringLiteral("FIRMAID"), 44.5, 59},
        {QStringLiteral("Firma Tel "), QStringLiteral("TEL1"), 61.5, 84},
        {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 86.5, 103.5, Align::Left, Format::General},
        {QStringLiteral("iban"), QStringLiteral("BANHESAP"), 104.5, 158.5},
        {QStringLiteral("yetkili"), QStringLiteral("YETKILI"), 159.5, 190, Align::Left, Format::Text, false, 2},
    };
    // "iban" and "yetkili" stand a size larger than the other titles.
    QList<Item> header = titles(columns.mid(0, 4), 1.2, 8);
    // The split goes by index, so reordering the columns means moving it too. The larger titles
    // start 0.6 mm down instead of 1.2, which brings the bottom edges close: about 4.8 mm against
    // 4.56.
    header << titles(columns.mid(4), 0.6, 10);
    return Layout{Page::a4Portrait(),
                  {
                      title(11, {text(QStringLiteral("Firma Cari HESApları"), 0, 3).size(12).bold().centre()}),
                      columnHeader(6.5, header).ruleBelow(kRule),
                      detail(7.6, values(columns, 0.6, kValues)),
                      footer({{QStringLiteral("Tarih"), 2, printDateTime(13, 0).to(60)}}).ruleAbove(kRule),
                  }};
}

Layout dayByDayPrintoutLayout()
{
    // Eleven columns on the width of A4: a size smaller than the lists, and
    // the titles centred over their columns, so that two long titles side
    // by side ("ÇARİ KREDİ KARTI") still read as two.
    constexpr double pt = 7.5;
    auto money = [](const char* title, const char* column) {
        return Column{QString::fromUtf8(title), QString::fromLatin1(column), 0, 0, Align::Right, Format::Money};
    };
    // Eleven widths, 189.5 mm together, so the last box ends at 188.7 after its gap. Widening one
    // column by more than half a millimetre means narrowing another to stay within 190.
    const QList<Column> columns = sideBySide(
        {
            {QStringLiteral("TARİH"), QStringLiteral("TARIH"), 0, 0, Align::Centre, Format::Date},
            money("TOPLAM", "TUTAR"),
            money("ÇARİ", "CARI"),
            money("KREDİ KARTI", "KREDIKARTI"),
            money("NAKİT", "NAKIT"),
            money("EVE GİDEN", "EVEGIDEN"),
            money("İADE", "IADE"),
            money("ÖD TOP", "ODTOP"),
            money("TAH TOP", "TAHTOP"),
            money("GÜN BAŞI", "GUNBASI"),
            money("KAR", "KAR"),
        },
        {16.5, 17.5, 16.5, 21.5, 16.5, 18.5, 16, 16, 16.5, 17.5, 16.5});
    // Only the titles use this copy. The detail row still takes `columns`, so the amounts stay at
    // the right edge, where their decimals line up.
    QList<Column> centred = columns;
    for (Column& c : centred)
        c.align = Align::Centre;
    return Layout{Page::a4Portrait(),
                  {
                      pageHeader(10, {text(QStringLiteral("GÜN GÜN SATIŞ"), 0, 2.4).size(12).bold().centre()}),
                      columnHeader(6, titles(centred, 1.2, pt)).ruleAbove(kRule).ruleBelow(kRule),
                      detail(4.2, values(columns, 0.6, pt)),
                      summary(10, {text(QStringLiteral("Basılma Tarihi Saatı"), 0, 4).size(9),
                                   printDateTime(36, 4).to(90).size(9)})
                          .ruleAbove(kRule),
                  }};
}

Document customerList(core::Dataset& customers)
{
    Document d = withRows(customerListLayout(), customers, QStringLiteral("Müşteri Çari Listesi"));
    // The one figure this folder adds up: see Lists.h.
    double total = 0;
    // Asking for each balance reads the whole list before the preview can open, so the opening
    // time grows with the number of customers. Balances of 120.5, null and -20 give 100.5; an
    // empty list gives 0.
    for (int row = 0; row < d.data.rows->count(); ++row)
        total += d.data.rows->value(row, QStringLiteral("BAKIYE")).toDouble(); // null: 0
    // The sum is fixed at this point, while the rows are read again for drawing; a balance changed
    // in between would not reach the total.
    d.data.records[kTotal] = {{kReceivable, total}};
    return d;
}

Document stockList(core::Dataset& products)
{
    return withRows(stockListLayout(), products, QStringLiteral("Stok Listesi"));
}

Document dayByDayList(core::Dataset& days)
{
    return withRows(dayByDayListLayout(), days, QStringLiteral("Gün Gün Satış"));
}

Document supplierList(core::Dataset& suppliers)
{
    return withRows(supplierListLayout(), suppliers, QStringLiteral("Firma Cari HESApları"));
}

Document listDocument(ListReport report, core::Dataset& rows)
{
    switch (report) {
    case ListReport::Customers:
        return customerList(rows);
    case ListReport::DayByDay:
        return dayByDayList(rows);
    case ListReport::Stock:
        return stockList(rows);
    case ListReport::Suppliers:
        return supplierList(rows);
    }
    // Reached only by a value outside the enum, which gets an empty document. With no default in
    // the switch, a compiler that warns about unhandled enumerators will point here when a list is
    // added.
    return {};
}

Document dayByDayPrintout(core::Dataset& days)
{
    // The window's own rows, as it lists them (its unsaved changes too).
    Document d{dayByDayPrintoutLayout(), {}, QStringLiteral("GÜN GÜN SATIŞ")};
    // Does not go through withRows, which would put off the reading: these rows are fetched to
    // their end here, before the preview opens.
    d.data.rows = rowsOf(days);
    return d;
}

void previewDayByDay(core::Dataset& days, QWidget* parent)
{
    // Ten years of days are some eighty pages: page by page, printing with its progress.
    previewByPage(dayByDayPrintout(days), parent);
}

} // namespace cash::reports
