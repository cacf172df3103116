#include "checkout/screens/SalesScreen.h"

#include "checkout/FastSaleDesk.h"
#include "checkout/screens/FastSaleScreen.h"
#include "checkout/LineEngine.h"
#include "checkout/screens/SalesCommandBar.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesEntry.h"
#include "checkout/screens/SalesPanels.h"
#include "checkout/screens/SalesSide.h"
#include "checkout/screens/SalesTopBar.h"
#include "checkout/screens/SalesWindow.h"
#include "checkout/SerialDevices.h"
#include "ui/screens/Look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace checkout {

namespace {

const QString kAk = QStringLiteral("ak");

QString plain(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

SalesScreen::SalesScreen(SalesDesk& desk, QWidget* parent)
    : QWidget(parent),
      desk_(desk),
      kit_{desk,
           desk.windows(),
           [this](const std::function<void()>& run) { guarded(run); },
           [this](int key, const QString& text) { typeKey(key, text); },
           [this](int key, const QString& text) {
               QCoreApplication::postEvent(entry_->barcode(),
                                           new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
               focusBarcode();
           },
           [this] { focusBarcode(); },
           [this] { takeKeyboardBack(); }}
{
    desk_.setErrorSound(sound_);
    setWindowTitle(desk_.caption());
    setFont(sizedFont(font(), 12));
    ui::markSalesScreen(this);
    resize(kSalesWindowSize);

    top_ = new SalesTopBar(kit_, this);
    entry_ = new SalesEntry(kit_, this);
    side_ = new SalesSide(kit_, this);
    band_ = new SalesTotalsBand(kit_, this);
    commands_ = new SalesCommandBar(kit_, this);
    entry_->barcode()->installEventFilter(this);
    entry_->grid()->installEventFilter(this); // the grid grows and shrinks with the bands around it

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->setSpacing(6);
    outer->addWidget(top_);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(entry_, 5);
    middle->addWidget(side_, 2); // grows with a full-screen till
    outer->addLayout(middle, 1);
    outer->addWidget(band_);
    outer->addWidget(commands_);

    panels_ = new SalesPanels(kit_, *this);
    connect(panels_, &SalesPanels::sizeChanged, this, &SalesScreen::placePanels);
    desk_.picks().setScreenPicture(picture_);
    for (Pick pick : {Pick::SaleOnAccount, Pick::CustomerReturn, Pick::SupplierPurchase})
        pickPanels_.append(new AccountPickPanel(desk_.picks(), pick, this));
    connect(&desk_.picks(), &AccountPicks::stateChanged, this, &SalesScreen::placePanels);
    productPanel_ = new ProductPickPanel(desk_.productPick(), desk_.prompter(), this);
    connect(&desk_.productPick(), &ProductPick::stateChanged, this, &SalesScreen::placePanels);

    // Escape anywhere on the screen asks to return to the main menu.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guarded([this] { desk_.leave(); }); });

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, &desk_, &SalesDesk::tick);
    clock_->start();
    marquee_ = new QTimer(this);
    marquee_->setInterval(250);
    connect(marquee_, &QTimer::timeout, &desk_, &SalesDesk::marqueeTick);
    marquee_->start();

    fastDesk_ = std::make_unique<FastSaleDesk>(desk_);
    fastDesk_->setErrorSound(sound_);
    fastScreen_ = std::make_unique<FastSaleScreen>(*fastDesk_);
    connect(fastDesk_.get(), &FastSaleDesk::mainRequested, this, [this] {
        show();
        raise();
        activateWindow();
        focusBarcode();
    });
    connect(clock_, &QTimer::timeout, fastDesk_.get(), &FastSaleDesk::tick);

    connect(&desk_, &SalesDesk::stateChanged, this, &SalesScreen::redraw);
    connect(&desk_.devices(), &SerialDevices::changed, this, &SalesScreen::redrawDevices);
    connect(&desk_, &SalesDesk::totalsChanged, this, &SalesScreen::redrawTotals);
    connect(&desk_, &SalesDesk::barcodeChanged, entry_, &SalesEntry::mirrorBarcode);
    connect(&desk_, &SalesDesk::focusBarcode, this, &SalesScreen::focusBarcode);
    connect(&desk_, &SalesDesk::alarm, this, [this](bool on) { ui::setAlarm(this, on); });
    connect(&desk_, &SalesDesk::captionChanged, this, &QWidget::setWindowTitle);
    connect(&desk_, &SalesDesk::windowSizeChanged, this, &SalesScreen::followWindowSize);
    connect(&desk_, &SalesDesk::leaveToMenu, this, &QWidget::hide);
    connect(&desk_, &SalesDesk::minimiseRequested, this, &QWidget::showMinimized);
    // Back from the label program with the database: up again, as opened.
    connect(&desk_, &SalesDesk::restoreRequested, this, [this] {
        showNormal();
        followWindowSize(desk_.fullScreen());
        raise();
        activateWindow();
        focusBarcode();
    });
    // The banknote keys send F8 to the barcode field: it runs once their click is handled.
    connect(&desk_, &SalesDesk::keyPosted, this, [this](int n) { typeKey(Qt::Key_F1 + (n - 1)); });
    connect(&desk_.engine(), &LineEngine::lineEditChanged, this, [this](bool visible) {
        if (!visible)
            return;
        // The panel has the current line's fields (its own connection); typing starts at "Adedi".
        redraw();
        panels_->focusLineEdit();
    });

    redraw();
    redrawTotals();
    focusBarcode();
}

SalesScreen::~SalesScreen()
{
    // The desk outlives the screen: it must not keep playing through it.
    static SilentErrorSound silent;
    desk_.setErrorSound(silent);
    fastDesk_->setErrorSound(silent);
}

bool SalesScreen::open(const QString& dataPath)
{
    followWindowSize(desk_.fullScreen());
    raise();
    activateWindow();
    const bool ok = desk_.open(dataPath);
    focusBarcode();
    return ok;
}


QLineEdit* SalesScreen::barcodeField() const { return entry_->barcode(); }
QLineEdit* SalesScreen::quantityField() const { return entry_->quantity(); }
QLabel* SalesScreen::totalLabel() const { return side_->total(); }
QTableView* SalesScreen::receiptGrid() const { return entry_->grid(); }
QuickKeysView* SalesScreen::quickKeys() const { return entry_->quickKeys(); }
ui::DatasetModel* SalesScreen::receiptModel() const { return entry_->model(); }

QAbstractButton* SalesScreen::command(const QString& caption, QWidget* within) const
{
    const QString wanted = plain(caption);
    const QList<QFrame*> panels = panels_->frames().values();
    for (QAbstractButton* b : (within ? within : const_cast<SalesScreen*>(this))->findChildren<QAbstractButton*>()) {
        if (plain(b->text()) != wanted)
            continue;
        if (!within && std::any_of(panels.cbegin(), panels.cend(), [b](QFrame* f) { return f->isAncestorOf(b); }))
            continue;
        return b;
    }
    return nullptr;
}

void SalesScreen::guarded(const std::function<void()>& run)
{
    struct Busy {
        int& n;
        explicit Busy(int& c) : n(c) { ++n; }
        ~Busy() { --n; }
    } busy(busy_);
    run();
}

QFrame* SalesScreen::panel(Panel which) const
{
    return panels_->panel(which);
}

// --- keys

void SalesScreen::typeKey(int key, const QString& text)
{
    entry_->barcode()->clear();
    kit_.postKey(key, text);
}

bool SalesScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The grid grows and shrinks with the bands above and below it.
    if (watched == entry_->grid() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placePanels();
    if (watched == entry_->barcode() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (desk_.engine().marker() == kAk)
                guarded([this] { desk_.engine().enter(); });
            return true;
        case Qt::Key_Asterisk:
            if (desk_.engine().marker() == kAk)
                guarded([this] { desk_.engine().star(); });
            return true; // the "*" itself is never typed
        default:
            if (key->key() >= Qt::Key_F2 && key->key() <= Qt::Key_F11) {
                const int n = key->key() - Qt::Key_F1 + 1;
                guarded([this, n] { desk_.functionKey(n); });
                return true;
            }
            break; // letters reach the desk as text changes
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Activation counts when the cashier comes back from another window, not
// when one of the screen's own message or input boxes closes.
bool SalesScreen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        ownDialog_ = busy_ > 0 || QApplication::activeModalWidget() != nullptr;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!ownDialog_ && busy_ == 0)
            guarded([this] { desk_.activate(); });
        ownDialog_ = false;
    }
    return QWidget::event(event);
}

void SalesScreen::closeEvent(QCloseEvent* event)
{
    // Closing the window is leaving the screen: the desk hides it when it may.
    event->ignore();
    if (busy_ == 0)
        guarded([this] { desk_.leave(); });
}

void SalesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

// --- redraw

void SalesScreen::redrawDevices()
{
    entry_->redrawDevices();
    side_->redrawDevices();
}

void SalesScreen::redraw()
{
    top_->redraw();
    entry_->redraw();
    side_->redraw();
    band_->redraw();
    panels_->redraw();

    QList<QFrame*> opened;
    const QHash<int, QFrame*>& frames = panels_->frames();
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const bool visible = desk_.panelVisible(Panel(it.key()));
        if (visible && !it.value()->isVisible())
            opened << it.value();
        else if (!visible)
            it.value()->hide();
    }
    if (!opened.isEmpty())
        placePanels();
    for (QFrame* f : opened) {
        f->show();
        f->raise(); // the panel opened last lies on top
    }
}

