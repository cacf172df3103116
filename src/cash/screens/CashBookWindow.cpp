/*
 * Builds the cash window on the shared journal frame: buttons that call the desk, a side panel of
 * totals with one editable profit field, and the printing commands. Each stateChanged from the
 * desk runs refresh, which rewrites the labels and the field from the desk's totals; a typed
 * profit goes back the other way through setProfit. The desk also calls the window, as its
 * printouts, between the constructor's setPrintouts and the destructor's, so the desk must outlive
 * the window. The helpers at the top turn balances and day figures into named columns for the
 * printed layouts.
 */
#include "cash/screens/CashBookWindow.h"
#include "ui/Windows.h"

#include "cash/reports/CashReports.h"
#include "cash/reports/Document.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "ui/screens/WindowPrint.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cash {

namespace {

// The totals in the order shown, with the balance each caption stands for.
struct Figure {
    const char* caption;
    // A pointer to member lets one loop read a different balance per row, as refresh does with
    // totals().*f.value.
    double books::CashBalances::*value;
};
// A caption is also the key in figures_ and the label's object name, so no two rows may share one.
// The constructor and refresh both walk this table, so a new row needs no other change in this
// window.
const Figure kFigures[] = {
    {"Nakit", &books::CashBalances::cash},
    {"kredikartı", &books::CashBalances::card},
    {"Cari", &books::CashBalances::accounts},
    {"Eve Giden", &books::CashBalances::ownUse},
    {"İade", &books::CashBalances::returns},
    {"Toplam", &books::CashBalances::total},
    {"Tahsilat Toplamı", &books::CashBalances::collections},
    {"Ödeme Toplamı", &books::CashBalances::payments},
};
// "Kar", the one figure the user may correct.
const char kProfit[] = "Kar";

// The KASA row's columns as the printed layouts read them.
QVariantHash kasaRecord(const books::CashBalances& b)
{
    // TARIH is the start of the clock's current day as a date-time; it does not come from the
    // balances.
    return {{QStringLiteral("TARIH"), core::Clock::today().startOfDay()},
            {QStringLiteral("BAKIYE"), b.cash},
            {QStringLiteral("KBAKIYE"), b.card},
            {QStringLiteral("CBAKIYE"), b.accounts},
            {QStringLiteral("EBAKIYE"), b.ownUse},
            {QStringLiteral("IBAKIYE"), b.returns},
            {QStringLiteral("TOPLAM"), b.total},
            {QStringLiteral("TAHTOP"), b.collections},
            {QStringLiteral("ODTOP"), b.payments},
            {QStringLiteral("GUNBASI"), b.dayStart},
            {QStringLiteral("KAR"), b.profit}};
}

// The day's figures as the Z report reads them (record "GUN").
QVariantHash dayRecord(const DayReport& d)
{
    // KDVSAYISI is the number of numbered column groups that the loop below adds, one for each VAT
    // rate.
    QVariantHash r{{QStringLiteral("FISSAYISI"), d.receipts},
                   {QStringLiteral("IPTALSAYISI"), d.cancelled},
                   {QStringLiteral("IPTALTUTARI"), d.cancelledAmount},
                   {QStringLiteral("KDVSAYISI"), int(d.vat.size())},
                   {QStringLiteral("MATRAH"), d.net()},
                   {QStringLiteral("KDV"), d.vatTotal()},
                   {QStringLiteral("NAKITSATIS"), d.cashSales},
                   {QStringLiteral("KARTSATIS"), d.cardSales},
                   {QStringLiteral("CARISATIS"), d.accountSales},
                   {QStringLiteral("IADELER"), d.returns},
                   {QStringLiteral("SATISTOPLAMI"), d.sales()}};
    // On a day without receipts both keys are left out instead of being stored as 0.
    if (d.firstReceipt > 0) {
        r.insert(QStringLiteral("ILKFIS"), d.firstReceipt);
        r.insert(QStringLiteral("SONFIS"), d.lastReceipt);
    }
    // The suffix counts from 1: with two rates, i = 0 writes ORAN1, MATRAH1 and KDV1, and i = 1
    // writes ORAN2, MATRAH2 and KDV2. The plain MATRAH and KDV above remain the sums of the day.
    for (qsizetype i = 0; i < d.vat.size(); ++i) {
        const QString n = QString::number(i + 1);
        r.insert(QStringLiteral("ORAN") + n, u'%' + core::Numbers::instance().general(d.vat[i].rate));
        r.insert(QStringLiteral("MATRAH") + n, d.vat[i].net);
        r.insert(QStringLiteral("KDV") + n, d.vat[i].vat);
    }
    return r;
}

} // namespace

