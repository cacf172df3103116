/*
 * Turns a product, a quantity and a price into a filled LineWrite, without touching the database.
 * productLine, gramLine and listLine each settle the price, then the amount, and then call
 * putVatInside, which reads that amount. None of them checks its input or result; finite,
 * possiblePieces and possibleGrams are there for the caller to ask.
 */
#include "checkout/Pricing.h"

#include "core/Numbers.h"

#include <cmath>

namespace checkout {

namespace {

// These words end up in the journal's KASIYER, where OpenReceipt::entryMode reads the direction
// back; changing one means changing both places.
const QString kSatisDirection = QStringLiteral("cikis");
const QString kGirisDirection = QStringLiteral("giris");
const QString kWeighedUnit = QStringLiteral("KİLO");
const QString kPieceUnit = QStringLiteral("ADET");

double money(double v)
{
    return core::Numbers::roundMoney(v);
}

// Only a double can be infinite or NaN, so a null passes, such as the profit of a goods-in line.
bool finiteValue(const fb::Value& v)
{
    return v.type() != fb::Value::Type::Double || std::isfinite(v.toDouble());
}

} // namespace

bool LineWrite::finite() const
{
    return std::isfinite(price) && std::isfinite(quantity) && std::isfinite(amount) && std::isfinite(journalQuantity)
        && std::isfinite(stockDecrease) && finiteValue(vat) && finiteValue(net) && finiteValue(profit);
}

// With STK_SATIS 50, STKSATIS2 0, level "2" and 10 percent off, an ordinary barcode gives 45 and a
// scale weight barcode 0. The discount comes off the buying price too.
double unitPrice(const Product& p, const PriceRules& rules, bool scaleWeight)
{
    double base;
    if (!rules.selling)
        base = p.buyPrice;
    else if (rules.priceLevel == u"2" && (scaleWeight || p.price2 != 0))
        base = p.price2;
    else
        base = p.price1;
    const double d = rules.discount;
    return money(base - base * d / 100);
}

void putVatInside(LineWrite& w, double rate)
{
    const double vat = rate == 0 ? 0.0 : money(w.amount * rate / (100 + rate));
    w.vat = vat;
    // Taken from the rounded VAT, so that VAT and net add up to the amount again.
    w.net = money(w.amount - vat);
    w.vatRate = rate;
}

LineWrite productLine(const Product& p, const QString& barcode, double quantity, bool weighed, bool scaleWeight,
                      const PriceRules& rules)
{
    LineWrite w;
    w.barcode = barcode;
    w.stockNo = p.number;
    w.name = p.name;
    w.price = unitPrice(p, rules, scaleWeight);
    w.quantity = quantity;
    // Grams become kilograms here: 350 g at 200 per kilogram make 70. With a buying price of 150
    // the cost below is 52.50 and the profit 17.50.
    w.amount = money(weighed ? w.price * quantity / 1000 : w.price * quantity);
    w.unit = weighed ? kWeighedUnit : kPieceUnit;
    putVatInside(w, p.vat);
    if (rules.selling)
        w.profit = money(w.amount - p.buyPrice * (weighed ? quantity / 1000 : quantity));
    w.journalBarcode = barcode;
    w.journalName = p.name;
    w.journalQuantity = quantity;
    w.group = p.group;
    w.user = rules.cashier;
    w.direction = rules.selling ? kSatisDirection : kGirisDirection;
    if (!weighed)
        w.kind = rules.mode;
    w.journalStock = LineWrite::Stock::After;
    w.productId = p.id;
    // Goods coming in are a negative decrease, which raises the stock.
    w.stockDecrease = rules.selling ? quantity : -quantity;
    return w;
}

// The price given is only rounded; no discount or price level applies. Profit, group, user and
// kind stay unset.
LineWrite gramLine(const Product& p, const QString& barcode, double price, double grams, bool selling)
{
    LineWrite w;
    w.barcode = barcode;
    w.stockNo = p.number;
    w.name = p.name;
    w.price = money(price);
    w.quantity = grams;
    w.amount = money(w.price * grams / 1000);
    w.unit = kWeighedUnit;
    putVatInside(w, p.vat);
    w.journalBarcode = barcode;
    w.journalName = p.name;
    w.journalQuantity = grams;
    w.direction = selling ? kSatisDirection : kGirisDirection;
    w.journalStock = LineWrite::Stock::After;
    w.productId = p.id;
    w.stockDecrease = selling ? grams : -grams;
    return w;
}

// The number is always taken as pieces. Direction and journal stock are left unset, yet the
// product's stock still moves.
LineWrite listLine(const Product& p, double listPrice, double quantity, bool selling)
{
    LineWrite w;
    w.barcode = p.barcode;
    w.name = p.name;
    w.price = money(listPrice);
    w.quantity = quantity;
    w.amount = money(quantity * w.price);
    w.unit = kPieceUnit;
    putVatInside(w, p.vat);
    if (selling)
        w.profit = money(w.amount - quantity * p.buyPrice);
    w.journalBarcode = p.barcode;
    w.journalName = p.name;
    w.journalQuantity = quantity;
    w.productId = p.id;
    w.stockDecrease = selling ? quantity : -quantity;
    return w;
}

// Fractions such as 0.5 pass, whereas possibleGrams refuses anything below 1.
bool possiblePieces(double q)
{
    return std::isfinite(q) && q > 0 && q <= kMaxPieces;
}

bool possibleGrams(double g)
{
    return std::isfinite(g) && g >= 1 && g <= kMaxGrams;
}

QString carcassOf(const QString& productName)
{
    // The match is exact, case included: "Dana" finds no carcass.
    const QString head = productName.left(4);
    if (head == u"DANA")
        return QStringLiteral("91000");
    if (head == u"KUZU")
        return QStringLiteral("92000");
    if (head == u"TAVU")
        return QStringLiteral("93000");
    return {};
}

} // namespace checkout
