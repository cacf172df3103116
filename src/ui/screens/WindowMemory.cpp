/*
 * Stores one window's geometry, column widths and sort order in an ini file and puts them back.
 * The constructor loads the group of this user and window into kept_ and grids_. From then on the
 * event filter places the window at its first show, restores the grids at every show and saves at
 * hide and close. Restoring is put off to the event loop, so the screen's own set-up runs first.
 * save() refreshes grids_ from the live views and writes all of it, so what was kept for a grid
 * not built in this run survives.
 */
#include "ui/screens/WindowMemory.h"
#include "ui/screens/GridOrder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace ui {

namespace {

// A key of the file from a name anyone may choose (a user's): no '/' or '\\' in it.
QString keyOf(const QString& name)
{
    // QSettings takes '/' as a step into a subgroup, so "a/b" is written as "a%2Fb". An empty name
    // becomes "-" so that the path made by group() has no empty part.
    return QString::fromLatin1(QUrl::toPercentEncoding(name.isEmpty() ? QStringLiteral("-") : name));
}

// The screen the rectangle stands on (enough of it to grab the title bar), or none.
QScreen* screenShowing(const QRect& r)
{
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect shown = s->availableGeometry().intersected(r);
        // The last test takes a point 10 pixels below the top edge, in the middle of the visible
        // part. On a 1920 x 1080 screen at the origin, a window at x 1850 and 400 wide shows 70
        // pixels and fails; one with its top at -30 fails too, its point being at -20.
        if (shown.width() >= 100 && shown.height() >= 50 && s->availableGeometry().contains(QPoint(shown.center().x(), r.top() + 10)))
            return s;
    }
    return nullptr;
}

} // namespace

WindowMemory* WindowMemory::attach(QWidget* window, const QString& file, const QString& user, const QString& name,
                                   Geometry geometry)
{
    return new WindowMemory(window, file, user, name, geometry);
}

WindowMemory::WindowMemory(QWidget* window, const QString& file, const QString& user, const QString& name,
                           Geometry geometry)
    : QObject(window), window_(window), file_(file), user_(user), name_(name), geometry_(geometry)
{
    // Must come before placing and restoring, which read kept_ and grids_.
    load();
    window->installEventFilter(this);
    // Ending the program need not hide the window first, so one still visible is saved here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (window_->isVisible())
            save();
    });
    // A window attached while on screen has had its Show event already, so the filter's work for
    // it is done here.
    if (window->isVisible()) {
        placeWindow();
        watchGrids();
    }
}

QString WindowMemory::group() const
{
    return keyOf(user_) + u'/' + keyOf(name_);
}

void WindowMemory::load()
{
    QSettings ini(file_, QSettings::IniFormat);
    ini.beginGroup(group());
    kept_ = ini.value(QStringLiteral("geometry")).toRect();
    ini.beginGroup(QStringLiteral("grids"));
    for (const QString& g : ini.childGroups()) {
        ini.beginGroup(g);
        Grid grid;
        for (const QString& item : ini.value(QStringLiteral("widths")).toStringList()) {
            // save() percent-encodes the key, so the last '=' is the separator: "MUS_ADI=120"
            // splits at 7 into the key and 120. An item with no key, or with a width that is not a
            // positive number, is dropped.
            const qsizetype eq = item.lastIndexOf(u'=');
            const int width = eq > 0 ? item.mid(eq + 1).toInt() : 0;
            if (width > 0)
                grid.widths.insert(QUrl::fromPercentEncoding(item.left(eq).toLatin1()), width);
        }
        grid.orderKey = ini.value(QStringLiteral("order")).toString();
        grid.descending = ini.value(QStringLiteral("descending")).toBool();
        grids_.insert(QUrl::fromPercentEncoding(g.toLatin1()), grid);
        ini.endGroup();
    }
}

