/*
 * Puts a supplier's record, balance, commands and movements on one window and leaves the decisions
 * to a SupplierDesk. Typed text and clicks go to the desk; the supplier dataset's signals and the
 * desk's own come back through redraw() and focusTo(). The window is also the desk's printer and
 * hands slips and statements to the preview functions. Showing it starts the desk, and closing()
 * tells the desk to leave. Enter in the last field, "Kaydet" and leaving the fax field share
 * store(), whose flag keeps one store from setting off another.
 */
#include "accounts/screens/SupplierWindow.h"

#include "cash/reports/AccountReports.h"
#include "cash/reports/Document.h"

#include "accounts/screens/Grids.h"
#include "print/screens/PaymentSlip.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Makes a button that is not auto-default: in a dialog Enter in a field could otherwise click it,
// while Enter here moves along the field chain.
QPushButton* command(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setProperty("role", QStringLiteral("caption"));
    return l;
}

} // namespace

SupplierWindow::SupplierWindow(SupplierDesk& desk, QWidget* parent) : ui::SmallWindow(parent, GivesBack::OnClose), desk_(desk)
{
    setWindowTitle(QStringLiteral("FİRMA"));
    setWindowModality(Qt::ApplicationModal);
    desk_.setPrints(*this);
    build();
    // Connected after build(), because redraw() uses the labels, the save button and the table
    // model without a null check.
    followRecord(desk_.suppliers(), this, [this] { redraw(); });
    connect(&desk_, &SupplierDesk::changed, this, &SupplierWindow::redraw);
    connect(&desk_, &SupplierDesk::focusRequested, this, &SupplierWindow::focusTo);
    resize(1360, 740);
}

