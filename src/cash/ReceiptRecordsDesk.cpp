/*
 * Lists the receipts of SATIS for a day or a date range, optionally of one sale type, and sums the
 * same rows per type for the total and the bars. The commands choose the mode and the period and
 * hand both to run(), which stores them in period_ and ofType_, fills the list and then calls
 * computeTotal(). computeTotal() builds its own query from those stored values, so it can also run
 * alone after a deletion. mode_ must be set before run(), because the date texts depend on it.
 */
#include "cash/ReceiptRecordsDesk.h"

#include "books/Receipts.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Schema.h"
#include "core/fb/Statement.h"

namespace cash {

namespace {

// The filter of a list: the period, and the sale type when one was chosen.
QString where(bool ofType)
{
    // Whoever uses the filter with a type must also bind :sat: run() passes it along with the
    // list, computeTotal() binds it itself.
    return ofType ? kPeriodWhere + QStringLiteral(" and SAT_SEKLI = :sat") : kPeriodWhere;
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

const QString ReceiptRecordsDesk::kByDate = QStringLiteral("Tarihe Göre");
const QString ReceiptRecordsDesk::kBetween = QStringLiteral("İki Tarih Arası");
const QString ReceiptRecordsDesk::kNoDate = QStringLiteral("Tarih Girin");

ReceiptRecordsDesk::ReceiptRecordsDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : JournalDesk(connection, prompter, parent), mode_(kByDate), saleType_(saleTypes().first())
{
}

const QStringList& ReceiptRecordsDesk::saleTypes()
{
    static const QStringList types{QStringLiteral("Pesin"),    QStringLiteral("cari"),
                                   QStringLiteral("Kredikarti"), QStringLiteral("EveGiden"),
                                   QStringLiteral("iade"),     QStringLiteral("iptal")};
    return types;
}

const QStringList& ReceiptRecordsDesk::salesWords()
{
    static const QStringList words{QStringLiteral("Pesin"), QStringLiteral("Kredikarti"), QStringLiteral("cari")};
    return words;
}

QList<ui::GridColumn> ReceiptRecordsDesk::columns()
{
    return {
        {QStringLiteral("FIS_NO"), QStringLiteral("Fiş No"), QString(), 70},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), QStringLiteral("dd.MM.yyyy hh:mm"), 135},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("0.00"), 100},
        {QStringLiteral("KIME"), QStringLiteral("Kime Satıldı"), QString(), 170},
        {QStringLiteral("SAT_SEKLI"), QStringLiteral("Satış Şekli"), QString(), 130},
        {QStringLiteral("SATIS_TKDV"), QStringLiteral("Kdv"), QStringLiteral("0.00"), 90},
        {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer"), QString(), 100},
        {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), QStringLiteral("0.00"), 90},
    };
}

// The dates are reset first because byDate() takes its day from endDate().
void ReceiptRecordsDesk::show()
{
    resetDates();
    byDate();
}

void ReceiptRecordsDesk::byDate()
{
    mode_ = kByDate;
    run(Period::day(endDate()), false);
}

void ReceiptRecordsDesk::betweenDates()
{
    mode_ = kBetween;
    run({startDate(), endDate()}, false);
}

// mode_ stays as it is, so a type picked after betweenDates() filters the whole range, and one
// picked after byDate() filters the end date alone.
void ReceiptRecordsDesk::bySaleType()
{
    run(mode_ == kBetween ? Period{startDate(), endDate()} : Period::day(endDate()), true);
}

void ReceiptRecordsDesk::showDates(const Period& period)
{
    firstDate_ = dateText(period.first);
    secondDate_ = mode_ == kBetween ? dateText(period.last) : kNoDate;
}

void ReceiptRecordsDesk::run(const Period& period, bool ofType)
{
    guarded([&] {
        period_ = period;
        ofType_ = ofType;
        showDates(period);
        const QString type = saleType_;
        Params more;
        // The parameter is added only when the filter names :sat; both hang on the same flag.
        if (ofType)
            more.append({QStringLiteral("sat"), type});
        list(QStringLiteral("SATIS"),
             QStringLiteral("select * from SATIS where %1") + period.keyOrder(QStringLiteral("SATIS_ID")), period, true,
             more, {}, where(ofType));
        // Comes after list(), since computeTotal() adds up nothing while there is no dataset.
        computeTotal();
    });
    Q_EMIT stateChanged();
}

// Total and bars are cleared before anything is read, so without a dataset the result is 0 and no
// bars. The early return leaves only the lambda: the text is still formatted and the signal still
// sent.
void ReceiptRecordsDesk::computeTotal()
{
    total_ = 0;
    bars_.clear();
    guarded([&] {
        if (!dataset())
            return;
        // The same rows as the list, summed by the database rather than walked:
        // from the receipts' day summary where it is kept (a year holds a
        // million receipts), else from the receipts themselves.
        const QString sql =
            core::keepsDaySummary(connection(), core::DaySummaryOf::Receipts)
                ? QStringLiteral("select SAT_SEKLI, sum(ADET), sum(TUTAR) from SATISOZET where GUN >= :bas and GUN < :son%1 "
                                 "group by SAT_SEKLI having sum(ADET) > 0 order by SAT_SEKLI")
                      .arg(ofType_ ? QStringLiteral(" and SAT_SEKLI = :sat") : QString())
                : QStringLiteral("select SAT_SEKLI, count(*), sum(TUTAR) from SATIS where %1 "
                                 "group by SAT_SEKLI%2 order by SAT_SEKLI")
                      .arg(where(ofType_),
                           period_.groupPlan(QStringLiteral("SATIS"), QStringLiteral("IX_SATIS_TARIH")));
        // Both queries give type, count and amount in the same order, so one loop reads either. In
        // the summary a type can remain with a count of 0, which the having clause drops; count(*)
        // over real receipts never yields such a group.
        fb::Statement st(connection(), sql);
        period_.bind(st);
        if (ofType_)
            st.bind(QStringLiteral("sat"), saleType_);
        st.open();
        while (st.next()) {
            TypeBar bar{st.value(0).toString(), int(st.value(1).toInt()), st.value(2).toDouble()};
            // With Pesin 100, cari 50 and iade 20 listed, the total is 150 while the bars show all
            // three. With iade chosen, the total is 20.
            if (ofType_ || salesWords().contains(bar.type))
                total_ += bar.amount;
            bars_ << bar;
        }
    });
    totalText_ = core::Numbers::instance().money(total_);
    Q_EMIT stateChanged();
}

QString ReceiptRecordsDesk::exportList()
{
    return JournalDesk::exportList(columns(), QStringLiteral("islem-kayitlari"), QStringLiteral("İşlem Kayıtları"));
}

bool ReceiptRecordsDesk::deleteAll()
{
    books::Receipts receipts(connection());
    // The callback holds receipts by reference, so it must not be kept beyond this call.
    const bool deleted = JournalDesk::deleteAll([&] { return receipts.removeAll(); });
    if (deleted)
        computeTotal();
    return deleted;
}

} // namespace cash
