#include "accounts/screens/CustomerWindow.h"

#include "accounts/screens/CustomerAccountWindow.h"
#include "accounts/screens/Grids.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/FieldChain.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace accounts {

namespace {

QPushButton* command(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

} // namespace

CustomerWindow::CustomerWindow(CustomerDesk& desk, QWidget* parent) : ui::SmallWindow(parent, GivesBack::OnClose), desk_(desk)
{
    setWindowTitle(QStringLiteral("Müşteriler"));
    setWindowModality(Qt::ApplicationModal);
    build();
    followRecord(desk_.customers(), this, [this] { redraw(); });
    connect(&desk_, &CustomerDesk::changed, this, &CustomerWindow::redraw);
    connect(&desk_, &CustomerDesk::focusRequested, this, &CustomerWindow::focusTo);
    resize(1360, 720);
}

void CustomerWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(8);

    auto* navigator = new ui::Navigator(desk_.customers(), desk_.prompter(),
                                        ui::Navigator::All | ui::Navigator::Edit | ui::Navigator::Post
                                            | ui::Navigator::Cancel,
                                        this);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setAction(ui::Navigator::Edit, [this] { desk_.editCurrent(); });
    navigator->setAction(ui::Navigator::Post, [this] { desk_.store(); });
    navigator->setAction(ui::Navigator::Cancel, [this] { desk_.discard(); });
    connect(navigator, &ui::Navigator::moved, &desk_, &CustomerDesk::moved);

