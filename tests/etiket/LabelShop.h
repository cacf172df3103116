#pragma once
// A small shop for the label tests: its own name, a few products of every
// kind a label knows (packages in g, ml, pieces, l and kg, a weighed one, one
// without a package, one whose barcode is no valid EAN-13), a group; written
// by plain SQL as any till or program would.

#include "TempDatabase.h"

#include "core/fb/Statement.h"

#include <QString>

namespace etikettest {

struct ShopProduct {
    qint64 id;
    const char* barcode;
    const char* name;
    const char* group;
    double price;
    const char* kind; // SATISTURU
};

inline const ShopProduct kShopProducts[] = {
    {1, "8693114200187", "SÜZME ÇİÇEK BALI 850 G", "KAHVALTILIK", 329.90, "ADET"},
    {2, "8690526100210", "AYRAN 300 ML", "SÜT ÜRÜNLERİ", 11.00, "ADET"},
    {3, "8693114200019", "YUMURTA 30 LU", "KAHVALTILIK", 144.90, "ADET"},
    {4, "8695477300054", "İÇME SUYU 5 L", "İÇECEK", 29.50, "ADET"},
    {5, "8696600400016", "KIRMIZI MERCİMEK 1 KG", "BAKLİYAT", 59.90, "ADET"},
    {6, "11001", "DANA KIYMA", "KASAP", 499.90, "KİLO"},
    {7, "8691234900697", "SIVI SABUN", "TEMİZLİK", 74.90, "ADET"},
    // The last digit is no check digit of the first twelve: Code 128 bars.
    {8, "8691234900450", "TUVALET KAĞIDI 16 LI", "TEMİZLİK", 189.90, ""},
};

inline const QString kShopName = QStringLiteral("GÜNEŞ MARKET VE KASAP");

inline void addProduct(fb::Connection& c, const ShopProduct& p)
{
    fb::exec(c,
             QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, KDV, STK_ALIS, STK_SATIS, "
                            "SATISTURU, STOK_MEVCUTU) values (:id, :b, :n, :g, 1, :p * 0.8, :p, :k, 10)"),
             {{"id", p.id}, {"b", p.barcode}, {"n", p.name}, {"g", p.group}, {"p", p.price}, {"k", p.kind}});
}

inline void fillShop(fb::Connection& c)
{
    fb::exec(c, QStringLiteral("insert into TBL_TABLO1 (KODU, ADI) values (1, :n)"), {{"n", kShopName}});
    int no = 1;
    for (const char* g : {"KAHVALTILIK", "SÜT ÜRÜNLERİ", "İÇECEK", "BAKLİYAT", "KASAP", "TEMİZLİK"})
        fb::exec(c, QStringLiteral("insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) values (:id, :id, :n)"),
                 {{"id", no++}, {"n", g}});
    for (const ShopProduct& p : kShopProducts)
        addProduct(c, p);
}

inline const ShopProduct& shopProduct(qint64 id)
{
    for (const ShopProduct& p : kShopProducts)
        if (p.id == id)
            return p;
    return kShopProducts[0];
}

} // namespace etikettest
