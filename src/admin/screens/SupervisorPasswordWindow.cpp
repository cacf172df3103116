/*
 * A small window around a SupervisorPasswordDesk: one button starts the desk's change(), the other
 * closes. While the window exists, the desk asks its questions through a PasswordBoxes wrapped
 * around its former prompter, which gives password inputs the Caps Lock hint. The constructor sets
 * this up and the destructor undoes it, so the desk has to outlive the window.
 */
#include "admin/screens/SupervisorPasswordWindow.h"

#include "admin/screens/PasswordBoxes.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace admin {

SupervisorPasswordWindow::SupervisorPasswordWindow(SupervisorPasswordDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent)
    , desk_(desk)
    , prompter_(desk.prompter())
    , boxes_(std::make_unique<PasswordBoxes>(prompter_))
{
    // prompter_ has already kept the desk's former prompter at this point, for the destructor to
    // give back.
    desk_.askThrough(*boxes_);
    boxes_->setHint(desk_.capsLockHint()); // the desk's, so its state is what the boxes show
    setWindowTitle(QStringLiteral("Şifre Degiştir"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 20);
    root->setSpacing(6);
    for (const QString& line : {QStringLiteral("YETKİLİ ŞİFRE DEGİŞTİRME"), QStringLiteral("FORMU")}) {
        auto* heading = new QLabel(line, this);
        heading->setAlignment(Qt::AlignCenter);
        QFont f = heading->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        heading->setFont(f);
        root->addWidget(heading);
    }
    root->addSpacing(18);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    change_ = new QPushButton(QStringLiteral("Şifre &Degiştir"), this);
    change_->setObjectName(QStringLiteral("sifreDegistir"));
    close_ = new QPushButton(QStringLiteral("&Kapat"), this);
    close_->setObjectName(QStringLiteral("kapat"));
    for (QPushButton* b : {change_, close_}) {
        b->setMinimumSize(150, 34);
        // Lets Enter, not only Space, press the button that has the focus.
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(change_, &QPushButton::clicked, &desk_, &SupervisorPasswordDesk::change);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(&desk_, &SupervisorPasswordDesk::closeFocusRequested, this,
            [this] { close_->setFocus(Qt::OtherFocusReason); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // Measured after all widgets are in the layout. Two 150 px buttons, 12 px between them and 48
    // px of margins need 360 px, so 420 is the width unless the font or headings ask for more; the
    // height is the layout's own.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

// boxes_ is destroyed with this window, so the desk must stop using it first.
SupervisorPasswordWindow::~SupervisorPasswordWindow()
{
    desk_.askThrough(prompter_);
}

void SupervisorPasswordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show by the program puts the focus on the change button; a restore from the task bar
    // leaves it where it was.
    if (!event->spontaneous())
        change_->setFocus(Qt::OtherFocusReason);
}

} // namespace admin
