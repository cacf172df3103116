#include "cash/SoldLineRecordsDesk.h"

#include "ui/Captions.h"
#include "books/SoldLines.h"
#include "core/Dataset.h"
#include "core/Schema.h"
#include "core/fb/Statement.h"

namespace cash {

namespace {

const QString kLines = QStringLiteral(
    "select TARIH, ADI, BARKODNO, SATIS_FIYATI, SATIS_ADEDI, SATISTUTARI, GRUBU, KASIYER, STOKMEVCUTU, "
    "STK_GRUBU, KDV from GUNLUKSATIS where %1"); // in key order: Period::keyOrder
// One day: the day itself stands as TARIH, so a row written with a time of
// day (a return) adds to its product's row instead of one of its own.
const QString kDayAmount = QStringLiteral(
    "select ADI, cast(:bas as date) as TARIH, sum(SATISTUTARI) as TOPLAMTUTAR from GUNLUKSATIS "
    "where %1 group by ADI");
const QString kRangeAmount = QStringLiteral(
    "select ADI, sum(SATISTUTARI) as TOPLAMTUTAR from GUNLUKSATIS where %1 group by ADI");
const QString kDayQuantity = QStringLiteral(
    "select ADI, cast(:bas as date) as TARIH, KASIYER as ISLEM, sum(SATIS_ADEDI) as TOPLAMMIKTAR "
    "from GUNLUKSATIS where %1 group by ADI, KASIYER");
const QString kRangeQuantity = QStringLiteral(
    "select ADI, sum(SATIS_ADEDI) as TOPLAMMIKTAR from GUNLUKSATIS where %1 group by ADI");
const QString kVat = QStringLiteral("select sum(KDV) as TOPLAMKDV from GUNLUKSATIS where %1");
// The same total from the day summary: empty where no line of the period has a VAT.
const QString kVatOfDays = QStringLiteral(
    "select iif(sum(KDVSATIR) > 0, sum(KDV), null) as TOPLAMKDV from GUNLUKSATISOZET where %1");
const QString kDaysWhere = QStringLiteral("GUN >= :bas and GUN < :son");

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// The mode is the text itself: period() and the totals compare it, and the window shows it, so a
// change of wording changes both.
const QString SoldLineRecordsDesk::kByDate = QStringLiteral("tarihe göre");
const QString SoldLineRecordsDesk::kBetween = QStringLiteral("iki tarih arası");

SoldLineRecordsDesk::SoldLineRecordsDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : JournalDesk(connection, prompter, parent), mode_(kByDate)
{
}

QList<ui::GridColumn> SoldLineRecordsDesk::lineColumns()
{
    const QString money = QStringLiteral("0.00");
    return {
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), QStringLiteral("dd.MM.yyyy hh:mm"), 125},
        {QStringLiteral("BARKODNO"), QStringLiteral("Barkod"), QString(), 120},
        {QStringLiteral("ADI"), QStringLiteral("Adı"), QString(), 220},
        {QStringLiteral("SATIS_ADEDI"), QStringLiteral("Adedi"), QString(), 70},
        {QStringLiteral("SATIS_FIYATI"), QStringLiteral("Fiyatı"), money, 80},
        {QStringLiteral("SATISTUTARI"), QStringLiteral("Tutarı"), money, 85},
        {QStringLiteral("KASIYER"), QStringLiteral("giris/cikis"), QString(), 85},
        {QStringLiteral("STK_GRUBU"), QStringLiteral("Stok Grubu"), QString(), 120},
        {QStringLiteral("STOKMEVCUTU"), QStringLiteral("Stok Mev"), QString(), 80},
        {QStringLiteral("KDV"), QStringLiteral("Kdv"), money, 70},
        {QStringLiteral("GRUBU"), QStringLiteral("Kasiyer"), QString(), 110},
    };
}

QList<ui::GridColumn> SoldLineRecordsDesk::columns() const
{
    if (grid_ == Grid::Lines)
        return lineColumns();
    // The totals' own columns under Turkish captions, the sums of money as money.
    QList<ui::GridColumn> out;
    if (const core::Dataset* ds = dataset(); ds && ds->isOpen())
        for (int i = 0; i < ds->columnCount(); ++i) {
            const QString name = ds->column(i).name;
            const bool money = name.compare(u"TOPLAMTUTAR", Qt::CaseInsensitive) == 0
                               || name.compare(u"TOPLAMKDV", Qt::CaseInsensitive) == 0;
            const bool date = name.compare(u"TARIH", Qt::CaseInsensitive) == 0;
            out.append({name, ui::fieldCaption(name),
                        money  ? QStringLiteral("0.00")
                        : date ? QStringLiteral("dd.MM.yyyy")
                               : QString(),
                        name.compare(u"ADI", Qt::CaseInsensitive) == 0 ? 260 : 120});
        }
    return out;
}

