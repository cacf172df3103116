#include "cash/DaySalesDesk.h"

#include "core/Dataset.h"

namespace cash {

const QString DaySalesDesk::kByDate = QStringLiteral("Tarihe Göre");
const QString DaySalesDesk::kBetween = QStringLiteral("İki Tarih Arası");

DaySalesDesk::DaySalesDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : JournalDesk(connection, prompter, parent), mode_(kByDate)
{
}

QList<ui::GridColumn> DaySalesDesk::columns()
{
    const QString money = QStringLiteral("0.00");
    auto col = [&](const char* field, const QString& caption = {}) {
        return ui::GridColumn{QLatin1String(field), caption, money, 78};
    };
    return {
        {QStringLiteral("TARIH"), QString(), QStringLiteral("dd.MM.yyyy"), 85},
        {QStringLiteral("KASIYER"), QString(), QString(), 75},
        col("TUTAR"),
        col("CARI"),
        {QStringLiteral("KREDIKARTI"), QString(), money, 90},
        col("NAKIT"),
        col("EVEGIDEN"),
        col("IADE"),
        col("ODTOP", QStringLiteral("ÖDEME")),
        col("TAHTOP", QStringLiteral("TAHSİLAT")),
        col("GUNBASI"),
        col("KAR"),
    };
}

void DaySalesDesk::show()
{
    resetDates();
    byDate();
}

Period DaySalesDesk::period() const
{
    return mode_ == kBetween ? Period{startDate(), endDate()} : Period::day(endDate());
}

void DaySalesDesk::byDate()
{
    mode_ = kByDate;
    run(period());
}

void DaySalesDesk::betweenDates()
{
    mode_ = kBetween;
    run(period());
}

void DaySalesDesk::refresh()
{
    run(period());
}

void DaySalesDesk::run(const Period& period)
{
    guarded([&] {
        list(QStringLiteral("GUNGUNSATIS"),
             QStringLiteral("select * from GUNGUNSATIS where %1 order by TARIH").arg(kPeriodWhere), period, true);
    });
    Q_EMIT stateChanged();
}

QList<books::DaySummary> DaySalesDesk::rows() const
{
    QList<books::DaySummary> out;
    core::Dataset* ds = dataset();
    if (!ds || !ds->isOpen())
        return out;
    ds->fetchAll(); // one row per day end: a year is a few hundred rows
    for (int i = 0; i < ds->rowCount(); ++i) {
        auto v = [&](const char* field) { return ds->value(i, ds->columnIndex(QLatin1String(field))); };
        books::DaySummary r;
        r.date = v("TARIH").toDateTime();
        r.time = v("SAAT").toString();
        r.cashier = v("KASIYER").toString();
        r.total = v("TUTAR").toDouble();
        r.account = v("CARI").toDouble();
        r.card = v("KREDIKARTI").toDouble();
        r.cash = v("NAKIT").toDouble();
        r.ownUse = v("EVEGIDEN").toDouble();
        r.returns = v("IADE").toDouble();
        r.payments = v("ODTOP").toDouble();
        r.collections = v("TAHTOP").toDouble();
        r.dayStart = v("GUNBASI").toDouble();
        r.profit = v("KAR").toDouble();
        out << r;
    }
    return out;
}

QList<DaySalesDesk::Day> DaySalesDesk::days() const
{
    QList<Day> out;
    for (const books::DaySummary& r : rows()) {
        const QDate d = r.date.date();
        if (out.isEmpty() || out.last().date != d)
            out << Day{d};
        Day& day = out.last();
        day.cash += r.cash;
        day.card += r.card;
        day.account += r.account;
    }
    return out;
}

void DaySalesDesk::print()
{
    if (printout_ && dataset())
        guarded([&] { printout_->preview(*dataset()); });
}

bool DaySalesDesk::deleteAll()
{
    books::DaySummaries summaries(connection());
    const bool deleted = JournalDesk::deleteAll([&] { return summaries.removeAll(); });
    if (deleted)
        byDate();
    return deleted;
}

} // namespace cash
