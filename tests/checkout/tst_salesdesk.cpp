// ctest-label: db
// The sales desk as a whole: opening and leaving (receipt number kept in FIS,
// the "anamenu" cash-book row), the deposit refund, rights and supervisor
// mode, price level, window size, clock and marquee, panels and keypad, the
// sibling programs, bad input of every kind at the barcode field, and what the
// cashier must see at a glance: the "giris" band, a pending discount, the change.

#include "Shop.h"
#include "StandIn.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

using namespace shop;
using checkout::Panel;

// Tests of the sales desk through its public calls, with a scripted prompter in place of the user.
// A test builds a Shop of its own, so the rows, the receipt number and the clock it starts from do
// not depend on the test before it. Answers are queued on the prompter before the call that asks
// for them, and the messages are read back afterwards. What the desk stored is checked in the
// database tables, what it shows in its text getters, and what it asks of the window in its
// signals.
class TestSalesDesk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingShowsTheState();
    void openingFailsOnABadPath();
    void leaveAndReopenKeepsTheReceiptNumber();
    // A slot ending in _data fills the table for the slot of the same name without the ending. Qt
    // Test pairs them by name and runs the test once per row, so the two must be renamed together.
    void leaveIsRefused_data();
    void leaveIsRefused();
    void depositRefund();
    void depositRefundAnswers_data();
    void depositRefundAnswers();
    void rightsAndSupervisorMode();
    void priceLevelNeedsAnEmptyReceipt();
    void windowSizeClockAndMarquee();
    void panelsAndKeypad();
    void siblingPrograms_data();
    void siblingPrograms();
    void shelfLabelsBorrowTheDatabaseFileForReal();
    void shelfLabelsWaitForTheOpenReceipt();
    void backupStoresWhatLeavingStoresFirst();
    void badBarcodes_data();
    void badBarcodes();
    void typedQuantities_data();
    void typedQuantities();
    void modeBanner();
    void pendingDiscount_data();
    void pendingDiscount();
    void changeOfAClosing_data();
    void changeOfAClosing();
    void changeStaysUntilTheNextEntry();
};

namespace {

// The desk with the banknote keys' F8 delivered as the screen delivers it.
void deliverPostedKeys(Shop& s)
{
    // The desk is both sender and context, so the connection ends with the desk held at the time
    // of this call. A test that makes another desk afterwards would have to call this again.
    // Without the connection a banknote key posts its F8 and nothing closes the receipt.
    QObject::connect(s.desk.get(), &checkout::SalesDesk::keyPosted, s.desk.get(),
                     [&s](int n) { s.desk->functionKey(n); });
}

} // namespace

// The values a freshly opened desk shows. The date and time come from the fixture's fixed clock
// and the number 41 from its FIS row, so a change to the fixture shows up here first. The second
// half opens a desk on a database that still holds an unfinished receipt.
void TestSalesDesk::openingShowsTheState()
{
    Shop s;
    checkout::SalesDesk& d = *s.desk;
    QCOMPARE(d.receiptNumberText(), QStringLiteral("41"));
    QCOMPARE(d.workingDateText(), QStringLiteral("17.05.2024"));
    QCOMPARE(d.timeText(), QStringLiteral("09:30:00"));
    QCOMPARE(d.mode(), QStringLiteral("satis"));
    QCOMPARE(d.priceLevel(), QStringLiteral("1"));
    QCOMPARE(d.scaleDecimals(), QStringLiteral("3"));
    QCOMPARE(d.engine().marker(), QStringLiteral("ak"));
    QCOMPARE(d.discount(), 0);
    QCOMPARE(d.cashierText(), kCashier);
    QCOMPARE(d.engine().totalText(), QStringLiteral("0,00 TL."));
    QCOMPARE(d.engine().productPanel().name, QString());
    // Without supervisor mode neither the totals band nor the password change is offered.
    // rightsAndSupervisorMode checks the other side of this.
    QVERIFY(!d.supervisorMode());
    QVERIFY(!d.offered().totalsBand);
    QVERIFY(!d.offered().passwordChange);
    const auto columns = checkout::SalesDesk::receiptColumns();
    QStringList captions;
    for (const auto& c : columns)
        captions << c.caption;
    // The captions are compared as an ordered list, so moving a column fails as surely as renaming
    // it.
    QCOMPARE(captions, (QStringList{QStringLiteral("Ürün Adı"), QStringLiteral("Ürün Fiyatı"), QStringLiteral("Adedi/Gram"),
                                    QStringLiteral("Kdv"), QStringLiteral("TUTARI")}));

    // An open receipt left in GECICI by an earlier run is shown again.
    s.scan(kSoda);
    // close() and not leave(), because leave() refuses while a receipt is open, as leaveIsRefused
    // shows. The scanned line therefore stays in GECICI for the next desk to find.
    s.desk->close();
    s.makeDesk();
    QCOMPARE(s.desk->lines().rowCount(), 1);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("2,50 TL."));
}

// A failed open must leave a desk that can still be called and can be opened again. The test
// closes the desk, fails to open it on a path that does not exist, enters something while there is
// no data, then opens the real file.
void TestSalesDesk::openingFailsOnABadPath()
{
    Shop s;
    const core::Dataset* grid = &s.desk->lines(); // what the screen's grid model holds on to
    s.desk->close();
    QVERIFY(!s.desk->open(s.db.folder() + QStringLiteral("/nowhere/none.gdb")));
    QVERIFY(!s.desk->isOpen());
    QCOMPARE(s.prompter.asked().size(), 1);
    // Entry on a desk without data does nothing and does not crash.
    s.scan(kSoda);
    // The S key asks for a deletion. With no data there is nothing to delete, so the desk must
    // answer with its usual message.
    s.type(QStringLiteral("S"));
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("Silinecek Kayıt YOK "));
    QVERIFY(s.desk->open(s.db.path()));
    // The address is compared, not the contents. A view that kept the pointer from before close()
    // would be left dangling if the desk built a new Dataset when it opens.
    QCOMPARE(&s.desk->lines(), grid);
    s.scan(kSoda);
    // Read through the old pointer. One row and not two also shows that the scan made while the
    // desk was closed was not kept and stored later.
    QCOMPARE(grid->rowCount(), 1);
}

