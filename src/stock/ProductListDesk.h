#pragma once
// The product lists "Excel e Aktar ": the products of STOK in one of five
// lists, each the result of its own query, with its mode word beside
// "İşlem Şekli"; the shown list copied into a spreadsheet; a new empty
// spreadsheet. It reads only, in the connection's reading transaction.
//
// The export writes an .xlsx under the export folder (<home>/export) and
// hands it to the spreadsheet program:
//   row 1       the names of the seven written columns, as the list calls them
//   row 2 on    one row per listed product, in list order: barcode, name,
//               group, selling price, buying price, stock (a whole number,
//               rounded half to even), sales type
// A column the list does not carry (the prices of "Minumum altı") is left
// empty, its name too. Null values leave their cells empty. progressChanged()
// follows the cells written: one step per column name, then one per product.

#include "session/Context.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace stock {

class SpreadsheetProgram;

class ProductListDesk : public QObject {
    Q_OBJECT
public:
    enum class List {
        Opening,      // when the window opens: no order
        All,          // "Tüm Ürünler"
        Weighed,      // "Tartılarak satılan ürünler genel"
        ByBarcode,    // "Barkod sırasına göre"
        BelowMinimum, // "Minumumstoksayısının altındakiler"
    };
    Q_ENUM(List)

    ProductListDesk(fb::Connection& connection, ui::Prompter& prompter, const QString& exportFolder,
                    SpreadsheetProgram& program, QObject* parent = nullptr);
    // On the session's sales connection; the exports go to <home>/export and
    // open in the desktop's spreadsheet program.
    explicit ProductListDesk(const session::Context& context, QObject* parent = nullptr);
    ~ProductListDesk() override;
    ui::Prompter& prompter() const { return prompter_; }

    // The word shown beside "İşlem Şekli" for a list.
    static QString modeWord(List list);

    List shown() const { return shown_; }
    QString mode() const { return mode_; }
    // The shown list; null before the first list was run.
    core::Dataset* list() const { return list_.get(); }
    // The grid's columns: every column of the list, titled with its name,
    // money in "0.00", the name and group wide enough for their texts.
    QList<ui::GridColumn> columns() const;
    QString exportFolder() const { return folder_; }

    // --- commands
    void start();            // the window opens: the opening list, "Hepsi"
    void showList(List list); // the list commands: replaces list and mode word
    // "Excelle Aktar": the file written and handed on, empty when nothing was written.
    QString exportList();
    // "Boş Excel Sayfası": a new empty workbook, written and handed on likewise.
    QString emptyWorkbook();

Q_SIGNALS:
    void listChanged(); // a new list and mode word
    void progressChanged(int value, int maximum);

private:
    QString newFile(const QString& stem) const;
    bool makeFolder();
    int write(class ExportWorkbook& book); // the progress bar's maximum
    bool handOn(const QString& path, const QString& failure);

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    QString folder_;
    std::unique_ptr<SpreadsheetProgram> ownProgram_;
    SpreadsheetProgram& program_;
    List shown_ = List::Opening;
    QString mode_;
    std::unique_ptr<core::Dataset> list_;
};

} // namespace stock
