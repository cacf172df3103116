#pragma once
// What a window keeps between runs, per window and per user: its size and
// position, and for each of its grids the column widths and the order chosen
// by a header click. It lives in one file of the program's home folder
// (core::Settings::homeFile("pencereler.ini")).
//
// The first time (nothing kept yet) the window opens centred on its screen in
// the size it made itself; a kept position that lies off every screen now (a
// screen taken away) is not used, the window is centred in its kept size.
// The widths and the order come back when a grid is shown with its model,
// after the screen set its own widths, and again for a model it is given
// later; a column is known by its field (ui::kColumnKeyRole), so a grid whose
// columns changed keeps what still fits. What the window is at the moment it
// is hidden or closed (or the program ends) is kept.
//
// A window that keeps a rule of its own for its size (the sales screen: full
// screen or 1376 x 768) is remembered without its geometry.
//
//     ui::WindowMemory::attach(window, settings.homeFile("pencereler.ini"), user.userName, "stock-list");

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QTableView;
class QWidget;

namespace ui {

class WindowMemory : public QObject {
    Q_OBJECT
public:
    enum class Geometry { Remembered, OwnRule };

    // Gives the window its memory (a child of the window).
    static WindowMemory* attach(QWidget* window, const QString& file, const QString& user, const QString& name,
                                Geometry geometry = Geometry::Remembered);

    // Writes what the window is now.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowMemory(QWidget* window, const QString& file, const QString& user, const QString& name, Geometry geometry);

    struct Grid {
        QHash<QString, int> widths; // by column key
        QString orderKey;           // the column the rows stand in order of; empty: the list's own
        bool descending = false;
        QPointer<QObject> orderedModel; // the model the order was given to
    };

    QString group() const;
    void load();
    void placeWindow();
    void watchGrids();
    void restoreGrid(QTableView* view);
    QString gridName(QTableView* view) const;

    QWidget* window_;
    QString file_;
    QString user_;
    QString name_;
    Geometry geometry_;
    QRect kept_;          // the window's kept geometry; null: none
    bool placed_ = false; // the first show placed the window
    QHash<QString, Grid> grids_;
};

} // namespace ui
