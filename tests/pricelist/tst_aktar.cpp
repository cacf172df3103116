// ctest-label: db
// rozezo-aktar on a shop's database file: --preview prints the JSON of the
// list and writes nothing, --apply the same after applying it; a supplier's
// columns given and kept; the exit codes; --help in Turkish.

#include "Shop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace shop;

namespace {

// status stays -1 until the program has ended, so a run that did not finish fails the checks
// against 0, 1 or 2.
struct Run {
    int status = -1;
    QJsonObject json;
    QString out;
    QString err;
};

// Runs the built program as a child process and waits for it, so a test sees what a shell would:
// exit code, both output streams, and the JSON parsed from standard output.
Run aktar(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/rozezo-aktar"), args);
    Run r;
    // False when the program could not be started as well as after 60 seconds; the caller then
    // gets the untouched Run.
    if (!p.waitForFinished(60000))
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    // Output that is no JSON object gives an empty one, in which missing numbers read as 0 and
    // missing flags as false. That is why the tests compare the status first.
    r.json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    return r;
}

} // namespace

class TestAktar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }
    void previewThenApply();
    void suppliersColumnsKept();
    void wrongUseAndUnreadableFiles();
};

void TestAktar::previewThenApply()
{
    // Declared before the connections, so destroyed after them: the database is let go before its
    // folder is removed.
    QTemporaryDir dir;
    fb::ConnectParams db;
    db.path = dir.filePath(QStringLiteral("shop.gdb"));
    createShop(db);
    {
        // The connection lives in its own block, so it is gone before the child process opens the
        // same file.
        fb::Connection c;
        c.attach(db);
        fb::exec(c, QStringLiteral("set generator STOK_STK_IDN_GEN to 100"));
    }
    core::Clock::reset();
    const QString list = dir.filePath(QStringLiteral("liste.csv"));
    QFile f(list);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One line of each kind: GAZOZ goes from 2.50 to 2.75, Maden Suyu is new, the third has no
    // name, EKMEK is as the shop has it. The comma separates here, so 1,234.50 has to be quoted.
    f.write("Barkod,Ürün Adı,Alış Fiyatı,Satış Fiyatı,KDV\n"
            "8690001,GAZOZ,2.00,2.75,8\n"
            "8699999000011,Maden Suyu,\"1,234.50\",1500,20\n"
            "8699999000028,,1,2,8\n"
            "8690002,EKMEK,3,5,8\n");
    // Closing writes out what QFile still buffers; the program would otherwise find a short or
    // empty list.
    f.close();
    const QStringList common{QStringLiteral("--home"), dir.path(), QStringLiteral("--db"), db.path, list};

    const Run preview = aktar(common + QStringList{QStringLiteral("--preview")});
    QCOMPARE(preview.status, 0);
    QCOMPARE(preview.json.value(u"new").toInt(), 1);
    QCOMPARE(preview.json.value(u"changed").toInt(), 1);
    QCOMPARE(preview.json.value(u"unchanged").toInt(), 1);
    QCOMPARE(preview.json.value(u"errors").toInt(), 1);
    QCOMPARE(preview.json.value(u"applied").toBool(), false);
    QCOMPARE(preview.json.value(u"encoding").toString(), QStringLiteral("UTF-8"));
    const QJsonArray rows = preview.json.value(u"rows").toArray();
    // Four data lines but three rows: the unchanged EKMEK is counted above and not listed.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].toObject().value(u"kind").toString(), QStringLiteral("changed"));
    QCOMPARE(rows[0].toObject().value(u"old").toObject().value(u"sell").toDouble(), 2.5);
    QCOMPARE(rows[0].toObject().value(u"new").toObject().value(u"sell").toDouble(), 2.75);
    QCOMPARE(rows[1].toObject().value(u"new").toObject().value(u"buy").toDouble(), 1234.5);
    QCOMPARE(rows[1].toObject().value(u"name").toString(), QStringLiteral("MADEN SUYU"));
    // Rows are numbered as lines of the file, the header being 1, so the nameless product is 4.
    // The whole object is compared: a row in error carries no old or new values.
    QCOMPARE(rows[2].toObject(), (QJsonObject{{"row", 4}, {"kind", "error"}, {"barcode", "8699999000028"},
                                              {"why", "Yeni ürünün adı yok"}}));
    {
        // A fresh connection sees what the preview left in the file, and ends before the next run.
        fb::Connection c;
        c.attach(db);
        QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble(), 2.5);
    }

    const Run applied = aktar(common + QStringList{QStringLiteral("--apply")});
    QCOMPARE(applied.status, 0);
    QCOMPARE(applied.json.value(u"applied").toBool(), true);
    QCOMPARE(applied.json.value(u"new").toInt(), 1);
    QCOMPARE(applied.json.value(u"changed").toInt(), 1);
    fb::Connection c;
    c.attach(db);
    QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble(), 2.75);
    QCOMPARE(fb::scalar(c, QStringLiteral("select STK_ALIS from STOK where STOK_BARKOD = '8699999000011'")).toDouble(),
             1234.5);
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from FIYATGECMISI where STK_IDN = 1 and YENIFIYAT = 2.75"))
                 .toInt(),
             qint64(1));
    // The bad row is left out without failing the run: the status above was 0 and the good rows
    // were written.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from STOK where STOK_BARKOD = '8699999000028'")).toInt(),
             qint64(0));
}

