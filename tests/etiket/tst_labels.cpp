// ctest-label: db
// Shelf labels on a real embedded database and a real PDF: the printed
// barcodes scan back (each label of a page cut out of the page drawn at 300
// dpi and read by zbarimg), the words of every label read back from the PDF,
// the price history written by the trigger whoever changes a price (plain SQL
// with and without a program user), "changed since the last label" after a
// change and after a print, and a product's own package kept with it.

#include "Catalog.h"
#include "LabelSheet.h"
#include "LabelShop.h"
#include "PdfText.h"

#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace etiket;
using namespace etikettest;
using testsupport::PdfScratch;
using testsupport::PdfText;

namespace {

constexpr int kDpi = 300;

// What zbarimg reads in each image, one line per image read (EAN-13 and Code 128 only).
QStringList scan(const QStringList& images)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"),
            QStringList{QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                        QStringLiteral("-Sean13.enable"), QStringLiteral("-Scode128.enable")}
                + images);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QList<qint64> ids(const QList<Product>& products)
{
    QList<qint64> out;
    for (const Product& p : products)
        out << p.id;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fb::Connection::setSessionUser(QString());
        db_ = std::make_unique<testsupport::TempDatabase>();
        fillShop(db_->connection());
    }
    void cleanup()
    {
        db_.reset();
        fb::Connection::setSessionUser(QString());
    }

    void barcodesScanBack_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<qint64>("product");
        QTest::newRow("A4 3 x 8, EAN-13") << "a4-3x8" << qint64(1);
        QTest::newRow("A4 2 x 7, EAN-13") << "a4-2x7" << qint64(2);
        QTest::newRow("roll 58 x 40, EAN-13") << "rulo-58x40" << qint64(3);
        QTest::newRow("roll 40 x 30, EAN-13") << "rulo-40x30" << qint64(5);
        QTest::newRow("A4 3 x 8, no valid EAN-13: Code 128") << "a4-3x8" << qint64(8);
        QTest::newRow("roll 40 x 30, Code 128") << "rulo-40x30" << qint64(8);
    }
    // A page full of one product's labels: every label's bars give back the
    // same digits, the product's barcode.
    void barcodesScanBack()
    {
        QFETCH(QString, layout);
        QFETCH(qint64, product);
        Catalog catalog(db_->connection());
        const auto p = catalog.byId(product);
        QVERIFY(p);
        const Sheet sheet = Sheet::preset(layout);
        const int count = sheet.roll ? 3 : sheet.perPage();
        LabelSheet labels(sheet);
        labels.add(Label::of(*p, kShopName, core::Numbers()), count);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etiket.pdf"));
        QVERIFY(labels.writePdf(pdf));
        QCOMPARE(labels.pageCount(), sheet.roll ? count : 1);
        QStringList images;
        for (int page = 1; page <= labels.pageCount(); ++page) {
            const QImage image = PdfText::pageImage(pdf, page, kDpi);
            QVERIFY(!image.isNull());
            for (int i = 0; i < (sheet.roll ? 1 : count); ++i) {
                const QRectF mm = sheet.labelRect(i);
                const double k = kDpi / 25.4;
                const QImage one = image.copy(QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k)
                                                  .toAlignedRect());
                images << dir.filePath(QStringLiteral("etiket-%1-%2.png").arg(page).arg(i));
                QVERIFY(one.save(images.last()));
            }
        }
        const QStringList read = scan(images);
        QCOMPARE(read.size(), count);
        QCOMPARE(read, QStringList(QList<QString>(count, QString::fromLatin1(shopProduct(product).barcode))));
    }

    // Every label's words as the PDF holds them: name, price, unit price,
    // the date the price took effect, the shop, the scale code of a weighed product.
    void labelTextReadsBack()
    {
        fb::Connection& c = db_->connection();
        Catalog catalog(c);
        catalog.saveDomestic(3, true);
        const QDate since = fb::scalar(c, QStringLiteral("select max(TARIH) from FIYATGECMISI where STK_IDN = 1"))
                                .toDateTime()
                                .date();
        QVERIFY(since.isValid());
        LabelSheet labels(Sheet::preset(QStringLiteral("a4-3x8")));
        for (const Product& p : catalog.all())
            labels.add(Label::of(p, catalog.shopName(), core::Numbers()), 1);
        QCOMPARE(labels.labelCount(), int(std::size(kShopProducts)));

        PdfScratch scratch;
        const PdfText pdf = scratch.write([&](const QString& path) { return labels.writePdf(path); });
        QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(testsupport::nearMm(pdf.pageSize(1).width(), 210, 1));
        const struct {
            const char* name;
            const char* price;
            const char* unitPrice;
        } expected[] = {
            {"SÜZME ÇİÇEK BALI 850 G", "329,90", "Birim Fiyatı: 388,12 TL/kg"},
            {"AYRAN 300 ML", "11,00", "Birim Fiyatı: 36,67 TL/L"},
            {"YUMURTA 30 LU", "144,90", "Birim Fiyatı: 4,83 TL/adet"},
            {"İÇME SUYU 5 L", "29,50", "Birim Fiyatı: 5,90 TL/L"},
            {"KIRMIZI MERCİMEK 1 KG", "59,90", "Birim Fiyatı: 59,90 TL/kg"},
            {"DANA KIYMA", "499,90", "Birim Fiyatı: 499,90 TL/kg"},
        };
        for (const auto& e : expected) {
            QVERIFY2(pdf.find(QString::fromUtf8(e.name)), e.name);
            QVERIFY2(pdf.find(QString::fromUtf8(e.price)), e.price);
            QVERIFY2(pdf.find(QString::fromUtf8(e.unitPrice)), e.unitPrice);
        }
        // Without a package there is no unit price to show.
        QVERIFY(pdf.find(QStringLiteral("SIVI SABUN")));
        QCOMPARE(pdf.findAll(QStringLiteral("Birim Fiyatı:")).size(), int(std::size(kShopProducts)) - 1);
        QCOMPARE(pdf.findAll(QStringLiteral("Fiyat Tarihi: ") + since.toString(QStringLiteral("dd.MM.yyyy"))).size(),
                 int(std::size(kShopProducts)));
        QCOMPARE(pdf.findAll(kShopName).size(), int(std::size(kShopProducts)));
        QCOMPARE(pdf.findAll(QStringLiteral("Yerli Üretim")).size(), 1);
        const auto kiyma = pdf.find(QStringLiteral("11001"));
        QVERIFY(kiyma);
        QVERIFY(pdf.find(QStringLiteral("Terazi Kodu")));
        QCOMPARE(pdf.findAll(QStringLiteral("TL/kg")).size(), 1 + 3); // the price per kg, and three unit prices
    }

    // The trigger keeps every change of a price, from any statement: the
    // program user the attachment named, else the database user; a change
    // of another column keeps nothing.
    void priceHistoryFromPlainSql()
    {
        fb::Connection& c = db_->connection();
        const QString count = QStringLiteral("select count(*) from FIYATGECMISI where STK_IDN = 2");
        QCOMPARE(fb::scalar(c, count).toInt(), qint64(1)); // made with its first price
        QVERIFY(fb::scalar(c, QStringLiteral("select ESKIFIYAT from FIYATGECMISI where STK_IDN = 2")).isNull());

        fb::Connection::setSessionUser(QStringLiteral("ŞÜKRÜ"));
        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 12.5 where STK_IDN = 2"));
        fb::exec(c, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 1, STK_SATIS = 12.5 where STK_IDN = 2"));
        QCOMPARE(fb::scalar(c, count).toInt(), qint64(2));
        fb::Statement last(c, QStringLiteral("select first 1 ESKIFIYAT, YENIFIYAT, KULLANICI, TARIH from FIYATGECMISI "
                                             "where STK_IDN = 2 order by FGID desc"));
        last.open();
        QVERIFY(last.next());
        QCOMPARE(last.value(0).toDouble(), 11.0);
        QCOMPARE(last.value(1).toDouble(), 12.5);
        QCOMPARE(last.value(2).toString(), QStringLiteral("ŞÜKRÜ"));
        QVERIFY(qAbs(last.value(3).toDateTime().secsTo(QDateTime::currentDateTime())) < 120);
        last.close();

        // Another attachment with no program user: the database user.
        fb::Connection::setSessionUser(QString());
        fb::Connection other;
        other.attach(db_->params());
        fb::exec(other, QStringLiteral("update STOK set STK_SATIS = 13 where STK_IDN = 2"));
        QCOMPARE(fb::scalar(other, QStringLiteral("select first 1 KULLANICI from FIYATGECMISI where STK_IDN = 2 "
                                                  "order by FGID desc")).toString(),
                 QStringLiteral("SYSDBA"));
        // A new product has its first price kept.
        addProduct(other, {20, "8690000000017", "YENİ ÜRÜN 1 KG", "BAKLİYAT", 10, ""});
        QCOMPARE(fb::scalar(other, QStringLiteral("select YENIFIYAT from FIYATGECMISI where STK_IDN = 20")).toDouble(),
                 10.0);
        // A rolled back change leaves no history either.
        try {
            other.work([&] {
                fb::exec(other, QStringLiteral("update STOK set STK_SATIS = 99 where STK_IDN = 2"));
                throw fb::Error(QStringLiteral("vazgeçildi"), fb::Error::Kind::Usage);
            });
        } catch (const fb::Error&) {
        }
        QCOMPARE(fb::scalar(other, count).toInt(), qint64(3));
        // The user named on an attachment follows a change of the program's user.
        fb::Connection::setSessionUser(QStringLiteral("AYŞE"));
        fb::exec(other, QStringLiteral("update STOK set STK_SATIS = 14 where STK_IDN = 2"));
        QCOMPARE(fb::scalar(other, QStringLiteral("select first 1 KULLANICI from FIYATGECMISI where STK_IDN = 2 "
                                                  "order by FGID desc")).toString(),
                 QStringLiteral("AYŞE"));
    }

    // A product is "changed" until a label shows its latest price; a price
    // change makes it so again, a print ends it, another column does not.
    void changedSinceLastLabel()
    {
        fb::Connection& c = db_->connection();
        Catalog catalog(c);
        QList<qint64> everyOne;
        for (const ShopProduct& p : kShopProducts)
            everyOne << p.id;
        QCOMPARE(ids(catalog.changedSinceLabel()), everyOne); // none has had a label

        QList<Printed> printed;
        for (const Product& p : catalog.all())
            printed << Printed{p, 2};
        catalog.recordPrinted(printed, QStringLiteral("KASA"));
        QCOMPARE(ids(catalog.changedSinceLabel()), QList<qint64>{});
        QCOMPARE(fb::scalar(c, QStringLiteral("select sum(ADET) from ETIKETBASKI")).toInt(),
                 qint64(2 * std::size(kShopProducts)));
        QCOMPARE(fb::scalar(c, QStringLiteral("select FIYAT from ETIKETBASKI where STK_IDN = 1")).toDouble(), 329.90);
        QCOMPARE(fb::scalar(c, QStringLiteral("select KULLANICI from ETIKETBASKI where STK_IDN = 1")).toString(),
                 QStringLiteral("KASA"));

        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 339.90 where STK_IDN = 1"));
        fb::exec(c, QStringLiteral("update STOK set STOK_MEVCUTU = 3, STK_ADI = 'AYRAN 300 ML.' where STK_IDN = 2"));
        // Back and forth: the price is as it was, but it changed since its label.
        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 1 where STK_IDN = 3"));
        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 144.90 where STK_IDN = 3"));
        const QList<Product> changed = catalog.changedSinceLabel();
        QCOMPARE(ids(changed), (QList<qint64>{1, 3}));
        QCOMPARE(changed.first().price, 339.90);

        catalog.recordPrinted({{changed.first(), 1}}, QStringLiteral("KASA"));
        QCOMPARE(ids(catalog.changedSinceLabel()), QList<qint64>{3});
        // The label printed shows the price history row of the new price.
        QCOMPARE(fb::scalar(c, QStringLiteral("select first 1 FGID from ETIKETBASKI where STK_IDN = 1 order by EBID desc"))
                     .toInt(),
                 fb::scalar(c, QStringLiteral("select max(FGID) from FIYATGECMISI where STK_IDN = 1")).toInt());
    }

    // A package typed for a product is kept with it (ETIKETURUN) and wins over
    // its name; emptied, the name's is read again. STOK is not written.
    void ownPackageKept()
    {
        fb::Connection& c = db_->connection();
        Catalog catalog(c);
        const QString history = QStringLiteral("select count(*) from FIYATGECMISI");
        const qint64 before = fb::scalar(c, history).toInt();
        QVERIFY(!catalog.byId(7)->package.isSet());
        catalog.savePackage(7, Package::parse(QStringLiteral("750 ML")));
        catalog.saveDomestic(7, true);
        auto p = catalog.byId(7);
        QCOMPARE(p->package, (Package{750, Unit::Millilitre}));
        QVERIFY(p->packageStored);
        QVERIFY(p->domestic);
        catalog.savePackage(2, Package::parse(QStringLiteral("0,3 L")));
        QCOMPARE(catalog.byBarcode(QStringLiteral(" 8690526100210 "))->package, (Package{0.3, Unit::Litre}));
        catalog.savePackage(2, Package{});
        p = catalog.byId(2);
        QCOMPARE(p->package, (Package{300, Unit::Millilitre}));
        QVERIFY(!p->packageStored);
        QCOMPARE(fb::scalar(c, history).toInt(), before);
    }

    void findingProducts()
    {
        Catalog catalog(db_->connection());
        QCOMPARE(catalog.shopName(), kShopName);
        QVERIFY(catalog.groups().contains(QStringLiteral("KAHVALTILIK")));
        QCOMPARE(ids(catalog.byGroup(QStringLiteral("KAHVALTILIK"))), (QList<qint64>{1, 3}));
        // Turkish capitals: "içme" finds "İÇME".
        QCOMPARE(ids(catalog.byName(QStringLiteral("içme"))), QList<qint64>{4});
        QCOMPARE(ids(catalog.byName(QStringLiteral("'; drop table STOK; --"))), QList<qint64>{});
        QVERIFY(!catalog.byBarcode(QStringLiteral("0000000000000")));
        const auto kiyma = catalog.byBarcode(QStringLiteral("11001"));
        QVERIFY(kiyma && kiyma->weighed);
        // Names in Turkish order: İÇME after HİNDİ-less H, before K; Ç after C.
        QStringList names;
        for (const Product& p : catalog.all())
            names << p.name;
        QCOMPARE(names.first(), QStringLiteral("AYRAN 300 ML"));
        QVERIFY(names.indexOf(QStringLiteral("İÇME SUYU 5 L")) < names.indexOf(QStringLiteral("KIRMIZI MERCİMEK 1 KG")));
    }

private:
    std::unique_ptr<testsupport::TempDatabase> db_;
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
