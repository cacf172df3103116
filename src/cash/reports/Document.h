#pragma once
// A printed report ready to show: its band layout, the data it prints and the
// preview window's title. Every report of this folder comes as a function
// that makes its Document from what the calling screen has (rows of a
// dataset, records copied from the current rows), and one that previews it:
//
//     cash::reports::previewZReport(cash::reports::recordOf(kasa), this);
//
// The layouts compute nothing beyond counts and page numbers; a record is a
// copy, so the caller may change its dataset once the preview has closed. A
// report that prints a dataset's rows reads them while the preview is open:
// the caller leaves that dataset alone until the call returns.
//
// Records are named by their table: "KASA", "CARILER", "CARIDETAY", "FIRMA",
// "TBL_TABLO1" (the shop's own details).

#include "ui/screens/BandReport.h"

#include <QString>
#include <QVariantHash>

class QWidget;

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}

namespace cash::reports {

struct Document {
    ui::report::Layout layout;
    ui::report::Data data;
    QString title; // the preview window's and the PDF's title
};

// The preview window (ui/screens/PagePreview.h), from which the user prints;
// returns when it is closed. It draws only the page it shows, so a long
// document opens as fast as a short one.
void preview(const Document& document, QWidget* parent);
// The same; the report menu's lists, whose rows are read as their pages are shown.
void previewByPage(const Document& document, QWidget* parent);
// The document as a PDF file; false when the file cannot be written.
bool writePdf(const Document& document, const QString& path);

// The current row of the dataset, every column by its name; empty when the
// dataset is closed or has no row.
QVariantHash recordOf(core::Dataset& dataset);
// The shop's own details: the TBL_TABLO1 row (the lowest KODU), read outside
// any unit of work; empty when the table has no row.
QVariantHash shopDetails(fb::Connection& connection);

namespace record {
inline const QString Kasa = QStringLiteral("KASA");
inline const QString Customer = QStringLiteral("CARILER");
inline const QString CustomerMovement = QStringLiteral("CARIDETAY");
inline const QString Supplier = QStringLiteral("FIRMA");
inline const QString Shop = QStringLiteral("TBL_TABLO1");
} // namespace record

} // namespace cash::reports