    auto* top = new QHBoxLayout;
    top->addWidget(navigator);
    top->addStretch(1);
    auto* numberCaption = new QLabel(QStringLiteral("Müşteri  No"), this);
    numberCaption->setProperty("role", QStringLiteral("caption"));
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("musno"));
    number_->setMinimumWidth(70);
    top->addWidget(numberCaption);
    top->addWidget(number_);
    auto* balanceCaption = new QLabel(QStringLiteral("Bakiye"), this);
    balanceCaption->setProperty("role", QStringLiteral("caption"));
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("bakiye"));
    balance_->setMinimumWidth(110);
    balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    word_ = new QLabel(this);
    word_->setObjectName(QStringLiteral("balanceWord"));
    word_->setStyleSheet(QStringLiteral("font-weight: bold; color: #a01818;"));
    word_->setMinimumWidth(150);
    top->addWidget(balanceCaption);
    top->addWidget(balance_);
    top->addWidget(word_);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    root->addLayout(body);

    // The record's fields, in entry order.
    auto* fieldsBox = new QGroupBox(this);
    QList<QPair<QString, QString>> captions;
    for (const CustomerDesk::Field& f : CustomerDesk::fields())
        captions.append({f.column, f.caption});
    fields_ = fieldGrid(fieldsBox, captions, 5, 300);
    auto* chain = new ui::FieldChain(this);
    QList<QWidget*> order;
    for (const CustomerDesk::Field& f : CustomerDesk::fields()) {
        QLineEdit* edit = fields_.value(f.column);
        const QString column = f.column;
        connect(edit, &QLineEdit::textEdited, this, [this, edit, column](const QString& text) {
            if (!desk_.setField(column, text))
                return;
            const QString shown = desk_.fieldText(column);
            if (shown != text && column != u"LIMIT") {
                const int at = edit->cursorPosition();
                edit->setText(shown);
                edit->setCursorPosition(at);
            }
        });
        order << edit;
    }
    fields_.value(QStringLiteral("MUS_ADRES"))->setMaxLength(40);
    fields_.value(QStringLiteral("ACIKLAMA"))->setMaxLength(50);
    fields_.value(QStringLiteral("ACIKLAMA"))->installEventFilter(this);
    chain->setFields(order);
    connect(chain, &ui::FieldChain::lastFieldEntered, this, [this] { desk_.store(); });
    body->addWidget(fieldsBox, 4);

    // The commands.
    auto* commands = new QGridLayout;
    commands->setSpacing(6);
    enter_ = command(QStringLiteral("Müşteri GİR"), this);
    connect(enter_, &QPushButton::clicked, &desk_, &CustomerDesk::enterCustomer);
    save_ = command(QStringLiteral("Kaydet"), this);
    save_->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; }"));
    connect(save_, &QPushButton::clicked, &desk_, &CustomerDesk::store);
    auto* remove = command(QStringLiteral("Müşteri Sil"), this);
    connect(remove, &QPushButton::clicked, &desk_, &CustomerDesk::removeCustomer);
    auto* edit = command(QStringLiteral("DÜZENLE"), this);
    connect(edit, &QPushButton::clicked, &desk_, &CustomerDesk::editCurrent);
    auto* store = command(QStringLiteral("KAYDET"), this);
    connect(store, &QPushButton::clicked, &desk_, &CustomerDesk::store);
    auto* reread = command(QStringLiteral("GÜNCELLE"), this);
    connect(reread, &QPushButton::clicked, &desk_, &CustomerDesk::reread);
    auto step = [this](const QString& caption, void (core::Dataset::*move)()) {
        QPushButton* b = command(caption, this);
        connect(b, &QPushButton::clicked, this, [this, move] {
            (desk_.customers().*move)();
            desk_.moved();
        });
        return b;
    };
    account_ = command(QStringLiteral("Cari İşlemler Tahsilat Yap  işlemleri incele"), this);
    auto* dealers = command(QStringLiteral("Bayiler"), this);
    // Until the account view is given.
    account_->setEnabled(false);
    dealers->setEnabled(false);
    dealers_ = dealers;
    auto showView = [this](bool dealer) {
        if (!accountDesk_ || desk_.customers().isEmpty())
            return;
        accountView_->setDealerMode(dealer);
        accountDesk_->open(desk_.customers().integer(QStringLiteral("MUSNO")));
        accountView_->show();
        accountView_->raise();
        accountView_->activateWindow();
    };
    connect(account_, &QPushButton::clicked, this, [showView] { showView(false); });
    connect(dealers, &QPushButton::clicked, this, [showView] { showView(true); });
    close_ = command(QStringLiteral("Kapat"), this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    commands->addWidget(enter_, 0, 0);
    commands->addWidget(save_, 0, 1);
    commands->addWidget(remove, 1, 0);
    commands->addWidget(edit, 1, 1);
    commands->addWidget(store, 2, 0);
    commands->addWidget(reread, 2, 1);
    commands->addWidget(step(QStringLiteral("ÖNCEKİ"), &core::Dataset::prior), 3, 0);
    commands->addWidget(step(QStringLiteral("SONRAKİ"), &core::Dataset::next), 3, 1);
    commands->addWidget(step(QStringLiteral("SON KAYIT"), &core::Dataset::last), 4, 0);
    commands->addWidget(dealers, 4, 1);
    commands->addWidget(account_, 5, 0, 1, 2);
    commands->addWidget(close_, 6, 0, 1, 2);
    body->addLayout(commands, 2);

    // The searches.
    auto* searches = new QHBoxLayout;
    auto* byName = command(QStringLiteral("Ada Göre /barkoda ara"), this);
    nameSearch_ = new QLineEdit(this);
    nameSearch_->setObjectName(QStringLiteral("nameSearch"));
    connect(byName, &QPushButton::clicked, this, [this] { nameSearch_->setFocus(Qt::OtherFocusReason); });
    connect(nameSearch_, &QLineEdit::textChanged, &desk_, &CustomerDesk::nameSearchChanged);
    connect(nameSearch_, &QLineEdit::returnPressed, this, [this] {
        nameSearch_->clear();
        desk_.nameSearchEnter();
    });
    auto* byPhone = command(QStringLiteral("Müs Tel/Ada Göre ARA"), this);
    phoneSearch_ = new QLineEdit(this);
    phoneSearch_->setObjectName(QStringLiteral("phoneSearch"));
    connect(byPhone, &QPushButton::clicked, this, [this] { phoneSearch_->setFocus(Qt::OtherFocusReason); });
    connect(phoneSearch_, &QLineEdit::returnPressed, this, [this] {
        const QString text = phoneSearch_->text();
        phoneSearch_->clear();
        desk_.phoneSearch(text);
    });
    searches->addWidget(byName);
    searches->addWidget(nameSearch_, 1);
    searches->addSpacing(20);
    searches->addWidget(byPhone);
    searches->addWidget(phoneSearch_, 1);
    root->addLayout(searches);

    // Every customer.
    grid_ = datasetGrid(this, desk_.customers(),
                        {{QStringLiteral("MUSNO"), QStringLiteral("Müşteri No"), {}, 80},
                                        {QStringLiteral("MUS_ADI"), QStringLiteral("MUS_ADI/Barkod"), {}, 200},
                                        {QStringLiteral("MUS_TEL"), QStringLiteral("MUS_TEL/Müs Adı"), {}, 140},
                                        {QStringLiteral("MUS_CEP"), QStringLiteral("MUS TEL CEP"), {}, 120},
                                        {QStringLiteral("ISYERI"), QStringLiteral("İşyeri"), {}, 140},
                                        {QStringLiteral("MUS_EMAIL"), QStringLiteral("E-posta"), {}, 150},
                                        {QStringLiteral("TELIS"), QStringLiteral("İş Telefonu"), {}, 110},
                                        {QStringLiteral("LIMIT"), QStringLiteral("Kredi Sınırı"), QStringLiteral("0.00"), 100},
                                        {QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"),
                                         QStringLiteral("dd.MM.yyyy hh:mm"), 130},
                                        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), QStringLiteral("0.00"), 100}},
                        desk_.prompter());
    grid_->setObjectName(QStringLiteral("customers"));
    root->addWidget(grid_, 1);

    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void CustomerWindow::setAccountView(CustomerAccountDesk& account)
{
    accountDesk_ = &account;
    accountView_ = new CustomerAccountWindow(account, this);
    accountView_->setCustomers(desk_);
    // What the view changed shows here too.
    connect(&account, &CustomerAccountDesk::changed, this, [this] {
        if (desk_.customers().state() == core::Dataset::State::Browse)
            desk_.reread();
    });
    account_->setEnabled(true);
    dealers_->setEnabled(true);
}

