// ctest-label: gui
// A window's size and place, its grid's column widths and the order chosen
// by a header click come back when the program starts again: the window is
// made, changed, closed and destroyed, then made again from the same file.
// Kept apart per user and per window; centred the first time; a place off
// every screen is not used.

#include "ui/screens/GridOrder.h"
#include "ui/screens/Look.h"
#include "ui/screens/RowsModel.h"
#include "ui/screens/WindowMemory.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

const QStringList kNames{"ÇAY", "AYRAN", "İNCİR", "ILIK"};
const QStringList kPrices{"10,50", "2,00", "100,00", "3,00"};

// A window as the program makes one: a grid over its rows, the screen's own widths set after its model.
struct Window : QWidget {
    QTableView* grid = nullptr;
    ui::RowsModel* model = nullptr;
    Window()
    {
        resize(500, 300);
        auto* layout = new QVBoxLayout(this);
        grid = new QTableView(this);
        ui::setupGrid(grid);
        model = new ui::RowsModel({{QStringLiteral("Adı")}, {QStringLiteral("Fiyatı"), true}},
                                  [] { return int(kNames.size()); },
                                  [](int r, int c) { return c == 0 ? kNames[r] : kPrices[r]; }, this);
        grid->setModel(model);
        grid->horizontalHeader()->resizeSection(0, 150);
        layout->addWidget(grid);
    }
    QString firstName() const { return model->data(model->index(0, 0), Qt::DisplayRole).toString(); }
};

std::unique_ptr<Window> open(const QString& file, const QString& user, const QString& name = QStringLiteral("stock-list"))
{
    auto w = std::make_unique<Window>();
    ui::WindowMemory::attach(w.get(), file, user, name);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    QCoreApplication::processEvents(); // the grid's widths and order come after the screen's own
    return w;
}

void clickHeader(QTableView* view, int section)
{
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class WindowMemoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backAfterARestart()
    {
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("pencereler.ini"));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        {
            auto w = open(file, QStringLiteral("ali"));
            QVERIFY(w);
            // The first time: centred on its screen, in its own size and widths.
            QCOMPARE(w->geometry().center(), room.center());
            QCOMPARE(w->grid->horizontalHeader()->sectionSize(0), 150);
            QCOMPARE(w->firstName(), QStringLiteral("ÇAY"));

            w->setGeometry(room.left() + 20, room.top() + 30, 420, 260);
            w->grid->horizontalHeader()->resizeSection(0, 210);
            clickHeader(w->grid, 0);
            clickHeader(w->grid, 0); // descending
            QCOMPARE(w->firstName(), QStringLiteral("İNCİR"));
            w->close();
        }
        {
            auto w = open(file, QStringLiteral("ali"));
            QVERIFY(w);
            QCOMPARE(w->geometry(), QRect(room.left() + 20, room.top() + 30, 420, 260));
            QCOMPARE(w->grid->horizontalHeader()->sectionSize(0), 210);
            QCOMPARE(w->grid->horizontalHeader()->sortIndicatorSection(), 0);
            QCOMPARE(w->grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
            QCOMPARE(w->firstName(), QStringLiteral("İNCİR"));
            // Another order chosen, and the program ends with the window open.
            clickHeader(w->grid, 1);
            QCOMPARE(w->firstName(), QStringLiteral("AYRAN"));
            w->hide();
        }
        {
            auto w = open(file, QStringLiteral("ali"));
            QVERIFY(w);
            QCOMPARE(w->grid->horizontalHeader()->sortIndicatorSection(), 1);
            QCOMPARE(w->firstName(), QStringLiteral("AYRAN"));
        }
        {
            // Another user, another window: what ali chose is his, for that window.
            auto other = open(file, QStringLiteral("veli"));
            QVERIFY(other);
            QCOMPARE(other->geometry().center(), room.center());
            QCOMPARE(other->grid->horizontalHeader()->sectionSize(0), 150);
            QCOMPARE(other->grid->horizontalHeader()->sortIndicatorSection(), -1);
            auto window = open(file, QStringLiteral("ali"), QStringLiteral("product-lists"));
            QVERIFY(window);
            QCOMPARE(window->firstName(), QStringLiteral("ÇAY"));
        }
    }

    // A place kept from a screen that is no longer there: centred, in the kept size.
    void offEveryScreen()
    {
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("pencereler.ini"));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        {
            auto w = open(file, QStringLiteral("ali"));
            QVERIFY(w);
            w->setGeometry(room.right() + 2000, room.bottom() + 2000, 400, 250);
            w->close();
        }
        auto w = open(file, QStringLiteral("ali"));
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(400, 250));
        QCOMPARE(w->geometry().center(), room.center());
    }

    // The sales screen keeps its own size: only its grids are remembered.
    void ownRuleForTheSize()
    {
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("pencereler.ini"));
        for (int run = 0; run < 2; ++run) {
            Window w;
            ui::WindowMemory::attach(&w, file, QStringLiteral("ali"), QStringLiteral("sales"),
                                     ui::WindowMemory::Geometry::OwnRule);
            w.setGeometry(10, 10, 640, 480);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCoreApplication::processEvents();
            QCOMPARE(w.geometry(), QRect(10, 10, 640, 480));
            QCOMPARE(w.grid->horizontalHeader()->sectionSize(0), run == 0 ? 150 : 190);
            w.grid->horizontalHeader()->resizeSection(0, 190);
            w.move(50, 60);
            w.close();
        }
    }
};

QTEST_MAIN(WindowMemoryTest)
#include "tst_windowmemory.moc"
