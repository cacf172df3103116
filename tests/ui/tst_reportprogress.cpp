// ctest-label: gui
// A long report's progress: the renderer says each page it has drawn and
// stops where it is told to (the PDF then holds those pages only); the
// page-by-page preview shows reading a list to its end and printing it on
// its bar, paints meanwhile, takes "İptal" (the page shown stays, the rows
// after the stop are not read; the printout ends after its page), and runs
// no other command meanwhile. With ROZEZO_GRAB_DIR set, the preview is
// saved there as it reads.

#include "PdfText.h"
#include "core/Numbers.h"
#include "ui/screens/PagePreview.h"
#include "ui/screens/ProgressPanel.h"

#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ui::report;

namespace {

// Numbered rows that note the highest one asked for.
class Rows : public RowSource {
public:
    explicit Rows(int n) : n_(n) {}
    int count() const override { return n_; }
    bool reaches(int row) const override
    {
        highest = std::max(highest, std::min(row, n_));
        return row < n_;
    }
    QVariant value(int row, const QString&) const override { return QStringLiteral("Ürün %1").arg(row + 1); }
    mutable int highest = 0;

private:
    int n_;
};

// 25 rows on the first page, 26 on each other.
Layout listLayout()
{
    return Layout{Page::a4Portrait(),
                  {
                      title(10, {text(QStringLiteral("Stok Listesi"), 0, 2).size(10).bold().centre()}),
                      columnHeader(7, {text(QStringLiteral("Malın Adı"), 0, 1).bold()}),
                      detail(10, {field(QStringLiteral("AD"), 2, 2).to(100)}),
                      pageFooter(10, {text(QStringLiteral("sayfa no  :"), 150, 2), pageNumber(170, 2).to(188)}),
                  }};
}

QString where(const PagePreview& w)
{
    return w.findChild<QLabel*>(QStringLiteral("where"))->text();
}

// Counts the paint events a widget gets.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestReportProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void renderSaysEachPageAndStops_data()
    {
        QTest::addColumn<int>("stopAt"); // 0: never
        QTest::addColumn<int>("pages");
        QTest::newRow("every page") << 0 << 4;
        QTest::newRow("stopped after page 2") << 2 << 2;
    }
    void renderSaysEachPageAndStops()
    {
        QFETCH(int, stopAt);
        QFETCH(int, pages);
        Data data;
        data.rows = std::make_shared<Rows>(100); // 25 + 26 + 26 + 23
        QList<int> heard;
        testsupport::PdfScratch scratch;
        const testsupport::PdfText pdf = scratch.write([&](const QString& path) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return render(listLayout(), data, printer, [&](int page) {
                heard << page;
                return page != stopAt;
            }) > 0;
        });
        QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), pages);
        QList<int> expected;
        for (int p = 1; p <= pages; ++p)
            expected << p;
        QCOMPARE(heard, expected);
        QVERIFY(pdf.find(QStringLiteral("Ürün %1").arg(pages == 4 ? 100 : 51)));
        QVERIFY(!pdf.find(QStringLiteral("Ürün 52")) || pages == 4);
    }

    // End on a long list reads it to its end with the bar up; "İptal" as
    // it begins leaves the first page shown and the rest unread.
    void readingToTheEnd_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("read to the end") << false;
        QTest::newRow("İptal") << true;
    }
    void readingToTheEnd()
    {
        QFETCH(bool, cancel);
        auto rows = std::make_shared<Rows>(5000);
        Data data;
        data.rows = rows;
        PagePreview w(listLayout(), data, nullptr, QStringLiteral("Stok Listesi"));
        w.resize(1376, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::ProgressPanel* panel = w.progress();
        QVERIFY(!panel->bar()->isVisible());
        Paints paints;
        panel->bar()->installEventFilter(&paints);
        QString shown;
        bool offered = false;
        connect(panel, &ui::ProgressPanel::runningChanged, this, [&](bool running) {
            if (!running)
                return;
            QTimer::singleShot(0, this, [&] {
                shown = panel->label()->text();
                offered = panel->cancelButton()->isVisible();
                if (const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR"); !dir.isEmpty())
                    w.grab().save(dir + QStringLiteral("/onizleme-okunuyor.png"));
                QTest::keyClick(&w, Qt::Key_PageDown); // no other command meanwhile
                if (cancel)
                    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
            });
        });
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(shown, QStringLiteral("Liste okunuyor"));
        QVERIFY(offered);
        QVERIFY(paints.count > 0);
        QVERIFY(!panel->running());
        QVERIFY(!panel->bar()->isVisible());
        if (cancel) {
            QCOMPARE(w.page(), 1);
            QVERIFY2(rows->highest < 1000, qPrintable(QString::number(rows->highest)));
        } else {
            QCOMPARE(w.page(), 193); // 25 + 192 × 26 = 5017
            QCOMPARE(where(w), QStringLiteral("Sayfa 193 / 193"));
        }
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.page(), 1);
    }

    // Printing every page shows "Yazdırılıyor" with a step per page;
    // "İptal" stops it after the page being drawn.
    void printingStopped()
    {
        Data data;
        data.rows = std::make_shared<Rows>(2000); // 77 pages
        PagePreview w(listLayout(), data, nullptr, QStringLiteral("Stok Listesi"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::ProgressPanel* panel = w.progress();
        int maximum = 0;
        QString shown;
        connect(panel, &ui::ProgressPanel::runningChanged, this, [&](bool running) {
            if (!running)
                return;
            QTimer::singleShot(0, this, [&] {
                shown = panel->label()->text();
                maximum = panel->bar()->maximum();
                QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
            });
        });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liste.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        w.printOn(printer);
        QCOMPARE(shown, QStringLiteral("Yazdırılıyor"));
        QCOMPARE(maximum, 77);
        QVERIFY(!panel->running());
        // Stopped after the first page: the rest never reached the printer
        // (a PDF keeps the page drawn; a printer's queue drops the job).
        const testsupport::PdfText pdf = testsupport::PdfText::read(path);
        QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
    }
};

QTEST_MAIN(TestReportProgress)
#include "tst_reportprogress.moc"
