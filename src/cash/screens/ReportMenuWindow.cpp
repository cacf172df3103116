/*
 * Builds the menu window and leaves the work to the desk. A button or its picture calls a desk
 * method, and a list comes back through the ListViewer that the constructor hands over. Closing
 * goes the same way round: Kapat, Escape and the window's own close call desk_.close(), and the
 * desk's closeRequested hides the window. showOn() opens the desk on its data path before the
 * window appears.
 */
#include "cash/screens/ReportMenuWindow.h"

#include "cash/ReportMenuDesk.h"
#include "cash/reports/Lists.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cash {

namespace {

// The preview window, in front of the report menu: page by page, as a list
// may run to thousands of pages.
class PreviewViewer : public ListViewer {
public:
    explicit PreviewViewer(QWidget* parent) : parent_(parent) {}
    void show(reports::ListReport report, core::Dataset& rows) override
    {
        reports::previewByPage(reports::listDocument(report, rows), parent_);
    }

private:
    // Not owned: it is the menu window, which owns this viewer and so outlives it.
    QWidget* parent_;
};

} // namespace

ReportMenuWindow::ReportMenuWindow(ReportMenuDesk& desk, QWidget* parent)
    : QMainWindow(parent)
    , desk_(desk)
    , viewer_(std::make_unique<PreviewViewer>(this))
{
    setWindowTitle(QStringLiteral("Raporlar"));
    // The desk is given the object but not its ownership, so viewer_ has to live as long as the
    // desk may show a list.
    desk_.setViewer(*viewer_);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(28, 18, 28, 18);
    outer->setSpacing(14);

    auto* heading = new QLabel(QStringLiteral("RAPORLAR"), central);
    QFont headingFont = heading->font();
    headingFont.setPointSize(24);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: #8a1f5c;"));
    outer->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Puts a command on a new grid row, picture left and button right. rowCount() grows with each
    // call, so the order of the add() calls is the order on screen.
    auto add = [&](const QString& caption, const QString& hint, const QString& glyph, const QColor& colour,
                   const std::function<void()>& run) {
        const ui::Command c = commands_.add(central, caption, glyph, colour, hint, run);
        const int row = grid->rowCount();
        grid->addWidget(c.picture, row, 0);
        grid->addWidget(c.button, row, 1);
    };
    add(QStringLiteral("&Cari Listesi"), QStringLiteral("veresiye hesapı  olan müşteriler"), QStringLiteral("☺"),
        QColor(0x6a, 0x3d, 0x9a), [this] { desk_.customerList(); });
    add(QStringLiteral("&Gün Gün Satıs"), {}, QStringLiteral("▦"), QColor(0x1f, 0x8a, 0x3c),
        [this] { desk_.dayByDaySales(); });
    add(QStringLiteral("&Stok Listesi"), QStringLiteral("stoktaki mallr"), QStringLiteral("▥"), QColor(0xb3, 0x6b, 0x00),
        [this] { desk_.stockList(); });
    add(QStringLiteral("&Firma Cari"), QStringLiteral("mal alımı yapılan firmalar"), QStringLiteral("⇄"),
        QColor(0x1f, 0x5f, 0xa8), [this] { desk_.supplierList(); });
    add(QStringLiteral("&Kapat"), {}, QStringLiteral("✕"), QColor(0xb0, 0x20, 0x20), [this] { desk_.close(); });
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    outer->addStretch();
    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("Bir rapor seçin: düğme, yanındaki resim ya da Alt ile altı çizili harf; "
                                            "Esc kapatır."));

    // A shortcut works only once its action belongs to a widget, hence the addAction() below.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, [this] { desk_.close(); });
    addAction(escape);
    connect(&desk_, &ReportMenuDesk::closeRequested, this, &QWidget::hide);

    resize(640, 600);
}

// Defined here because unique_ptr needs the complete ListViewer to delete it, and the header only
// declares that class.
ReportMenuWindow::~ReportMenuWindow() = default;

void ReportMenuWindow::showOn(const QVariant& dataPath)
{
    desk_.open(dataPath.toString());
    show();
    // For a window that is already visible, show() changes nothing; these two calls bring it to
    // the front.
    raise();
    activateWindow();
}

void ReportMenuWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The title bar's close does not run the Kapat command, so the desk is told here.
    desk_.close();
}

} // namespace cash
