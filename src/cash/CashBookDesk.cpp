/*
 * Carries out the actions of the cash book window. collect(), pay() and putIn() ask for their
 * figures first, then write through enter(), which rereads the totals and the list afterwards.
 * booked() is the path these entries share with setProfit() and dayEnd(): it runs the unit of work
 * and turns a database error into one message and a false result. totals_ keeps the figures last
 * read, which setProfit() measures a correction against, and mode_ decides the period relist()
 * shows. dayEnd() goes through its refusals, commits, and only then offers the Z report and asks
 * for the opening cash.
 */
#include "cash/CashBookDesk.h"

#include "books/DayEnds.h"
#include "books/DaySummaries.h"
#include "books/OfflineReceipts.h"
#include "books/ReceiptCounter.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Progress.h"
#include "ui/Prompter.h"

namespace cash {

// Both the words shown and the values mode_ holds: relist() compares mode_ with kBetween.
const QString CashBookDesk::kByDate = QStringLiteral("Tarihe Göre");
const QString CashBookDesk::kBetween = QStringLiteral("İki Tarih Arası");
namespace {

const QString kDayEndWriting = QStringLiteral("Gün sonu yapılıyor: günün toplamları yazılıyor");
const QString kDayEndReading = QStringLiteral("Gün sonu yapılıyor: kasa yeniden okunuyor");
const QString kDayReportReading = QStringLiteral("Gün sonu raporu hazırlanıyor");

} // namespace

const QString CashBookDesk::kLockMessage = QStringLiteral(
    "Kasa defteri başka bir kasada kullanılıyor, işlem kaydedilmedi. Lütfen tekrar deneyin.");

CashBookDesk::CashBookDesk(fb::Connection& connection, session::LoggedInUser user, ui::Prompter& prompter,
                           QObject* parent)
    : JournalDesk(connection, prompter, parent), user_(std::move(user)), mode_(kByDate)
{
}

QList<ui::GridColumn> CashBookDesk::columns()
{
    return {
        {QStringLiteral("KASDID"), QStringLiteral("Kay No"), QString(), 70},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), QStringLiteral("dd.MM.yyyy"), 90},
        {QStringLiteral("MUSNO"), QStringLiteral("Müs No"), QString(), 60},
        {QStringLiteral("MUSADI"), QStringLiteral("Müs Adı"), QString(), 150},
        {QStringLiteral("FIRMAID"), QStringLiteral("Firma No"), QString(), 65},
        {QStringLiteral("FIRADI"), QStringLiteral("Firma Adı"), QString(), 140},
        {QStringLiteral("ISLEMSEK"), QStringLiteral("İslem Sek"), QString(), 80},
        {QStringLiteral("ISLEMTUR"), QStringLiteral("İslem Tür"), QString(), 140},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("0.00"), 85},
        {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer"), QString(), 100},
    };
}

bool CashBookDesk::canPay() const
{
    return user_.rights.granted(QStringLiteral("ODEME"));
}

void CashBookDesk::show()
{
    resetDates();
    byDate();
}

void CashBookDesk::readTotals()
{
    // When the reading throws, the assignment is not reached and totals_ keeps the figures read
    // before.
    guarded([&] { totals_ = books::CashBook(connection()).current(); });
}

void CashBookDesk::byDate()
{
    mode_ = kByDate;
    relist();
}

void CashBookDesk::betweenDates()
{
    mode_ = kBetween;
    relist();
}

void CashBookDesk::relist()
{
    readTotals();
    // By date, only the end date counts and the start date is ignored; between dates, both bound
    // the list.
    const Period period = mode_ == kBetween ? Period{startDate(), endDate()} : Period::day(endDate());
    guarded([&] {
        list(QStringLiteral("KASASETAY"),
             QStringLiteral("select * from KASASETAY where %1") + period.keyOrder(QStringLiteral("KASDID")),
             period, true);
    });
    Q_EMIT stateChanged();
}

void CashBookDesk::relistAfter(bool done)
{
    if (done || !connection().isLost())
        relist();
}

double CashBookDesk::askAmount(const QString& caption, const QString& prompt)
{
    return core::Numbers::instance().read(prompter().input(caption, prompt));
}

// True means the unit of work returned without an error, so callers may take the entry as
// recorded. Only fb::Error is caught here; another kind of exception passes on to the caller.
bool CashBookDesk::booked(const std::function<void()>& work)
{
    try {
        connection().work(work);
        return true;
    } catch (const fb::Error& e) {
        prompter().message(e.isLockConflict() ? kLockMessage : e.message(), QString(), ui::Icon::Error);
        return false;
    }
}