// Leaving writes two things, the counter with its time in FIS and a carry-forward row in KASA, and
// then lets go of the database. The test refuses the question once, accepts it once, reads the
// rows back and opens a new desk on them.
void TestSalesDesk::leaveAndReopenKeepsTheReceiptNumber()
{
    Shop s;
    fb::exec(s.conn(), QStringLiteral(
        "insert into KASA (KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) "
        "values (7, 100, 20, 30, 1, 2, 150, 5, 6, 50, 12)"));
    // The row above was inserted with its id written out, which does not move the generator.
    // Setting it to 7 makes the next value drawn 8, so a row numbered from it cannot collide with
    // the existing one.
    fb::exec(s.conn(), QStringLiteral("set generator KASA_KASID_GEN1 to 7"));
    // Receipts closed meanwhile (on this till or another) moved the counter on.
    fb::exec(s.conn(), QStringLiteral("update FIS set FISNO = 57"));
    // The counter was changed by SQL behind the desk's back. The desk must read it again, or it
    // would go on showing the 41 it read when it opened.
    s.desk->engine().readReceiptNumber();
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("57"));
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(18, 45, 10)));
    QSignalSpy left(s.desk.get(), &checkout::SalesDesk::leaveToMenu);

    s.prompter.answerQuestion(false);
    QVERIFY(!s.desk->leave());
    // value(0) gives a default element when the list is empty, so a question that was never asked
    // fails the comparison instead of stopping the program on a bad index.
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Ana menüye dönmek İstiyormusunuz"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Dikkat"));
    QCOMPARE(left.size(), 0);

    s.prompter.answerQuestion(true);
    QVERIFY(s.desk->leave());
    QCOMPARE(left.size(), 1);
    // A successful leave() detaches the connection, which is why the test attaches it again before
    // it reads the tables.
    QVERIFY(!s.conn().isAttached());

    s.conn().attach(s.db.params());
    const auto fis = s.rows(QStringLiteral("select * from FIS"));
    QCOMPARE(fis.size(), 1);
    QCOMPARE(fis[0]["FISNO"].toInt(), qint64(57));
    // FIS keeps the full moment of leaving, 18:45:10. The TARIH of the KASA row checked further
    // down holds the same day at midnight.
    QCOMPARE(fis[0]["TARIH"].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(18, 45, 10)));
    const auto kasa = s.rows(QStringLiteral("select * from KASA order by KASID"));
    QCOMPARE(kasa.size(), 2);
    const auto& row = kasa[1];
    QCOMPARE(row["ISLEMTUR"].toString(), QStringLiteral("anamenu"));
    QCOMPARE(row["ISLEMSEK"].toString(), QStringLiteral("anamenu"));
    QCOMPARE(row["FISNO"].toInt(), qint64(57));
    QCOMPARE(row["NAKIT"].toDouble(), 0.0);
    QCOMPARE(row["TARIH"].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    // These columns must be carried over unchanged from the row before. TOPLAM is left out of the
    // loop because it is not carried: the old row has 150 and the new one gets 100.
    for (const char* c : {"BAKIYE", "KBAKIYE", "CBAKIYE", "EBAKIYE", "IBAKIYE", "TAHTOP", "ODTOP", "GUNBASI", "KAR"})
        QCOMPARE(row[QLatin1String(c)].toDouble(), kasa[0][QLatin1String(c)].toDouble());
    QCOMPARE(row["TOPLAM"].toDouble(), 100.0); // the copied BAKIYE
    QVERIFY(row["KASIYER"].isNull());

    s.makeDesk();
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("57"));
}

// fastSale is the number of times fastSaleRequested must be emitted. An open receipt only brings a
// message, while a parked one also sends the cashier to the fast-sale screen, where it can be
// closed.
void TestSalesDesk::leaveIsRefused_data()
{
    QTest::addColumn<bool>("openReceipt");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fastSale");
    QTest::newRow("open receipt") << true << QStringLiteral("Acik Fisi Kapatin islem Gecersiz ") << 0;
    QTest::newRow("parked receipt")
        << false << QStringLiteral("hızlı satış ekranına yönlendiriliyorsunuz AÇIK SATIŞ İŞLEMİNİ KAPATIN VEYA İPTAL EDİN ")
        << 1;
}

void TestSalesDesk::leaveIsRefused()
{
    QFETCH(bool, openReceipt);
    QFETCH(QString, message);
    QFETCH(int, fastSale);
    Shop s;
    if (openReceipt)
        s.scan(kSoda);
    else {
        // A parked receipt is a row in GCR under this till's name. It is inserted directly, so the
        // desk itself has no line open and only the parked one can cause the refusal.
        fb::exec(s.conn(), QStringLiteral("insert into GCR (GSC_IDN, GCC_BARKOD, TERMINAL) values (1, '8690001', :till)"),
                 {{QStringLiteral("till"), kTill}});
    }
    // Dropping whatever was said so far lets the comparison below demand exactly one message, the
    // refusal.
    s.prompter.clear();
    QSignalSpy toFast(s.desk.get(), &checkout::SalesDesk::fastSaleRequested);
    QVERIFY(!s.desk->leave());
    QCOMPARE(s.prompter.texts(), QStringList{message});
    QCOMPARE(toFast.size(), fastSale);
    QVERIFY(s.conn().isAttached());
    QCOMPARE(s.count(QStringLiteral("KASA")), qint64(0));
    // Nothing written by the refusal: the counter stands where the open receipt's first line left it.
    QCOMPARE(s.scalar(QStringLiteral("select FISNO from FIS")).toInt(), qint64(openReceipt ? 42 : 41));
}

