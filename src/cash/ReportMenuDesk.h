#pragma once
// The report menu ("Raporlar", opened from the main menu's "&RAPORLAR"): four
// lists of the back office, each over every row of its table in the table's
// natural order, shown in the preview window; "Kapat" goes back to the main
// menu.
//
// A list reads the shop's database: the sales screen's connection while that
// is attached, else a connection of the desk's own to the data path the main
// menu opened the window on, attached for the one list and let go of after
// it. The query runs outside any unit of work, so it reads in the
// connection's read-only read-committed transaction: it sees what every till
// has committed up to that moment and holds back nothing. It is closed when
// the preview closes.
//
// What is shown goes to a ListViewer: the window's opens the preview window;
// a test keeps the rows, or writes the list to a PDF. Without one (the
// default) nothing is shown. A database that cannot be read is said with its
// message, and nothing is shown.

#include "cash/reports/ListReport.h"
#include "session/Context.h"

#include <QObject>
#include <QString>

namespace core {
class Dataset;
class Settings;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace cash {

class ListViewer {
public:
    virtual ~ListViewer() = default;
    // Shows the list over the dataset's rows (open, its first rows fetched:
    // the viewer reads on as far as it shows) and returns when the user is
    // done with it; the dataset closes after.
    virtual void show(reports::ListReport report, core::Dataset& rows) = 0;
};

class ReportMenuDesk : public QObject {
    Q_OBJECT
public:
    // Works on the context's sales connection, settings and prompter.
    explicit ReportMenuDesk(const session::Context& context, QObject* parent = nullptr);
    ~ReportMenuDesk() override;

    // The desk does not take ownership; the viewer must outlive its use.
    void setViewer(ListViewer& viewer) { viewer_ = &viewer; }

    // The main menu opens the window on its data path (the current VERI
    // row's YOL): the database read while the sales screen has none attached.
    void open(const QString& dataPath) { dataPath_ = dataPath; }
    QString dataPath() const { return dataPath_; }

    // "Cari Listesi", "Gün Gün Satıs", "Stok Listesi", "Firma Cari".
    void customerList() { showList(reports::ListReport::Customers); }
    void dayByDaySales() { showList(reports::ListReport::DayByDay); }
    void stockList() { showList(reports::ListReport::Stock); }
    void supplierList() { showList(reports::ListReport::Suppliers); }
    void showList(reports::ListReport report);

    // "Kapat": the window closes and the main menu is shown again.
    void close() { Q_EMIT closeRequested(); }

Q_SIGNALS:
    void closeRequested();

private:
    fb::Connection& sales_;
    core::Settings& settings_;
    ui::Prompter& prompter_;
    ListViewer* viewer_ = nullptr;
    QString dataPath_;
};

} // namespace cash