bool CashBookDesk::enter(const books::CashMove& move, const books::CashChange& change)
{
    const bool done = booked([&] {
        books::CashBook book(connection());
        book.appendMove(move);
        book.adjust(change);
    });
    // Runs after the unit has ended, so the cash book is not held locked while the list is read.
    relistAfter(done);
    return done;
}

bool CashBookDesk::collect()
{
    const double amount = askAmount(QStringLiteral("Alınan Miktar"), QStringLiteral("Tahsil Edilen Miktar"));
    if (amount == 0)
        return false;
    // Asked before the unit begins, so no lock waits on the dialog. An empty answer does not stop
    // the entry; only an amount of 0 does.
    const QString from = prompter().input(QStringLiteral("tahsilat kimden"), QStringLiteral("tahsilat yapılan"));
    books::CashMove m{core::Clock::today().startOfDay(), amount, QStringLiteral("giris"), QStringLiteral("tahsilat"),
                      user_.userName, from};
    return enter(m, {amount, amount, 0, 0});
}

bool CashBookDesk::pay()
{
    // Tested before anything is asked, so the right holds however the call was reached.
    if (!canPay())
        return false;
    const double amount = askAmount(QStringLiteral("Verilen Miktar"), QStringLiteral("Ödenen Miktar"));
    if (amount == 0)
        return false;
    const QString to = prompter().input(QStringLiteral("ödeme kime"), QStringLiteral("ödeme yapılan"));
    const QString why = prompter().input(QStringLiteral("neden ödeme yapıldı"), QStringLiteral("ödeme nedeni"));
    books::CashMove m{core::Clock::today().startOfDay(), amount, QStringLiteral("cıkıs"), why, user_.userName, to};
    // The movement row keeps the amount positive and tells its direction by a word, while the
    // change carries the sign: paying 50 gives {-50, 0, 50, 0}.
    return enter(m, {-amount, 0, amount, 0});
}

bool CashBookDesk::putIn()
{
    const double amount = askAmount(QStringLiteral("Koyulan Miktar"), QStringLiteral("Kasaya Nakit Koyulan Miktar"));
    // dayEnd() also comes through here for the opening cash, where an amount of 0 simply books
    // nothing.
    if (amount == 0) {
        Q_EMIT byDateFocusRequested();
        return false;
    }
    books::CashMove m{core::Clock::today().startOfDay(), amount, QStringLiteral("giris"),
                      QStringLiteral("Nakit Koyulan"), user_.userName, QStringLiteral("")};
    // Unlike collect(), this fills the fourth figure as well: putting in 200 gives {200, 200, 0,
    // 200}.
    return enter(m, {amount, amount, 0, amount});
}

bool CashBookDesk::deleteMoves()
{
    books::CashBook book(connection());
    const bool deleted = deleteAll([&] { return book.removeMoves(); });
    // Goes back to the single day view and rereads both totals and list; when nothing was deleted
    // the view stays as it was.
    if (deleted)
        byDate();
    return deleted;
}

bool CashBookDesk::setProfit(const QString& typed)
{
    const core::Numbers& n = core::Numbers::instance();
    // The difference is booked, not the typed figure. With 120.00 shown and 125.50 typed the
    // correction is 5.50; if another till has meanwhile raised the row to 130.00, it ends at
    // 135.50.
    const double correction = n.read(typed) - totals_.profit;
    // Compared in kuruş, so a tiny binary remainder of the subtraction does not count as a change.
    if (n.kurus(correction) == 0) {
        Q_EMIT stateChanged(); // the field shows the figure again
        return false;
    }
    const bool done = booked([&] { books::CashBook(connection()).adjust({0, 0, 0, 0, correction}); });
    relistAfter(done);
    return done;
}

QString CashBookDesk::tillsHoldingReceipts()
{
    QStringList said;
    try {
        // A till last heard of before this moment, one minute ago, counts as silent.
        const QDateTime heardSince = core::Clock::now().addSecs(-60);
        // A till with waiting receipts is named with their number; one listed with none waiting is
        // there because it has been silent, so the message says only that it may hold some.
        for (const books::TillQueue& q : books::OfflineReceipts(connection()).holding(heardSince))
            said << (q.waiting > 0
                         ? QStringLiteral("%1 kasasında sunucuya gönderilmemiş %2 fiş var.").arg(q.till).arg(q.waiting)
                         : QStringLiteral("%1 kasasından bir dakikadır haber alınamıyor; sunucuya gönderilmemiş "
                                          "fişleri olabilir.")
                               .arg(q.till));
    } catch (const fb::Error&) {
        // The server cannot be read now: the day end's own unit says so,
        // once, and books nothing.
        return {};
    }
    if (said.isEmpty())
        return {};
    return QStringLiteral("Gün sonu yapılamaz: ") + said.join(u' ')
           + QStringLiteral(" Kasaların fişleri sunucuya ulaşınca tekrar deneyin.");
}

