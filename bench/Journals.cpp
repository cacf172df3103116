// rozezo-bench journals: the journal windows' desks on a shop's year: N
// sold-line rows (default 1,000,000), M receipts (default 200,000), one day
// end a day, and the cash book: C KASA rows and C cash movements (default
// 1,000,000 each). Timed, each on random days of the year: opening each window's
// desk (its first list), the one-day list, a week's range, a month's range,
// and the totals ("Toplam Satış" with the bars; the sold lines' amount,
// quantity and VAT totals; the cash book's totals with its list, and one
// entry booked under the latest row's lock). Beside them the floor: the same
// rows read by a bare indexed select of the same period. Then a year's
// receipts listed (the long list that shows its progress) and the exports:
// a month of sold lines and a year of receipts written into .xlsx files.

#include "Bench.h"

#include "books/CashBook.h"
#include "cash/CashBookDesk.h"
#include "cash/DaySalesDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/SoldLineRecordsDesk.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "session/Rights.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SpreadsheetProgram.h"

#include <QDir>
#include <QFileInfo>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace bench {

namespace {

// 2025 has 365 days, so kFirstDay plus 0 to kDays - 1 runs from 1 January to 31 December, and
// every row and period below stays inside that span.
const QDate kFirstDay(2025, 1, 1);
const int kDays = 365;

// Row i of n rows spread evenly over the year.
QDate dayOf(int i, int n)
{
    // Dividing by n + 1 keeps the result below kDays for i from 1 to n: with n = 1,000,000 the
    // last row gives 365,000,000 / 1,000,001 = 364, 31 December, where dividing by n would give
    // 365, a day past the year. The product is taken in 64 bits because a 32-bit int would
    // overflow from about 5.9 million rows.
    return kFirstDay.addDays(qint64(i) * kDays / (n + 1));
}

// Fills the tables in turn through one running transaction and returns the seconds taken, commits
// included. The loops share that transaction, so rows left over from one loop are committed
// together with the next loop's.
double fill(fb::Connection& c, int lines, int receipts, int cashRows)
{
    QElapsedTimer t;
    t.start();
    auto unit = std::make_unique<fb::Unit>(c);
    auto every = [&](int i) {
        // A commit every 20,000 steps bounds the size of a transaction. The assignment constructs
        // the new unit before it destroys the old one, so the old one has to be committed first.
        if (i % 20000 == 0) {
            unit->commit();
            unit = std::make_unique<fb::Unit>(c);
        }
    };
    fb::Statement line(c, QStringLiteral(
        "insert into GUNLUKSATIS (KAY_IDN, TARIH, BARKODNO, ADI, SATIS_FIYATI, SATISTUTARI, GRUBU, KASIYER, "
        "SATIS_ADEDI, STOKMEVCUTU, KDV) values (:id, :t, :b, :adi, :f, :f, 'KASİYER', :yon, 1, 99, :kdv)"));
    // The seed is fixed, so each build draws the same products in the same order and runs stay
    // comparable.
    QRandomGenerator rng(11);
    for (int i = 1; i <= lines; ++i) {
        const int p = int(rng.bounded(5000));
        const QDate d = dayOf(i, lines);
        // Quantity is 1, so :f serves as both price and amount. For p = 250 the barcode is that of
        // 251, the price 1.5 + 50 = 51.5 and the VAT 8% of it, 4.12. Every twentieth row is
        // 'giris', the others 'cikis'.
        line.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("t"), d)
            .bind(QStringLiteral("b"), barcodeOf(p + 1))
            .bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(p))
            .bind(QStringLiteral("f"), 1.5 + p % 100)
            .bind(QStringLiteral("yon"), i % 20 ? QStringLiteral("cikis") : QStringLiteral("giris"))
            .bind(QStringLiteral("kdv"), 0.08 * (1.5 + p % 100));
        line.execute();
        every(i);
    }
    // Picked by i % 6, so the doubled 'Pesin' takes a third of the receipts and each other manner
    // a sixth.
    const QString manners[] = {QStringLiteral("Pesin"), QStringLiteral("Pesin"), QStringLiteral("Kredikarti"),
                               QStringLiteral("cari"), QStringLiteral("iade"), QStringLiteral("iptal")};
    fb::Statement receipt(c, QStringLiteral(
        "insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
        "(:id, :id, :t, :tutar, 'PEŞİN', :s, 1, 'KASİYER')"));
    for (int i = 1; i <= receipts; ++i) {
        const QDate d = dayOf(i, receipts);
        // The offset is at most 39,999 seconds, 11:06:39 after 08:00, so the latest receipt is at
        // 19:06:39 and the time never carries it over into the next day.
        receipt.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("t"), QDateTime(d, QTime(8, 0)).addSecs(i % 40000))
            .bind(QStringLiteral("tutar"), 5.0 + i % 200)
            .bind(QStringLiteral("s"), manners[i % 6]);
        receipt.execute();
        every(i);
    }
    // The fixed parts add up to the day's total: 50 + 100 + 150 = 300.
    fb::Statement day(c, QStringLiteral(
        "insert into GUNGUNSATIS (TARIH, TUTAR, KASIYER, CARI, KREDIKARTI, NAKIT) values (:t, 300, 'KASİYER', "
        "50, 100, 150)"));
    for (int i = 0; i < kDays; ++i) {
        // At 21:00 the day end falls after the day's latest possible receipt. These 365 rows need
        // no commit of their own; they go in with the next one.
        day.bind(QStringLiteral("t"), QDateTime(kFirstDay.addDays(i), QTime(21, 0)));
        day.execute();
    }
    // The cash book: a KASA row per closing and a movement per row, over the year.
    fb::Statement kasa(c, QStringLiteral(
        "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, NAKIT, BAKIYE, KBAKIYE, CBAKIYE, TOPLAM, "
        "TAHTOP, ODTOP, GUNBASI, KAR) values (:id, :t, :id, 'Giris', 'Pesinsatis', 10, :b, 5, 5, :o, 0, 0, 0, 1)"));
    fb::Statement move(c, QStringLiteral(
        "insert into KASASETAY (KASDID, TARIH, TUTAR, ISLEMSEK, ISLEMTUR, KASIYER, MUSADI) values "
        "(:id, :t, :tutar, 'giris', 'tahsilat', 'KASİYER', 'MÜŞTERİ')"));
    for (int i = 1; i <= cashRows; ++i) {
        const QDate d = dayOf(i, cashRows);
        // TOPLAM is kept equal to BAKIYE plus the two fixed balances of 5: row 7 gets 107 and 117.
        kasa.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("t"), d)
            .bind(QStringLiteral("b"), 100.0 + i % 500)
            .bind(QStringLiteral("o"), 110.0 + i % 500);
        kasa.execute();
        // The movement shares the KASA row's number and day, so each step writes two rows and a
        // transaction here holds up to 40,000.
        move.bind(QStringLiteral("id"), i).bind(QStringLiteral("t"), d).bind(QStringLiteral("tutar"), 1.0 + i % 90);
        move.execute();
        every(i);
    }
    // Commits what has gathered since the last multiple of 20,000; without it those rows would not
    // be kept.
    unit->commit();
    // The ids above were written by hand, so both generators are moved up to the last one used.
    // The next draw by one then gives cashRows + 1 instead of repeating an existing id.
    fb::exec(c, QStringLiteral("set generator KASA_KASID_GEN1 to %1").arg(cashRows));
    fb::exec(c, QStringLiteral("set generator KASASETAY_KASDID_GEN to %1").arg(cashRows));
    return double(t.elapsed()) / 1000.0;
}