void WindowMemory::save()
{
    QSettings ini(file_, QSettings::IniFormat);
    ini.beginGroup(group());
    // Before the first placing the geometry is not yet the user's, so the kept one is left as it
    // is in the file.
    if (geometry_ == Geometry::Remembered && placed_) {
        kept_ = window_->geometry();
        ini.setValue(QStringLiteral("geometry"), kept_);
    }
    for (QTableView* view : window_->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model || model->columnCount() == 0)
            continue;
        Grid& grid = grids_[gridName(view)];
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString key = model->headerData(c, Qt::Horizontal, kColumnKeyRole).toString();
            // A hidden section reports size 0; skipping it leaves the width it had when last
            // visible.
            if (!key.isEmpty() && !view->horizontalHeader()->isSectionHidden(c))
                grid.widths.insert(key, view->horizontalHeader()->sectionSize(c));
        }
        Qt::SortOrder order = Qt::AscendingOrder;
        const int sorted = sortedColumn(model, &order);
        grid.orderKey = sorted < 0 ? QString() : model->headerData(sorted, Qt::Horizontal, kColumnKeyRole).toString();
        grid.descending = order == Qt::DescendingOrder;
    }
    ini.beginGroup(QStringLiteral("grids"));
    for (auto it = grids_.cbegin(); it != grids_.cend(); ++it) {
        ini.beginGroup(keyOf(it.key()));
        QStringList widths;
        for (auto w = it->widths.cbegin(); w != it->widths.cend(); ++w)
            widths << QString::fromLatin1(QUrl::toPercentEncoding(w.key())) + u'=' + QString::number(w.value());
        // QHash has no fixed order; sorting makes equal widths give equal text.
        widths.sort();
        ini.setValue(QStringLiteral("widths"), widths);
        ini.setValue(QStringLiteral("order"), it->orderKey);
        ini.setValue(QStringLiteral("descending"), it->descending);
        ini.endGroup();
    }
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            // Placed once only, so a window hidden and shown again stays where the user moved it.
            if (!placed_)
                placeWindow();
            watchGrids();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            if (placed_)
                save();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowMemory::placeWindow()
{
    // Set before the early returns because the filter saves only when it is true; an OwnRule
    // window needs it as well, or its grids would not be kept on hide.
    placed_ = true;
    if (geometry_ == Geometry::OwnRule)
        return;
    QScreen* screen = kept_.isValid() ? screenShowing(kept_) : nullptr;
    if (screen) {
        window_->setGeometry(kept_);
        return;
    }
    // Centred on its screen, in its kept size where there is one (no larger than the screen).
    screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QSize size = kept_.isValid() ? kept_.size() : window_->size();
    // With 1920 x 1040 available, a kept 2500 x 700 becomes 1920 x 700; an 800 x 600 window lands
    // at 560, 220.
    size = size.boundedTo(room.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(room.center());
    window_->setGeometry(r);
}

// A view without an object name is known by its place among the window's table views: the third is
// "grid3". Adding or moving views before it changes which entry it gets.
QString WindowMemory::gridName(QTableView* view) const
{
    if (!view->objectName().isEmpty())
        return view->objectName();
    const QList<QTableView*> all = window_->findChildren<QTableView*>();
    return QStringLiteral("grid%1").arg(all.indexOf(view) + 1);
}

void WindowMemory::watchGrids()
{
    for (QTableView* view : window_->findChildren<QTableView*>()) {
        // Runs at every show; the property keeps a view from being connected a second time.
        if (!view->property("remembered").toBool()) {
            view->setProperty("remembered", true);
            // A model given later gets the widths and the order too, after
            // the screen has set its own.
            connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this, view] {
                QTimer::singleShot(0, view, [this, view] { restoreGrid(view); });
            });
        }
        QTimer::singleShot(0, view, [this, view] { restoreGrid(view); });
    }
}

void WindowMemory::restoreGrid(QTableView* view)
{
    QAbstractItemModel* model = view->horizontalHeader()->model();
    if (!model || model->columnCount() == 0)
        return;
    const auto it = grids_.find(gridName(view));
    Grid* grid = it == grids_.end() ? nullptr : &*it;
    if (!grid)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString key = model->headerData(c, Qt::Horizontal, kColumnKeyRole).toString();
        const int width = grid->widths.value(key);
        // Other resize modes let the header work out the width itself. An unknown column gives
        // width 0 and is skipped.
        if (width > 0 && view->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive)
            view->horizontalHeader()->resizeSection(c, width);
    }
    // Widths come back at every show, the order once per model, so a new show does not sort again.
    // The QPointer turns null when the model dies, so a new model at the same address is not taken
    // for the old one.
    if (grid->orderedModel == model)
        return;
    grid->orderedModel = model;
    if (grid->orderKey.isEmpty())
        return;
    const Qt::SortOrder wanted = grid->descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    Qt::SortOrder now = Qt::AscendingOrder;
    const int sorted = sortedColumn(model, &now);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, kColumnKeyRole).toString() == grid->orderKey) {
            if (c != sorted || now != wanted) // not the order the list opens in anyway
                model->sort(c, wanted);
            return;
        }
    }
}

} // namespace ui