void SalesScreen::redrawTotals()
{
    side_->redrawTotals();
}

void SalesScreen::focusBarcode()
{
    entry_->barcode()->setFocus(Qt::OtherFocusReason);
}

namespace {

// Where widgets lie on the screen, as one rectangle.
QRect areaOf(const QList<QWidget*>& widgets, const QWidget* screen)
{
    QRect out;
    for (const QWidget* w : widgets)
        if (w && w->isVisible())
            out |= QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
    return out;
}

// Finds each panel a free spot in the first of its places that has one: at
// a place's top left (or bottom left), right of a panel placed there before
// or below one. Where none has a free spot, the spot that covers the least of
// the panels placed before, in a place that holds the panel whole; only where
// no place is big enough, the first place's corner, cut to its size.
class Places {
public:
    explicit Places(int gap) : gap_(gap) {}

    QRect find(const QSize& size, const QList<QRect>& places, bool fromBottom = false)
    {
        QRect best;
        qint64 leastCovered = -1;
        for (const QRect& place : places) {
            if (!place.isValid() || size.width() > place.width() || size.height() > place.height())
                continue;
            for (const QPoint& at : tries(size, place, fromBottom)) {
                const QRect r(at, size);
                if (!place.contains(r))
                    continue;
                const qint64 covered = coveredBy(r);
                if (covered == 0)
                    return keep(r); // the first place with room
                if (leastCovered < 0 || covered < leastCovered) {
                    leastCovered = covered;
                    best = r;
                }
            }
        }
        if (best.isValid())
            return keep(best);
        const QRect first = places.value(0);
        const QSize s = size.boundedTo(first.size());
        return keep(QRect(fromBottom ? QPoint(first.left(), first.bottom() + 1 - s.height()) : first.topLeft(), s));
    }

private:
    // Where a panel may start in a place: its corner, beside or below (or
    // above) the panels placed so far, top first (bottom first), then left.
    QList<QPoint> tries(const QSize& size, const QRect& place, bool fromBottom) const
    {
        QList<QPoint> out{fromBottom ? QPoint(place.left(), place.bottom() + 1 - size.height()) : place.topLeft()};
        for (const QRect& r : placed_)
            out << QPoint(r.right() + 1 + gap_, r.top()) << QPoint(place.left(), r.bottom() + 1 + gap_)
                << QPoint(r.left(), r.bottom() + 1 + gap_) << QPoint(place.left(), r.top() - gap_ - size.height());
        std::sort(out.begin(), out.end(), [fromBottom](const QPoint& a, const QPoint& b) {
            if (a.y() != b.y())
                return fromBottom ? a.y() > b.y() : a.y() < b.y();
            return a.x() < b.x();
        });
        return out;
    }

