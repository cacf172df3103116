#include "print/screens/Receipt.h"
#include "print/ReceiptText.h"
#include "ui/Prompter.h"

#include "core/Clock.h"
#include "session/Rights.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <optional>

namespace printing {

using namespace ui::report;

namespace {

const QString kSale = QStringLiteral("SATIS");
const QString kUser = QStringLiteral("USER");
const QString kCashPart = QStringLiteral("NAKIT");
const QString kCardPart = QStringLiteral("KREDIKARTI");

constexpr double kWidth = 55.4; // the printable width of the roll

// The currency after an amount.
Item currency(double top)
{
    return text(QStringLiteral("TL"), 48.7, top);
}

// The height a text takes wrapped at the roll's width: a line of the font a
// little under half its size in mm, as many lines as its letters need at
// their widest (a box a line too high only leaves paper blank).
double wrappedHeight(const QString& s, double points)
{
    const double line = points * 0.42;
    const double letters = kWidth / (points * 0.24);
    return line * std::max(1.0, std::ceil(double(s.size()) / letters));
}

// The shop's own details above the header block, centred: the name in bold,
// the address (with the city) and the tax line. None when they are empty.
std::optional<Band> shopHead(const core::ShopDetails& shop)
{
    if (shop.isEmpty())
        return std::nullopt;
    QList<Item> items;
    double top = 0;
    if (!shop.name.isEmpty()) {
        const double h = wrappedHeight(shop.name, 9);
        items << text(shop.name, 0, top).size(9).bold().centre().height(h);
        top += h;
    }
    for (const QString& line : shop.detailLines(false)) {
        const double h = wrappedHeight(line, 8);
        items << text(line, 0, top).centre().height(h);
        top += h;
    }
    return pageHeader(top + 1.5, items);
}

} // namespace

Layout receiptLayout(const ReceiptToPrint& receipt)
{
    Layout layout{Page::roll57({1, 2, 1, 2}), {}};
    if (const std::optional<Band> head = shopHead(receipt.shop))
        layout.bands << *head;
    layout.bands << pageHeader(23.5,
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
                        .ruleBelow(2);
    // The numbers right-aligned at their columns' right edges, each box
    // reaching left into the gap before it: a weighed quantity with its unit
    // ("12500 g") beside the centred name, a price or an amount of a hundred
    // and more ("420,00", "12345,50") whole.
    layout.bands << detail(4.2, {
                                    field(QStringLiteral("GCC_STOKADI"), 6.1, 0).to(21.4).centre().narrow(),
                                    field(QStringLiteral("GCC_ADEDI"), 16.5, 0).to(27.8).right().narrow(),
                                    field(QStringLiteral("GCC_FIYATI"), 28.2, 0).to(38.4).right().narrow()
                                        .as(Format::Money),
                                    field(QStringLiteral("GCC_TUTARI"), 38.8, 0).to(51.1).right().narrow()
                                        .as(Format::Money),
                                });
    // A mixed collection's cash and card parts under the VAT; the rest of
    // the block moves down by their two lines.
    const bool parts = receipt.cashPart && receipt.cardPart;
    const double shift = parts ? 8.4 : 0;
    QList<Item> closing{
        text(QStringLiteral("Toplam Tutar"), 4.2, 2.1).to(28.8).bold(),
        field(kSale, QStringLiteral("TUTAR"), 28.8, 2.1).to(48.7).bold().as(Format::Money),
        currency(2.1),
        text(QStringLiteral("Toplam Kdv"), 8.5, 6.4).to(29.6),
        field(kSale, QStringLiteral("SATIS_TKDV"), 29.6, 6.4).to(48.7).as(Format::Money),
        currency(6.4),
    };
    if (parts)
        closing << text(kReceiptCashPart, 8.5, 10.6).to(29.6)
                << field(kSale, kCashPart, 29.6, 10.6).to(48.7).as(Format::Money) << currency(10.6)
                << text(kReceiptCardPart, 8.5, 14.8).to(29.6)
                << field(kSale, kCardPart, 29.6, 14.8).to(48.7).as(Format::Money) << currency(14.8);
    closing << text(QStringLiteral("Satış Şekli"), 10.6, 10.6 + shift).to(29.6)
            << field(kSale, QStringLiteral("SAT_SEKLI"), 29.6, 10.6 + shift)
            << text(QStringLiteral("Kime"), 10.6, 14.8 + shift).to(21.4)
            << field(kSale, QStringLiteral("KIME"), 21.4, 14.8 + shift)
            << text(QStringLiteral("Teşekkür eder yine bekleriz"), 0, 19.1 + shift).centre()
            << text(QStringLiteral("Mal değeri yoktur"), 0, 23.3 + shift).centre()
            << text(QStringLiteral("İade için fiş gereklidir"), 14.8, 27.5 + shift);
    layout.bands << summary(31.8 + shift, closing);
    return layout;
}

Data receiptData(const ReceiptToPrint& receipt, const QString& firstName, const QDateTime& printed)
{
    QList<QVariantHash> lines;
    lines.reserve(receipt.lines.size());
    for (const ReceiptLine& l : receipt.lines)
        lines << QVariantHash{{QStringLiteral("GCC_STOKADI"), l.name},
                              {QStringLiteral("GCC_ADEDI"), receiptQuantity(l)},
                              {QStringLiteral("GCC_FIYATI"), l.price},
                              {QStringLiteral("GCC_TUTARI"), l.amount}};
    Data data;
    data.rows = rowsOf(std::move(lines));
    QVariantHash sale{{QStringLiteral("FIS_NO"), receipt.number},
                      {QStringLiteral("KASIYER"), receipt.cashier},
                      {QStringLiteral("SAT_SEKLI"), receipt.manner},
                      {QStringLiteral("KIME"), receipt.to},
                      {QStringLiteral("TUTAR"), receipt.amount},
                      {QStringLiteral("SATIS_TKDV"), receipt.vat ? QVariant(*receipt.vat) : QVariant()}};
    if (receipt.cashPart && receipt.cardPart) {
        sale.insert(kCashPart, *receipt.cashPart);
        sale.insert(kCardPart, *receipt.cardPart);
    }
    data.records.insert(kSale, sale);
    data.records.insert(kUser, {{QStringLiteral("AD"), firstName}});
    data.printed = printed;
    return data;
}

bool writeReceiptPdf(const ReceiptToPrint& receipt, const QString& firstName, const QString& path,
                     const QDateTime& printed)
{
    return writePdf(receiptLayout(receipt), receiptData(receipt, firstName, printed.isValid() ? printed : core::Clock::now()),
                    path, QStringLiteral("Fiş %1").arg(receipt.number));
}

const QString SystemReceiptPrinter::kNotPrinted =
    QStringLiteral("Fiş yazdırılamadı: yazıcı bulunamadı ya da fişi almadı. Satış kaydedildi.");

SystemReceiptPrinter::SystemReceiptPrinter(const session::LoggedInUser& user, ui::Prompter* prompter)
    : firstName_(user.firstName), prompter_(prompter)
{
}

void SystemReceiptPrinter::print(const ReceiptToPrint& receipt)
{
    if (ui::report::print(receiptLayout(receipt), receiptData(receipt, firstName_, core::Clock::now()),
                          QStringLiteral("Fiş %1").arg(receipt.number)))
        return;
    if (prompter_)
        prompter_->message(kNotPrinted, {}, ui::Icon::Warning);
    else
        qWarning("receipt %lld not printed: no default printer took it", receipt.number);
}

} // namespace printing
