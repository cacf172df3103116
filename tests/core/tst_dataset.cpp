// ctest-label: db
// Datasets over the real schema: keys from generators, cached and immediate
// writes, the at-start/at-end flags, locate, refresh, truncation, code page.

#include "core/Dataset.h"
#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QSignalSpy>
#include <QtTest>

using core::Dataset;
using fb::Value;

namespace {

// Inserts one product with the key given by the caller, so the STOK generator does not move. A
// test that later appends products through a Dataset has to advance that generator itself, or the
// drawn key would meet a row that is already there. KDV is fixed at 8 and STK_ALIS at 1; only the
// selling price can vary.
void addProduct(fb::Connection& c, int id, const QString& barcode, const QString& name, double price = 1.0)
{
    fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                               "values (:id, :b, :n, 8, 1, :p)"),
             {{QStringLiteral("id"), id}, {QStringLiteral("b"), barcode}, {QStringLiteral("n"), name},
              {QStringLiteral("p"), price}});
}

// The table name is joined into the statement because SQL takes no parameter in that place, so
// pass plain names only. The connection decides what is counted: a second connection does not see
// rows that the first has not committed.
int count(fb::Connection& c, const QString& table)
{
    return int(fb::scalar(c, QStringLiteral("select count(*) from ") + table).toInt());
}

// 300 open-receipt lines with keys 1..300; the options of an immediate GECICI dataset.
Dataset::Options openReceiptOf300(fb::Connection& c)
{
    // These inserts go past the Dataset and name their keys, so they draw nothing from the
    // generator.
    for (int i = 1; i <= 300; ++i)
        fb::exec(c, QStringLiteral("insert into GECICI (GSC_IDN) values (:i)"), {{QStringLiteral("i"), i}});
    // Puts the generator level with the highest key, so the next appended row draws 301. Without
    // this it would draw 1 and collide with the first line.
    fb::exec(c, QStringLiteral("set generator GECICI_GSC_IDN_GEN to 300"));
    return Dataset::forTable(QStringLiteral("GECICI"), {}, Dataset::WriteMode::Immediate);
}

// Fills a GRUB row except for its key GRUBIDN, which is left to the caller or to the generator.
// The dataset must already be in an appended or edited row.
void fillGroup(Dataset& ds, const QString& name)
{
    ds.setValue(QStringLiteral("GRUP_NO"), 1);
    ds.setValue(QStringLiteral("GRUP_ADI"), name);
}

} // namespace

