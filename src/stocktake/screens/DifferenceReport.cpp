/*
 * Lays the closed count's differences out as report bands and fills the data they print, then
 * hands both to the shared report code for a preview or a PDF. Layout and data meet through
 * strings alone: a column name in columns() or a SAYIM field in differenceLayout() has to be a key
 * that differenceData() fills. Preview and PDF are built from the same two functions, so one
 * change there reaches both.
 */
#include "stocktake/screens/DifferenceReport.h"

#include "core/Numbers.h"

namespace stocktake {

using namespace ui::report;

namespace {

const QString kCount = QStringLiteral("SAYIM");

// One column of the list: its title, the row key it reads, and its left and right edges. quantity
// marks an amount whose display depends on the product's kind; the two money columns leave it
// false.
struct Col {
    QString caption;
    QString column;
    double left;
    double right;
    bool quantity = false;
    Format format = Format::Text;
};

// The edges run from 0 to 277, the 297 mm of landscape A4 less two margins of 10 mm, with 1 left
// free between neighbours: the name ends at 95 and the next column starts at 96. A column made
// wider has to take its room from another one.
const QList<Col>& columns()
{
    static const QList<Col> c{
        {QStringLiteral("Barkod"), QStringLiteral("BARKOD"), 0, 30},
        {QStringLiteral("Ürün Adı"), QStringLiteral("ADI"), 31, 95},
        {QStringLiteral("Önceki"), QStringLiteral("ONCEKI"), 96, 120, true, Format::General},
        {QStringLiteral("Sayılan"), QStringLiteral("SAYILAN"), 121, 145, true, Format::General},
        {QStringLiteral("Sayımda"), QStringLiteral("SAYIMDAKI"), 146, 170, true, Format::General},
        {QStringLiteral("Fark"), QStringLiteral("FARK"), 171, 195, true, Format::General},
        {QStringLiteral("Sonraki"), QStringLiteral("SONRAKI"), 196, 220, true, Format::General},
        {QStringLiteral("Alış F."), QStringLiteral("ALIS"), 221, 240, false, Format::Money},
        {QStringLiteral("Fark Değeri"), QStringLiteral("DEGER"), 241, 277, false, Format::Money},
    };
    return c;
}

} // namespace

Layout differenceLayout()
{
    QList<Item> head{text(QStringLiteral("Stok Sayımı Fark Listesi"), 0, 1).size(13).bold(),
                     field(kCount, QStringLiteral("ADI"), 75, 1.5).to(170).size(11).bold(),
                     text(QStringLiteral("Sayfa"), 250, 2), pageNumber(262, 2).to(277).right(),
                     text(QStringLiteral("Kapanış:"), 0, 9), field(kCount, QStringLiteral("KAPANIS"), 16, 9).to(60).as(Format::DateTime),
                     text(QStringLiteral("Kapatan:"), 62, 9), field(kCount, QStringLiteral("KAPATAN"), 77, 9).to(120),
                     text(QStringLiteral("Grup:"), 122, 9), field(kCount, QStringLiteral("GRUP"), 132, 9).to(200),
                     text(QStringLiteral("Basım:"), 205, 9), printDateTime(217, 9).to(277)};
    QList<Item> titles, values;
    // Title and value come from the same Col in one pass, so a caption cannot drift away from its
    // figures.
    for (const Col& c : columns()) {
        Item t = text(c.caption, c.left, 1).to(c.right).bold();
        Item v = field(c.column, c.left, 0.6).to(c.right).as(c.format);
        if (c.format != Format::Text) {
            t = t.right();
            v = v.right();
        }
        // SATISTURU has no column of its own. differenceData() puts the product's kind in the row
        // under that key for these cells to read, so it must stay there although it is not printed
        // as a column.
        if (c.quantity)
            v = v.weighedBy(QStringLiteral("SATISTURU"));
        titles << t;
        values << v;
    }
    // Index 1 is the product name in columns(); this line has to follow if the columns are
    // reordered.
    values[1] = values[1].narrow();
    return Layout{Page{QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)},
                  {
                      pageHeader(15, head).ruleBelow(2),
                      columnHeader(6, titles).ruleBelow(1),
                      detail(4.6, values),
                      summary(9, {text(QStringLiteral("Ürün sayısı:"), 96, 2).bold(),
                                  field(kCount, QStringLiteral("URUNSAYISI"), 121, 2).to(145).right().as(Format::Integer),
                                  text(QStringLiteral("Toplam fark değeri:"), 196, 2).bold(),
                                  field(kCount, QStringLiteral("TOPLAMDEGER"), 241, 2).to(277).right().bold().as(Format::Money).orZero()})
                          .ruleAbove(1),
                  }};
}

Data differenceData(const books::Stocktake& count, const QList<books::Adjustment>& differences)
{
    QList<QVariantHash> rows;
    double total = 0;
    for (const books::Adjustment& a : differences) {
        rows << QVariantHash{{QStringLiteral("BARKOD"), a.barcode},     {QStringLiteral("ADI"), a.name},
                             {QStringLiteral("SATISTURU"), a.kind},     {QStringLiteral("ONCEKI"), a.before},
                             {QStringLiteral("SAYILAN"), a.counted},    {QStringLiteral("SAYIMDAKI"), a.atScan},
                             {QStringLiteral("FARK"), a.difference},    {QStringLiteral("SONRAKI"), a.after},
                             {QStringLiteral("ALIS"), a.buyPrice},      {QStringLiteral("DEGER"), a.value}};
        // The values are added as they come and the sum is rounded once, in TOPLAMDEGER, so no
        // rounding builds up from row to row.
        total += a.value;
    }
    Data d;
    d.rows = rowsOf(rows);
    // The single record behind the head and the summary. An empty group means the count covered
    // every product and is printed in words, not left blank.
    d.records[kCount] = QVariantHash{{QStringLiteral("ADI"), count.name},
                                     {QStringLiteral("GRUP"), count.group.isEmpty() ? QStringLiteral("Tüm ürünler") : count.group},
                                     {QStringLiteral("KAPANIS"), count.finished},
                                     {QStringLiteral("KAPATAN"), count.finishedBy},
                                     {QStringLiteral("URUNSAYISI"), qint64(differences.size())},
                                     {QStringLiteral("TOPLAMDEGER"), core::Numbers::roundMoney(total)}};
    return d;
}

void previewDifferences(const books::Stocktake& count, const QList<books::Adjustment>& differences, QWidget* parent)
{
    preview(differenceLayout(), differenceData(count, differences), parent,
            QStringLiteral("Stok Sayımı Fark Listesi: %1").arg(count.name));
}

bool writeDifferencesPdf(const books::Stocktake& count, const QList<books::Adjustment>& differences,
                         const QString& path)
{
    return writePdf(differenceLayout(), differenceData(count, differences), path,
                    QStringLiteral("Stok Sayımı Fark Listesi: %1").arg(count.name));
}

} // namespace stocktake
