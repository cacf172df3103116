// ctest-label: unit
// The row cache without a database: a script of moves and edits over three
// rows (1A, 2B, 3C), of which some are fetched at open and the rest come
// when a move needs them, and what the cache holds afterwards.

#include "core/RowCache.h"

#include <QtTest>

using core::RowCache;
using fb::Value;

namespace {

// A row as the script shows it: key and name ("1A").
QString shown(const std::vector<Value>& values)
{
    // A row may have no old values, and the guard keeps the index away from an empty vector. Any
    // other row needs at least two columns.
    return values.empty() ? QString() : values[0].toString() + values[1].toString();
}

// The rows: "1A" unchanged, "4D+" inserted, "9A*(1A)" modified from the row
// as read in brackets.
QString rowsOf(const RowCache& cache)
{
    QStringList out;
    for (int i = 0; i < cache.rowCount(); ++i) {
        const RowCache::Row& r = cache.row(i);
        QString s = shown(r.values);
        // The mark follows the status, which an edit changes at post and not at set: a row still
        // being edited shows "1X" without a star.
        if (r.status == RowCache::Status::Inserted)
            s += u'+';
        else if (r.status == RowCache::Status::Modified)
            s += QStringLiteral("*(%1)").arg(shown(r.oldValues));
        out << s;
    }
    return out.join(u' ');
}

// The deletes to write: the key the database holds each under, and the row as read.
QString deletesOf(const RowCache& cache)
{
    // The key and the row in brackets both come from the old side. A row read as 2B and changed to
    // 9X is listed as "2(2B)".
    QStringList out;
    for (const RowCache::Row& r : cache.deletes())
        out << QStringLiteral("%1(%2)").arg(r.oldKey.toString(), shown(r.oldValues));
    return out.join(u' ');
}

// Position, at-start, at-end, and the row being edited: "1--", "0S- edit".
QString whereOf(const RowCache& cache)
{
    // An empty cache has position -1, so "-1SE" reads as position -1, at start and at end, and
    // "-1-E" as position -1 and at end only.
    QString s = QString::number(cache.position()) + (cache.atStart() ? u'S' : u'-') + (cache.atEnd() ? u'E' : u'-');
    if (cache.mode() == RowCache::Mode::Edit)
        s += QStringLiteral(" edit");
    else if (cache.mode() == RowCache::Mode::Insert)
        s += QStringLiteral(" insert");
    return s;
}

// The cache over a select of three rows, and the script's steps as
// core::Dataset takes them: "post" keeps a change to be written,
// "postw" writes it at once (immediate mode), "apply" writes the cached ones.
struct Script {
    RowCache cache;
    // Only inserts are added here, at the end, where a cursor still reading will meet them. Edits
    // and deletes that are written change the cache alone.
    std::vector<std::vector<Value>> database{{1, "A"}, {2, "B"}, {3, "C"}}; // in the select's order
    size_t read = 0; // rows the cursor has passed
    // Null until a "save" step, so "restore" must come after one.
    std::shared_ptr<const RowCache::Saved> saved;

    explicit Script(int fetchedAtOpen)
    {
        // Two columns, with the key in column 0. The cache must be open before rows are added to
        // it.
        cache.open(2, 0);
        // more() does the work and the body stays empty. There are no own inserts yet, so the rows
        // passed equal the rows fetched. The loop also ends when the table runs out.
        while (int(read) < fetchedAtOpen && more()) {
        }
        cache.first();
    }

    // The cursor reads on to the next row it has not met (own inserts skipped).
    bool more()
    {
        while (read < database.size()) {
            // The cursor moves on before the row is tested, so a skipped row is not met again.
            std::vector<Value> v = database[read++];
            // After "append:4:D postw" the cache already holds 4D and the table has it as its
            // fourth row. When "last" reads on, it finds that row, skips it and returns false;
            // without this test 4D would appear twice.
            if (!cache.isOwn(v)) {
                cache.addFetched(std::move(v));
                return true;
            }
        }
        return false;
    }

    void writeInsert() { database.push_back(cache.current().values); }

