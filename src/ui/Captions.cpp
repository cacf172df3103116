/*
 * Turns a column name into the Turkish heading a person reads, by one lookup in a fixed table.
 * Several keys may share a caption: STK_SATIS and SATISFIYATI both give "Satış Fiyatı". GridExport
 * falls back on it for a grid column that has no caption of its own. The table does not change
 * once built, so the result depends on the name alone.
 */
#include "ui/Captions.h"

#include <QHash>

namespace ui {

// The table is a function-local static, filled on the first call and only read afterwards; C++
// makes the filling itself thread-safe. A new key must be entered in capitals, because the search
// is made in capitals: one written as "StokAdi" would never be found. Keys must differ from one
// another, since QHash keeps one value per key. Captions need not: a query returning both MEVCUTU
// and STOK_MEVCUTU gets two columns headed "Mevcut".
QString fieldCaption(const QString& field)
{
    // Keys in capitals: the query's aliases (barkodno, stokadi, ...) are matched as the engine returns them.
    static const QHash<QString, QString> captions{
        // products
        {QStringLiteral("STOK_BARKOD"), QStringLiteral("Barkod")},
        {QStringLiteral("BARKODNO"), QStringLiteral("Barkod")},
        {QStringLiteral("BARKOD"), QStringLiteral("Barkod")},
        {QStringLiteral("STK_ADI"), QStringLiteral("Ürün Adı")},
        {QStringLiteral("STOKADI"), QStringLiteral("Ürün Adı")},
        {QStringLiteral("ADI"), QStringLiteral("Adı")},
        {QStringLiteral("STK_GRUBU"), QStringLiteral("Stok Grubu")},
        {QStringLiteral("GRUP_ADI"), QStringLiteral("Grup Adı")},
        {QStringLiteral("STK_SATIS"), QStringLiteral("Satış Fiyatı")},
        {QStringLiteral("SATISFIYATI"), QStringLiteral("Satış Fiyatı")},
        {QStringLiteral("STK_SATIS2"), QStringLiteral("Satış Fiyatı 2")},
        {QStringLiteral("STK_ALIS"), QStringLiteral("Alış Fiyatı")},
        {QStringLiteral("ALISFIYATI"), QStringLiteral("Alış Fiyatı")},
        {QStringLiteral("STOK_MEVCUTU"), QStringLiteral("Mevcut")},
        {QStringLiteral("MEVCUTU"), QStringLiteral("Mevcut")},
        {QStringLiteral("STOKMEVCUTU"), QStringLiteral("Stok Mevcudu")},
        {QStringLiteral("STOK_DEG"), QStringLiteral("Stok Değeri")},
        {QStringLiteral("SATISTURU"), QStringLiteral("Satış Türü")},
        {QStringLiteral("KOLIF_BARKOD"), QStringLiteral("Koli Barkodu")},
        {QStringLiteral("VERILEN"), QStringLiteral("Koli Barkodu")},
        {QStringLiteral("KOLIDEADGR"), QStringLiteral("Koli Adedi")},
        {QStringLiteral("MINSTOK"), QStringLiteral("En Az Stok")},
        {QStringLiteral("MAXSTOK"), QStringLiteral("En Çok Stok")},
        {QStringLiteral("SONGIRISTAR"), QStringLiteral("Son Giriş Tarihi")},
        {QStringLiteral("TOPTANCI"), QStringLiteral("Toptancı")},
        {QStringLiteral("KDV"), QStringLiteral("Kdv")},
        {QStringLiteral("STK_IDN"), QStringLiteral("Ürün No")},
        // customers and suppliers
        {QStringLiteral("MUSNO"), QStringLiteral("Müşteri No")},
        {QStringLiteral("MUS_ADI"), QStringLiteral("Müşteri Adı")},
        {QStringLiteral("MUS_TEL"), QStringLiteral("Telefon")},
        {QStringLiteral("MUS_CEP"), QStringLiteral("Cep Telefonu")},
        {QStringLiteral("ISYERI"), QStringLiteral("İşyeri")},
        {QStringLiteral("MUS_EMAIL"), QStringLiteral("E-posta")},
        {QStringLiteral("TELIS"), QStringLiteral("İş Telefonu")},
        {QStringLiteral("LIMIT"), QStringLiteral("Kredi Sınırı")},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
        {QStringLiteral("FIRMAID"), QStringLiteral("Firma No")},
        // journals and the day's figures
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("SAAT"), QStringLiteral("Saat")},
        {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("CARI"), QStringLiteral("Veresiye")},
        {QStringLiteral("KREDIKARTI"), QStringLiteral("Kredi Kartı")},
        {QStringLiteral("NAKIT"), QStringLiteral("Nakit")},
        {QStringLiteral("EVEGIDEN"), QStringLiteral("Eve Giden")},
        {QStringLiteral("IADE"), QStringLiteral("İade")},
        {QStringLiteral("ODTOP"), QStringLiteral("Ödeme")},
        {QStringLiteral("TAHTOP"), QStringLiteral("Tahsilat")},
        {QStringLiteral("GUNBASI"), QStringLiteral("Gün Başı")},
        {QStringLiteral("KAR"), QStringLiteral("Kâr")},
        {QStringLiteral("ISLEM"), QStringLiteral("İşlem")},
        {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar")},
        {QStringLiteral("TOPLAMMIKTAR"), QStringLiteral("Toplam Miktar")},
        {QStringLiteral("TOPLAMKDV"), QStringLiteral("Toplam Kdv")},
    };
    // QString::toUpper() follows the C locale whatever the system's language, so "stokadi" becomes
    // "STOKADI" with a plain I; Turkish rules would give "STOKADİ" and miss the key. The fallback
    // is the name as passed in, not its capitals: "Foo_1" stays "Foo_1".
    return captions.value(field.toUpper(), field);
}

} // namespace ui
