#pragma once
// The three closings of the main sales screen that charge the open receipt to
// an account: a sale on a customer's account (F6), a return from a customer
// onto the customer's account (F3) and a purchase from a supplier (F10).
//
// Each key shows a pick panel over the sales screen: a search field and a
// list. The desk holds which panel is up, the search text and the list's
// highlighted row (the pick; it survives hiding and showing a panel). Both
// customer panels show one list of CARILER, the purchase panel one of FIRMA.
// Search as you type moves the highlight with one indexed prefix query per
// keystroke; the list itself is fetched in pages by its grid.
//
// How the sales screen uses it: create one AccountPicks next to the closing,
// call open() after the desk opened its lists and close() before it closes
// them. The F3/F6/F10 keys, after their mode and question checks, call
// startCustomerReturn() / startSaleOnAccount() / startSupplierPurchase().
// AccountPickPanel shows the desk; it calls searchTextChanged() on every text
// change, enterInSearch(), enterInList(), doubleClickInList(), selectRow() and
// closePanel(). The barcode field's focus and text go through the line engine
// (its focusBarcode() signal and setBarcode()).
//
// A closing is one unit of work (Closing::run): the account row, the movement
// rows, the SATIS and KASA rows, the stock changes and the removal of the open
// lines commit together, or on a database error none of them and the receipt
// stays open. A line whose barcode matches no product changes no stock and is
// written from its own name, price and barcode, never against another product.

#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace core {
class Dataset;
class NameSearch;
class Settings;
}
namespace fb {
class Statement;
}

namespace checkout {

class Closing;
class LineEngine;

// Saves a picture of the sales screen (the return's typed-name path).
class ScreenPicture {
public:
    virtual ~ScreenPicture() = default;
    // Writes the picture as a bitmap file at path, replacing an earlier one.
    // Empty on success, else the error text to show.
    virtual QString save(const QString& path) = 0;
};

enum class Pick {
    SaleOnAccount,    // F6: "Müsteri Listesi"
    CustomerReturn,   // F3: "Müşteriden İade"
    SupplierPurchase, // F10: "Firma Sec"
};

// How the account was picked.
enum class PickWay {
    TypedName,   // Enter in the search field
    ListEnter,   // Enter in the list
    DoubleClick, // double-click in the list
};

class AccountPicks : public QObject {
    Q_OBJECT
public:
    AccountPicks(Closing& closing, core::Settings& settings, QObject* parent = nullptr);
    ~AccountPicks() override;

    // Not owned; without one the return's picture is not taken.
    void setScreenPicture(ScreenPicture& picture);
    // The return's picture: <home>/image/im.bmp.
    QString picturePath() const;

    // Opens the customer and supplier lists (the connection must be attached).
    void open();
    void close();
    bool isOpen() const;

    // --- the panels
    // Shows the panel with its search field empty and focused (F6, F3, F10).
    void startSaleOnAccount();
    void startCustomerReturn();
    void startSupplierPurchase();
    void start(Pick pick);
    std::optional<Pick> visiblePanel() const { return visible_; }
    QString searchText() const { return search_; }

    static QString heading(Pick pick);   // "Müsteri Listesi", "Müşteriden İade", "Firma Sec"
    static QString prompt(Pick pick);    // "Müşteri Adını /Barkod Girin", ...
    static QString closeCaption();       // "Kapat"
    static QList<ui::GridColumn> columns(Pick pick);
    // The list a panel shows: the customers (both customer panels) or the suppliers.
    core::Dataset& list(Pick pick) const;
    core::Dataset& customers() const;
    core::Dataset& suppliers() const;
    // The highlighted row of a panel's list (-1 when the list is empty).
    int highlighted(Pick pick) const;

    // --- commands of the visible panel
    void searchTextChanged(const QString& text);
    void enterInSearch();
    void enterInList();
    void doubleClickInList();
    void selectRow(int row);   // a click or a cursor key in the list
    void closePanel();         // "Kapat"
    // A database error of the panel's grid (its paging or selection), shown as the desk shows its own.
    void showError(const QString& message);
    // Focus entering and leaving the panel.
    void panelFocusIn();
    void panelFocusOut();

Q_SIGNALS:
    // The visible panel or the search text changed.
    void stateChanged();
    // The highlight of a list moved.
    void highlightChanged(checkout::Pick pick, int row);
    // The search field wants the focus.
    void focusSearch();
    // A closing committed.
    void closed(checkout::Pick pick);

private:
    struct Account {
        qint64 id = 0;
        QString name;
    };
    std::optional<Account> highlightedAccount(Pick pick) const;
    void pick(PickWay way);
    bool moveHighlight(Pick pick, qint64 id);
    // The name search of a panel's list.
    const core::NameSearch& names(Pick pick) const;
    void hideAndFocusBarcode();
    bool savePicture();

    struct Impl;
    std::unique_ptr<Impl> d;
    Closing& closing_;
    LineEngine& engine_;
    core::Settings& settings_;
    ScreenPicture* picture_ = nullptr;
    std::optional<Pick> visible_;
    QString search_;
};

} // namespace checkout
