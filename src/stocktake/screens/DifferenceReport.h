#pragma once
// The difference list of a closed stocktake, printed: A4 landscape, one line
// for each product whose stock the closing changed (barcode, name, the stock
// before, the count, the stock at the first scan, the difference, the stock
// after, the buying price and the difference's value; a weighed product's
// quantities in kg), the value's total at the end; the count's name, who
// closed it and when at the head of every page. Shown in the program's own
// preview, printed from there, or written as a PDF.

#include "books/Stocktakes.h"
#include "ui/screens/BandReport.h"

class QWidget;

namespace stocktake {

ui::report::Layout differenceLayout();
// Record "SAYIM" (ADI, GRUP, KAPANIS, KAPATAN, TOPLAMDEGER, URUNSAYISI) and one row per adjustment.
ui::report::Data differenceData(const books::Stocktake& count, const QList<books::Adjustment>& differences);

void previewDifferences(const books::Stocktake& count, const QList<books::Adjustment>& differences, QWidget* parent);
bool writeDifferencesPdf(const books::Stocktake& count, const QList<books::Adjustment>& differences,
                         const QString& path);

} // namespace stocktake
