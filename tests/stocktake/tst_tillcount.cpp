// ctest-label: db
// rozezo-till plays a stocktake: "count start NAME", "count BARCODE
// [QUANTITY]", "count finish [zero]"; its log says what each scan did, and
// the database holds the count, its scans and its adjustments afterwards.

#include "Shop.h"

#include <QProcess>

using namespace shop;

namespace {

// What one play of the till left behind. status stays -1 and log empty when the process did not
// start or did not end in time, so a check for status 0 catches both.
struct Run {
    int status = -1;
    QStringList log; // the lines, the time field dropped
};

// The fixture's shop in a database file of its own, with the group GIDA.
QString makeShop(const QString& folder)
{
    fb::ConnectParams p;
    p.path = folder + QStringLiteral("/shop.gdb");
    createShop(p);
    fb::Connection c;
    c.attach(p);
    fb::exec(c, QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (1, 'GIDA')"));
    // Let go before the path is handed out, so the till's own process finds no connection of this
    // one on the file.
    c.detach();
    core::Clock::reset();
    return p.path;
}

// Runs the real till program on db, feeds it the script through standard input, one command a
// line, and returns its exit code and log.
Run play(const QString& db, const QString& folder, const QStringList& script)
{
    QProcess till;
    till.start(qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/rozezo-till"),
               {QStringLiteral("--path"), db, QStringLiteral("--user"), QStringLiteral("SAYAN"), QStringLiteral("--till"),
                QStringLiteral("KASA-7"), QStringLiteral("--home"), folder});
    till.write(script.join(u'\n').toUtf8());
    // Ends the till's input. Without it the program could wait for another command until the
    // timeout.
    till.closeWriteChannel();
    Run r;
    if (!till.waitForFinished(60000))
        return r;
    r.status = till.exitCode();
    for (const QString& line : QString::fromUtf8(till.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList f = line.split(u'\t');
        // Relies on the time being the second field of each log line. It changes from run to run,
        // so it is dropped to let whole logs be compared.
        f.removeAt(1);
        r.log << f.join(u'\t');
    }
    return r;
}

} // namespace

class TestTillCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the engine is prepared before makeShop
    // first attaches.
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }
    void aCountPlayed();
    void zeroingTheGroupsUncounted();
};

void TestTillCount::aCountPlayed()
{
    QTemporaryDir dir;
    const QString db = makeShop(dir.path());
    const Run r = play(db, dir.path(),
                       {QStringLiteral("count start Raf 1"), QStringLiteral("count 8690001"),
                        QStringLiteral("count 8690001 3"), QStringLiteral("count 12345 1,5"),
                        QStringLiteral("count 4006381333931"), QStringLiteral("count 8690002 1,5"),
                        QStringLiteral("count finish")});
    QCOMPARE(r.status, 0);
    const QStringList want{
        QStringLiteral("open\tKASA-7\tSAYAN"),
        QStringLiteral("line\t1\tcount start Raf 1"),
        QStringLiteral("booked\t1\tcount start Raf 1"),
        QStringLiteral("line\t2\tcount 8690001"),
        QStringLiteral("counted\t2\tGAZOZ   +1 = 1"),
        QStringLiteral("line\t3\tcount 8690001 3"),
        QStringLiteral("counted\t3\tGAZOZ   +3 = 4"),
        QStringLiteral("line\t4\tcount 12345 1,5"),
        QStringLiteral("counted\t4\tDANA KIYMA   +1500 g = 1,500 kg"),
        QStringLiteral("line\t5\tcount 4006381333931"),
        QStringLiteral("uncounted\t5\tBilinmeyen barkod: 4006381333931"),
        QStringLiteral("line\t6\tcount 8690002 1,5"),
        QStringLiteral("msg\tAdet tam sayı olmalı: \"1,5\""),
        QStringLiteral("uncounted\t6\tAdet tam sayı olmalı: \"1,5\""),
        QStringLiteral("line\t7\tcount finish"),
        QStringLiteral("ask\tSayımı Bitir\t\"Raf 1\" sayımı kapatılsın mı?\\rSayılan 2 ürünün stoğu sayıma göre "
                       "düzeltilecek; her ürünün ilk okutulmasından sonra satılan ve gelen mallar hesaba katılır.\tyes"),
        QStringLiteral("ask\tSayılmayan Ürünler\tMağazada sayılmayan 7 ürünün stoğu 0 yapılsın mı?\tno"),
        QStringLiteral("msg\t\"Raf 1\" sayımı kapatıldı.\\r2 ürünün stoğu düzeltildi, fark değeri -319,50 TL."),
        QStringLiteral("booked\t7\tcount finish"),
        QStringLiteral("done\t7\t0"),
    };
    // The closing's value is soda 4 - 100 = -96 at 2,00 = -192,00 plus mince -8,5 kg at 15,00 =
    // -127,50, together -319,50. A plain "finish" answers yes to closing and no to zeroing. The
    // message's carriage return is logged as a backslash and an r, which keeps each entry on one
    // line.
    QCOMPARE(r.log, want);

    fb::Connection c;
    c.attach(fb::ConnectParams{db, QStringLiteral("SYSDBA"), QString()});
    QCOMPARE(fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 4.0);
    QCOMPARE(fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 4")).toDouble(), 1500.0);
    QCOMPARE(fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 2")).toDouble(), 50.0);
    // Two soda scans, the mince and the unknown barcode, which is stored too; the refused 1,5
    // pieces are not.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from SAYIMSATIR where TERMINAL = 'KASA-7' and "
                                          "KULLANICI = 'SAYAN'")).toInt(), qint64(4));
    // Adds pieces to grams, which means nothing as a quantity but checks both rows at once.
    QCOMPARE(fb::scalar(c, QStringLiteral("select sum(FARK) from SAYIMFARK")).toDouble(), -96.0 - 8500.0);
    QCOMPARE(fb::scalar(c, QStringLiteral("select DURUM || KAPATAN from SAYIM")).toString(), QStringLiteral("KSAYAN"));
}

// "count start" takes no separate group: a name that is also a group's, like GIDA, opens a count
// of that group, as the GRUP column checked below shows. "Raf 1" in the other test matches none
// and covers the whole shop.
void TestTillCount::zeroingTheGroupsUncounted()
{
    QTemporaryDir dir;
    const QString db = makeShop(dir.path());
    const Run r = play(db, dir.path(),
                       {QStringLiteral("count start GIDA"), QStringLiteral("count 8690001 100"),
                        QStringLiteral("count finish zero")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.log.contains(QStringLiteral("booked\t3\tcount finish zero")), qPrintable(r.log.join(u'\n')));
    fb::Connection c;
    c.attach(fb::ConnectParams{db, QStringLiteral("SYSDBA"), QString()});
    QCOMPARE(fb::scalar(c, QStringLiteral("select GRUP || SIFIRLANDI from SAYIM")).toString(), QStringLiteral("GIDA1"));
    QCOMPARE(fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 100.0);
    // Nine products less the soda. The soda was counted at exactly its stock of 100, so it keeps
    // it and gets no adjustment row.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from STOK where STOK_MEVCUTU = 0")).toInt(), qint64(8));
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from SAYIMFARK where SAYILAN = 0")).toInt(), qint64(8));
}

QTEST_GUILESS_MAIN(TestTillCount)
#include "tst_tillcount.moc"
