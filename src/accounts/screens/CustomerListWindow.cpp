#include "accounts/screens/CustomerListWindow.h"

#include "accounts/screens/Grids.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts {

CustomerListWindow::CustomerListWindow(CustomerListDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent, GivesBack::OnClose), desk_(desk)
{
    setWindowTitle(QStringLiteral("Müşteri Listesi"));
    setWindowModality(Qt::ApplicationModal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->addWidget(new ui::Navigator(desk_.customers(), desk_.prompter(), ui::Navigator::All | ui::Navigator::Cancel, this));

    QTableView* grid = datasetGrid(this, desk_.customers(),
                                   {{QStringLiteral("MUSNO"), QStringLiteral("Müşteri No"), {}, 90},
                                        {QStringLiteral("MUS_ADI"), QStringLiteral("Müşteri Adı"), {}, 260},
                                        {QStringLiteral("MUS_TEL"), QStringLiteral("Telefon"), {}, 160},
                                        {QStringLiteral("MUS_CEP"), QStringLiteral("Cep Telefonu"), {}, 160},
                                        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), QStringLiteral("0.00"), 120},
                                        {QStringLiteral("LIMIT"), QStringLiteral("Kredi Sınırı"), QStringLiteral("0.00"), 120}},
                                   desk_.prompter());
    grid->setObjectName(QStringLiteral("customers"));
    root->addWidget(grid, 1);

    auto* foot = new QHBoxLayout;
    totalCommand_ = new QPushButton(QStringLiteral("Toplam Cari"), this);
    totalCommand_->setAutoDefault(false);
    connect(totalCommand_, &QPushButton::clicked, &desk_, &CustomerListDesk::total);
    auto* picture = new QToolButton(this);
    picture->setIcon(ui::tileIcon(QStringLiteral("Σ"), QColor(0x12, 0x3a, 0x63), 48));
    picture->setIconSize(QSize(28, 28));
    connect(picture, &QToolButton::clicked, &desk_, &CustomerListDesk::total);
    auto* caption = new QLabel(QStringLiteral("Toplam çari"), this);
    caption->setProperty("role", QStringLiteral("caption"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("total"));
    total_->setProperty("role", QStringLiteral("total"));
    total_->setMinimumWidth(200);
    connect(&desk_, &CustomerListDesk::changed, this, [this] { total_->setText(desk_.totalText()); });
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* closePicture = new QToolButton(this);
    closePicture->setIcon(ui::tileIcon(QStringLiteral("×"), QColor(0xa0, 0x18, 0x18), 48));
    closePicture->setIconSize(QSize(28, 28));
    connect(closePicture, &QToolButton::clicked, this, &QWidget::close);
    foot->addWidget(totalCommand_);
    foot->addWidget(picture);
    foot->addSpacing(12);
    foot->addWidget(caption);
    foot->addWidget(total_);
    foot->addStretch(1);
    foot->addWidget(closePicture);
    foot->addWidget(close);
    root->addLayout(foot);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(1000, 640);
}

void CustomerListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    desk_.start();
    totalCommand_->setFocus(Qt::OtherFocusReason);
}


} // namespace accounts