// Each test builds its own TempDatabase, so tests share no rows or generator values and can run in
// whatever order. Inside a test the database is declared before the connections and datasets that
// use it; locals are destroyed in reverse order, so it outlives them. Results are checked twice
// where it matters: through the Dataset for what the user sees, and through fb::scalar or count()
// for what the table really holds.
class DatasetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Here the key comes at post and not at append, in contrast to CARILER in the next test. The
    // generator of a new database stands at 0, so the first post gives key 1.
    void generatorFillsEmptyKeyAtPostAndKeepsProgramKey()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset ds(c, Dataset::forTable(QStringLiteral("GRUB"), {}, Dataset::WriteMode::Immediate));
        ds.open();
        ds.append();
        fillGroup(ds, QStringLiteral("MANAV"));
        QVERIFY(ds.value(QStringLiteral("GRUBIDN")).isNull()); // not drawn before post
        ds.post();
        QCOMPARE(ds.integer(QStringLiteral("GRUBIDN")), 1);
        ds.append();
        // A key set by the program before post must be kept, and the generator must stay where it
        // is.
        ds.setValue(QStringLiteral("GRUBIDN"), 500);
        fillGroup(ds, QStringLiteral("KASAP"));
        ds.post();
        QCOMPARE(ds.integer(QStringLiteral("GRUBIDN")), 500);
        QCOMPARE(fb::scalar(c, QStringLiteral("select GRUP_ADI from GRUB where GRUBIDN = 500")).toString(),
                 QStringLiteral("KASAP"));
        // A step of 0 reads the generator without advancing it. It shows 1: the first row drew
        // once and the row with key 500 not at all.
        QCOMPARE(c.nextValue(QStringLiteral("GRUB_GRUBIDN_GEN"), 0), 1); // the kept key drew nothing
    }

    // MUSNO is drawn as soon as the row is appended. A generator does not go back when a row is
    // given up, so gaps in the numbers are normal: the cancelled row takes 1 and the next gets 2.
    void customerNumberShownWhenRowStartsAndConsumedWhenCancelled()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        // No write mode is named, and the dataset then caches: post() leaves the table empty until
        // applyUpdates().
        Dataset ds(c, Dataset::forTable(QStringLiteral("CARILER")));
        ds.open();
        ds.append();
        QCOMPARE(ds.integer(QStringLiteral("MUSNO")), 1); // visible while typing
        ds.cancel();
        QVERIFY(ds.isEmpty());
        ds.append();
        QCOMPARE(ds.integer(QStringLiteral("MUSNO")), 2); // the cancelled row used number 1
        ds.setValue(QStringLiteral("MUS_ADI"), QStringLiteral("AHMET YILMAZ"));
        ds.post();
        QCOMPARE(count(c, QStringLiteral("CARILER")), 0); // cached until applied
        ds.applyUpdates();
        // The number shown while typing must be the one stored; a second draw at post or apply
        // would give 3 here.
        QCOMPARE(fb::scalar(c, QStringLiteral("select MUSNO from CARILER")).toInt(), 2);
    }

    // Text longer than the column is shortened silently at post instead of raising an error. The
    // name has 49 characters and the column 41, so the stored text ends with the first letter of
    // the last word. The limit counts characters, not bytes, although the name has many Turkish
    // letters.
    void textIsCutToColumnWidth()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset ds(c, Dataset::forTable(QStringLiteral("GRUB"), {}, Dataset::WriteMode::Immediate));
        ds.open();
        ds.append();
        const QString longName = QStringLiteral("ŞARKÜTERİ VE KURUYEMİŞ ÜRÜNLERİ, PEYNİR ÇEŞİTLERİ");
        // Guards the test itself: left(41) of a shorter text returns the whole text, and the
        // comparison below would then pass without a cut.
        QVERIFY(longName.size() > 41);
        fillGroup(ds, longName);
        ds.post();
        QCOMPARE(fb::scalar(c, QStringLiteral("select GRUP_ADI from GRUB")).toString(), longName.left(41));
        QCOMPARE(ds.column(ds.columnIndex(QStringLiteral("GRUP_ADI"))).width, 41);
    }

    // Both write modes run through the same body, since the point at which a row goes to the table
    // differs between them.
    void characterOutsideCodePageStoresNothing_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::newRow("immediate") << false;
        QTest::newRow("cached") << true;
    }

    void characterOutsideCodePageStoresNothing()
    {
        QFETCH(bool, cached);
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset ds(c, Dataset::forTable(QStringLiteral("GRUB"), {},
                                        cached ? Dataset::WriteMode::Cached : Dataset::WriteMode::Immediate));
        ds.open();
        ds.append();
        fillGroup(ds, QStringLiteral("ЧАЙ"));
        // Both calls stand inside the try, so the body does not depend on which one refuses the
        // text. Reaching QFAIL means that neither did.
        try {
            ds.post();
            ds.applyUpdates();
            QFAIL("a Cyrillic name was accepted");
        } catch (const fb::Error& e) {
            // The message must name the column, because a row has several texts and the user has
            // to find the wrong one.
            QCOMPARE(e.kind(), fb::Error::Kind::Transliteration);
            QVERIFY2(e.message().contains(QStringLiteral("GRUP_ADI")), qPrintable(e.message()));
        }
        // The failed row has to stay open for editing with its other values. The code below relies
        // on that: it replaces only the name and posts again, with no new append() and no second
        // GRUP_NO.
        QCOMPARE(ds.state(), Dataset::State::Insert); // the cashier can mend the text
        QCOMPARE(count(c, QStringLiteral("GRUB")), 0);
        ds.setValue(QStringLiteral("GRUP_ADI"), QStringLiteral("ÇAY"));
        ds.post();
        ds.applyUpdates();
        QCOMPARE(fb::scalar(c, QStringLiteral("select GRUP_ADI from GRUB")).toString(), QStringLiteral("ÇAY"));
    }

    void cachedWritesWaitForApplyImmediateWritesDoNot()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addProduct(c, 1, QStringLiteral("869000000001"), QStringLiteral("SÜT"));
        addProduct(c, 2, QStringLiteral("869000000002"), QStringLiteral("YOĞURT"));
        addProduct(c, 3, QStringLiteral("869000000003"), QStringLiteral("AYRAN"));
        // The three products were inserted with their own keys, so the generator is moved to 3 by
        // hand. The appended row then draws 4.
        fb::exec(c, QStringLiteral("set generator STOK_STK_IDN_GEN to 3"));
        // A second connection sees committed rows only, so whatever it reads after applyUpdates()
        // has really left the first connection.
        fb::Connection reader;
        reader.attach(db.params());

        Dataset cached(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN")));
        cached.open();
        cached.edit();
        cached.setValue(QStringLiteral("STK_SATIS"), 12.5);
        cached.next(); // moving on posts the edit, as a grid does
        // next() has moved to the second row, so this removes key 2. The removal is cached like
        // the edit before it.
        cached.remove(); // YOĞURT
        cached.append();
        cached.setValue(QStringLiteral("STOK_BARKOD"), QStringLiteral("869000000004"));
        cached.setValue(QStringLiteral("STK_ADI"), QStringLiteral("KEFİR"));
        cached.setValue(QStringLiteral("KDV"), 8);
        cached.setValue(QStringLiteral("STK_ALIS"), 1);
        cached.setValue(QStringLiteral("STK_SATIS"), 2);
        QVERIFY(cached.hasPendingUpdates());
        // The view already holds 12.5 for this row, but the table must keep the old price until
        // the updates are applied.
        QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble(), 1.0);
        cached.applyUpdates(); // posts the row still being typed
        QVERIFY(!cached.hasPendingUpdates());
        QCOMPARE(cached.integer(QStringLiteral("STK_IDN")), 4); // generator, after the loaded keys
        // The count alone proves little: one row was removed and one added, so it is 3 before and
        // after. The list of names below shows that the removal and the new row both reached the
        // second connection.
        QCOMPARE(count(reader, QStringLiteral("STOK")), 3);       // applied, not committed
        QCOMPARE(fb::scalar(reader, QStringLiteral("select list(STK_ADI, ',') from (select STK_ADI from STOK order by STK_IDN)")).toString(),
                 QStringLiteral("SÜT,AYRAN,KEFİR"));
        QCOMPARE(fb::scalar(reader, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble(), 12.5);

        // The same kind of edit in immediate mode: post() alone must reach the table and leave
        // nothing pending. The first product goes from 12.5 to 3, the untouched ones stay at 1 and
        // 2, and the sum is 6.
        Dataset immediate(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN"), Dataset::WriteMode::Immediate));
        immediate.open();
        immediate.edit();
        immediate.setValue(QStringLiteral("STK_SATIS"), 3.0);
        immediate.post();
        QVERIFY(!immediate.hasPendingUpdates());
        QCOMPARE(fb::scalar(c, QStringLiteral("select sum(STK_SATIS) from STOK")).toDouble(), 3.0 + 1.0 + 2.0);
    }

    // Two changes are cached, a rename of product 7 and a new row with the same key 7. The insert
    // breaks the primary key, and the unit around applyUpdates() must undo the whole action, so
    // the rename may not survive on its own.
    void failedApplyKeepsTheCacheAndRollsBackTheAction()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addProduct(c, 7, QStringLiteral("1"), QStringLiteral("UN"));
        Dataset ds(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN")));
        ds.open();
        ds.edit();
        ds.setValue(QStringLiteral("STK_ADI"), QStringLiteral("UN 5 KG"));
        // Starting a new row posts the edit before it, so the rename is in the cache without a
        // call to post().
        ds.append();
        ds.setValue(QStringLiteral("STK_IDN"), 7); // same key
        ds.setValue(QStringLiteral("STOK_BARKOD"), QStringLiteral("2"));
        ds.setValue(QStringLiteral("STK_ADI"), QStringLiteral("ŞEKER"));
        ds.setValue(QStringLiteral("KDV"), 8);
        ds.setValue(QStringLiteral("STK_ALIS"), 1);
        ds.setValue(QStringLiteral("STK_SATIS"), 1);
        try {
            c.work([&] { ds.applyUpdates(); });
            QFAIL("duplicate key accepted");
        } catch (const fb::Error& e) {
            QCOMPARE(e.kind(), fb::Error::Kind::KeyViolation);
        }
        // The cache must outlive the failure, or the user's typing would be lost with the
        // rollback. The table meanwhile still has the old name.
        QVERIFY(ds.hasPendingUpdates());
        QCOMPARE(fb::scalar(c, QStringLiteral("select STK_ADI from STOK")).toString(), QStringLiteral("UN"));
    }

    // Walks one receipt line through insert, change and removal with no applyUpdates() at all. The
    // table is read after each step, so a write that stayed in a cache would show at once.
    void immediateModeWritesAtPostAndDelete()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset lines(c, Dataset::forTable(QStringLiteral("GECICI"), {}, Dataset::WriteMode::Immediate));
        lines.open();
        lines.append();
        lines.setValue(QStringLiteral("GCC_STOKADI"), QStringLiteral("EKMEK"));
        lines.setValue(QStringLiteral("GCC_TUTARI"), 7.5);
        lines.post();
        QCOMPARE(count(c, QStringLiteral("GECICI")), 1);
        // Read only after post(), when the row is stored and its generated key is certain. The key
        // then finds the same row from outside the dataset.
        const qint64 key = lines.integer(QStringLiteral("GSC_IDN"));
        lines.edit();
        lines.setValue(QStringLiteral("GCC_TUTARI"), 15.0);
        lines.post();
        QCOMPARE(fb::scalar(c, QStringLiteral("select GCC_TUTARI from GECICI where GSC_IDN = :k"), {{QStringLiteral("k"), key}}).toDouble(), 15.0);
        lines.remove();
        QCOMPARE(count(c, QStringLiteral("GECICI")), 0);
        QVERIFY(lines.isEmpty());
    }

    // A dataset may select only some columns of its table. Its update must then name only those,
    // or it would overwrite the others with values it never read.
    void narrowSelectWritesOnlyItsColumns()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addProduct(c, 1, QStringLiteral("100"), QStringLiteral("PEYNİR"), 90.0);
        // REYON is set here but is not among the four selected columns, so the dataset knows
        // nothing of it.
        fb::exec(c, QStringLiteral("update STOK set STOK_MEVCUTU = 5, REYON = 'A1'"));
        Dataset pick(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select STK_IDN, STK_ADI, STK_SATIS, STOK_MEVCUTU from STOK")));
        pick.open();
        QCOMPARE(pick.columnCount(), 4);
        // Another writer changes the quantity; the narrow dataset does not write it back ...
        fb::exec(c, QStringLiteral("update STOK set REYON = 'B2'"));
        pick.edit();
        pick.setValue(QStringLiteral("STK_SATIS"), 95.0);
        // There is no post() before this, since applyUpdates() posts the open edit itself. If the
        // update wrote the full row, B2 would not survive.
        pick.applyUpdates();
        QCOMPARE(fb::scalar(c, QStringLiteral("select REYON from STOK")).toString(), QStringLiteral("B2"));
        QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK")).toDouble(), 95.0);
    }

    // The flags do not say which row is current but how the last move ended. A loop that runs
    // until atEnd() depends on this: if the flag were set on reaching the last row, the loop would
    // skip that row.
    void atStartAndAtEndFlags()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        for (int i = 1; i <= 3; ++i)
            fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI) values (:i, :n)"),
                     {{QStringLiteral("i"), i}, {QStringLiteral("n"), QStringLiteral("U%1").arg(i)}});
        Dataset ds(c, Dataset::forTable(QStringLiteral("SIFRE"), QStringLiteral("select * from SIFRE order by SIFID")));
        ds.open();
        // Packs the position and both flags into one text, so that one comparison checks all
        // three. "2-E" means position 2, not at start, at end.
        auto flags = [&] {
            return QString::number(ds.position()) + (ds.atStart() ? u'S' : u'-') + (ds.atEnd() ? u'E' : u'-');
        };
        QCOMPARE(flags(), QStringLiteral("0S-")); // set when the list is read
        ds.prior();
        QCOMPARE(flags(), QStringLiteral("0S-"));
        ds.next();
        QCOMPARE(flags(), QStringLiteral("1--")); // a move that reaches a row clears both
        ds.next();
        QCOMPARE(flags(), QStringLiteral("2--")); // reached the last row by moving: not at-end yet
        ds.next();
        QCOMPARE(flags(), QStringLiteral("2-E")); // the move that finds none sets it
        ds.next();
        QCOMPARE(flags(), QStringLiteral("2-E"));
        ds.first();
        QCOMPARE(flags(), QStringLiteral("0S-"));
        ds.last();
        QCOMPARE(flags(), QStringLiteral("2-E")); // a jump to the last row sets it at once
        ds.prior();
        QCOMPARE(flags(), QStringLiteral("1--"));
        // From position 1 the first prior() reaches row 0 and clears both flags. The second finds
        // no earlier row and sets the start flag, so two calls are needed to get "0S-".
        ds.prior();
        ds.prior();
        QCOMPARE(flags(), QStringLiteral("0S-"));

        // With no rows there is no current one: the position is -1 and both flags are set
        // together, so loops in either direction end before their first step.
        Dataset empty(c, Dataset::forTable(QStringLiteral("VERI")));
        empty.open();
        QCOMPARE(empty.position(), -1);
        QVERIFY(empty.atStart());
        QVERIFY(empty.atEnd());
    }

    // The found row is named by its key. 0 can stand for "not found" because the keys in the test
    // start at 1.
    void locateExactCaseInsensitiveAndPrefix_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("foundId"); // 0: not found

        QTest::newRow("exact") << "STK_ADI" << "KUZU PİRZOLA" << false << false << 3;
        QTest::newRow("exact is case sensitive") << "STK_ADI" << "kuzu pirzola" << false << false << 0;
        // Turkish pairs i with İ and ı with I. General case rules pair i with I, so they would
        // miss PİRZOLA here and KIYMA in the next row.
        QTest::newRow("turkish case folding") << "STK_ADI" << "kuzu pirzola" << true << false << 3;
        QTest::newRow("dotless i") << "STK_ADI" << "dana kıyma" << true << false << 2;
        // Products 1 and 2 both begin with DANA, and the first in list order must win. The cursor
        // stands on product 2 when the search starts, so the search has to begin at the top and
        // not at the current row.
        QTest::newRow("prefix") << "STK_ADI" << "DANA" << false << true << 1;
        QTest::newRow("prefix folded") << "STK_ADI" << "kuzu" << true << true << 3;
        QTest::newRow("prefix needs the start") << "STK_ADI" << "PİRZOLA" << false << true << 0;
        QTest::newRow("number column") << "STK_IDN" << "2" << false << false << 2;
        // B0299 is the last filler product: i = 299 gives key 4 + 299 = 303. locate() must keep
        // fetching until it reaches that row, not stop at the rows already loaded.
        QTest::newRow("beyond the first page") << "STOK_BARKOD" << "B0299" << false << false << 303;
    }

    void locateExactCaseInsensitiveAndPrefix()
    {
        QFETCH(QString, column);
        QFETCH(QString, wanted);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, partial);
        QFETCH(int, foundId);
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addProduct(c, 1, QStringLiteral("A1"), QStringLiteral("DANA KUŞBAŞI"));
        addProduct(c, 2, QStringLiteral("A2"), QStringLiteral("DANA KIYMA"));
        addProduct(c, 3, QStringLiteral("A3"), QStringLiteral("KUZU PİRZOLA"));
        for (int i = 0; i < 300; ++i)
            addProduct(c, 4 + i, QStringLiteral("B%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("ÜRÜN %1").arg(i));
        Dataset ds(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN")));
        ds.open();
        // last() reads the list to its end. Closing and opening again makes the search start from
        // a newly opened list instead of one that is already complete.
        ds.last();
        ds.first();
        ds.close();
        ds.open();
        // Leaves the cursor at position 1 with both flags clear. A failed search that jumped to
        // the first row would then be noticed, since it would end at 0 and not at 1.
        ds.next();
        const int before = ds.position();
        // The test table holds its wanted values as text, so the value for the key column is
        // turned into a number first and compared as one.
        const bool found = ds.locate(column, column == u"STK_IDN" ? Value(wanted.toInt()) : Value(wanted),
                                     {caseInsensitive, partial});
        QCOMPARE(found, foundId != 0);
        if (found) {
            QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), foundId);
            // A successful locate clears both flags even when it lands on the first row, as the
            // "prefix" case does with product 1.
            QVERIFY(!ds.atStart() && !ds.atEnd());
        } else {
            QCOMPARE(ds.position(), before);
        }
    }

    // Opening reads only a first part of the list, and the rest comes through fetchMore() or a
    // move that needs it. The size of the first part is not fixed here, so the test compares
    // against rowCount() as found.
    void rowsAreFetchedAsNeeded()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        for (int i = 1; i <= 1000; ++i)
            fb::exec(c, QStringLiteral("insert into GUNLUKSATIS (KAY_IDN, ADI) values (:i, 'X')"), {{QStringLiteral("i"), i}});
        Dataset journal(c, Dataset::forTable(QStringLiteral("GUNLUKSATIS"), QStringLiteral("select * from GUNLUKSATIS order by KAY_IDN")));
        // The spy is attached before open(), so a rowsAppended signal sent while opening would be
        // recorded too.
        QSignalSpy appended(&journal, &Dataset::rowsAppended);
        journal.open();
        QVERIFY(journal.rowCount() < 1000);
        QVERIFY(!journal.allFetched());
        QVERIFY(appended.isEmpty()); // the first rows come with the reset of open()
        const int first = journal.rowCount();
        QVERIFY(journal.fetchMore(200));
        QCOMPARE(appended.size(), 1);
        // The signal carries the first and last new index, both inclusive. If open() had loaded
        // 100 rows, fetching 200 more would report 100 and 299.
        QCOMPARE(appended.at(0).at(0).toInt(), first);
        QCOMPARE(appended.at(0).at(1).toInt(), first + 199);
        // Going to the last row forces the remaining rows to be fetched, since the last one is not
        // known before then.
        journal.last();
        QCOMPARE(journal.rowCount(), 1000);
        QVERIFY(journal.allFetched());
        QCOMPARE(journal.integer(QStringLiteral("KAY_IDN")), 1000);
    }

    // The new line is posted while the cursor still has old rows to deliver. Reading on to the end
    // must neither bring the own row a second time, giving 302, nor lose it.
    void ownInsertIsNotFetchedTwice()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset ds(c, openReceiptOf300(c));
        ds.open();
        ds.append();
        ds.post();
        ds.fetchAll();
        QCOMPARE(ds.rowCount(), 301);
    }

    // A caller that deleted every row itself empties the dataset without a
    // re-read; rows appended afterwards are the only ones, in the view and in
    // the table.
    void emptiedDatasetTakesNewRows()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        Dataset ds(c, openReceiptOf300(c));
        ds.open();
        QVERIFY(!ds.allFetched()); // a cursor is still open on the old rows
        // The rows are deleted directly through the connection, so the dataset still shows its
        // loaded rows until emptied() tells it.
        c.work([&] { fb::exec(c, QStringLiteral("delete from GECICI")); });
        ds.emptied();
        QVERIFY(ds.isOpen());
        QVERIFY(ds.isEmpty());
        QVERIFY(ds.atStart() && ds.atEnd());
        ds.append();
        ds.setValue(QStringLiteral("GCC_STOKADI"), QStringLiteral("ÇAY"));
        ds.post();
        // Reading to the end here must bring nothing from the cursor that was open on the deleted
        // rows. The count must stay at the one new line.
        ds.fetchAll();
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(count(c, QStringLiteral("GECICI")), 1);
        // A real read from the table confirms that the view built without one was right.
        ds.reread();
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.text(QStringLiteral("GCC_STOKADI")), QStringLiteral("ÇAY"));
    }

    void refreshRowAndReread()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addProduct(c, 1, QStringLiteral("1"), QStringLiteral("ÇAY"));
        addProduct(c, 2, QStringLiteral("2"), QStringLiteral("KAHVE"));
        Dataset ds(c, Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN")));
        ds.open();
        ds.next();
        // The changes come from a second connection, so the dataset can learn of them only by
        // reading again.
        fb::Connection other;
        other.attach(db.params());
        fb::exec(other, QStringLiteral("update STOK set STOK_MEVCUTU = 40 where STK_IDN = 2"));
        addProduct(other, 3, QStringLiteral("3"), QStringLiteral("KAKAO"));
        QVERIFY(ds.value(QStringLiteral("STOK_MEVCUTU")).isNull());
        // Reads only the current row again. The changed quantity appears, while the product added
        // by the other connection does not, so the row count stays at 2.
        ds.refreshRow();
        QCOMPARE(ds.number(QStringLiteral("STOK_MEVCUTU")), 40.0);
        QCOMPARE(ds.rowCount(), 2);
        // Reads the whole list again and returns to the row that was current, so a user does not
        // lose their place when rows have been added.
        ds.reread();
        QCOMPARE(ds.rowCount(), 3);
        QCOMPARE(ds.text(QStringLiteral("STK_ADI")), QStringLiteral("KAHVE")); // stays on its row
        ds.edit();
        ds.setValue(QStringLiteral("STK_ADI"), QStringLiteral("TÜRK KAHVESİ"));
        ds.post();
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds.reread()); // would lose the cached change
    }

    // The cached edit changes the key itself, from 2 to 3, which another row holds, so applying it
    // fails. Cancelling must then bring back the stored row 2. Looking the row up by its edited
    // key would show G3 a second time.
    void cancelUpdatesReturnsToTheRowAsStored()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        for (int i = 1; i <= 3; ++i)
            fb::exec(c, QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (:i, :n)"),
                     {{QStringLiteral("i"), i}, {QStringLiteral("n"), QStringLiteral("G%1").arg(i)}});
        Dataset ds(c, Dataset::forTable(QStringLiteral("GRUB"), QStringLiteral("select * from GRUB order by GRUBIDN")));
        ds.open();
        ds.next();
        ds.edit();
        ds.setValue(QStringLiteral("GRUBIDN"), 3); // the key of another row
        ds.post();
        QVERIFY_THROWS_EXCEPTION(fb::Error, c.work([&] { ds.applyUpdates(); }));
        ds.cancelUpdates();
        QVERIFY(!ds.hasPendingUpdates());
        QCOMPARE(ds.integer(QStringLiteral("GRUBIDN")), 2);
        QCOMPARE(ds.text(QStringLiteral("GRUP_ADI")), QStringLiteral("G2"));
        QCOMPARE(ds.rowCount(), 3);
    }

    void selectParameters()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        // i % 2 + 1 gives MUSNO 2 to rows 1 and 3 and MUSNO 1 to rows 2 and 4. Each value
        // therefore selects two rows, and only the first key tells the two results apart.
        for (int i = 1; i <= 4; ++i)
            fb::exec(c, QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, TUTARI) values (:i, :m, :i)"),
                     {{QStringLiteral("i"), i}, {QStringLiteral("m"), i % 2 + 1}});
        // The dataset has to cope with a select in loose form: no blanks around the star, a double
        // blank, and a column name in lower case.
        Dataset ds(c, Dataset::forTable(QStringLiteral("CARIDETAY"),
                                        QStringLiteral("select*from CARIDETAY  where MUSNO=:no  ORDER BY cariid")));
        ds.setParam(QStringLiteral("no"), 2);
        ds.open();
        ds.fetchAll();
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(ds.integer(QStringLiteral("CARIID")), 1);
        // The new value counts from the next open(). The dataset is still open here, and open()
        // must run the select again rather than keep the old rows.
        ds.setParam(QStringLiteral("no"), 1);
        ds.open();
        ds.fetchAll();
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(ds.integer(QStringLiteral("CARIID")), 2);
    }
};

// Builds a main() with a QCoreApplication, so the tests need no display. The moc file has to be
// included after the class, because a class with Q_OBJECT declared in a .cpp file gets its
// generated code this way.
QTEST_GUILESS_MAIN(DatasetTest)
#include "tst_dataset.moc"
