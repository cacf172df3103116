/*
 * Builds fixed receipts from literals, so that the expected bytes of the tests never vary. The
 * cash sale is the base that the empty and the mixed receipt copy and then alter, so a change to
 * it reaches them and the golden files made from them. Nothing is computed here: totals are typed
 * in and must be kept equal to the sum of the lines by hand.
 */
#pragma once
// Receipts for the ESC/POS tests: a day's cash sale with Turkish names,
// weighed and counted goods; the same with no lines; one whose names, shop,
// cashier and customer are longer than the paper is wide; a mixed
// collection of a shop with its own details and a weighed line.

#include "print/ReceiptToPrint.h"

namespace receipts {

inline printing::ReceiptLine line(const QString& name, double quantity, double price, double amount)
{
    printing::ReceiptLine l;
    l.name = name;
    l.quantity = quantity;
    l.price = price;
    l.amount = amount;
    return l;
}

inline const QString kShop = QStringLiteral("Öztürk Şarküteri");

inline printing::ReceiptToPrint cashSale()
{
    printing::ReceiptToPrint r;
    r.saleId = 7;
    r.number = 1234;
    r.date = QDate(2024, 5, 17);
    r.cashier = QStringLiteral("AYŞE");
    r.manner = QStringLiteral("Pesin");
    r.to = QStringLiteral("Perakende Müşteri");
    r.lines = {line(QStringLiteral("Ekmek"), 2, 7.5, 15),
               line(QStringLiteral("Şeker 1 kg"), 1, 32.9, 32.9),
               line(QStringLiteral("Kıyma"), 0.25, 420, 105),
               line(QStringLiteral("Çiğ Süt"), 1.5, 18, 27),
               line(QStringLiteral("Ülker Çikolatalı Gofret"), 3, 4.25, 12.75),
               line(QStringLiteral("İnce Öğütülmüş Bulgur"), 1, 24.9, 24.9)};
    // The sum of the six lines: 15 + 32,90 + 105 + 27 + 12,75 + 24,90.
    r.amount = 217.55;
    r.vat = 16.12;
    return r;
}

inline printing::ReceiptToPrint empty()
{
    printing::ReceiptToPrint r = cashSale();
    r.lines.clear();
    r.amount = 0;
    // Leaves the VAT without a value, which is a different state from a VAT of zero.
    r.vat.reset();
    return r;
}

inline printing::ReceiptToPrint longNames()
{
    printing::ReceiptToPrint r;
    r.number = 987654;
    r.cashier = QStringLiteral("Gülşen Karaağaçlıoğlu Yıldırımtürk");
    r.manner = QStringLiteral("cari");
    r.to = QStringLiteral("Mehmet Ali Karagöz İnşaat Taahhüt Ticaret Ltd. Şti.");
    // The second name is one word of 39 letters: it fits a 42-column line but must be broken
    // inside the word at 32. The last holds a euro sign, which code page 857 lacks, and a tab.
    r.lines = {line(QStringLiteral("Pınar Süzme Peynir Tam Yağlı Beyaz Peynir Teneke 5 kg"), 2, 1249.9, 2499.8),
               line(QStringLiteral("Çokuzunbirtekkelimeliürünadıhiçbitmeyen"), 1, 10, 10),
               line(QStringLiteral("Su"), 1000, 12345.5, 12345500),
               line(QStringLiteral("Kahve € 250 g\tÇekirdek"), 1, 89.5, 89.5)};
    r.amount = 12348099.3;
    r.vat = 1234809.93;
    return r;
}

inline printing::ReceiptLine weighed(const QString& name, double grams, double pricePerKg, double amount)
{
    // The quantity is in grams but the price is per kilogram: 750 at 420 gives 750 / 1000 * 420 =
    // 315.
    printing::ReceiptLine l = line(name, grams, pricePerKg, amount);
    l.weighed = true;
    return l;
}

inline printing::ReceiptToPrint mixedOfAShop()
{
    printing::ReceiptToPrint r = cashSale();
    r.lines = {line(QStringLiteral("Ekmek"), 2, 7.5, 15), weighed(QStringLiteral("Kıyma"), 750, 420, 315),
               weighed(QStringLiteral("Beyaz Peynir"), 12500, 189.9, 2373.75), line(QStringLiteral("Ayran"), 3, 4.25, 12.75)};
    r.amount = 2716.5;
    r.vat = 57.11;
    r.to = QStringLiteral("Karışık Tahsilat");
    // The two parts add up to the amount: 1000 + 1716,50 = 2716,50.
    r.cashPart = 1000;
    r.cardPart = 1716.5;
    r.shop.name = QStringLiteral("GÜNEŞ MARKET VE KASAP");
    r.shop.address = QStringLiteral("Kemeraltı Mah. Anafartalar Cad. No:118 Konak");
    r.shop.city = QStringLiteral("İZMİR");
    r.shop.phone = QStringLiteral("0232 445 12 34");
    r.shop.taxOffice = QStringLiteral("KONAK");
    r.shop.taxNumber = QStringLiteral("4830215966");
    return r;
}

} // namespace receipts
