#pragma once
// A supplier's price list as read from its file: rows of cells, each the
// text as the file holds it and whether the file kept it as a number (an
// .xlsx numeric cell, whose text is then the number in C notation: "1234.5",
// "8.690001000012E12"). Rows and columns counted from 0; a row has as many
// cells as its last written one.

#include <QList>
#include <QString>

namespace pricelist {

struct Cell {
    QString text;
    bool number = false;
};
using Row = QList<Cell>;

struct Table {
    QList<Row> rows;
    QString error;      // empty when the file was read
    QString encoding;   // a text file's: "UTF-8" or "Windows-1254"

    bool ok() const { return error.isEmpty(); }
};

// .xlsx (the first worksheet) or .csv / .txt, told by the file's first bytes.
Table readTable(const QString& path);
// The same from the file's bytes.
Table readXlsx(const QByteArray& bytes);
Table readCsv(const QByteArray& bytes);

} // namespace pricelist