    void run(const QString& step)
    {
        // A step is a word with its arguments after colons: "append:4:D" gives "append", "4" and
        // "D". script() splits the steps at blanks, so an argument can hold neither a blank nor a
        // colon.
        const QStringList a = step.split(u':');
        const QString& op = a[0];
        if (op == u"first") {
            cache.first();
        } else if (op == u"last") {
            // The remaining rows are read first, because last() goes to the last row the cache
            // holds.
            while (more()) {
            }
            cache.last();
        } else if (op == u"next") {
            // The cache calls back only when it needs a row beyond those fetched. A false answer
            // tells it there is none, and it sets at-end. prior() needs no such help, as earlier
            // rows are already held.
            cache.next([this] { return more(); });
        } else if (op == u"prior") {
            cache.prior();
        } else if (op == u"move") {
            cache.moveTo(a[1].toInt());
        } else if (op == u"append") { // append:KEY:NAME
            cache.append({a[1].toInt(), a[2]});
        } else if (op == u"edit") {
            cache.edit();
        } else if (op == u"set") {
            cache.set(1, a[1]);
        } else if (op == u"setkey") {
            cache.set(0, a[1].toInt());
        } else if (op == u"post") {
            cache.postCached();
        } else if (op == u"postw") {
            // The status is looked at before postWritten(), which clears it. An insert goes into
            // the table and is noted as own, so that the cursor passes over it later.
            if (cache.current().status == RowCache::Status::Inserted) {
                writeInsert();
                cache.noteOwn(cache.position());
            }
            cache.postWritten();
        } else if (op == u"apply") {
            for (int i : cache.changedRows()) {
                // As with "postw", the insert is stored and noted as own before written() takes
                // the Inserted status away.
                if (cache.row(i).status == RowCache::Status::Inserted) {
                    database.push_back(cache.row(i).values);
                    cache.noteOwn(i);
                }
                cache.written(i);
            }
            // The kept deletes are cleared separately, since their rows have left the cache and
            // changedRows() cannot reach them.
            cache.deletesWritten();
        } else if (op == u"cancel") {
            cache.cancel();
        } else if (op == u"remove") {
            // True keeps a delete to be written later; "removew" passes false, since its delete
            // counts as written already.
            cache.remove(true);
        } else if (op == u"removew") {
            cache.remove(false);
        } else if (op == u"vanish") {
            // Takes the current row out without noting a delete. Unlike a remove it leaves the
            // flags alone: "last vanish" ends at "1-E", "last remove" at "1--".
            cache.vanished();
        } else if (op == u"drop") {
            cache.dropUpdates();
        } else if (op == u"save") {
            saved = cache.save();
        } else if (op == u"restore") {
            // A failed check leaves only run(), so script() has to look for the failure itself.
            QVERIFY(cache.restore(*saved));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
};

} // namespace

// Most cases are rows of one table: a number of rows fetched at open, a script of steps, and the
// state expected at the end. The two slots after it check the stored key and the conditions for a
// restore directly.
class RowCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void script_data()
    {
        // The table always starts with three rows; this says how many are in the cache before the
        // first step. With fewer than three, a case also covers reading on.
        QTest::addColumn<int>("fetchedAtOpen");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("deletes");
        QTest::addColumn<bool>("pending");

        // Positions at the ends.
        QTest::newRow("open") << 3 << "" << "1A 2B 3C" << "0S-" << "" << false;
        QTest::newRow("prior at the start stays") << 3 << "prior" << "1A 2B 3C" << "0S-" << "" << false;
        QTest::newRow("a move that reaches a row clears both") << 3 << "next" << "1A 2B 3C" << "1--" << "" << false;
        QTest::newRow("moved onto the last row: not at-end yet") << 3 << "next next" << "1A 2B 3C" << "2--" << "" << false;
        // The third move finds no row: the position stays at 2 and only the flag changes.
        QTest::newRow("the move that finds none sets at-end") << 3 << "next next next" << "1A 2B 3C" << "2-E" << "" << false;
        QTest::newRow("prior before the first sets at-start") << 3 << "next prior prior" << "1A 2B 3C" << "0S-" << "" << false;
        QTest::newRow("last sets at-end at once") << 3 << "last" << "1A 2B 3C" << "2-E" << "" << false;
        QTest::newRow("prior from the end") << 3 << "last prior" << "1A 2B 3C" << "1--" << "" << false;
        QTest::newRow("first from the end") << 3 << "last first" << "1A 2B 3C" << "0S-" << "" << false;
        QTest::newRow("next reads on past the fetched rows") << 1 << "next next" << "1A 2B 3C" << "2--" << "" << false;
        QTest::newRow("next past the last row read") << 1 << "next next next" << "1A 2B 3C" << "2-E" << "" << false;
        QTest::newRow("last reads every row") << 1 << "last" << "1A 2B 3C" << "2-E" << "" << false;
        QTest::newRow("move to a fetched row") << 3 << "last move:1" << "1A 2B 3C" << "1--" << "" << false;
        QTest::newRow("nothing fetched") << 0 << "" << "" << "-1SE" << "" << false;
        // At-end is already set on an empty cache, so next() does not ask the cursor, although the
        // table has three unread rows.
        QTest::newRow("nothing fetched, next stays") << 0 << "next" << "" << "-1SE" << "" << false;

