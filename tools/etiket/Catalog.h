#pragma once
// What the label program reads and writes in the shop's database, by small
// parameterised statements of its own: the products as a label shows them
// (STOK with their label details and the latest price history row), the
// groups, the shop's name; it writes only its own tables: a product's package
// and domestic mark (ETIKETURUN) and every label printed (ETIKETBASKI). It
// never writes STOK: the price history comes from the trigger on STOK.
//
//     Catalog catalog(connection);
//     if (auto p = catalog.byBarcode("8690526100017")) ...
//     catalog.recordPrinted({{*p, 3}}); // three labels of it, now, by this user

#include "Package.h"

#include "core/fb/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fb {
class Connection;
}

namespace etiket {

struct Product {
    qint64 id = 0;          // STK_IDN
    QString barcode;        // STOK_BARKOD: an EAN-13, another code, or a weighed product's scale code
    QString name;           // STK_ADI
    QString group;          // STK_GRUBU
    double price = 0;       // STK_SATIS, VAT included; per kilogram for a weighed product
    bool weighed = false;   // SATISTURU "KİLO"
    Package package;        // as stored, else as the name ends in one
    bool packageStored = false;
    bool domestic = false;  // "Yerli Üretim"
    qint64 historyId = 0;   // the latest price history row (0: none)
    QDateTime priceSince;   // when the price took effect (invalid: not known)
};

// One product's labels as printed.
struct Printed {
    Product product;
    int count = 1;
};

class Catalog {
public:
    explicit Catalog(fb::Connection& connection);

    // The product of a barcode as scanned or typed (blanks around it
    // ignored, letters compared in capitals); none when no product has it.
    std::optional<Product> byBarcode(const QString& barcode);
    std::optional<Product> byId(qint64 id);
    // By name order.
    QList<Product> byGroup(const QString& group);
    // Names containing the text (capitals, Turkish rules), at most `limit`.
    QList<Product> byName(const QString& text, int limit = 500);
    // Every product whose price changed since its last label, and every one
    // that has had no label since the price history began.
    QList<Product> changedSinceLabel();
    QList<Product> all();

    // GRUB's group names, in name order.
    QStringList groups();
    // The shop's own name (TBL_TABLO1 ADI), empty when none is kept.
    QString shopName();

    // The label details of a product: its package (none: read from the name
    // again), its domestic mark. Each one unit of work.
    void savePackage(qint64 productId, const Package& package);
    void saveDomestic(qint64 productId, bool domestic);

    // Every product's labels as printed now by `user`: one ETIKETBASKI row
    // each, with the price and the price history row the label showed; one unit of work.
    void recordPrinted(const QList<Printed>& printed, const QString& user);

    // The user the labels are recorded for: the one the program that
    // started this one named (fb::Connection::sessionUser()), else the
    // computer's own user name.
    static QString currentUser();

private:
    QList<Product> select(const QString& where, const QString& order,
                          std::initializer_list<std::pair<QString, fb::Value>> bindings, int limit = 0);

    fb::Connection& c_;
};

} // namespace etiket
