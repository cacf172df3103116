#pragma once
// "Stok Sayımı": counting the shelves with a scanner while the shop sells.
//
// A count is opened with a name (a shelf, a group, the whole shop) and the
// group it covers (none: every product); opening a name that is open already
// joins it, so several counters scan into one count, each on any till of the
// shop. Each scan adds its quantity to its product's count (one piece, or
// what was typed: "5*8690001", the quantity field, grams or kg of a weighed
// product; a negative quantity takes a miscount back); a barcode no product
// has is kept on the count's list of unknown barcodes with its own sound.
// The running count, the products of the group not counted yet and the
// unknown barcodes are shown; refresh() reads what the other tills scanned.
//
// Sales go on meanwhile. A product's count stands for the moment of its first
// scan in the count: every scan records the product's stock at that moment,
// and closing changes the stock by the count less the stock at the first
// scan, in the database, relative to what it holds at the closing. So what
// was sold (or came in) after the product was first scanned still counts:
// the stock ends at the count less the sales since. Closing writes one
// adjustment row for every product it changed (before, counted, difference,
// its value at the buying price), and, when the counter chooses, sets the
// products of the group that were never counted (nor by another open count)
// to 0. All of it is one unit of work. A count may be left open and resumed
// later (resume()); a cancelled one changes no stock.
//
// Every command needs the stock right (STOKGIRISI). The desk asks only
// through the prompter; the screen redraws on changed() and plays nothing:
// the sounds go to the ScanSound.

#include "books/Stocktakes.h"
#include "session/Context.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ui {
class Exports;
class Progress;
class QuietProgress;
class SpreadsheetProgram;
} // namespace ui

namespace stocktake {

class ScanSound;

class StocktakeDesk : public QObject {
    Q_OBJECT
public:
    // Works on the context's sales connection (the database the sales screen
    // opened), its settings (this till's name, the export folder), its user.
    explicit StocktakeDesk(const session::Context& context, QObject* parent = nullptr);
    ~StocktakeDesk() override;

    // None is owned; each must outlive the desk's use. Without a sound
    // nothing sounds; without a program the exports open in the desktop's;
    // without a progress the export's steps are shown nowhere.
    void setSound(ScanSound& sound) { sound_ = &sound; }
    void setSpreadsheetProgram(ui::SpreadsheetProgram& program);
    void setProgress(ui::Progress& progress) { progress_ = &progress; }

    static constexpr int kUncountedShown = 300;

    // --- state
    bool allowed() const;                       // the user has the stock right
    const std::optional<books::Stocktake>& current() const { return current_; }
    bool counting() const { return current_ && current_->state == books::Stocktake::kOpen; }
    const QList<books::CountedProduct>& counted() const { return counted_; }
    const QList<books::UncountedProduct>& uncounted() const { return uncounted_; } // the first kUncountedShown
    int uncountedTotal() const { return uncountedTotal_; }
    const QList<books::UnknownBarcode>& unknown() const { return unknown_; }
    const QList<books::Adjustment>& differences() const { return differences_; } // of a closed count
    // The row of counted() that the last scan counted (-1: none).
    int lastRow() const { return lastRow_; }
    // What the last scan did, in a line ("GAZOZ  +1 = 12"), and whether it counted.
    const QString& lastScan() const { return lastScan_; }
    bool lastScanCounted() const { return lastCounted_; }
    // The open counts to resume, and the groups a count may cover.
    QList<books::Stocktake> openCounts();
    QList<books::Stocktake> latestCounts();
    QStringList groups();

    // --- commands
    // The window opens: refused without the right (said once, false);
    // the current count read again.
    bool start();
    // "Yeni Sayım": a new count of that name over the group (empty: every
    // product), or the open one of that name joined. False when refused.
    bool open(const QString& name, const QString& group = {});
    // "Sayıma Devam": an open count by its key, or a closed one to see its differences.
    bool resume(qint64 id);
    // A scan: the barcode field's text ("8690001", or "5*8690001") with the
    // quantity field's text (empty: one piece; a weighed product's weight is
    // asked when none was typed).
    void scan(const QString& text, const QString& quantity = {});
    // Reads what every till has counted so far.
    void refresh();
    // "Sayımı Bitir": asks, then closes the count (and zeroes the never
    // counted when the answer says so). True when it was closed.
    bool finish();
    // "Sayımı İptal": asks, then cancels it; no stock changes.
    bool cancel();
    // "Beklet": the count stays open for later; the window shows none.
    void leave();
    // "Excel e Aktar": the differences of the closed count shown, into
    // <home>/export/sayim-<date>-<time>.xlsx, opened in the spreadsheet
    // program; the file's path, empty when none was written. The count's
    // name, when it closed and by whom above the header (row 3), which stays
    // in view; quantities as numbers (kilograms "0.000" for weighed
    // products), the prices and values as money. A step per product on the
    // progress; "İptal" leaves no file.
    QString exportDifferences();
    // The headers of the exported differences.
    static QStringList exportCaptions();
    // The shop's error sound (<home>/hata.wav), for the window's sound of an unknown barcode.
    QString errorSound() const;
    // The export folder (<home>/export by default).
    void setExportFolder(const QString& folder);

Q_SIGNALS:
    void changed();

private:
    void load(const books::Stocktake& s);
    void readLists();
    void said(const QString& text, bool counted);
    void failed(const QString& text);
    // The count was closed or cancelled on another till meanwhile: the lists
    // read again, the cashier told; false.
    bool endedElsewhere(const QString& name);

    fb::Connection& conn_;
    core::Settings& settings_;
    session::LoggedInUser user_;
    ui::Prompter& prompter_;
    ScanSound* sound_ = nullptr;
    std::unique_ptr<ui::Exports> exports_;
    std::unique_ptr<ui::QuietProgress> quiet_;
    ui::Progress* progress_ = nullptr;

    std::optional<books::Stocktake> current_;
    QList<books::CountedProduct> counted_;
    QHash<qint64, int> countedRow_; // product -> row of counted_
    QList<books::UncountedProduct> uncounted_;
    int uncountedTotal_ = 0;
    QList<books::UnknownBarcode> unknown_;
    QList<books::Adjustment> differences_;
    int lastRow_ = -1;
    QString lastScan_;
    bool lastCounted_ = false;
};

} // namespace stocktake
