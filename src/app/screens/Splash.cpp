/*
 * Paints the start-up window before the caller goes on, then lets a timer move two bars. The bars
 * follow the timer alone and measure no real work. Their ticks need the event loop, so they stand
 * still while the main thread is busy. showPainted resets the bars and starts the timer; advance
 * stops it when both are full, and hiding the window stops it earlier.
 */
#include "app/screens/Splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace app {

namespace {

QProgressBar* makeBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    return bar;
}

void step(QProgressBar* bar, int by)
{
    // QProgressBar ignores a value above its maximum, so the sum is capped: from 95 a step of 20
    // gives 100, where 115 would leave the bar at 95.
    bar->setValue(std::min(bar->maximum(), bar->value() + by));
}

} // namespace

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A QWidget subclass does not draw a style sheet's background and border by itself; this
    // attribute makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(0.85);
    setStyleSheet(QStringLiteral("#splash { background-color: #1f5fa8; border: 2px solid #0d3566; }"
                                 "#splash QLabel { color: white; }"
                                 "QLabel#splashTitle { font-size: 32pt; font-weight: bold; }"
                                 "QLabel#splashLine { font-size: 12pt; font-weight: bold; }"));

    auto* title = new QLabel(QStringLiteral("Rozezo"), this);
    title->setObjectName(QStringLiteral("splashTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* databaseLine = new QLabel(QStringLiteral("VERİTABANI AÇILIYOR"), this);
    databaseLine->setObjectName(QStringLiteral("splashLine"));
    auto* filesLine = new QLabel(QStringLiteral("DOSYALAR GÜNCELLENİYOR"), this);
    // Both lines share this object name so that one style rule covers them.
    filesLine->setObjectName(QStringLiteral("splashLine"));
    database_ = makeBar(this);
    files_ = makeBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 28);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(databaseLine);
    layout->addWidget(database_);
    layout->addSpacing(8);
    layout->addWidget(filesLine);
    layout->addWidget(files_);
    setFixedSize(480, 260);

    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &Splash::advance);
}

void Splash::showPainted()
{
    database_->setValue(0);
    files_->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    // Painted before start-up goes on: the window system maps the window
    // first (a short, bounded wait; offscreen it is exposed at once).
    QElapsedTimer mapping;
    mapping.start();
    // Ends when the window is exposed or after 500 ms, so a slow window system cannot hold up the
    // start. Each pass handles events for at most about 10 ms, and user input stays queued.
    while (windowHandle() && !windowHandle()->isExposed() && mapping.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started last, so the first painted picture has both bars at 0.
    timer_.start();
}

// The first bar is full after 5 ticks (2.5 s) and the second after 10 (5 s); the tenth tick stops
// the timer.
void Splash::advance()
{
    step(database_, 20);
    step(files_, 10);
    if (database_->value() == database_->maximum() && files_->value() == files_->maximum())
        timer_.stop();
}

int Splash::databaseProgress() const
{
    return database_->value();
}

int Splash::filesProgress() const
{
    return files_->value();
}

void Splash::hideEvent(QHideEvent* event)
{
    // A hidden splash needs no ticks; the next showPainted starts again from 0.
    timer_.stop();
    QWidget::hideEvent(event);
}

} // namespace app
