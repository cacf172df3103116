/*
 * Shows this computer's LAN address and name, leaving the search to a LanAddressDesk. A click on
 * the find button runs the desk's findAddress(); the texts come back through addressChanged() and
 * hostNameChanged() straight into the two labels, so the window keeps no other copy of them. The
 * constructors differ only in where the desk's resolver and prompter come from, and both create
 * the desk before build(), which connects to it.
 */
#include "admin/screens/LanAddressWindow.h"
#include "admin/LanAddressDesk.h"
#include "ui/screens/QtPrompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin {

namespace {

// Two computers joined by a line: the picture that also closes the window.
QIcon networkPicture()
{
    // The lines are drawn first and end inside the boxes, so no gap shows: the horizontal one runs
    // from x 30 to 66 while the upper boxes cover 14 to 42 and 54 to 82, and the vertical one
    // stops at y 72 inside the box from 64 to 80.
    const int size = 96;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x7c, 0x89));
    p.drawRoundedRect(QRectF(3, 3, size - 6, size - 6), 18, 18);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(30, 40), QPointF(66, 40));
    p.drawLine(QPointF(48, 40), QPointF(48, 72));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(14, 24, 28, 22), 3, 3);
    p.drawRoundedRect(QRectF(54, 24, 28, 22), 3, 3);
    p.drawRoundedRect(QRectF(34, 64, 28, 16), 3, 3);
    return QIcon(pm);
}

} // namespace

// The desk works on references to the two objects made just before it. The members are declared in
// this order, so the desk is also destroyed first, while its resolver and prompter still exist.
LanAddressWindow::LanAddressWindow(QWidget* parent)
    : QDialog(parent)
    , ownResolver_(std::make_unique<SystemHostResolver>())
    , ownPrompter_(std::make_unique<ui::QtPrompter>(this))
    , desk_(std::make_unique<LanAddressDesk>(*ownResolver_, *ownPrompter_))
{
    build();
}

// The own pointers stay null here; the caller keeps the resolver and prompter and must let them
// outlive the window.
LanAddressWindow::LanAddressWindow(HostResolver& resolver, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , desk_(std::make_unique<LanAddressDesk>(resolver, prompter))
{
    build();
}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares them by name.
LanAddressWindow::~LanAddressWindow() = default;

void LanAddressWindow::build()
{
    setWindowTitle(QStringLiteral("lanipögren"));

    auto* caption = new QLabel(QStringLiteral("lan ip"), this);
    QFont big = caption->font();
    big.setPointSize(14);
    big.setBold(true);
    caption->setFont(big);
    address_ = new QLabel(this);
    address_->setFont(big);
    address_->setMinimumWidth(260);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setFrameShape(QFrame::StyledPanel);
    address_->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 4px 8px; }"));

    auto* hostCaption = new QLabel(QStringLiteral("Bilgisayar adı"), this);
    hostCaption->setFont(big);
    hostName_ = new QLabel(this);
    hostName_->setObjectName(QStringLiteral("hostName"));
    hostName_->setFont(big);
    hostName_->setMinimumWidth(260);
    hostName_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hostName_->setFrameShape(QFrame::StyledPanel);
    hostName_->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 4px 8px; }"));

    find_ = new QPushButton(QStringLiteral("&Lan ip ögren"), this);
    // Enter starts the search. With autoDefault off, the close button does not take over that role
    // when it gets the focus.
    find_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("&Kapat"), this);
    close_->setAutoDefault(false);
    picture_ = new QToolButton(this);
    picture_->setIcon(networkPicture());
    picture_->setIconSize(QSize(64, 64));
    picture_->setAutoRaise(true);
    // The picture is a mouse shortcut for closing; without focus it adds no extra stop to the Tab
    // order.
    picture_->setFocusPolicy(Qt::NoFocus);
    picture_->setToolTip(QStringLiteral("Kapat"));

    for (QPushButton* b : {find_, close_}) {
        b->setMinimumSize(140, 36);
        QFont f = b->font();
        f.setPointSize(11);
        b->setFont(f);
    }

    connect(find_, &QPushButton::clicked, desk_.get(), &LanAddressDesk::findAddress);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(picture_, &QToolButton::clicked, this, &QWidget::close);
    connect(desk_.get(), &LanAddressDesk::addressChanged, address_, &QLabel::setText);
    connect(desk_.get(), &LanAddressDesk::hostNameChanged, hostName_, &QLabel::setText);

    // The address and, beside it, the name of the computer it belongs to.
    auto* line = new QGridLayout;
    line->addWidget(caption, 0, 0);
    line->addWidget(address_, 0, 1);
    line->addWidget(hostCaption, 0, 2);
    line->addWidget(hostName_, 0, 3);
    // Only the value columns grow with the window; the captions keep their width.
    line->setColumnStretch(1, 1);
    line->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(close_);
    buttons->addStretch();

    auto* texts = new QVBoxLayout;
    texts->addLayout(line);
    texts->addSpacing(10);
    texts->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(texts, 1);
}

} // namespace admin