// Lays the window out from top to bottom: navigator and balance line, fields beside the commands,
// then the movements with their own navigator. It also fills fields_ and commands_, through which
// redraw(), focusTo() and eventFilter() find their widgets later, so it must run once and before
// any of them.
void SupplierWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;
    // Insert opens a new supplier by its name, as "Firma &Gir" does, so a name names one supplier.
    auto* navigator = new ui::Navigator(desk_.suppliers(), desk_.prompter(),
                                        ui::Navigator::All | ui::Navigator::Insert | ui::Navigator::Edit
                                            | ui::Navigator::Post | ui::Navigator::Cancel,
                                        this);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setAction(ui::Navigator::Insert, [this] { desk_.enterSupplier(); });
    navigator->setAction(ui::Navigator::Post, [this] { desk_.post(); });
    navigator->setAction(ui::Navigator::Cancel, [this] { desk_.discard(); });
    // The redraw after a move comes from followRecord(); this connection tells the desk itself
    // that the user moved.
    connect(navigator, &ui::Navigator::moved, &desk_, &SupplierDesk::moved);
    top->addWidget(navigator);
    top->addStretch(1);
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("firmaNo"));
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("bakiye"));
    balance_->setMinimumWidth(110);
    balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    word_ = new QLabel(this);
    word_->setObjectName(QStringLiteral("balanceWord"));
    word_->setStyleSheet(QStringLiteral("font-weight: bold; color: #a01818;"));
    word_->setMinimumWidth(150);
    date_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("sonIslem"));
    date_->setMinimumWidth(140);
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // braces of the second are then converted to it.
    for (auto [text, label] : {std::pair{QStringLiteral("FİRMA NO"), number_}, {QStringLiteral("BAKİYE"), balance_}}) {
        top->addWidget(caption(text, this));
        top->addWidget(label);
    }
    top->addWidget(word_);
    top->addWidget(caption(QStringLiteral("SON İSLEM TAR"), this));
    top->addWidget(date_);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    root->addLayout(body);
    auto* box = new QGroupBox(this);
    QList<QPair<QString, QString>> captions;
    for (const SupplierDesk::Field& f : SupplierDesk::fields())
        captions.append({f.column, f.caption});
    // Six fields go below each other, so the seventh starts the next pair of label and entry
    // columns.
    fields_ = fieldGrid(box, captions, 6, 260);
    auto* chain = new ui::FieldChain(this);
    QList<QWidget*> order;
    for (const SupplierDesk::Field& f : SupplierDesk::fields()) {
        QLineEdit* e = fields_.value(f.column);
        e->setMaxLength(f.width);
        const QString column = f.column;
        // textEdited is sent for typing only. With textChanged, each setText() in redraw() would
        // reach the desk as if the user had edited the record.
        connect(e, &QLineEdit::textEdited, this, [this, column](const QString& t) { desk_.setField(column, t); });
        if (f.column != u"ADI") // set by the command that opens the record
            order << e;
    }
    // "ADI" and "FAX" have to be among SupplierDesk::fields(): value() gives null for a missing
    // key, and both results are used unchecked.
    fields_.value(QStringLiteral("ADI"))->setReadOnly(true);
    fields_.value(QStringLiteral("FAX"))->installEventFilter(this);
    chain->setFields(order);
    connect(chain, &ui::FieldChain::lastFieldEntered, this, &SupplierWindow::store);
    body->addWidget(box, 5);

    auto* commands = new QGridLayout;
    commands->setSpacing(5);
    // Makes a button that runs a desk method and files it under its Focus value, where focusTo()
    // looks it up. Buttons made without it, such as "Firma Sil", have no entry and cannot be
    // focused that way; "Kapat" is entered by hand further down because it runs a method of the
    // window.
    auto add = [&](const QString& text, SupplierDesk::Focus key, void (SupplierDesk::*run)(), int row, int column) {
        QPushButton* b = command(text, this);
        connect(b, &QPushButton::clicked, &desk_, run);
        commands->addWidget(b, row, column);
        commands_.insert(int(key), b);
        return b;
    };
    add(QStringLiteral("Firma &Gir"), SupplierDesk::Focus::EnterCommand, &SupplierDesk::enterSupplier, 0, 0);
    save_ = command(QStringLiteral("Kaydet"), this);
    save_->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; }"));
    connect(save_, &QPushButton::clicked, this, &SupplierWindow::store);
    commands->addWidget(save_, 0, 1);
    add(QStringLiteral("&Mal Alıs"), SupplierDesk::Focus::Purchase, &SupplierDesk::purchase, 1, 0);
    // canPay() is asked once, while building. The button stays in commands_ even when hidden, and
    // focusTo() then passes it over.
    add(QStringLiteral("&Ödeme Yap"), SupplierDesk::Focus::Payment, &SupplierDesk::pay, 1, 1)
        ->setVisible(desk_.canPay());
    auto* remove = command(QStringLiteral("Firma Sil"), this);
    connect(remove, &QPushButton::clicked, &desk_, &SupplierDesk::removeSupplier);
    commands->addWidget(remove, 2, 0);
    auto* report = command(QStringLiteral("&Rapor Al"), this);
    connect(report, &QPushButton::clicked, &desk_, &SupplierDesk::report);
    commands->addWidget(report, 2, 1);
    add(QStringLiteral("Mal Alışlar"), SupplierDesk::Focus::PurchasesCommand, &SupplierDesk::showPurchases, 3, 0);
    add(QStringLiteral("Ödeme Detayı"), SupplierDesk::Focus::PaymentsCommand, &SupplierDesk::showPayments, 3, 1);
    auto* printer = command(QStringLiteral("Yazıcı. Özellikleri"), this);
    connect(printer, &QPushButton::clicked, this, [this] {
        QPrinter p;
        QPrintDialog(&p, this).exec();
    });
    commands->addWidget(printer, 4, 0);
    auto* own = command(QStringLiteral("Firma bilgilerinizi girin"), this);
    connect(own, &QPushButton::clicked, &desk_, &SupplierDesk::ownCompany);
    commands->addWidget(own, 4, 1);
    QPushButton* close = command(QStringLiteral("&Kapat"), this);
    // This button, the cross beside it and Escape all end in QWidget::close(), so a step added for
    // leaving the window need not be repeated for each.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    commands_.insert(int(SupplierDesk::Focus::Close), close);
    auto* picture = new QToolButton(this);
    picture->setIcon(ui::tileIcon(QStringLiteral("×"), QColor(0xa0, 0x18, 0x18), 48));
    picture->setIconSize(QSize(26, 26));
    connect(picture, &QToolButton::clicked, this, &QWidget::close);
    commands->addWidget(close, 5, 0);
    commands->addWidget(picture, 5, 1, Qt::AlignLeft);
    body->addLayout(commands, 2);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("movesHeading"));
    heading_->setProperty("role", QStringLiteral("caption"));
    heading_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    root->addWidget(heading_);
    // Starts with the columns of shown_'s initial value, Purchases. redraw() exchanges them when
    // the desk reports another presentation.
    moves_ = datasetGrid(this, desk_.moves(), SupplierDesk::columns(shown_), desk_.prompter());
    moves_->setObjectName(QStringLiteral("moves"));
    // The cast holds because datasetGrid() sets a ui::DatasetModel directly on the table; a proxy
    // model put between the two would break it.
    movesModel_ = static_cast<ui::DatasetModel*>(moves_->model());
    root->addWidget(moves_, 1);
    // Deleting a movement here changes no balance.
    auto* movesNavigator = new ui::Navigator(desk_.moves(), desk_.prompter(), ui::Navigator::All | ui::Navigator::Delete, this);
    movesNavigator->setObjectName(QStringLiteral("movesNavigator"));
    root->addWidget(movesNavigator);

    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Brings the widgets in line with the desk. It runs on each record move, re-read and edit state
