#pragma once
// The main sales screen: the window the cashier works at all day. It puts
// its parts together (the top bar, the entry column with the receipt grid,
// the side column with the big total, the supervisor's band, the command bar
// and the panels), binds the keys, keeps the focus in the barcode field and
// colours itself; every command goes to its SalesDesk, and every part is
// redrawn from the desk's getters when the desk says its state or totals changed.
//
// The barcode field is the one way in for keys: its own key handling sends
// Enter and "*" to the desk (only while the desk's active-screen marker reads
// "ak"; the "*" is never typed), and every change of its text goes to the
// desk's letter check. A button that stands for a key (a letter, Enter,
// Backspace, a function key) clears the field, posts that key to it and gives
// it the focus, so the key takes the same path as one typed at the keyboard.
//
// Under the line corrections lie the forty picture keys (QuickKeysView): a
// touch puts the key's barcode into the barcode field and posts Enter there.
//
// Panels ("Satışları İncele", "Stok İşlemleri", ..., the keypad, the line edit)
// open over the screen, not as windows of their own, each in a place of its
// own beside the receipt grid: they never cover the grid, the total, the
// barcode field or each other. The pick panels (the accounts of F6, F3 and
// F10, the product list of "L") take the side column over the panels there
// while they are up. Beyond the desk's fields the screen shows what
// a cashier must not miss: the "giris" band, a pending discount and the
// change of the last cash closing (see SalesDesk). The windows it opens
// ("Yetkili şif değiştir ": ui::window::SupervisorPassword) it asks for by
// name through its desk's windows; without them they open nothing.

#include "checkout/screens/AccountPickPanel.h"
#include "checkout/screens/ProductPickPanel.h"
#include "checkout/screens/QtErrorSound.h"
#include "checkout/screens/SalesScreenKit.h"
#include "ui/screens/SmallWindow.h"

#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace ui {
class DatasetModel;
class Windows;
} // namespace ui

namespace checkout {

class FastSaleDesk;
class FastSaleScreen;
class QuickKeysView;
class SalesDesk;
class SalesEntry;
class SalesPanels;
class SalesSide;
class SalesTopBar;
class SalesTotalsBand;
class SalesCommandBar;
enum class Panel;

class SalesScreen : public QWidget, public ui::KeyboardHome {
    Q_OBJECT
public:
    // Gives the desk this screen's error sound (hata.wav, or the system beep).
    explicit SalesScreen(SalesDesk& desk, QWidget* parent = nullptr);
    ~SalesScreen() override;

    SalesDesk& desk() const { return desk_; }
    // The fast-sale screen beside this one (F2 switches there, its F1 back here).
    FastSaleScreen* fastSaleScreen() const { return fastScreen_.get(); }

    // The main menu opens the screen on its data path: the desk opens, the
    // window shows (full screen or 1376 x 768) and the barcode field has the focus.
    bool open(const QString& dataPath);
    // How the window registry opens it: on the data path it is given.
    void showOn(const QVariant& dataPath) { open(dataPath.toString()); }

    QLineEdit* barcodeField() const;
    QLineEdit* quantityField() const;
    QLabel* totalLabel() const;
    QTableView* receiptGrid() const;
    QuickKeysView* quickKeys() const;
    ProductPickPanel* productPanel() const { return productPanel_; }
    ui::DatasetModel* receiptModel() const;
    // A button or picture by its caption (the mnemonic '&' may be left out),
    // on the screen itself or, with within, inside that widget (a panel);
    // nullptr when there is none.
    QAbstractButton* command(const QString& caption, QWidget* within = nullptr) const;
    // The frame of a panel that opens over the screen.
    QFrame* panel(Panel which) const;

    // Clears the barcode field, posts the key to it and gives it the focus:
    // what a button that stands for a key does.
    void typeKey(int key, const QString& text = {});
    // A window opened over the screen gave the keyboard back: the barcode
    // field is cleared and takes the focus.
    void takeKeyboardBack() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void redrawTotals();
    void redrawDevices();
    void focusBarcode();
    void placePanels();
    void followWindowSize(bool fullScreen);
    // Runs a command of the desk; activation is not passed on meanwhile.
    void guarded(const std::function<void()>& run);

    SalesDesk& desk_;
    SalesScreenKit kit_;
    std::unique_ptr<FastSaleDesk> fastDesk_;
    std::unique_ptr<FastSaleScreen> fastScreen_;
    QtErrorSound sound_;
    WidgetPicture picture_{*this}; // the return's picture of the screen
    SalesTopBar* top_ = nullptr;
    SalesEntry* entry_ = nullptr;
    SalesSide* side_ = nullptr;
    SalesTotalsBand* band_ = nullptr;
    SalesCommandBar* commands_ = nullptr;
    SalesPanels* panels_ = nullptr;
    QList<AccountPickPanel*> pickPanels_;
    ProductPickPanel* productPanel_ = nullptr; // "L"
    QTimer* clock_ = nullptr;
    QTimer* marquee_ = nullptr;
    int busy_ = 0;          // inside a command of the desk
    bool ownDialog_ = false; // the last deactivation was for one of the screen's own boxes
};

} // namespace checkout
