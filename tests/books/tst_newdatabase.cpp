// ctest-label: db
// A new shop's database: the first rows the program expects (receipt counter,
// data path, own company, scale settings, quick keys, cash book, first user,
// supervisor password), generators past the keys written, the demo shop, the
// refusals for existing files and unusable paths, and rozezo-initdb itself
// with the demo home's error sound and picture.

#include "core/Clock.h"
#include "core/Dataset.h"
#include "books/NewDatabase.h"
#include "core/Password.h"
#include "core/Tables.h"
#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <memory>

using core::Dataset;

namespace {

// Both passwords mix upper and lower case, so their toUpper() and toLower() forms really are wrong
// passwords in passwordsAreStoredAsHashes.
const QString kAdminPassword = QStringLiteral("Kasa-2024");
const QString kSupervisorPassword = QStringLiteral("Yetkili.77");
// The day initTestCase sets the clock to. The dates in FIS and KASA are compared with it, so the
// outcome does not depend on the day the tests run.
const QDate kToday(2024, 3, 15);

// Takes either a table name or a whole query and tells them apart by a space: "FIS" becomes
// "select count(*) from FIS", while a text with a space is run as it stands and its first value is
// the answer.
int count(fb::Connection& c, const QString& tableOrQuery)
{
    const QString sql = tableOrQuery.contains(u' ') ? tableOrQuery : QStringLiteral("select count(*) from ") + tableOrQuery;
    return int(fb::scalar(c, sql).toInt());
}

// The rows of a one-column select, as texts.
QStringList texts(fb::Connection& c, const QString& sql)
{
    fb::Statement st(c, sql);
    st.open();
    QStringList out;
    while (st.next())
        out << st.value(0).toString();
    return out;
}

// True for 13 digits whose last one is the EAN-13 check digit. The first twelve are summed with
// weights 1, 3, 1, 3 and so on: 869000000001 gives 8 + 18 + 9 + 3 = 38, so the thirteenth digit
// must be 2.
bool isValidEan13(const QString& code)
{
    // Matched before the arithmetic, so that at(12) exists and digitValue() has a digit to work
    // on.
    static const QRegularExpression digits(QStringLiteral("^\\d{13}$"));
    if (!digits.match(code).hasMatch())
        return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
    // The outer % 10 is for sums that end in 0: 10 - 0 would give 10, which no single digit can
    // equal, where the check digit is 0.
    return (10 - sum % 10) % 10 == code.at(12).digitValue();
}

// The data table shared by the tests that look at both databases. Each such test's _data slot
// calls it, and the test then runs once per row and picks its database with shop(demo).
void withAndWithoutDemo()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("plain") << false;
    QTest::newRow("demo") << true;
}

// Sets the path alone; everything else in the parameters keeps its default.
fb::ConnectParams paramsFor(const QString& path)
{
    fb::ConnectParams p;
    p.path = path;
    return p;
}

// The tool is looked for in the bin folder of ROZEZO_BUILD_DIR, or next to this test's own
// executable when the variable is unset or empty.
QString initdbBinary()
{
    const QString build = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    return (build.isEmpty() ? QCoreApplication::applicationDirPath() : build + QStringLiteral("/bin"))
        + QStringLiteral("/rozezo-initdb");
}