    // How much of the panels placed so far (with the gap around them) r covers.
    qint64 coveredBy(const QRect& r) const
    {
        qint64 sum = 0;
        for (const QRect& p : placed_) {
            const QRect both = p.adjusted(-gap_ + 1, -gap_ + 1, gap_ - 1, gap_ - 1).intersected(r);
            if (!both.isEmpty())
                sum += qint64(both.width()) * both.height();
        }
        return sum;
    }

    QRect keep(const QRect& r)
    {
        placed_ << r;
        return r;
    }

    int gap_;
    QList<QRect> placed_;
};

} // namespace

// The panels open around the receipt grid, never over it, over the total,
// the barcode field or the closing keys (F8, F7, F6, F2, "Karısık
// Tahsilat"), and the back office's panels never over the quantity keys nor
// the price-level, mode and scale selectors, so that a touch-screen cashier
// keeps every key a sale needs. The places: between the grid and the
// quantity keys; in the side column between the total and the selectors, and
// below the side column's settings; the keypad (and the cash register's
// link) may take the side column down to the quantity keys. Each panel takes
// the first free spot of its places, in the same spot whatever else is open;
// where the screen is short of room for them all (1376 x 768 with every panel
// open) panels share a spot, the one opened last on top.
void SalesScreen::placePanels()
{
    if (!entry_ || !side_ || !panels_ || !commands_) // still being built
        return;
    const int gap = 6;
    const QMargins margins = layout()->contentsMargins();
    const QTableView* gridView = entry_->grid();
    const QRect grid(gridView->mapTo(this, QPoint(0, 0)), gridView->size());
    const QRect total(side_->totalBox()->mapTo(this, QPoint(0, 0)), side_->totalBox()->size());
    const QRect keys = areaOf(commands_->quantityKeys(), this) | areaOf(commands_->closingKeys(), this);
    const QRect selectors = areaOf(side_->selectors(), this);
    const QRect lower = areaOf(side_->lowerSettings(), this) | selectors;
    const int right = width() - margins.right();
    const int keysTop = keys.isValid() ? keys.top() : height() - margins.bottom();
    const QRect foot(QPoint(grid.left(), grid.bottom() + 1 + gap), QPoint(grid.right(), keysTop - 1 - gap));
    const QRect side(QPoint(grid.right() + 1 + gap, total.bottom() + 1 + gap), QPoint(right - 1, keysTop - 1 - gap));
    const QRect sideTop(side.topLeft(),
                        QPoint(side.right(), selectors.isValid() ? selectors.top() - 1 - gap : side.bottom()));
    const QRect sideFoot(QPoint(side.left(), lower.isValid() ? lower.bottom() + 1 + gap : side.top()), side.bottomRight());

    Places places(gap);
    // A panel in the side column takes its width; elsewhere its own.
    auto put = [&](Panel which, const QList<QRect>& where, bool fromBottom = false) {
        QFrame* f = panel(which);
        QRect r = places.find(f->sizeHint(), where, fromBottom);
        if (r.left() == side.left())
            r.setWidth(side.width());
        f->setGeometry(r);
    };
    // The keypad first, always at the bottom of the side column, above the
    // quantity keys; then the panels most often open together, each in a spot
    // of its own where the screen has room (at 1920 x 1080 it has for all of
    // them); the line's panel last.
    put(Panel::Keypad, {side}, true);
    put(Panel::Sales, {foot, sideFoot});
    put(Panel::Settings, {sideTop, sideFoot, foot});
    put(Panel::Stock, {sideTop, sideFoot, foot});
    put(Panel::Accounts, {foot, sideFoot, sideTop});
    put(Panel::Reports, {foot, sideFoot, sideTop});
    put(Panel::LineEdit, {foot});

    // The serial links' panels lie over the others: the scale's at the top of
    // the side column and its link's at the foot; the scale's settings in the
    // first place that holds them whole.
    auto over = [&](Panel which, const QList<QRect>& where, bool fromBottom) {
        QFrame* f = panel(which);
        QSize s = f->sizeHint();
        QRect room = where.value(0);
        for (const QRect& r : where)
            if (r.width() >= s.width() && r.height() >= s.height()) {
                room = r;
                break;
            }
        s = QSize(room.left() == side.left() ? room.width() : s.width(), s.height()).boundedTo(room.size());
        f->setGeometry(QRect(fromBottom ? QPoint(room.left(), room.bottom() + 1 - s.height()) : room.topLeft(), s));
        f->raise();
    };
    over(Panel::Scale, {side}, false);
    over(Panel::ScaleSettings, {sideTop, sideFoot, foot}, false);
    over(Panel::CashRegister, {side}, true);
    // The pick panels (F6, F3, F10: a step of a closing under way; "L": the
    // product list) take the side column below the total, over the panels
    // there while they are up.
    QList<QFrame*> picks(pickPanels_.cbegin(), pickPanels_.cend());
    picks << productPanel_;
    for (QFrame* p : picks) {
        const QSize s = p->sizeHint().expandedTo(QSize(side.width(), 420)).boundedTo(side.size());
        p->setGeometry(QRect(side.topLeft(), s));
        p->raise();
    }
    entry_->placeChange();
}

void SalesScreen::followWindowSize(bool fullScreen)
{
    checkout::followWindowSize(*this, fullScreen);
}

void SalesScreen::takeKeyboardBack()
{
    entry_->barcode()->clear();
    focusBarcode();
}

} // namespace checkout
