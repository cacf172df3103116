// rozezo-bench labels: shelf labels over N products (default 100,000).
// Timed: 1,000 labels of 1,000 products chosen by their barcodes, drawn on
// A4 3 x 8 sheets (42 pages) into a PDF file and recorded as printed, as
// rozezo-etiket --barcodes does it (labels.pdf_1000); the drawing and PDF
// alone (labels.draw_1000); the products whose price changed since their
// last label, over every product (labels.changed, with one in ten changed
// after a print of all); beside them the floor: the 1,000 barcode lookups as
// bare indexed selects (floor.lookup_1000).

#include "Bench.h"

#include "Catalog.h"
#include "LabelSheet.h"

#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>

namespace bench {

namespace {

double timedUs(const std::function<void()>& what)
{
    QElapsedTimer t;
    t.start();
    what();
    return double(t.nsecsElapsed()) / 1000.0;
}

} // namespace

int benchLabels(int products, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    createBenchDatabase(c, dir, QStringLiteral("labels.gdb"));
    const double built = fillProducts(c, products);
    fb::exec(c, QStringLiteral("insert into TBL_TABLO1 (KODU, ADI) values (1, 'GÜNEŞ MARKET')"));
    c.setForcedWrites(true);
    const int n = std::min(1000, products);
    QJsonObject size{{QStringLiteral("products"), products}, {QStringLiteral("labels"), n},
                     {QStringLiteral("build_s"), built}};
    QStringList barcodes;
    for (int i = 0; i < n; ++i)
        barcodes << barcodeOf(1 + int((qint64(i) * products) / n));
    const QString pdf = dir + QStringLiteral("/labels.pdf");
    const core::Numbers numbers;

    etiket::Catalog catalog(c);
    std::vector<double> whole, drawing, floor, changed;
    int pages = 0;
    for (int s = 0; s < samples; ++s) {
        whole.push_back(timedUs([&] {
            QList<etiket::Printed> chosen;
            for (const QString& b : barcodes)
                if (auto p = catalog.byBarcode(b))
                    chosen << etiket::Printed{*p, 1};
            etiket::LabelSheet sheet(etiket::Sheet::preset(QStringLiteral("a4-3x8")));
            const QString shop = catalog.shopName();
            for (const etiket::Printed& p : chosen)
                sheet.add(etiket::Label::of(p.product, shop, numbers), 1);
            if (!sheet.writePdf(pdf))
                throw fb::Error(QStringLiteral("PDF not written"), fb::Error::Kind::Usage);
            pages = sheet.pageCount();
            catalog.recordPrinted(chosen, QStringLiteral("BENCH"));
        }));
        QList<etiket::Printed> chosen;
        for (const QString& b : barcodes)
            chosen << etiket::Printed{*catalog.byBarcode(b), 1};
        drawing.push_back(timedUs([&] {
            etiket::LabelSheet sheet(etiket::Sheet::preset(QStringLiteral("a4-3x8")));
            for (const etiket::Printed& p : chosen)
                sheet.add(etiket::Label::of(p.product, QStringLiteral("GÜNEŞ MARKET"), numbers), 1);
            sheet.writePdf(pdf);
        }));
        fb::Statement find(c, QStringLiteral("select STK_IDN, STK_ADI, STK_SATIS from STOK where STOK_BARKOD = :b"));
        floor.push_back(timedUs([&] {
            for (const QString& b : barcodes) {
                find.bind(QStringLiteral("b"), b);
                find.open();
                find.next();
                find.close();
            }
        }));
    }
    size.insert(QStringLiteral("pages"), pages);
    report(QStringLiteral("labels.pdf_1000"), whole, size);
    report(QStringLiteral("labels.draw_1000"), drawing, size);
    report(QStringLiteral("floor.lookup_1000"), floor, size);

    // Every product printed once, then one in ten changed by plain SQL.
    {
        fb::Unit unit(c);
        fb::exec(c, QStringLiteral(
            "insert into ETIKETBASKI (EBID, STK_IDN, FGID, FIYAT, ADET, TARIH, KULLANICI) "
            "select gen_id(ETIKETBASKI_EBID_GEN, 1), h.STK_IDN, h.FGID, h.YENIFIYAT, 1, current_timestamp, 'BENCH' "
            "from FIYATGECMISI h"));
        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = STK_SATIS + 1 where mod(STK_IDN, 10) = 0"));
        unit.commit();
    }
    int found = 0;
    for (int s = 0; s < samples; ++s)
        changed.push_back(timedUs([&] { found = int(catalog.changedSinceLabel().size()); }));
    size.insert(QStringLiteral("changed"), found);
    report(QStringLiteral("labels.changed"), changed, size);
    c.drop();
    return 0;
}

} // namespace bench
