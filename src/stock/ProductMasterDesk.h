#pragma once
// The product master ("Yeni Ürün &Girisi ve ürün Düzenleme"): one STOK row at
// a time, opened by its barcode or walked in name order, its fields typed as
// texts and stored by leaving "Stok Grubu" or by "Kaydet"; the bulk commands
// over every product (stock to 0, negative stocks to 0 up to the first product
// sold below its buying price, the stock's value, deleting every product
// behind the supervisor password); the quick keys' caption, barcode and picture.
//
// A barcode names at most one product: opening a stored one edits it. The
// columns the master does not show keep their values. STOK_MEVCUTU goes
// through books::Stock: a typed stock is stored as the difference to what was
// read, so that sales of other tills in between still count. Each store and
// each bulk command is one unit of work; no question is asked inside one.
// Navigation asks the database for the neighbour in name order (one indexed
// query), so opening over 100,000 products reads one row.
//
// How a screen uses it: setField() on every edit, fieldLeft() when a field is
// left, the commands on their buttons, closing() when it closes; it redraws
// from entry(), mode() and the visibility flags on changed(), and moves the
// focus on focusRequested(). The stock list and the product lists open by
// name through setWindows(); the sales screens' product lists handed to
// rereadOnClose() are read again when the screen closes, so that what was
// changed here is what they show and sell from.

#include "session/Context.h"
#include "session/Passwords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Connection;
}
namespace core {
class Dataset;
}
namespace ui {
class Prompter;
class Windows;
}

namespace stock {

class ProductMasterDesk : public QObject {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, New };
    Q_ENUM(Mode)
    enum class Field { Barcode, Name, BuyPrice, SalePrice1, SalePrice2, Kind, MinStock, MaxStock, CaseQuantity,
                       Stock, Vat, Group };
    Q_ENUM(Field)
    // Where a command wants the focus: a field, or one of these commands.
    enum class Focus { OpenCommand, QuickKeyCommand, Close, Field };
    Q_ENUM(Focus)

    // The entries as typed (numbers in the locale's writing).
    struct Entry {
        qint64 id = 0; // STK_IDN; 0 for a product not stored yet
        QString barcode, name, buyPrice, salePrice1, salePrice2, kind, minStock, maxStock, caseQuantity, stock, vat,
            group, lastEntry;
    };

    static const QStringList& kinds();     // "ADET", "KİLO"
    static const QStringList& vatRates();  // "1", "3", ... "30", "0"

    // The till's "Resimli tuşlara ürün gir Resim Gir" (the quick keys' own
    // command, which asks its questions itself): the key given a product, 0
    // for none, -1 for a number outside the keys.
    using QuickKeyAssignment = std::function<int()>;

    ProductMasterDesk(fb::Connection& connection, ui::Prompter& prompter, QuickKeyAssignment assignQuickKey = {},
                      QObject* parent = nullptr);
    // On the session's sales connection, opening the windows through the session's.
    explicit ProductMasterDesk(const session::Context& context, QObject* parent = nullptr)
        : ProductMasterDesk(context.sales, context.prompter, {}, parent)
    {
        setWindows(context.windows);
    }
    ui::Prompter& prompter() const { return prompter_; }
    fb::Connection& connection() const { return conn_; }

    // The sales screen's quick keys, for "Resimli tuşlara ürün gir Resim Gir".
    void setQuickKeyAssignment(QuickKeyAssignment assign) { assignQuickKey_ = std::move(assign); }

    // The windows "Stok &Listesi" and "Stok İncele" open (not owned).
    void setWindows(ui::Windows& windows) { windows_ = &windows; }
    // A sales screen's product list, re-read by closing() (not owned).
    void rereadOnClose(core::Dataset& productList) { productLists_ << &productList; }

    // The screen opens: the supervisor password and the first product are read.
    void start();
    // The screen closes ("Kapat", Escape): the sales screens' product lists are read again.
    void closing();
    int productCount();                  // beside "Stogunuzda kayıtlı ürün sayısı"
    QStringList groupNames();            // the "Stok Grubu" pick list, from GRUB

    const Entry& entry() const { return entry_; }
    Mode mode() const { return mode_; }
    bool saveVisible() const { return saveVisible_; }   // "Kaydet"
    bool groupVisible() const { return groupVisible_; } // "Grup Gir"
    QString stockValueText() const { return stockValue_; } // beside "STOGUNUZUN TOPLAM DEGERİ"

    void setField(Field field, const QString& text);
    // The checks when a field is left; false when the focus goes back to it.
    bool fieldLeft(Field field);

    // --- commands
    void openProduct();   // "Yeni Ürün &Girisi ve ürün Düzenleme"
    void groupLeft();     // "Stok Grubu" left: stores an open product
    void save();          // "Kaydet"
    void removeProduct(); // "Ürünü Sil"
    void resetStocks();   // "Stok mev sıfırla"
    void resetNegativeStocks(); // "Eksi stokları sıfırla Alış fiyatı satış fiyatından yüksek ürünleri bul"
    void computeStockValue();   // "Stok degerini hesapla"
    void deleteAll();     // "Stok komple sil"
    void quickKey();      // "Resimli tuşlara ürün gir Resim Gir"
    void stockList();     // "Stok &Listesi": the stock list beside this screen
    void productLists();  // "Stok İncele": the product lists and their export
    void stocktake();     // "Stok Sayımı": the counts of the shelves
    void priceLists();    // "Fiyat Listesi Aktar": a supplier's price list read in
    void first();
    void prior();
    void next();
    void last();
    void discard();       // the navigator's cancel: the shown product as stored

Q_SIGNALS:
    void changed();
    void focusRequested(stock::ProductMasterDesk::Focus where, stock::ProductMasterDesk::Field field);

private:
    void focus(Focus where, Field field = Field::Name);
    bool load(std::optional<qint64> id);
    std::optional<qint64> idByBarcode(const QString& barcode);
    std::optional<qint64> neighbour(bool after, bool end);
    // A navigator step: shows the product target() names (with toNone, also
    // none); a database error is said and the shown product stays as it was
    // (false).
    bool step(const std::function<std::optional<qint64>()>& target, bool toNone);
    void openByBarcode(const QString& barcode, const QString& storedMessage);
    void startNew(const QString& barcode);
    bool store(bool bySave);
    void showError(const QString& text);

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    QuickKeyAssignment assignQuickKey_;
    ui::Windows* windows_ = nullptr;
    QList<core::Dataset*> productLists_;
    session::SupervisorPassword supervisor_; // as read when the screen opened
    Entry entry_;
    double storedStock_ = 0; // STOK_MEVCUTU as read with the shown product
    Mode mode_ = Mode::Browse;
    bool saveVisible_ = false;
    bool groupVisible_ = true;
    QString stockValue_;
};

} // namespace stock