void CustomerWindow::redraw()
{
    core::Dataset& c = desk_.customers();
    const bool open = c.isOpen();
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const QString text = open ? desk_.fieldText(it.key()) : QString();
        if (it.value()->text() != text && !(it.value()->hasFocus() && c.state() != core::Dataset::State::Browse))
            it.value()->setText(text);
        it.value()->setReadOnly(!open || c.isEmpty());
    }
    number_->setText(open ? c.text(QStringLiteral("MUSNO")) : QString());
    balance_->setText(desk_.balanceText());
    word_->setText(desk_.balanceWord());
    save_->setVisible(desk_.isEntering());
    setWindowTitle(desk_.title());
}

void CustomerWindow::focusTo(CustomerDesk::Focus where)
{
    QWidget* w = nullptr;
    switch (where) {
    case CustomerDesk::Focus::EnterCommand: w = enter_; break;
    case CustomerDesk::Focus::Name: w = fields_.value(QStringLiteral("MUS_ADI")); break;
    case CustomerDesk::Focus::Phone: w = fields_.value(QStringLiteral("MUS_TEL")); break;
    case CustomerDesk::Focus::Close: w = close_; break;
    case CustomerDesk::Focus::AccountCommand: w = account_->isEnabled() ? static_cast<QWidget*>(account_) : grid_; break;
    case CustomerDesk::Focus::PhoneSearch: w = phoneSearch_; break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void CustomerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    desk_.start();
    redraw();
    enter_->setFocus(Qt::OtherFocusReason);
    shown_ = true;
}

void CustomerWindow::changeEvent(QEvent* event)
{
    ui::SmallWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (shown_)
        shown_ = false;
    else
        desk_.activated();
}

void CustomerWindow::closing()
{
    desk_.leave();
}

bool CustomerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving "ACIKLAMA" stores an open customer; a dialog or another window
    // taking the focus for a moment does not.
    if (watched == fields_.value(QStringLiteral("ACIKLAMA")) && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && desk_.customers().state() != core::Dataset::State::Browse)
            desk_.store();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace accounts
