/*
 * Builds the page layouts of the cash statement, the cash movement list and the Z report, and
 * joins each with its data in a Document for the preview. A layout field names a record and a
 * column, and the document functions store the caller's values under those same record names, so
 * the two sides must agree. The movement list instead draws its rows from a dataset. The first two
 * layouts are fixed, while the Z report's bands and page length follow from the shop's details and
 * the number of VAT rates.
 */
#include "cash/reports/CashReports.h"
#include "cash/reports/Parts.h"

#include <algorithm>
#include <cmath>

#include <QSizeF>

namespace cash::reports {

using namespace ui::report;

namespace {

// A caption and the KASA amount after it, right-aligned at `right`.
QList<Item> amountLine(const QString& caption, const QString& column, double left, double valueLeft, double right,
                       double top, double points)
{
    // The caption has only the space from left to valueLeft before it runs into the amount's box,
    // so a longer caption needs a larger valueLeft.
    return {text(caption, left, top).size(points),
            field(record::Kasa, column, valueLeft, top).to(right).size(points).bold().right().as(Format::Money).orZero()};
}

} // namespace

Layout cashStatementLayout()
{
    constexpr double pt = 12;
    QList<Item> body;
    // Two blocks side by side, 4 to 88 and 100 to 186, with rows 9 apart at 4, 13 and 22. Lower
    // down, the date is right-aligned to 121 and the text starts at 122.3, so the two read as one
    // phrase. The last row stands at 46, inside the band's height of 56.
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
    // Heading and values are both made from this one list, so a column moved here moves in both
    // bands. Each column starts 1 after the end of the one before; keep that gap, or neighbouring
    // texts touch.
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

namespace {

constexpr double kZWidth = 50;                  // the Z report's printable width: 58 mm less 4 mm each side
// The left and right margins and kZWidth must add up to the 58 mm set as page width in
// zReportLayout(): 4 + 50 + 4. The top and bottom ones are added to the page's length there.
const QMarginsF kZMargins{4, 3, 4, 3};          // left, top, right, bottom
// The fields of the layout and zReport() both use this name; a field finds its figure only under
// the same record.
const QString kDay = QStringLiteral("GUN");     // the day's figures

// The height a text takes wrapped at the Z report's width: a line of the
// font a little under half its size in mm, as many lines as its letters
// need at their widest (a box a line too high only leaves paper blank).
double wrappedHeight(const QString& s, double points)
{
    // At 8 points a line is 3.36 mm high and a letter is taken as 1.92 mm wide, so about 26
    // letters fit. A text of 60 letters needs 60 / 26.04, rounded up to 3 lines, or 10.08 mm.
    const double line = points * 0.42;
    const double letters = kZWidth / (points * 0.24);
    // The lower limit of 1 gives even an empty text the height of one line.
    return line * std::max(1.0, std::ceil(double(s.size()) / letters));
}

// A caption at the left and the day's figure right-aligned after it.
QList<Item> dayLine(const QString& caption, const QString& column, double top, Format format, double points = 8,
                    bool bold = false)
{
    // Caption and figure meet at 30. The bold argument changes the caption alone; the figure is
    // bold in either case.
    return {text(caption, 0, top).to(30).size(points).bold(bold),
            field(kDay, column, 30, top).to(kZWidth).size(points).bold().right().as(format).orZero()};
}

} // namespace

// Adds the bands in printing order and measures them at the end. Only the shop's head and the VAT
// rows vary in height; the other bands have fixed positions inside them, so a row added to one
// means raising that band's height by hand.
Layout zReportLayout(const core::ShopDetails& shop, int vatRates)
{
    QList<Band> bands;
    // The shop's head: its name, address, phone and tax line, centred.
    if (!shop.isEmpty()) {
        QList<Item> head;
        // top gathers the heights used so far, so a wrapped line pushes down those after it. A
        // name of 15 letters takes 4.2 mm and the next line starts at 4.8; if that is one line of
        // 3.36 mm, top ends at 8.16 and the band is 10.66 high.
        double top = 0;
        if (!shop.name.isEmpty()) {
            const double h = wrappedHeight(shop.name, 10);
            head << text(shop.name, 0, top).size(10).bold().centre().height(h);
            top += h + 0.6;
        }
        for (const QString& line : shop.detailLines(true)) {
            const double h = wrappedHeight(line, 8);
            head << text(line, 0, top).size(8).centre().height(h);
            top += h;
        }
        bands << title(top + 2.5, head);
    }
    // Date and time are right-aligned to 20.5 and their phrases start at 21.5, so each pair reads
    // as one line whatever the width of the value.
    bands << title(13.5, {printDate(0, 0).to(20.5).size(9).bold().right(),
                          text(QStringLiteral("TARİHLİ GÜN SONU"), 21.5, 0.4).to(kZWidth).size(8),
                          printTime(0, 4.3).to(20.5).size(9).bold().right(),
                          text(QStringLiteral("SAATİ İTİBARIYLA"), 21.5, 4.7).to(kZWidth).size(8),
                          text(QStringLiteral("Z RAPORU"), 0, 8.8).size(10).bold().centre()})
                 .ruleBelow(kRule);

    // The cash book's totals: one line each, 6.3 mm apart from 4.2 mm below
    // the title, the caption at the left, the amount at the right in bold.
    const struct {
        // The captions hold Turkish letters and are read as UTF-8 below; the column names are
        // plain ASCII, for which Latin-1 is enough.
        const char* caption;
        const char* column;
    } lines[] = {{"NAKİT=", "BAKIYE"},       {"KREDİ KARTI=", "KBAKIYE"}, {"ÇARİ=", "CBAKIYE"},
                 {"EVE GİDEN=", "EBAKIYE"},  {"İADE=", "IBAKIYE"},        {"TAHSİLAT TOP=", "TAHTOP"},
                 {"ÖDEME TOP=", "ODTOP"},    {"KAR=", "KAR"},             {"TOPLAM=", "TOPLAM"}};
    constexpr double valueLeft = 27;
    QList<Item> body;
    double top = 4.2;
    for (const auto& line : lines) {
        // The closing total stands out by a larger font and a bold caption. It is recognised by
        // its column name, not by its place in the list.
        const bool total = QLatin1String(line.column) == QLatin1String("TOPLAM");
        const double pt = total ? 10 : 9;
        body << text(QString::fromUtf8(line.caption), 0, top).to(valueLeft).size(pt).bold(total)
             << field(record::Kasa, QString::fromLatin1(line.column), valueLeft, top).to(kZWidth).size(pt).bold()
                    .right().as(Format::Money).orZero();
        top += 6.3;
    }
    // The returns print with a minus sign before them.
    body << text(QStringLiteral("-"), valueLeft - 4, 4.2 + 4 * 6.3).to(valueLeft - 0.5).size(9).bold().right();
    // After nine lines top is 4.2 + 9 * 6.3 = 60.9, which serves as the band's height. The minus
    // sign counts on İADE= being the fifth line, at 4.2 + 4 * 6.3 = 29.4, so a line put in or
    // taken out before it means changing that factor of 4.
    bands << detail(top, body);

    // The day's receipts.
    QList<Item> receipts;
    // Rows are 4.4 apart, from 2 to 19.6. The first and last receipt numbers are written out
    // instead of using dayLine(), which asks for orZero() on its figure; these two do not.
    receipts << dayLine(QStringLiteral("FİŞ SAYISI="), QStringLiteral("FISSAYISI"), 2, Format::Integer)
             << field(kDay, QStringLiteral("ILKFIS"), 30, 6.4).to(kZWidth).bold().right().as(Format::Integer)
             << text(QStringLiteral("İLK FİŞ NO="), 0, 6.4).to(30)
             << field(kDay, QStringLiteral("SONFIS"), 30, 10.8).to(kZWidth).bold().right().as(Format::Integer)
             << text(QStringLiteral("SON FİŞ NO="), 0, 10.8).to(30)
             << dayLine(QStringLiteral("İPTAL FİŞ SAYISI="), QStringLiteral("IPTALSAYISI"), 15.2, Format::Integer)
             << dayLine(QStringLiteral("İPTAL TUTARI="), QStringLiteral("IPTALTUTARI"), 19.6, Format::Money);
    bands << summary(24.2, receipts).ruleAbove(kRule);

    // The sales by VAT rate: the base and the VAT of each rate, then their totals.
    constexpr double baseRight = 31;
    // Three columns share the width: the rate from 0 to 12, the base up to 31, the VAT up to 50.
    // The rows below and the totals band end their amounts at the same right edges, so the figures
    // line up.
    QList<Item> vat{text(QStringLiteral("KDV DÖKÜMÜ"), 0, 1.5).size(9).bold().centre(),
                    text(QStringLiteral("ORAN"), 0, 6.2).to(12).bold(),
                    text(QStringLiteral("MATRAH"), 12, 6.2).to(baseRight).bold().right(),
                    text(QStringLiteral("KDV"), baseRight, 6.2).to(kZWidth).bold().right()};
    top = 10.4;
    // The rates are numbered from 1, so the day's record needs ORAN1, MATRAH1, KDV1 and so on up
    // to vatRates. With three rates the rows stand at 10.4, 14.6 and 18.8, top ends at 23 and the
    // band is 23.6 high. With none, only the headings remain.
    for (int i = 1; i <= vatRates; ++i) {
        const QString n = QString::number(i);
        vat << field(kDay, QStringLiteral("ORAN") + n, 0, top).to(12)
            << field(kDay, QStringLiteral("MATRAH") + n, 12, top).to(baseRight).right().as(Format::Money)
            << field(kDay, QStringLiteral("KDV") + n, baseRight, top).to(kZWidth).right().as(Format::Money);
        top += 4.2;
    }
    bands << summary(top + 0.6, vat).ruleAbove(kRule);
    // A band of its own, so its positions start again from 0 however many rates came before.
    // MATRAH and KDV without a number are the totals as the record gives them; nothing is added up
    // here.
    bands << summary(5.4, {text(QStringLiteral("TOPLAM"), 0, 1).to(14).bold(),
                           field(kDay, QStringLiteral("MATRAH"), 14, 1).to(baseRight).bold().right()
                               .as(Format::Money).orZero(),
                           field(kDay, QStringLiteral("KDV"), baseRight, 1).to(kZWidth).bold().right()
                               .as(Format::Money).orZero()})
                 .ruleAbove(kRule);

    // The sales by means of payment, the returns taken off, beside their total.
    QList<Item> payments{text(QStringLiteral("SATIŞLAR"), 0, 1.5).size(9).bold().centre()};
    // The figures print as they come in the day's record, so SATISTOPLAMI must already have the
    // returns taken off. The minus sign is only drawn, ending at 29.5 just before the figures' box
    // at 30.
    payments << dayLine(QStringLiteral("NAKİT SATIŞ="), QStringLiteral("NAKITSATIS"), 6.2, Format::Money)
             << dayLine(QStringLiteral("KREDİ KARTI SATIŞ="), QStringLiteral("KARTSATIS"), 10.6, Format::Money)
             << dayLine(QStringLiteral("CARİ SATIŞ="), QStringLiteral("CARISATIS"), 15, Format::Money)
             << dayLine(QStringLiteral("İADELER="), QStringLiteral("IADELER"), 19.4, Format::Money)
             << text(QStringLiteral("-"), 26, 19.4).to(29.5).bold().right()
             << dayLine(QStringLiteral("SATIŞ TOPLAMI="), QStringLiteral("SATISTOPLAMI"), 24.2, Format::Money, 8, true);
    bands << summary(28.8, payments).ruleAbove(kRule);

    // The space under each of the two captions is left blank for writing by hand.
    bands << summary(22, {text(QStringLiteral("AD SOYAD"), 0, 3).size(9),
                          text(QStringLiteral("İMZA"), 0, 13).size(9).bold()})
                 .ruleAbove(kRule);

    // One card as long as the report: the roll is cut after it.
    double height = kZMargins.top() + kZMargins.bottom();
    // Every band must be in the list by now, as one added later would not be counted in the page's
    // length. Each counts once, which fits a report without dataset rows. With no shop head and
    // three VAT rates the bands and margins come to 184.4 mm, and the page becomes 185 mm long.
    for (const Band& b : bands)
        height += b.height;
    Page page;
    // ExactMatch keeps Qt from replacing the size with a standard paper size close to it.
    page.size = QPageSize(QSizeF(58, std::max(100.0, std::ceil(height))), QPageSize::Millimeter,
                          QStringLiteral("58 mm Z raporu"), QPageSize::ExactMatch);
    page.margins = kZMargins;
    return Layout{page, bands};
}

Document cashStatement(const QVariantHash& kasa, const QVariantHash& shop)
{
    // The layout's fields look up record::Kasa and record::Shop, so both hashes must use the
    // column names given there as keys.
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
    // A year of movements is read as its pages are drawn, never all at once.
    Document d{cashDetailListLayout(), {}, QStringLiteral("KASA DETAYI")};
    // The rows are read while drawing, so the dataset must stay open and outlive the use of the
    // returned document.
    d.data.rows = rowsAsDrawn(movements);
    return d;
}

void previewCashDetails(core::Dataset& movements, QWidget* parent)
{
    // Page by page: reading to the end and printing show their progress.
    previewByPage(cashDetailList(movements), parent);
}

Document zReport(const QVariantHash& kasa, const core::ShopDetails& shop, const QVariantHash& day)
{
    // KDVSAYISI decides how many numbered rates the layout shows. If it is missing, the conversion
    // gives 0 and no rate rows are made; if it is lower than the rates in the record, the rest do
    // not appear.
    Document d{zReportLayout(shop, int(day.value(QStringLiteral("KDVSAYISI")).toLongLong())), {},
               QStringLiteral("Z RAPORU")};
    // There is no shop record here, unlike in cashStatement(): the shop's texts are already
    // written into the layout, because their wrapped heights decide the length of the page.
    d.data.records[record::Kasa] = kasa;
    d.data.records[kDay] = day;
    return d;
}

void previewZReport(const QVariantHash& kasa, const core::ShopDetails& shop, const QVariantHash& day, QWidget* parent)
{
    preview(zReport(kasa, shop, day), parent);
}

} // namespace cash::reports
