#pragma once
// The labels to print laid out on pages of a sheet layout, drawn page by
// page on any paged device (a PDF file, the system's printer) or on the
// preview's image.
//
//     LabelSheet labels(Sheet::preset("a4-3x8"));
//     labels.add(Label::of(product, shop, numbers), 3);  // three of this one
//     labels.writePdf("/tmp/etiket.pdf");

#include "Label.h"
#include "Sheets.h"

#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace etiket {

class LabelSheet {
public:
    explicit LabelSheet(const Sheet& sheet);

    const Sheet& sheet() const { return sheet_; }
    void add(const Label& label, int count);
    int labelCount() const { return count_; }
    int pageCount() const;
    // The paper, no margins of the device's own: the sheet's margins are drawn.
    QPageLayout pageLayout() const;

    // Page `page` (from 1) onto a device that is a page of its own: an image
    // holding the whole sheet at its dots per inch (filled white by the caller).
    void drawPage(int page, QPaintDevice& device) const;
    // Every page on the device (its page layout is set here). False when it
    // could not be painted on.
    bool render(QPagedPaintDevice& device) const;
    // A PDF file of every page; false when it cannot be written.
    bool writePdf(const QString& path, const QString& title = QStringLiteral("Raf Etiketleri")) const;

private:
    struct Entry {
        Label label;
        std::shared_ptr<const Barcode> barcode;
        int count;
        int first; // the index of its first label
    };
    void drawPageOn(QPainter& painter, int page, double pixelsPerMm) const;
    const Entry& entryOf(int index) const;

    Sheet sheet_;
    std::vector<Entry> entries_;
    int count_ = 0;
};

} // namespace etiket
