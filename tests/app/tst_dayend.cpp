// ctest-label: gui
// The day end from the sales screen, as the program wires it: the tools
// panel's "Gün Sonu Yap Yeni Gün Başlat" is refused while the receipt is
// open; with the receipt gone it runs the cash book's day end (the summary
// row, numbering from 1). Afterwards the main screen shows 1 and the
// fast-sale screen, open since before the day end, 2; the main screen's next
// receipt takes 1 and the fast-sale screen's 2. With ROZEZO_GRAB_DIR set,
// the sales screen with its tools panel open is saved there. Without the
// day-end right neither command is offered.

#include "admin/screens/AboutWindow.h" // MainMenuWindow.h's aboutWindow() needs the whole type
#include "admin/screens/MainMenuWindow.h"
#include "app/screens/LoginDialog.h"
#include "app/screens/Splash.h"
#include "app/screens/Startup.h"
#include "app/screens/WindowRegistry.h"
#include "cash/screens/CashBookWindow.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/screens/FastSaleScreen.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreen.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Password.h"
#include "core/Settings.h"
#include "core/fb/Statement.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

namespace {

const QString kBarcode = QStringLiteral("8690000000011");

qint64 counter(fb::Connection& c)
{
    return fb::scalar(c, QStringLiteral("select FISNO from FIS")).toInt();
}

void click(QAbstractButton* b)
{
    QVERIFY(b);
    b->click();
    QCoreApplication::sendPostedEvents(); // the keys a button posted arrive
}

// The program started in this process on a home that holds its database (as
// the fast-sale screen needs), the user "KASA" logged in with or without the
// day-end right, the sales screen open on receipt number 41.
struct Program {
    testsupport::TempDatabase db{true, QStringLiteral("Kervana.gdb")};
    core::Settings settings{db.folder()};
    ui::ScriptedPrompter prompter;
    app::Splash splash;
    std::unique_ptr<app::Startup> startup;
    checkout::SalesScreen* sales = nullptr;

