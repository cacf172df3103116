/*
 * Shows the current user of the desk's list, takes the password and hands every decision to
 * LoginDesk. The two user buttons go through the desk, and the list's signals then bring the new
 * name back to the read-only box, so the widget keeps no user of its own. Showing the window
 * centres it and starts the Caps Lock polling; hiding it stops the polling. The caller runs
 * applyShape before showing the window, and from then on shaped_ tells the resize handler whether
 * a mask must be kept in step.
 */
#include "app/screens/LoginDialog.h"

#include "core/Dataset.h"
#include "app/LoginDesk.h"
#include "ui/screens/Navigator.h"

#include <QEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace app {

namespace {

// The ellipse and the largest rectangle inside it, where the fields stand.
constexpr int kWidth = 660;
constexpr int kHeight = 420;

// The largest rectangle in an ellipse has 1/√2 of its width and height, so each side gives up
// about 14.6 percent. For 660 by 420 that is 96.7 and 61.5, rounded up to 97 and 62, which leaves
// 466 by 296 for the fields. Rounding up keeps the corners inside the curve.
QMargins insideEllipse(const QSize& size)
{
    const double keep = 1.0 / std::sqrt(2.0);
    const int dx = int(std::ceil(size.width() * (1.0 - keep) / 2.0));
    const int dy = int(std::ceil(size.height() * (1.0 - keep) / 2.0));
    return QMargins(dx, dy, dx, dy);
}

// Masks the password with '*' whatever the platform's style would use.
class StarPasswordStyle : public QProxyStyle {
public:
    explicit StarPasswordStyle(QObject* owner)
    {
        // QWidget::setStyle does not take ownership, so the style is made a child of the field and
        // is deleted with it.
        setParent(owner);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

LoginDialog::LoginDialog(LoginDesk& desk, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , desk_(desk)
{
    setWindowTitle(QStringLiteral("Kullanıcı Şifre Girişi"));
    setObjectName(QStringLiteral("loginDialog"));

    auto* heading = new QLabel(QStringLiteral("Kullanıcı Şifre Girişi"), this);
    heading->setObjectName(QStringLiteral("loginHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #0d3566;"));

    auto* userLabel = new QLabel(QStringLiteral("Kullanıcı adınızı giriniz"), this);
    userName_ = new QLineEdit(this);
    userName_->setObjectName(QStringLiteral("userName"));
    userName_->setReadOnly(true);
    userName_->installEventFilter(this);

    auto* passwordLabel = new QLabel(QStringLiteral("Şifreyi giriniz"), this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    // Set on this one field only; the other widgets keep the application's style.
    password_->setStyle(new StarPasswordStyle(password_));
    password_->setEchoMode(QLineEdit::Password);
    password_->installEventFilter(this);
    userLabel->setBuddy(userName_);
    passwordLabel->setBuddy(password_);
    capsLockHint_ = new QLabel(this);
    capsLockHint_->setObjectName(QStringLiteral("capsLockHint"));
    capsLockHint_->setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold;"));
    capsLockHint_->hide();
    // Caps Lock is read while the window is up, and at once on a key in the password field.
    capsLockPoll_ = new QTimer(this);
    capsLockPoll_->setInterval(300);
    // The timer only asks the hint to read the key again; the label is updated through the changed
    // signal, the same way as after a key press.
    connect(capsLockPoll_, &QTimer::timeout, &desk_.capsLockHint(), &admin::CapsLockHint::refresh);
    connect(&desk_.capsLockHint(), &admin::CapsLockHint::changed, this, &LoginDialog::showCapsLockHint);

    navigator_ = new ui::Navigator(desk_.users(), prompter, ui::Navigator::All, this);

    // Alt + the underlined letter; TAMAM is Enter, CIKIS Escape.
    prior_ = new QPushButton(QStringLiteral("Ö&nceki Kullanıcı"), this);
    next_ = new QPushButton(QStringLiteral("&Sonraki Kullanıcı"), this);
    ok_ = new QPushButton(QStringLiteral("&TAMAM"), this);
    cancel_ = new QPushButton(QStringLiteral("&CIKIS"), this);
    ok_->setToolTip(QStringLiteral("Enter"));
    cancel_->setToolTip(QStringLiteral("Esc"));
    ok_->setDefault(true);
    for (QPushButton* b : {prior_, next_, ok_, cancel_})
        b->setMinimumHeight(30);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(userName_, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(password_, 1, 1);
    fields->addWidget(capsLockHint_, 2, 1);
    fields->addWidget(navigator_, 3, 1);
    auto* users = new QHBoxLayout;
    users->addWidget(prior_, 1);
    users->addWidget(next_, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(ok_, 1);
    commands->addWidget(cancel_, 1);

    auto* layout = new QVBoxLayout(this);
    // The margins come from the constants, not from the current size, because the fixed size is
    // set only below. Both must use the same constants or the fields would leave the ellipse.
    layout->setContentsMargins(insideEllipse(QSize(kWidth, kHeight)));
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(users);
    layout->addLayout(commands);
    layout->addStretch(1);
    setFixedSize(kWidth, kHeight);

    // Each call places its second widget after its first, so the pairs must stay in this order to
    // form one chain. It begins at the password and reaches the user name and the navigator last.
    setTabOrder(password_, ok_);
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, next_);
    setTabOrder(next_, prior_);
    setTabOrder(prior_, userName_);
    setTabOrder(userName_, navigator_->button(ui::Navigator::First));

    connect(ok_, &QPushButton::clicked, this, &LoginDialog::okPressed);
    connect(cancel_, &QPushButton::clicked, this, &LoginDialog::reject);
    connect(next_, &QPushButton::clicked, this, [this] {
        desk_.nextUser();
        restartPassword();
    });
    connect(prior_, &QPushButton::clicked, this, [this] {
        desk_.priorUser();
        restartPassword();
    });
    // Moving to another row and reloading the list both change the name to show. Signals sent
    // before these connections were made are missed, so showUser is also called once directly.
    connect(&desk_.users(), &core::Dataset::currentChanged, this, &LoginDialog::showUser);
    connect(&desk_.users(), &core::Dataset::rowsReset, this, &LoginDialog::showUser);
    showUser();
    password_->setFocus();
}

bool LoginDialog::platformShapesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QRegion LoginDialog::ellipse() const
{
    return QRegion(rect(), QRegion::Ellipse);
}

// On a rectangular platform this succeeds without setting a mask, and shaped_ stays false.
// Elsewhere the mask is read back and compared, since setMask itself reports nothing.
bool LoginDialog::applyShape()
{
    if (!platformShapesWindows())
        return true;
    const QRegion region = ellipse();
    if (region.isEmpty())
        return false;
    setMask(region);
    shaped_ = mask() == region;
    return shaped_;
}

// QDialog::reject is not called on purpose of the desk's rules: the window stays open until
// someone hides it in answer to the desk. Escape and the close event of QDialog also arrive here,
// so they follow the same path as the button.
void LoginDialog::reject()
{
    desk_.cancelPressed();
}

void LoginDialog::okPressed()
{
    switch (desk_.okPressed(password_->text())) {
    case LoginDesk::Result::LoggedIn:
        // The dialog object outlives the login, so the password is not left standing in its field.
        password_->clear();
        break;
    case LoginDesk::Result::Wrong:
    case LoginDesk::Result::WrongLastChance:
        // Both kinds of wrong password empty the field for another try; after Ended the field is
        // left alone, as no further entry is awaited here.
        restartPassword();
        break;
    case LoginDesk::Result::Ended:
        break;
    }
}

void LoginDialog::showUser()
{
    userName_->setText(desk_.userName());
}

// An empty text means there is nothing to warn of, and the label is then hidden.
void LoginDialog::showCapsLockHint()
{
    const QString text = desk_.capsLockHint().text();
    capsLockHint_->setText(text);
    capsLockHint_->setVisible(!text.isEmpty());
}

void LoginDialog::restartPassword()
{
    password_->clear();
    password_->setFocus();
}

void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(), size());
        // Centred in the area free of panels and task bars. On a free area of 1920 by 1040 at the
        // origin, the 660 by 420 window lands at 630, 310.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    password_->setFocus();
    // Caps Lock may have changed while the window was hidden and not polled. The label is then set
    // directly, so it is right whether or not the refresh sends changed.
    desk_.capsLockHint().refresh();
    showCapsLockHint();
    capsLockPoll_->start();
}

void LoginDialog::hideEvent(QHideEvent* event)
{
    capsLockPoll_->stop();
    QDialog::hideEvent(event);
}

void LoginDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A mask does not follow the window's size, so it is cut again from the new rectangle.
    if (shaped_)
        setMask(ellipse());
}

void LoginDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 3 wide and centred on the outline, so it reaches 1.5 outwards; the inset of 2
    // keeps the whole stroke inside the window.
    const QRectF oval = QRectF(rect()).adjusted(2, 2, -2, -2);
    QLinearGradient fill(oval.topLeft(), oval.bottomLeft());
    fill.setColorAt(0.0, QColor(0xf4, 0xf8, 0xfd));
    fill.setColorAt(1.0, QColor(0xc9, 0xdc, 0xf2));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 3));
    p.drawEllipse(oval);
}

// Only observes: the events go on to the base class, so typing and focus work as usual. Leaving
// the user name box reports its text to the desk, and keys or focus in the password field refresh
// the Caps Lock hint without waiting for the next poll.
bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == userName_ && event->type() == QEvent::FocusOut)
        desk_.leaveUserNameBox(userName_->text());
    if (watched == password_
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn))
        desk_.capsLockHint().refresh();
    return QDialog::eventFilter(watched, event);
}

} // namespace app