// A refund of 2,50 is taken from the latest cash-book row and leaves a row in KASASETAY and one in
// SATIS. With KASID 4 as the latest, BAKIYE goes from 200 to 197.5, TOPLAM from 250 to 247.5 and
// ODTOP from 10 up to 12.5. The row with KASID 3 is there to show that an older row is left alone.
void TestSalesDesk::depositRefund()
{
    Shop s;
    fb::exec(s.conn(), QStringLiteral("insert into KASA (KASID, BAKIYE, TOPLAM, ODTOP) values (3, 100, 150, 5)"));
    fb::exec(s.conn(), QStringLiteral("insert into KASA (KASID, BAKIYE, TOPLAM, ODTOP) values (4, 200, 250, 10)"));
    s.prompter.answerInput(QStringLiteral("2,5"));
    s.desk->depositRefund();
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Depozito alımı"));
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Ödenen Miktar"));

    const auto detail = s.rows(QStringLiteral("select * from KASASETAY"));
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail[0]["TUTAR"].toDouble(), 2.5);
    QCOMPARE(detail[0]["ISLEMSEK"].toString(), QStringLiteral("cıkıs"));
    QCOMPARE(detail[0]["ISLEMTUR"].toString(), QStringLiteral("depozito alımı"));
    QCOMPARE(detail[0]["KASIYER"].toString(), kCashier);
    QCOMPARE(detail[0]["TARIH"].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    QVERIFY(detail[0]["MUSADI"].isNull());
    const auto kasa = s.rows(QStringLiteral("select * from KASA order by KASID"));
    QCOMPARE(kasa.size(), 2); // the current row changes in place
    QCOMPARE(kasa[0]["BAKIYE"].toDouble(), 100.0);
    QCOMPARE(kasa[1]["BAKIYE"].toDouble(), 197.5);
    QCOMPARE(kasa[1]["TOPLAM"].toDouble(), 247.5);
    QCOMPARE(kasa[1]["ODTOP"].toDouble(), 12.5);
    const auto satis = s.rows(QStringLiteral("select * from SATIS"));
    QCOMPARE(satis.size(), 1);
    QCOMPARE(satis[0]["SAT_SEKLI"].toString(), QStringLiteral("cikis"));
    QCOMPARE(satis[0]["KIME"].toString(), QStringLiteral("depozito alımı"));
    QCOMPARE(satis[0]["TUTAR"].toDouble(), 2.5);
    QCOMPARE(satis[0]["FIS_NO"].toInt(), qint64(41));
    QCOMPARE(satis[0]["KASIYER"].toString(), kCashier);
    // The refund's SATIS row carries the number 41, yet the counter does not move: the next
    // receipt still gets 41.
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));
}

// An amount of 0 in the table marks a refused answer, so a typed zero could not be given a row
// here without another column. Both the comma of depositRefund and the point of the 1.5 row are
// read as the decimal sign.
void TestSalesDesk::depositRefundAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<double>("amount"); // 0: refused
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("cancelled") << QString() << true << 0.0;
    QTest::newRow("abc") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("1e309") << QStringLiteral("1e309") << false << 0.0;
    QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
    QTest::newRow("1.5") << QStringLiteral("1.5") << false << 1.5;
    QTest::newRow("-3 is accepted") << QStringLiteral("-3") << false << -3.0;
}

void TestSalesDesk::depositRefundAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, cancel);
    QFETCH(double, amount);
    Shop s;
    // For the cancelled row no answer is queued, so the prompter replies as it does when the input
    // is given up. The empty row queues an empty text; both must end in the same refusal.
    if (!cancel)
        s.prompter.answerInput(answer);
    s.desk->depositRefund();
    if (amount == 0) {
        // Only the last message is compared, and the two counts below show that a refused answer
        // leaves neither the detail row nor the sales row behind.
        QCOMPARE(s.prompter.texts().last(), QStringLiteral("gecersiz bir deger girdiniz işlem iptal edilecek"));
        QCOMPARE(s.count(QStringLiteral("KASASETAY")), qint64(0));
        QCOMPARE(s.count(QStringLiteral("SATIS")), qint64(0));
    } else {
        QCOMPARE(s.scalar(QStringLiteral("select TUTAR from KASASETAY")).toDouble(), amount);
        QCOMPARE(s.scalar(QStringLiteral("select TUTAR from SATIS")).toDouble(), amount);
    }
}

// Rights come from the cashier's list of names and values. Here TRUE in capitals counts as given,
// False as not given, and a right absent from the list as not given either. Supervisor mode then
// opens the commands regardless of that list, until it is turned off.
void TestSalesDesk::rightsAndSupervisorMode()
{
    // Only the stock right, written in capitals; everything else refused or empty.
    Shop s(cashier({{QStringLiteral("STOKGIRISI"), QStringLiteral("TRUE")}, {QStringLiteral("ALIS"), QStringLiteral("False")}}));
    fb::exec(s.conn(), QStringLiteral("insert into KASA (KASID, TOPLAM, KAR, TAHTOP, ODTOP) values (1, 1, 1, 1, 1)"));
    fb::exec(s.conn(), QStringLiteral("insert into KASA (KASID, TOPLAM, KAR, TAHTOP, ODTOP) values (2, 150.5, 12, 30, 4)"));
    // The desk is made again after the two KASA rows exist, with the same rights as before, so
    // that it opens on a cash book that has something to show.
    s.makeDesk(cashier({{QStringLiteral("STOKGIRISI"), QStringLiteral("TRUE")}, {QStringLiteral("ALIS"), QStringLiteral("False")}}));
    // A reference and not a copy. The checks after supervisorOn() and supervisorOff() read through
    // it, so they hold only while offered() keeps returning the same object and the desk updates
    // it in place.
    const checkout::Offered& o = s.desk->offered();
    QVERIFY(o.stockCommands);
    QVERIFY(!o.cashBook);
    QVERIFY(!o.suppliers);
    QVERIFY(!o.modeSelector); // at opening the mode selector follows ALIS
    QVERIFY(!o.customers);
    QVERIFY(!o.dayEnd);

    s.prompter.answerInput(QStringLiteral("GIZLI")); // letter case counts
    s.desk->supervisorOn();
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("yetkili degilsiniz"));
    QVERIFY(!s.desk->supervisorMode());
    QVERIFY(!s.desk->offered().totalsBand);

    s.prompter.answerInput(QStringLiteral("gizli"));
    s.desk->supervisorOn();
    QCOMPARE(s.prompter.asked().last().title, QStringLiteral("Kullanıcı sifre"));
    QVERIFY(s.desk->supervisorMode());
    QVERIFY(o.cashBook && o.suppliers && o.modeSelector && o.customers && o.dayEnd && o.stockCommands);
    QVERIFY(o.passwordChange);
    QVERIFY(o.totalsBand);
    // The band shows the latest cash-book row: TOPLAM 150.5, KAR 12, TAHTOP 30 and ODTOP 4. The
    // row with KASID 1 has 1 in these columns, so reading the wrong row would show 1,00.
    QCOMPARE(s.desk->bandTotalText(), QStringLiteral("150,50"));
    QCOMPARE(s.desk->bandProfitText(), QStringLiteral("12,00"));
    QCOMPARE(s.desk->bandCollectionsText(), QStringLiteral("30,00"));
    QCOMPARE(s.desk->bandPaymentsText(), QStringLiteral("4,00"));

    // Turning the mode off does not bring back the opening state in full. modeSelector was false
    // at opening, because ALIS is False, and is true from here on, because STOKGIRISI is TRUE.
    s.desk->supervisorOff();
    QVERIFY(!s.desk->supervisorMode());
    QVERIFY(!o.totalsBand);
    QVERIFY(!o.passwordChange);
    QVERIFY(!o.suppliers);
    QVERIFY(!o.cashBook);
    QVERIFY(o.modeSelector); // afterwards it follows STOKGIRISI
}