    explicit Program(bool dayEndRight)
    {
        fb::Connection& c = db.connection();
        core::Clock::set(QDateTime(QDate(2026, 3, 3), QTime(21, 0)));
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI, SIFRE, SATIS, NAKITGIRIS, GUNCELLEME) "
                                   "values (1, 'KASA', :p, 'True', 'True', :g)"),
                 {{QStringLiteral("p"), core::password::hash(QStringLiteral("kasa"))},
                  {QStringLiteral("g"), dayEndRight ? QStringLiteral("True") : QStringLiteral("False")}});
        fb::exec(c, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), db.path()}});
        fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
        fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (current_timestamp, 41)"));
        fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                                   "SATISTURU, STOK_MEVCUTU) values (1, :b, 'SU', 8, 1, 2.5, 'ADET', 100)"),
                 {{QStringLiteral("b"), kBarcode}});
        settings.setDefaultDatabasePath(db.path());
        qputenv("ROZEZO_INSTANCE_NAME",
                (QStringLiteral("RozezoTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)).toUtf8());
        startup = std::make_unique<app::Startup>(settings, splash, prompter);
    }
    ~Program()
    {
        core::Clock::reset();
        qunsetenv("ROZEZO_INSTANCE_NAME");
    }
    // Login, then "ŞATIS YAP": the sales screen shown.
    void openSales()
    {
        QVERIFY(startup->start());
        QVERIFY(QTest::qWaitForWindowActive(startup->loginDialog()));
        QTest::keyClicks(startup->loginDialog()->passwordField(), QStringLiteral("kasa"));
        QTest::keyClick(startup->loginDialog()->passwordField(), Qt::Key_Return);
        click(startup->mainMenu()->commandButton(QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)")));
        sales = startup->salesScreen();
        QVERIFY(sales && sales->isVisible());
    }
};

} // namespace

class DayEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void fromTheToolsPanel()
    {
        Program run(true);
        run.openSales();
        fb::Connection& c = run.db.connection();
        ui::ScriptedPrompter& prompter = run.prompter;
        checkout::SalesScreen* sales = run.sales;
        app::Startup& startup = *run.startup;
        checkout::SalesDesk& desk = sales->desk();
        checkout::LineEngine& fast = sales->fastSaleScreen()->desk().engine();
        // F2 and back: the fast-sale screen has read its number, above the main screen's.
        sales->fastSaleScreen()->desk().switchHere();
        QVERIFY(sales->fastSaleScreen()->desk().isShown());
        sales->fastSaleScreen()->desk().returnToMain();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(desk.receiptNumberText(), QStringLiteral("41"));
        QCOMPARE(fast.receiptNumber(), 42);

        auto scan = [&] {
            QTest::keyClicks(sales->barcodeField(), kBarcode);
            QTest::keyClick(sales->barcodeField(), Qt::Key_Return);
        };
        auto endDay = [&] {
            click(sales->command(QStringLiteral("Ayarlar")));
            if (const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR"); !dir.isEmpty())
                sales->grab().save(dir + QStringLiteral("/sales-tools-panel.png"));
            click(sales->command(QStringLiteral("Gün Sonu Yap Yeni Gün Başlat"),
                                 sales->panel(checkout::Panel::Settings)));
        };
        scan();
        QCOMPARE(desk.lines().rowCount(), 1);
        endDay();
        QCOMPARE(prompter.texts().last(), QStringLiteral("lütfen önce acık fişi kapatın "));
        QVERIFY(!startup.windows()->window<cash::CashBookWindow>(ui::window::CashBook));
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GUNGUNSATIS")).toInt(), 0);

        prompter.answerQuestion(true); // the receipt cancelled
        QTest::keyClicks(sales->barcodeField(), QStringLiteral("Y"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(desk.lines().rowCount(), 0);

        prompter.answerQuestion(true);  // " Gun Sonu Onaylama"
        prompter.answerQuestion(false); // no Z report
        prompter.answerInput(QStringLiteral("25"));
        endDay();
        QCOMPARE(prompter.remainingAnswers(), 0);
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GUNGUNSATIS")).toInt(), 1);
        auto* book = startup.windows()->window<cash::CashBookWindow>(ui::window::CashBook);
        QVERIFY(book && !book->isVisible()); // closed after the opening cash
        QCOMPARE(counter(c), 1);
        QCOMPARE(desk.receiptNumberText(), QStringLiteral("1"));
        QCOMPARE(fast.receiptNumber(), 2);

        // The numbers shown are the numbers taken.
        scan();
        QCOMPARE(desk.receiptNumberText(), QStringLiteral("1"));
        QCOMPARE(fb::scalar(c, QStringLiteral("select max(GCC_FIS) from GECICI")).toInt(), 1);
        QCOMPARE(counter(c), 2);
        sales->fastSaleScreen()->desk().switchHere(); // the main receipt waits
        QCoreApplication::sendPostedEvents();
        for (QChar ch : kBarcode)
            fast.barcodeTextChanged(fast.barcode() + ch);
        fast.enter();
        QCOMPARE(fast.receiptNumber(), 2);
        QCOMPARE(counter(c), 3);
        QCOMPARE(fb::scalar(c, QStringLiteral("select max(GCC_FIS) from GCR")).toInt(), 2);
    }

    // Without the GUNCELLEME right neither panel offers the day end.
    void hiddenWithoutItsRight()
    {
        Program run(false);
        run.openSales();
        const struct {
            checkout::Panel panel;
            const char* caption;
        } commands[] = {{checkout::Panel::Reports, "&Gün Sonu  yeni gün başlat"},
                        {checkout::Panel::Settings, "Gün Sonu Yap Yeni Gün Başlat"}};
        for (const auto& c : commands) {
            QFrame* panel = run.sales->panel(c.panel);
            QAbstractButton* b = run.sales->command(QString::fromUtf8(c.caption), panel);
            QVERIFY(b);
            QVERIFY(!b->isVisibleTo(panel));
        }
    }
};

QTEST_MAIN(DayEndTest)
#include "tst_dayend.moc"
