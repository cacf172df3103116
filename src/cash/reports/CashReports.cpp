/*
 * Builds the cash statement, the list of cash movements and the Z report, each from a fixed layout
 * and the caller's data. The statement and the Z report print the fields of one KASA record, the
 * statement adding the shop's, while the list prints a row for each movement. No amount is
 * calculated here: totals are printed as the record holds them. Each preview function builds its
 * document and shows it at once.
 */
#include "cash/reports/CashReports.h"
#include "cash/reports/Parts.h"

namespace cash::reports {

using namespace ui::report;

namespace {

// A caption and the KASA amount after it, right-aligned at `right`.
QList<Item> amountLine(const QString& caption, const QString& column, double left, double valueLeft, double right,
                       double top, double points)
{
    // Aligning on the right edge puts the decimals of lines with the same `right` under each
    // other, and orZero() keeps an amount without a value from leaving a gap.
    return {text(caption, left, top).size(points),
            field(record::Kasa, column, valueLeft, top).to(right).size(points).bold().right().as(Format::Money).orZero()};
}

} // namespace

Layout cashStatementLayout()
{
    constexpr double pt = 12;
    QList<Item> body;
    // The six main amounts form two blocks with the same tops, 4, 13 and 22, so they read as
    // pairs: the left block ends at 88, the right one at 186. A line moved in one block has to
    // move in the other.
    body << amountLine(QStringLiteral("NAKİT="), QStringLiteral("BAKIYE"), 4, 40, 88, 4, pt)
         << amountLine(QStringLiteral("ÇARİ="), QStringLiteral("CBAKIYE"), 4, 40, 88, 13, pt)
         << amountLine(QStringLiteral("EVE GİDEN="), QStringLiteral("EBAKIYE"), 4, 40, 88, 22, pt)
         << amountLine(QStringLiteral("KREDİ KARTI="), QStringLiteral("KBAKIYE"), 100, 137, 186, 4, pt)
         << amountLine(QStringLiteral("İADE="), QStringLiteral("IBAKIYE"), 100, 137, 186, 13, pt)
         << amountLine(QStringLiteral("TOPLAM="), QStringLiteral("TOPLAM"), 100, 137, 186, 22, pt)
         << amountLine(QStringLiteral("KASAYA KOYULAN="), QStringLiteral("GUNBASI"), 4, 48, 88, 35, 10)
         << field(record::Kasa, QStringLiteral("TARIH"), 96, 35).to(121).size(10).right().as(Format::Date)
         << text(QStringLiteral("Tarihindeki KASA dökümü"), 122.3, 35).size(10)
         << amountLine(QStringLiteral("Tahsilat TOplamı"), QStringLiteral("TAHTOP"), 4, 36, 70, 46, 10)
         << amountLine(QStringLiteral("Ödeme Toplamı"), QStringLiteral("ODTOP"), 76, 106, 134, 46, 10)
         << text(QStringLiteral("Kasiyer"), 140, 46).size(10)
         << field(record::Kasa, QStringLiteral("KASIYER"), 155, 46).to(190).size(10).bold();
    // The bands take 12 + 56 + 22 = 90 mm of the A5 page's 148 mm height. The lowest body line
    // starts at 46, inside the 56.
    return Layout{Page::a5Landscape(),
                  {
                      title(12, {text(QStringLiteral("Tarih  :"), 3, 3.3).size(10), printDate(18, 3.3).size(10),
                                 text(QStringLiteral("KASA DÖKÜMÜ"), 0, 2.6).size(14).bold().centre(),
                                 text(QStringLiteral("basılma saati  "), 136, 3.3).size(10),
                                 printTime(163, 3.3).to(187).size(10)})
                          .frame(kFrame),
                      detail(56, body),
                      summary(22, {field(record::Shop, QStringLiteral("ADI"), 3, 3).to(187).size(12).bold().centre(),
                                   field(record::Shop, QStringLiteral("ADRES"), 3, 9.5).to(187).size(10).centre(),
                                   field(record::Shop, QStringLiteral("TEL1"), 3, 15).to(187).size(10).centre()})
                          .frame(kFrame),
                  }};
}

Layout cashDetailListLayout()
{
    // The last column ends at 190. Names get 34 each, FIRADI from 100 to 134 and MUSADI from 135
    // to 169, and the amount is aligned left, unlike in the account statements.
    const QList<Column> columns{
        {QStringLiteral("Tarih"), QStringLiteral("TARIH"), 0, 19, Align::Left, Format::Date},
        {QStringLiteral("Kasiyer"), QStringLiteral("KASIYER"), 20, 42},
        {QStringLiteral("İşlem şekli"), QStringLiteral("ISLEMSEK"), 43, 62},
        {QStringLiteral("İşlem türü"), QStringLiteral("ISLEMTUR"), 63, 99},
        {QStringLiteral("Firma adı"), QStringLiteral("FIRADI"), 100, 134},
        {QStringLiteral("Müşteri adı"), QStringLiteral("MUSADI"), 135, 169},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 170, 190, Align::Left, Format::Money},
    };
    return Layout{Page::a4Portrait(),
                  {
                      pageHeader(10, {text(QStringLiteral("KASA DETAYI"), 0, 2.4).size(12).bold().centre()}),
                      title(6, {printDateTime(120, 0.6).to(190).size(9).right()}),
                      columnHeader(6.5, titles(columns, 1.2, 8)).ruleBelow(kRule),
                      detail(4.5, values(columns, 0.6, 8)),
                      footer({{QStringLiteral("Sayfa no"), 2, pageNumber(18, 0).to(40)},
                              {QStringLiteral("Toplam kayıt sayısı"), 120, rowCount(154, 0).to(188)}})
                          .ruleAbove(kRule),
                  }};
}

