#pragma once
// What the main sales screen shows beside the receipt: the clock, the
// rotating caption, the window size, which panels are open, which commands
// the rights offer, supervisor mode with its password, and the supervisor's
// totals band read from the cash book. SalesDesk holds one and says
// stateChanged() whenever it changed.

#include "books/CashBook.h"
#include "session/Passwords.h"
#include "session/Rights.h"

#include <QObject>
#include <QString>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace checkout {

// The panels that open over the screen.
enum class Panel {
    Reports,     // "Satışları İncele"
    Stock,       // "Stok İşlemleri"
    Sales,       // "Satış İşlemleri"
    Accounts,    // "Çariler Tedarikçiler"
    Settings,    // "Ayarlar"
    Keypad,      // "Tuş Takımı"
    LineEdit,    // "Secili Kaydı Düzenle" (held by the line engine)
    ProductList, // "L": "Urun Sec" (held by the product list)
    Scale,         // "Terazi Ayar Ekranı": the scale panel
    ScaleSettings, // "Terazi ayarları"
    CashRegister,  // "Yazarkasa Port"
};

// Which rights-guarded commands the screen offers now.
struct Offered {
    bool stockCommands = true;   // "&Stok Ürün gir", "&Stok ürün gir", "Ürün adetlerini degiştir"
    bool cashBook = true;        // both "Kasa İşlemleri"
    bool suppliers = true;       // "&Firma/Tedarikçiler"
    bool modeSelector = true;    // mode selector and "İşlem Şeklini  Degiştirin"
    bool customers = true;       // "&Müşteriler"
    bool dayEnd = true;          // "&Gün Sonu  yeni gün başlat", "Gün Sonu Yap Yeni Gün Başlat"
    bool passwordChange = false; // "Yetkili şif değiştir " (supervisor mode only)
    bool totalsBand = false;     // "Kasa Toplamı", "Kar", "Tahsilat top", "Ödeme Topl" (supervisor mode only)
};

class SalesScreenState : public QObject {
    Q_OBJECT
public:
    SalesScreenState(fb::Connection& conn, const session::LoggedInUser& user, ui::Prompter& prompter,
                     QObject* parent = nullptr);

    // The screen opens on a database: the rights applied, the supervisor's
    // password and the band read (an fb::Error when they cannot be).
    void opened();
    // The screen closes (or opens again): the panels and supervisor mode go.
    void closed();

    // --- the panels the desk holds itself (not the line edit nor the product list)
    bool shown(Panel panel) const;
    void show(Panel panel);
    void hide(Panel panel);
    // The scale's settings panel in place of the scale panel.
    void swapScaleForSettings();

    // --- rights and supervisor mode
    const Offered& offered() const { return offered_; }
    bool supervisorMode() const { return supervisor_; }
    // "Yetkili girişi bantı aç": the password asked; every command offered and the band shown.
    void supervisorOn();
    // "Yetkili çıkışı bantı kapat": back to the rights, the mode selector by the stock right.
    void supervisorOff();

    // --- the totals band: TOPLAM, KAR, TAHTOP, ODTOP of the current KASA row in "0.00"
    void readBand();
    // The row a closing has just written, without reading it again.
    void setBand(const books::CashBalances& balances);
    QString bandTotalText() const;
    QString bandProfitText() const;
    QString bandCollectionsText() const;
    QString bandPaymentsText() const;

    // --- the window and its caption
    bool fullScreen() const { return fullScreen_; }
    QString windowSizeCaption() const; // "Tamekran" / "Kckekran"
    void toggleWindowSize();
    QString caption() const { return caption_; }
    void marqueeTick(); // the caption rotates left by one character
    QString timeText() const { return timeText_; }
    void setTime(const QString& text);

    // The shortcut list shown (and rotated) as the window caption.
    static QString shortcutCaption();

Q_SIGNALS:
    void changed();
    void captionChanged(const QString& caption);
    void windowSizeChanged(bool fullScreen);

private:
    void applyRights(bool afterSupervisor);

    fb::Connection& conn_;
    const session::LoggedInUser& user_;
    ui::Prompter& prompter_;
    session::SupervisorPassword supervisorPassword_;
    bool supervisor_ = false;
    bool fullScreen_ = false;
    Offered offered_;
    quint32 panels_ = 0;
    books::CashBalances band_;
    QString caption_;
    QString timeText_;
};

} // namespace checkout
