// rozezo-bench close: closing the open receipt on the sales desk as F8 (cash),
// F7 (card) and F6 (on account: the pick list's Enter on a customer, answered
// Yes) do it, for receipts of 1 and of 10 lines, on a database of N
// products, forced writes on. Only the closing is timed (the lines are scanned
// before). Each kind is set against its floor, measured in the same run: the
// same rows written as raw statements in one commit (the latest KASA row read
// with a row lock, the SATIS row, the KASA row, the removal of the open lines
// and their links). The account floor writes the account closing's rows the
// same way: the KASA row, the customer's CARILER update, the SATIS row, one
// CARIDETAY row per line (the last one with the balance), and the removal.

#include "Bench.h"

#include "AccountPicks.h"
#include "SalesDesk.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "Settings.h"
#include "fb/Connection.h"
#include "fb/Error.h"
#include "fb/Statement.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>

namespace bench {

namespace {

// The latest cash-book row, read with a row lock as a closing reads it.
const QString kLatestCash = QStringLiteral(
    "select KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR "
    "from KASA where KASID = (select max(KASID) from KASA) with lock");

void readLatestCash(fb::Statement& last, double (&v)[11])
{
    last.open();
    last.next();
    for (int i = 0; i < 11; ++i)
        v[i] = last.value(i).toDouble();
    last.close();
}

// The raw closing: the rows a closing writes, by hand, in one commit.
class RawClosing {
public:
    explicit RawClosing(fb::Connection& c)
        : c_(c),
          line_(c, QStringLiteral(
              "insert into GECICI (GSC_IDN, GCC_TAR, GCC_FIS, GCC_STOKADI, GCC_BARKOD, GCC_FIYATI, GCC_TUTARI, "
              "GCC_ADEDI, GCC_KDVS, KAR) values (gen_id(GECICI_GSC_IDN_GEN, 1), :t, 1, 'ÜRÜN', :b, 2.5, 2.5, 1, 0.2, 0.5)")),
          last_(c, kLatestCash),
          totals_(c, QStringLiteral("select count(*), sum(GCC_TUTARI), sum(GCC_KDVS), sum(KAR) from GECICI")),
          sale_(c, QStringLiteral(
              "insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
              "(gen_id(GEN_SATIS_ID, 1), 1, :t, :tutar, 'Perakende Müşteri', 'Pesin', :kdv, 'KASİYER')")),
          kasa_(c, QStringLiteral(
              "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, NAKIT, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, "
              "IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) values (gen_id(KASA_KASID_GEN1, 1), :t, 1, 'Giris', "
              "'Pesinsatis', :n, :b, :k, :c, :e, :i, :o, :tah, :od, :gun, :kar)")),
          clear_(c, QStringLiteral("delete from GECICI")),
          links_(c, QStringLiteral("delete from FISSATIR_KAYIT where TABLO = 'GECICI'"))
    {
    }

    void open(int lines)
    {
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < lines; ++i) {
            line_.bind(QStringLiteral("t"), now).bind(QStringLiteral("b"), barcodeOf(i + 1));
            line_.execute();
        }
        c_.commitRetaining();
    }

