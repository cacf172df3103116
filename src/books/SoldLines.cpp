/*
 * Writes the sold-line journal. append turns a SoldLine into one GUNLUKSATIS row and returns its
 * key, with which remove can later delete just that line; removeAll empties the table. No stock is
 * changed here: the stock figure is stored as the caller gives it.
 */
#include "books/SoldLines.h"
#include "books/Money.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

namespace {

// A null text is NULL; any other, empty included, is cut to its column.
fb::Value textOrNull(const QString& s, int width)
{
    // A null QString and an empty one part ways here: the first becomes NULL, the second is stored
    // as an empty text.
    return s.isNull() ? fb::Value() : fb::Value(core::text::cut(s, width));
}

} // namespace

qint64 SoldLines::append(const SoldLine& l)
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "insert into GUNLUKSATIS (KAY_IDN, TARIH, SATISNO, BARKODNO, ADI, SATIS_FIYATI, SATISTUTARI, GRUBU, KASIYER, "
        "SATIS_ADEDI, STOKMEVCUTU, KDV, NETF, STK_GRUBU, KAYSE, KDVORANI) values (gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), "
        ":tarih, :no, :barkod, :adi, :fiyat, :tutar, :grubu, :kasiyer, :adet, :mevcut, :kdv, :netf, :stkgrubu, :kayse, "
        ":oran) "
        "returning KAY_IDN"));
    // Price, amount, VAT and net pass through money(); quantity, stock and VAT rate are bound as
    // given. The user goes to GRUBU and the direction to KASIYER, whatever those column names
    // suggest.
    st.bind(QStringLiteral("tarih"), l.date)
        .bind(QStringLiteral("no"), l.receipt)
        .bind(QStringLiteral("barkod"), textOrNull(l.barcode, 25))
        .bind(QStringLiteral("adi"), core::text::cut(l.name, 40))
        .bind(QStringLiteral("fiyat"), money(l.price))
        .bind(QStringLiteral("tutar"), money(l.amount))
        .bind(QStringLiteral("grubu"), textOrNull(l.user, 40))
        .bind(QStringLiteral("kasiyer"), textOrNull(l.direction, 40))
        .bind(QStringLiteral("adet"), l.quantity)
        .bind(QStringLiteral("mevcut"), l.stock)
        .bind(QStringLiteral("kdv"), money(l.vat))
        .bind(QStringLiteral("netf"), money(l.net))
        .bind(QStringLiteral("stkgrubu"), textOrNull(l.group, 50))
        .bind(QStringLiteral("kayse"), textOrNull(l.kind, 5))
        .bind(QStringLiteral("oran"), l.vatRate);
    st.execute();
    return st.value(0).toInt();
}

void SoldLines::remove(qint64 id)
{
    conn_.statement(QStringLiteral("delete from GUNLUKSATIS where KAY_IDN = :k")).bind(QStringLiteral("k"), id).execute();
}

int SoldLines::removeAll()
{
    return fb::exec(conn_, QStringLiteral("delete from GUNLUKSATIS"));
}

} // namespace books
