/*
 * Keeps the sales screen's state as plain values that the screen reads back through getters, and
 * signals when they change. Opening reads the supervisor password and the totals band through the
 * connection and derives the offered commands from the user's rights; supervisor mode overrides
 * those rights until it is left. Panel and supervisor changes emit changed(), while the rotating
 * caption and the window size have signals of their own. opened(), closed(), setBand() and
 * setTime() emit nothing, so whoever calls them sees to the redraw.
 */
#include "checkout/SalesScreenState.h"

#include "core/Numbers.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace checkout {

namespace {

// One bit for each panel by its place in the enum: Keypad is 5, so its bit is 32. The set is a
// quint32, so the enum must stay within 32 values.
quint32 bit(Panel p)
{
    return 1u << unsigned(p);
}

} // namespace

SalesScreenState::SalesScreenState(fb::Connection& conn, const session::LoggedInUser& user, ui::Prompter& prompter,
                                   QObject* parent)
    : QObject(parent), conn_(conn), user_(user), prompter_(prompter), caption_(shortcutCaption())
{
    applyRights(false);
}

QString SalesScreenState::shortcutCaption()
{
    // The blanks at the end separate the last entry from the first once the text rotates.
    return QStringLiteral(
        "Kısayol Tuşları F1: anasatış ekranı& F2:hızlı satış ekranı& F3:çari müşteriden iade& F4:iade ürün al& "
        "F5:kendi tüketimim (eve giden)& F6:veresiye satış& F7:kredi kartı ile satış& F8:peşin satış& "
        "S:son satışı sil& Y:satışı komple sil& L:ürün listesi:    ");
}

void SalesScreenState::opened()
{
    // Database errors here pass to the caller, unlike in supervisorOn(), which reports them
    // itself.
    supervisorPassword_ = session::SupervisorPassword::read(conn_);
    applyRights(false);
    readBand();
}

void SalesScreenState::closed()
{
    supervisor_ = false;
    panels_ = 0;
}

bool SalesScreenState::shown(Panel panel) const
{
    return (panels_ & bit(panel)) != 0;
}

void SalesScreenState::show(Panel panel)
{
    panels_ |= bit(panel);
    Q_EMIT changed();
}

void SalesScreenState::hide(Panel panel)
{
    panels_ &= ~bit(panel);
    Q_EMIT changed();
}

void SalesScreenState::swapScaleForSettings()
{
    // Both bits change before the one signal, so a listener never sees the two panels together or
    // neither of them.
    panels_ |= bit(Panel::ScaleSettings);
    panels_ &= ~bit(Panel::Scale);
    Q_EMIT changed();
}

// Commands hidden by the logged-in user's rights; after supervisor mode the
// mode selector follows the stock right instead of the purchase right.
void SalesScreenState::applyRights(bool afterSupervisor)
{
    const session::Rights& r = user_.rights;
    offered_.stockCommands = r.granted(session::right::StokGirisi);
    offered_.cashBook = r.granted(session::right::NakitGiris);
    offered_.suppliers = r.granted(session::right::Alis);
    offered_.customers = r.granted(session::right::Tahsilat);
    offered_.dayEnd = r.granted(session::right::Guncelleme);
    offered_.modeSelector = afterSupervisor ? r.granted(session::right::StokGirisi) : r.granted(session::right::Alis);
    // No right grants these two; only supervisorOn() turns them on.
    offered_.passwordChange = false;
    offered_.totalsBand = false;
}

void SalesScreenState::supervisorOn()
{
    bool ok = false;
    try {
        ok = supervisorPassword_.ask(prompter_, conn_);
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
    if (ok) {
        // The mode is switched on before the band is read: a failed read is reported, but
        // supervisor mode stays on with the earlier figures.
        supervisor_ = true;
        // Filled by position, so a field added to Offered needs its value here too, or it keeps
        // its default.
        offered_ = Offered{true, true, true, true, true, true, true, true};
        try {
            readBand();
        } catch (const fb::Error& e) {
            prompter_.message(e.message(), {}, ui::Icon::Error);
        }
    }
    Q_EMIT changed();
}

void SalesScreenState::supervisorOff()
{
    supervisor_ = false;
    applyRights(true);
    Q_EMIT changed();
}

void SalesScreenState::readBand()
{
    band_ = books::CashBook(conn_).current();
}

void SalesScreenState::setBand(const books::CashBalances& balances)
{
    band_ = balances;
}

QString SalesScreenState::bandTotalText() const
{
    return core::Numbers::instance().money(band_.total);
}

QString SalesScreenState::bandProfitText() const
{
    return core::Numbers::instance().money(band_.profit);
}

QString SalesScreenState::bandCollectionsText() const
{
    return core::Numbers::instance().money(band_.collections);
}

QString SalesScreenState::bandPaymentsText() const
{
    return core::Numbers::instance().money(band_.payments);
}

QString SalesScreenState::windowSizeCaption() const
{
    return fullScreen_ ? QStringLiteral("Kckekran") : QStringLiteral("Tamekran");
}

void SalesScreenState::toggleWindowSize()
{
    fullScreen_ = !fullScreen_;
    Q_EMIT windowSizeChanged(fullScreen_);
}

void SalesScreenState::marqueeTick()
{
    // "ABC" becomes "BCA"; a text of one character or none would not change.
    if (caption_.size() > 1)
        caption_ = caption_.mid(1) + caption_.left(1);
    Q_EMIT captionChanged(caption_);
}

void SalesScreenState::setTime(const QString& text)
{
    timeText_ = text;
}

} // namespace checkout