CashBookWindow::CashBookWindow(CashBookDesk& desk, QWidget* parent)
    : JournalWindow(desk, QStringLiteral("Kasa İşlemleri"), QStringLiteral("Başlangıç Tarihi"), parent)
    , desk_(desk)
{
    setColumnsSource(&CashBookDesk::columns);
    addCommand(QStringLiteral("Tarihe Göre"), QStringLiteral("tariheGore"), [this] { desk_.byDate(); },
               QStringLiteral("bitiş tarihinde ayarlanan tarihteki işlemleri gösterir"));
    addCommand(QStringLiteral("İki Tarih Arası"), QStringLiteral("ikiTarihArasi"), [this] { desk_.betweenDates(); },
               QStringLiteral("başlangıç ve bitiş tarihi arasındakı işlmleri listeler"));
    addCommand(QStringLiteral("&Tahsilat"), QStringLiteral("tahsilat"), [this] { desk_.collect(); },
               QStringLiteral("yapılan tahsilatlar"));
    QPushButton* pay = addCommand(QStringLiteral("&Ödeme"), QStringLiteral("odeme"), [this] { desk_.pay(); },
                                  QStringLiteral("yapılan ödemeler"));
    // The permission is asked once, while the window is built; refresh does not look at it again.
    pay->setVisible(desk_.canPay());
    addCommand(QStringLiteral("Kasaya Nakit Gir"), QStringLiteral("nakitGir"), [this] { desk_.putIn(); });
    addCommand(QStringLiteral("&Gun Sonu Yap"), QStringLiteral("gunSonu"), [this] { desk_.dayEnd(); });
    addCommand(QStringLiteral("Kapat"), QStringLiteral("kapat"), [this] { close(); });
    commandRow()->addStretch(1);
    addDangerousCommand(QStringLiteral("Kasa detayını sil"), QStringLiteral("detaySil"), [this] { desk_.deleteMoves(); });

    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    // The counter runs on past the loop: the eight figures take rows 0 to 7 and the profit field
    // lands in row 8.
    int row = 0;
    for (const Figure& f : kFigures) {
        const QString caption = QString::fromUtf8(f.caption);
        auto* name = new QLabel(caption, box);
        name->setProperty("role", QStringLiteral("caption"));
        auto* value = new QLabel(box);
        value->setObjectName(caption);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = value->font();
        font.setPointSize(font.pointSize() + 3);
        font.setBold(true);
        value->setFont(font);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row++, 1);
        // refresh and figure find the label again through this map, by caption.
        figures_.insert(caption, value);
    }
    {
        // Enter, or leaving the field (closing the window too), books the typed profit.
        auto* name = new QLabel(QString::fromUtf8(kProfit), box);
        name->setProperty("role", QStringLiteral("caption"));
        profit_ = new QLineEdit(box);
        profit_->setObjectName(QString::fromUtf8(kProfit));
        profit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = profit_->font();
        font.setPointSize(font.pointSize() + 3);
        font.setBold(true);
        profit_->setFont(font);
        // editingFinished comes on Enter and again when the field loses focus; the modified flag
        // lets one edit be booked only once. It is cleared before the call, so a second signal
        // raised while setProfit is still running finds nothing to book.
        connect(profit_, &QLineEdit::editingFinished, this, [this] {
            if (profit_->isModified()) {
                profit_->setModified(false);
                desk_.setProfit(profit_->text());
            }
        });
        grid->addWidget(name, row, 0);
        grid->addWidget(profit_, row++, 1);
    }
    side()->addWidget(box);
    auto* prints = new QVBoxLayout;
    addCommand(QStringLiteral("Kasa Dökümü  Yazdır"), QStringLiteral("kasaDokumu"), [this] { desk_.printStatement(); },
               {}, prints);
    addCommand(QStringLiteral("Kasa Detayı Yazdir"), QStringLiteral("kasaDetayi"), [this] { desk_.printDetail(); }, {},
               prints);
    addCommand(QStringLiteral("&Excel'e Aktar"), QStringLiteral("excelAktar"), [this] { desk_.exportList(); },
               QStringLiteral("listelenen kasa hareketlerini Excel dosyasına aktarır"), prints);
    addCommand(QStringLiteral("Yazıcı Özellikleri"), QStringLiteral("yaziciOzellikleri"),
               [this] { ui::printerSetup(this); }, {}, prints);
    addCommand(QStringLiteral("Sayfayı Yazdır"), QStringLiteral("sayfayiYazdir"), [this] { ui::printWindowImage(this); },
               {}, prints);
    side()->addLayout(prints);
    side()->addStretch(1);

    // From here on the desk can call zReport, statement and detail on this window.
    desk_.setPrintouts(this);
    connect(&desk_, &CashBookDesk::stateChanged, this, &CashBookWindow::refresh);
    connect(&desk_, &CashBookDesk::closeRequested, this, &QWidget::close);
    // The button is looked up by the object name given to addCommand above; renaming one without
    // the other would silently drop the focus change.
    connect(&desk_, &CashBookDesk::byDateFocusRequested, this, [this] {
        if (auto* b = findChild<QWidget*>(QStringLiteral("tariheGore")))
            b->setFocus(Qt::OtherFocusReason);
    });
    // The first fill is made by hand, because a stateChanged sent before the connection above was
    // not heard.
    refresh();
}

