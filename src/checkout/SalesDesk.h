#pragma once
// The main sales screen's state and commands (the desk of SalesScreen).
//
// How the screen uses it: the screen creates one SalesDesk for the run and
// calls open(dataPath) when the main menu opens the sales window (through
// the window registry, with the data path), activate() whenever its window becomes active, tick() every second
// and marqueeTick() every 250 ms. Every key and button calls one method here
// (buttons that stand for a key put that key into the barcode field, whose
// handlers call barcodeTextChanged() on every text change, enter() on Enter and
// star() on "*"). After any signal the screen redraws from the getters, which
// return the exact texts to show; it shows lines() in its grid through
// ui::DatasetModel with receiptColumns() and calls selectLine(row) on a click.
// It puts the focus into the barcode field on focusBarcode(), turns its
// background red while alarm(true) holds, mirrors barcodeChanged(text) into
// the field (echoing it back is harmless), shows or hides panels by
// panelVisible() and commands by offered(), and goes back to the main menu on
// leaveToMenu(). The screen implements ErrorSound (hata.wav, beep) and passes
// it with setErrorSound(); the serial ports are devices() (SerialDevices).
//
// The desk holds the screen's life (opening, leaving, the day end's checks),
// the sale settings and the panels' commands itself; its jobs beside them
// are parts of their own, which its members below pass on to: the screen's
// state (screenState(): clock, caption, window size, panels, rights and
// supervisor mode, the totals band), the closings of the receipt with the
// money handed over (closings()) and the shop's tools (tools()).

#include "checkout/AccountPicks.h"
#include "checkout/Closing.h"
#include "checkout/ProductPick.h"
#include "checkout/QuickKeys.h"
#include "checkout/ReceiptClosings.h"
#include "checkout/SalesScreenState.h"
#include "checkout/ShopTools.h"
#include "checkout/LineEngine.h"
#include "session/Context.h"
#include "session/Rights.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace fb {
class Connection;
class Error;
struct ConnectParams;
}
namespace core {
class Dataset;
class ProgramLauncher;
class Settings;
}
namespace ui {
class Prompter;
class Windows;
}

namespace serial {
class ScaleRegister;
}