// Three cases in turn: a change the user declines, a change to the level already set, and a change
// while a receipt is open. The level stays at 1 through all of them.
void TestSalesDesk::priceLevelNeedsAnEmptyReceipt()
{
    Shop s;
    s.prompter.answerQuestion(false);
    s.desk->setPriceLevel(QStringLiteral("2"));
    QCOMPARE(s.desk->priceLevel(), QStringLiteral("1"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Satış fiyatı degişikligi"));
    QCOMPARE(s.prompter.asked().value(0).icon, ui::Icon::Warning);
    s.prompter.clear();
    s.desk->setPriceLevel(QStringLiteral("1")); // already the level: no question
    QVERIFY(s.prompter.asked().isEmpty());

    s.scan(kSoda);
    s.desk->setPriceLevel(QStringLiteral("2"));
    // The exact list shows that an open receipt is refused outright: the message comes alone,
    // without the question asked in the first case.
    QCOMPARE(s.prompter.texts(),
             QStringList{QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN SATIŞ \r FİYATINDA DEGİŞİKLİK YAPAMAZSINIZ")});
    QCOMPARE(s.desk->priceLevel(), QStringLiteral("1"));
}

// Three small states of the window that the desk keeps itself: the size with its button caption,
// the date and time texts, and the title that scrolls.
void TestSalesDesk::windowSizeClockAndMarquee()
{
    Shop s;
    QSignalSpy size(s.desk.get(), &checkout::SalesDesk::windowSizeChanged);
    QCOMPARE(s.desk->windowSizeCaption(), QStringLiteral("Tamekran"));
    s.desk->toggleWindowSize();
    QCOMPARE(s.desk->windowSizeCaption(), QStringLiteral("Kckekran"));
    QVERIFY(s.desk->fullScreen());
    s.desk->toggleWindowSize();
    QCOMPARE(s.desk->windowSizeCaption(), QStringLiteral("Tamekran"));
    QCOMPARE(size.size(), 2);
    // The signal carries the new state, so the second toggle must report false for full screen.
    // The caption names the size the button would switch to, hence Tamekran while the window is
    // small.
    QCOMPARE(size[1][0].toBool(), false);

    core::Clock::set(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    // The texts follow the clock at a tick. The last second of the year is used so that a date and
    // a time read at different moments would show.
    s.desk->tick();
    QCOMPARE(s.desk->workingDateText(), QStringLiteral("31.12.2024"));
    QCOMPARE(s.desk->timeText(), QStringLiteral("23:59:59"));
    s.scan(kSoda);
    QCOMPARE(s.lines()[0]["GCC_TAR"].toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));

    const QString caption = checkout::SalesDesk::shortcutCaption();
    QCOMPARE(s.desk->caption(), caption);
    s.desk->marqueeTick();
    // One tick moves the first character to the end: a caption ABC becomes BCA.
    QCOMPARE(s.desk->caption(), caption.mid(1) + caption.left(1));
    // The loop starts at 1 because one tick has already run. As many ticks as there are characters
    // bring the caption back whole: ABC, BCA, CAB, ABC.
    for (int i = 1; i < caption.size(); ++i)
        s.desk->marqueeTick();
    QCOMPARE(s.desk->caption(), caption);
}

// Panels are shown and hidden independently of each other, and showing one twice must not toggle
// it off. The keypad is checked through the barcode field and the receipt table, since its keys
// act on the engine and not only on the screen.
void TestSalesDesk::panelsAndKeypad()
{
    Shop s;
    for (Panel p : {Panel::Reports, Panel::Stock, Panel::Sales, Panel::Accounts, Panel::Settings, Panel::Keypad}) {
        QVERIFY(!s.desk->panelVisible(p));
        s.desk->showPanel(p);
        s.desk->showPanel(p); // stays visible
        QVERIFY(s.desk->panelVisible(p));
    }
    s.desk->hidePanel(Panel::Sales);
    QVERIFY(!s.desk->panelVisible(Panel::Sales));
    QVERIFY(s.desk->panelVisible(Panel::Stock));

    // The keypad types into the barcode field; its Enter is the field's Enter.
    for (const QChar c : kSoda)
        s.desk->keypad(QString(c));
    // A surplus digit is typed and Sil takes it away again, so the field must hold exactly the
    // soda's barcode before Enter stores the line.
    s.desk->keypad(QStringLiteral("9"));
    s.desk->keypad(QStringLiteral("Sil"));
    QCOMPARE(s.desk->engine().barcode(), kSoda);
    s.desk->keypad(QStringLiteral("Enter"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
    s.desk->keypad(QStringLiteral(","));
    s.desk->keypad(QStringLiteral("C"));
    QCOMPARE(s.desk->engine().barcode(), QString());
    s.desk->keypad(QStringLiteral("Kapat"));
    QVERIFY(!s.desk->panelVisible(Panel::Keypad));

    // The line edit panel opens only with lines.
    s.prompter.answerQuestion(true);
    // Deletes the only line, with the question already answered yes, so the receipt is empty when
    // the line edit panel is asked for.
    s.type(QStringLiteral("S"));
    s.desk->showPanel(Panel::LineEdit);
    QVERIFY(!s.desk->panelVisible(Panel::LineEdit));
}

// The sales screen's programs with their program there: the Part's message,
// the program started ("Raf etiketi" on this screen's database, with this
// program's home), then this program ends ("Yedekle") or is minimised ("Raf
// etiketi"), or neither ("Takvim Alarm Saat"). With none there: which program
// and where, and nothing ends, nothing is minimised, the screen sells on.
void TestSalesDesk::siblingPrograms_data()
{
    // The message column has two uses. For a program that is there it is the whole text of the
    // message, with an empty one meaning that nothing is said. For a missing program it is only
    // the beginning, which the test completes with the words for not found and the place searched.
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("there");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("quits");
    QTest::addColumn<int>("minimises");
    const QString backup = QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz");
    const QString labels = QStringLiteral("program minimize edilecek simge durumunda olacak ");
    QTest::newRow("Yedekle") << QStringLiteral("backup") << true << backup << 1 << 0;
    QTest::newRow("Raf etiketi") << QStringLiteral("labels") << true << labels << 0 << 1;
    QTest::newRow("Takvim Alarm Saat") << QStringLiteral("assistant") << true << QString() << 0 << 0;
    QTest::newRow("Yedekle, missing") << QStringLiteral("backup") << false << QStringLiteral("Yedekleme programı") << 0 << 0;
    QTest::newRow("Raf etiketi, missing") << QStringLiteral("labels") << false << QStringLiteral("Raf etiketi programı")
                                          << 0 << 0;
    QTest::newRow("Takvim Alarm Saat, missing")
        << QStringLiteral("assistant") << false << QStringLiteral("Takvim Alarm Saat (asistan) programı") << 0 << 0;
}

void TestSalesDesk::siblingPrograms()
{
    QFETCH(QString, program);
    QFETCH(bool, there);
    QFETCH(QString, message);
    QFETCH(int, quits);
    QFETCH(int, minimises);
    Shop s;
    QTemporaryDir dir;
    const QString file = program == u"labels" ? QStringLiteral("rozezo-etiket") : program;
    const QString path = QDir(dir.path()).filePath(file);
    std::optional<testsupport::StandIn> standIn;
    if (there)
        standIn.emplace(path);
    s.settings().setProgramPath(program, path);
    QSignalSpy quit(s.desk.get(), &checkout::SalesDesk::quitRequested);
    QSignalSpy minimise(s.desk.get(), &checkout::SalesDesk::minimiseRequested);
    if (program == u"backup")
        s.desk->backup();
    else if (program == u"labels")
        s.desk->shelfLabels();
    else
        s.desk->tools().assistant();

    QCOMPARE(quit.size(), quits);
    QCOMPARE(minimise.size(), minimises);
    if (there) {
        QCOMPARE(s.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s.launcher.started, QStringList{path});
        const QStringList expected = program == u"labels"
                                         ? QStringList{QStringLiteral("--home"), s.settings().home(),
                                                       QStringLiteral("--db"), s.db.path()}
                                         : QStringList();
        // One start with one argument list. Only the label program gets arguments, since it has to
        // open this screen's database with this program's settings; the other two start with none.
        QCOMPARE(s.launcher.arguments, QList<QStringList>{expected});
        return;
    }
    QCOMPARE(s.prompter.texts().size(), 1);
    const QString said = s.prompter.texts().first();
    QVERIFY2(said.startsWith(message + QStringLiteral(" bulunamadı")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Aranan yer: ") + path), qPrintable(said));
    QVERIFY(s.launcher.started.isEmpty());
    // The screen sells on, on its database.
    QVERIFY(s.desk->isOpen());
    // A missing program must be noticed before the database is let go. The scan that follows would
    // fail to store its line on a detached connection.
    QVERIFY(s.conn().isAttached());
    s.scan(kSoda);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
}

// "Raf etiketi" for real, on this computer's database file, which one
// program opens at a time: the screen stores what leaving stores, lets go of
// the file and is minimised; the label program (rozezo-etiket itself, behind
// a stand-in of its name that adds --pdf) opens it, writes its labels and
// ends; then the screen opens the file again and comes back up.
void TestSalesDesk::shelfLabelsBorrowTheDatabaseFileForReal()
{
    Shop s;
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("etiket.pdf"));
    const testsupport::StandIn labels(
        QDir(dir.path()).filePath(QStringLiteral("rozezo-etiket")),
        QStringLiteral("QT_QPA_PLATFORM=offscreen '%1' --pdf '%2' --barcodes %3")
            .arg(QCoreApplication::applicationDirPath() + QStringLiteral("/rozezo-etiket"), pdf, kSoda));
    s.settings().setProgramPath(QStringLiteral("labels"), labels.path());
    // Written out now, because the label program is a separate process started with the same home
    // and cannot see values still held in this one.
    s.settings().sync();
    // Replaces the fixture's launcher, which only records what it is asked to start, with the one
    // that really starts a process.
    core::DetachedLauncher launcher;
    s.desk->setProgramLauncher(launcher);
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(19, 5, 0)));
    QSignalSpy minimise(s.desk.get(), &checkout::SalesDesk::minimiseRequested);
    QSignalSpy restore(s.desk.get(), &checkout::SalesDesk::restoreRequested);

    s.desk->shelfLabels();
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("program minimize edilecek simge durumunda olacak ")});
    QCOMPARE(minimise.size(), 1);
    QVERIFY(s.desk->isDatabaseLent());
    QVERIFY(!s.conn().isAttached());
    // Brought up meanwhile, the screen says why it waits and goes down again.
    s.prompter.clear();
    s.desk->activate();
    // Leaving is refused while the file is lent. activate() and leave() each say why and minimise
    // the window again, so together with the first time the signal count reaches 3.
    QVERIFY(!s.desk->leave());
    QCOMPARE(s.prompter.texts().size(), 2);
    QVERIFY(s.prompter.texts().first().startsWith(QStringLiteral("Raf etiketi programı açık")));
    QCOMPARE(minimise.size(), 3);

    // Runs the event loop while it waits, for up to 60 seconds, because a real process has to
    // start, write and end. It goes on as soon as the restore signal arrives; only a label program
    // that never ends costs the full time.
    QTRY_COMPARE_WITH_TIMEOUT(restore.size(), 1, 60000);
    const QString said = labels.output();
    QVERIFY2(said.trimmed().endsWith(QStringLiteral("status 0")), qPrintable(said)); // the label program's exit status
    QCOMPARE(labels.arguments(), (QStringList{QStringLiteral("--home"), s.settings().home(), QStringLiteral("--db"),
                                              s.db.path()}));
    QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(said));
    // What leaving stores was stored before it opened the file.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from KASA where ISLEMTUR = 'anamenu'")).toInt(), qint64(1));
    // The print record is written by the label program, so the row shows that it really had this
    // database open and not only that it started.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from ETIKETBASKI")).toInt(), qint64(1));
    // The screen sells again, on the same file.
    QVERIFY(!s.desk->isDatabaseLent());
    QVERIFY(s.desk->isOpen());
    QCOMPARE(s.conn().params().path, s.db.path());
    s.scan(kSoda);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
}

// With a receipt open (or parked on the fast-sale screen) the file cannot be
// lent: said, and neither started nor minimised.
void TestSalesDesk::shelfLabelsWaitForTheOpenReceipt()
{
    // The refusal must come before anything is given up. The connection is still attached, nothing
    // counts as lent, and the fixture's recording launcher has seen no start.
    Shop s;
    QTemporaryDir dir;
    const testsupport::StandIn labels(QDir(dir.path()).filePath(QStringLiteral("rozezo-etiket")));
    s.settings().setProgramPath(QStringLiteral("labels"), labels.path());
    QSignalSpy minimise(s.desk.get(), &checkout::SalesDesk::minimiseRequested);
    s.scan(kSoda);
    s.prompter.clear();
    s.desk->shelfLabels();
    QCOMPARE(s.prompter.texts().size(), 1);
    QVERIFY(s.prompter.texts().first().startsWith(QStringLiteral("Raf etiketi programı bu bilgisayardaki")));
    QVERIFY(s.launcher.started.isEmpty());
    QCOMPARE(minimise.size(), 0);
    QVERIFY(s.conn().isAttached());
    QVERIFY(!s.desk->isDatabaseLent());
}

// "Yedekle" ends the program: before the backup program starts, the receipt
// counter's time and the cash book's carry-forward row are stored, as leaving
// the screen stores them, and the database is let go.
void TestSalesDesk::backupStoresWhatLeavingStoresFirst()
{
    // A launcher that looks at the database at the very moment the backup program would start.
    // Checking after backup() returns could not tell whether the rows were stored before the start
    // or after it.
    struct Watching : core::ProgramLauncher {
        Shop* shop = nullptr;
        QString fisTime;
        // Starts at -1, a count no query returns, so a launcher that was never called cannot pass
        // for one that found no rows.
        qint64 carried = -1;
        bool detached = false;
        bool start(const QString&, const QStringList&) override
        {
            // A connection of its own, because the shop's should be detached by now. It also sees
            // only committed work, so what it reads is what another program would find in the
            // file.
            fb::Connection other;
            other.attach(shop->db.params());
            fisTime = fb::scalar(other, QStringLiteral("select TARIH from FIS")).toDateTime().toString(Qt::ISODate);
            carried = fb::scalar(other, QStringLiteral("select count(*) from KASA where ISLEMTUR = 'anamenu'")).toInt();
            detached = !shop->conn().isAttached();
            // Reports the program as started, which the desk needs before it asks to quit.
            // siblingPrograms shows that nothing ends when the program is not there.
            return true;
        }
    };
    Shop s;
    Watching w;
    w.shop = &s;
    s.desk->setProgramLauncher(w);
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(19, 5, 0)));
    QSignalSpy quit(s.desk.get(), &checkout::SalesDesk::quitRequested);
    s.desk->backup();
    QCOMPARE(w.fisTime, QStringLiteral("2024-05-17T19:05:00"));
    QCOMPARE(w.carried, qint64(1));
    QVERIFY(w.detached);
    QCOMPARE(quit.size(), 1);
}

