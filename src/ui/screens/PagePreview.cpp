#include "ui/screens/PagePreview.h"

#include "core/Clock.h"
#include "core/fb/Error.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/screens/QtPrompter.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ui::report {

namespace {

constexpr double kScreenDpi = 96;
// Rows read between two steps of reading a list to its end.
constexpr int kReadStep = 200;
constexpr double kZooms[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3};
// A narrow page (the 58 mm roll) fitting the window's width would be shown
// four times its size: twice is as readable, and shows more of it.
constexpr double kFitAtMost = 2;
constexpr int kSheetMargin = 8; // pixels of dark around the sheet

// A band layout with its data as a document of the preview.
class BandDocument : public PagedDocument {
public:
    BandDocument(const Layout& layout, const Data& data) : layout_(layout), data_(data)
    {
        // One printing moment for every page drawn, and for the printout.
        if (!data_.printed.isValid())
            data_.printed = core::Clock::now();
    }
    QPageLayout pageLayout() const override { return layout_.page.pageLayout(); }
    int pages() const override { return pageCount(layout_, data_); }
    void readAll() override
    {
        // The last page reads every row first: the count then is the rows' own.
        if (!data_.rows)
            return;
        ui::ProgressRun run(progress(), QStringLiteral("Liste okunuyor"), data_.rows->count(), ui::Cancel::Allowed);
        if (!run.started())
            return;
        for (int row = kReadStep; data_.rows->reaches(row); row += kReadStep)
            if (!run.step(row))
                return;
        data_.rows->reaches(data_.rows->count());
    }
    void drawPage(int page, QPaintDevice& image) const override { renderPage(layout_, data_, page, image); }
    void print(QPrinter& printer) override
    {
        const int pages = pageCount(layout_, data_);
        ui::ProgressRun run(progress(), QStringLiteral("Yazdırılıyor"), pages, ui::Cancel::Allowed);
        if (!run.started())
            return;
        render(layout_, data_, printer, [&](int page) {
            if (run.step(page))
                return true;
            printer.abort(); // "İptal": the printer drops the job where it can
            return false;
        });
    }

private:
    Layout layout_;
    Data data_;
};

} // namespace

PagePreview::PagePreview(const Layout& layout, const Data& data, QWidget* parent, const QString& title)
    : PagePreview(std::make_shared<BandDocument>(layout, data), parent, title)
{
}

PagePreview::PagePreview(std::shared_ptr<PagedDocument> document, QWidget* parent, const QString& title)
    : QDialog(parent), document_(std::move(document)), title_(title)
{
    build();
}