Layout zReportLayout()
{
    // One line each, 6.3 mm apart from 4.2 mm below the title: the caption at
    // the left, the amount at the right in bold.
    const struct {
        // Captions hold Turkish letters and are read as UTF-8 below; column names are plain ASCII,
        // for which Latin-1 is enough.
        const char* caption;
        const char* column;
    } lines[] = {{"NAKİT=", "BAKIYE"},       {"KREDİ KARTI=", "KBAKIYE"}, {"ÇARİ=", "CBAKIYE"},
                 {"EVE GİDEN=", "EBAKIYE"},  {"İADE=", "IBAKIYE"},        {"TAHSİLAT TOP=", "TAHTOP"},
                 {"ÖDEME TOP=", "ODTOP"},    {"KAR=", "KAR"},             {"TOPLAM=", "TOPLAM"}};
    constexpr double width = 56; // 58 mm less the margins
    QList<Item> body;
    // Counts down the lines and ends as the height of the detail band: 4.2 + 9 × 6.3 = 60.9.
    // "İADE=" is the fifth line, at 4.2 + 4 × 6.3 = 29.4, and the minus sign after the loop
    // repeats that sum by hand. A line inserted before it, or another step, has to be carried over
    // there, or the sign lands beside the wrong amount.
    double top = 4.2;
    for (const auto& line : lines) {
        // Only the TOPLAM line gets a bold caption and 10 points; the others have 9.
        const bool total = QLatin1String(line.column) == QLatin1String("TOPLAM");
        const double pt = total ? 10 : 9;
        body << text(QString::fromUtf8(line.caption), 0, top).to(33).size(pt).bold(total)
             << field(record::Kasa, QString::fromLatin1(line.column), 33, top).to(width).size(pt).bold().right()
                    .as(Format::Money).orZero();
        top += 6.3;
    }
    // The returns print with a minus sign before them.
    body << text(QStringLiteral("-"), 29, 4.2 + 4 * 6.3).to(32.5).size(9).bold().right();
    // The bands need 13.5 + 60.9 + 22 = 96.4 mm of the 98 mm left between the margins. One more
    // line of 6.3 would make 102.7 and no longer fit, unless the step or the signature band
    // shrinks.
    return Layout{Page::card58x100({1, 1, 1, 1}),
                  {
                      title(13.5, {printDate(0, 0).to(23).size(9).bold().right(),
                                   text(QStringLiteral("TARİHLİ GÜN SONU"), 24.3, 0.4).size(8),
                                   printTime(0, 4.3).to(23).size(9).bold().right(),
                                   text(QStringLiteral("SAATİ İTİBARIYLA"), 24.3, 4.7).size(8),
                                   text(QStringLiteral("Z RAPORU"), 0, 8.8).size(10).bold().centre()})
                          .ruleBelow(kRule),
                      detail(top, body),
                      summary(22, {text(QStringLiteral("AD SOYAD"), 0, 3).size(9),
                                   text(QStringLiteral("İMZA"), 0, 13).size(9).bold()}),
                  }};
}

Document cashStatement(const QVariantHash& kasa, const QVariantHash& shop)
{
    // The layout takes its fields from these two records, so both are stored under the names used
    // there.
    Document d{cashStatementLayout(), {}, QStringLiteral("KASA DÖKÜMÜ")};
    d.data.records[record::Kasa] = kasa;
    d.data.records[record::Shop] = shop;
    return d;
}

void previewCashStatement(const QVariantHash& kasa, const QVariantHash& shop, QWidget* parent)
{
    preview(cashStatement(kasa, shop), parent);
}

Document cashDetailList(core::Dataset& movements)
{
    Document d{cashDetailListLayout(), {}, QStringLiteral("KASA DETAYI")};
    // Rows alone are enough, as the layout names no record; the count in the footer comes from the
    // renderer.
    d.data.rows = rowsOf(movements);
    return d;
}

void previewCashDetails(core::Dataset& movements, QWidget* parent)
{
    preview(cashDetailList(movements), parent);
}

Document zReport(const QVariantHash& kasa)
{
    Document d{zReportLayout(), {}, QStringLiteral("Z RAPORU")};
    // The document keeps its own copy of the row, so later changes to the caller's hash do not
    // alter the printout.
    d.data.records[record::Kasa] = kasa;
    return d;
}

void previewZReport(const QVariantHash& kasa, QWidget* parent)
{
    preview(zReport(kasa), parent);
}

} // namespace cash::reports