// Three runs on one list: without columns it is refused, then the columns are given and kept, then
// the supplier's name alone is enough.
void TestAktar::suppliersColumnsKept()
{
    QTemporaryDir dir;
    fb::ConnectParams db;
    db.path = dir.filePath(QStringLiteral("shop.gdb"));
    createShop(db);
    core::Clock::reset();
    const QString list = dir.filePath(QStringLiteral("eti.csv"));
    QFile f(list);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("EAN;Tanim;Net;PSF\n8690002;EKMEK;3,10;6,00\n");
    f.close();
    const QStringList common{QStringLiteral("--home"), dir.path(), QStringLiteral("--db"), db.path, list,
                             QStringLiteral("--supplier"), QStringLiteral("Eti Gıda")};
    // Nothing is kept for the supplier yet and EAN is not taken for a barcode header, so the run
    // ends with 1 and a message on standard error.
    const Run unmapped = aktar(common);
    QCOMPARE(unmapped.status, 1);
    QCOMPARE(unmapped.err.trimmed(), QStringLiteral("rozezo-aktar: Barkod sütunu seçilmedi: hangi sütunun barkod olduğunu seçin."));

    // A column is given as field=header. The field may be in small letters: satis here comes back
    // as SATIS in the last run. Net is left unmapped on purpose.
    const Run saved = aktar(common + QStringList{QStringLiteral("--column"), QStringLiteral("BARKOD=EAN"),
                                                 QStringLiteral("--column"), QStringLiteral("satis=PSF"),
                                                 QStringLiteral("--save-mapping")});
    QCOMPARE(saved.status, 0);
    QCOMPARE(saved.json.value(u"changed").toInt(), 1);
    QCOMPARE(saved.json.value(u"mapping_kept").toBool(), true);
    // Next time the supplier's columns come from the database.
    const Run again = aktar({QStringLiteral("--home"), dir.path(), QStringLiteral("--db"), db.path, list,
                             QStringLiteral("--supplier"), QStringLiteral("ETİ GIDA"), QStringLiteral("--apply")});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.json.value(u"columns").toObject(), (QJsonObject{{"BARKOD", "EAN"}, {"SATIS", "PSF"}}));
    fb::Connection c;
    c.attach(db);
    // PSF was mapped, so 6,00 becomes the selling price; Net was not, so its 3,10 is ignored and
    // the buying price stays 3.
    QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 2")).toDouble(), 6.0);
    QCOMPARE(fb::scalar(c, QStringLiteral("select STK_ALIS from STOK where STK_IDN = 2")).toDouble(), 3.0);
}

void TestAktar::wrongUseAndUnreadableFiles()
{
    const Run help = aktar({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("Kullanım: rozezo-aktar")));
    QVERIFY(help.out.contains(QStringLiteral("Çıkış kodu")));
    // Wrong use, be it no arguments or an unknown option, ends with 2; a list that cannot be read
    // ends with 1, as below.
    QCOMPARE(aktar({}).status, 2);
    QCOMPARE(aktar({QStringLiteral("--bilinmeyen"), QStringLiteral("x.csv")}).status, 2);
    QTemporaryDir dir;
    const Run missing = aktar({QStringLiteral("--home"), dir.path(), dir.filePath(QStringLiteral("yok.csv"))});
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("Dosya açılamadı")), qPrintable(missing.err));
    // A failed run leaves standard output empty, so a caller parsing it finds no half-made JSON.
    QVERIFY(missing.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestAktar)
#include "tst_aktar.moc"