    double close()
    {
        QElapsedTimer t;
        t.start();
        double v[11];
        readLatestCash(last_, v);
        totals_.open();
        totals_.next();
        const double total = totals_.value(1).toDouble(), vat = totals_.value(2).toDouble(),
                     profit = totals_.value(3).toDouble();
        totals_.close();
        const QDate today = QDate::currentDate();
        sale_.bind(QStringLiteral("t"), today).bind(QStringLiteral("tutar"), total).bind(QStringLiteral("kdv"), vat);
        sale_.execute();
        kasa_.bind(QStringLiteral("t"), today).bind(QStringLiteral("n"), total)
            .bind(QStringLiteral("b"), v[1] + total).bind(QStringLiteral("k"), v[2]).bind(QStringLiteral("c"), v[3])
            .bind(QStringLiteral("e"), v[4]).bind(QStringLiteral("i"), v[5])
            .bind(QStringLiteral("o"), v[1] + total + v[2] + v[3]).bind(QStringLiteral("tah"), v[7])
            .bind(QStringLiteral("od"), v[8]).bind(QStringLiteral("gun"), v[9]).bind(QStringLiteral("kar"), v[10] + profit);
        kasa_.execute();
        clear_.execute();
        links_.execute();
        c_.commitRetaining();
        return double(t.nsecsElapsed()) / 1000.0;
    }

private:
    fb::Connection& c_;
    fb::Statement line_, last_, totals_, sale_, kasa_, clear_, links_;
};


// The raw account closing: its rows by hand, in one commit.
class RawAccountClosing {
public:
    explicit RawAccountClosing(fb::Connection& c)
        : c_(c),
          last_(c, kLatestCash),
          lines_(c, QStringLiteral(
              "select GCC_BARKOD, GCC_STOKADI, GCC_ADEDI, GCC_FIYATI, GCC_TUTARI, GCC_KDVS, KAR from GECICI "
              "order by GSC_IDN")),
          kasa_(c, QStringLiteral(
              "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, CARI, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, "
              "IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) values (gen_id(KASA_KASID_GEN1, 1), :t, 1, 'Cari satıs', "
              "'cari', :n, :b, :k, :c, :e, :i, :o, :tah, :od, :gun, :kar)")),
          charge_(c, QStringLiteral(
              "update CARILER set TUTAR = coalesce(TUTAR, 0) + :d, BAKIYE = coalesce(TUTAR, 0) + :d + "
              "coalesce(KALAN, 0) where MUSNO = :id returning MUS_ADI, BAKIYE")),
          sale_(c, QStringLiteral(
              "insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
              "(gen_id(GEN_SATIS_ID, 1), 1, :t, :tutar, :kime, 'cari', :kdv, 'KASİYER')")),
          detail_(c, QStringLiteral(
              "insert into CARIDETAY (CARIID, MUSNO, ADI, BARKOD, SATNO, TARIH, SAAT, TUTARI, KDV, ADEDI, FIYATI, "
              "KASIYER, KALAN) values (gen_id(CARIDETAY_CARIID_GEN, 1), :no, :adi, :barkod, 1, :t, :t, :tutar, "
              ":kdv, :adet, :fiyat, 'KASİYER', :kalan)")),
          clear_(c, QStringLiteral("delete from GECICI")),
          links_(c, QStringLiteral("delete from FISSATIR_KAYIT where TABLO = 'GECICI'"))
    {
    }

    double close(qint64 customer)
    {
        QElapsedTimer t;
        t.start();
        double v[11];
        readLatestCash(last_, v);
        struct Line {
            QString barcode, name;
            double quantity, price, amount, vat;
        };
        std::vector<Line> lines;
        double total = 0, vat = 0, profit = 0;
        lines_.open();
        while (lines_.next()) {
            lines.push_back({lines_.value(0).toString(), lines_.value(1).toString(), lines_.value(2).toDouble(),
                             lines_.value(3).toDouble(), lines_.value(4).toDouble(), lines_.value(5).toDouble()});
            total += lines.back().amount;
            vat += lines.back().vat;
            profit += lines_.value(6).toDouble();
        }
        lines_.close();
        const QDate today = QDate::currentDate();
        kasa_.bind(QStringLiteral("t"), today).bind(QStringLiteral("n"), total)
            .bind(QStringLiteral("b"), v[1]).bind(QStringLiteral("k"), v[2]).bind(QStringLiteral("c"), v[3] + total)
            .bind(QStringLiteral("e"), v[4]).bind(QStringLiteral("i"), v[5])
            .bind(QStringLiteral("o"), v[3] + total + v[1] + v[2]).bind(QStringLiteral("tah"), v[7])
            .bind(QStringLiteral("od"), v[8]).bind(QStringLiteral("gun"), v[9]).bind(QStringLiteral("kar"), v[10] + profit);
        kasa_.execute();
        charge_.bind(QStringLiteral("d"), total).bind(QStringLiteral("id"), customer);
        charge_.execute();
        const QString name = charge_.value(0).toString();
        const double balance = charge_.value(1).toDouble();
        sale_.bind(QStringLiteral("t"), today).bind(QStringLiteral("tutar"), total).bind(QStringLiteral("kime"), name)
            .bind(QStringLiteral("kdv"), vat);
        sale_.execute();
        const QDateTime now = QDateTime::currentDateTime();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            detail_.bind(QStringLiteral("no"), customer).bind(QStringLiteral("adi"), l.name)
                .bind(QStringLiteral("barkod"), l.barcode).bind(QStringLiteral("t"), now)
                .bind(QStringLiteral("tutar"), l.amount).bind(QStringLiteral("kdv"), l.vat)
                .bind(QStringLiteral("adet"), l.quantity).bind(QStringLiteral("fiyat"), l.price)
                .bind(QStringLiteral("kalan"), i + 1 == lines.size() ? fb::Value(balance) : fb::Value());
            detail_.execute();
        }
        clear_.execute();
        links_.execute();
        c_.commitRetaining();
        return double(t.nsecsElapsed()) / 1000.0;
    }

private:
    fb::Connection& c_;
    fb::Statement last_, lines_, kasa_, charge_, sale_, detail_, clear_, links_;
};

} // namespace

