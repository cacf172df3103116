#pragma once
// The product list of a sales screen ("L"): a product picked by its name is
// added to the open receipt at the list's price.
//
// The panel ("Urun Sec") has a search field, the list of every product in
// name order ("Adı", "Fiyatı") with a record navigator, and "Kapat". The desk
// holds whether the panel is up, the search text and the list's highlighted
// row (the pick), which survives hiding and showing. Typing moves the
// highlight to the first name that begins with the text letter for letter,
// and the product panel to the first that begins with it in any case (one
// indexed query each, see NameSearch); the list itself is fetched in pages by
// its grid and read again each time "L" shows it. A product found far down
// the list is shown in the part of the list from kRowsAbove products above it
// on (isPart()), so that a million products are not read up to it; first(),
// prior() at the part's top and last() read the list again where they lead.
//
// Picking (Enter in the search field, Enter or a double-click in the list)
// sells the highlighted product through the line engine (LineEngine::
// sellPicked: one unit of work, the stock changed in the database). In
// "satis" the text typed must be a product's name, case ignored; the product
// sold is then one of that name. Weighed products are not sold from the list.
// A row the list still shows but whose product is gone or has another barcode
// now sells nothing: the list is read again. A product without a barcode is
// not sold from the list (its line could not give the stock back when removed).
//
// How a screen uses it: create one next to the line engine, call open() when
// the screen opens its lists and close() before it closes them, show() on
// "L". ProductPickPanel shows it and calls searchTextChanged() on every text
// change, enterInSearch(), enterInList(), doubleClickInList(), selectRow(),
// navigated() after a navigator button, closePanel() on "Kapat" or Escape.

#include "core/NameSearch.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}

namespace checkout {

class LineEngine;

class ProductPick : public QObject {
    Q_OBJECT
public:
    // masterMatch: where typing moves the product panel (the main screen: the
    // first name that begins with the text in any case).
    explicit ProductPick(LineEngine& engine, core::NameMatch masterMatch = core::NameMatch::PrefixAnyCase,
                         QObject* parent = nullptr);
    ~ProductPick() override;

    void open();
    void close();
    bool isOpen() const;

    static QString heading();      // "Urun Sec"
    static QString prompt();       // "Ürün Adını Girin"
    static QString closeCaption(); // "Kapat"
    static QList<ui::GridColumn> columns(); // "Adı", "Fiyatı"
    // The messages of a pick refused.
    static const QString kNoSuchName; // "stok bulunamadı"
    static const QString kWeighed;    // "bu fonksiyonu  tartılan ürünlerde kullanamazsınız"
    static const QString kNoBarcode;

    // Every product in name order (then by key): STK_IDN, STK_ADI,
    // STOK_BARKOD, STK_SATIS, STOK_NUM, STOK_MEVCUTU, SATISTURU.
    core::Dataset& list() const;
    bool isVisible() const { return visible_; }
    QString searchText() const { return search_; }
    // The highlighted row (-1 when the list is empty).
    int highlighted() const;

    // --- commands
    // "L": the list read again, the panel up with its search field empty and
    // focused; the highlight stays where it was.
    void show();
    void searchTextChanged(const QString& text);
    void enterInSearch();
    void enterInList();
    void doubleClickInList();
    void selectRow(int row);   // a click or a cursor key in the list
    // The navigator moved the highlight: its product's sale type (SATISTURU)
    // goes into the search field, as a text shown, not searched for.
    void navigated();
    // The navigator's moves (and the grid's keys) that may leave the part shown.
    void first();
    void prior();
    void last();
    bool isPart() const;
    static constexpr int kRowsAbove = 40;
    void closePanel();         // "Kapat": hidden, search and barcode field cleared
    // A database error of the panel's grid, shown as the desk shows its own.
    void showError(const QString& message);

Q_SIGNALS:
    // Shown or hidden, or the search text changed.
    void stateChanged();
    void highlightChanged(int row);
    void focusSearch();

private:
    void add();
    void hide();
    void moveHighlight(qint64 id);

    struct Impl;
    std::unique_ptr<Impl> d;
    LineEngine& engine_;
    core::NameMatch masterMatch_;
    bool visible_ = false;
    QString search_;
};

} // namespace checkout