void TestSalesDesk::badBarcodes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    const QString notFound = QStringLiteral("Stok Bulunamadı");
    QTest::newRow("one character") << QStringLiteral("1") << notFound;
    // Far longer than a real barcode, to show that length alone breaks nothing. With the prefix 28
    // it is still only not found, while seven characters with that prefix get the message about
    // reserved numbers: the length decides as well as the prefix.
    QTest::newRow("10000 characters") << QString(10000, u'7') << notFound;
    QTest::newRow("10000 characters, scale prefix") << QStringLiteral("28") + QString(9998, u'1') << notFound;
    QTest::newRow("letter X") << QStringLiteral("X869") << notFound;
    QTest::newRow("letter Ş") << QStringLiteral("ŞEKER") << notFound;
    QTest::newRow("a character outside the code page") << QStringLiteral("869€✓") << notFound;
    QTest::newRow("digits with spaces") << QStringLiteral("869 0001") << notFound;
    QTest::newRow("7-character scale barcode")
        << QStringLiteral("2812345")
        << QStringLiteral(" 25, 26, 27, 28, 29 ile başlayan sayılar barkodlu teraziler tarafından kullanılmaktadır "
                          "BU RAKAMLARI VE BU RAKAMLARLA  BAŞLAYAN BARKOD NUMARASI VEREMEZSİNİZ !!!!");
    QTest::newRow("7-character 25 barcode") << QStringLiteral("2554321")
        << QStringLiteral(" 25, 26, 27, 28, 29 ile başlayan sayılar barkodlu teraziler tarafından kullanılmaktadır "
                          "BU RAKAMLARI VE BU RAKAMLARLA  BAŞLAYAN BARKOD NUMARASI VEREMEZSİNİZ !!!!");
}