        // Edit, post, cancel (cached).
        QTest::newRow("editing is pending") << 3 << "edit set:X" << "1X 2B 3C" << "0S- edit" << "" << true;
        QTest::newRow("edit post: modified, as read kept") << 3 << "edit set:X post" << "1X*(1A) 2B 3C" << "0S-" << "" << true;
        QTest::newRow("edit cancel: as before") << 3 << "edit set:X cancel" << "1A 2B 3C" << "0S-" << "" << false;
        // The first post changes the key to 9, the second the name to Z. The old side stays 1A
        // through both, as that is what the database still holds.
        QTest::newRow("a second edit keeps the first read") << 3 << "edit setkey:9 post edit set:Z post"
                                                            << "9Z*(1A) 2B 3C" << "0S-" << "" << true;
        QTest::newRow("append is current, at neither end") << 3 << "append:4:D" << "1A 2B 3C 4D+" << "3-- insert" << "" << true;
        QTest::newRow("append post: inserted") << 3 << "append:4:D post" << "1A 2B 3C 4D+" << "3--" << "" << true;
        QTest::newRow("edit an appended row: still inserted") << 3 << "append:4:D post edit set:E post"
                                                              << "1A 2B 3C 4E+" << "3--" << "" << true;
        QTest::newRow("append cancel: the row goes") << 3 << "append:4:D cancel" << "1A 2B 3C" << "2--" << "" << false;
        // Cancelling an append on an empty cache leaves at-start off, unlike the "-1SE" after
        // opening with nothing.
        QTest::newRow("append on nothing, cancel") << 0 << "append:4:D cancel" << "" << "-1-E" << "" << false;

        // Remove (cached): deletes by the key the database holds.
        QTest::newRow("remove the first") << 3 << "remove" << "2B 3C" << "0S-" << "1(1A)" << true;
        // After "next prior" the first row is current but at-start is off. Removing it brings 2B
        // to position 0 and sets the flag.
        QTest::newRow("remove the first, reached by moving") << 3 << "next prior remove" << "2B 3C" << "0S-" << "1(1A)" << true;
        QTest::newRow("remove a middle row") << 3 << "next remove" << "1A 3C" << "1--" << "2(2B)" << true;
        // There is no following row to move up, so the position steps back to 1 and at-end is
        // cleared.
        QTest::newRow("remove the last row") << 3 << "last remove" << "1A 2B" << "1--" << "3(3C)" << true;
        QTest::newRow("remove every row") << 3 << "remove remove remove" << "" << "-1SE" << "1(1A) 2(2B) 3(3C)" << true;
        QTest::newRow("remove a changed row: by its old key") << 3 << "next edit setkey:9 set:X post remove"
                                                              << "1A 3C" << "1--" << "2(2B)" << true;
        // The database never had this row, so removing it leaves no delete and nothing pending.
        QTest::newRow("remove a row not written: nothing left") << 3 << "append:4:D post remove"
                                                                << "1A 2B 3C" << "2--" << "" << false;

