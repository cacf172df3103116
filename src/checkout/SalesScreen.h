#pragma once
// The main sales screen: the window the cashier works at all day. It lays out
// the receipt grid, the big total, the barcode field and the command buttons,
// binds the keys, keeps the focus in the barcode field and colours itself;
// every command goes to its SalesDesk, and everything shown is redrawn from
// the desk's getters when the desk says its state or totals changed.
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
// name through the ui::Windows it is given; without one they open nothing.

#include "checkout/AccountPickPanel.h"
#include "checkout/ProductPickPanel.h"
#include "checkout/QtErrorSound.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace ui {
class DatasetModel;
class Windows;
} // namespace ui

namespace checkout {

class DevicePanels;
class FastSaleDesk;
class FastSaleScreen;
class QuickKeysView;
class SalesDesk;
enum class Panel;

class SalesScreen : public QWidget {
    Q_OBJECT
public:
    // Gives the desk this screen's error sound (hata.wav, or the system beep).
    // The screen opens other windows through `windows`.
    explicit SalesScreen(SalesDesk& desk, ui::Windows* windows = nullptr, QWidget* parent = nullptr);
    ~SalesScreen() override;

    SalesDesk& desk() const { return desk_; }
    // The fast-sale screen beside this one (F2 switches there, its F1 back here).
    FastSaleScreen* fastSaleScreen() const { return fastScreen_.get(); }

    // The main menu opens the screen on its data path: the desk opens, the
    // window shows (full screen or 1376 x 768) and the barcode field has the focus.
    bool open(const QString& dataPath);

    QLineEdit* barcodeField() const { return barcode_; }
    QLineEdit* quantityField() const { return quantity_; }
    QLabel* totalLabel() const { return total_; }
    QTableView* receiptGrid() const { return grid_; }
    QuickKeysView* quickKeys() const { return quickKeys_; }
    ProductPickPanel* productPanel() const { return productPanel_; }
    ui::DatasetModel* receiptModel() const { return model_; }
    // A button or picture by its caption (the mnemonic '&' may be left out),
    // on the screen itself or, with within, inside that widget (a panel);
    // nullptr when there is none.
    QAbstractButton* command(const QString& caption, QWidget* within = nullptr) const;
    // The frame of a panel that opens over the screen.
    QFrame* panel(Panel which) const;

    // Clears the barcode field, posts the key to it and gives it the focus:
    // what a button that stands for a key does.
    void typeKey(int key, const QString& text = {});
    // A window opened from the screen let go of the focus (the supervisor
    // password window): the barcode field is cleared and takes the focus.
    void takeFocusBack();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildEntry();
    QWidget* buildSide();
    QWidget* buildCommands();
    QWidget* buildBand();
    void buildPanels();
    void redrawDevices();
    // A panel with its heading and, at the heading's right, its close command
    // (hidePanel unless close is given); its commands go in rows 1.. of its grid.
    QFrame* addPanel(Panel which, const QString& title, const QString& closeCaption, int columns,
                     const std::function<void()>& close = {});
    QPushButton* addButton(QWidget* parent, const QString& caption, const std::function<void()>& run,
                           const QString& hint = {});
    QToolButton* addPicture(QWidget* parent, const QString& caption, const QString& glyph, const QColor& colour,
                            const std::function<void()>& run);
    // A button that posts its key to the barcode field; runAfter (if any) runs after the post.
    QPushButton* addKeyButton(QWidget* parent, const QString& caption, int key, const QString& text,
                              const std::function<void()>& runAfter = {});
    // Runs a command of the desk; activation is not passed on meanwhile.
    void guarded(const std::function<void()>& run);

    void redraw();
    void redrawTotals();
    void mirrorBarcode(const QString& text);
    void focusBarcode();
    void placePanels();
    void placeChange();
    void followWindowSize(bool fullScreen);
    void openPasswordWindow();
    // A window of the stock panel, opened by name beside the screen; the panel goes.
    void openStockWindow(const QString& name);
    // "&Gün Sonu  yeni gün başlat" and "Gün Sonu Yap Yeni Gün Başlat": the
    // open-receipt checks, then the cash book's day end.
    void endDay();

