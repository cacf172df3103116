// ctest-label: gui
// The page-by-page preview of a long report, offscreen: it opens on page 1 of
// as many as the rows take, Page Down / Page Up / Home / End walk the pages
// and stop at either end, it opens with the page's width fitting the window,
// + and - change the size and * fits it again, Esc closes; a page's rows
// are read only when it is shown; a database that fails under a page not
// read yet is said once and the window closes. With ROZEZO_GRAB_DIR set, the
// window is saved there at 1376 x 768.

#include "ui/screens/PagePreview.h"
#include "core/Numbers.h"
#include "core/fb/Error.h"

#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QtTest>

using namespace ui::report;

namespace {

// Numbered rows that note the highest one read, and fail past `failFrom`.
class Rows : public RowSource {
public:
    explicit Rows(int n, int failFrom = -1) : n_(n), failFrom_(failFrom) {}
    int count() const override { return n_; }
    bool reaches(int row) const override
    {
        if (failFrom_ >= 0 && row >= failFrom_)
            throw fb::Error(QStringLiteral("bağlantı koptu"));
        return row < n_;
    }
    QVariant value(int row, const QString&) const override
    {
        highest = std::max(highest, row + 1);
        return QStringLiteral("Ürün %1").arg(row + 1);
    }
    mutable int highest = 0;

private:
    int n_, failFrom_;
};

// A4, a title, a column header, rows of 10 mm and a footer with the page number:
// 25 rows on the first page, 26 on each other.
Layout listLayout()
{
    return Layout{Page::a4Portrait(),
                  {
                      title(10, {text(QStringLiteral("Stok Listesi"), 0, 2).size(10).bold().centre()}).frame(1),
                      columnHeader(7, {text(QStringLiteral("Malın Adı"), 0, 1).bold()}).frame(1),
                      detail(10, {field(QStringLiteral("AD"), 2, 2).to(100), rowCount(150, 2).to(188).right()}),
                      pageFooter(10, {text(QStringLiteral("sayfa no  :"), 150, 2), pageNumber(170, 2).to(188)}).frame(1),
                  }};
}

QString where(const PagePreview& w)
{
    return w.findChild<QLabel*>(QStringLiteral("where"))->text();
}

} // namespace

class TestPagePreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void theKeysWalkThePages()
    {
        auto rows = std::make_shared<Rows>(100);
        Data data;
        data.rows = rows;
        PagePreview w(listLayout(), data, nullptr, QStringLiteral("Stok Listesi"));
        w.resize(1376, 768);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Stok Listesi"));
        QCOMPARE(where(w), QStringLiteral("Sayfa 1 / 4"));
        QVERIFY2(rows->highest <= 26, qPrintable(QString::number(rows->highest)));
        const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + QStringLiteral("/pagepreview.png"));

        const QPair<int, QString> walk[] = {
            {Qt::Key_PageUp, "Sayfa 1 / 4"}, {Qt::Key_PageDown, "Sayfa 2 / 4"}, {Qt::Key_PageDown, "Sayfa 3 / 4"},
            {Qt::Key_End, "Sayfa 4 / 4"},    {Qt::Key_PageDown, "Sayfa 4 / 4"}, {Qt::Key_PageUp, "Sayfa 3 / 4"},
            {Qt::Key_Home, "Sayfa 1 / 4"},
        };
        for (const auto& [key, shown] : walk) {
            QTest::keyClick(&w, Qt::Key(key));
            QCOMPARE(where(w), shown);
        }
        QCOMPARE(rows->highest, 100);

        // It opened with the page's width fitting the window; + and - step
        // from there, * fits it again, and only then does a resize refit it.
        const QLabel* sheet = w.findChild<QLabel*>(QStringLiteral("sheet"));
        const QScrollArea* scroll = w.findChild<QScrollArea*>();
        auto sheetWidth = [&] { return int(sheet->pixmap().deviceIndependentSize().width()); };
        auto fits = [&] {
            const int room = scroll->viewport()->width();
            return w.fitsWidth() && sheetWidth() <= room && sheetWidth() >= room - 40;
        };
        QVERIFY2(fits(), qPrintable(QStringLiteral("%1 in %2").arg(sheetWidth()).arg(scroll->viewport()->width())));
        const double fitted = w.zoom();
        const int width = sheetWidth();
        QTest::keyClick(&w, Qt::Key_Plus);
        QCOMPARE(w.zoom(), 2.0);
        QVERIFY(!w.fitsWidth());
        QVERIFY(sheetWidth() > width);
        QTest::keyClick(&w, Qt::Key_Minus);
        QTest::keyClick(&w, Qt::Key_Minus);
        QCOMPARE(w.zoom(), 1.25);
        QVERIFY(sheetWidth() < width);
        w.resize(1000, 740);
        QCOMPARE(w.zoom(), 1.25);
        QTest::keyClick(&w, Qt::Key_Asterisk);
        QVERIFY(fits());
        QVERIFY(w.zoom() < fitted);
        w.resize(1376, 768);
        QVERIFY(fits());
        QCOMPARE(w.zoom(), fitted);

        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void aDatabaseThatFailsUnderAPageIsSaidOnceAndTheWindowCloses()
    {
        Data data;
        data.rows = std::make_shared<Rows>(100, 40);
        PagePreview w(listLayout(), data);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList said;
        auto answer = [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    said << box->text();
                    box->accept();
                }
        };
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, answer);
        timer.start(20);
        QTest::keyClick(&w, Qt::Key_PageDown); // rows 26 to 51: the 41st fails
        QTRY_VERIFY(!w.isVisible());
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(said, QStringList{QStringLiteral("bağlantı koptu")});
    }
};

QTEST_MAIN(TestPagePreview)
#include "tst_pagepreview.moc"
