/*
 * Shows one customer's balances and movements and passes the button clicks to a
 * CustomerAccountDesk. The constructor builds one value label for each entry of kShown and
 * connects the desk's signals; from then on changed() leads to redraw(), which copies the desk's
 * row into the labels. Nothing is filled during construction, so the desk has to emit changed()
 * afterwards, as its open() does. The window also registers itself as the desk's printer.
 */
#include "accounts/CustomerAccountWindow.h"

#include "accounts/Grids.h"
#include "core/Numbers.h"
#include "ui/Prompter.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace accounts {

namespace {

// The column name serves three times: as key into the desk's row, as key into values_ and as the
// label's object name. The money flag decides both alignment and number format.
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
};

} // namespace

CustomerAccountWindow::CustomerAccountWindow(CustomerAccountDesk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window), desk_(desk)
{
    setWindowModality(Qt::ApplicationModal);
    // The desk keeps a plain pointer to this window, so it must not print once the window is gone.
    desk_.setPrints(*this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int i = 0;
    for (const Shown& s : kShown) {
        auto* caption = new QLabel(QString::fromUtf8(s.caption), this);
        caption->setProperty("role", QStringLiteral("caption"));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(s.column));
        value->setMinimumWidth(160);
        value->setFrameShape(QFrame::StyledPanel);
        if (s.money)
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Four entries fill a block of rows, then the next pair of grid columns begins. KALAN has
        // index 5, so its caption is at row 1, column 2 and its value at column 3.
        grid->addWidget(caption, i % 4, (i / 4) * 2);
        grid->addWidget(value, i % 4, (i / 4) * 2 + 1);
        values_.insert(QString::fromLatin1(s.column), value);
        ++i;
    }
    word_ = new QLabel(this);
    word_->setObjectName(QStringLiteral("balanceWord"));
    word_->setStyleSheet(QStringLiteral("font-weight: bold; color: #a01818;"));
    // Row 4, column 1 is right below the BAKIYE value, which has index 3.
    grid->addWidget(word_, 4, 1);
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
    add(QStringLiteral("Yazdır"), [this] { desk_.print(); });
    close_ = add(QStringLiteral("Kapat"), [this] { close(); });
    commands->addStretch(1);
    top->addLayout(commands, 1);
    root->addLayout(top);

    QTableView* moves = datasetGrid(this, desk_.moves(), {}, desk_.prompter());
    moves->setObjectName(QStringLiteral("moves"));
    root->addWidget(moves, 1);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    connect(&desk_, &CustomerAccountDesk::changed, this, &CustomerAccountWindow::redraw);
    // Only Collect goes to the collect button. The other targets, including the two presentation
    // commands that have no button here, fall to the close button.
    connect(&desk_, &CustomerAccountDesk::focusRequested, this, [this](CustomerAccountDesk::Focus f) {
        (f == CustomerAccountDesk::Focus::Collect ? collect_ : close_)->setFocus(Qt::OtherFocusReason);
    });
    resize(1300, 680);
}

// A missing or null value clears its label, so nothing of the previous customer stays. The lookup
// in values_ relies on the constructor having made a label for each entry of kShown.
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
        values_.value(QString::fromLatin1(s.column))->setText(text);
    }
    word_->setText(desk_.balanceWord());
    setWindowTitle(row.value(QStringLiteral("MUS_ADI")).toString() +
                   QStringLiteral(" ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
}

void CustomerAccountWindow::collectionSlip(const QVariantHash&, const QVariantHash&, const QVariantHash&)
{
    // The collection slip's layout belongs to the report module (src/cash/reports).
}

void CustomerAccountWindow::statement(qint64)
{
    // The customer statement's layout belongs to the report module (src/cash/reports).
}

} // namespace accounts
