/*
 * Lays out a one-page slip for a payment made to a supplier and fills it from three records: the
 * shop, the payment movement and the supplier. The layout is fixed and names its fields by record
 * and column, while paymentSlipData puts the caller's values under the same record names. Preview
 * and PDF combine the same two parts, so a change to the layout shows in both.
 */
#include "print/screens/PaymentSlip.h"

#include "core/Clock.h"

namespace printing {

using namespace ui::report;

namespace {

// These names tie the layout's fields to the records in paymentSlipData. Both sides must use the
// same constant, or a field looks for its value under a name that was not filled.
const QString kShop = QStringLiteral("TBL_TABLO1");
const QString kMovement = QStringLiteral("FCARIDETAY");
const QString kSupplier = QStringLiteral("FIRMA");
// Serves as the printed heading and as the title handed to the preview and the PDF.
const QString kTitle = QStringLiteral("Ödeme  Fişi");

// The slip's 8 and 9 point texts are in the narrow face: the captions'
// places leave "Firmanın adı=" and "yetkili  Cep Tel=" no more room.
Item caption(const QString& text, double left, double top)
{
    // Written with its namespace because the parameter called text hides the function of that
    // name.
    return ui::report::text(text, left, top).narrow();
}

Item value(const QString& record, const QString& column, double left, double top)
{
    return field(record, column, left, top).narrow();
}

// Sums of money come from the movement record only, so just the column is named.
Item amount(const QString& column, double left, double top)
{
    return value(kMovement, column, left, top).as(Format::Money).orZero();
}

} // namespace

// Positions are in millimetres, left then top, counted anew in each block. Where an item has a
// to(), its number is the left edge of the next item on that line: "Telefon=" runs from 4.2 to
// 19.1, where the shop's TEL1 begins. Moving one means changing the other as well. In the payment
// block some captions differ from their columns: "nakit" shows TUTAR, "cek" shows MULTINET and
// "Senet" shows SODEX. "Ödeme Tarihi" and "Saat" use the printing date and time, as the page
// header does, not a column of the movement.
const Layout& paymentSlipLayout()
{
    // The lines of a block stand 5.3 mm apart (7.4 mm in the payment and payee blocks).
    static const Layout layout{
        Page::a4Portrait({10, 5, 5, 10}),
        {
            pageHeader(10.6,
                       {
                           printDate(4.2, 4.1).to(40.2).narrow(),
                           printTime(40.2, 4.1).narrow(),
                           text(kTitle, 0, 2.8).size(12).bold().centre(),
                       })
                .ruleBelow(1),
            title(30.4,
                  {
                      caption(QStringLiteral("Firma bilgileri ödemeyi yapan"), 69.8, 1.1),
                      value(kShop, QStringLiteral("ADI"), 6.3, 6.4),
                      caption(QStringLiteral("Telefon="), 4.2, 17.0).to(19.1),
                      value(kShop, QStringLiteral("TEL1"), 19.1, 17.0).to(129.1),
                      caption(QStringLiteral("Cep Tel="), 129.1, 17.0).to(143.9),
                      value(kShop, QStringLiteral("TELCEP"), 143.9, 17.0),
                      caption(QStringLiteral("ADRES="), 4.2, 22.3).to(19.1),
                      value(kShop, QStringLiteral("ADRES"), 19.1, 22.3),
                  })
                .ruleBelow(1),
            title(38.1,
                  {
                      caption(QStringLiteral("Ödeme  Bilgileri"), 67.7, 1.1),
                      caption(QStringLiteral("nakit"), 19.1, 8.5).to(31.8),
                      amount(QStringLiteral("TUTAR"), 31.8, 8.5).to(72.0),
                      caption(QStringLiteral("cek"), 72.0, 8.5).to(86.8),
                      amount(QStringLiteral("MULTINET"), 86.8, 8.5).to(124.9),
                      caption(QStringLiteral("Senet"), 124.9, 8.5).to(139.7),
                      amount(QStringLiteral("SODEX"), 139.7, 8.5),
                      caption(QStringLiteral("Kredi Kartı"), 12.7, 15.9).to(31.8),
                      amount(QStringLiteral("KREDIKARTI"), 31.8, 15.9).to(67.7),
                      caption(QStringLiteral("Toplam"), 67.7, 15.9).to(86.8),
                      amount(QStringLiteral("GENELTOPLAM"), 86.8, 15.9),
                      caption(QStringLiteral("Ödeme Tarihi"), 10.6, 23.3).to(33.9),
                      printDate(33.9, 23.3).to(72.0).narrow(),
                      caption(QStringLiteral("Saat"), 72.0, 23.3).to(86.8),
                      printTime(86.8, 23.3).narrow(),
                      caption(QStringLiteral("Yukarıda belirtilen tutarda asagıdaki firmaya ödemeyapılmıştır"),
                              10.6, 30.7)
                          .size(9),
                  })
                .ruleBelow(1),
            title(47.1,
                  {
                      caption(QStringLiteral("Ödeme yapılan Firmanın  Bilgileri"), 67.7, 1.1).to(141.8),
                      caption(QStringLiteral("Firma No="), 141.8, 1.1).to(158.8),
                      value(kSupplier, QStringLiteral("FIRMAID"), 158.8, 1.1).as(Format::Integer),
                      caption(QStringLiteral("Firmanın adı="), 8.5, 8.5).to(27.5),
                      value(kSupplier, QStringLiteral("ADI"), 27.5, 8.5),
                      caption(QStringLiteral("yetkili  Cep Tel="), 69.8, 15.9).to(93.1),
                      value(kSupplier, QStringLiteral("YETKILICEP"), 93.1, 15.9).to(167.2),
                      caption(QStringLiteral("Kaşe"), 167.2, 15.9),
                      caption(QStringLiteral("Firma Tel="), 10.6, 23.3).to(27.5),
                      value(kSupplier, QStringLiteral("TEL1"), 27.5, 23.3),
                      caption(QStringLiteral("Adres="), 14.8, 30.7).to(27.5),
                      value(kSupplier, QStringLiteral("ADRES1"), 27.5, 30.7),
                  }),
        }};
    // The layout is built on the first call and kept until the program ends, so the reference
    // stays valid for callers. It holds no values of a particular payment, which is why one copy
    // can serve every slip.
    return layout;
}

// The three hashes have the same type, so the compiler does not notice if they are passed in the
// wrong order. Their keys must be the column names the layout asks for, such as TEL1 or
// GENELTOPLAM.
Data paymentSlipData(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& supplier,
                     const QDateTime& printed)
{
    Data data;
    data.records.insert(kShop, shop);
    data.records.insert(kMovement, movement);
    data.records.insert(kSupplier, supplier);
    // One moment for the whole slip, so the header and the payment block cannot show different
    // times.
    data.printed = printed;
    return data;
}

void previewPaymentSlip(QWidget* parent, const QVariantHash& shop, const QVariantHash& movement,
                        const QVariantHash& supplier)
{
    // A preview is stamped with the moment it is opened; the caller cannot choose another.
    preview(paymentSlipLayout(), paymentSlipData(shop, movement, supplier, core::Clock::now()), parent, kTitle);
}

bool writePaymentSlipPdf(const QString& path, const QVariantHash& shop, const QVariantHash& movement,
                         const QVariantHash& supplier, const QDateTime& printed)
{
    // An invalid time stands for now. A valid one is printed as given, so a slip can be written
    // again with its earlier date.
    return writePdf(paymentSlipLayout(),
                    paymentSlipData(shop, movement, supplier, printed.isValid() ? printed : core::Clock::now()), path,
                    kTitle);
}

} // namespace printing
