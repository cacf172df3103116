// ctest-label: gui
// The one look, offscreen: a drop-down list shows every item whole and
// readable, the current one highlighted, whether or not its box has the focus.

#include "ui/screens/Look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QtTest>

#include <cmath>

namespace {

// Contrast of two colours as the web's accessibility guidelines reckon it (1 to 21).
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One row of a list as drawn: its commonest colour, how far its text stands
// out from that, and the columns its text spans.
struct Row {
    QRgb background = 0;
    double contrast = 1;
    int inkLeft = -1, inkRight = -1;
};

Row readRow(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    Row row;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            row.background = it.key();
        }
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const double c = contrast(image.pixel(x, y), row.background);
            row.contrast = std::max(row.contrast, c);
            if (c >= 2) {
                row.inkLeft = row.inkLeft < 0 ? x : std::min(row.inkLeft, x);
                row.inkRight = std::max(row.inkRight, x);
            }
        }
    return row;
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dropDownShowsEveryItem_data();
    void dropDownShowsEveryItem();
};

void TestLook::initTestCase()
{
    ui::applyLook(*qApp);
}

void TestLook::dropDownShowsEveryItem_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("focused");
    QTest::newRow("first current") << 0 << false;
    QTest::newRow("last current") << 2 << false;
    QTest::newRow("focused box") << 1 << true;
}

void TestLook::dropDownShowsEveryItem()
{
    QFETCH(int, current);
    QFETCH(bool, focused);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("paraustu hesapla"), QStringLiteral("hesaplama"), QStringLiteral("giris")});
    box->setCurrentIndex(current);
    box->setFocusPolicy(focused ? Qt::StrongFocus : Qt::NoFocus);
    row->addWidget(box); // as narrow as its longest item allows
    row->addStretch(1);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (focused) {
        box->setFocus();
        QVERIFY(box->hasFocus());
    }

    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QImage image = list->viewport()->grab().toImage();
    QList<QRgb> backgrounds;
    for (int i = 0; i < box->count(); ++i) {
        const QRect r = list->visualRect(box->model()->index(i, 0)).intersected(list->viewport()->rect());
        const QString item = box->itemText(i);
        QVERIFY2(r.height() >= box->fontMetrics().height(), qPrintable(item));
        const Row drawn = readRow(image, r);
        QVERIFY2(drawn.contrast >= 4.5, qPrintable(QStringLiteral("%1: %2 : 1").arg(item).arg(drawn.contrast)));
        // The whole text, clear of the row's edges.
        QVERIFY2(drawn.inkLeft > r.left() && drawn.inkRight < r.right() - 1, qPrintable(item));
        QVERIFY2(drawn.inkRight - drawn.inkLeft + 1 >= box->fontMetrics().horizontalAdvance(item) - 2, qPrintable(item));
        backgrounds << drawn.background;
    }
    // The current item highlighted, the others alike.
    const QRgb highlight = backgrounds.takeAt(current);
    for (QRgb other : backgrounds) {
        QVERIFY(other != highlight);
        QCOMPARE(other, backgrounds.first());
    }
    box->hidePopup();
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