CashBookWindow::~CashBookWindow()
{
    // The desk lives on with a pointer to this window, so it is cleared before the window is gone.
    desk_.setPrintouts(nullptr);
}

QString CashBookWindow::figure(const QString& caption) const
{
    // The profit is not in figures_, so it needs its own branch. For an unknown caption the map
    // yields a null pointer and the result is an empty string.
    if (caption == QString::fromUtf8(kProfit))
        return profit_->text();
    QLabel* l = figures_.value(caption);
    return l ? l->text() : QString();
}

reports::Document CashBookWindow::zReportDocument(const DayReport& day)
{
    // Works from the day's own totals and shop data and touches no window, so the document can be
    // built without one on screen.
    return reports::zReport(kasaRecord(day.totals), day.shop, dayRecord(day));
}

void CashBookWindow::zReport(const DayReport& day)
{
    reports::preview(zReportDocument(day), this);
}

void CashBookWindow::statement(const CashBookDesk& desk)
{
    reports::previewCashStatement(kasaRecord(desk.totals()), reports::shopDetails(desk.connection()), this);
}

void CashBookWindow::detail(const CashBookDesk& desk)
{
    // Without a list there is no dataset, and nothing is previewed.
    if (core::Dataset* movements = desk.dataset())
        reports::previewCashDetails(*movements, this);
}

void CashBookWindow::shown()
{
    // Runs at every show that the program itself causes, so reopening a hidden window runs the
    // desk's show again.
    desk_.show();
    if (auto* first = findChild<QWidget*>(QStringLiteral("tariheGore")))
        first->setFocus(Qt::OtherFocusReason);
}

void CashBookWindow::refresh()
{
    // This window shows no used dates, so both texts beside the pickers are kept empty.
    setInfo(desk_.mode(), QString(), QString());
    const core::Numbers& n = core::Numbers::instance();
    // The lookup is used without a null check: the constructor has put a label in the map for each
    // row, and so must have finished that loop before the first refresh.
    for (const Figure& f : kFigures)
        figures_.value(QString::fromUtf8(f.caption))->setText(n.money(desk_.totals().*f.value));
    profit_->setText(n.money(desk_.totals().profit));
    // A value written here is not the user's edit, so leaving the field afterwards books nothing.
    // Text typed but not yet booked is replaced.
    profit_->setModified(false);
}

void CashBookWindow::showOn(const QVariant& argument)
{
    // On a hidden window show() delivers the show event before it returns, so shown() has run
    // before the day end starts. On a window already visible only the day end runs.
    show();
    raise();
    activateWindow();
    if (argument.toString() == ui::window::DayEnd)
        desk_.dayEnd();
}

} // namespace cash
