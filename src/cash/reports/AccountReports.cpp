/*
 * Lays out the collection slip and the two account statements and fills them with the caller's
 * rows. A layout names its fields by record and column; the matching document function stores the
 * rows under the same record names, and the preview functions show the result. The slip is built
 * from three single records, while both statements share one frame and one filling function and
 * differ in columns, heading and footer. A column renamed in the database has to be renamed in the
 * layouts, and for a customer's or supplier's name also in the call that builds the title.
 */
#include "cash/reports/AccountReports.h"
#include "cash/reports/Parts.h"

namespace cash::reports {

using namespace ui::report;

namespace {

constexpr double kSlip = 10; // points: the collection slip's lines

// Each text is used twice, in the printed heading and in the document's title.
const QString kCustomerWords = QStringLiteral("Adlı MÜŞTERİNİN Çari Hesapı");
const QString kSupplierWords = QStringLiteral("Adlı Firmanın Cari HESABI");

// A caption and, after it, a field of the record, both in the slip's size.
QList<Item> labelled(const QString& caption, double left, const QString& record, const QString& column,
                     double valueLeft, double valueRight, double top)
{
    // valueRight is an edge, not a width: "Mus No:" starts at 120 and its value runs from 137 to
    // 190. A longer caption needs a larger valueLeft, or the two overlap.
    return {text(caption, left, top).size(kSlip),
            field(record, column, valueLeft, top).to(valueRight).size(kSlip).bold()};
}

// A statement's title: the record's name, right-aligned up to the seam, and
// the words after it, so that the two read as one line whatever the name's length.
QList<Item> nameAndWords(const QString& record, const QString& column, double seam, const QString& words)
{
    // The seam lies in the middle of a gap of 1.2: for the customer's 95 the name ends at 94.4 and
    // the words begin at 95.6.
    return {field(record, column, 0, 3).to(seam - 0.6).size(10).bold().right(),
            text(words, seam + 0.6, 3).size(10).bold()};
}

// An account statement: the framed heading, the columns' titles in 10 points
// bold over the movements, the framed footer.
Layout statementLayout(const QList<Item>& heading, const QList<Column>& columns, const QList<Captioned>& foot)
{
    // The titles and the values are made from the same column list, so a column that is moved
    // keeps its title above it.
    return Layout{Page::a4Portrait(),
                  {
                      title(11, heading).frame(kFrame),
                      columnHeader(7, titles(columns, 1.4, 10)).ruleBelow(kRule),
                      detail(4.5, values(columns, 0.6, 8)),
                      footer(foot).frame(kFrame),
                  }};
}

Document statement(Layout layout, core::Dataset& movements, const QString& record, const QVariantHash& row,
                   const QString& name, const QString& words)
{
    // The name is trimmed so that padding does not widen the gap: "ABC  " gives "ABC", one space
    // and the words. If the row lacks the column, the title is the space and the words alone.
    Document d{std::move(layout), {}, row.value(name).toString().trimmed() + QLatin1Char(' ') + words};
    d.data.rows = rowsOf(movements);
    // The key has to be the record name used in the layout's heading, since the heading's fields
    // look their values up by it.
    d.data.records[record] = row;
    return d;
}

} // namespace

Layout collectionSlipLayout()
{
    const QString movement = record::CustomerMovement;
    const QString customer = record::Customer;
    const QString shop = record::Shop;
    QList<Item> header{text(QStringLiteral("Tarih"), 0, 3).size(kSlip), printDate(12, 3).size(kSlip),
                       text(QStringLiteral("Tahsilat Fişi"), 0, 2.6).size(12).bold().centre(),
                       text(QStringLiteral("Saat"), 152, 3).size(kSlip), printTime(162, 3).to(190).size(kSlip)};

    // Cash and card are both printed, with orZero() on each, so a payment made in one way still
    // shows a figure for the other.
    QList<Item> payment{text(QStringLiteral("Ödeme Bilgileri"), 0, 3).size(11).bold()};
    payment << text(QStringLiteral("Nakit:"), 0, 10).size(kSlip)
            << field(movement, QStringLiteral("TUTAR"), 22, 10).to(60).size(kSlip).bold().as(Format::Money).orZero()
            << text(QStringLiteral("Kredi Kartı:"), 80, 10).size(kSlip)
            << field(movement, QStringLiteral("KREDIKARTI"), 104, 10).to(150).size(kSlip).bold().as(Format::Money).orZero()
            << text(QStringLiteral("yukarıda belirtilen tutarlar aşagıda bilgileri bulunan müşteriden tahsil edilmiştir"),
                    0, 17)
                   .size(kSlip);

    // Tops are measured within the band: the address starts at 25 and is 9 high, so it ends at 34,
    // inside the band's 37. A further line needs a higher band.
    QList<Item> payer{text(QStringLiteral("Tahsilat Yapılan Müşteri"), 0, 3).size(11).bold()};
    payer << labelled(QStringLiteral("Mus No:"), 120, customer, QStringLiteral("MUSNO"), 137, 190, 3.4)
          << labelled(QStringLiteral("Müşterinin Adı:"), 0, customer, QStringLiteral("MUS_ADI"), 34, 190, 11)
          << labelled(QStringLiteral("Müşteri Tel:"), 0, customer, QStringLiteral("MUS_TEL"), 34, 95, 18)
          << labelled(QStringLiteral("Cep Tel:"), 100, customer, QStringLiteral("MUS_CEP"), 120, 190, 18)
          << text(QStringLiteral("Adres"), 0, 25).size(kSlip)
          << field(customer, QStringLiteral("MUS_ADRES"), 34, 25).to(190).height(9).size(kSlip).bold();

    // The fields stop at 140 and "Kaşe" is centred between 150 and 190, which keeps the right side
    // free for the stamp.
    QList<Item> collector{text(QStringLiteral("Firma Bilgileri Tahsilatı yapan"), 0, 4).size(11).bold()};
    collector << field(shop, QStringLiteral("ADI"), 0, 12).to(140).size(11).bold()
              << labelled(QStringLiteral("Telefon:"), 0, shop, QStringLiteral("TEL1"), 22, 75, 19)
              << labelled(QStringLiteral("Cep Tel:"), 80, shop, QStringLiteral("TELCEP"), 100, 140, 19)
              << text(QStringLiteral("Adres"), 0, 26).size(kSlip)
              << field(shop, QStringLiteral("ADRES"), 22, 26).to(140).height(9).size(kSlip).bold()
              << text(QStringLiteral("Kaşe"), 150, 12).to(190).size(kSlip).centre();

    // The bands add up to 10 + 25 + 37 + 50 = 122 mm, so the slip takes less than half of the A4
    // page's 297 mm.
    return Layout{Page::a4Portrait(),
                  {
                      pageHeader(10, header).ruleBelow(kRule),
                      title(25, payment).ruleBelow(kRule),
                      detail(37, payer).ruleBelow(kRule),
                      summary(50, collector),
                  }};
}

Layout customerStatementLayout()
{
    // The two numbers of a column are its left and right edges. Each column starts at least 1
    // after the one before it ends, and the last ends at 190; widening one means moving its
    // neighbours.
    const QList<Column> columns{
        {QStringLiteral("Müş No"), QStringLiteral("MUSNO"), 0, 16},
        {QStringLiteral("Ürün Adı"), QStringLiteral("ADI"), 18.5, 75},
        {QStringLiteral("Adedi"), QStringLiteral("ADEDI"), 76, 92, Align::Right, Format::General},
        {QStringLiteral("Fiyatı"), QStringLiteral("FIYATI"), 93, 112, Align::Right, Format::Money},
        {QStringLiteral("Tutarı"), QStringLiteral("TUTARI"), 113, 132, Align::Right, Format::Money},
        {QStringLiteral("Alınan Ödeme"), QStringLiteral("GENELTOPLAM"), 133, 166, Align::Right, Format::Money},
        {QStringLiteral("Bakiye"), QStringLiteral("KALAN"), 167, 190, Align::Right, Format::Money, true},
    };
    return statementLayout(nameAndWords(record::Customer, QStringLiteral("MUS_ADI"), 95, kCustomerWords), columns,
                           {{QStringLiteral("Basılma Tarihi"), 2, printDateTime(26, 0).to(70)},
                            {QStringLiteral("Sayfano"), 150, pageNumber(165, 0).to(188)}});
}

Layout supplierStatementLayout()
{
    const QList<Column> columns{
        {QStringLiteral("Ürün Adı"), QStringLiteral("ADI"), 0, 34, Align::Centre},
        {QStringLiteral("Tarih"), QStringLiteral("TARIH"), 35, 52.5, Align::Centre, Format::Date},
        {QStringLiteral("Adedi"), QStringLiteral("ADEDI"), 53.5, 66, Align::Right, Format::General},
        {QStringLiteral("Fiyatı"), QStringLiteral("FIYATI"), 67, 85, Align::Right, Format::Money},
        {QStringLiteral("Tutarı"), QStringLiteral("TUTARI"), 86, 104, Align::Right, Format::Money},
        {QStringLiteral("Fatura No"), QStringLiteral("FATURANO"), 105, 131.5, Align::Right},
        {QStringLiteral("Yapılan Ödeme"), QStringLiteral("GENELTOPLAM"), 133, 166, Align::Right, Format::Money},
        {QStringLiteral("Bakiye"), QStringLiteral("KALAN"), 167, 190, Align::Right, Format::Money, true},
    };
    // The seam is at 75, not 95 as for the customer, because the balance follows on the same line
    // from 130 to 172, with "TL Dir" after it. The words starting at 75.6 have to end before 130.
    QList<Item> heading = nameAndWords(record::Supplier, QStringLiteral("ADI"), 75, kSupplierWords);
    // This KALAN comes from the supplier's record; the column of the same name in the table comes
    // from each movement.
    heading << field(record::Supplier, QStringLiteral("KALAN"), 130, 3).to(172).size(10).bold().right().as(Format::Money)
            << text(QStringLiteral("TL Dir"), 173.4, 3).size(10).bold();
    return statementLayout(heading, columns,
                           {{QStringLiteral("basılma tarihi"), 2, printDateTime(26, 0).to(70)},
                            {QStringLiteral("sayfa no"), 150, pageNumber(166, 0).to(188)}});
}

Document collectionSlip(const QVariantHash& movement, const QVariantHash& customer, const QVariantHash& shop)
{
    Document d{collectionSlipLayout(), {}, QStringLiteral("Tahsilat Fişi")};
    // All three records the layout names are filled here, and the rows stay empty because the slip
    // lists no movements.
    d.data.records[record::CustomerMovement] = movement;
    d.data.records[record::Customer] = customer;
    d.data.records[record::Shop] = shop;
    return d;
}

void previewCollectionSlip(const QVariantHash& movement, const QVariantHash& customer, const QVariantHash& shop,
                           QWidget* parent)
{
    preview(collectionSlip(movement, customer, shop), parent);
}

Document customerStatement(core::Dataset& movements, const QVariantHash& customer)
{
    // MUS_ADI is named here for the document's title and again in the layout for the printed
    // heading; the two have to agree.
    return statement(customerStatementLayout(), movements, record::Customer, customer, QStringLiteral("MUS_ADI"),
                     kCustomerWords);
}

void previewCustomerStatement(core::Dataset& movements, const QVariantHash& customer, QWidget* parent)
{
    preview(customerStatement(movements, customer), parent);
}

Document supplierStatement(core::Dataset& movements, const QVariantHash& supplier)
{
    return statement(supplierStatementLayout(), movements, record::Supplier, supplier, QStringLiteral("ADI"),
                     kSupplierWords);
}

void previewSupplierStatement(core::Dataset& movements, const QVariantHash& supplier, QWidget* parent)
{
    preview(supplierStatement(movements, supplier), parent);
}

} // namespace cash::reports
