// ctest-label: gui
// The papers printed at the end of an action, the Z report of the day end,
// the customer's collection slip and the supplier's payment slip, each shown
// in the program's page-by-page preview and not in Qt's: at its opening width
// of 1,000 pixels every command of its toolbar shows whole, with its key and a
// Turkish caption, the page's width fits the window (the 58 mm card at twice
// its size), and Esc closes it. With ROZEZO_GRAB_DIR set, each preview is
// saved there as it opens.

#include "cash/reports/AccountReports.h"
#include "cash/reports/CashReports.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/ShopDetails.h"
#include "print/screens/PaymentSlip.h"
#include "ui/screens/Look.h"
#include "ui/screens/PagePreview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

using ui::report::PagePreview;

namespace {

const QDateTime kPrinted(QDate(2024, 12, 25), QTime(18, 30, 45));

QVariantHash shop()
{
    return {{"ADI", "GÜNEŞ MARKET"}, {"TEL1", "0312 555 11 22"}, {"TELCEP", "0532 111 22 33"},
            {"ADRES", "Atatürk Cad. No: 5 Çankaya"}};
}

core::ShopDetails ownCompany()
{
    core::ShopDetails d;
    d.name = QStringLiteral("GÜNEŞ MARKET");
    d.address = QStringLiteral("Atatürk Cad. No: 5");
    d.city = QStringLiteral("ANKARA");
    d.phone = QStringLiteral("0312 555 11 22");
    return d;
}

QVariantHash kasa()
{
    return {{"BAKIYE", 7543.28}, {"KBAKIYE", 4567.9}, {"CBAKIYE", 234.56}, {"EBAKIYE", 12.5}, {"IBAKIYE", 9.95},
            {"TAHTOP", 275.25}, {"ODTOP", 150.0}, {"KAR", 1851.85}, {"TOPLAM", 12345.68}};
}

QVariantHash zDay()
{
    return {{"FISSAYISI", 123}, {"ILKFIS", 1},         {"SONFIS", 124},          {"IPTALSAYISI", 1},
            {"IPTALTUTARI", 12.5}, {"KDVSAYISI", 2},   {"ORAN1", "%1"},          {"MATRAH1", 1234.57},
            {"KDV1", 12.35},    {"ORAN2", "%20"},      {"MATRAH2", 6543.21},     {"KDV2", 1308.64},
            {"MATRAH", 7777.78}, {"KDV", 1320.99},     {"NAKITSATIS", 7543.28},  {"KARTSATIS", 4567.9},
            {"CARISATIS", 234.56}, {"IADELER", 9.95},  {"SATISTOPLAMI", 12335.79}};
}

QVariantHash customer()
{
    return {{"MUSNO", 1042}, {"MUS_ADI", "AYŞE GÜLER"}, {"MUS_TEL", "0212 555 12 34"}, {"MUS_CEP", "0532 123 45 67"},
            {"MUS_ADRES", "Çiçek Sok. No: 12/3 Kadıköy İstanbul"}};
}

QVariantHash collection()
{
    return {{"TUTAR", 500.0}, {"KREDIKARTI", 250.75}, {"GENELTOPLAM", 750.75}, {"TARIH", kPrinted}};
}

QVariantHash payment()
{
    return {{"TUTAR", 150.0}, {"MULTINET", QVariant()}, {"SODEX", QVariant()}, {"GENELTOPLAM", 150.0}};
}

QVariantHash supplier()
{
    return {{"FIRMAID", 17}, {"ADI", "ÖZ GIDA LTD"}, {"TEL1", "0312 444 33 22"}, {"YETKILICEP", "0533 999 88 77"},
            {"ADRES1", "Sanayi Sitesi İğdır"}};
}

// The toolbar's commands as the user reads them: caption, then key.
const QStringList kCommands{
    "İlk Sayfa\nHome", "Önceki\nPgUp", "Sonraki\nPgDn", "Son Sayfa\nEnd", "Küçült\n-",
    "Büyüt\n+",        "Sayfa Genişliği\n*", "Yazdır\nCtrl+P", "Kapat\nEsc",
};

// What one preview showed as it opened.
struct Seen {
    QString title;
    int width = 0;
    QStringList commands;      // the captions of the commands shown whole
    QStringList hidden;        // the captions of those cut or hidden
    bool extensionShown = false;
    QStringList keys;          // every command's key
    double zoom = 0;
    bool fitsWidth = false;
    int sheetWidth = 0, viewportWidth = 0, horizontalScroll = -1;
    bool qtPreview = false;    // a QPrintPreviewDialog came up
    bool closedByEsc = false;
};

// Opens the preview by `open`, reads it once it is up, and closes it with Esc.
Seen watch(const std::function<void()>& open, const QString& grabName)
{
    Seen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QPrintPreviewDialog*>(top) && top->isVisible()) {
                seen.qtPreview = true;
                top->close();
            }
            auto* preview = qobject_cast<PagePreview*>(top);
            if (!preview || !preview->isVisible() || !seen.title.isNull())
                continue;
            poll.stop();
            seen.title = preview->windowTitle();
            seen.width = preview->width();
            auto* bar = preview->findChild<QToolBar*>(QStringLiteral("commands"));
            for (QAction* a : bar->actions()) {
                if (a->isSeparator() || a->text().isEmpty() || a->shortcut().isEmpty())
                    continue;
                seen.keys << a->shortcut().toString();
                QWidget* button = bar->widgetForAction(a);
                const bool whole = button && button->isVisible() && bar->rect().contains(button->geometry());
                (whole ? seen.commands : seen.hidden) << a->text();
            }
            if (auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                seen.extensionShown = extension->isVisible();
            seen.zoom = preview->zoom();
            seen.fitsWidth = preview->fitsWidth();
            auto* scroll = preview->findChild<QScrollArea*>();
            seen.sheetWidth = preview->findChild<QLabel*>(QStringLiteral("sheet"))->pixmap().deviceIndependentSize().width();
            seen.viewportWidth = scroll->viewport()->width();
            seen.horizontalScroll = scroll->horizontalScrollBar()->maximum();
            const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
            if (!dir.isEmpty())
                preview->grab().save(dir + u'/' + grabName + QStringLiteral(".png"));
            QTest::keyClick(preview, Qt::Key_Escape);
            seen.closedByEsc = !preview->isVisible();
            if (!seen.closedByEsc)
                preview->reject();
            return;
        }
    });
    poll.start(20);
    // A preview that never came up leaves no modal window behind either.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
    return seen;
}

} // namespace