namespace checkout {

class SerialDevices;
class ErrorSound;
class TillLinkRunner;

class SalesDesk : public QObject {
    Q_OBJECT
public:
    SalesDesk(fb::Connection& main, const session::LoggedInUser& user, core::Settings& settings,
              ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection, for its user; the windows the
    // screen opens by name are the session's.
    explicit SalesDesk(const session::Context& context, QObject* parent = nullptr);
    ~SalesDesk() override;

    // The windows the screen opens by name (nullptr: it opens none).
    ui::Windows* windows() const { return windows_; }
    void setWindows(ui::Windows& windows) { windows_ = &windows; }

    // The scale and the cash register on their serial ports (the desk's own).
    SerialDevices& devices() const { return *devices_; }
    // Replace what line entry sees of the devices, the sound and the program
    // starter (tests record instead). The desk does not take ownership.
    void setDevices(serial::ScaleRegister& devices);
    // The shop's receipt printer (see makeReceiptPrinter), kept by the desk;
    // until one is given nothing is printed.
    void setReceiptPrinter(std::unique_ptr<ReceiptPrinter> printer);
    void setErrorSound(ErrorSound& sound);
    void setProgramLauncher(core::ProgramLauncher& launcher) { tools_->setProgramLauncher(launcher); }

    LineEngine& engine() const;
    SaleSettings& saleSettings() { return sale_; }
    const session::LoggedInUser& user() const { return user_; }
    ui::Prompter& prompter() const { return prompter_; }
    fb::Connection& connection() const { return conn_; }
    core::Settings& settings() const { return settings_; }

    // The receipt lines (GECICI) for the grid, and the grid's columns:
    // "Ürün Adı", "Ürün Fiyatı", "Adedi/Gram", "Kdv", "TUTARI".
    core::Dataset& lines() const;
    static QList<ui::GridColumn> receiptColumns();

    SalesScreenState& screenState() const { return *state_; }
    ReceiptClosings& closings() const { return *closings_; }
    ShopTools& tools() const { return *tools_; }

    // --- lifecycle
    // Opening from the main menu: re-attach to dataPath, open the lists, apply
    // the rights, totals, receipt number from FIS. False (the error shown) when
    // the database cannot be attached; the screen then stays without data.
    bool open(const QString& dataPath);
    // On a database on a server, the sales screen runs its till's link while
    // it is open (checkout::TillLinkRunner: the queue sent, a number block,
    // the product copy, the queue reported); the program asks for it, a
    // desk of the tests does not.
    void keepTillLink(bool keep = true) { keepLink_ = keep; }
    // The link's last round: whether the server answered, what the till's
    // queue holds. Online with none waiting before any round.
    bool serverAnswered() const { return linkOnline_; }
    int receiptsWaiting() const { return linkWaiting_; }
    // Selling on the till's own database: opened so when the server could
    // not be reached (with a product copy and numbers left in the till's
    // block), and switched to and back between two receipts as the link
    // finds the server gone or back (followServer).
    bool sellingOffline() const { return offline_; }
    void followServer(bool answered, bool canSellOffline = true);
    // The fast-sale screen in use (active, or holding lines): no switch then.
    void setOtherScreenInUse(std::function<bool()> inUse) { otherInUse_ = std::move(inUse); }
    // "Sunucuya ulaşılamıyor: satışlar bu kasada saklanıyor (N fiş bekliyor)" while offline.
    QString serverBannerText() const;
    // Offline, what needs the server (the back office, the day end, the
    // fast-sale screen, a deposit, the product master, lending the database)
    // says Closing::kNeedsServer and is not done: true then.
    bool refusedOffline();
    bool isOpen() const { return open_; }
    // The screen became the active window: clear name and barcode of the product panel.
    void activate();
    // "KAPAT  " and Escape: the open-receipt and parked-receipt checks, the
    // question, FIS stored, the "anamenu" KASA row, leaveToMenu(). True when left.
    bool leave();
    // Closing the screen: writes what is pending, closes the lists, detaches.
    void close();
    // The program ends while the screen is open (the backup program, a
    // signal, the last window): what leaving stores is stored, then close().
    // "Kasa İşlemleri": the cash book's "anamenu" carry-forward row, written
    // before the cash book opens. False, and said, when it could not be written.
    bool carryCashForward();
    // "&Gün Sonu  yeni gün başlat": the reports panel goes; with an open
    // receipt on either sales screen of this till the day end is refused with
    // its message and the focus goes back to the barcode field.
    bool mayEndDay();
    void shutDown();
    // Every second: time and working date from the clock.
    void tick();
    // Every 250 ms: the caption rotates left by one character.
    void marqueeTick() { state_->marqueeTick(); }

    // --- state as shown
    QString workingDateText() const;   // "İşlem Tarihi": short date of the locale
    QString timeText() const { return state_->timeText(); } // the clock
    QString receiptNumberText() const; // "Fis Numarasi"
    QString cashierText() const;       // beside "Kullanıcı Adı"
    QString mode() const;              // "satis" / "giris"
    QString priceLevel() const;        // "1" / "2" beside "Geçerli Fiyat"
    int discount() const;
    QString scaleDecimals() const;     // "0".."3" ("Terazi nokta yeri")
    QString windowSizeCaption() const { return state_->windowSizeCaption(); } // "Tamekran" / "Kckekran"
    bool fullScreen() const { return state_->fullScreen(); }
    QString caption() const { return state_->caption(); } // the marquee
    bool panelVisible(Panel panel) const;
    const Offered& offered() const { return state_->offered(); }
    bool supervisorMode() const { return state_->supervisorMode(); }
    // What the cashier must see at a glance; empty while there is nothing to show.
    // In "giris" every line is booked at the buying price: a warning across the screen.
    QString modeBannerText() const;
    // A discount set by "iskonto Yap" that the next stored line takes: "%10".
    QString discountText() const;
    // The change of the last cash closing that computed one ("Para Ustu" of its
    // message): "17,50 TL.", until the next barcode entry or stored line.
    QString changeText() const { return closings_->changeText(); }
    // The totals band: TOPLAM, KAR, TAHTOP, ODTOP of the current KASA row in "0.00".
    QString bandTotalText() const { return state_->bandTotalText(); }
    QString bandProfitText() const { return state_->bandProfitText(); }
    QString bandCollectionsText() const { return state_->bandCollectionsText(); }
    QString bandPaymentsText() const { return state_->bandPaymentsText(); }

    // The shortcut list shown (and rotated) as the window caption.
    static QString shortcutCaption() { return SalesScreenState::shortcutCaption(); }

    // --- commands

    void setPriceLevel(const QString& level); // "1", "2"
    void setMode(const QString& mode);        // mode selector: "satis", "giris"
    void setScaleDecimals(const QString& decimals); // "0".."3"
    void setActiveMarker(const QString& marker);
    void askDiscount();             // "iskonto Yap"
    void toggleWindowSize();        // "Tamekran" / "Kckekran"
    void depositRefund(); // "Depozito Al"
    void showPanel(Panel panel);    // the panel commands
    void productPicture();          // "Ürün Resmi Yükle": the stock panel goes, the picture assignment
    // "&Stok ürün gir": true when the product master may open now; with lines
    // on the open receipt it says so, empties the barcode field and gives it
    // the focus; with a receipt parked on the fast-sale screen it says so too.
    bool productMasterAllowed();
    void hidePanel(Panel panel);    // every "Paneli Kapat"
    // On-screen keypad: "0".."9", ",", "C", "Sil", "Enter", "Kapat".
    void keypad(const QString& key);
    void supervisorOn();            // "Yetkili girişi bantı aç"
    void supervisorOff();           // "Yetkili çıkışı bantı kapat"
    void backup() { tools_->backup(); }           // "Yedekle"
    void shelfLabels() { tools_->shelfLabels(); } // "Raf etiketi"
    void assistant() { tools_->assistant(); }     // "Takvim Alarm Saat"
    // "Raf etiketi" on a database file of this computer, which one program
    // opens at a time: refused (said why) while a receipt is open on either
    // screen; else what leaving stores is stored and the database let go.
    // takeDatabaseBack() opens it again on the same data path. While it is
    // lent the screen, brought up, says so and is minimised again.
    bool lendDatabase();
    void takeDatabaseBack();
    bool isDatabaseLent() const { return lent_; }
    // --- the serial links (devices() has the rest of their commands)
    void scaleScreen();             // "Terazi Ayar Ekranı": the scale panel, the settings read
    void connectScale();            // "Teraziye Bağlan": connected, the scale panel goes
    void scaleSettingsPanel();      // "Terazi ayarları kaydet": the settings panel instead of the scale panel
    void closeScaleSettings();      // the settings panel's "Paneli Kapat": written, then hidden

    // --- closing the receipt (closings())
    // The common tail of the closings (print switch, printer, parked receipt, scale port).
    Closing& closing() { return *closing_; }
    // The pick panels of F6, F3 and F10 (sale on account, customer return, supplier purchase).
    AccountPicks& picks() { return *picks_; }
    // The product list of "L" and the picture keys.
    ProductPick& productPick() { return *productPick_; }
    QuickKeys& quickKeys() { return *quickKeys_; }
    // A function key pressed while the barcode field (or the screen) has the
    // keyboard: n = 2..11 for F2..F11; other keys are ignored. Acts only while
    // the screen is open and the active-screen marker reads "ak" (every action
    // has committed its own work already, so nothing is left to commit first).
    void functionKey(int n);
    // Tendered money: the hidden holder ("0" at start and after each use).
    QString tenderedText() const { return closings_->tenderedText(); }
    // "5 tl" ... "200 tl": writes the amount, then keyPosted(8).
    void banknote(const QString& amount) { closings_->banknote(amount); }
    // " Alınanan Parayı Girin": asks the amount, writes it as typed, then keyPosted(8).
    void freeAmount() { closings_->freeAmount(); }
    // The change selector: "paraustu hesapla" / "hesaplama" ("hesaplama" at start).
    QString changeSelector() const { return closings_->changeSelector(); }
    void setChangeSelector(const QString& item);
    // The print switch: "basılsın" / "basılmasın" ("basılmasın" at start).
    void setPrintSwitch(bool on);
    QString printSwitchText() const { return closing_->printSwitch(); }
    // "&Pos yazıcıdan fiş almak için tıklayın", beside the switch: turns it
    // over; the tools panel's caption stays as it was.
    void printButton();
    // The tools panel's button: its caption names what the next press does.
    // "Fiş Basılsın" warns that every sale prints, switches printing on and
    // becomes "Fiş Basılmasın"; that switches it off, without a word, and
    // becomes "Fiş Basılsın" again.
    void printToolsButton();
    QString printToolsCaption() const { return printToolsCaption_; }

Q_SIGNALS:
    // Any shown state changed (fields, settings, marker, panels, offered commands, band).
    void stateChanged();
    void totalsChanged();
    void barcodeChanged(const QString& text);
    void alarm(bool on);
    void focusBarcode();
    void captionChanged(const QString& caption);
    // Both sales screens follow: full screen, or 1376 x 768 centred.
    void windowSizeChanged(bool fullScreen);
    void productListRequested();
    // Leaving found a parked receipt on the fast-sale screen: switch there (as F2 does).
    void fastSaleRequested();
    // Left: show the main menu.
    void leaveToMenu();
    // "Yedekle" ends the program; "Raf etiketi" minimises it.
    void quitRequested();
    void minimiseRequested();
    // The database file was lent to the label program (the screen stands
    // closed, minimised), and is being taken back now that it has ended; then
    // the screen is shown again (restoreRequested).
    void databaseLent();
    void takingDatabaseBack();
    void restoreRequested();
    // A key to be sent to the barcode field (the banknote keys send F8 there,
    // so that it runs through the normal key path once the click is handled).
    void keyPosted(int functionKey);
    // F3, F6 and F10: the pick panels (return from a customer, sale on account,
    // purchase from a supplier) are to be shown, their search field empty and focused.
    void customerReturnPickRequested();
    void accountSalePickRequested();
    void supplierPurchasePickRequested();

private:
    void startLink(const fb::ConnectParams& server);
    void stopLink();
    void openOn(const fb::ConnectParams& params, bool offline);
    bool openOffline();
    void finishOpening();
    bool offline_ = false;
    bool stranded_ = false; // a switch opened neither database
    std::function<bool()> otherInUse_;
    bool keepLink_ = false;
    std::unique_ptr<TillLinkRunner> link_;
    bool linkOnline_ = true;
    int linkWaiting_ = 0;
    QString printToolsCaption_ = QStringLiteral("Fiş Basılsın");
    QString dataPath_; // as the last open() had it
    bool lent_ = false;
    void sayLent(); // the screen brought up or left while its database is lent
    bool storeOnLeaving();
    void relay();
    bool parkedReceipt();
    void clearAndFocus();
    void showError(const fb::Error& e);
    // The fields of the entry changed: a new barcode entry ends the change display.
    void entryChanged();

    fb::Connection& conn_;
    ui::Windows* windows_ = nullptr;
    session::LoggedInUser user_;
    core::Settings& settings_;
    ui::Prompter& prompter_;
    SaleSettings sale_;
    std::unique_ptr<LineEngine> engine_;
    bool open_ = false;
    std::unique_ptr<SalesScreenState> state_;
    std::unique_ptr<Closing> closing_;
    std::unique_ptr<ReceiptClosings> closings_;
    std::unique_ptr<ShopTools> tools_;
    std::unique_ptr<AccountPicks> picks_;
    std::unique_ptr<ProductPick> productPick_;
    std::unique_ptr<QuickKeys> quickKeys_;
    std::unique_ptr<SerialDevices> devices_;
    std::unique_ptr<ReceiptPrinter> printer_;
};

} // namespace checkout
