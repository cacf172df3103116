// ctest-label: server
// Two tills selling at once on one database through the server, their steps
// interleaved one by one: scans, a line removed, a receipt cancelled, cash,
// card and return closings, a day end between them. After every step the day
// summaries equal a recount from the sold lines and the receipts, no till
// waited for the other's summary row, and the windows' VAT total and
// "Toplam Satış" give what the journals hold.

#include "DaySummaryCheck.h"
#include "Shop.h"
#include "cash/CashBookDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/SoldLineRecordsDesk.h"

using namespace shop;

class TestDaySummaryTills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QString why;
        params_ = createServerShop(QStringLiteral("daysummaries"), &why);
        if (params_.path.isEmpty())
            QFAIL(qPrintable(why));
    }
    void cleanup() { dropServerShop(params_); }
    void interleavedTillsKeepThemExact();

private:
    fb::ConnectParams params_;
};

void TestDaySummaryTills::interleavedTillsKeepThemExact()
{
    SharedTill a(params_, QStringLiteral("KASA-1"));
    SharedTill b(params_, QStringLiteral("KASA-2"));
    fb::Connection look;
    look.attach(params_);
    QStringList done;
    auto step = [&](const QString& what, const std::function<void()>& run) {
        run();
        done << what;
        // No message (a row held by the other till, say): only the closings' questions were asked.
        QStringList shown;
        for (const SharedTill* t : {&a, &b})
            for (const auto& asked : t->prompter.asked())
                if (asked.kind == ui::ScriptedPrompter::Asked::Message)
                    shown << asked.text;
        QVERIFY2(shown.isEmpty(), qPrintable(what + u' ' + shown.join(u'|')));
        const QStringList differences = testsupport::daySummaryDifferences(look);
        QVERIFY2(differences.isEmpty(), qPrintable(done.join(u", ") + u'\n' + differences.join(u'\n')));
    };
    auto letter = [](SharedTill& t, const QString& text) {
        t.prompter.answerQuestion(true);
        t.desk->engine().barcodeTextChanged(text);
    };
    auto closeWith = [](SharedTill& t, int key, bool asks) {
        if (asks)
            t.prompter.answerQuestion(true);
        t.desk->functionKey(key);
    };

    step(QStringLiteral("A soda"), [&] { a.scan(kSoda); });
    step(QStringLiteral("B bread"), [&] { b.scan(kBread); });
    step(QStringLiteral("A milk"), [&] { a.scan(kMilk); });
    step(QStringLiteral("B soda"), [&] { b.scan(kSoda); });
    step(QStringLiteral("A removes the milk"), [&] { letter(a, QStringLiteral("S")); });
    step(QStringLiteral("B closes in cash"), [&] { closeWith(b, 8, false); });
    step(QStringLiteral("A closes by card"), [&] { closeWith(a, 7, true); });
    step(QStringLiteral("B milk"), [&] { b.scan(kMilk); });
    step(QStringLiteral("A bread"), [&] { a.scan(kBread); });
    step(QStringLiteral("B cancels its receipt"), [&] { letter(b, QStringLiteral("Y")); });
    step(QStringLiteral("A takes the bread back"), [&] { closeWith(a, 4, true); });
    step(QStringLiteral("a day end beside them"), [&] {
        fb::Connection office;
        office.attach(params_);
        ui::ScriptedPrompter prompter;
        session::LoggedInUser user;
        user.userName = QStringLiteral("PATRON");
        user.rights = session::Rights({{QStringLiteral("ODEME"), QStringLiteral("True")}});
        cash::CashBookDesk desk(office, user, prompter);
        desk.show();
        prompter.answerQuestion(true);
        prompter.answerQuestion(false);
        prompter.answerInput(QString());
        QVERIFY(desk.dayEnd());
    });
    step(QStringLiteral("B soda after it"), [&] { b.scan(kSoda); });
    step(QStringLiteral("A soda after it"), [&] { a.scan(kSoda); });
    step(QStringLiteral("B closes in cash"), [&] { closeWith(b, 8, false); });
    // While B's unit holds a line and a receipt of today, A sells and closes:
    // its summary rows are its own, so it does not wait for B's.
    step(QStringLiteral("A sells beside B's open unit"), [&] {
        fb::Unit holding(b.conn);
        fb::exec(b.conn, QStringLiteral("insert into GUNLUKSATIS (KAY_IDN, TARIH, ADI, KDV) values "
                                        "(gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), :t, 'ELDE', 0.5)"),
                 {{QStringLiteral("t"), core::Clock::today()}});
        fb::exec(b.conn, QStringLiteral("insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI) values "
                                        "(gen_id(GEN_SATIS_ID, 1), 99, :t, 3, 'PEŞİN', 'Pesin')"),
                 {{QStringLiteral("t"), core::Clock::today()}});
        a.scan(kBread);
        closeWith(a, 8, false);
        holding.commit();
    });

    // Each till added to rows of its own.
    QVERIFY(fb::scalar(look, QStringLiteral("select count(distinct BAGLANTI) from GUNLUKSATISOZET")).toInt() >= 2);
    // Cash, card, the cancelled receipt, the return, cash; B's own and A's beside it.
    QCOMPARE(fb::scalar(look, QStringLiteral("select list(SAT_SEKLI) from (select SAT_SEKLI from SATIS order by SATIS_ID)")).toString(),
             QStringLiteral("Pesin,Kredikarti,iptal,iade,Pesin,Pesin,Pesin"));

    // The windows read the summaries: the same as the journals' own sums.
    ui::ScriptedPrompter prompter;
    cash::SoldLineRecordsDesk lines(look, prompter);
    lines.show();
    lines.totalVat();
    QCOMPARE(lines.dataset()->value(QStringLiteral("TOPLAMKDV")).toDouble(),
             fb::scalar(look, QStringLiteral("select sum(KDV) from GUNLUKSATIS")).toDouble());
    cash::ReceiptRecordsDesk receipts(look, prompter);
    receipts.show();
    QCOMPARE(receipts.totalText(),
             core::Numbers::instance().money(
                 fb::scalar(look, QStringLiteral("select sum(TUTAR) from SATIS where SAT_SEKLI in "
                                                 "('Pesin', 'Kredikarti', 'cari')")).toDouble()));
}

QTEST_GUILESS_MAIN(TestDaySummaryTills)
#include "tst_daysummarytills.moc"
