/*
 * Holds one QPrinter for the run, made on first use; the set-up dialog changes it in place, so
 * later prints follow its choices. Painting grabs the window, scales the picture to the page and
 * centres it across.
 */
#include "ui/screens/WindowPrint.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace ui {

QPrinter& programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool printerSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&programPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Yazıcı Özellikleri"));
    return dialog.exec() == QDialog::Accepted;
}

void paintWindowImage(QWidget* window, QPagedPaintDevice& device)
{
    const QPixmap shot = window->grab();
    QPainter p(&device);
    if (!p.isActive())
        return;
    const QRect page = p.viewport();
    // 96 screen pixels to the inch at most: a small window is not blown up.
    const double dpi = device.logicalDpiX();
    // At 1200 dpi on a page 9600 dots wide, a shot 1000 wide takes 9.6, the page's limit; one 400
    // wide takes 12.5, the 96 dpi limit.
    double scale = std::min(double(page.width()) / shot.width(), dpi / 96.0);
    if (shot.height() * scale > page.height())
        scale = double(page.height()) / shot.height();
    const QSize size(int(shot.width() * scale), int(shot.height() * scale));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(page.left() + (page.width() - size.width()) / 2, page.top()), size), shot);
}

void printWindowImage(QWidget* window)
{
    paintWindowImage(window, programPrinter());
}

} // namespace ui