// change as well as on the desk's own signal, so it has to be cheap to repeat and must not disturb
// typing.
void SupplierWindow::redraw()
{
    core::Dataset& s = desk_.suppliers();
    const bool open = s.isOpen();
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const QString text = desk_.fieldText(it.key());
        // Equal text is not set again, because setText() moves the cursor to the end and drops the
        // undo history. A differing field is also left alone while it has the focus and the
        // dataset is out of Browse: during an edit in "TEL1" the other fields are refreshed and
        // "TEL1" keeps what is being typed. In Browse the focused field is refreshed too.
        if (it.value()->text() != text && !(it.value()->hasFocus() && s.state() != core::Dataset::State::Browse))
            it.value()->setText(text);
    }
    number_->setText(open ? s.text(QStringLiteral("FIRMAID")) : QString());
    balance_->setText(desk_.balanceText());
    word_->setText(desk_.balanceWord());
    // With the dataset closed, or no valid date in the row, the label is emptied so that the
    // previous supplier's date does not stay.
    const QDateTime last = open ? s.dateTime(QStringLiteral("TARIH")) : QDateTime();
    date_->setText(last.isValid() ? last.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString());
    save_->setVisible(desk_.isEntering());
    setWindowTitle(desk_.title());
    // Columns and widths are set only when the presentation changes, not at each record move,
    // which would put the widths back every time. The model gets its columns first, since the
    // widths are taken from it.
    if (desk_.presentation() != shown_) {
        shown_ = desk_.presentation();
        movesModel_->setColumns(SupplierDesk::columns(shown_));
        ui::applyColumnWidths(moves_, *movesModel_);
    }
    heading_->setText(shown_ == SupplierDesk::Presentation::Purchases
                          ? QStringLiteral("FİRMADAN YAPILAN MAL ALIŞLARI          ÖDEME          Bakiye")
                          : SupplierDesk::heading(shown_));
}

// Common way of storing for Enter in the last field, "Kaydet" and the event filter. Qt delivers
// FocusOut inside setFocus(), thus while desk_.store() is still running and the flag is set, which
// is why a plain bool is enough.
void SupplierWindow::store()
{
    // The store moves the focus out of "FİRMAFAX" itself: that is no second store.
    storing_ = true;
    desk_.store();
    storing_ = false;
}

void SupplierWindow::focusTo(SupplierDesk::Focus where)
{
    // Phone is the one value that stands for an entry field; the rest are looked up among the
    // buttons. A value without a button gives null and is ignored, and so is a hidden button, such
    // as "Ödeme Yap" when canPay() was false.
    QWidget* w = where == SupplierDesk::Focus::Phone ? static_cast<QWidget*>(fields_.value(QStringLiteral("TEL1")))
                                                     : commands_.value(int(where));
    if (w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void SupplierWindow::paymentSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& supplier)
{
    printing::previewPaymentSlip(this, shop, movement, supplier);
}

// The supplier's listed movements and its row as they stand; the preview
// returns before the desk moves them.
void SupplierWindow::statement(qint64)
{
    // The supplier's number is not used: the statement is taken from the datasets as they stand,
    // so the current row of suppliers() and the rows of moves() must already belong to the wanted
    // supplier.
    cash::reports::previewSupplierStatement(desk_.moves(), cash::reports::recordOf(desk_.suppliers()), this);
}

void SupplierWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    desk_.start();
    redraw();
    // Set last, so that it prevails over any focus start() may have asked for through
    // focusRequested.
    commands_.value(int(SupplierDesk::Focus::EnterCommand))->setFocus(Qt::OtherFocusReason);
}

void SupplierWindow::closing()
{
    // The window holds no unsaved text of its own at this point, since setField() has passed each
    // edit on as it was typed.
    desk_.leave();
}

bool SupplierWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving "FİRMAFAX" stores an open supplier; a dialog taking the focus for a moment does not.
    if (watched == fields_.value(QStringLiteral("FAX")) && event->type() == QEvent::FocusOut) {
        // Another window or dialog becoming active gives ActiveWindowFocusReason, and a menu such
        // as the field's context menu gives PopupFocusReason; neither means the user is done. Tab
        // or a click elsewhere does store, provided a supplier is being entered, no store is
        // running and the dataset is out of Browse.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && desk_.isEntering()
            && !storing_ && desk_.suppliers().state() != core::Dataset::State::Browse)
            store();
    }
    // The FocusOut is observed, not consumed, so the field still handles losing the focus itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace accounts
