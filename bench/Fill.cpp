// rozezo-bench fill: a busy shop's ten years in one database file, for
// "rozezo-bench screens", "scan --db" and "close --db". The rows are made by
// the engine itself (an execute block per chunk, one commit each) with forced
// writes off, so that filling millions of rows takes minutes, not hours. Every
// journal is spread evenly over the ten years that end today, so the day, the
// month and the year before today each hold their share.

#include "Bench.h"

#include "core/Clock.h"
#include "core/Password.h"
#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "session/Rights.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace bench {

namespace {

const int kChunk = 250000; // rows a commit

// Runs `block` (an execute block taking :lo, :hi, :n and :first) over 1..n in
// chunks of kChunk rows, each chunk its own unit of work. :first is the first
// day of the ten years; row i of n falls on first + (i - 1) * days / n.
void chunked(fb::Connection& c, const QString& block, int n, const QDateTime& first)
{
    fb::Statement st(c, block);
    for (int lo = 1; lo <= n; lo += kChunk) {
        fb::Unit unit(c);
        st.bind(QStringLiteral("lo"), lo)
            .bind(QStringLiteral("hi"), std::min(n, lo + kChunk - 1))
            .bind(QStringLiteral("n"), n)
            .bind(QStringLiteral("first"), first);
        st.execute();
        unit.commit();
    }
}

// Inside the blocks' statements a variable is written ": i" (colon, blank): the
// engine wants the colon there, and fb::Statement takes ":i" for a parameter.
// The head of every block: the chunk, the row count, the first day, the span in days.
QString block(const QString& body, int days)
{
    return QStringLiteral("execute block (lo integer = :lo, hi integer = :hi, n integer = :n, first timestamp = :first) "
                          "as declare i integer; declare t timestamp; begin i = lo; while (i <= hi) do begin "
                          "t = first + (i - 1) * %1.0 / n; %2 i = i + 1; end end")
        .arg(days)
        .arg(body);
}

// The day summaries' triggers and tables gone, as on a file from before them.
void withoutDaySummaries(fb::Connection& c)
{
    c.executeScript(QStringLiteral("drop trigger GUNLUKSATIS_OZET; drop table GUNLUKSATISOZET; "
                                   "drop trigger SATIS_OZET; drop table SATISOZET;"));
}

} // namespace

