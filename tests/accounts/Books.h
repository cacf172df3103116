/*
 * Sets up the surroundings of an account-desk test and fills its tables. Shop opens the database,
 * makes a Till on its connection and then fixes the clock and the number locale. The insert
 * helpers each write in a work() call of their own, and rows() reads a query's result back for
 * checking.
 */
#pragma once
// A small shop for the account desks: a fresh database, the logged-in user,
// a scripted prompter and the context every account desk is made with.

#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "session/Context.h"
#include "ui/ScriptedPrompter.h"
#include "ui/Windows.h"
#include "TempDatabase.h"

#include <QtTest>

namespace books_test {

using Row = QHash<QString, fb::Value>;

inline const QString kCashier = QStringLiteral("AYŞE");

// With payments false the ODEME right is missing altogether rather than set to another value; the
// other two stay.
inline session::LoggedInUser user(bool payments = true)
{
    session::LoggedInUser u;
    u.id = 1;
    u.userName = kCashier;
    QHash<QString, QString> r{{QStringLiteral("TAHSILAT"), QStringLiteral("True")},
                              {QStringLiteral("ALIS"), QStringLiteral("True")}};
    if (payments)
        r.insert(QStringLiteral("ODEME"), QStringLiteral("True"));
    u.rights = session::Rights(std::move(r));
    return u;
}

// Reads the whole result into memory. Values are keyed by column name, so of two columns with the
// same name only the later one is kept; give them aliases.
inline QList<Row> rows(fb::Connection& c, const QString& sql)
{
    fb::Statement st(c, sql);
    st.open();
    QList<Row> out;
    while (st.next()) {
        Row r;
        for (int i = 0; i < st.columnCount(); ++i)
            r.insert(st.column(i).name, st.value(i));
        out << r;
    }
    return out;
}

inline void customer(fb::Connection& c, int no, const QString& name, const fb::Value& balance = {},
                     const QString& phone = {})
{
    c.work([&] {
        // The balance goes into both BAKIYE and KALAN. A null phone is stored as an empty
        // fb::Value, but an empty, non-null string is stored as text.
        fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, MUS_TEL, BAKIYE, KALAN, TUTAR) "
                                   "values (:no, :n, :t, :b, :b, 0)"),
                 {{QStringLiteral("no"), no}, {QStringLiteral("n"), name},
                  {QStringLiteral("t"), phone.isNull() ? fb::Value() : fb::Value(phone)}, {QStringLiteral("b"), balance}});
        // The generator past the numbers given here, as the program's own rows would leave it.
        fb::scalar(c, QStringLiteral("select gen_id(CARILER_MUSNO_GEN2, maxvalue(0, :no - gen_id(CARILER_MUSNO_GEN2, 0))) "
                                     "from rdb$database"), {{QStringLiteral("no"), no}});
    });
}

inline void supplier(fb::Connection& c, int no, const QString& name, double balance = 0)
{
    c.work([&] {
        fb::exec(c, QStringLiteral("insert into FIRMA (FIRMAID, ADI, TEL1, YETKILICEP, ADRES1, BAKIYE, KALAN, TUTAR) "
                                   "values (:no, :n, '0212 555', '0532 111', 'ÇARŞI 1', :b, :b, 0)"),
                 {{QStringLiteral("no"), no}, {QStringLiteral("n"), name}, {QStringLiteral("b"), balance}});
        // A step of 0 reads the generator without moving it. At 3 with number 7 it steps by 4 to
        // 7; at 9 the step is 0, so it does not go back.
        fb::scalar(c, QStringLiteral("select gen_id(FIRMA_FIRMAID_GEN, maxvalue(0, :no - gen_id(FIRMA_FIRMAID_GEN, 0))) "
                                     "from rdb$database"), {{QStringLiteral("no"), no}});
    });
}

// The cash book's latest row: BAKIYE 1000, TOPLAM 1500, ODTOP 10.
inline void cashRow(fb::Connection& c)
{
    // The key comes from the generator, so a further call adds a newer row. 'today' is the
    // database's own date, not the one set in core::Clock.
    c.work([&] {
        fb::exec(c, QStringLiteral("insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, TOPLAM, ODTOP) "
                                   "values (gen_id(KASA_KASID_GEN1, 1), 'today', 'x', 'x', 1000, 500, 1500, 10)"));
    });
}

// The context of one till: its connection for both the login and the sales side.
struct Till {
    explicit Till(fb::Connection& c, const QString& home, const session::LoggedInUser& u = user())
        : settings(home), context{settings, u, prompter, c, c, windows}
    {
    }
    // A leftover answer fails the test, since it means an expected prompt did not appear.
    ~Till() { QVERIFY2(prompter.remainingAnswers() == 0, "queued answers never asked for"); }
    // context is declared last because it is built from the three members above it, and members
    // are made in this order.
    core::Settings settings;
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    session::Context context;
};

struct Shop {
    Shop(const session::LoggedInUser& u = user()) : till(db.connection(), db.folder() + QStringLiteral("/home"), u)
    {
        core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    ~Shop() { core::Clock::reset(); }
    fb::Connection& conn() { return db.connection(); }
    // The namespace is needed, as the member's own name hides the free function.
    QList<Row> rows(const QString& sql) { return books_test::rows(conn(), sql); }
    int count(const QString& sql) { return fb::scalar(conn(), sql).toInt(); }

    // Must stay before till, which is made on this database's connection and has to be destroyed
    // first.
    testsupport::TempDatabase db;
    Till till;
};

} // namespace books_test
