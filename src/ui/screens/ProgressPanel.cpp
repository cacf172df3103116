/*
 * Shows how far a long action has come while that action runs on the interface's own thread.
 * begin() shows the bar, filters the whole application's events and sets a busy cursor; update()
 * moves the bar and lets waiting events run; end() undoes what begin() set up. Cancelling only
 * raises a flag, which the action learns from update()'s result and must act on itself. While
 * running, the filter holds back input except for the cancel button, Escape and a modal box the
 * action opens.
 */
#include "ui/screens/ProgressPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace ui {

namespace {

// A window is painted again at most this often while an action runs.
constexpr int kPaintEveryMs = 50;

// The events the filter may hold back. Anything else, such as painting, timers or a plain mouse
// move, passes.
bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget itself counts as inside, and a null object gives false.
bool inside(const QObject* object, const QWidget* widget)
{
    for (; object; object = object->parent())
        if (object == widget)
            return true;
    return false;
}

} // namespace

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ilerlemePaneli"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("ilerlemeMetni"));
    label_->setProperty("role", QStringLiteral("caption"));
    // Room for the longest expected text, so that the bar does not shift as the numbers grow.
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("Excel dosyası yazılıyor: 1.000.000 / 1.000.000")));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ilerleme"));
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setTextVisible(true);
    bar_->setMinimumWidth(200);
    cancel_ = new QPushButton(QStringLiteral("İptal  (Esc)"), this);
    cancel_->setObjectName(QStringLiteral("iptal"));
    cancel_->setMinimumHeight(28);
    connect(cancel_, &QPushButton::clicked, this, &ProgressPanel::cancel);
    row->addWidget(label_);
    row->addWidget(bar_, 1);
    row->addWidget(cancel_);
    for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(bar_), static_cast<QWidget*>(cancel_)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true); // the window keeps its layout when the panel is idle
        w->setSizePolicy(p);
    }
    setShown(false);
}

// A panel destroyed in mid-run would otherwise leave the application's override cursor in place.
ProgressPanel::~ProgressPanel()
{
    if (running_)
        end();
}

void ProgressPanel::setShown(bool shown)
{
    label_->setVisible(shown);
    bar_->setVisible(shown);
    cancel_->setVisible(shown && cancellable_);
}

// Only one run at a time: a second begin() returns false and leaves the first run's text, bar and
// flags as they are.
bool ProgressPanel::begin(const QString& text, int maximum, Cancel cancel)
{
    if (running_)
        return false;
    running_ = true;
    cancelled_ = false;
    cancellable_ = cancel == Cancel::Allowed;
    label_->setText(text);
    // A maximum of 0 gives the range 0 to 0, which Qt draws as a busy bar without a percentage; a
    // negative one is treated the same.
    bar_->setRange(0, std::max(0, maximum));
    bar_->setValue(0);
    cancel_->setEnabled(true);
    setShown(true);
    // Remembered before the cancel button takes the focus, so that end() can give it back.
    focusBefore_ = QApplication::focusWidget();
    if (cancellable_)
        cancel_->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Q_EMIT runningChanged(true);
    pump(true);
    return true;
}

// Returns false once the run is cancelled. Without a run it returns true, so a caller's loop
// simply goes on.
bool ProgressPanel::update(const QString& text, int value, int maximum)
{
    if (!running_)
        return true;
    const bool changed = text != label_->text();
    if (changed)
        label_->setText(text);
    maximum = std::max(0, maximum);
    if (bar_->maximum() != maximum)
        bar_->setRange(0, maximum);
    // With a maximum of 200, a value of 250 shows as 200 and one of -5 as 0.
    bar_->setValue(maximum > 0 ? std::clamp(value, 0, maximum) : 0);
    pump(changed);
    // Read after pump(), so a cancel taken during it is reported by this same call.
    return !cancelled_;
}

void ProgressPanel::end()
{
    if (!running_)
        return;
    running_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    cancellable_ = false;
    setShown(false);
    bar_->setRange(0, 1);
    bar_->setValue(0);
    label_->clear();
    // The widget may have been hidden or destroyed during the run.
    if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    focusBefore_.clear();
    Q_EMIT runningChanged(false);
}

// cancelled_ outlives end() and is reset only by the next begin(), so the outcome can still be
// read after the run.
void ProgressPanel::cancel()
{
    if (!running_ || !cancellable_ || cancelled_)
        return;
    cancelled_ = true;
    cancel_->setEnabled(false);
    label_->setText(QStringLiteral("İptal ediliyor..."));
}

// Unless forced, does nothing within 50 ms of the last pass: with an update every 10 ms, about one
// in five handles events. Handlers and timers run inside the caller's loop here, so they may meet
// its work half done.
void ProgressPanel::pump(bool now)
{
    if (!now && sincePaint_.isValid() && sincePaint_.elapsed() < kPaintEveryMs)
        return;
    // The window paints what has changed, timers run, and the input this
    // panel lets through ("İptal") is taken.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePaint_.start();
}

// Returning true swallows the event. The order of the tests matters: the modal box is let through
// before shortcuts are stopped, and the panel's own window is excepted there, as it may itself be
// modal.
bool ProgressPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!running_)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && widget == window()) {
        event->ignore(); // the window stays while its action runs
        return true;
    }
    if (!isInput(type))
        return QWidget::eventFilter(watched, event);
    // A box the action opens (a question, a message) is answered as usual.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window() && inside(watched, modal))
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::Shortcut)
        return true; // no command runs meanwhile
    // The system's windows hand their input on to the widgets, judged here.
    if (!widget)
        return QWidget::eventFilter(watched, event);
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // The cast is valid only because key is tested first.
    const bool escape = key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // Clicks and the space bar reach the button as usual; Escape is left to the code below.
    if (!escape && inside(widget, cancel_) && cancel_->isVisible())
        return QWidget::eventFilter(watched, event);
    // Qt then delivers the key as an ordinary KeyPress, which comes through this filter again;
    // that is where Escape cancels.
    if (type == QEvent::ShortcutOverride)
        event->accept(); // taken here: no shortcut of any window runs
    if (escape && type == QEvent::KeyPress)
        cancel();
    return true;
}

} // namespace ui
