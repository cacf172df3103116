// Band reports, the output devices: the default printer, the print preview
// window and a PDF file, each drawn by render() with the printing moment
// fixed.
#include "ui/screens/BandReport.h"

#include "core/Clock.h"

#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ui::report {

namespace {

// The data with its printing moment fixed, so that a preview drawn again
// (a zoom, a printout from it) shows the same time.
Data withMoment(const Data& data)
{
    Data d = data;
    if (!d.printed.isValid())
        d.printed = core::Clock::now();
    return d;
}

} // namespace

bool print(const Layout& layout, const Data& data, const QString& documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return false;
    printer.setDocName(documentName);
    return render(layout, withMoment(data), printer) > 0;
}

void preview(const Layout& layout, const Data& data, QWidget* parent, const QString& windowTitle)
{
    const Data fixed = withMoment(data);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout.page.pageLayout());
    printer.setDocName(windowTitle);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!windowTitle.isEmpty())
        dialog.setWindowTitle(windowTitle);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { render(layout, fixed, *p); });
    dialog.exec();
}

bool writePdf(const Layout& layout, const Data& data, const QString& path, const QString& documentTitle)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Rozezo"));
    writer.setTitle(documentTitle);
    return render(layout, withMoment(data), writer) > 0;
}

} // namespace ui::report
