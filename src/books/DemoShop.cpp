/*
 * Fills a database with a made-up grocery and butcher's shop: groups, products, customers,
 * suppliers, the shop's own details and the quick keys. The data stands in constant arrays, and
 * fill() runs one helper per table, each preparing a statement once and executing it for every
 * entry. Groups, products, customers and suppliers are inserted with keys from their tables'
 * generators, while the company row, the user's name and the quick keys are updates of rows that
 * must already exist. Nothing here commits, so an exception halfway leaves it to the caller's
 * transaction what becomes of the rows already written.
 */
#include "books/DemoShop.h"

#include "core/Clock.h"
#include "core/Tables.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <cmath>
#include <stdexcept>

namespace books::demoshop {

namespace {

// Wholesalers as the product master names them (STOK.TOPTANCI).
const char* const kFoodSupplier = "ÖZKAN GIDA";
// These short names go into STOK.TOPTANCI as text. They are separate from the full company names
// in kSuppliers, which go into FIRMA.
const char* const kCleaningSupplier = "EGE TEMİZLİK";

// A product group with the wholesaler that all its products share; addProducts() takes both texts
// from here.
struct Group {
    const char* name;
    const char* supplier;
};

// The order counts twice: GroupIndex picks entries by position, and addGroups() numbers them from
// 1 in this order.
const Group kGroups[] = {
    {"SÜT ÜRÜNLERİ", kFoodSupplier},  {"KAHVALTILIK", kFoodSupplier}, {"İÇECEK", kFoodSupplier},
    {"BAKLİYAT", kFoodSupplier},      {"KASAP", kFoodSupplier},       {"ŞARKÜTERİ", kFoodSupplier},
    {"MANAV", kFoodSupplier},         {"FIRIN", kFoodSupplier},       {"ATIŞTIRMALIK", kFoodSupplier},
    {"TEMİZLİK", kCleaningSupplier},
};
// Each value is an index into kGroups, so both lists must be changed together. Kasap is 4 and must
// find "KASAP" as the fifth entry; a group inserted in one list only would move the products after
// it to a wrong group.
enum GroupIndex { Sut, Kahvalti, Icecek, Bakliyat, Kasap, Sarkuteri, Manav, Firin, Atistirmalik, Temizlik };

// One row of the product master. `weighed` decides how `code` and `stock` are read and which
// limits and unit addProducts() writes.
struct Product {
    GroupIndex group;
    const char* name;
    const char* code;  // piece goods: the first twelve digits of the EAN-13; weighed goods: the 5-digit code
    bool weighed;
    // Percent, contained in the selling price: 20 means that the net price is selling / 1.20.
    int vat;
    // In the same unit as the selling price. It must not be 0, because the margin is divided by
    // it.
    double buying;
    double selling;    // per piece, or per kilogram
    double stock;      // pieces, or grams
};

// Names must stay unique, as kQuickKeys refers to products by name. The code of a piece product
// must be exactly twelve digits, or ean13CheckDigit() throws while the shop is being filled.
const Product kProducts[] = {
    {Sut, "TAM YAĞLI SÜT 1 L", "869052610001", false, 1, 27.50, 32.50, 48},
    {Sut, "YARIM YAĞLI SÜT 1 L", "869052610002", false, 1, 26.90, 31.75, 36},
    {Sut, "YOĞURT 1 KG", "869052610010", false, 1, 52.00, 62.50, 24},
    {Sut, "AYRAN 300 ML", "869052610021", false, 1, 8.40, 11.00, 60},
    {Sut, "TEREYAĞI 250 G", "869052610035", false, 1, 98.00, 119.90, 18},
    {Sut, "TAZE KAŞAR 400 G", "869052610042", false, 1, 142.00, 169.90, 12},
    {Kahvalti, "YUMURTA 30 LU", "869311420001", false, 1, 115.00, 144.90, 20},
    {Kahvalti, "SÜZME ÇİÇEK BALI 850 G", "869311420018", false, 10, 260.00, 329.90, 8},
    {Kahvalti, "VİŞNE REÇELİ 380 G", "869311420025", false, 10, 48.00, 62.50, 12},
    {Kahvalti, "TAHİN 300 G", "869311420032", false, 10, 62.00, 79.90, 10},
    {Icecek, "İÇME SUYU 5 L", "869547730005", false, 10, 22.00, 29.50, 40},
    {Icecek, "MADEN SUYU 200 ML", "869547730012", false, 10, 5.10, 7.50, 96},
    {Icecek, "KOLA 1 L", "869547730029", false, 20, 28.00, 37.50, 30},
    {Icecek, "GAZOZ 1 L", "869547730036", false, 20, 18.00, 24.00, 24},
    {Icecek, "ŞEFTALİ SUYU 1 L", "869547730043", false, 10, 34.00, 44.90, 18},
    {Icecek, "SİYAH ÇAY 1 KG", "869547730050", false, 10, 185.00, 229.90, 15},
    {Icecek, "TÜRK KAHVESİ 100 G", "869547730067", false, 10, 38.00, 49.50, 20},
    {Bakliyat, "KIRMIZI MERCİMEK 1 KG", "869660040001", false, 1, 48.00, 59.90, 25},
    {Bakliyat, "NOHUT 1 KG", "869660040018", false, 1, 52.00, 64.50, 25},
    {Bakliyat, "KURU FASULYE 1 KG", "869660040025", false, 1, 68.00, 84.90, 20},
    {Bakliyat, "BALDO PİRİNÇ 1 KG", "869660040032", false, 1, 62.00, 76.50, 30},
    {Bakliyat, "PİLAVLIK BULGUR 1 KG", "869660040049", false, 1, 30.00, 38.90, 30},
    {Bakliyat, "TOZ ŞEKER 1 KG", "869660040056", false, 1, 34.00, 42.50, 40},
    {Bakliyat, "BUĞDAY UNU 2 KG", "869660040063", false, 1, 44.00, 55.00, 20},
    {Bakliyat, "AYÇİÇEK YAĞI 5 L", "869660040070", false, 1, 290.00, 349.90, 12},
    {Kasap, "DANA KIYMA", "11001", true, 1, 420.00, 499.90, 15000},
    {Kasap, "DANA KUŞBAŞI", "11002", true, 1, 460.00, 549.90, 12000},
    {Kasap, "DANA ANTRİKOT", "11003", true, 1, 620.00, 749.90, 6000},
    {Kasap, "KUZU PİRZOLA", "11011", true, 1, 640.00, 789.90, 5000},
    {Kasap, "KUZU BUT", "11012", true, 1, 520.00, 629.90, 8000},
    {Kasap, "KUZU KOL", "11013", true, 1, 500.00, 599.90, 7000},
    {Kasap, "TAVUK GÖĞSÜ", "11021", true, 1, 150.00, 189.90, 10000},
    {Kasap, "TAVUK BAGET", "11022", true, 1, 95.00, 124.90, 9000},
    {Kasap, "TAVUK KANAT", "11023", true, 1, 120.00, 154.90, 8000},
    // Whole carcasses: the scale sales of the cuts above lower their stock too.
    {Kasap, "KARKAS DANA", "91000", true, 1, 380.00, 460.00, 180000},
    {Kasap, "KARKAS KUZU", "92000", true, 1, 440.00, 520.00, 25000},
    {Kasap, "KARKAS TAVUK", "93000", true, 1, 85.00, 105.00, 40000},
    {Sarkuteri, "BEYAZ PEYNİR", "12001", true, 1, 210.00, 264.90, 8500},
    {Sarkuteri, "EZİNE PEYNİRİ", "12002", true, 1, 320.00, 394.90, 4200},
    {Sarkuteri, "KAŞAR PEYNİRİ", "12003", true, 1, 300.00, 369.90, 6000},
    {Sarkuteri, "SİYAH ZEYTİN", "12004", true, 1, 160.00, 199.90, 6000},
    {Sarkuteri, "YEŞİL ZEYTİN", "12005", true, 1, 150.00, 189.90, 5000},
    {Sarkuteri, "KANGAL SUCUK", "12006", true, 1, 480.00, 589.90, 4000},
    {Sarkuteri, "HİNDİ SALAM", "12007", true, 1, 260.00, 329.90, 3000},
    {Sarkuteri, "PASTIRMA 100 G", "869781150004", false, 1, 95.00, 124.90, 15},
    {Manav, "DOMATES", "14001", true, 1, 22.00, 29.90, 40000},
    {Manav, "SALATALIK", "14002", true, 1, 18.00, 24.90, 30000},
    {Manav, "SİVRİ BİBER", "14003", true, 1, 35.00, 44.90, 15000},
    {Manav, "PATATES", "14004", true, 1, 14.00, 19.90, 60000},
    {Manav, "KURU SOĞAN", "14005", true, 1, 12.00, 17.90, 50000},
    {Manav, "ELMA", "14006", true, 1, 28.00, 36.90, 35000},
    {Manav, "MUZ", "14007", true, 1, 55.00, 69.90, 20000},
    {Manav, "PORTAKAL", "14008", true, 1, 24.00, 32.90, 30000},
    {Manav, "LİMON", "14009", true, 1, 30.00, 39.90, 12000},
    {Manav, "MAYDANOZ DEMET", "869781160003", false, 1, 5.00, 7.50, 40},
    {Firin, "EKMEK 250 G", "869892270001", false, 1, 8.00, 10.00, 120},
    {Firin, "TAM BUĞDAY EKMEĞİ", "869892270018", false, 1, 13.00, 17.50, 30},
    {Firin, "SİMİT", "869892270025", false, 1, 7.00, 10.00, 50},
    {Firin, "POĞAÇA", "869892270032", false, 10, 8.00, 12.50, 40},
    {Firin, "KURU PASTA", "15001", true, 10, 180.00, 240.00, 3000},
    {Atistirmalik, "SÜTLÜ ÇİKOLATA 80 G", "869412380006", false, 10, 22.00, 29.90, 48},
    {Atistirmalik, "FINDIKLI GOFRET", "869412380013", false, 10, 6.00, 8.50, 100},
    {Atistirmalik, "KREMALI BİSKÜVİ", "869412380020", false, 10, 10.00, 13.90, 60},
    {Atistirmalik, "PATATES CİPSİ 150 G", "869412380037", false, 10, 28.00, 37.50, 30},
    {Atistirmalik, "KAVRULMUŞ FINDIK 200 G", "869412380044", false, 10, 85.00, 109.90, 15},
    {Temizlik, "BULAŞIK DETERJANI 1 L", "869123490007", false, 20, 42.00, 54.90, 24},
    {Temizlik, "ÇAMAŞIR DETERJANI 4 KG", "869123490014", false, 20, 210.00, 269.90, 10},
    {Temizlik, "ÇAMAŞIR SUYU 3 L", "869123490021", false, 20, 45.00, 57.50, 15},
    {Temizlik, "YÜZEY TEMİZLEYİCİ 1 L", "869123490038", false, 20, 48.00, 62.90, 12},
    {Temizlik, "TUVALET KAĞIDI 16 LI", "869123490045", false, 20, 150.00, 189.90, 20},
    {Temizlik, "KAĞIT HAVLU 6 LI", "869123490052", false, 20, 95.00, 124.90, 20},
    {Temizlik, "SIVI SABUN 1,5 L", "869123490069", false, 20, 58.00, 74.90, 12},
};

// Quick keys 1 to 12: caption and the name of the product the key sells.
struct QuickKey {
    // TUSNO of the HTUS row to change.
    int key;
    const char* caption;
    // Must equal a Product name byte for byte; setQuickKeys() throws when none matches.
    const char* product;
};

// The caption may be shorter than the product's name: key 12 shows "KIYMA" and sells "DANA KIYMA".
const QuickKey kQuickKeys[] = {
    {1, "EKMEK", "EKMEK 250 G"},       {2, "SİMİT", "SİMİT"},           {3, "POĞAÇA", "POĞAÇA"},
    {4, "DOMATES", "DOMATES"},         {5, "SALATALIK", "SALATALIK"},   {6, "PATATES", "PATATES"},
    {7, "MUZ", "MUZ"},                 {8, "ELMA", "ELMA"},             {9, "AYRAN", "AYRAN 300 ML"},
    {10, "SÜT", "TAM YAĞLI SÜT 1 L"}, {11, "MAYDANOZ", "MAYDANOZ DEMET"}, {12, "KIYMA", "DANA KIYMA"},
};

// The texts and credit limit of a CARILER row. The account's sums are not kept here, since
// addCustomers() starts them all at 0.
struct Customer {
    const char* name;
    const char* occupation;
    const char* workplace;
    const char* phone;
    const char* mobile;
    const char* email;
    const char* address;
    double limit;
};

const Customer kCustomers[] = {
    {"AYŞE YILMAZ", "ÖĞRETMEN", "KONAK ORTAOKULU", "0232 441 23 45", "0533 412 56 78",
     "ayse.yilmaz@example.com", "Kemeraltı Mah. 862 Sok. No:5 Konak", 3000},
    {"MEHMET ÖZTÜRK", "ŞOFÖR", "EGE TAKSİ DURAĞI", "0232 483 10 20", "0532 778 90 12",
     "mehmet.ozturk@example.com", "Güzelyalı Mah. Mithatpaşa Cad. No:311", 5000},
    {"FATMA ÇELİK", "HEMŞİRE", "KONAK SAĞLIK OCAĞI", "", "0544 219 63 07", "",
     "Göztepe Mah. Şehitler Sok. No:14 D:3", 2000},
};

// Entries are filled by position and nearly every field is the same kind of text, so two swapped
// values would compile and land in each other's FIRMA column.
struct Supplier {
    const char* name;
    const char* address1;
    const char* address2;
    const char* phone1;
    const char* phone2;
    const char* city;
    const char* taxOffice;
    const char* taxNumber;
    const char* contact;
    const char* contactMobile;
    const char* fax;
    const char* bankAccount;
    const char* branchCode;
};

// A detail that a supplier lacks is given as "", not as a null pointer, and becomes an empty
// QString in t().
const Supplier kSuppliers[] = {
    {"ÖZKAN GIDA TOPTAN LTD. ŞTİ.", "1203/4 Sok. No:12 Yenişehir", "Konak", "0232 459 88 10", "0232 459 88 12",
     "İZMİR", "HASAN TAHSİN", "6850123475", "Hakan Özkan", "0532 301 45 67", "0232 459 88 11",
     "TR330006100519786457841326", "1051"},
    {"EGE TEMİZLİK ÜRÜNLERİ A.Ş.", "Atatürk Organize San. Böl.", "10007 Sok. No:4 Çiğli", "0232 376 40 00", "",
     "İZMİR", "ÇİĞLİ", "3219075640", "Gülşen Aydın", "0535 640 11 29", "0232 376 40 01", "", ""},
};

// The literals contain Turkish letters such as Ş and İ, which take two bytes each in UTF-8.
// Reading them as Latin-1 would turn each into two wrong characters.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Takes the next key from the generator registered for the table, so rows added later through the
// same generator do not get these keys again.
qint64 nextKey(fb::Connection& c, const char* table)
{
    const auto info = core::tableInfo(QLatin1String(table));
    // A table without a registered generator is a mistake in the program, not in the data, hence a
    // logic_error that names the table.
    if (!info || info->generator.isEmpty())
        throw std::logic_error(std::string("no key generator for ") + table);
    return c.nextValue(info->generator);
}

QString barcodeOf(const Product& p)
{
    // Latin-1 is enough here, as the codes are plain digits.
    const QString code = QLatin1String(p.code);
    // A weighed product keeps its 5-digit code: "11001" stays "11001". A piece product gets its
    // thirteenth digit: "869052610001" becomes "8690526100012".
    return p.weighed ? code : code + ean13CheckDigit(code);
}

int productCount()
{
    return int(std::size(kProducts));
}

void addGroups(fb::Connection& c)
{
    fb::Statement ins(c, QStringLiteral("insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) values (:id, :no, :name)"));
    // Raised before each use, so GRUP_NO runs from 1 to the number of groups, apart from the
    // generated key GRUBIDN.
    int no = 0;
    for (const Group& g : kGroups) {
        ins.bind(QStringLiteral("id"), nextKey(c, "GRUB"));
        ins.bind(QStringLiteral("no"), ++no);
        ins.bind(QStringLiteral("name"), t(g.name));
        ins.execute();
    }
}

void addProducts(fb::Connection& c, const QString& cashier)
{
    // :id stands twice, so STK_IDN and STOK_NUM get the same number from one bind. STKSATIS2
    // starts at 0 for every product.
    fb::Statement ins(c, QStringLiteral(
        "insert into STOK (STK_IDN, SONGIRISTAR, STOK_BARKOD, STK_ADI, STK_GRUBU, TOPTANCI, KDV, STK_ALIS, "
        "STK_SATIS, STKSATIS2, STOK_DEG, MINSTOK, KASIYER, KARMARJI, SATISTURU, MAXSTOK, STOK_NUM, KOLIDEADGR, "
        "STOK_MEVCUTU, NETF) values (:id, :date, :barcode, :name, :grp, :supplier, :vat, :buying, :selling, 0, "
        ":value, :min, :cashier, :margin, :unit, :max, :id, :case, :stock, :net)"));
    // Read once, so all products carry the same date even if midnight passes during the loop.
    const QDate today = core::Clock::today();
    for (const Product& p : kProducts) {
        const Group& g = kGroups[p.group];
        const qint64 id = nextKey(c, "STOK");
        ins.bind(QStringLiteral("id"), id);
        ins.bind(QStringLiteral("date"), today);
        ins.bind(QStringLiteral("barcode"), barcodeOf(p));
        ins.bind(QStringLiteral("name"), t(p.name));
        // The product holds its group's name, not its key. Both tables take the text from kGroups,
        // which keeps them in step.
        ins.bind(QStringLiteral("grp"), t(g.name));
        ins.bind(QStringLiteral("supplier"), t(g.supplier));
        ins.bind(QStringLiteral("vat"), double(p.vat));
        ins.bind(QStringLiteral("buying"), p.buying);
        ins.bind(QStringLiteral("selling"), p.selling);
        // The buying price is per kilogram but weighed stock is in grams, hence the division:
        // 15000 g at 420.00 is worth 6300.00, not 6300000.00.
        ins.bind(QStringLiteral("value"), p.buying * (p.weighed ? p.stock / 1000 : p.stock));
        // In the unit of the stock: 2000 grams, or 5 pieces.
        ins.bind(QStringLiteral("min"), p.weighed ? 2000.0 : 5.0);
        // Twice the opening stock, with a floor of 50000 grams or 100 pieces, so no product starts
        // above its maximum. 15000 g gives 50000 and 180000 g gives 360000; 48 pieces give 100 and
        // 120 pieces give 240.
        ins.bind(QStringLiteral("max"), p.weighed ? qMax(50000.0, p.stock * 2) : qMax(100.0, p.stock * 2));
        ins.bind(QStringLiteral("cashier"), cashier);
        // Markup on the buying price in whole percent: 27.50 to 32.50 is 18.18, stored as 18.
        ins.bind(QStringLiteral("margin"), int(std::lround((p.selling - p.buying) / p.buying * 100)));
        ins.bind(QStringLiteral("unit"), p.weighed ? QStringLiteral("KİLO") : QStringLiteral("ADET"));
        // Only piece goods have a case size, 12 for each of them; for weighed goods the column is
        // NULL.
        ins.bind(QStringLiteral("case"), p.weighed ? fb::Value() : fb::Value(12));
        // Not converted: grams for weighed goods, pieces for the others.
        ins.bind(QStringLiteral("stock"), p.stock);
        // Takes the VAT out of the selling price: 37.50 at 20 percent gives 31.25. The divisor
        // must be 100.0, because vat is an int and 20 / 100 would be 0.
        ins.bind(QStringLiteral("net"), p.selling / (1 + p.vat / 100.0));
        ins.execute();
    }
}

// Gives each listed key its caption and the barcode of its product, and returns how many keys were
// set. A key without its HTUS row, or with an unknown product name, ends the run with an
// exception.
int setQuickKeys(fb::Connection& c)
{
    fb::Statement upd(c, QStringLiteral("update HTUS set TUSISMI = :caption, TBARKOD = :barcode where TUSNO = :key"));
    for (const QuickKey& k : kQuickKeys) {
        const Product* product = nullptr;
        // Searches the array, not STOK, so the result does not depend on addProducts() having run.
        // barcodeOf() builds the same barcode in both places.
        for (const Product& p : kProducts)
            if (qstrcmp(p.name, k.product) == 0)
                product = &p;
        if (!product)
            throw std::logic_error(std::string("quick key for an unknown product: ") + k.product);
        upd.bind(QStringLiteral("caption"), t(k.caption));
        upd.bind(QStringLiteral("barcode"), barcodeOf(*product));
        upd.bind(QStringLiteral("key"), k.key);
        // An update that matches no row is not an SQL error, so the row count is the only sign
        // that a key is missing from HTUS.
        if (upd.execute() != 1)
            throw std::runtime_error("quick key row " + std::to_string(k.key) + " is missing");
    }
    return int(std::size(kQuickKeys));
}

void addCustomers(fb::Connection& c, const QString& cashier)
{
    // The sums of the account are written as 0 and not left out, so a new customer starts with
    // zeros in these columns instead of their defaults.
    fb::Statement ins(c, QStringLiteral(
        "insert into CARILER (MUSNO, MUS_ADI, ISI, ISYERI, MUS_TEL, MUS_CEP, MUS_EMAIL, MUS_ADRES, ALINAN, "
        "ODENEN, BAKIYE, TUTAR, LIMIT, KASIYER, KALAN, CARIBAK, YODEME) values (:id, :name, :job, :work, "
        ":phone, :mobile, :email, :address, 0, 0, 0, 0, :limit, :cashier, 0, 0, 0)"));
    for (const Customer& cu : kCustomers) {
        ins.bind(QStringLiteral("id"), nextKey(c, "CARILER"));
        ins.bind(QStringLiteral("name"), t(cu.name));
        ins.bind(QStringLiteral("job"), t(cu.occupation));
        ins.bind(QStringLiteral("work"), t(cu.workplace));
        ins.bind(QStringLiteral("phone"), t(cu.phone));
        ins.bind(QStringLiteral("mobile"), t(cu.mobile));
        ins.bind(QStringLiteral("email"), t(cu.email));
        ins.bind(QStringLiteral("address"), t(cu.address));
        ins.bind(QStringLiteral("limit"), cu.limit);
        ins.bind(QStringLiteral("cashier"), cashier);
        ins.execute();
    }
}

void addSuppliers(fb::Connection& c)
{
    // As with customers, the four sums start at 0: the demo suppliers have no purchases or
    // payments yet.
    fb::Statement ins(c, QStringLiteral(
        "insert into FIRMA (FIRMAID, ADI, ADRES1, ADRES2, TEL1, TEL2, SEHIR, VERGI_D, VERGI_N, YETKILI, "
        "YETKILICEP, FAX, ODENEN, KALAN, TUTAR, BAKIYE, BANHESAP, SUBEKODU) values (:id, :name, :a1, :a2, :t1, "
        ":t2, :city, :office, :number, :contact, :cmobile, :fax, 0, 0, 0, 0, :bank, :branch)"));
    for (const Supplier& s : kSuppliers) {
        ins.bind(QStringLiteral("id"), nextKey(c, "FIRMA"));
        ins.bind(QStringLiteral("name"), t(s.name));
        ins.bind(QStringLiteral("a1"), t(s.address1));
        ins.bind(QStringLiteral("a2"), t(s.address2));
        ins.bind(QStringLiteral("t1"), t(s.phone1));
        ins.bind(QStringLiteral("t2"), t(s.phone2));
        ins.bind(QStringLiteral("city"), t(s.city));
        ins.bind(QStringLiteral("office"), t(s.taxOffice));
        ins.bind(QStringLiteral("number"), t(s.taxNumber));
        ins.bind(QStringLiteral("contact"), t(s.contact));
        ins.bind(QStringLiteral("cmobile"), t(s.contactMobile));
        ins.bind(QStringLiteral("fax"), t(s.fax));
        ins.bind(QStringLiteral("bank"), t(s.bankAccount));
        ins.bind(QStringLiteral("branch"), t(s.branchCode));
        ins.execute();
    }
}

// Changes the company row with KODU 1 and the name of user 1; it creates neither.
void setOwnCompany(fb::Connection& c)
{
    const int changed = fb::exec(
        c, QStringLiteral("update TBL_TABLO1 set ADI = :name, ADRES = :address, SEHIR = :city, TEL1 = :t1, "
                          "TEL2 = :t2, TELCEP = :mobile, VDAIRE = :office, VNUMARA = :number, YETKILI = :owner "
                          "where KODU = 1"),
        {{QStringLiteral("name"), QStringLiteral("GÜNEŞ MARKET VE KASAP")},
         {QStringLiteral("address"), QStringLiteral("Kemeraltı Mah. Anafartalar Cad. No:118 Konak")},
         {QStringLiteral("city"), QStringLiteral("İZMİR")},
         {QStringLiteral("t1"), QStringLiteral("0232 445 12 34")},
         {QStringLiteral("t2"), QStringLiteral("")},
         {QStringLiteral("mobile"), QStringLiteral("0532 614 27 90")},
         {QStringLiteral("office"), QStringLiteral("KONAK")},
         {QStringLiteral("number"), QStringLiteral("4830215966")},
         {QStringLiteral("owner"), QStringLiteral("Mehmet Güneş")}});
    // Without this check a database lacking the row would keep no company details and nobody would
    // be told.
    if (changed != 1)
        throw std::runtime_error("the own-company row is missing");
    // The receipt prints the user's AD on its first line.
    fb::exec(c, QStringLiteral("update SIFRE set AD = :name where SIFID = 1"), {{QStringLiteral("name"), shopName()}});
}

} // namespace

// Kept in one function so that other code can ask for the very name that setOwnCompany() stores
// for the user. It is shorter than the company name in TBL_TABLO1.
QString shopName()
{
    return QStringLiteral("GÜNEŞ MARKET");
}

// Computes the last digit of an EAN-13 from the twelve before it; throws invalid_argument for any
// other length or for a character that is not a digit.
QChar ean13CheckDigit(const QString& twelveDigits)
{
    if (twelveDigits.size() != 12)
        throw std::invalid_argument("an EAN-13 needs twelve digits before its check digit");
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        // digitValue() gives -1 for a character that is not a digit, which would otherwise spoil
        // the sum unnoticed.
        const int d = twelveDigits.at(i).digitValue();
        if (d < 0)
            throw std::invalid_argument("an EAN-13 needs twelve digits before its check digit");
        // Weights alternate 1, 3, 1, 3 from the left. For 869052610001 the weight-1 digits add up
        // to 28 and the others to 10, so the sum is 28 + 30 = 58.
        sum += d * (i % 2 ? 3 : 1);
    }
    // The digit that lifts the sum to the next multiple of ten: 58 gives 2. The outer % 10 is for
    // sums that are already a multiple: 869052610021 adds up to 60, and 10 - 0 must become 0, not
    // 10.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// Inserts without looking for rows already there, so a second run on the same database would try
// to add everything again. `cashier` is written as given into the KASIYER column of products and
// customers.
Counts fill(fb::Connection& connection, const QString& cashier)
{
    addGroups(connection);
    addProducts(connection, cashier);
    addCustomers(connection, cashier);
    addSuppliers(connection);
    setOwnCompany(connection);
    Counts counts;
    counts.quickKeys = setQuickKeys(connection);
    // The remaining counts are array sizes. They match the rows written, since each helper runs
    // one insert per entry and an exception would have left fill() before this point.
    counts.products = productCount();
    counts.groups = int(std::size(kGroups));
    counts.customers = int(std::size(kCustomers));
    counts.suppliers = int(std::size(kSuppliers));
    return counts;
}

} // namespace books::demoshop
