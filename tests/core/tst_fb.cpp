// ctest-label: db
// The Firebird access layer against a real embedded database: typed values,
// named parameters, Turkish text, units of work and the transactions they
// choose, lock conflicts, failures.

#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "core/fb/Statistics.h"

#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <memory>
#include <thread>
#include <QtTest>

using fb::Value;

// Most tests follow one pattern: create a small table, act through the connection c, and read the
// result back as plain values. Where it matters what is committed, a second connection to the same
// file does the reading, since it cannot see the open work of the first. Expected failures are
// caught as fb::Error and told apart by kind, because callers decide by kind and not by message.
class FbTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. Some failure cases attach without making a
    // TempDatabase, and they too need the embedded engine ready.
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void typedValuesRoundTrip()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral(
            "create table T (I integer, S smallint, D double precision, V varchar(20), W date);"));
        // W is declared as date, yet the value must come back with its time of day and the 250
        // milliseconds. A value at midnight would not show a lost time part.
        const QDateTime when(QDate(2026, 12, 20), QTime(14, 35, 12, 250));
        fb::Statement ins(c, QStringLiteral("insert into T (I, S, D, V, W) values (:i, :s, :d, :v, :w)"));
        // 2147483647 is the largest 32-bit integer, so a conversion that narrows or overflows
        // would show here.
        ins.bind(QStringLiteral("i"), 2147483647).bind(QStringLiteral("s"), -7).bind(QStringLiteral("d"), 1234.5678)
            .bind(QStringLiteral("v"), QStringLiteral("kıyma")).bind(QStringLiteral("w"), when);
        QCOMPARE(ins.execute(), 1);
        // The prepared statement is used again. Parameters without a binding go in as null, so old
        // values must not leak from the first execution into the second row.
        ins.clearBindings();
        QCOMPARE(ins.execute(), 1); // all null

        // "nulls last" fixes the order: the filled row comes first and the empty one second, as
        // the checks below expect.
        fb::Statement sel(c, QStringLiteral("select I, S, D, V, W from T order by I nulls last"));
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(QStringLiteral("I")).toInt(), 2147483647);
        // A smallint is delivered as the same value type as an integer, so callers need not tell
        // the two apart.
        QCOMPARE(sel.value(QStringLiteral("S")).type(), Value::Type::Integer);
        QCOMPARE(sel.value(QStringLiteral("S")).toInt(), -7);
        QCOMPARE(sel.value(QStringLiteral("D")).toDouble(), 1234.5678);
        QCOMPARE(sel.value(QStringLiteral("V")).toString(), QStringLiteral("kıyma"));
        QCOMPARE(sel.value(QStringLiteral("W")).toDateTime(), when);
        QVERIFY(sel.next());
        for (int i = 0; i < 5; ++i)
            QVERIFY(sel.value(i).isNull());
        QVERIFY(!sel.next());
        // The column description is still available after the last row. The width is the declared
        // 20 characters, and the relation names the table the column comes from.
        QCOMPARE(sel.column(3).width, 20);
        QCOMPARE(sel.column(3).relation, QStringLiteral("T"));
    }

    void namedParameters()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer, B varchar(20));"));
        fb::exec(c, QStringLiteral("insert into T (A, B) values (:a, ':not_a_param')"), {{QStringLiteral("a"), 1}});
        fb::exec(c, QStringLiteral("insert into T (A, B) values (:a, 'x')"), {{QStringLiteral("a"), 2}});
        // One name standing twice, a ':' inside a string and a comment are not parameters.
        fb::Statement st(c, QStringLiteral("select count(*) from T where A = :n or A = :n + 1 -- :ignored\n"));
        // The name appears twice in the statement but is listed once, and in upper case.
        QCOMPARE(st.parameterNames(), QStringList{QStringLiteral("N")});
        // bind() accepts the name with or without its colon and in either case. One binding serves
        // both places: with N = 1 the condition is A = 1 or A = 2, which counts two rows.
        st.bind(QStringLiteral(":N"), 1);
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(0).toInt(), 2);
        QCOMPARE(fb::scalar(c, QStringLiteral("select B from T where A = 1")).toString(), QStringLiteral(":not_a_param"));
        // Text converts to the parameter's type in the engine.
        QCOMPARE(fb::scalar(c, QStringLiteral("select A from T where A = :a"), {{QStringLiteral("a"), QStringLiteral("2")}}).toInt(), 2);
        // A misspelt parameter name must fail at bind(). If it were ignored, the real parameter
        // would stay null and the statement would quietly do the wrong thing.
        try {
            st.bind(QStringLiteral("missing"), 1);
            QFAIL("an unknown parameter was accepted");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::Usage);
        }
    }

    void turkishTextAndCodePage()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (V varchar(40));"));
        // Mixes the letters particular to Turkish with the euro sign, a dash and quotation marks.
        // Each is a single byte in the Turkish code page but two or three in UTF-8, so the byte
        // count below tells the two encodings apart.
        const QString turkish = QStringLiteral("ŞEKER İÇECEK ğüıöç Ğ € — «»");
        fb::exec(c, QStringLiteral("insert into T (V) values (:v)"), {{QStringLiteral("v"), turkish}});
        QCOMPARE(fb::scalar(c, QStringLiteral("select V from T")).toString(), turkish);
        // Stored in the Turkish code page: one byte per character.
        QCOMPARE(fb::scalar(c, QStringLiteral("select octet_length(V) from T")).toInt(), turkish.size());
        try {
            // Cyrillic letters have no place in the Turkish code page. The text must be refused as
            // a whole, not stored with question marks in place of the letters.
            fb::exec(c, QStringLiteral("insert into T (V) values (:v)"), {{QStringLiteral("v"), QStringLiteral("Привет")}});
            QFAIL("a Cyrillic text was stored in the Turkish code page");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::Transliteration);
            // Said in Turkish: the engine's English words would reach the cashier.
            QVERIFY2(e.message().contains(QStringLiteral("Türkçe kod sayfasında")), qPrintable(e.message()));
        }
        // Only the Turkish row is there; the refused insert left nothing behind.
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from T")).toInt(), 1);
    }

    // A unit's rows are another connection's once it commits; a cursor read
    // outside any unit lives on across the commit, and one a unit opened
    // carries on after the unit at the row it had reached.
    void unitsCommitAndCursorsCarryOn()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer);"));
        fb::Connection other;
        other.attach(db.params());
        // No unit is open, so each insert commits by itself. That is why the second connection
        // counts these five rows below.
        for (int i = 1; i <= 5; ++i)
            fb::exec(c, QStringLiteral("insert into T (A) values (:a)"), {{QStringLiteral("a"), i}});

        // This cursor is opened before the unit and read on after it, while the next one is opened
        // within the unit. The two show that a commit closes neither.
        fb::Statement outside(c, QStringLiteral("select A from T order by A"));
        outside.open();
        QVERIFY(outside.next());
        fb::Statement inside(c, QStringLiteral("select A from T order by A"));
        {
            fb::Unit unit(c);
            fb::exec(c, QStringLiteral("insert into T (A) values (6)"));
            // The sixth row is not committed yet, so the other connection still counts 5.
            QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from T")).toInt(), 5);
            // Inside the unit its own row is seen.
            QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from T")).toInt(), 6);
            // Opened after the insert, so this cursor covers six rows. Two are read inside the
            // unit and the other four after the commit, without repeating or skipping one.
            inside.open();
            QVERIFY(inside.next());
            QVERIFY(inside.next());
            QCOMPARE(inside.value(0).toInt(), 2);
            unit.commit();
        }
        QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from T")).toInt(), 6);
        QCOMPARE(inside.value(0).toInt(), 2); // the current row stays readable
        QList<qint64> rest;
        while (inside.next())
            rest << inside.value(0).toInt();
        QCOMPARE(rest, (QList<qint64>{3, 4, 5, 6}));
        rest.clear();
        while (outside.next())
            rest << outside.value(0).toInt();
        // Sorted when it was opened: the row committed later is not among them.
        QCOMPARE(rest, (QList<qint64>{2, 3, 4, 5}));
        // Generators stand outside transactions: drawn outside a unit too.
        c.executeScript(QStringLiteral("create generator G;"));
        QCOMPARE(c.nextValue(QStringLiteral("G")), 1);
    }

    // A row another transaction holds is waited for: when the holder commits
    // within the wait, the statement goes through on the committed value;
    // when it holds on, the statement fails as a lock conflict, in Turkish.
    void heldRowIsWaitedFor_data()
    {
        // The two rows use the same table and the same wait and differ only in whether the first
        // writer lets go in time.
        QTest::addColumn<bool>("holderCommits");
        QTest::newRow("the holder commits during the wait") << true;
        QTest::newRow("the holder holds on") << false;
    }

    void heldRowIsWaitedFor()
    {
        QFETCH(bool, holderCommits);
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer not null primary key, Q double precision);"));
        fb::exec(c, QStringLiteral("insert into T (A, Q) values (1, 10)"));
        fb::Connection other;
        other.attach(db.params());
        // The second writer waits at most 800 milliseconds for a held row. The holder's 200
        // milliseconds below fit well inside that, which leaves room on a slow machine.
        other.setLockWait(800);
        // Held by pointer so that the test chooses when the unit ends: the thread can commit it
        // during the wait, or reset() can drop it uncommitted afterwards.
        auto holding = std::make_unique<fb::Unit>(c);
        fb::exec(c, QStringLiteral("update T set Q = Q - 1 where A = 1"));
        std::thread holder;
        if (holderCommits)
            holder = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                holding->commit();
            });
        QElapsedTimer clock;
        clock.start();
        // The update runs on this thread and blocks here, so the commit has to come from the other
        // one.
        try {
            fb::exec(other, QStringLiteral("update T set Q = Q - 2 where A = 1"));
            QVERIFY2(holderCommits, "the second writer went through a held row");
        } catch (const fb::Error& e) {
            QVERIFY2(!holderCommits, qPrintable(e.message()));
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
            QCOMPARE(e.message(), fb::Connection::kBusy);
            // A shorter time would mean that the statement gave up at once instead of waiting.
            QVERIFY(clock.elapsed() >= 800);
        }
        // The thread must end before the unit is released below, because it uses that unit. A
        // std::thread destroyed while still joinable would also end the program.
        if (holder.joinable())
            holder.join();
        // Without a commit this rolls the first update back. The value is then 10 again; with the
        // commit it is 10 - 1 - 2 = 7, which shows that the second writer worked on the committed
        // 9.
        holding.reset();
        QCOMPARE(fb::scalar(c, QStringLiteral("select Q from T")).toDouble(), holderCommits ? 7.0 : 10.0);
        // A row lock is taken inside a unit only: outside, nothing would hold it.
        fb::Statement lock(c, QStringLiteral("select Q from T where A = 1 with lock"));
        try {
            lock.open();
            QFAIL("a select with lock ran outside a unit");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::Usage);
        }
    }

    void workIsOneUnit()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer not null primary key);"));
        c.work([&] { fb::exec(c, QStringLiteral("insert into T (A) values (1)")); });
        // The first insert of this unit is valid and the second repeats key 1. Both must go, so
        // the list read afterwards is "1" and not "1,2".
        QVERIFY_THROWS_EXCEPTION(fb::Error, c.work([&] {
            fb::exec(c, QStringLiteral("insert into T (A) values (2)"));
            fb::exec(c, QStringLiteral("insert into T (A) values (1)")); // key violation
        }));
        QCOMPARE(fb::scalar(c, QStringLiteral("select list(A) from T")).toString(), QStringLiteral("1"));
        // The same violation outside a unit. It must carry its own error kind, and the connection
        // must still work after the rollback above.
        try {
            fb::exec(c, QStringLiteral("insert into T (A) values (1)"));
            QFAIL("duplicate key accepted");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::KeyViolation);
        }
    }

    // A unit inside another joins it: it commits nothing of its own, and when
    // it fails the outer unit cannot commit either, even if the failure was caught.
    void innerUnitsJoin_data()
    {
        // The text picks the way the outer unit ends; the body branches on it.
        QTest::addColumn<QString>("outerEnd");
        QTest::newRow("outer fails after the inner completed") << "throw";
        QTest::newRow("inner failure caught, outer commits") << "caught";
        QTest::newRow("both complete") << "commit";
    }

    void innerUnitsJoin()
    {
        QFETCH(QString, outerEnd);
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer not null primary key);"));
        fb::Connection other;
        other.attach(db.params());
        // Inserts 1 in the outer unit and 2 in an inner one. The lambda is not run here but handed
        // to c.work() below, which makes it the outer unit.
        auto outer = [&] {
            fb::exec(c, QStringLiteral("insert into T (A) values (1)"));
            if (outerEnd == u"caught") {
                try {
                    c.work([&] {
                        fb::exec(c, QStringLiteral("insert into T (A) values (2)"));
                        throw fb::Error(QStringLiteral("inner failure"));
                    });
                } catch (const fb::Error&) {
                }
                // Returns normally although the inner unit failed. To the outer unit this looks
                // like success, so the error must come from c.work(), which may not commit half of
                // the action.
                return;
            }
            c.work([&] { fb::exec(c, QStringLiteral("insert into T (A) values (2)")); });
            // The inner unit has completed, yet the second connection sees no row: only the end of
            // the outer unit commits.
            QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from T")).toInt(), 0);
            if (outerEnd == u"throw")
                throw fb::Error(QStringLiteral("outer failure"));
        };
        if (outerEnd == u"commit") {
            c.work(outer);
            QCOMPARE(fb::scalar(other, QStringLiteral("select list(A) from T")).toString(), QStringLiteral("1,2"));
        } else {
            // Covers two cases. In "throw" the outer error passes through, in "caught" the commit
            // is refused; either way neither row may remain.
            QVERIFY_THROWS_EXCEPTION(fb::Error, c.work(outer));
            QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from T")).toInt(), 0);
        }
        // The unit must be closed after a failure as well, or the next work() would join a dead
        // unit instead of starting one.
        QVERIFY(!c.inUnit());
        // The connection goes on as before.
        c.work([&] { fb::exec(c, QStringLiteral("insert into T (A) values (3)")); });
        // The list is "1,2,3" after the committed case and "3" after the others, so only its end
        // is compared.
        QVERIFY(fb::scalar(other, QStringLiteral("select list(A) from T")).toString().endsWith(u'3'));
    }

    // The reading transaction, with a cursor open on it all the while, holds
    // back no collection: the oldest snapshot follows the committed units.
    void readingHoldsBackNothing()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer); create table L (B integer);"));
        // The cursor is meant to stay unfinished during the units below, so the table gets many
        // more rows than the two that are read.
        for (int i = 0; i < 300; ++i)
            fb::exec(c, QStringLiteral("insert into L (B) values (:b)"), {{QStringLiteral("b"), i}});
        fb::Statement grid(c, QStringLiteral("select B from L"));
        grid.open();
        QVERIFY(grid.next());
        // Each round commits a unit that inserts one row and deletes it again, which leaves a
        // deleted record for the engine to collect. A transaction that held back collection would
        // make 200 of them pile up.
        for (int i = 0; i < 200; ++i)
            c.work([&] {
                fb::exec(c, QStringLiteral("insert into T (A) values (:a)"), {{QStringLiteral("a"), i}});
                fb::exec(c, QStringLiteral("delete from T"));
            });
        const fb::HeaderFigures h = fb::headerFigures(db.params());
        // Makes sure that the rounds really used up transaction numbers. Without that, the small
        // gap checked next would prove nothing.
        QVERIFY2(h.next > 200, qPrintable(QString::number(h.next)));
        // If the open cursor pinned an old snapshot, the gap would grow with each round to about
        // 200. Below 10 means that the snapshot moves on with the commits.
        QVERIFY2(h.next - h.oldestSnapshot < 10,
                 qPrintable(QStringLiteral("next %1, oldest snapshot %2").arg(h.next).arg(h.oldestSnapshot)));
        QVERIFY(grid.next()); // the grid's cursor read on all the while
        // The 200 deleted rows were collected (the last one or two may wait
        // for the engine's collector); held back, every one would remain.
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from T")).toInt(), 0);
        // Taken after the count above, because reading the table visits the deleted records and
        // gives the engine the occasion to collect them.
        const fb::TableFigures t = fb::tableFigures(db.params(), QStringLiteral("T"));
        QVERIFY2(t.records + t.versions < 5,
                 qPrintable(QStringLiteral("records %1, versions %2").arg(t.records).arg(t.versions)));
    }

    void returningRowAndGenerator()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer, Q double precision); create generator G;"));
        fb::exec(c, QStringLiteral("insert into T (A, Q) values (1, 5)"));
        // A statement with a returning clause delivers its row with execute(): the value can be
        // read without open() or next(). 5 - 1.5 leaves 3.5.
        fb::Statement up(c, QStringLiteral("update T set Q = Q - :q where A = 1 returning Q"));
        up.bind(QStringLiteral("q"), 1.5);
        QCOMPARE(up.execute(), 1);
        QCOMPARE(up.value(0).toDouble(), 3.5);
        QCOMPARE(c.nextValue(QStringLiteral("G")), 1);
        QCOMPARE(c.nextValue(QStringLiteral("G")), 2);
        // SQL takes no parameter for a generator's name, so it has to be part of the statement
        // text. A name that carries more SQL must raise an error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, c.nextValue(QStringLiteral("G; drop table T")));
    }

    void failuresAreErrorsNotCrashes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("corrupt file") << "corrupt";
        QTest::newRow("unreachable server") << "server";
        QTest::newRow("bad statement") << "sql";
    }

    void failuresAreErrorsNotCrashes()
    {
        QFETCH(QString, kind);
        // Declared before the connection, so the folder is removed only after the connection is
        // gone.
        QTemporaryDir dir;
        fb::Connection c;
        fb::ConnectParams p;
        if (kind == u"missing") {
            p.path = dir.filePath(QStringLiteral("none.gdb"));
        } else if (kind == u"corrupt") {
            p.path = dir.filePath(QStringLiteral("bad.gdb"));
            QFile f(p.path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file exists and can be read but does not hold a database, so this failure
            // differs from that of the missing file.
            f.write(QByteArray(16384, 'x'));
        } else if (kind == u"server") {
            p.path = QStringLiteral("127.0.0.1/1:/nowhere/x.gdb"); // nothing listens on port 1
        } else {
            testsupport::TempDatabase db(false);
            // The bad SQL already fails while the Statement is being constructed, not at open().
            // This case needs a working database, so it returns before the attach below, which the
            // other three share.
            QVERIFY_THROWS_EXCEPTION(fb::Error, fb::Statement(db.connection(), QStringLiteral("selec nothing")));
            return;
        }
        try {
            c.attach(p);
            QFAIL("attached to nothing");
        } catch (const fb::Error& e) {
            QVERIFY(!e.message().isEmpty());
            // Besides a text there must be error codes, from which a caller can tell the cause
            // without reading the message.
            QVERIFY(!e.codes().empty());
        }
        // A failed attach must leave the connection plainly detached, not half open.
        QVERIFY(!c.isAttached());
    }

    void statementsSurviveReattach()
    {
        testsupport::TempDatabase db(false);
        auto& c = db.connection();
        c.executeScript(QStringLiteral("create table T (A integer); insert into T (A) values (4);"));
        // Created on the first attachment and used on the second. The engine's own handle is lost
        // with detach(), so open() has to prepare the statement again, and the caller can keep the
        // same object.
        fb::Statement st(c, QStringLiteral("select A from T"));
        c.detach();
        c.attach(db.params());
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(0).toInt(), 4);
    }
};

// The tests need an event loop object but no display, hence the main() without a GUI.
QTEST_GUILESS_MAIN(FbTest)
#include "tst_fb.moc"
