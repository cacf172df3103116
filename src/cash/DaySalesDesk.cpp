/*
 * Lists day summary rows for one date or a range, adds them up per day for a chart, and edits or
 * deletes them through the listed dataset. A command sets mode_, period() turns it and the dates
 * into a range, and run() has the base desk read that range and then emits stateChanged(), the cue
 * to read days() again. A change or deletion saves the dataset's state first, stays pending, and
 * is settled in write().
 */
#include "cash/DaySalesDesk.h"

#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "ui/Prompter.h"

namespace cash {

// The mode values double as display text. period() tests only for kBetween, so any other value
// lists a single day.
const QString DaySalesDesk::kByDate = QStringLiteral("Tarihe Göre");
const QString DaySalesDesk::kBetween = QStringLiteral("İki Tarih Arası");

DaySalesDesk::DaySalesDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : JournalDesk(connection, prompter, parent), mode_(kByDate)
{
}

QList<ui::GridColumn> DaySalesDesk::columns()
{
    const QString money = QStringLiteral("0.00");
    auto col = [&](const char* field, const QString& caption) {
        return ui::GridColumn{QLatin1String(field), caption, money, 90};
    };
    return {
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), QStringLiteral("dd.MM.yyyy"), 90},
        {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer"), QString(), 90},
        col("TUTAR", QStringLiteral("Tutar")),
        col("CARI", QStringLiteral("Veresiye")),
        col("KREDIKARTI", QStringLiteral("Kredi Kartı")),
        col("NAKIT", QStringLiteral("Nakit")),
        col("EVEGIDEN", QStringLiteral("Eve Giden")),
        col("IADE", QStringLiteral("İade")),
        col("ODTOP", QStringLiteral("ÖDEME")),
        col("TAHTOP", QStringLiteral("TAHSİLAT")),
        col("GUNBASI", QStringLiteral("Gün Başı")),
        col("KAR", QStringLiteral("Kâr")),
    };
}

void DaySalesDesk::show()
{
    resetDates();
    byDate();
}

Period DaySalesDesk::period() const
{
    // With start 10.05 and end 17.05, by-date mode lists 17.05 alone; the start date is ignored
    // but kept for the range mode.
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
        // The row key is named beside g.* because the star leaves it out, and the dataset needs it
        // to write to the one chosen row. The true asks for the cursor on the last row, the latest
        // date.
        list(QStringLiteral("GUNGUNSATIS"),
             QStringLiteral("select g.RDB$DB_KEY, g.* from GUNGUNSATIS g where %1 order by g.TARIH"),
             period, true, {}, QStringLiteral("RDB$DB_KEY"));
    });
    Q_EMIT stateChanged();
}

QList<books::DaySummary> DaySalesDesk::rows() const
{
    QList<books::DaySummary> out;
    // There is no dataset before the first query or after release(); the empty result lets a chart
    // be drawn even then.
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
        // Comparing with the last entry is enough because the select orders by TARIH. Two day ends
        // on one date with cash 100 and 50 become one entry of 150.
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

QString DaySalesDesk::exportList()
{
    return JournalDesk::exportList(columns(), QStringLiteral("gun-gun-satis"), QStringLiteral("Gün Gün Satış Degerleri"));
}

bool DaySalesDesk::changeField(const QString& column, const QString& typed)
{
    core::Dataset* ds = dataset();
    // A missing dataset gives -1 just as an unknown column does, so the test below returns before
    // a null ds is used.
    const int c = ds ? ds->columnIndex(column) : -1;
    if (c < 0 || ds->position() < 0)
        return false;
    const fb::Value was = ds->value(column);
    fb::Value now;
    if (ds->column(c).type == fb::Value::Type::Double) {
        const double n = core::Numbers::instance().read(typed);
        // NULL is not compared as money: 0 typed over NULL is written, while 0 typed over a stored
        // 0 returns false without a write.
        if (!was.isNull() && core::Numbers::sameMoney(n, was.toDouble()))
            return false;
        now = n;
    } else if (ds->column(c).type == fb::Value::Type::Text) {
        if (typed == was.toString())
            return false;
        now = typed;
    } else {
        return false; // the date of a day end is not typed over
    }
    // Taken before edit(), because write() needs the rows as they stood before the change if the
    // database refuses it.
    const auto before = ds->save();
    // A value the row cannot take (a character outside the code page) is
    // said and the row left as stored, never half-edited.
    const bool posted = guarded([&] {
        ds->edit();
        ds->setValue(column, now);
        ds->post();
    });
    if (!posted) {
        if (ds->state() != core::Dataset::State::Browse)
            ds->cancel();
        Q_EMIT stateChanged();
        return false;
    }
    return write(*before);
}

bool DaySalesDesk::deleteRow()
{
    core::Dataset* ds = dataset();
    if (!ds || ds->position() < 0)
        return false;
    if (!prompter().question(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Gün Gün Satış Degerleri")))
        return false;
    const auto before = ds->save();
    ds->remove();
    return write(*before);
}

bool DaySalesDesk::write(const core::Dataset::Saved& before)
{
    core::Dataset* ds = dataset();
    if (guarded([&] { ds->applyUpdates(); })) {
        Q_EMIT stateChanged();
        return true;
    }
    // Guarded separately, since reading the list again can fail too; the result is false either
    // way.
    guarded([&] { ds->cancelUpdates(before); }); // the rows as the database holds them
    Q_EMIT stateChanged();
    return false;
}

bool DaySalesDesk::deleteAll()
{
    // The base desk asks for the password and needs a listed row before it runs the remover in one
    // unit of work. If nothing was removed, the mode and list stay as they are.
    books::DaySummaries summaries(connection());
    const bool deleted = JournalDesk::deleteAll([&] { return summaries.removeAll(); });
    if (deleted)
        byDate();
    return deleted;
}

} // namespace cash
