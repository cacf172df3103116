#pragma once
// The product lists "Excel e Aktar ": the products of STOK in one of five
// lists, each the result of its own query, with its mode word beside
// "İşlem Şekli"; the shown list copied into a spreadsheet; a new empty
// spreadsheet. It reads only, in the connection's reading transaction.
//
// The export writes an .xlsx under the export folder (<home>/export) and
// hands it to the spreadsheet program:
//   row 1       the seven columns' Turkish captions, as the grid heads them
//               ("Barkod", "Ürün Adı", "Stok Grubu", "Satış Fiyatı", "Alış
//               Fiyatı", "Mevcut", "Satış Türü"), in bold, staying in view
//               as the sheet scrolls
//   row 2 on    one row per listed product, in list order: barcode, name and
//               group as texts, the prices as money ("#,##0.00"), the stock
//               of a piece product a whole number (rounded half to even), of
//               a weighed one its kilograms ("0.000"), the sales type
// A column the list does not carry (the prices of "Minumum altı") is left
// empty under its caption. Null values leave their cells empty. The rows are
// the shown list's: read to its end first ("Liste okunuyor"), then written
// ("Excel dosyası yazılıyor"), a step per product on the desk's progress;
// "İptal" leaves no file.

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
class Exports;
class Progress;
class Prompter;
class QuietProgress;
class SpreadsheetProgram;
} // namespace ui

namespace stock {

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
                    ui::SpreadsheetProgram& program, QObject* parent = nullptr);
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
    QString exportFolder() const;
    // The export's columns, as its header names them where the grid shows a
    // column under its own name or not at all; else the header is the grid's caption.
    static QStringList exportCaptions();
    // Where the export says how far it has come (the window's bar); by default nowhere.
    void setProgress(ui::Progress& progress) { progress_ = &progress; }
    ui::Progress& progress() const;

    // --- commands
    void start();            // the window opens: the opening list, "Hepsi"
    void showList(List list); // the list commands: replaces list and mode word
    // "Excelle Aktar": the file written and handed on, empty when nothing was written.
    QString exportList();
    // "Boş Excel Sayfası": a new empty workbook, written and handed on likewise.
    QString emptyWorkbook();

Q_SIGNALS:
    void listChanged(); // a new list and mode word

private:
    fb::Connection& conn_;
    ui::Prompter& prompter_;
    std::unique_ptr<ui::Exports> exports_;
    std::unique_ptr<ui::QuietProgress> quiet_;
    ui::Progress* progress_ = nullptr;
    List shown_ = List::Opening;
    QString mode_;
    std::unique_ptr<core::Dataset> list_;
};

} // namespace stock