// What one run of the tool left behind. The starting values describe a failure, so a process that
// never started or never finished cannot pass a check for NormalExit or for an expected exit code.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs the tool to its end in workingDir and collects what it printed. The home is always
// workingDir/home, so the files the tool puts there land in the test's own folder, and a relative
// database path in args is taken from workingDir too.
Run runInitdb(const QStringList& args, const QString& workingDir)
{
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.start(initdbBinary(), QStringList{QStringLiteral("--home"), workingDir + QStringLiteral("/home")} + args);
    Run r;
    // -1 waits without a limit of its own. On failure the untouched Run goes back, with exit code
    // -1.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1))
        return r;
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    // Decoded as UTF-8, since the folder names and messages compared with this text may hold
    // letters outside ASCII.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// What is wrong with bytes as a PCM WAV file of a short sound; empty when nothing is.
QString wavFault(const QByteArray& b)
{
    // WAV numbers are little-endian whatever the machine is. Neither reader checks its offset, so
    // every call below comes after a size check that covers it.
    auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    // 44 bytes are the least a PCM file needs before its samples: 12 for the RIFF header, 8 + 16
    // for the format chunk and 8 for the head of the data chunk. This check also makes the read at
    // offset 4 possible.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return QStringLiteral("no RIFF WAVE header");
    // The RIFF size leaves out its own field and the four letters before it: a file of 1044 bytes
    // must say 1036.
    if (le32(4) != quint32(b.size() - 8))
        return QStringLiteral("the RIFF size is not the file's");
    int channels = 0, bits = 0;
    quint32 rate = 0;
    // Walks the chunks from the first one after "WAVE". Each has a four-letter id, a 32-bit size
    // and then its body, so at least 8 bytes must be left for a head to be read.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = le32(at + 4);
        const qsizetype body = at + 8;
        // Refused before the body is looked at, so the reads inside a chunk stay within the bytes
        // as long as they stay within its size.
        if (body + qsizetype(size) > b.size())
            return QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
        if (id == "fmt ") {
            // The fields used below reach up to body + 16, hence the least size; format tag 1 is
            // plain PCM.
            if (size < 16 || le16(body) != 1)
                return QStringLiteral("not PCM");
            channels = le16(body + 2);
            rate = le32(body + 4);
            bits = le16(body + 14);
            // The header states the same facts twice and they have to agree: one channel of 16
            // bits at 22050 Hz means a block align of 2 and a byte rate of 44100.
            if (le16(body + 12) != channels * bits / 8 || le32(body + 8) != rate * quint32(channels * bits / 8))
                return QStringLiteral("block align or byte rate do not match");
        } else if (id == "data") {
            // With no format chunk before the data, channels is still 0 and the file is refused
            // here. The division below relies on that, because channels and rate cannot be 0 past
            // this point.
            if (channels < 1 || channels > 2 || bits != 16 || rate < 8000 || rate > 48000)
                return QStringLiteral("no 16-bit format chunk before the data");
            // The 2 is the bytes of one 16-bit sample: 11025 bytes of mono at 22050 Hz last 0.25
            // s.
            const double seconds = double(size) / (rate * channels * 2);
            if (seconds < 0.05 || seconds > 2)
                return QStringLiteral("%1 s is no short sound").arg(seconds);
            int loudest = 0;
            // Steps from sample to sample over all channels alike. Each value is widened to int
            // before abs(), since -32768 has no positive counterpart in 16 bits.
            for (qsizetype i = body; i + 1 < body + qsizetype(size); i += 2)
                loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(b.constData() + i))));
            // The first data chunk settles the answer, and what follows it is not read. A peak of
            // 3000 is about a tenth of the 16-bit range, so near silence is reported as well.
            return loudest > 3000 ? QString() : QStringLiteral("silent");
        }
        // RIFF chunks start at even offsets, and an odd size is followed by one padding byte that
        // the size does not count: a body at 20 with 5 bytes puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return QStringLiteral("no data chunk");
}

// A file that cannot be opened reads as empty bytes, which wavFault then reports as having no RIFF
// WAVE header.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database made by createNewDatabase in its own folder, attached for reading.
struct NewShop {
    // Declared before conn on purpose: members are destroyed in reverse order, so the connection
    // goes first and the folder with the database file last.
    QTemporaryDir dir;
    QString path;
    books::NewDatabaseResult result;
    fb::Connection conn;

    // Creates the database and attaches to it at once. Nothing is caught here, so a failure in
    // either step reaches initTestCase as an exception. Both passwords are given, so none has to
    // be generated.
    explicit NewShop(bool demo)
    {
        path = dir.filePath(QStringLiteral("Kervana.gdb"));
        books::NewDatabaseOptions o;
        o.path = path;
        o.adminPassword = kAdminPassword;
        o.supervisorPassword = kSupervisorPassword;
        o.demo = demo;
        result = books::createNewDatabase(o);
        conn.attach(paramsFor(path));
    }
};

} // namespace

// Checks books::createNewDatabase and the rozezo-initdb tool. initTestCase makes one plain and one
// demo database, which the tests of rows and demo data share for speedless reuse; those tests must
// leave them as found, since later ones compare exact counts. The refusal and tool tests work in
// temporary folders of their own. Qt runs the slots in the order they are declared, each one with
// a _data partner once per row.
class NewDatabaseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NewShop> plain_;
    std::unique_ptr<NewShop> demo_;

    // Usable only between initTestCase and cleanupTestCase, as it dereferences whichever pointer
    // is asked for.
    NewShop& shop(bool demo) { return demo ? *demo_ : *plain_; }