void TestSalesDesk::badBarcodes()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    Shop s;
    s.desk->engine().barcodeTextChanged(entry); // pasted at once
    s.desk->engine().enter();
    QCOMPARE(s.prompter.texts(), QStringList{message});
    // The field is emptied after a refusal, so the next scan does not run on from the bad text.
    QCOMPARE(s.desk->engine().barcode(), QString());
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(0));
    // The sum of the fixture's opening stocks. One figure covers the whole table, so a decrease
    // booked on a product this test does not name is caught too.
    QCOMPARE(s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble(),
             100.0 + 50 + 40 + 10000 + 5000 + 8000 + 30 + 20 + 100000);
}

// An empty or cancelled answer means one piece, but an answer that is no usable number is refused
// and not taken as one. Unlike the deposit refund, -3 is refused here.
void TestSalesDesk::typedQuantities_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<double>("quantity"); // 0: no quantity a line can have, refused
    QTest::newRow("empty") << QString() << false << 1.0;
    QTest::newRow("cancelled") << QString() << true << 1.0;
    QTest::newRow("abc") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("1,5") << QStringLiteral("1,5") << false << 1.5;
    QTest::newRow("1.5") << QStringLiteral("1.5") << false << 1.5;
    QTest::newRow("-3") << QStringLiteral("-3") << false << 0.0;
    QTest::newRow("1e309") << QStringLiteral("1e309") << false << 0.0;
    QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
}

