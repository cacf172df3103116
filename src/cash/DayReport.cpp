/*
 * Gathers the figures of one shop day for the Z report in two passes over the database. The first
 * sums the receipts by the way they closed and remembers that way under each receipt number; the
 * second sums the sale lines by VAT rate and looks there to leave out lines of receipts that were
 * not sales, so the passes cannot change places. Sums are held in whole kuruş and divided by 100
 * only when they enter the report.
 */
#include "cash/DayReport.h"

#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <map>

namespace cash {

namespace {

using core::Numbers;

const QString kSold = QStringLiteral("Pesin");
const QString kCard = QStringLiteral("Kredikarti");
const QString kAccount = QStringLiteral("cari");
const QString kCancelled = QStringLiteral("iptal");
const QString kDepositRefund = QStringLiteral("cikis");
// Three spellings count as a return; the comparison is exact, letter case included.
const QSet<QString> kReturns{QStringLiteral("iade"), QStringLiteral("Müşteriden İade"),
                             QStringLiteral("musteriden iade")};

// The journal's direction words.
const QString kIn = QStringLiteral("giris");
// The leading space belongs to the word as compared; without it these lines would be added as
// sales.
const QString kReturned = QStringLiteral(" Giris");
const QString kCustomerReturned = QStringLiteral(" M.İade");

bool isSale(const QString& manner)
{
    return manner == kSold || manner == kCard || manner == kAccount;
}

// The keys of the day, and its first date when it has one.
QString window(const QString& key, const QString& date, const books::ShopDay& day)
{
    // The lower key is left out and the upper one taken: after 120 and up to 185 reads keys 121 to
    // 185, so a day starting after 185 counts no row twice.
    QString w = QStringLiteral("%1 > :after and %1 <= :upto").arg(key);
    if (day.since.isValid())
        w += QStringLiteral(" and %1 >= :since").arg(date);
    return w;
}

void bindWindow(fb::Statement& st, qint64 after, qint64 upTo, const books::ShopDay& day)
{
    st.bind(QStringLiteral("after"), after).bind(QStringLiteral("upto"), upTo);
    // Must test the same condition as window(), which puts :since in the text only for a valid
    // date.
    if (day.since.isValid())
        st.bind(QStringLiteral("since"), day.since.startOfDay());
}

qint64 kurus(const fb::Value& v)
{
    return v.isNull() ? 0 : Numbers::kurus(v.toDouble());
}

double money(qint64 kurus)
{
    return double(kurus) / 100;
}

} // namespace

double DayReport::net() const
{
    // Added in kuruş, so the total equals the sum of the printed rates without binary drift.
    qint64 k = 0;
    for (const VatRateSales& r : vat)
        k += Numbers::kurus(r.net);
    return money(k);
}

double DayReport::vatTotal() const
{
    qint64 k = 0;
    for (const VatRateSales& r : vat)
        k += Numbers::kurus(r.vat);
    return money(k);
}

double DayReport::sales() const
{
    // Returns are taken off: 500 cash, 300 card and 100 on account less 40 returned give 860.
    return money(Numbers::kurus(cashSales) + Numbers::kurus(cardSales) + Numbers::kurus(accountSales)
                 - Numbers::kurus(returns));
}

DayReport readDayReport(fb::Connection& c, const books::ShopDay& day, const books::CashBalances& totals)
{
    DayReport r;
    r.totals = totals;
    r.shop = core::ShopDetails::read(c);

    // The receipts, and how each number closed.
    QHash<qint64, QString> closedAs;
    qint64 cash = 0, card = 0, account = 0, returns = 0, cancelled = 0;
    {
        fb::Statement st(c, QStringLiteral("select s.FIS_NO, s.TUTAR, s.SAT_SEKLI, m.NAKIT, m.KREDIKARTI from SATIS s "
                                           "left join KARISIKTAHSILAT m on m.SATIS_ID = s.SATIS_ID where ")
                                + window(QStringLiteral("s.SATIS_ID"), QStringLiteral("s.TARIH"), day));
        bindWindow(st, day.saleAfter, day.saleUpTo, day);
        st.open();
        while (st.next()) {
            const fb::Value number = st.value(0);
            const qint64 amount = kurus(st.value(1));
            const QString manner = st.value(2).toString();
            // Passed over first, so a deposit refund neither counts as a receipt nor widens the
            // number range.
            if (manner == kDepositRefund)
                continue;
            if (!number.isNull()) {
                const qint64 n = number.toInt();
                // 0 stands for no number yet: receipts 7, 3 and 9 give first 3 and last 9.
                if (r.firstReceipt == 0 || n < r.firstReceipt)
                    r.firstReceipt = n;
                r.lastReceipt = std::max(r.lastReceipt, n);
            }
            // A cancelled receipt has already widened the number range, but its amount is kept
            // apart from the sales.
            if (manner == kCancelled) {
                ++r.cancelled;
                cancelled += amount;
                continue;
            }
            ++r.receipts;
            if (!number.isNull())
                closedAs.insert(number.toInt(), manner);
            // A joined row means a mixed payment, split by its own two amounts: a receipt of 100
            // paid 60 in cash and 40 by card adds to both. Without such a row the left join gives
            // null and the whole amount is cash.
            if (manner == kSold && !st.value(3).isNull()) {
                cash += kurus(st.value(3));
                card += kurus(st.value(4));
            } else if (manner == kSold) {
                cash += amount;
            } else if (manner == kCard) {
                card += amount;
            } else if (manner == kAccount) {
                account += amount;
            } else if (kReturns.contains(manner)) {
                returns += amount;
            }
        }
        st.close();
    }
    r.cashSales = money(cash);
    r.cardSales = money(card);
    r.accountSales = money(account);
    r.returns = money(returns);
    r.cancelledAmount = money(cancelled);

    // The lines, by VAT rate (in hundredths of a percent): base and VAT in kuruş.
    struct Sum {
        qint64 net = 0, vat = 0;
    };
    // Keyed by a whole number, as equal rates held as doubles might not compare equal; the map's
    // order also lists the rates from lowest to highest.
    std::map<qint64, Sum> byRate;
    {
        fb::Statement st(c, QStringLiteral(
            "select g.SATISNO, g.KASIYER, g.SATISTUTARI, g.KDV, g.NETF, g.KDVORANI, "
            "iif(g.KDVORANI is null, (select first 1 s.KDV from STOK s where s.STOK_BARKOD = g.BARKODNO), null) "
            "from GUNLUKSATIS g where ") + window(QStringLiteral("g.KAY_IDN"), QStringLiteral("g.TARIH"), day));
        bindWindow(st, day.lineAfter, day.lineUpTo, day);
        st.open();
        while (st.next()) {
            const QString direction = st.value(1).toString();
            if (direction == kIn)
                continue;
            const bool back = direction == kReturned || direction == kCustomerReturned;
            // Returned lines skip this test. A line without a number, or whose number is not in
            // closedAs, is kept.
            if (!back && !st.value(0).isNull()) {
                const auto closed = closedAs.constFind(st.value(0).toInt());
                if (closed != closedAs.constEnd() && !isSale(*closed))
                    continue;
            }
            const qint64 amount = kurus(st.value(2));
            double rate = 0;
            qint64 vat = 0, net = amount;
            if (!st.value(5).isNull()) {
                rate = st.value(5).toDouble();
                vat = kurus(st.value(3));
                // Without a stored base, it is what remains of the amount after the stored VAT.
                net = st.value(4).isNull() ? amount - vat : kurus(st.value(4));
            } else {
                // Written before the rate was kept: the product's rate, else the
                // one the row's VAT shows; the VAT inside the amount at that rate.
                if (!st.value(6).isNull())
                    rate = st.value(6).toDouble();
                else if (!st.value(3).isNull() && !st.value(4).isNull() && st.value(4).toDouble() != 0)
                    rate = std::round(100 * st.value(3).toDouble() / st.value(4).toDouble());
                // A rate that makes no sense becomes 0, which leaves the whole amount as base and
                // keeps the divisor below at 100 or more.
                if (!std::isfinite(rate) || rate < 0)
                    rate = 0;
                // The amount includes the VAT: 120.00 at 20 percent holds 120 * 20 / 120 = 20.00.
                // The base is then the remainder, 100.00, so the two add up to the amount exactly.
                vat = rate == 0 ? 0 : Numbers::kurus(money(amount) * rate / (100 + rate));
                net = amount - vat;
            }
            Sum& s = byRate[std::llround(rate * 100)];
            // Returned lines are subtracted, so a rate with more returned than sold ends below
            // zero.
            s.net += back ? -net : net;
            s.vat += back ? -vat : vat;
        }
        st.close();
    }
    for (const auto& [rate, sum] : byRate)
        r.vat << VatRateSales{double(rate) / 100, money(sum.net), money(sum.vat)};
    return r;
}

} // namespace cash
