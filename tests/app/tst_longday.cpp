// ctest-label: db
// A long day at one till with the program's connections as they run: the
// login connection (the login desk with its user list, and the main menu on
// it) stays attached the whole time beside the sales desk's connection. After
// hundreds of closings the open-receipt table's dead row versions have been
// collected, the oldest snapshot is close behind the next transaction, and no
// connection holds a write transaction between actions.

#include "app/LoginDesk.h"
#include "admin/MainMenuDesk.h"
#include "checkout/SalesDesk.h"
#include "ui/ScriptedPrompter.h"
#include "ui/Windows.h"
#include "core/Settings.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"
#include "core/fb/Statistics.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLongDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }
    void deadVersionsAreCollectedWhileTheLoginConnectionStays();
};

namespace {

QString barcodeOf(int i)
{
    return QStringLiteral("869%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

void TestLongDay::deadVersionsAreCollectedWhileTheLoginConnectionStays()
{
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    c.work([&] {
        fb::Statement product(c, QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
            "values (:id, :b, :n, 8, 1, 2.5, 'ADET', 100000)"));
        for (int i = 1; i <= 20; ++i)
            product.bind(QStringLiteral("id"), i)
                .bind(QStringLiteral("b"), barcodeOf(i))
                .bind(QStringLiteral("n"), QStringLiteral("ÜRÜN %1").arg(i))
                .execute();
        fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (current_timestamp, 1)"));
        fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
        fb::exec(c, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), db.path()}});
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI, SIFRE, SATIS) values (1, 'AYŞE', '', 'True')"));
    });

    QTemporaryDir home;
    core::Settings settings(home.path());
    settings.setDefaultDatabasePath(db.path());
    ui::ScriptedPrompter prompter;
    app::LoginDesk login(settings, prompter);
    login.open();
    QCOMPARE(login.okPressed(QString()), app::LoginDesk::Result::LoggedIn);
    fb::Connection main;
    ui::NoWindows windows;
    admin::MainMenuDesk menu(session::Context{settings, login.loggedInUser(), prompter, login.connection(), main, windows});
    menu.show();

    checkout::SalesDesk desk(main, login.loggedInUser(), settings, prompter);
    QVERIFY(desk.open(db.path()));
    const int receipts = 400, lines = 3;
    for (int r = 0; r < receipts; ++r) {
        for (int l = 0; l < lines; ++l) {
            const QString code = barcodeOf(1 + (r + l) % 20);
            for (int i = 1; i <= code.size(); ++i)
                desk.engine().barcodeTextChanged(code.left(i));
            desk.engine().enter();
        }
        if (r % 2)
            prompter.answerQuestion(true); // the card key asks first
        desk.functionKey(r % 2 ? 7 : 8);
        QVERIFY2(prompter.asked().size() == (r % 2 ? 1 : 0), qPrintable(prompter.texts().join(u'|')));
        prompter.clear();
    }
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from SATIS")).toInt(), qint64(receipts));

    // Every connection still attached: the login desk's list, the menu's and the desk's.
    QVERIFY(login.connection().isAttached() && main.isAttached());
    const fb::TableFigures gecici = fb::tableFigures(db.params(), QStringLiteral("GECICI"));
    // 1,200 lines were written and deleted; held back, every one would still be there.
    QVERIFY2(gecici.records + gecici.versions <= 3 * lines,
             qPrintable(QStringLiteral("GECICI: %1 records, %2 versions").arg(gecici.records).arg(gecici.versions)));
    const fb::HeaderFigures h = fb::headerFigures(db.params());
    QVERIFY2(h.next - h.oldestSnapshot < 10,
             qPrintable(QStringLiteral("next %1, oldest snapshot %2").arg(h.next).arg(h.oldestSnapshot)));
    // Between actions no connection holds a write transaction.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$READ_ONLY = 0")).toInt(),
             qint64(0));
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                          "current_connection and MON$SYSTEM_FLAG = 0")).toInt(),
             qint64(2));
    desk.close();
    menu.close();
}

QTEST_GUILESS_MAIN(TestLongDay)
#include "tst_longday.moc"