void PagePreview::build()
{
    const QString title = title_;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Baskı Önizleme") : title);
    resize(1000, 740);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("commands"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each command with its key under its caption: all of them fit 1,000 pixels.
    auto command = [&](const QString& caption, const QString& keyName, const QKeySequence& key, auto run) {
        QAction* a = bar->addAction(caption + u'\n' + keyName, this, run);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    command(QStringLiteral("İlk Sayfa"), QStringLiteral("Home"), QKeySequence(Qt::Key_Home), [this] { firstPage(); });
    command(QStringLiteral("Önceki"), QStringLiteral("PgUp"), QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    where_ = new QLabel(bar);
    where_->setObjectName(QStringLiteral("where"));
    where_->setMinimumWidth(120);
    where_->setAlignment(Qt::AlignCenter);
    bar->addWidget(where_);
    command(QStringLiteral("Sonraki"), QStringLiteral("PgDn"), QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    command(QStringLiteral("Son Sayfa"), QStringLiteral("End"), QKeySequence(Qt::Key_End), [this] { lastPage(); });
    bar->addSeparator();
    command(QStringLiteral("Küçült"), QStringLiteral("-"), QKeySequence(Qt::Key_Minus), [this] { zoomOut(); });
    command(QStringLiteral("Büyüt"), QStringLiteral("+"), QKeySequence(Qt::Key_Plus), [this] { zoomIn(); });
    command(QStringLiteral("Sayfa Genişliği"), QStringLiteral("*"), QKeySequence(Qt::Key_Asterisk), [this] { fitWidth(); });
    bar->addSeparator();
    command(QStringLiteral("Yazdır"), QStringLiteral("Ctrl+P"), QKeySequence(QKeySequence::Print), [this] { print(); });
    command(QStringLiteral("Kapat"), QStringLiteral("Esc"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The toolbar's buttons are reached by their keys; the focus stays on the page.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);

    sheet_ = new QLabel;
    sheet_->setObjectName(QStringLiteral("sheet"));
    // The sheet from its top, on dark around it; a sheet drawn larger a moment
    // before the label is laid out again shows its top too.
    sheet_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sheet_->setContentsMargins(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(sheet_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(scroll_, 1);
    progress_ = new ProgressPanel(this);
    progress_->setContentsMargins(8, 4, 8, 4);
    box->addWidget(progress_);
    document_->setProgress(*progress_);
    scroll_->setFocus();

    pages_ = std::max(1, document_->pages());
    redraw();
}

void PagePreview::showPage(int page)
{
    const int wanted = std::clamp(page, 1, std::max(1, pages_));
    if (wanted == page_)
        return;
    page_ = wanted;
    redraw();
}

void PagePreview::lastPage()
{
    reading([this] { document_->readAll(); });
    if (progress_->cancelled())
        return; // "İptal": not read to its end, the page shown stays
    pages_ = std::max(1, document_->pages());
    page_ = pages_;
    redraw();
}

void PagePreview::reading(const std::function<void()>& what)
{
    if (failed_)
        return;
    // Reading every row of a long list, or printing it, takes seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        what();
        QApplication::restoreOverrideCursor();
    } catch (const fb::Error& e) {
        QApplication::restoreOverrideCursor();
        // The database went away under a page not read yet: said once, and
        // the window closes, as the rest of the list cannot be read.
        failed_ = true;
        QtPrompter(this).message(e.message(), QString(), Icon::Error);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void PagePreview::zoomIn()
{
    for (double z : kZooms)
        if (z > zoom_ + 1e-9) {
            fitWidth_ = false;
            setZoom(z);
            return;
        }
}

void PagePreview::zoomOut()
{
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
        if (*it < zoom_ - 1e-9) {
            fitWidth_ = false;
            setZoom(*it);
            return;
        }
}

void PagePreview::fitWidth()
{
    fitWidth_ = true;
    setZoom(widthFittingZoom());
}

double PagePreview::widthFittingZoom() const
{
    // The room beside the vertical scroll bar, which a page as wide as the
    // window has, with a margin of dark around the sheet.
    const int room = scroll_->contentsRect().width() - scroll_->verticalScrollBar()->sizeHint().width() - 2 * kSheetMargin;
    const double sheet = document_->pageLayout().fullRect(QPageLayout::Millimeter).width() * kScreenDpi / 25.4;
    if (room <= 0 || sheet <= 0)
        return zoom_;
    return std::clamp(room / sheet, kZooms[0], kFitAtMost);
}

void PagePreview::setZoom(double zoom)
{
    if (std::abs(zoom - zoom_) < 1e-3)
        return;
    zoom_ = zoom;
    redraw();
}

void PagePreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (fitWidth_ && scroll_)
        setZoom(widthFittingZoom());
}

void PagePreview::redraw()
{
    const double ratio = devicePixelRatioF();
    const double dpi = kScreenDpi * zoom_ * ratio;
    const QRectF sheetMm = document_->pageLayout().fullRect(QPageLayout::Millimeter);
    QImage image(QSize(int(std::lround(sheetMm.width() * dpi / 25.4)), int(std::lround(sheetMm.height() * dpi / 25.4))),
                 QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    reading([&] { document_->drawPage(page_, image); });
    image.setDevicePixelRatio(ratio);
    sheet_->setPixmap(QPixmap::fromImage(image));
    // Drawing the page may have read its rows to their end: the count then is exact.
    pages_ = std::max(1, document_->pages());
    page_ = std::min(page_, pages_);
    where_->setText(QStringLiteral("Sayfa %1 / %2").arg(page_).arg(pages_));
    scroll_->verticalScrollBar()->setValue(0);
}

void PagePreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document_->pageLayout());
    printer.setDocName(title_);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void PagePreview::printOn(QPrinter& printer)
{
    reading([&] { document_->print(printer); });
}

} // namespace ui::report