int benchClose(int products, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    const fb::ConnectParams params = createBenchDatabase(c, dir, QStringLiteral("close.gdb"));
    fillProducts(c, products);
    fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 2)"),
             {{QStringLiteral("t"), QDateTime::currentDateTime()}});
    fb::exec(c, QStringLiteral("insert into KASA (KASID, BAKIYE, KBAKIYE, CBAKIYE, TOPLAM, KAR) "
                               "values (gen_id(KASA_KASID_GEN1, 1), 0, 0, 0, 0, 0)"));
    fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
    // The customer the account closings charge (the pick list's first row).
    const qint64 customer = 1;
    fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) values (:no, 'AHMET', 0, 0, 0)"),
             {{QStringLiteral("no"), customer}});
    c.commitRetaining();
    c.setForcedWrites(true);

    core::Settings settings(dir + QStringLiteral("/home"));
    ui::ScriptedPrompter prompter;
    admin::LoggedInUser user;
    user.userName = QStringLiteral("KASİYER");
    fb::Connection main;
    checkout::SalesDesk desk(main, user, settings, prompter);
    if (!desk.open(params.path))
        throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));

    QRandomGenerator rng(5);
    auto scan = [&](const QString& code) {
        for (int i = 1; i <= code.size(); ++i)
            desk.barcodeTextChanged(code.left(i));
        desk.enter();
    };
    RawClosing raw(c);
    RawAccountClosing rawAccount(c);
    const int cycles = std::max(30, samples / 20);
    for (const int lines : {1, 10}) {
        for (const int key : {8, 7, 6}) {
            std::vector<double> us, floor;
            for (int i = 0; i < cycles; ++i) {
                raw.open(lines);
                floor.push_back(key == 6 ? rawAccount.close(customer) : raw.close());

                const int first = 1 + int(rng.bounded(products - lines));
                for (int l = 0; l < lines; ++l)
                    scan(barcodeOf(first + l));
                prompter.clear();
                if (key == 7 || key == 6)
                    prompter.answerQuestion(true); // the card key's question, the account's "Borc Olarak Kayit Et"
                QElapsedTimer t;
                t.start();
                desk.functionKey(key);
                if (key == 6)
                    desk.picks().enterInList();
                us.push_back(double(t.nsecsElapsed()) / 1000.0);
                // The account pick names the customer picked; any other message is a failure.
                int messages = 0;
                for (const auto& a : prompter.asked())
                    messages += a.kind == ui::ScriptedPrompter::Asked::Message;
                const bool said = messages > (key == 6 ? 1 : 0);
                if (desk.engine().hasLines() || said)
                    throw fb::Error(QStringLiteral("the closing did not go through: ") + prompter.texts().join(u'|'));
            }
            const double floorP50 = percentile(floor, 0.5);
            const QString name = QStringLiteral("close.%1_%2_line%3")
                                     .arg(key == 8   ? QStringLiteral("cash")
                                          : key == 7 ? QStringLiteral("card")
                                                     : QStringLiteral("account"))
                                     .arg(lines)
                                     .arg(lines == 1 ? QString() : QStringLiteral("s"));
            report(name, us,
                   {{QStringLiteral("floor_p50_us"), std::round(floorP50 * 10) / 10},
                    {QStringLiteral("floor_p95_us"), std::round(percentile(floor, 0.95) * 10) / 10},
                    {QStringLiteral("ratio"), std::round(percentile(us, 0.5) / floorP50 * 100) / 100},
                    {QStringLiteral("products"), products}});
        }
    }
    desk.close();
    c.drop();
    return 0;
}

} // namespace bench