class TestPrintedPreviews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        ui::applyLook(*qApp);
        core::Clock::set(kPrinted);
    }
    void cleanupTestCase() { core::Clock::reset(); }

    void inTheProgramsPreview_data()
    {
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("zoom"); // at least

        QTest::newRow("Z report") << std::function<void()>([] {
            cash::reports::previewZReport(kasa(), ownCompany(), zDay(), nullptr);
        }) << "Z RAPORU" << 2.0;
        QTest::newRow("collection slip") << std::function<void()>([] {
            cash::reports::previewCollectionSlip(collection(), customer(), shop(), nullptr);
        }) << "Tahsilat Fişi" << 1.0;
        QTest::newRow("payment slip") << std::function<void()>([] {
            printing::previewPaymentSlip(nullptr, shop(), payment(), supplier());
        }) << "Ödeme  Fişi" << 1.0;
    }

    void inTheProgramsPreview()
    {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, title);
        QFETCH(double, zoom);
        const Seen seen = watch(open, QStringLiteral("preview-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));

        QVERIFY(!seen.qtPreview);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.width, 1000);
        QCOMPARE(seen.commands, kCommands);
        QVERIFY2(seen.hidden.isEmpty(), qPrintable(seen.hidden.join(u", ")));
        QVERIFY(!seen.extensionShown);
        QCOMPARE(seen.keys, (QStringList{"Home", "PgUp", "PgDown", "End", "-", "+", "*", "Ctrl+P", "Esc"}));

        // Readable as it opens: the page's width fills the window, no wider.
        QVERIFY(seen.fitsWidth);
        QVERIFY2(seen.zoom >= zoom, qPrintable(QString::number(seen.zoom)));
        QCOMPARE(seen.horizontalScroll, 0);
        QVERIFY2(seen.sheetWidth <= seen.viewportWidth, qPrintable(QStringLiteral("%1 > %2").arg(seen.sheetWidth).arg(seen.viewportWidth)));
        if (zoom < 2)
            QVERIFY2(seen.sheetWidth >= seen.viewportWidth - 40,
                     qPrintable(QStringLiteral("%1 of %2").arg(seen.sheetWidth).arg(seen.viewportWidth)));
        QVERIFY(seen.closedByEsc);
    }
};

QTEST_MAIN(TestPrintedPreviews)
#include "tst_printedpreviews.moc"
