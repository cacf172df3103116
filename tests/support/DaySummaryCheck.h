#pragma once
// The day summaries held against a recount from the journals themselves:
// GUNLUKSATISOZET against GUNLUKSATIS (lines, lines with a VAT, the VAT per
// day) and SATISOZET against SATIS (receipts and their amount per day and
// sale type). differences() lists every day (and type) where they part,
// empty when the summaries are exact; amounts agree to 1e-6 (they are sums
// of the same doubles in another order).

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QMap>
#include <QStringList>
#include <cmath>

namespace testsupport {

namespace daysummary {

// Per key: the counts and the sum, as one query gives them (key, n, m, sum).
inline QMap<QString, QList<double>> figures(fb::Connection& c, const QString& sql)
{
    QMap<QString, QList<double>> out;
    fb::Statement st(c, sql);
    st.open();
    while (st.next()) {
        QList<double> v;
        for (int i = 1; i < st.columnCount(); ++i)
            v << st.value(i).toDouble();
        if (std::any_of(v.cbegin(), v.cend(), [](double x) { return std::abs(x) > 1e-9; }))
            out.insert(st.value(0).toString(), v); // a day whose rows all went counts as none
    }
    return out;
}

inline QStringList compare(const QString& what, const QMap<QString, QList<double>>& kept,
                           const QMap<QString, QList<double>>& counted)
{
    QStringList out;
    QStringList keys = kept.keys() + counted.keys();
    keys.removeDuplicates();
    for (const QString& k : keys) {
        const QList<double> a = kept.value(k), b = counted.value(k);
        bool same = a.size() == b.size();
        for (int i = 0; same && i < a.size(); ++i)
            same = std::abs(a[i] - b[i]) <= 1e-6;
        if (!same) {
            auto text = [](const QList<double>& v) {
                QStringList s;
                for (double x : v)
                    s << QString::number(x, 'g', 12);
                return s.join(u'/');
            };
            out << QStringLiteral("%1 %2: kept %3, counted %4").arg(what, k, text(a), text(b));
        }
    }
    return out;
}

} // namespace daysummary

inline QStringList daySummaryDifferences(fb::Connection& c)
{
    using namespace daysummary;
    const QString day = QStringLiteral(
        "cast(DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', TARIH), TIMESTAMP '2000-01-01') as varchar(30))");
    QStringList out = compare(
        QStringLiteral("GUNLUKSATIS"),
        figures(c, QStringLiteral("select cast(GUN as varchar(30)), sum(SATIR), sum(KDVSATIR), sum(KDV) "
                                  "from GUNLUKSATISOZET group by GUN")),
        figures(c, QStringLiteral("select %1, count(*), count(KDV), coalesce(sum(KDV), 0) from GUNLUKSATIS "
                                  "where TARIH is not null group by 1")
                       .arg(day)));
    out += compare(
        QStringLiteral("SATIS"),
        figures(c, QStringLiteral("select cast(GUN as varchar(30)) || ' ' || coalesce(SAT_SEKLI, '<null>'), "
                                  "sum(ADET), sum(TUTAR) from SATISOZET group by GUN, SAT_SEKLI")),
        figures(c, QStringLiteral("select %1 || ' ' || coalesce(SAT_SEKLI, '<null>'), count(*), "
                                  "coalesce(sum(TUTAR), 0) from SATIS where TARIH is not null group by 1")
                       .arg(day)));
    return out;
}

} // namespace testsupport
