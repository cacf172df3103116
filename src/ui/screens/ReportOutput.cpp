// Band reports, the output devices: the default printer, the program's
// preview window (ui/screens/PagePreview.h) and a PDF file, each drawn by
// render() with the printing moment fixed.
#include "ui/screens/BandReport.h"

#include "core/Clock.h"
#include "ui/screens/PagePreview.h"

#include <QPdfWriter>
#include <QPrinter>

namespace ui::report {

namespace {

// The data with its printing moment fixed, so that every page shows the same time.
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
    // The preview fixes the printing moment for its pages and the printout from it.
    PagePreview window(layout, data, parent, windowTitle);
    window.exec();
}

bool writePdf(const Layout& layout, const Data& data, const QString& path, const QString& documentTitle)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Rozezo"));
    writer.setTitle(documentTitle);
    return render(layout, withMoment(data), writer) > 0;
}

} // namespace ui::report