void TestSalesDesk::typedQuantities()
{
    QFETCH(QString, answer);
    QFETCH(bool, cancel);
    QFETCH(double, quantity);
    Shop s;
    if (!cancel)
        s.prompter.answerInput(answer);
    // The quantity is asked for before the product and waits for the scan that follows.
    s.desk->engine().askQuantity();
    s.scan(kSoda);
    const auto lines = s.lines();
    // Checked before the cases part: the typed quantity is gone whether the line was stored or
    // refused, so it cannot slip onto the next product.
    QCOMPARE(s.desk->engine().quantity(), QString());
    if (quantity == 0) {
        QCOMPARE(s.prompter.texts().last(), checkout::LineEngine::kBadQuantity);
        QCOMPARE(lines.size(), 0);
        QCOMPARE(s.stock(kSoda), 100.0);
        QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(0));
        return;
    }
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), quantity);
    // For 1,5 pieces the amount is 2.5 * 1.5 = 3.75 and the stock falls from 100 to 98.5. The
    // line, the stock and the journal must all hold the same quantity.
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 2.5 * quantity);
    QCOMPARE(s.stock(kSoda), 100 - quantity);
    QCOMPARE(s.journal()[0]["SATIS_ADEDI"].toDouble(), quantity);
    QCOMPARE(s.desk->engine().quantity(), QString());
}

// The band warns that goods are being taken in at the buying price. It has to last as long as the
// mode does, also through a change of mode that is refused.
void TestSalesDesk::modeBanner()
{
    Shop s;
    QCOMPARE(s.desk->modeBannerText(), QString());
    QSignalSpy changed(s.desk.get(), &checkout::SalesDesk::stateChanged);
    s.desk->setMode(QStringLiteral("giris"));
    QVERIFY(!changed.isEmpty());
    QVERIFY(s.desk->modeBannerText().contains(QStringLiteral("GİRİŞ")));
    QVERIFY(s.desk->modeBannerText().contains(QStringLiteral("ALIŞ fiyatıyla")));
    // It stays while a receipt at the buying price is open, and the refused change keeps it.
    s.scan(kSoda);
    // The soda's buying price, where a sale would take 2.5. This shows that the mode changes the
    // price and not only the band.
    QCOMPARE(s.lines()[0]["GCC_FIYATI"].toDouble(), 2.0);
    s.desk->setMode(QStringLiteral("satis"));
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Acik Fisi Kapatin islem Gecersiz ")});
    QVERIFY(!s.desk->modeBannerText().isEmpty());
    s.prompter.answerQuestion(true);
    // Cancelling, with the question answered yes, empties the receipt. Only then does the same
    // setMode() call that was refused above succeed.
    s.desk->engine().cancelReceipt();
    s.desk->setMode(QStringLiteral("satis"));
    QCOMPARE(s.desk->modeBannerText(), QString());
}

void TestSalesDesk::pendingDiscount_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("price"); // the next line's price (2.50 without a discount)
    // Ten percent off 2.50 leaves 2.25. Zero and a text that is no number both mean no discount:
    // nothing is shown and the price stays whole.
    QTest::newRow("10") << QStringLiteral("10") << QStringLiteral("%10") << 2.25;
    QTest::newRow("0") << QStringLiteral("0") << QString() << 2.5;
    QTest::newRow("not a number") << QStringLiteral("on") << QString() << 2.5;
}

