#include "accounts/screens/CustomerAccountWindow.h"

#include "cash/reports/AccountReports.h"

#include "accounts/screens/Grids.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace accounts {

namespace {

struct Shown {
    const char* column;
    const char* caption;
    bool money;
};
const Shown kShown[] = {
    {"MUSNO", "Miüşteri No", false},          {"MUS_ADI", "Müşteri Adı/Barkod", false},
    {"MUS_TEL", "Müsteri tel/ Müşteri Adı", false}, {"BAKIYE", "BAKİYE", true},
    {"TUTAR", "Yapılan Alışveriş", true},      {"KALAN", "Kalan Hesap", true},
    {"ODENEN", "Son Yapılan Ödeme", true},     {"TARIH", "Son Ödeme Yapılan Tarih", false},
    {"CARIBAK", "Çari Bakiye", true},
};

} // namespace

CustomerAccountWindow::CustomerAccountWindow(CustomerAccountDesk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window), desk_(desk)
{
    setWindowModality(Qt::ApplicationModal);
    desk_.setPrints(*this);
    auto* root = new QVBoxLayout(this);
    root_ = root;
    root->setContentsMargins(12, 8, 12, 8);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int i = 0;
    for (const Shown& s : kShown) {
        auto* caption = new QLabel(QString::fromUtf8(s.caption), this);
        caption->setProperty("role", QStringLiteral("caption"));
        grid->addWidget(caption, i % 4, (i / 4) * 2);
        if (qstrcmp(s.column, "CARIBAK") == 0) {
            // The dealer's own balance: typed here, stored when left.
            dealerBalance_ = new QLineEdit(this);
            dealerBalance_->setObjectName(QString::fromLatin1(s.column));
            dealerBalance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dealerBalance_->setMinimumWidth(160);
            connect(dealerBalance_, &QLineEdit::editingFinished, this, [this] {
                if (dealerBalance_->isModified()) {
                    dealerBalance_->setModified(false);
                    desk_.setDealerBalance(dealerBalance_->text());
                }
            });
            grid->addWidget(dealerBalance_, i % 4, (i / 4) * 2 + 1);
            dealerOnly_ << caption << dealerBalance_;
            ++i;
            continue;
        }
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(s.column));
        value->setMinimumWidth(160);
        value->setFrameShape(QFrame::StyledPanel);
        if (s.money)
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, i % 4, (i / 4) * 2 + 1);
        values_.insert(QString::fromLatin1(s.column), value);
        ++i;
    }
    word_ = new QLabel(this);
    word_->setObjectName(QStringLiteral("balanceWord"));
    word_->setStyleSheet(QStringLiteral("font-weight: bold; color: #a01818;"));
    grid->addWidget(word_, 4, 1);
    grid->setRowStretch(5, 1);
    top->addLayout(grid, 3);

    auto* commands = new QVBoxLayout;
    auto add = [&](const QString& caption, const std::function<void()>& run) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, run);
        commands->addWidget(b);
        return b;
    };
    collect_ = add(QStringLiteral("&Tahsilat"), [this] { desk_.collect(); });
    add(QStringLiteral("Borcu sıfırla"), [this] { desk_.settle(); });
    dealerOnly_ << add(QStringLiteral("Para Ver"), [this] { desk_.lend(); })
                << add(QStringLiteral("caridentah"), [this] { desk_.collectFromDealer(); })
                << add(QStringLiteral("masraf"), [this] { desk_.expense(); });
    add(QStringLiteral("Yazdır"), [this] { desk_.print(); });
    add(QStringLiteral("&Mal Alısları raporunu hazırla"), [this] { desk_.prepareReport(); });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, CustomerAccountDesk::kProgressEnd);
    progress_->setValue(desk_.progress());
    connect(&desk_, &CustomerAccountDesk::progressChanged, progress_, &QProgressBar::setValue);
    commands->addWidget(progress_);
    purchases_ = add(QStringLiteral("Alışveriş Detayı"), [this] { desk_.showPurchases(); });
    payments_ = add(QStringLiteral("Ödeme Detayı"), [this] { desk_.showPayments(); });
    close_ = add(QStringLiteral("Kapat"), [this] { close(); });
    commands->addStretch(1);
    top->addLayout(commands, 1);
    root->addLayout(top);

    auto* filter = new QHBoxLayout;
    auto* dateCaption = new QLabel(QStringLiteral("TARİH"), this);
    dateCaption->setProperty("role", QStringLiteral("caption"));
    date_ = new QDateTimeEdit(core::Clock::now(), this);
    date_->setObjectName(QStringLiteral("tarih"));
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    date_->setCalendarPopup(true);
    auto* after = new QPushButton(QStringLiteral("Tarihten sonra"), this);
    after->setAutoDefault(false);
    connect(after, &QPushButton::clicked, this, [this] { desk_.after(date_->dateTime()); });
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("movesHeading"));
    heading_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    filter->addWidget(dateCaption);
    filter->addWidget(date_);
    filter->addWidget(after);
    filter->addSpacing(24);
    filter->addWidget(heading_, 1);
    root->addLayout(filter);

    moves_ = datasetGrid(this, desk_.moves(), CustomerAccountDesk::columns(shown_), desk_.prompter());
    moves_->setObjectName(QStringLiteral("moves"));
    root->addWidget(moves_, 1);
    auto* movesNavigator = new ui::Navigator(desk_.moves(), desk_.prompter(), ui::Navigator::All | ui::Navigator::Cancel, this);
    movesNavigator->setObjectName(QStringLiteral("movesNavigator"));
    root->addWidget(movesNavigator);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    connect(&desk_, &CustomerAccountDesk::changed, this, &CustomerAccountWindow::redraw);
    connect(&desk_, &CustomerAccountDesk::focusRequested, this, [this](CustomerAccountDesk::Focus f) {
        QPushButton* to = f == CustomerAccountDesk::Focus::Collect            ? collect_
                          : f == CustomerAccountDesk::Focus::PurchasesCommand ? purchases_
                          : f == CustomerAccountDesk::Focus::PaymentsCommand  ? payments_
                                                                              : close_;
        to->setFocus(Qt::OtherFocusReason);
    });
    resize(1300, 680);
}