bool CashBookDesk::dayEnd()
{
    if (progress().running())
        return false; // a day end (or another long action) runs: not a second one
    // Returns without a message or closing the window, as the gate gives its own reason.
    if (dayEndGate_ && !dayEndGate_())
        return false;
    // Checked before the confirmation, so the user is not asked to approve a day end that would be
    // refused.
    if (const QString waiting = tillsHoldingReceipts(); !waiting.isEmpty()) {
        prompter().message(waiting, {}, ui::Icon::Warning);
        Q_EMIT closeRequested();
        return false;
    }
    if (!prompter().question(QStringLiteral(" Gun Sonu Onaylama"), QStringLiteral("Gun bası yabılsınmı"))) {
        Q_EMIT closeRequested();
        return false;
    }
    // Declared outside the unit because they are filled in it and still needed for the Z report
    // once it has committed.
    books::CashBalances before;
    books::ShopDay day;
    bool done = false;
    {
        // One unit of work, which is not stopped half way: no "İptal".
        ui::ProgressRun run(progress(), kDayEndWriting, 2);
        if (!run.started())
            return false; // one is running already
        run.step(0);      // said before the unit begins: nothing is shown inside it
        // An error in any of these steps leaves done false, and before and day are then not used
        // further.
        done = booked([&] {
            books::ReceiptCounter(connection()).restart();
            // Under the counter's lock, before the day's summary row.
            day = books::DayEnds(connection()).close(user_.userName);
            books::CashBook book(connection());
            // The balances as they stood are taken in the same call that zeroes them, so no sale
            // can slip in between the reading and the zeroing.
            before = book.zero();
            // The day's sales, whatever an opening of the cash book cut TOPLAM
            // back to: the summary and the Z report show the same total.
            before.total = before.cash + before.card + before.accounts;
            books::DaySummary s;
            // The date on which the day end is made: one made at 00:30 is entered under the new
            // date.
            s.date = core::Clock::today().startOfDay();
            s.cashier = user_.userName;
            s.account = before.accounts;
            s.card = before.card;
            s.cash = before.cash;
            s.total = before.total;
            s.ownUse = before.ownUse;
            s.returns = before.returns;
            s.collections = before.collections;
            s.payments = before.payments;
            s.dayStart = before.dayStart;
            s.profit = before.profit;
            books::DaySummaries(connection()).append(s);
        });
        // Reached after a failed unit as well, because relistAfter() rereads the cash book then
        // too, unless the connection is lost.
        run.step(1, kDayEndReading);
        relistAfter(done);
    }
    if (!done)
        return false;
    // Sent before the dialogs below, so listeners learn of the restarted numbering without waiting
    // for the user's answers.
    Q_EMIT dayEnded();
    if (prompter().question(QStringLiteral("bilgi fişi basılsınmı"), QStringLiteral("gün sonu deger toplamları")) &&
        printouts_) {
        // Read now, outside the unit: the day's keys are fixed, nothing is locked.
        DayReport report;
        // Set ahead of the reading: should readDayReport() throw, its result is not assigned and
        // the report still carries the day's totals.
        report.totals = before;
        {
            // The inner block ends this progress before the printout starts.
            ui::ProgressRun run(progress(), kDayReportReading);
            guarded([&] { report = readDayReport(connection(), day, before); });
        }
        printouts_->zReport(report);
    }
    // The result is ignored: the day end has already committed, so leaving out the opening cash
    // does not make it fail.
    putIn();
    Q_EMIT closeRequested();
    return true;
}

QString CashBookDesk::exportList()
{
    return JournalDesk::exportList(columns(), QStringLiteral("kasa-islemleri"), QStringLiteral("Kasa İşlemleri"));
}

void CashBookDesk::printStatement()
{
    if (printouts_)
        printouts_->statement(*this);
}

void CashBookDesk::printDetail()
{
    if (printouts_)
        printouts_->detail(*this);
}

} // namespace cash
