/*
 * Closes an open receipt with bare SQL statements, either as a cash sale or as a charge to a
 * customer's account, and returns the microseconds it took. The receipt is whatever GECICI holds:
 * open() commits its lines first, and a close then reads them, writes the sale and a new cash row,
 * and empties the table in a single transaction. Each cash row is computed from the latest one, so
 * closings build on each other. Every closing needs its lines put in again beforehand, since the
 * one before deleted them.
 */
#include "RawClosing.h"

#include "Bench.h"
#include "core/fb/Connection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <vector>

namespace bench {

// Copies the latest cash row into v by position. As the closings use them, v[1] to v[5] are
// BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE and IBAKIYE, and v[7] to v[10] are TAHTOP, ODTOP, GUNBASI and
// KAR; v[0] and v[6] go unused. A change to the column order of kLatestCash has to be followed in
// both closings.
void readLatestCash(fb::Statement& last, double (&v)[11])
{
    last.open();
    last.next();
    for (int i = 0; i < 11; ++i)
        v[i] = last.value(i).toDouble();
    last.close();
}

// The statements are members, so repeated closings reuse them. Every line is alike: amount 2.5,
// VAT 0.2, profit 0.5, so ten lines make 25, 2 and 5.
RawClosing::RawClosing(fb::Connection& c)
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

// In charge_ the right-hand sides read the old TUTAR, which is why BAKIYE adds :d again: TUTAR
// 100, KALAN 20 and :d 25 give TUTAR 125 and BAKIYE 145. Nulls count as 0, and the returning
// clause saves a second select for name and balance.
RawAccountClosing::RawAccountClosing(fb::Connection& c)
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

// Adds to what GECICI already holds, and commits on its own so that filling the receipt stays out
// of the time close() reports.
void RawClosing::open(int lines)
{
    fb::Unit unit(c_);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < lines; ++i) {
        line_.bind(QStringLiteral("t"), now).bind(QStringLiteral("b"), barcodeOf(i + 1));
        line_.execute();
    }
    unit.commit();
}

double RawClosing::close()
{
    QElapsedTimer t;
    t.start();
    fb::Unit unit(c_);
    double v[11];
    // Read before the new cash row is inserted, because that row continues these balances.
    readLatestCash(last_, v);
    totals_.open();
    totals_.next();
    const double total = totals_.value(1).toDouble(), vat = totals_.value(2).toDouble(),
                 profit = totals_.value(3).toDouble();
    totals_.close();
    const QDate today = QDate::currentDate();
    sale_.bind(QStringLiteral("t"), today).bind(QStringLiteral("tutar"), total).bind(QStringLiteral("kdv"), vat);
    sale_.execute();
    // The sale raises only BAKIYE, and TOPLAM is the sum of the three balances: 100, 5 and 5 with
    // a sale of 25 become 125, 5, 5 and 135. The profit is added to the running KAR; the other
    // values are carried over.
    kasa_.bind(QStringLiteral("t"), today).bind(QStringLiteral("n"), total)
        .bind(QStringLiteral("b"), v[1] + total).bind(QStringLiteral("k"), v[2]).bind(QStringLiteral("c"), v[3])
        .bind(QStringLiteral("e"), v[4]).bind(QStringLiteral("i"), v[5])
        .bind(QStringLiteral("o"), v[1] + total + v[2] + v[3]).bind(QStringLiteral("tah"), v[7])
        .bind(QStringLiteral("od"), v[8]).bind(QStringLiteral("gun"), v[9]).bind(QStringLiteral("kar"), v[10] + profit);
    kasa_.execute();
    clear_.execute();
    links_.execute();
    unit.commit();
    return double(t.nsecsElapsed()) / 1000.0;
}

// Unlike the cash closing, this one fetches the lines, because each is copied to CARIDETAY, and
// adds up the totals itself on the way. The customer has to exist in CARILER: the name and balance
// used further down come from the updated row.
double RawAccountClosing::close(qint64 customer)
{
    QElapsedTimer t;
    t.start();
    fb::Unit unit(c_);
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
    // Here the amount goes to CBAKIYE and BAKIYE stays: 100, 5 and 5 with a charge of 25 become
    // 100, 5, 30 and 135.
    kasa_.bind(QStringLiteral("t"), today).bind(QStringLiteral("n"), total)
        .bind(QStringLiteral("b"), v[1]).bind(QStringLiteral("k"), v[2]).bind(QStringLiteral("c"), v[3] + total)
        .bind(QStringLiteral("e"), v[4]).bind(QStringLiteral("i"), v[5])
        .bind(QStringLiteral("o"), v[3] + total + v[1] + v[2]).bind(QStringLiteral("tah"), v[7])
        .bind(QStringLiteral("od"), v[8]).bind(QStringLiteral("gun"), v[9]).bind(QStringLiteral("kar"), v[10] + profit);
    kasa_.execute();
    // Has to run before the sale is written, whose KIME is the name returned here.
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
        // Only the last line carries the new balance: three lines get null, null and 145. KALAN is
        // bound on every pass, so no earlier value is carried along.
        detail_.bind(QStringLiteral("no"), customer).bind(QStringLiteral("adi"), l.name)
            .bind(QStringLiteral("barkod"), l.barcode).bind(QStringLiteral("t"), now)
            .bind(QStringLiteral("tutar"), l.amount).bind(QStringLiteral("kdv"), l.vat)
            .bind(QStringLiteral("adet"), l.quantity).bind(QStringLiteral("fiyat"), l.price)
            .bind(QStringLiteral("kalan"), i + 1 == lines.size() ? fb::Value(balance) : fb::Value());
        detail_.execute();
    }
    clear_.execute();
    links_.execute();
    // Committed before the time is taken, so the figure includes the commit.
    unit.commit();
    return double(t.nsecsElapsed()) / 1000.0;
}

} // namespace bench