private Q_SLOTS:
    // The order matters: the engine is prepared before the first database is made, and the clock
    // is set before both are, because the dates written into them are later compared with kToday.
    void initTestCase()
    {
        // A missing tool stops the whole run here with its path in the message, instead of failing
        // each tool test on its own.
        QVERIFY2(QFileInfo::exists(initdbBinary()), qPrintable(initdbBinary() + QStringLiteral(" is not built")));
        testsupport::prepareEmbeddedEngine();
        core::Clock::set(QDateTime(kToday, QTime(9, 30)));
        plain_ = std::make_unique<NewShop>(false);
        demo_ = std::make_unique<NewShop>(true);
    }

    // Gives the clock back and drops both shops, which closes their connections and removes their
    // folders.
    void cleanupTestCase()
    {
        core::Clock::reset();
        plain_.reset();
        demo_.reset();
    }

    // ---- first rows -------------------------------------------------------

    void receiptCounterAndDataPath_data() { withAndWithoutDemo(); }
    // Either kind of database must hold exactly one FIS row, numbered 1 and dated today, and one
    // VERI row whose YOL is the database's own path. The result handed back by the creation has to
    // name the same path.
    void receiptCounterAndDataPath()
    {
        QFETCH(bool, demo);
        NewShop& s = shop(demo);
        auto& c = s.conn;
        QCOMPARE(count(c, QStringLiteral("FIS")), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select FISNO from FIS")).toInt(), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select TARIH from FIS")).toDateTime().date(), kToday);

        QCOMPARE(count(c, QStringLiteral("VERI")), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select VERID from VERI")).toInt(), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select YOL from VERI")).toString(), s.path);
        QCOMPARE(s.result.path, s.path);
    }

    void ownCompanyRow_data() { withAndWithoutDemo(); }
    // The single row with KODU 1 is there in both kinds. Only the demo shop fills in a name and a
    // phone number: with demo true isEmpty() must be false, and the other way round.
    void ownCompanyRow()
    {
        QFETCH(bool, demo);
        auto& c = shop(demo).conn;
        QCOMPARE(count(c, QStringLiteral("TBL_TABLO1")), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select KODU from TBL_TABLO1")).toInt(), 1);
        const QString name = fb::scalar(c, QStringLiteral("select ADI from TBL_TABLO1")).toString();
        const QString phone = fb::scalar(c, QStringLiteral("select TEL1 from TBL_TABLO1")).toString();
        QCOMPARE(name.isEmpty(), !demo);
        QCOMPARE(phone.isEmpty(), !demo);
    }

    // The column names do not tell what this row holds: KASIYER carries the text 9600 and TOPTANCI
    // a device path under /dev/tty. The last next() makes sure there is only one row.
    void scaleSettingsRow()
    {
        auto& c = plain_->conn;
        fb::Statement st(c, QStringLiteral("select ADI, GRUBU, KASIYER, TOPTANCI from TAKAS"));
        st.open();
        QVERIFY(st.next());
        QVERIFY(!st.value(QStringLiteral("ADI")).toString().isEmpty());
        QVERIFY(QSet<QString>({QStringLiteral("TEM"), QStringLiteral("CAS")})
                    .contains(st.value(QStringLiteral("GRUBU")).toString()));
        QCOMPARE(st.value(QStringLiteral("KASIYER")).toString(), QStringLiteral("9600"));
        QVERIFY(st.value(QStringLiteral("TOPTANCI")).toString().startsWith(QStringLiteral("/dev/tty")));
        QVERIFY(!st.next());
    }

    void quickKeyRows_data() { withAndWithoutDemo(); }
    // The count, the lowest and the highest TUSNO together describe keys 1 to 43. A plain shop has
    // them all blank; in the demo shop at least five are filled.
    void quickKeyRows()
    {
        QFETCH(bool, demo);
        auto& c = shop(demo).conn;
        QCOMPARE(count(c, QStringLiteral("HTUS")), 43);
        QCOMPARE(fb::scalar(c, QStringLiteral("select min(TUSNO) from HTUS")).toInt(), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select max(TUSNO) from HTUS")).toInt(), 43);
        // In SQL a comparison with null is not true, so a key whose barcode is null is left out
        // here just like one with a blank barcode.
        const int withBarcode = count(c, QStringLiteral("select count(*) from HTUS where TBARKOD <> ''"));
        const int withCaption = count(c, QStringLiteral("select count(*) from HTUS where TUSISMI <> ''"));
        if (!demo) {
            QCOMPARE(withBarcode, 0);
            QCOMPARE(withCaption, 0);
            return;
        }
        QVERIFY(withBarcode >= 5);
        // The number the creation reported must be the number of filled keys, and the query below
        // must find the same number again once a caption and an existing product are required too.
        // One key with an unknown barcode would make it smaller.
        QCOMPARE(withBarcode, demo_->result.quickKeys);
        // Every demo key sells a product of the stock and carries a caption.
        QCOMPARE(count(c, QStringLiteral("select count(*) from HTUS h where h.TBARKOD <> '' and h.TUSISMI <> '' "
                                         "and exists (select 1 from STOK s where s.STOK_BARKOD = h.TBARKOD)")),
                 withBarcode);
    }

    // Finds the amounts by column type and not by name, so every Double column of KASA is checked,
    // including one added to the table later.
    void cashBookStartsAtZero()
    {
        auto& c = plain_->conn;
        fb::Statement st(c, QStringLiteral("select * from KASA"));
        st.open();
        QVERIFY(st.next());
        int amounts = 0;
        for (int i = 0; i < st.columnCount(); ++i) {
            if (st.column(i).type != fb::Value::Type::Double)
                continue;
            ++amounts;
            // Null is refused apart from the value, so that an amount left unset does not pass for
            // a zero.
            const fb::Value v = st.value(i);
            QVERIFY2(!v.isNull() && v.toDouble() == 0.0, qPrintable(st.column(i).name + QStringLiteral(" = ")
                                                                      + v.toString()));
        }
        // Keeps the loop honest: if the columns came back with another type, none would be checked
        // and the test would otherwise pass.
        QVERIFY(amounts >= 19);
        QCOMPARE(st.value(QStringLiteral("TARIH")).toDateTime().date(), kToday);
        QVERIFY(!st.next());
    }

    // Treats every column of SIFRE as a right unless it is listed in notRights, and wants the text
    // "True" in each. A new column that is not a right has to be added to that list, or this test
    // fails on it.
    void firstUserHoldsEveryRight()
    {
        auto& c = plain_->conn;
        fb::Statement st(c, QStringLiteral("select * from SIFRE"));
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(QStringLiteral("SIFID")).toInt(), 1);
        QCOMPARE(st.value(QStringLiteral("KULLANICIADI")).toString(), plain_->result.adminUser);
        QVERIFY(!plain_->result.adminUser.isEmpty());
        const QSet<QString> notRights{QStringLiteral("SIFID"), QStringLiteral("AD"), QStringLiteral("SOYAD"),
                                      QStringLiteral("KULLANICIADI"), QStringLiteral("SIFRE")};
        int rights = 0;
        for (int i = 0; i < st.columnCount(); ++i) {
            if (notRights.contains(st.column(i).name))
                continue;
            ++rights;
            QVERIFY2(st.value(i).toString() == u"True", qPrintable(st.column(i).name));
        }
        // A lower limit on the rights seen, so that the loop cannot pass by skipping nearly
        // everything.
        QVERIFY(rights >= 18);
        QVERIFY(!st.next());
        QCOMPARE(count(c, QStringLiteral("USERS")), 1);
        QCOMPARE(fb::scalar(c, QStringLiteral("select ID from USERS")).toInt(), 1);
    }

    // "other" is the password of the other account, so a database that stored the two the wrong
    // way round fails in both rows.
    void passwordsAreStoredAsHashes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("other");
        QTest::newRow("first user") << "select SIFRE from SIFRE where SIFID = 1" << kAdminPassword
                                    << kSupervisorPassword;
        QTest::newRow("supervisor") << "select PASS from USERS where ID = 1" << kSupervisorPassword
                                    << kAdminPassword;
    }

    // The stored text must be a hash that does not contain the password and that verifies with it
    // alone among the candidates tried.
    void passwordsAreStoredAsHashes()
    {
        QFETCH(QString, query);
        QFETCH(QString, right);
        QFETCH(QString, other);
        const QString stored = fb::scalar(plain_->conn, query).toString();
        QVERIFY(core::password::isHash(stored));
        QVERIFY(!stored.contains(right));
        QVERIFY(core::password::verify(stored, right));
        // The variants catch a check that ignores case, one that trims spaces and one that accepts
        // an empty password.
        for (const QString& wrong : {other, right.toUpper(), right.toLower(), right + u' ', QString()})
            QVERIFY2(!core::password::verify(stored, wrong), qPrintable(wrong));
        // Both passwords were given to createNewDatabase, so neither may be reported as generated.
        QVERIFY(!plain_->result.adminPasswordGenerated);
        QVERIFY(!plain_->result.supervisorPasswordGenerated);
    }

    // None of these names has a space, so count() takes each one as a table.
    void plainDatabaseHasNoShopData()
    {
        auto& c = plain_->conn;
        for (const char* table : {"STOK", "GRUB", "CARILER", "FIRMA", "GECICI", "GUNLUKSATIS", "SATIS", "KASASETAY"})
            QVERIFY2(count(c, QLatin1String(table)) == 0, table);
    }

    // A new row through the data layer draws a key that no written row holds.
    void generatorsArePastTheWrittenKeys_data()
    {
        // Each row names a table, one of its text columns and a text for the new row. The key
        // column is left out, because the test looks it up.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("STOK") << "STOK" << "STK_ADI" << "DENEME ÜRÜNÜ";
        QTest::newRow("GRUB") << "GRUB" << "GRUP_ADI" << "YENİ GRUP";
        QTest::newRow("CARILER") << "CARILER" << "MUS_ADI" << "YENİ MÜŞTERİ";
        QTest::newRow("FIRMA") << "FIRMA" << "ADI" << "YENİ FİRMA";
        QTest::newRow("SIFRE") << "SIFRE" << "KULLANICIADI" << "KASİYER";
        QTest::newRow("VERI") << "VERI" << "YOL" << "/srv/rozezo/Kervana.gdb";
        QTest::newRow("KASA") << "KASA" << "KASIYER" << "KASİYER";
    }

    // Appends a row without setting its key and compares the key it got with the highest one
    // written at creation. If the highest is 3, the new row must get 4 or more; a generator left
    // at its start would hand out a key already in use.
    void generatorsArePastTheWrittenKeys()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, text);
        auto& c = demo_->conn;
        // The pointer is dereferenced unchecked, so a table added to the data rows must be one
        // that core::tableInfo knows.
        const QString key = core::tableInfo(table)->key;
        const qint64 highest = fb::scalar(c, QStringLiteral("select max(%1) from %2").arg(key, table)).toInt();
        // The demo shop must have at least one row in the table, or there would be no written key
        // to get past.
        QVERIFY(highest >= 1);
        const int before = count(c, table);

        Dataset ds(c, Dataset::forTable(table, {}, Dataset::WriteMode::Immediate));
        ds.open();
        ds.append();
        ds.setValue(column, text);
        // A product also gets a barcode, a VAT rate and both prices; the other tables are posted
        // with their one text.
        if (table == u"STOK") {
            ds.setValue(QStringLiteral("STOK_BARKOD"), QStringLiteral("8690000000017"));
            ds.setValue(QStringLiteral("KDV"), 20.0);
            ds.setValue(QStringLiteral("STK_ALIS"), 1.0);
            ds.setValue(QStringLiteral("STK_SATIS"), 2.0);
        }
        ds.post(); // a key violation throws here
        QVERIFY(ds.integer(key) > highest);
        QCOMPARE(count(c, table), before + 1);
        // Leave the demo shop as it was for the tests below.
        fb::exec(c, QStringLiteral("delete from %1 where %2 = :k").arg(table, key),
                 {{QStringLiteral("k"), ds.integer(key)}});
    }

    // ---- demo shop ----------------------------------------------------------

    void demoProductsAreBelievable()
    {
        // Walks every product once and applies different rules to goods sold by weight and by
        // piece. The totals are compared with what the creation reported, and distinct barcodes as
        // many as products mean that no barcode occurs twice.
        auto& c = demo_->conn;
        const int products = count(c, QStringLiteral("STOK"));
        QVERIFY(products >= 50);
        QCOMPARE(products, demo_->result.products);
        QCOMPARE(count(c, QStringLiteral("GRUB")), demo_->result.groups);
        QCOMPARE(count(c, QStringLiteral("select count(distinct STOK_BARKOD) from STOK")), products);

        // Products refer to their group by name, so the names are collected once for the look-up
        // in the loop.
        const QSet<QString> groups = [&] {
            const QStringList g = texts(c, QStringLiteral("select GRUP_ADI from GRUB"));
            return QSet<QString>(g.begin(), g.end());
        }();
        QVERIFY(groups.size() >= 6);
        QVERIFY(groups.contains(QStringLiteral("KASAP")));

        static const QRegularExpression scaleCode(QStringLiteral("^\\d{5}$"));
        int weighed = 0, pieces = 0;
        QSet<int> vatRates;
        // The loop reads the columns by position, so their order here and the indexes below have
        // to change together.
        fb::Statement st(c, QStringLiteral("select STOK_BARKOD, STK_ADI, SATISTURU, KDV, STK_ALIS, STK_SATIS, "
                                           "STOK_MEVCUTU, STK_GRUBU from STOK"));
        st.open();
        while (st.next()) {
            const QString barcode = st.value(0).toString();
            const QString what = st.value(1).toString() + QStringLiteral(" ") + barcode;
            const QString unit = st.value(2).toString();
            const double stock = st.value(6).toDouble();
            if (unit == u"KİLO") {
                ++weighed;
                // The product code inside a labelling scale's barcode; typed on its
                // own it must not read as a scale barcode (25..29) itself.
                QVERIFY2(scaleCode.match(barcode).hasMatch(), qPrintable(what));
                // 25001 would be refused, while 91000 passes.
                QVERIFY2(!QRegularExpression(QStringLiteral("^2[5-9]")).match(barcode).hasMatch(), qPrintable(what));
                QVERIFY2(stock >= 1000, qPrintable(what + QStringLiteral(": stock is kept in grams")));
            } else {
                // Any unit other than KİLO must be ADET; a third kind of unit stops the test here.
                QCOMPARE(unit, QStringLiteral("ADET"));
                ++pieces;
                QVERIFY2(barcode.startsWith(QStringLiteral("869")) && isValidEan13(barcode), qPrintable(what));
            }
            // Stock is a whole number in both units, grams or pieces, so a fraction such as 1.5
            // points to an amount entered in kilos.
            QVERIFY2(stock > 0 && stock == std::floor(stock), qPrintable(what));
            const double vat = st.value(3).toDouble();
            QVERIFY2(vat == 1 || vat == 10 || vat == 20, qPrintable(what));
            vatRates << int(vat);
            const double buying = st.value(4).toDouble(), selling = st.value(5).toDouble();
            QVERIFY2(buying > 0 && buying < selling, qPrintable(what));
            QVERIFY2(groups.contains(st.value(7).toString()), qPrintable(what));
        }
        QVERIFY(weighed >= 10);
        QVERIFY(pieces >= 20);
        // The loop lets only 1, 10 and 20 through, so three different values mean that each rate
        // is used at least once.
        QCOMPARE(vatRates.size(), 3);
    }

    // The prefix is the start of the names of the cuts that belong to the carcass.
    void demoCarcassesAndTheirCuts_data()
    {
        QTest::addColumn<QString>("carcass");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("beef") << "91000" << "DANA";
        QTest::newRow("lamb") << "92000" << "KUZU";
        QTest::newRow("chicken") << "93000" << "TAVU";
    }

    // A carcass is found by its barcode and must be sold by weight, with at least a kilo in stock.
    // Its own name must not begin with the prefix of its cuts, and at least two weighed products
    // must have names that do.
    void demoCarcassesAndTheirCuts()
    {
        QFETCH(QString, carcass);
        QFETCH(QString, prefix);
        auto& c = demo_->conn;
        fb::Statement st(c, QStringLiteral("select STK_ADI, SATISTURU, STOK_MEVCUTU from STOK where STOK_BARKOD = :b"));
        st.bind(QStringLiteral("b"), carcass);
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(1).toString(), QStringLiteral("KİLO"));
        QVERIFY(st.value(2).toDouble() >= 1000);
        // Selling the carcass itself from a scale must not lower its own stock twice.
        QVERIFY(!st.value(0).toString().startsWith(prefix));
        QVERIFY(!st.next());
        // "starting with" compares the beginning of the name exactly, case included, so the
        // prefixes have to be written as the product names are.
        const QStringList cuts = texts(c, QStringLiteral("select STK_ADI from STOK where SATISTURU = 'KİLO' "
                                                         "and STK_ADI starting with '%1'").arg(prefix));
        QVERIFY2(cuts.size() >= 2, qPrintable(cuts.join(u',')));
    }

    // Checks the customers and suppliers, then joins the names from five tables into one text to
    // see that Turkish letters came through the database whole.
    void demoAccountsAndTurkishTexts()
    {
        auto& c = demo_->conn;
        QCOMPARE(texts(c, QStringLiteral("select MUSNO from CARILER order by MUSNO")),
                 QStringList({"1", "2", "3"}));
        QCOMPARE(count(c, QStringLiteral("FIRMA")), 2);
        QCOMPARE(demo_->result.customers, 3);
        QCOMPARE(demo_->result.suppliers, 2);

        QStringList all = texts(c, QStringLiteral("select STK_ADI from STOK"));
        all << texts(c, QStringLiteral("select MUS_ADI from CARILER")) << texts(c, QStringLiteral("select ADI from FIRMA"))
            << texts(c, QStringLiteral("select GRUP_ADI from GRUB")) << texts(c, QStringLiteral("select ADI from TBL_TABLO1"));
        const QString joined = all.join(u'|');
        // A question mark is what a letter typically turns into when a character set cannot hold
        // it, so none may appear in any name.
        QVERIFY(!joined.contains(u'?'));
        // Each of these letters has to occur somewhere in the joined names, not in every table.
        for (QChar letter : QStringLiteral("ŞĞİÇÖÜ"))
            QVERIFY2(joined.contains(letter), qPrintable(QString(letter)));
        // The receipt prints the user's AD on its first line: the shop's name.
        QVERIFY(!fb::scalar(c, QStringLiteral("select AD from SIFRE where SIFID = 1")).toString().isEmpty());
    }

    // ---- refusals -----------------------------------------------------------

    void existingFileNeedsForce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kervana.gdb"));
        {
            // The file is no database at all, so finding the same bytes after the refusal shows
            // that it was not touched.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski dosya");
        }
        books::NewDatabaseOptions o;
        o.path = path;
        o.adminPassword = kAdminPassword;
        o.supervisorPassword = kSupervisorPassword;
        QVERIFY_THROWS_EXCEPTION(books::DatabaseExists, books::createNewDatabase(o));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("eski dosya"));
        }

        // With force the same path and options must now succeed, and the 43 quick keys show that a
        // real database took the old file's place.
        o.force = true;
        books::createNewDatabase(o);
        fb::Connection c;
        c.attach(paramsFor(path));
        QCOMPARE(count(c, QStringLiteral("HTUS")), 43);
        c.detach();
        // Only the database may be left in the folder, with no working or backup file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Kervana.gdb")});
    }

    // Each row gives a path and a piece of the message it must cause. The fourth name is 104
    // characters long even before its folder is added.
    void unusablePathsFailClearly_data()
    {
        QTest::addColumn<QString>("relative"); // under a fresh folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("file used as folder") << "plain.txt/Kervana.gdb" << "not a folder";
        QTest::newRow("missing folder") << "yok/Kervana.gdb" << "does not exist";
        QTest::newRow("folder given as file") << "klasor" << "is a folder";
        QTest::newRow("longer than the data path") << QString(100, u'k') + QStringLiteral(".gdb") << "longer than";
        QTest::newRow("read-only folder") << "salt-okunur/Kervana.gdb" << "cannot create";
    }

    // Builds the same small folder for every row: a folder "klasor", a file plain.txt and a folder
    // that cannot be written to. Each row then aims at one of them or at a path that is not there.
    void unusablePathsFailClearly()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("klasor"));
        {
            QFile f(dir.filePath(QStringLiteral("plain.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString readOnly = dir.filePath(QStringLiteral("salt-okunur"));
        QDir().mkdir(readOnly);
        // Reading and entering stay allowed, so the folder is found but no file can be made in it.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        if (relative.startsWith(u"salt-okunur")) {
            // Tries a real write instead of asking who the user is, because root is not held back
            // by the permission bits. If the write works, this row could not fail as expected and
            // is skipped.
            QFile probe(readOnly + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
        }
        const QString path = dir.filePath(relative);
        books::NewDatabaseOptions o;
        o.path = path;
        o.adminPassword = kAdminPassword;
        o.supervisorPassword = kSupervisorPassword;
        // Forced, so that a refusal has to come from the path itself and not from something
        // already being there.
        o.force = true;
        try {
            books::createNewDatabase(o);
            QFAIL("a database was created");
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message must name the full path as well as the reason.
            QVERIFY2(message.contains(path) && message.contains(expected), qPrintable(message));
        }
        // Write permission is given back before the temporary folder is removed at the end of the
        // test.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!relative.startsWith(u"klasor"))
            QVERIFY(!QFileInfo(path).isFile());
    }

    // ---- rozezo-initdb --------------------------------------------------------

    void toolPrintsGeneratedPasswordsOnce()
    {
        QTemporaryDir dir;
        // The path is relative on purpose; the check of YOL further down needs that.
        const Run r = runInitdb({QStringLiteral("Kervana.gdb"), QStringLiteral("--demo")}, dir.path());
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        // Collects every value printed after the label at the end of a line. The multiline option
        // lets $ match at each line's end, and the list shows whether the label came more than
        // once.
        auto printed = [&](const QString& label) {
            const QRegularExpression re(label + QStringLiteral(": (\\S+)$"), QRegularExpression::MultilineOption);
            QStringList found;
            for (auto it = re.globalMatch(r.out); it.hasNext();)
                found << it.next().captured(1);
            return found;
        };
        const QStringList admin = printed(QStringLiteral("administrator password"));
        const QStringList supervisor = printed(QStringLiteral("supervisor password"));
        QCOMPARE(admin.size(), 1);
        QCOMPARE(supervisor.size(), 1);
        QVERIFY(admin.constFirst() != supervisor.constFirst());
        // Searches the whole output, so a password repeated under another label or in a closing
        // message is caught too.
        QCOMPARE(r.out.count(admin.constFirst()), 1);
        QCOMPARE(r.out.count(supervisor.constFirst()), 1);

        const QString path = dir.filePath(QStringLiteral("Kervana.gdb"));
        fb::Connection c;
        c.attach(paramsFor(path));
        // A relative path is stored as the absolute path of the file.
        QCOMPARE(fb::scalar(c, QStringLiteral("select YOL from VERI")).toString(), path);
        const QString adminHash = fb::scalar(c, QStringLiteral("select SIFRE from SIFRE where SIFID = 1")).toString();
        const QString supervisorHash = fb::scalar(c, QStringLiteral("select PASS from USERS where ID = 1")).toString();
        // Ties the printed passwords to the stored hashes: each must open its own account, and the
        // supervisor's must not open the first user's.
        QVERIFY(core::password::verify(adminHash, admin.constFirst()));
        QVERIFY(core::password::verify(supervisorHash, supervisor.constFirst()));
        QVERIFY(!core::password::verify(adminHash, supervisor.constFirst()));
        QVERIFY(count(c, QStringLiteral("STOK")) >= 50);
        c.detach();
    }

    // Runs the tool twice on one path. Without --force it must exit with 1, name the path and the
    // option, and leave the file alone; with it the database is made, and passwords given on the
    // command line must not show up in the output.
    void toolRefusesExistingFileAndKeepsGivenPasswordsUnprinted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kervana.gdb"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski dosya");
        }
        Run r = runInitdb({path}, dir.path());
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(path) && r.err.contains(QStringLiteral("--force")), qPrintable(r.err));
        // "eski dosya" is 10 bytes long, so the old file still has its size.
        QCOMPARE(QFileInfo(path).size(), qint64(10));

        r = runInitdb({path, QStringLiteral("--force"), QStringLiteral("--admin-password"), kAdminPassword,
                       QStringLiteral("--supervisor-password"), kSupervisorPassword},
                      dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(!r.out.contains(kAdminPassword));
        QVERIFY(!r.out.contains(kSupervisorPassword));
        fb::Connection c;
        c.attach(paramsFor(path));
        QVERIFY(core::password::verify(fb::scalar(c, QStringLiteral("select SIFRE from SIFRE")).toString(),
                                       kAdminPassword));
        c.detach();
    }

    // Exit code 1 stands for a database that could not be made, 2 for a command line the tool does
    // not accept.
    void toolFailsClearly_data()
    {
        QTest::addColumn<QStringList>("args"); // "DIR" stands for the test's folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("file used as folder") << QStringList{"DIR/plain.txt/Kervana.gdb"} << 1 << "DIR/plain.txt";
        QTest::newRow("no path") << QStringList{"--demo"} << 2 << "PATH";
        QTest::newRow("empty password") << QStringList{"DIR/Kervana.gdb", "--admin-password", ""} << 2
                                        << "--admin-password";
        QTest::newRow("unknown option") << QStringList{"DIR/Kervana.gdb", "--demo-shop"} << 2 << "demo-shop";
    }

    // The test's folder is known only at run time, so DIR is replaced both in the arguments and in
    // the expected message before the run.
    void toolFailsClearly()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        {
            QFile f(dir.filePath(QStringLiteral("plain.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        args.replaceInStrings(QStringLiteral("DIR"), dir.path());
        message.replace(QStringLiteral("DIR"), dir.path());
        const Run r = runInitdb(args, dir.path());
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // In the rows with a wrong option the path itself is usable, so this shows that the tool
        // stops before it creates anything.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Kervana.gdb"))));
    }

    // A new shop hears the not-found sound and sees a picture where the
    // program looks for them; a shop's own files are never replaced.
    void toolPutsTheDemoHomeFilesInPlace_data()
    {
        // There is no row for a plain shop with files of its own; the test looks at ownFiles
        // first.
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("ownFiles"); // the home holds files of its own before
        QTest::newRow("demo, new home") << true << false;
        QTest::newRow("demo, the shop's own files") << true << true;
        QTest::newRow("without the demo shop") << false << false;
    }

    void toolPutsTheDemoHomeFilesInPlace()
    {
        QFETCH(bool, demo);
        QFETCH(bool, ownFiles);
        QTemporaryDir dir;
        // Must stay the same folder that runInitdb passes as --home.
        const QString home = dir.filePath(QStringLiteral("home")); // runInitdb's --home
        const QString sound = home + QStringLiteral("/hata.wav");
        const QString picture = home + QStringLiteral("/resim/resim.bmp");
        if (ownFiles) {
            // The folders are made before the run, so the tool meets a home that already has both
            // files.
            QVERIFY(QDir().mkpath(home + QStringLiteral("/resim")));
            for (const QString& path : {sound, picture}) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("dükkânın kendi dosyası");
            }
        }
        QStringList args{QStringLiteral("Kervana.gdb")};
        if (demo)
            args << QStringLiteral("--demo");
        const Run r = runInitdb(args, dir.path());
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        if (ownFiles) {
            // Both files must keep their exact text, and the output must not claim that the sound
            // was put in place.
            QCOMPARE(QString::fromUtf8(contents(sound)), QStringLiteral("dükkânın kendi dosyası"));
            QCOMPARE(QString::fromUtf8(contents(picture)), QStringLiteral("dükkânın kendi dosyası"));
            QVERIFY2(!r.out.contains(QStringLiteral("hata.wav")), qPrintable(r.out));
        } else if (!demo) {
            QVERIFY(!QFileInfo::exists(sound));
            QVERIFY(!QFileInfo::exists(picture));
        } else {
            // An empty text means that wavFault found nothing wrong; otherwise the reason becomes
            // the failure message.
            const QString fault = wavFault(contents(sound));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            // An image that is missing or cannot be decoded is null, so this covers both the
            // file's presence and its format.
            const QImage image(picture);
            QVERIFY(!image.isNull());
            QVERIFY(image.width() >= 32 && image.height() >= 32);
            // Each new file is announced exactly once, by its full path.
            QCOMPARE(r.out.count(sound), 1);
            QCOMPARE(r.out.count(picture), 1);
        }
    }

    // Help must end with 0 although no path is given, which without --help is an error with code
    // 2.
    void toolHelp()
    {
        QTemporaryDir dir;
        const Run r = runInitdb({QStringLiteral("--help")}, dir.path());
        QCOMPARE(r.exitCode, 0);
        for (const char* option : {"--demo", "--force", "--admin-password", "--supervisor-password", "PATH"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
    }
};

// Runs with a QCoreApplication and needs no display; QImage can load a picture without a GUI
// application.
QTEST_GUILESS_MAIN(NewDatabaseTest)
#include "tst_newdatabase.moc"
