#pragma once
// The only way a desk or a screen opens another window: by the window's name.
// Whoever asks knows neither the window's class nor its library, so the sales
// screen opens the supervisor password window without including anything of
// admin. The start-up code's registry (app::WindowRegistry) answers and knows
// every window; tests record what was asked instead.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace ui {

// The names windows are registered and opened by: short and stable.
namespace window {
inline const QString MainMenu = QStringLiteral("menu");
inline const QString Sales = QStringLiteral("sales");                             // argument: the data path
inline const QString UserEditor = QStringLiteral("users");                        // "KULLANICI ISLEMLERİ"
inline const QString Reports = QStringLiteral("reports");                         // "&RAPORLAR"; argument: the data path
inline const QString SupervisorPassword = QStringLiteral("supervisor-password"); // "Yetkili şif değiştir "
inline const QString ReceiptRecords = QStringLiteral("receipt-records");         // "İşlem Kayıtları"
inline const QString SoldLineRecords = QStringLiteral("sold-line-records");      // "KAYIT"
inline const QString DaySales = QStringLiteral("day-sales");                      // "Gün Gün Satış Degerleri"
inline const QString CashBook = QStringLiteral("cash-book");                      // "Kasa İşlemleri"
inline const QString DayEnd = QStringLiteral("day-end"); // argument of CashBook: opened to run its day end
inline const QString Customers = QStringLiteral("customers");                     // "&Müşteriler"
inline const QString CustomerList = QStringLiteral("customer-list");              // "Cari liste alacaklarımız"
inline const QString Suppliers = QStringLiteral("suppliers");                     // "&Firma/Tedarikçiler"
inline const QString OwnCompany = QStringLiteral("own-company");                  // "Firma bilgilerinizi girin"
inline const QString GoodsReceipt = QStringLiteral("goods-receipt");             // "Ürün adetlerini degiştir"
inline const QString Groups = QStringLiteral("groups");                          // "Ürün Grupu Gir"
inline const QString ProductMaster = QStringLiteral("products");                 // "&Stok ürün gir"
inline const QString PriceCheck = QStringLiteral("price-check");                 // "Fiyat Gör"
inline const QString StockList = QStringLiteral("stock-list");                   // "Stok &Listesi"
inline const QString ProductLists = QStringLiteral("product-lists");             // "Stok İncele"
inline const QString Stocktake = QStringLiteral("stocktake");                    // "Stok Sayımı"
inline const QString PriceLists = QStringLiteral("price-lists");                 // "Fiyat Listesi Aktar"

// Every window's name above (not DayEnd, which is an argument), in this order.
QStringList all();
} // namespace window

class Windows {
public:
    virtual ~Windows() = default;

    // Shows the window registered as `name` in front, creating it on first use;
    // from then on it is the same window until the program ends. `argument` is
    // what the window opens on, where it takes one (the sales screen: the data
    // path). False, and nothing happens, when no window is registered as `name`.
    bool open(const QString& name, const QVariant& argument = {}) { return openWindow(name, argument); }

protected:
    virtual bool openWindow(const QString& name, const QVariant& argument) = 0;
};

// Opens nothing: for a desk that is driven without the windows it would open.
class NoWindows : public Windows {
protected:
    bool openWindow(const QString&, const QVariant&) override { return false; }
};

} // namespace ui
