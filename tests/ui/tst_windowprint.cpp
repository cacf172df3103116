// ctest-label: gui
// An image of a window on paper: a PDF page drawn from it and read back as a
// picture (pdftoppm): the window at the top of the page, 1:1 of the screen
// when it fits, scaled down to the printable width when it does not.

#include "ui/screens/WindowPrint.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The page of the PDF as a picture at dpi.
QImage pageImage(const QString& pdf, int dpi)
{
    const QString base = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".png"));
}

// The bounding box of the clearly red pixels.
QRect redArea(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestWindowPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowOnThePage_data();
    void windowOnThePage();
};

void TestWindowPrint::windowOnThePage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("expectedMm"); // the printed width
    QTest::newRow("fits: as on the screen") << 400 << 400 / 96.0 * 25.4;
    QTest::newRow("too wide: the printable width") << 2000 << 190.0;
}

void TestWindowPrint::windowOnThePage()
{
    QFETCH(int, width);
    QFETCH(double, expectedMm);
    QWidget window;
    window.setStyleSheet(QStringLiteral("background-color: rgb(230, 0, 0);"));
    window.setAttribute(Qt::WA_StyledBackground);
    window.resize(width, 300);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        ui::paintWindowImage(&window, writer);
    }
    const int dpi = 50;
    const QImage page = pageImage(pdf, dpi);
    QVERIFY(!page.isNull());
    const QRect red = redArea(page);
    QVERIFY(!red.isEmpty());
    const double mm = 25.4 / dpi;
    QVERIFY2(std::abs(red.width() * mm - expectedMm) < 3, qPrintable(QString::number(red.width() * mm)));
    QVERIFY2(std::abs(red.top() * mm - 10) < 2, qPrintable(QString::number(red.top() * mm))); // at the top margin
    QVERIFY(std::abs(double(red.width()) / red.height() / (double(width) / 300) - 1) < 0.04); // in proportion
    QVERIFY(std::abs((red.left() + red.right()) / 2.0 * mm - 105) < 2);                 // centred
}

QTEST_MAIN(TestWindowPrint)
#include "tst_windowprint.moc"