Period SoldLineRecordsDesk::period() const
{
    // With start 1 March and end 8 March, the range mode covers both dates and what lies between,
    // while the day mode takes 8 March alone and ignores the start.
    return mode_ == kBetween ? Period{startDate(), endDate()} : Period::day(endDate());
}

void SoldLineRecordsDesk::show()
{
    // The dates come first because byDate() reads the period at once.
    resetDates();
    byDate();
}

void SoldLineRecordsDesk::byDate()
{
    mode_ = kByDate;
    run(Grid::Lines, kLines, true);
}

void SoldLineRecordsDesk::betweenDates()
{
    mode_ = kBetween;
    run(Grid::Lines, kLines, true);
}

void SoldLineRecordsDesk::totalAmount()
{
    run(Grid::FirstTotal, mode_ == kBetween ? kRangeAmount : kDayAmount, false, true);
}

void SoldLineRecordsDesk::totalQuantity()
{
    run(Grid::SecondTotal, mode_ == kBetween ? kRangeQuantity : kDayQuantity, false, true);
}

void SoldLineRecordsDesk::totalVat()
{
    // A year holds half a million lines: summed by day as they are written.
    bool summed = false;
    guarded([&] { summed = core::keepsDaySummary(connection(), core::DaySummaryOf::SoldLines); });
    if (summed)
        run(Grid::SecondTotal, kVatOfDays, false, false, QStringLiteral("GUNLUKSATISOZET"), kDaysWhere);
    else
        run(Grid::SecondTotal, kVat, false);
}

void SoldLineRecordsDesk::run(Grid grid, const QString& select, bool atLast, bool perProduct, const QString& table,
                              const QString& filter)
{
    guarded([&] {
        const Period p = period();
        firstDate_ = dateText(p.first);
        secondDate_ = dateText(p.last);
        grid_ = grid;
        QString sql = select;
        std::optional<qint64> rows;
        fb::Value firstKey;
        if ((grid == Grid::Lines || perProduct)
            && core::keepsDaySummary(connection(), core::DaySummaryOf::SoldLines)) {
            // The day summary tells how many lines the period holds and the
            // key its first one has at least.
            fb::Statement days(connection(), QStringLiteral("select sum(SATIR), min(ILKKAY) from GUNLUKSATISOZET ")
                                                 + QStringLiteral("where ") + kDaysWhere);
            p.bind(days);
            days.open();
            if (days.next()) {
                rows = days.value(0).isNull() ? 0 : days.value(0).toInt();
                firstKey = days.value(1);
            }
            days.close();
        }
        // A few lines are read by the date index and sorted; many are walked
        // in an index's order, so that the first page comes at once: the
        // list from the period's first key on, the totals per product along
        // the ADI index (tested against the date index). Without a summary
        // the period's length decides.
        const bool many = rows && *rows > kSortedRows && !firstKey.isNull();
        if (grid == Grid::Lines && rows)
            sql += many ? QStringLiteral(" and KAY_IDN >= :ilk order by KAY_IDN") : QStringLiteral(" order by KAY_IDN + 0");
        else if (grid == Grid::Lines)
            sql += p.keyOrder(QStringLiteral("KAY_IDN"));
        else if (perProduct && rows)
            sql += many ? QString() : QStringLiteral(" plan sort (GUNLUKSATIS index (IX_GUNLUKSATIS_TARIH))");
        else if (perProduct)
            sql += p.groupPlan(QStringLiteral("GUNLUKSATIS"), QStringLiteral("IX_GUNLUKSATIS_TARIH"));
        Params more;
        if (sql.contains(u":ilk"))
            more.append({QStringLiteral("ilk"), firstKey});
        list(table, sql, p, atLast, more, {}, filter, rows);
    });
    Q_EMIT stateChanged();
}

QString SoldLineRecordsDesk::exportList()
{
    return JournalDesk::exportList(columns(), QStringLiteral("satilan-urunler"), QStringLiteral("KAYIT"));
}

bool SoldLineRecordsDesk::deleteAll()
{
    books::SoldLines lines(connection());
    // The callback holds lines by reference, so it is valid only during this call.
    return JournalDesk::deleteAll([&] { return lines.removeAll(); });
}

} // namespace cash