// Microseconds of each run of `what` on `samples` random end days.
std::vector<double> timed(int samples, cash::JournalDesk& desk, int rangeDays, const std::function<void()>& what)
{
    // The same seed and the same single draw per sample as in floorOf, so for equal samples and
    // rangeDays a desk and its floor are measured on the same periods in the same order.
    QRandomGenerator rng(3);
    std::vector<double> us;
    for (int i = 0; i < samples; ++i) {
        // For a range of 30 the end falls on day 30 to 364, so the start never comes before 1
        // January. For a range of 364 the draw is always 0 and each sample covers the whole year.
        const QDate end = kFirstDay.addDays(rangeDays + int(rng.bounded(kDays - rangeDays)));
        // The dates are set before the timer starts, so only the listing itself is measured. The
        // last sample's period stays set on the desk afterwards.
        desk.setEndDate(end);
        desk.setStartDate(end.addDays(-rangeDays));
        QElapsedTimer t;
        t.start();
        what();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return us;
}

// The floor: the period's rows of a table read by a bare select on the date index.
std::vector<double> floorOf(fb::Connection& c, const QString& table, int samples, int rangeDays)
{
    // TARIH can carry a time of day, so the upper bound is the day after the end, excluded; a
    // comparison with the end date itself would lose that day's rows after midnight. The table
    // name is put into the text because SQL parameters can stand only for values.
    fb::Statement st(c, QStringLiteral("select * from %1 where TARIH >= :bas and TARIH < :son").arg(table));
    QRandomGenerator rng(3);
    std::vector<double> us;
    for (int i = 0; i < samples; ++i) {
        const QDate end = kFirstDay.addDays(rangeDays + int(rng.bounded(kDays - rangeDays)));
        QElapsedTimer t;
        t.start();
        st.bind(QStringLiteral("bas"), end.addDays(-rangeDays)).bind(QStringLiteral("son"), end.addDays(1));
        st.open();
        // Rows are fetched but no column is read, so the floor holds the query and the fetching
        // without any conversion of values.
        while (st.next()) {
        }
        st.close();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return us;
}

} // namespace

// Builds the year's database, times the desks against it, reports each series and drops the
// database. The order matters: the entries booked for the cash book stay in the tables while the
// later lists are measured.
int benchJournals(int lines, int receipts, int cashRows, int samples, const QString& dirArg)
{
    // Declared before the connection and so destroyed after it: the temporary folder is removed
    // only once the connection is gone.
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    createBenchDatabase(c, dir, QStringLiteral("journals.gdb"));
    const double built = fill(c, lines, receipts, cashRows);
    // Switched on after the fill, so the bulk load is already done when the entries timed below
    // start to pay for synchronous writes at commit.
    c.setForcedWrites(true);
    // Noon of the last filled day, so that core::Clock::today() falls inside the year's data
    // whatever the real date is.
    core::Clock::set(QDateTime(kFirstDay.addDays(kDays - 1), QTime(12, 0)));
    const QJsonObject sizes{{QStringLiteral("lines"), lines}, {QStringLiteral("receipts"), receipts},
                            {QStringLiteral("cash_rows"), cashRows}, {QStringLiteral("build_s"), built}};
    session::LoggedInUser cashier;
    cashier.userName = QStringLiteral("KASİYER");

    ui::ScriptedPrompter prompter;
    // Each sample builds a new desk and shows it, so construction counts as part of opening. The
    // desk is destroyed at the end of the pass, after the time was taken. The parameter is auto
    // because each caller returns a different desk type.
    auto opened = [&](auto make) {
        std::vector<double> us;
        for (int i = 0; i < samples; ++i) {
            QElapsedTimer t;
            t.start();
            auto desk = make();
            desk->show();
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        return us;
    };
    report(QStringLiteral("journals.receipts_open"),
           opened([&] { return std::make_unique<cash::ReceiptRecordsDesk>(c, prompter); }), sizes);
    report(QStringLiteral("journals.sold_lines_open"),
           opened([&] { return std::make_unique<cash::SoldLineRecordsDesk>(c, prompter); }), sizes);
    report(QStringLiteral("journals.day_sales_open"),
           opened([&] { return std::make_unique<cash::DaySalesDesk>(c, prompter); }), sizes);
    report(QStringLiteral("journals.cash_book_open"),
           opened([&] { return std::make_unique<cash::CashBookDesk>(c, cashier, prompter); }), sizes);
    {
        // One collection: the movement and the latest row's change, committed (forced writes on).
        cash::CashBookDesk book(c, cashier, prompter);
        book.show();
        std::vector<double> us;
        for (int i = 0; i < samples; ++i) {
            // Both answers are given before the timer starts, one amount and one name for each
            // collection; the amount is the 5 that the floor books as well.
            prompter.answerInput(QStringLiteral("5"));
            prompter.answerInput(QStringLiteral("MÜŞTERİ"));
            QElapsedTimer t;
            t.start();
            book.collect();
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        report(QStringLiteral("journals.cash_book_entry"), us, sizes);
        // Its floor: the same two writes as bare statements in a unit of their own.
        std::vector<double> bare;
        for (int i = 0; i < samples; ++i) {
            QElapsedTimer t;
            t.start();
            c.work([&] {
                // Constructed inside the unit on every run, so its setup counts towards the floor,
                // as does the commit.
                books::CashBook cb(c);
                cb.appendMove({core::Clock::today().startOfDay(), 5, QStringLiteral("giris"), QStringLiteral("tahsilat"),
                               cashier.userName, QStringLiteral("MÜŞTERİ")});
                cb.adjust({5, 5, 0, 0});
            });
            bare.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        report(QStringLiteral("floor.cash_book_entry"), bare, sizes);
    }

    // Both ends of a period are included, so 7 and 30 days back make 8 and 31 days, and the
    // reports are named with range + 1.
    for (int range : {7, 30}) {
        const QJsonObject days{{QStringLiteral("days"), range + 1}};
        const QString r = QString::number(range + 1);
        cash::ReceiptRecordsDesk receiptsDesk(c, prompter);
        // The one-day reports carry no range in their name, so each is reported twice, once per
        // pass, on different random days.
        report(QStringLiteral("journals.receipts_day"), timed(samples, receiptsDesk, range, [&] { receiptsDesk.byDate(); }));
        report(QStringLiteral("journals.receipts_range_") + r,
               timed(samples, receiptsDesk, range, [&] { receiptsDesk.betweenDates(); }), days);
        report(QStringLiteral("journals.receipts_sale_type_") + r,
               timed(samples, receiptsDesk, range, [&] { receiptsDesk.bySaleType(); }), days);
        report(QStringLiteral("floor.receipts_range_") + r, floorOf(c, QStringLiteral("SATIS"), samples, range), days);

        cash::SoldLineRecordsDesk linesDesk(c, prompter);
        report(QStringLiteral("journals.sold_lines_day"), timed(samples, linesDesk, range, [&] { linesDesk.byDate(); }));
        // An untimed list, on the period that the last one-day sample left set.
        linesDesk.betweenDates();
        report(QStringLiteral("journals.sold_lines_range_") + r,
               timed(samples, linesDesk, range, [&] { linesDesk.betweenDates(); }), days);
        // One sample covers all three totals and the two full fetches between them, so its figure
        // is their sum and not the cost of a single total.
        report(QStringLiteral("journals.sold_lines_totals_") + r, timed(samples, linesDesk, range, [&] {
                   linesDesk.totalAmount();
                   linesDesk.dataset()->fetchAll();
                   linesDesk.totalQuantity();
                   linesDesk.dataset()->fetchAll();
                   linesDesk.totalVat();
               }),
               days);
        report(QStringLiteral("floor.sold_lines_range_") + r,
               floorOf(c, QStringLiteral("GUNLUKSATIS"), samples, range), days);

        cash::CashBookDesk bookDesk(c, cashier, prompter);
        report(QStringLiteral("journals.cash_book_day"), timed(samples, bookDesk, range, [&] { bookDesk.byDate(); }));
        report(QStringLiteral("journals.cash_book_range_") + r,
               timed(samples, bookDesk, range, [&] { bookDesk.betweenDates(); }), days);
        report(QStringLiteral("floor.cash_book_range_") + r, floorOf(c, QStringLiteral("KASASETAY"), samples, range),
               days);

        cash::DaySalesDesk daysDesk(c, prompter);
        // The list and the days() call are measured as one figure.
        report(QStringLiteral("journals.day_sales_range_") + r, timed(samples, daysDesk, range, [&] {
                   daysDesk.betweenDates();
                   daysDesk.days();
               }),
               days);
    }
    {
        // The long list: a year of receipts, read in pages with its progress.
        const QJsonObject year{{QStringLiteral("days"), kDays}};
        // With kDays - 1 days back only one period fits, so every sample lists 1 January to 31
        // December again.
        cash::ReceiptRecordsDesk receiptsDesk(c, prompter);
        report(QStringLiteral("journals.receipts_range_365"),
               timed(samples, receiptsDesk, kDays - 1, [&] { receiptsDesk.betweenDates(); }), year);
        report(QStringLiteral("floor.receipts_range_365"), floorOf(c, QStringLiteral("SATIS"), samples, kDays - 1),
               year);
    }
    {
        // The exports, the file handed to a program that opens nothing. Few
        // runs: a year's receipts take seconds each.
        struct Program : ui::SpreadsheetProgram {
            bool open(const QString&) override { return true; }
        } program;
        const QString exports = dir + QStringLiteral("/export");
        // At least one run even when samples is 0, at most three: 50 samples give 3.
        const int runs = std::max(1, std::min(samples, 3));
        // Lists the period once, untimed, then times only write(). Periods end on the year's last
        // day: rangeDays 30 gives 1 to 31 December.
        auto exported = [&](const QString& name, cash::JournalDesk& desk, int rangeDays, const QString& table,
                            const std::function<void()>& list, const std::function<QString()>& write) {
            desk.setExportFolder(exports);
            desk.setSpreadsheetProgram(program);
            desk.setEndDate(kFirstDay.addDays(kDays - 1));
            desk.setStartDate(kFirstDay.addDays(kDays - 1 - rangeDays));
            list();
            std::vector<double> us;
            qint64 bytes = 0;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                const QString path = write();
                us.push_back(double(t.nsecsElapsed()) / 1000.0);
                // An empty path means that no file was written. qFatal ends the program here, with
                // the prompter's texts as the explanation, so a failed export never enters the
                // figures.
                if (path.isEmpty())
                    qFatal("the export wrote nothing: %s", qPrintable(prompter.texts().join(u' ')));
                // The size is read before the file is removed; the last run's size is the one
                // reported.
                bytes = QFileInfo(path).size();
                QFile::remove(path);
            }
            // The row count comes from the table itself, with the floor's half-open bounds, and
            // not from the desk's list. With 1,000,000 sold lines, 31 days hold about 84,900.
            const qint64 rows = fb::scalar(c, QStringLiteral("select count(*) from %1 where TARIH >= :bas and "
                                                             "TARIH < :son")
                                                  .arg(table),
                                           {{QStringLiteral("bas"), desk.startDate()},
                                            {QStringLiteral("son"), desk.endDate().addDays(1)}})
                                    .toInt();
            report(name, us, {{QStringLiteral("days"), rangeDays + 1}, {QStringLiteral("rows"), rows},
                              {QStringLiteral("file_bytes"), bytes}});
        };
        cash::SoldLineRecordsDesk linesDesk(c, prompter);
        exported(QStringLiteral("journals.sold_lines_export_31"), linesDesk, 30, QStringLiteral("GUNLUKSATIS"),
                 [&] { linesDesk.betweenDates(); }, [&] { return linesDesk.exportList(); });
        cash::ReceiptRecordsDesk receiptsDesk(c, prompter);
        exported(QStringLiteral("journals.receipts_export_365"), receiptsDesk, kDays - 1, QStringLiteral("SATIS"),
                 [&] { receiptsDesk.betweenDates(); }, [&] { return receiptsDesk.exportList(); });
    }
    // The desks all lived in inner scopes, so none of them is left when the database is dropped.
    c.drop();
    return 0;
}

} // namespace bench