// Shown from "iskonto Yap" until the next stored line takes it.
void TestSalesDesk::pendingDiscount()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(double, price);
    Shop s;
    QCOMPARE(s.desk->discountText(), QString());
    s.prompter.answerInput(answer);
    s.desk->askDiscount();
    QCOMPARE(s.desk->discountText(), shown);
    s.type(QStringLiteral("869")); // typing the next barcode does not take it yet
    QCOMPARE(s.desk->discountText(), shown);
    // Set up only after the typing, so that it counts the signals of the scan and not those of the
    // digits before it.
    QSignalSpy changed(s.desk.get(), &checkout::SalesDesk::stateChanged);
    // Completes the 869 already in the field to 8690001, the soda's barcode.
    s.scan(QStringLiteral("0001"));
    QCOMPARE(s.lines()[0]["GCC_FIYATI"].toDouble(), price);
    QCOMPARE(s.desk->discountText(), QString());
    QVERIFY(!changed.isEmpty());
}

// An empty change and 0,00 are different results: empty means no change was worked out, 0,00 that
// too little was handed over, since 2 against 5,00 must not show as a negative amount. In the row
// with a banknote and a question, the note wins: 10 - 5,00 gives 5,00, where the queued 20 would
// have given 15,00.
void TestSalesDesk::changeOfAClosing_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("key"); // "F8", "F11", "F7" or a banknote
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("change");
    // Two sodas: 5,00.
    QTest::newRow("F8, asked") << "paraustu hesapla" << "F8" << QStringList{"20"} << "15,00 TL.";
    QTest::newRow("F8, too little handed over") << "paraustu hesapla" << "F8" << QStringList{"2"} << "0,00 TL.";
    QTest::newRow("F8, not asked") << "hesaplama" << "F8" << QStringList{} << QString();
    QTest::newRow("banknote") << "hesaplama" << "50" << QStringList{} << "45,00 TL.";
    QTest::newRow("banknote, asked too") << "paraustu hesapla" << "10" << QStringList{"20"} << "5,00 TL.";
    QTest::newRow("mixed collection, asked") << "paraustu hesapla" << "F11" << QStringList{"3", "2", "10"}
                                             << "5,00 TL.";
    QTest::newRow("card") << "paraustu hesapla" << "F7" << QStringList{} << QString();
}

void TestSalesDesk::changeOfAClosing()
{
    QFETCH(QString, selector);
    QFETCH(QString, key);
    QFETCH(QStringList, answers);
    QFETCH(QString, change);
    Shop s;
    deliverPostedKeys(s);
    s.scan(kSoda);
    s.scan(kSoda);
    s.desk->setChangeSelector(selector);
    // F11 and F7 ask for a confirmation before they close. F8 and the banknotes do not, so no
    // answer is queued for them.
    if (key == u"F11" || key == u"F7")
        s.prompter.answerQuestion(true);
    for (const QString& a : answers)
        s.prompter.answerInput(a);
    QSignalSpy changed(s.desk.get(), &checkout::SalesDesk::stateChanged);
    // The digits after the F are the key's number, so F11 becomes 11. Anything else is the value
    // of a note and goes to banknote(), whose posted F8 closes the receipt through
    // deliverPostedKeys.
    if (key.startsWith(u'F'))
        s.desk->functionKey(key.mid(1).toInt());
    else
        s.desk->banknote(key);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
    QCOMPARE(s.desk->changeText(), change);
    QVERIFY(!changed.isEmpty());
    // The last four characters, a space and TL., are cut off: 15,00 TL. leaves 15,00, which must
    // appear in the message with the same digits.
    if (!change.isEmpty()) // the same amount as the message
        QCOMPARE(s.prompter.texts().last(), QStringLiteral("Para Ustu  ") + change.chopped(4) + QStringLiteral("  TL Dir"));
}

// Follows the change on the screen from one closing to the next: what leaves it standing, what
// removes it, and what happens when the closing fails or the desk is opened again.
void TestSalesDesk::changeStaysUntilTheNextEntry()
{
    Shop s;
    deliverPostedKeys(s);
    s.scan(kSoda);
    s.desk->banknote(QStringLiteral("5"));
    QCOMPARE(s.desk->changeText(), QStringLiteral("2,50 TL."));
    // Neither the clock, nor a panel, nor a quantity key ends it.
    s.desk->tick();
    s.desk->showPanel(Panel::Keypad);
    // Sets the quantity for the next product. It outlasts the digit and the C typed below, since C
    // empties the barcode field only.
    s.desk->engine().quantityKey(3);
    QCOMPARE(s.desk->changeText(), QStringLiteral("2,50 TL."));
    // The first character of the next entry does.
    QSignalSpy changed(s.desk.get(), &checkout::SalesDesk::stateChanged);
    s.desk->keypad(QStringLiteral("8"));
    QCOMPARE(s.desk->changeText(), QString());
    QVERIFY(!changed.isEmpty());
    s.desk->keypad(QStringLiteral("C"));

    // A closing that fails keeps the receipt open and shows no change.
    s.scan(kSoda); // three, as the quantity key said: 7,50
    // Throws in the middle of the closing, after the sales row, as a lost connection would.
    s.desk->closing().setAfterSaleRowHook([] { throw fb::Error(QStringLiteral("bağlantı koptu")); });
    s.prompter.clear();
    s.desk->banknote(QStringLiteral("20"));
    // The change, 20 - 7,50 = 12,50, is announced before the receipt is stored, so the cashier
    // sees it and then the error. The text on the screen must wait for a closing that succeeded.
    QCOMPARE(s.prompter.texts(), (QStringList{QStringLiteral("Para Ustu  12,50  TL Dir"), QStringLiteral("bağlantı koptu")}));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
    QCOMPARE(s.desk->changeText(), QString());

    // Opening the screen again starts without one.
    s.desk->closing().setAfterSaleRowHook({});
    // F8 alone gives 12,50 again, so the 20 handed over at the failed closing still counts when it
    // is repeated.
    s.desk->functionKey(8);
    QCOMPARE(s.desk->changeText(), QStringLiteral("12,50 TL."));
    QVERIFY(s.desk->open(s.db.path()));
    QCOMPARE(s.desk->changeText(), QString());
}

// Runs without a window system, since these tests drive the desk and not its widgets. There is
// still an event loop, which the wait for the label program needs.
QTEST_GUILESS_MAIN(TestSalesDesk)
#include "tst_salesdesk.moc"
