#include "ui/screens/BlinkingHint.h"

#include <QTimer>

namespace ui {

BlinkingHint::BlinkingHint(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , timer_(new QTimer(this))
{
    setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold;"));
    timer_->setInterval(kInterval);
    connect(timer_, &QTimer::timeout, this, [this] {
        shown_ = !shown_;
        update();
    });
}

void BlinkingHint::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    shown_ = true;
    timer_->start();
}

void BlinkingHint::hideEvent(QHideEvent* event)
{
    timer_->stop();
    QLabel::hideEvent(event);
}

// Painted or not, rather than shown and hidden: the widget keeps its place
// and the window's layout never changes under the blinking.
void BlinkingHint::paintEvent(QPaintEvent* event)
{
    if (shown_)
        QLabel::paintEvent(event);
}

} // namespace ui