    SalesDesk& desk_;
    std::unique_ptr<FastSaleDesk> fastDesk_;
    std::unique_ptr<FastSaleScreen> fastScreen_;
    ui::Windows* windows_;
    QtErrorSound sound_;
    WidgetPicture picture_{*this}; // the return's picture of the screen
    QList<AccountPickPanel*> pickPanels_;
    ProductPickPanel* productPanel_ = nullptr; // "L"
    QuickKeysView* quickKeys_ = nullptr;

    QLineEdit* barcode_ = nullptr;   // Edt_Barkod, "Barkod Num"
    QLineEdit* quantity_ = nullptr;  // Edt_Adedi, "Adedi"
    QLineEdit* receiptNo_ = nullptr; // Edt_FisNum, "Fis Numarasi"
    QLabel* date_ = nullptr;         // Label8
    QLabel* time_ = nullptr;         // Label7
    QLabel* cashier_ = nullptr;
    QLabel* priceLevel_ = nullptr;   // Label23
    QLabel* modeCaption_ = nullptr;
    QComboBox* mode_ = nullptr;      // ComboBox1
    QToolButton* supervisorPicture_ = nullptr;
    QComboBox* decimals_ = nullptr;  // ComboBox3
    QComboBox* change_ = nullptr;    // ComboBox2: "paraustu hesapla" / "hesaplama"
    QLabel* printSwitch_ = nullptr;  // Label28: "basılsın" / "basılmasın"
    QLabel* weight_ = nullptr;       // Label56: the scale's weight, "prtkpl"
    QLabel* preview_ = nullptr;      // Label40: weight × unit price
    QLabel* portStatus_ = nullptr;   // Label48: "Port Kapalı", "PORTACIK", ...
    QLabel* reconnect_ = nullptr;    // Label32: "0" / "1"
    DevicePanels* devicePanels_ = nullptr;
    QFrame* totalBox_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* modeBanner_ = nullptr;      // "giris": lines at the buying price
    QLabel* discountCaption_ = nullptr; // "İskonto"
    QLabel* discount_ = nullptr;        // the pending discount: "%10"
    QLabel* changeShown_ = nullptr;     // the change of the last cash closing, over the emptied grid
    QLabel* lines_ = nullptr;
    QLabel* vat_ = nullptr;
    QLineEdit* selected_ = nullptr;  // edt_adet
    QLabel* productName_ = nullptr;
    QLabel* productBarcode_ = nullptr;
    QLabel* productStock_ = nullptr;
    QLabel* productPrice_ = nullptr;
    QTableView* grid_ = nullptr;
    ui::DatasetModel* model_ = nullptr;
    QWidget* band_ = nullptr;
    QLabel* bandTotal_ = nullptr;
    QLabel* bandProfit_ = nullptr;
    QLabel* bandCollections_ = nullptr;
    QLabel* bandPayments_ = nullptr;
    QPushButton* windowSize_ = nullptr;
    QPushButton* passwordChange_ = nullptr;
    QPushButton* suppliers_ = nullptr;
    QPushButton* customers_ = nullptr;
    QPushButton* goodsReceipt_ = nullptr; // "Ürün adetlerini degiştir" (STOKGIRISI)
    QPushButton* productMaster_ = nullptr; // "&Stok ürün gir" (STOKGIRISI)
    QLineEdit* editQuantity_ = nullptr; // line edit panel: "Adedi"
    QLineEdit* editPrice_ = nullptr;    //                  "Fiyatı"
    QLineEdit* editName_ = nullptr;     //                  "Adı"

    QHash<int, QFrame*> panels_;
    QTimer* clock_ = nullptr;
    QTimer* marquee_ = nullptr;
    int busy_ = 0;          // inside a command of the desk
    bool ownDialog_ = false; // the last deactivation was for one of the screen's own boxes
    bool mirroring_ = false;
};

} // namespace checkout