int benchFill(const FillSizes& s, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    QElapsedTimer all;
    all.start();
    fb::Connection c;
    const QString path = QFileInfo(createBenchDatabase(c, dir, fillFileName()).path).absoluteFilePath();
    // The journals' day summaries are made after the rows, as the upgrade makes
    // them for a file that grew without them (4.5 s), not by a trigger per row
    // (the sold lines' step took 216 s so, 163 s without).
    withoutDaySummaries(c);
    const QDate today = core::Clock::today();
    const QDateTime first(today.addYears(-s.years).addDays(1), QTime(0, 0));
    const int days = int(first.date().daysTo(today)) + 1;
    const QJsonObject sizes{{QStringLiteral("products"), s.products}, {QStringLiteral("customers"), s.customers},
                            {QStringLiteral("suppliers"), s.suppliers}, {QStringLiteral("journal"), s.journal},
                            {QStringLiteral("receipts"), s.receipts}, {QStringLiteral("cash"), s.cash},
                            {QStringLiteral("moves"), s.moves}, {QStringLiteral("days"), days}};
    auto step = [&](const QString& name, const std::function<void()>& what) {
        QElapsedTimer t;
        t.start();
        what();
        std::printf("{\"name\": \"fill.%s\", \"s\": %.1f}\n", qPrintable(name), double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
    };

    step(QStringLiteral("products"), [&] {
        fb::Unit unit(c);
        fb::exec(c, QStringLiteral("execute block as declare i integer = 1; begin while (i <= 40) do begin "
                                   "insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) values (: i, : i, 'GRUP ' || : i); "
                                   "i = i + 1; end end"));
        fb::exec(c, QStringLiteral("set generator GRUB_GRUBIDN_GEN to 40"));
        unit.commit();
        fillProducts(c, s.products);
        // The weighed goods of "scan": scale codes 10000..10099 by the kilo.
        fb::Unit weighed(c);
        fb::exec(c, QStringLiteral("execute block (n integer = :n) as declare i integer = 0; begin while (i < 100) do begin "
                                   "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, "
                                   "STOK_NUM, STOK_MEVCUTU) values (: n + 1 + : i, cast(10000 + : i as integer), 'TARTILAN ' || : i, 8, 15, 20, "
                                   "'KİLO', : n + 1 + : i, 1000000); i = i + 1; end end"),
                 {{QStringLiteral("n"), s.products}});
        fb::exec(c, QStringLiteral("update STOK set STK_GRUBU = 'GRUP ' || cast(1 + mod(STK_IDN, 40) as integer), "
                                   "TOPTANCI = 'FİRMA ' || cast(1 + mod(STK_IDN, 300) as integer), MINSTOK = 5"));
        fb::exec(c, QStringLiteral("set generator STOK_STK_IDN_GEN to %1").arg(s.products + 100));
        weighed.commit();
    });
    step(QStringLiteral("accounts"), [&] {
        fb::Unit unit(c);
        fb::exec(c, QStringLiteral("execute block (n integer = :n) as declare i integer = 1; begin while (i <= n) do begin "
                                   "insert into CARILER (MUSNO, MUS_ADI, MUS_SOYADI, MUS_TEL, TUTAR, KALAN, BAKIYE, ALINAN, ODENEN, KASIYER) "
                                   "values (: i, 'MÜŞTERİ ' || : i, 'SOYADI', '0532' || lpad(: i, 7, '0'), 0, 0, 0, 0, 0, 'KASİYER'); "
                                   "i = i + 1; end end"),
                 {{QStringLiteral("n"), s.customers}});
        fb::exec(c, QStringLiteral("set generator CARILER_MUSNO_GEN2 to %1").arg(s.customers));
        fb::exec(c, QStringLiteral("execute block (n integer = :n) as declare i integer = 1; begin while (i <= n) do begin "
                                   "insert into FIRMA (FIRMAID, ADI, TEL1, SEHIR, TUTAR, ODENEN, KALAN, BAKIYE) "
                                   "values (: i, 'FİRMA ' || : i, '0212' || lpad(: i, 7, '0'), 'İSTANBUL', 0, 0, 0, 0); "
                                   "i = i + 1; end end"),
                 {{QStringLiteral("n"), s.suppliers}});
        fb::exec(c, QStringLiteral("set generator FIRMA_FIRMAID_GEN to %1").arg(s.suppliers));
        unit.commit();
    });
    // Sold lines: a product chosen by a stride through the stock, one in twenty a goods receipt.
    step(QStringLiteral("journal"), [&] {
        chunked(c, block(QStringLiteral(
            "insert into GUNLUKSATIS (KAY_IDN, TARIH, SATISNO, BARKODNO, ADI, SATIS_FIYATI, ALISFIYATI, SATISTUTARI, "
            "GRUBU, KASIYER, SATIS_ADEDI, STOKMEVCUTU, KDV, NETF, STK_GRUBU, KAYSE) values (: i, : t, 1 + mod(cast(: i / 8 as integer), 500), "
            "'869' || lpad(cast(1 + mod(: i * 7919, %1) as integer), 9, '0'), 'ÜRÜN ' || cast(1 + mod(: i * 7919, %1) as integer), 1.5 + mod(: i, 100), "
            "1.0 + mod(: i, 100), 1.5 + mod(: i, 100), 'KASİYER', iif(mod(: i, 20) = 0, 'giris', 'cikis'), 1, 999, "
            "0.08 * (1.5 + mod(: i, 100)), 0.92 * (1.5 + mod(: i, 100)), 'GRUP ' || cast(1 + mod(: i, 40) as integer), 'satis');").arg(s.products),
            days), s.journal, first);
        fb::exec(c, QStringLiteral("set generator GUNLUKSATIS_KAY_IDN_GEN to %1").arg(s.journal));
    });
    step(QStringLiteral("receipts"), [&] {
        chunked(c, block(QStringLiteral(
            "insert into SATIS (SATIS_ID, FIS_NO, TARIH, SATZAMANI, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
            "(: i, 1 + mod(: i, 300), : t, : t, 5.0 + mod(: i, 200), iif(mod(: i, 6) = 3, 'MÜŞTERİ ' || cast(1 + mod(: i, %1) as integer), 'PEŞİN'), "
            "decode(mod(: i, 6), 0, 'Pesin', 1, 'Pesin', 2, 'Kredikarti', 3, 'cari', 4, 'iade', 'iptal'), 1, 'KASİYER');")
                             .arg(s.customers), days),
                s.receipts, first);
        fb::exec(c, QStringLiteral("set generator GEN_SATIS_ID to %1").arg(s.receipts));
        // One day end a day.
        fb::Unit unit(c);
        fb::exec(c, QStringLiteral("execute block (first timestamp = :first, n integer = :n) as declare i integer = 0; "
                                   "begin while (i < n) do begin insert into GUNGUNSATIS (TARIH, SAAT, TUTAR, KASIYER, CARI, "
                                   "KREDIKARTI, NAKIT, EVEGIDEN, IADE, ODTOP, TAHTOP, GUNBASI, KAR) values (: first + : i + 0.875, "
                                   "'21:00:00', 300, 'KASİYER', 50, 100, 150, 0, 0, 0, 0, 0, 40); i = i + 1; end end"),
                 {{QStringLiteral("first"), first}, {QStringLiteral("n"), days - 1}});
        unit.commit();
    });
    // The cash book: a KASA row and a movement per event; the last KASA row holds today's balances.
    step(QStringLiteral("cash"), [&] {
        chunked(c, block(QStringLiteral(
            "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, MIKTAR, NAKIT, BAKIYE, KBAKIYE, CBAKIYE, TOPLAM, "
            "TAHTOP, ODTOP, GUNBASI, KAR, KASIYER) values (: i, : t, mod(: i, 300), 'Giris', 'Pesinsatis', 10, 10, "
            "100 + mod(: i, 500), 5, 5, 110 + mod(: i, 500), 0, 0, 0, 1, 'KASİYER'); "
            "insert into KASASETAY (KASDID, TARIH, TUTAR, ISLEMSEK, ISLEMTUR, KASIYER, MUSNO, MUSADI) values (: i, : t, "
            "1 + mod(: i, 90), iif(mod(: i, 3) = 0, 'cikis', 'giris'), iif(mod(: i, 3) = 0, 'odeme', 'tahsilat'), 'KASİYER', "
            "1 + mod(: i, %1), 'MÜŞTERİ ' || cast(1 + mod(: i, %1) as integer));").arg(s.customers), days),
                s.cash, first);
        fb::exec(c, QStringLiteral("set generator KASA_KASID_GEN1 to %1").arg(s.cash));
        fb::exec(c, QStringLiteral("set generator KASASETAY_KASDID_GEN to %1").arg(s.cash));
    });
    // Account movements: three in four a customer's, the rest a supplier's.
    step(QStringLiteral("moves"), [&] {
        const int customerMoves = s.moves / 4 * 3;
        const int supplierMoves = s.moves - customerMoves;
        chunked(c, block(QStringLiteral(
            "insert into CARIDETAY (CARIID, MUSNO, SATNO, TARIH, SAAT, TUTARI, KASIYER, BARKOD, ADI, ADEDI, FIYATI, "
            "TUTAR, KALAN, CARIHESAP, GENELTOPLAM, KDV, NETF, CARITAH, BORCVER) values (: i, 1 + mod(: i, %1), : i, : t, : t, "
            "iif(mod(: i, 10) = 0, 0, 2.5), 'KASİYER', '869' || lpad(cast(1 + mod(: i * 31, %2) as integer), 9, '0'), 'ÜRÜN ' || "
            "(1 + mod(: i * 31, %2)), 1, 2.5, iif(mod(: i, 10) = 0, 0, 2.5), 0, 2.5, 2.5, 0.2, 2.3, "
            "iif(mod(: i, 10) = 0, 25, 0), 0);").arg(s.customers).arg(s.products), days),
                customerMoves, first);
        fb::exec(c, QStringLiteral("set generator CARIDETAY_CARIID_GEN to %1").arg(customerMoves));
        chunked(c, block(QStringLiteral(
            "insert into FCARIDETAY (FCARIID, FIRMAID, TARIH, SAAT, TUTARI, KASIYER, ADEDI, BARKOD, TUTAR, ADI, KALAN, "
            "FIYATI, GENELTOPLAM, FATURANO, KDV, NETF) values (: i, 1 + mod(: i, %1), : t, : t, iif(mod(: i, 10) = 0, 0, 40), "
            "'KASİYER', 10, '869' || lpad(cast(1 + mod(: i * 31, %2) as integer), 9, '0'), iif(mod(: i, 10) = 0, 0, 40), 'ÜRÜN ' || "
            "(1 + mod(: i * 31, %2)), 0, 4, 40, 'F' || : i, 3.2, 36.8);").arg(s.suppliers).arg(s.products), days),
                supplierMoves, first);
        fb::exec(c, QStringLiteral("set generator FCARIDETAY_FCARIID_GEN to %1").arg(supplierMoves));
    });
    // What a till starts from: the receipt counter, the supervisor row, today's opening cash row.
    step(QStringLiteral("till"), [&] {
        fb::Unit unit(c);
        fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 2)"),
                 {{QStringLiteral("t"), QDateTime::currentDateTime()}});
        fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
        fb::exec(c, QStringLiteral("update CARILER set LIMIT = 1000000"));
        // The login of "startup": one user with every right, the data path this very file.
        QString rights, trues;
        for (const QString& r : session::Rights::columns()) {
            rights += QStringLiteral(", ") + r;
            trues += QStringLiteral(", 'True'");
        }
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, AD, KULLANICIADI, SIFRE%1) values (1, 'KASA', :user, :hash%2)")
                        .arg(rights, trues),
                 {{QStringLiteral("user"), fillUser()}, {QStringLiteral("hash"), core::password::hash(fillPassword())}});
        fb::exec(c, QStringLiteral("set generator SIFID to 1"));
        fb::exec(c, QStringLiteral("insert into VERI (VERID, YOL) values (1, :path)"), {{QStringLiteral("path"), path}});
        unit.commit();
    });
    step(QStringLiteral("day_summaries"), [&] { core::upgradeSchema(c, QString()); });
    // Statistics of the new indexes, as a database that grew over years has them.
    step(QStringLiteral("statistics"), [&] {
        fb::Statement names(c, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$SYSTEM_FLAG = 0"));
        QStringList all;
        names.open();
        while (names.next())
            all << names.value(0).toString();
        names.close();
        for (const QString& name : all)
            fb::exec(c, QStringLiteral("set statistics index %1").arg(name));
    });
    // What the file holds, read back.
    QJsonObject rows;
    for (const char* table : {"STOK", "CARILER", "FIRMA", "GUNLUKSATIS", "SATIS", "KASA", "KASASETAY", "CARIDETAY",
                              "FCARIDETAY", "GUNGUNSATIS"})
        rows.insert(QLatin1String(table),
                    fb::scalar(c, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt());
    c.detach();
    QJsonObject total = sizes;
    total.insert(QStringLiteral("rows"), rows);
    total.insert(QStringLiteral("s"), double(all.elapsed()) / 1000.0);
    report(QStringLiteral("fill.total"), {double(all.nsecsElapsed()) / 1000.0}, total);
    return 0;
}

} // namespace bench