void CustomerAccountWindow::setDealerMode(bool dealer)
{
    date_->setDateTime(core::Clock::now());
    for (QWidget* w : dealerOnly_)
        w->setVisible(dealer);
}

void CustomerAccountWindow::setCustomers(CustomerDesk& customers)
{
    auto* navigator = new ui::Navigator(customers.customers(), desk_.prompter(),
                                        ui::Navigator::All | ui::Navigator::Delete | ui::Navigator::Cancel, this);
    navigator->setObjectName(QStringLiteral("customerNavigator"));
    root_->insertWidget(0, navigator);
    connect(navigator, &ui::Navigator::written, &customers, &CustomerDesk::listWritten);
    connect(navigator, &ui::Navigator::moved, this, [this, &customers] {
        customers.moved();
        const core::Dataset& list = customers.customers();
        desk_.open(list.isOpen() && !list.isEmpty() ? list.integer(QStringLiteral("MUSNO")) : 0);
    });
}

void CustomerAccountWindow::redraw()
{
    const QVariantHash& row = desk_.customerRow();
    for (const Shown& s : kShown) {
        const QVariant v = row.value(QString::fromLatin1(s.column));
        QString text;
        if (v.isValid() && !v.isNull())
            text = s.money ? core::Numbers::instance().money(v.toDouble())
                   : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                                          : v.toString();
        if (QLabel* label = values_.value(QString::fromLatin1(s.column)))
            label->setText(text);
        else if (!dealerBalance_->hasFocus() || !dealerBalance_->isModified())
            dealerBalance_->setText(text);
    }
    word_->setText(desk_.balanceWord());
    if (desk_.presentation() != shown_) {
        shown_ = desk_.presentation();
        auto* model = static_cast<ui::DatasetModel*>(moves_->model());
        model->setColumns(CustomerAccountDesk::columns(shown_));
        ui::applyColumnWidths(moves_, *model);
    }
    heading_->setText(CustomerAccountDesk::headings(shown_).join(QStringLiteral("          ")));
    setWindowTitle(row.value(QStringLiteral("MUS_ADI")).toString() +
                   QStringLiteral(" ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
}

void CustomerAccountWindow::collectionSlip(const QVariantHash& shop, const QVariantHash& movement,
                                           const QVariantHash& customer)
{
    cash::reports::previewCollectionSlip(movement, customer, shop, this);
}

// The listed movements as they stand; the preview returns before the desk moves them.
void CustomerAccountWindow::statement(qint64)
{
    cash::reports::previewCustomerStatement(desk_.moves(), desk_.customerRow(), this);
}

} // namespace accounts
