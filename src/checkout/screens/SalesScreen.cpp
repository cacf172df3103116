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
    auto* commands = new SalesCommandBar(kit_, this);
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
    outer->addWidget(commands);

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

// The panels open beside the receipt grid, never over it, over the total or
// over the barcode field, each in a place of its own, so that panels open at
// the same time never cover each other: below the grid the line edit (above
// "Çariler Tedarikçiler") and the sales commands (above "Satışları
// İncele"); in the side column below the total the settings, the stock
// commands (below "Çariler Tedarikçiler" when the side column is short of
// room) and, at its foot, the keypad under the cashier's right hand.
void SalesScreen::placePanels()
{
    if (!entry_ || !side_ || !panels_) // still being built
        return;
    const QTableView* gridView = entry_->grid();
    const QFrame* totalBox = side_->totalBox();
    const int gap = 6;
    const QMargins margins = layout()->contentsMargins();
    const QRect grid(gridView->mapTo(this, QPoint(0, 0)), gridView->size());
    const QRect total(totalBox->mapTo(this, QPoint(0, 0)), totalBox->size());
    const int right = width() - margins.right();
    const int bottom = height() - margins.bottom();
    const QRect foot(QPoint(grid.left(), grid.bottom() + 1 + gap), QPoint(grid.right(), bottom - 1));
    const QRect side(QPoint(grid.right() + 1 + gap, total.bottom() + 1 + gap), QPoint(right - 1, bottom - 1));

    auto put = [this](Panel which, QPoint at, int width) {
        QFrame* f = panel(which);
        const QSize s = QSize(width, f->sizeHint().height()).boundedTo(size());
        at.setX(std::clamp(at.x(), 0, std::max(0, this->width() - s.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, height() - s.height())));
        f->setGeometry(QRect(at, s));
        return f->geometry();
    };
    // Panels one below the other from the top left of a place, as wide as the
    // widest of them (at least `width`); returns that width.
    auto column = [&](QPoint at, std::initializer_list<Panel> which, int width = 0) {
        for (Panel p : which)
            width = std::max(width, panel(p)->sizeHint().width());
        for (Panel p : which)
            at.setY(put(p, at, width).bottom() + 1 + gap);
        return width;
    };
    // The stock commands go below the settings while both leave the keypad its
    // room (the supervisor's longer settings panel may not), else below the accounts.
    const int keypadTop = side.bottom() + 1 - panel(Panel::Keypad)->sizeHint().height();
    const bool stockInSide = side.top() + panel(Panel::Settings)->sizeHint().height() + gap
                                 + panel(Panel::Stock)->sizeHint().height() + gap
                             <= keypadTop;
    const int lineEdit = stockInSide ? column(foot.topLeft(), {Panel::LineEdit, Panel::Accounts})
                                     : column(foot.topLeft(), {Panel::LineEdit, Panel::Accounts, Panel::Stock});
    column(QPoint(foot.left() + lineEdit + gap, foot.top()), {Panel::Sales, Panel::Reports});
    if (stockInSide)
        column(side.topLeft(), {Panel::Settings, Panel::Stock}, side.width());
    else
        column(side.topLeft(), {Panel::Settings}, side.width());
    put(Panel::Keypad, QPoint(side.left(), keypadTop), std::max(side.width(), panel(Panel::Keypad)->sizeHint().width()));

    // The serial links' panels take the side column too, over the panels
    // there: the scale's (or its settings) at the top, the cash register's at
    // the foot.
    {
        const int w = side.width();
        auto over = [&](Panel which, bool top) {
            QFrame* f = panel(which);
            const QSize s(w, std::min(f->sizeHint().height(), side.height()));
            f->setGeometry(QRect(top ? side.topLeft() : QPoint(side.left(), side.bottom() + 1 - s.height()), s));
            f->raise();
        };
        over(Panel::Scale, true);
        over(Panel::ScaleSettings, true);
        over(Panel::CashRegister, false);
    }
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
