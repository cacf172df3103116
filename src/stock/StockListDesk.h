#pragma once
// The stock list ("Stok Listesi"): every product in name order with its
// prices, VAT, stock and group, read by a query of its own when the window
// opens and fetched by the grid in pages; the current product above the
// grid; two searches as the user types, by name and by barcode. Nothing is
// written.
//
// Searching (each one indexed query, then the list moved to the row): a
// product far down the list is shown in the part of the list from a screen
// of products above it on (isPart()), read along the name index from there,
// so that a million products are not fetched up to the one found; the
// navigator's first, prior (at the part's top) and last read the list again
// where they lead. With Caps Lock on, a change of a search text moves the list
// to the first product whose name (barcode) begins with the text, letter for
// letter; where none does the list stays. With Caps Lock off the user is told
// to switch it on and the field is emptied (where Caps Lock cannot be read,
// the searches run as with it on). Enter in the name field takes the
// text as a barcode, case ignored, and moves to its product. Unknown names
// and barcodes leave the list where it was, without a message.
//
// How a screen uses it: start() when the window opens, searchChanged() on
// every text change of a search field, nameEntered() / barcodeEntered() on
// Enter; it shows list() in a grid, redraws the current product on
// currentChanged() and empties a field on clearSearch().

#include "session/Context.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace ui {
class CapsLock;
class Prompter;
}

namespace stock {

class StockListDesk : public QObject {
    Q_OBJECT
public:
    enum class Search { Name, Barcode }; // "Ada Göre Ara", "Bakoda Göre Ara"
    Q_ENUM(Search)
    static constexpr int kNameWidth = 30;
    static constexpr int kBarcodeWidth = 20;
    static const QString kCapsLockOff; // "Arama büyük harfe duyarlıdır caps lock u etkim hale getirin"

    // capsLock: the keyboard the searches ask (not owned).
    StockListDesk(fb::Connection& connection, ui::Prompter& prompter, ui::CapsLock& capsLock,
                  QObject* parent = nullptr);
    // On the session's sales connection, asking the system's keyboard.
    explicit StockListDesk(const session::Context& context, QObject* parent = nullptr);
    ~StockListDesk() override;
    ui::Prompter& prompter() const { return prompter_; }

    static QList<ui::GridColumn> columns();

    // The window opens: the products read afresh, the first one current.
    void start();
    core::Dataset& list() const;

    // The current product: "BARKOD NO" (in capitals), "ÜRÜN ADI", "MEVCUTU".
    QString barcode() const;
    QString name() const;
    QString stock() const;

    // The navigator's moves that may leave the part of the list shown.
    void first();
    void prior();
    void last();
    // The list shows the products from one on, not from the first.
    bool isPart() const;
    // Products read above the one a search finds.
    static constexpr int kRowsAbove = 40;

    void searchChanged(Search field, const QString& text);
    void nameEntered(const QString& text);
    void barcodeEntered();

Q_SIGNALS:
    void currentChanged();
    void clearSearch(stock::StockListDesk::Search field);

private:
    void moveTo(qint64 id);
    void showError(const QString& message);

    struct Impl;
    std::unique_ptr<Impl> d;
    ui::Prompter& prompter_;
    std::unique_ptr<ui::CapsLock> ownCapsLock_;
    ui::CapsLock& capsLock_;
};

} // namespace stock
