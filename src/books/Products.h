#pragma once
// STOK, the products: the one gateway of the table. The till looks products
// up here (by barcode, scale code, key, a barcode in any letter case), the
// product master reads, writes and walks them here, the stock tools count
// and list them here. The stock quantity itself moves through books::Stock
// (changed in the database, relative to what it holds then). The lists that
// show products read them with selects of their own, and write nothing.

#include "core/fb/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

// A product as line entry reads it: one row of STOK.
struct Product {
    qint64 id = 0;        // STK_IDN
    QString barcode;      // STOK_BARKOD
    QString name;         // STK_ADI
    QString group;        // STK_GRUBU
    QString kind;         // SATISTURU: "KİLO" weighed, anything else (empty too) by the piece
    double vat = 0;       // KDV, percent
    double buyPrice = 0;  // STK_ALIS
    double price1 = 0;    // STK_SATIS
    double price2 = 0;    // STKSATIS2
    double stock = 0;     // STOK_MEVCUTU (grams for weighed goods)
    qint64 number = 0;    // STOK_NUM

    bool weighed() const { return kind == QStringLiteral("KİLO"); }
};

// A product as the product master shows and writes it; a null value is an
// empty column.
struct ProductRecord {
    qint64 id = 0;           // STK_IDN (0: a new product, its key from the generator)
    fb::Value barcode;       // STOK_BARKOD, cut to its width
    fb::Value name;          // STK_ADI, cut to its width
    fb::Value buyPrice;      // STK_ALIS
    fb::Value price1;        // STK_SATIS
    fb::Value price2;        // STKSATIS2
    fb::Value kind;          // SATISTURU
    fb::Value minStock;      // MINSTOK
    fb::Value maxStock;      // MAXSTOK
    fb::Value caseQuantity;  // KOLIDEADGR
    fb::Value stock;         // STOK_MEVCUTU (written on a new product only)
    double vat = 0;          // KDV
    fb::Value group;         // STK_GRUBU
    QDateTime lastEntry;     // SONGIRISTAR
};

class Products {
public:
    explicit Products(fb::Connection& connection) : conn_(connection) {}

    static constexpr int kBarcodeWidth = 22; // STOK_BARKOD
    static constexpr int kNameWidth = 32;    // STK_ADI

    // --- look-ups
    // The product whose STOK_BARKOD equals the code: one indexed lookup.
    // Nothing for a code that cannot be a barcode (empty, longer than the
    // column, outside the database's code page) or that no product has.
    std::optional<Product> byBarcode(const QString& code);
    // The product with this STK_IDN, as it stands now; nothing when it is gone.
    std::optional<Product> byId(qint64 id);
    // The product whose STOK_BARKOD is the code, letter case ignored (Turkish
    // i, ı, I and İ taken as one letter; a scanner with Caps Lock off sends
    // "abc123" for "ABC123"). The exact barcode is tried first through its
    // index; only a code with letters in it is compared case-folded then. Of
    // several products the first in barcode order.
    std::optional<Product> byBarcodeAnyCase(const QString& code);
    // The key of the product with this barcode exactly (the master's test for
    // a barcode already given).
    std::optional<qint64> idByBarcode(const QString& barcode);
    // The first product in name order whose barcode begins with the text.
    std::optional<qint64> firstByBarcodePrefix(const QString& text);

    // --- the product master
    std::optional<ProductRecord> record(qint64 id);
    int count();
    // The product after (before) the one named by name and key in name
    // order, ties by the key; with end (or no key), the first (last) of all.
    std::optional<qint64> neighbour(bool after, bool end, const QString& name, qint64 id);
    // Inside a unit: a new product (its key drawn here, returned), or every
    // column of one but its stock changed.
    qint64 insert(const ProductRecord& record);
    void change(const ProductRecord& record);
    // Inside a unit: a supplier's price list applied to a product: its buying
    // and selling price, VAT and case quantity (KOLIDEADGR; null: empty), and
    // SONGIRISTAR; nothing else. The statement is prepared once for the
    // connection, as a list changes thousands of products in one unit.
    struct Prices {
        qint64 id = 0;
        double buyPrice = 0;
        double price1 = 0;
        double vat = 0;
        fb::Value caseQuantity;
        QDateTime lastEntry;
    };
    void changePrices(const Prices& prices);
    void remove(qint64 id);
    int removeAll();

    // Products with a stock below 0 or a selling price below the buying
    // price, in name order.
    struct Flagged {
        qint64 id = 0;
        double stock = 0;
        double buyPrice = 0;
        double price1 = 0;
    };
    QList<Flagged> flagged();
    // Every product with stock on hand: its kind, buying price and stock.
    struct OnHand {
        QString kind;
        double buyPrice = 0;
        double stock = 0;
    };
    QList<OnHand> onHand();

private:
    fb::Connection& conn_;
};

} // namespace books
