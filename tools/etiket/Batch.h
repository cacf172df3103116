#pragma once
// The labels of a script's command line written as a PDF: the products
// chosen (barcodes, changed since their last label, a group, all), one label
// each, on the layout named; every label written is recorded as printed.

#include "Sheets.h"

#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}

namespace etiket {

struct BatchOptions {
    enum class Choice { Barcodes, Changed, Group, All };
    Choice choice = Choice::All;
    QStringList barcodes; // Choice::Barcodes, in their order; one listed twice gives two labels
    QString group;        // Choice::Group
    QString pdf;          // the file to write
    QString user;         // recorded with the labels
};

struct BatchResult {
    enum class Status { Written, NothingToPrint, Failed };
    Status status = Status::Failed;
    QString message; // Turkish: what was written, or why nothing was
    int labels = 0;
    int pages = 0;
};

BatchResult runBatch(fb::Connection& connection, const Sheet& sheet, const BatchOptions& options);

} // namespace etiket