        // Written at once (immediate): nothing pending.
        QTest::newRow("immediate edit") << 3 << "edit set:X postw" << "1X 2B 3C" << "0S-" << "" << false;
        QTest::newRow("immediate append") << 3 << "append:4:D postw" << "1A 2B 3C 4D" << "3--" << "" << false;
        QTest::newRow("immediate remove") << 3 << "next removew" << "1A 3C" << "1--" << "" << false;
        QTest::newRow("own insert not read twice (immediate)") << 3 << "append:4:D postw last"
                                                               << "1A 2B 3C 4D" << "3-E" << "" << false;

        // Applied, dropped.
        QTest::newRow("apply: nothing pending") << 3 << "edit set:X post next remove append:4:D post apply"
                                                << "1X 3C 4D" << "2--" << "" << false;
        QTest::newRow("own insert not read twice (applied)") << 3 << "append:4:D post apply last"
                                                             << "1A 2B 3C 4D" << "3-E" << "" << false;
        // Dropping forgets the marks and the kept deletes but does not undo them: X stays in row 1
        // and 2B stays away. Only a restore brings values back.
        QTest::newRow("dropped updates keep the values") << 3 << "edit set:X post next remove drop"
                                                         << "1X 3C" << "1--" << "" << false;
        QTest::newRow("a row gone from the database: no delete, flags stay") << 3 << "last vanish"
                                                                              << "1A 2B" << "1-E" << "" << false;

        // Save and restore.
        QTest::newRow("restore undoes every change") << 3 << "save next remove edit set:X post append:4:D restore"
                                                     << "1A 2B 3C" << "0S-" << "" << false;
        // The delete of 2B was pending at the save and comes back with it; the later insert of 4D
        // goes.
        QTest::newRow("restore keeps what was pending") << 3 << "next remove save append:4:D post restore"
                                                        << "1A 3C" << "1--" << "2(2B)" << true;
        QTest::newRow("restore ends an edit") << 3 << "last save edit set:X restore" << "1A 2B 3C" << "2-E" << "" << false;
    }

    void script()
    {
        QFETCH(int, fetchedAtOpen);
        QFETCH(QString, steps);
        Script s(fetchedAtOpen);
        // Skipping empty parts lets an empty script run no step, so the state right after opening
        // can be checked.
        for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
            s.run(step);
            // Stops at the first failed step, since the steps after it would run on a state the
            // script did not mean.
            if (QTest::currentTestFailed())
                return;
        }
        QTEST(rowsOf(s.cache), "rows");
        QTEST(whereOf(s.cache), "where");
        QTEST(deletesOf(s.cache), "deletes");
        QTEST(s.cache.hasPendingUpdates(), "pending");
    }

    void storedKeyIsTheKeyTheDatabaseHolds()
    {
        Script s(3);
        QCOMPARE(s.cache.storedKey(), Value(1));
        s.run(QStringLiteral("edit"));
        s.run(QStringLiteral("setkey:9"));
        s.run(QStringLiteral("post"));
        QCOMPARE(s.cache.current().values[0], Value(9));
        QCOMPARE(s.cache.storedKey(), Value(1)); // cached: the database still has it under 1
        s.run(QStringLiteral("apply"));
        // Once written, the new key replaces the old one as the key for later writes.
        QCOMPARE(s.cache.storedKey(), Value(9));

        RowCache keyless;
        // A key column of -1 means the rows have no key, and storedKey() then gives a null value
        // even with a current row.
        keyless.open(2, -1);
        keyless.addFetched({1, "A"});
        keyless.first();
        QVERIFY(keyless.storedKey().isNull());
    }

    void restoreNeedsBothOpen()
    {
        Script s(3);
        const auto saved = s.cache.save();
        s.cache.close();
        QVERIFY(!s.cache.restore(*saved)); // closed: stays closed and empty
        QVERIFY(!s.cache.isOpen());
        QCOMPARE(s.cache.rowCount(), 0);

        RowCache never;
        // A save of a cache that was never opened is allowed, but it can be restored neither into
        // a closed cache nor into an open one.
        const auto closed = never.save();
        QVERIFY(!s.cache.restore(*closed));
        s.cache.open(2, 0);
        QVERIFY(!s.cache.restore(*closed));
        // The refused restore must leave the open cache open and not close it to match what was
        // saved.
        QVERIFY(s.cache.isOpen());
    }
};

QTEST_GUILESS_MAIN(RowCacheTest)
#include "tst_rowcache.moc"
