/*
 * Lays out the receipt for the system's printer and for PDF from one description. receiptLayout
 * says where a record or column is printed, receiptData turns the closing's receipt into records
 * and rows under those names, and SystemReceiptPrinter or writeReceiptPdf hands both to the report
 * code. A name changed on one side has to change on the other. A failed print ends in a message or
 * a log line and is not returned to the caller.
 */
#include "checkout/print/Receipt.h"
#include "ui/Prompter.h"

#include "core/Clock.h"
#include "session/Rights.h"

#include <QtDebug>

namespace checkout {

using namespace ui::report;

namespace {

// Record names shared by layout and data. A field with one of them reads a single value for the
// whole receipt; a field without reads the current product row.
const QString kSale = QStringLiteral("SATIS");
const QString kUser = QStringLiteral("USER");

// The currency after an amount.
Item currency(double top)
{
    // 48.7 is where the boxes of the summary's amounts end, so the unit starts where the figure's
    // room stops; the two have to move together.
    return text(QStringLiteral("TL"), 48.7, top);
}

} // namespace

// Rows stand about 4.2 mm apart, which is also the height of the detail band, so product lines
// keep the same spacing as the rest. The bold titles and the narrow figures beneath them have
// boxes of their own: "Adedi" runs from 23.3 to 33.9, while its figures are right-aligned between
// 21.2 and 27.8. Moving a title therefore does not move its column.
const Layout& receiptLayout()
{
    static const Layout layout{
        Page::roll57({1, 2, 1, 2}),
        {
            pageHeader(23.5,
                       {
                           field(kUser, QStringLiteral("AD"), 21.2, 0.0),
                           text(QStringLiteral("Tarih Saat"), 4.2, 4.2).to(23.3).bold(),
                           printDateTime(23.3, 4.2),
                           text(QStringLiteral("Kasiyer"), 8.5, 8.5).to(25.4).bold(),
                           field(kSale, QStringLiteral("KASIYER"), 25.4, 8.5),
                           text(QStringLiteral("Fis no:"), 8.5, 12.7).to(25.4).bold(),
                           field(kSale, QStringLiteral("FIS_NO"), 25.4, 12.7).as(Format::Integer),
                           // Centred over 5.0-18.3 in a box as wide as the room
                           // beside it allows, so that the bold title stays whole.
                           text(QStringLiteral("Ürün Adı"), 0, 16.9).to(23.3).centre().bold(),
                           text(QStringLiteral("Adedi"), 23.3, 16.9).to(33.9).bold(),
                           text(QStringLiteral("Fiyatı"), 33.9, 16.9).to(44.5).bold(),
                           text(QStringLiteral("Tutarı"), 44.5, 16.9).bold(),
                       })
                .ruleBelow(2),
            detail(4.2,
                   {
                       field(QStringLiteral("GCC_STOKADI"), 6.1, 0).to(21.4).centre().narrow(),
                       field(QStringLiteral("GCC_ADEDI"), 21.2, 0).to(27.8).right().narrow().as(Format::General),
                       field(QStringLiteral("GCC_FIYATI"), 29.6, 0).to(38.4).right().narrow().as(Format::Money),
                       field(QStringLiteral("GCC_TUTARI"), 40.2, 0).to(51.1).right().narrow().as(Format::Money),
                   }),
            summary(31.8,
                    {
                        text(QStringLiteral("Toplam Tutar"), 4.2, 2.1).to(28.8).bold(),
                        field(kSale, QStringLiteral("TUTAR"), 28.8, 2.1).to(48.7).bold().as(Format::Money),
                        currency(2.1),
                        text(QStringLiteral("Toplam Kdv"), 8.5, 6.4).to(29.6),
                        field(kSale, QStringLiteral("SATIS_TKDV"), 29.6, 6.4).to(48.7).as(Format::Money),
                        currency(6.4),
                        text(QStringLiteral("Satış Şekli"), 10.6, 10.6).to(29.6),
                        field(kSale, QStringLiteral("SAT_SEKLI"), 29.6, 10.6),
                        text(QStringLiteral("Kime"), 10.6, 14.8).to(21.4),
                        field(kSale, QStringLiteral("KIME"), 21.4, 14.8),
                        text(QStringLiteral("Teşekkür eder yine bekleriz"), 0, 19.1).centre(),
                        text(QStringLiteral("Mal değeri yoktur"), 0, 23.3).centre(),
                        text(QStringLiteral("İade için fiş gereklidir"), 14.8, 27.5),
                    }),
        }};
    // Built on the first call and shared by print and PDF; what differs between receipts comes in
    // through receiptData.
    return layout;
}

Data receiptData(const ReceiptToPrint& receipt, const QString& firstName, const QDateTime& printed)
{
    // Numbers go in as values, not as text; the layout's formats, General for the quantity and
    // Money for price and amount, shape them at printing.
    QList<QVariantHash> lines;
    lines.reserve(receipt.lines.size());
    for (const ClosingLine& l : receipt.lines)
        lines << QVariantHash{{QStringLiteral("GCC_STOKADI"), l.name},
                              {QStringLiteral("GCC_ADEDI"), l.quantity},
                              {QStringLiteral("GCC_FIYATI"), l.price},
                              {QStringLiteral("GCC_TUTARI"), l.amount}};
    Data data;
    // The list is moved from here, so it must not be read after this.
    data.rows = rowsOf(std::move(lines));
    // A receipt without VAT passes a null QVariant, which stays distinct from a VAT of 0; the
    // layout does not ask for orZero() on that field.
    data.records.insert(kSale, {{QStringLiteral("FIS_NO"), receipt.number},
                                {QStringLiteral("KASIYER"), receipt.cashier},
                                {QStringLiteral("SAT_SEKLI"), receipt.manner},
                                {QStringLiteral("KIME"), receipt.to},
                                {QStringLiteral("TUTAR"), receipt.amount},
                                {QStringLiteral("SATIS_TKDV"), receipt.vat ? QVariant(*receipt.vat) : QVariant()}});
    // Printed at the top of the page header, as the receipt's heading.
    data.records.insert(kUser, {{QStringLiteral("AD"), firstName}});
    data.printed = printed;
    return data;
}

bool writeReceiptPdf(const ReceiptToPrint& receipt, const QString& firstName, const QString& path,
                     const QDateTime& printed)
{
    // An invalid time stands for now. The title carries the receipt number: 15 gives "Fiş 15".
    return writePdf(receiptLayout(), receiptData(receipt, firstName, printed.isValid() ? printed : core::Clock::now()),
                    path, QStringLiteral("Fiş %1").arg(receipt.number));
}

// The last sentence says that the sale is saved, so the cashier need not enter it again because
// the paper is missing.
const QString SystemReceiptPrinter::kNotPrinted =
    QStringLiteral("Fiş yazdırılamadı: yazıcı bulunamadı ya da fişi almadı. Satış kaydedildi.");

// The prompter may be null; print() tests it before use.
SystemReceiptPrinter::SystemReceiptPrinter(const session::LoggedInUser& user, ui::Prompter* prompter)
    : firstName_(user.firstName), prompter_(prompter)
{
}

void SystemReceiptPrinter::print(const ReceiptToPrint& receipt)
{
    // Qualified because inside this method a bare print would find the method itself, which takes
    // one argument. A true result ends the work without a message.
    if (ui::report::print(receiptLayout(), receiptData(receipt, firstName_, core::Clock::now()),
                          QStringLiteral("Fiş %1").arg(receipt.number)))
        return;
    // With no prompter the failure goes to the log, with the receipt number. %lld expects a long
    // long, so the format has to follow if the number's type changes.
    if (prompter_)
        prompter_->message(kNotPrinted, {}, ui::Icon::Warning);
    else
        qWarning("receipt %lld not printed: no default printer took it", receipt.number);
}

} // namespace checkout
