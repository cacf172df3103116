#pragma once
// The preview window of a long band report: it draws only the page it shows,
// so that a list of thousands of pages opens as fast as one of one page, and
// reads a page's rows when that page is first shown (ui::report::rowsAsDrawn).
//
//     ui::report::PagePreview window(layout, data, parent, "Stok Listesi");
//     window.exec();
//
// It opens with the page's width fitting the window (a narrow roll at twice
// its size at most). Keys, each a command of its toolbar, which fits a window
// 1,000 pixels wide: Page Down / Page Up the next and the previous page, Home
// and End the first and the last, + and - the size, * the page's width fitting
// the window again, Ctrl+P the printer's dialog (every page goes to the
// printer, or to a PDF file from that dialog), Esc closes; the arrows move
// over the page shown.
// A database that fails while a page's rows are read is said once, and the
// window closes. Reading a long list to its end (End) and printing it show
// their progress on a bar at the window's foot, with "İptal": a list not read
// to its end stays at the page shown; a printout stops after the page drawn.
//
// A document drawn by other means than a band layout (the shelf labels)
// shows in the same window through PagedDocument.

#include "ui/screens/BandReport.h"
#include "ui/Progress.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;

namespace ui {
class ProgressPanel;
}

namespace ui::report {

// What the preview asks of a document: its sheet, how many pages it has (as
// far as known), one page drawn on an image of the whole sheet (filled white,
// at the image's dots per inch), and every page on the printer the user chose.
class PagedDocument {
public:
    virtual ~PagedDocument() = default;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pages() const = 0;
    // Reads whatever the count of pages waits for (the last page is asked for).
    virtual void readAll() {}
    virtual void drawPage(int page, QPaintDevice& image) const = 0;
    virtual void print(QPrinter& printer) = 0;
    // Where readAll() and print() say how far they have come (the preview's
    // bar, set by the preview; not owned). A quick document ignores it.
    void setProgress(ui::Progress& progress) { progress_ = &progress; }

protected:
    ui::Progress& progress() const { return progress_ ? *progress_ : quiet_; }

private:
    ui::Progress* progress_ = nullptr;
    mutable ui::QuietProgress quiet_;
};

class PagePreview : public QDialog {
    Q_OBJECT
public:
    PagePreview(const Layout& layout, const Data& data, QWidget* parent = nullptr, const QString& title = {});
    PagePreview(std::shared_ptr<PagedDocument> document, QWidget* parent = nullptr, const QString& title = {});

    int page() const { return page_; }   // the page shown, from 1
    int pages() const { return pages_; } // how many the document has, as far as its rows are known
    double zoom() const { return zoom_; }
    ui::ProgressPanel* progress() const { return progress_; }

    void showPage(int page);
    void nextPage() { showPage(page_ + 1); }
    void previousPage() { showPage(page_ - 1); }
    void firstPage() { showPage(1); }
    void lastPage();
    void zoomIn();
    void zoomOut();
    // The page's width fitting the window, now and as the window is resized,
    // until the size is changed by hand.
    void fitWidth();
    bool fitsWidth() const { return fitWidth_; }
    // The printer's dialog, then every page on the printer it names.
    void print();
    // Every page on this printer (what print() does once the dialog is answered).
    void printOn(QPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void redraw();
    double widthFittingZoom() const;
    void setZoom(double zoom);
    void reading(const std::function<void()>& what);

    std::shared_ptr<PagedDocument> document_;
    QString title_;
    bool failed_ = false;
    int page_ = 1;
    int pages_ = 1;
    double zoom_ = 1;
    bool fitWidth_ = true;
    QScrollArea* scroll_ = nullptr;
    QLabel* sheet_ = nullptr;
    QLabel* where_ = nullptr;
    ui::ProgressPanel* progress_ = nullptr;
};

} // namespace ui::report
