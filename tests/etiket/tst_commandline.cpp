// ctest-label: db
// rozezo-etiket from a script's command line, on an embedded database: the
// labels chosen by barcodes, by group, as changed since their last label or
// all are written as a PDF (read back) and recorded as printed, exit 0; what
// is wrong is said in Turkish with a non-zero exit and no PDF; --help in Turkish.

#include "LabelShop.h"
#include "PdfText.h"

#include "core/fb/Statement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace etikettest;
using testsupport::PdfText;

namespace {

struct Run {
    // Stays -1 when the program did not start, ran out of time or crashed, which matches none of
    // the exit codes expected below, 0 to 3.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// The tests share one database and build on each other in the order they are declared.
// barcodesWritten() needs an empty ETIKETBASKI, and groupThenChanged() counts on the labels
// recorded by it, so neither adding a run that prints nor running a test alone leaves the numbers
// as they are.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        db_ = std::make_unique<testsupport::TempDatabase>();
        fillShop(db_->connection());
        db_->connection().detach(); // the program opens the file itself
    }

    void help()
    {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("Kullanım: rozezo-etiket")));
        QVERIFY(r.out.contains(QStringLiteral("--changed          Son etiketinden bu yana fiyatı değişen ürünler.")));
        // "Usage" is how Qt's own command line parser heads its help when it is not translated.
        QVERIFY(!r.out.contains(QStringLiteral("Usage")));
    }

    // Mistakes in the arguments themselves end with 2. A failure found while working, such as an
    // unknown barcode or a database file that is not there, ends with 1.
    void wrongUse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown option") << QStringList{"--pdf", "x.pdf", "--hepsi"} << "Bilinmeyen seçenek: --hepsi";
        QTest::newRow("two choices") << QStringList{"--pdf", "x.pdf", "--all", "--changed"} << "yalnız biri";
        QTest::newRow("no value") << QStringList{"--pdf"} << "--pdf seçeneğinin değeri eksik.";
        QTest::newRow("unknown layout") << QStringList{"--pdf", "x.pdf", "--layout", "a5"}
                                        << "Bilinmeyen sayfa düzeni: a5";
        QTest::newRow("a choice without --pdf") << QStringList{"--all"} << "--pdf ile birlikte";
        // A comma alone is a value, but splitting it leaves no barcode, so this is told apart from
        // an option without a value.
        QTest::newRow("empty barcodes") << QStringList{"--pdf", "x.pdf", "--barcodes", ","}
                                        << "--barcodes seçeneğinde barkod yok.";
    }
    void wrongUse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        QVERIFY(!QFile::exists(home_.filePath(QStringLiteral("x.pdf"))));
    }

    // Barcodes, one of them twice: its two labels and the other's one, the
    // text read back, and the three recorded as printed.
    void barcodesWritten()
    {
        const QString pdf = home_.filePath(QStringLiteral("barkod.pdf"));
        // The first and third barcodes are the same product, the third with a blank before it, so
        // the list must be trimmed and a repeat taken as one more copy.
        const Run r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), pdf, QStringLiteral("--layout"),
                           QStringLiteral("a4-2x7"), QStringLiteral("--barcodes"),
                           QStringLiteral("8693114200187,8690526100210, 8693114200187")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("3 etiket, 1 sayfa yazıldı")), qPrintable(r.out + r.err));
        const PdfText text = PdfText::read(pdf);
        QVERIFY2(text.ok(), qPrintable(text.error()));
        QCOMPARE(text.findAll(QStringLiteral("SÜZME ÇİÇEK BALI 850 G")).size(), 2);
        QCOMPARE(text.findAll(QStringLiteral("AYRAN 300 ML")).size(), 1);
        // The unit price comes from the package size in the name: 329.90 / 0.850 kg = 388.117...,
        // rounded to 388,12.
        QCOMPARE(text.findAll(QStringLiteral("Birim Fiyatı: 388,12 TL/kg")).size(), 2);
        QCOMPARE(text.findAll(kShopName).size(), 3);
        // Sums copies, not rows: the three labels stand in two rows, as the next check counts
        // them.
        QCOMPARE(count(QStringLiteral("select sum(ADET) from ETIKETBASKI")), qint64(3));
        // Recorded for the user the program that started it named.
        QCOMPARE(count(QStringLiteral("select count(*) from ETIKETBASKI where KULLANICI = 'BETÜL'")), qint64(2));
    }

    void unknownBarcodeWritesNothing()
    {
        const QString pdf = home_.filePath(QStringLiteral("yok.pdf"));
        // Earlier tests have left rows here, so the check is that the number stays the same, not
        // that it is 0.
        const qint64 before = count(QStringLiteral("select count(*) from ETIKETBASKI"));
        // The first barcode is a known product. One unknown barcode in the list must stop the
        // whole run, with no label for the known one either.
        const Run r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), pdf, QStringLiteral("--barcodes"),
                           QStringLiteral("8690526100210,1234")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Bu barkodlarla kayıtlı ürün yok: 1234. Etiket yazılmadı.")),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(count(QStringLiteral("select count(*) from ETIKETBASKI")), before);
    }

    // The group's products; then "changed" is what has had no label yet, then
    // nothing (exit 3), then the product whose price another program changed.
    void groupThenChanged()
    {
        const QString group = home_.filePath(QStringLiteral("grup.pdf"));
        Run r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), group, QStringLiteral("--group"),
                     QStringLiteral("TEMİZLİK")});
        QCOMPARE(r.exitCode, 0);
        // This caption stands once on each label, so counting it counts labels: products 7 and 8
        // are the group.
        QCOMPARE(PdfText::read(group).findAll(QStringLiteral("Fiyat Tarihi:")).size(), 2);

        const QString changed = home_.filePath(QStringLiteral("degisen.pdf"));
        // The roll layout puts one label on a page, which lets the page count below stand for the
        // number of labels.
        r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), changed, QStringLiteral("--changed"),
                 QStringLiteral("--layout"), QStringLiteral("rulo-58x40")});
        QCOMPARE(r.exitCode, 0);
        // Eight products, two had labels by barcode and two by group.
        QCOMPARE(PdfText::read(changed).pageCount(), 4);

        // The PDF of the run before would otherwise still be there and fail the check that none
        // was written.
        QFile::remove(changed);
        // The run above recorded its four labels, so by now each product has one and no price has
        // changed since.
        r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), changed, QStringLiteral("--changed")});
        QCOMPARE(r.exitCode, 3);
        QVERIFY(r.err.contains(QStringLiteral("fiyatı değişen ürün yok")));
        QVERIFY(!QFile::exists(changed));

        {
            // The block ends this connection's life before the program is started again on the
            // same file.
            fb::Connection c;
            c.attach(db_->params());
            // Product 2 cost 11.00 when its label was printed. At 12 for 300 ML the unit price is
            // 12 / 0.3 = 40,00 a litre.
            fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 12 where STK_IDN = 2"));
        }
        r = run({QStringLiteral("--db"), db_->path(), QStringLiteral("--pdf"), changed, QStringLiteral("--changed")});
        QCOMPARE(r.exitCode, 0);
        const PdfText text = PdfText::read(changed);
        QCOMPARE(text.findAll(QStringLiteral("Fiyat Tarihi:")).size(), 1);
        QVERIFY(text.find(QStringLiteral("AYRAN 300 ML")));
        QVERIFY(text.find(QStringLiteral("12,00")));
        QVERIFY(text.find(QStringLiteral("Birim Fiyatı: 40,00 TL/L")));
    }

    void missingDatabase()
    {
        // The other arguments are valid, so what is refused here is the database path and not the
        // use of the options.
        const Run r = run({QStringLiteral("--db"), home_.filePath(QStringLiteral("yok.gdb")), QStringLiteral("--pdf"),
                           home_.filePath(QStringLiteral("a.pdf")), QStringLiteral("--all")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Veritabanı dosyası bulunamadı")), qPrintable(r.err));
    }

private:
    Run run(const QStringList& args)
    {
        QProcess p;
        // ROZEZO_BUILD_DIR must be set in the environment; without it the path becomes
        // /bin/rozezo-etiket.
        p.setProgram(qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/rozezo-etiket"));
        // Each run gets the temporary home, so the tests do not depend on the settings of whoever
        // runs them.
        p.setArguments(QStringList{QStringLiteral("--home"), home_.path()} + args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZEZO_KULLANICI"), QStringLiteral("BETÜL"));
        p.setProcessEnvironment(env);
        p.start();
        Run r;
        // False on a failed start as well as after two minutes. The defaults of Run go back to the
        // caller, and a program still running is killed when p is destroyed.
        if (!p.waitForFinished(120000))
            return r;
        // exitCode() means something only after a normal exit, so a crash is turned into -1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    qint64 count(const QString& sql)
    {
        // A fresh connection for each query sees what the program has committed by then, and is
        // gone before the next run opens the file.
        fb::Connection c;
        c.attach(db_->params());
        return fb::scalar(c, sql).toInt();
    }

    QTemporaryDir home_;
    // Held by pointer so that the database is made in initTestCase() and not when the test object
    // is constructed.
    std::unique_ptr<testsupport::TempDatabase> db_;
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
