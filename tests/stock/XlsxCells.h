#pragma once
// The cells of an .xlsx file's first worksheet as another program reads them:
// the file is unzipped with `unzip -p`, xl/worksheets/sheet1.xml and
// xl/sharedStrings.xml are parsed, and every written cell comes back by row
// and column (counted from 1) with its text and whether it is a number.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsx {

struct Cell {
    QString text;
    bool number = false;
    bool operator==(const Cell&) const = default;
};
using Row = QMap<int, Cell>;

struct Sheet {
    QString error;       // empty when the file read well
    QMap<int, Row> rows; // written cells only
    // The texts of a row from column 1 to `columns`, empty where no cell was written.
    QStringList texts(int row, int columns) const
    {
        QStringList out;
        for (int c = 1; c <= columns; ++c)
            out << rows.value(row).value(c).text;
        return out;
    }
};

// unzip's output for `options` (-p: a member's bytes, -Z1: the members' names).
inline QByteArray unzip(const QStringList& options, QString* error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), options);
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *error = QStringLiteral("unzip %1: %2 %3")
                     .arg(options.join(u' '), unzip.errorString(), QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

inline QByteArray member(const QString& file, const QString& name, QString* error)
{
    return unzip({QStringLiteral("-p"), file, name}, error);
}

// "BC12" -> column 55, row 12.
inline void reference(const QString& ref, int* row, int* column)
{
    *column = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        *column = *column * 26 + (ref[i].unicode() - 'A' + 1);
    *row = ref.mid(i).toInt();
}

inline Sheet read(const QString& file)
{
    Sheet sheet;
    QStringList shared;
    // A workbook without texts has no shared-string part.
    const QByteArray names = unzip({QStringLiteral("-Z1"), file}, &sheet.error);
    if (!sheet.error.isEmpty())
        return sheet;
    if (names.split('\n').contains("xl/sharedStrings.xml")) {
        QXmlStreamReader xml(member(file, QStringLiteral("xl/sharedStrings.xml"), &sheet.error));
        QString text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                text.clear();
            else if (xml.isStartElement() && xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == u"si")
                shared << text;
        }
        if (xml.hasError())
            sheet.error = xml.errorString();
    }
    QXmlStreamReader xml(member(file, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet.error));
    int row = 0, column = 0;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            reference(xml.attributes().value(QStringLiteral("r")).toString(), &row, &column);
            type = xml.attributes().value(QStringLiteral("t")).toString();
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            const QString v = xml.readElementText();
            Cell cell;
            if (type == u"s")
                cell.text = shared.value(v.toInt());
            else
                cell.text = v;
            cell.number = type.isEmpty() || type == u"n";
            sheet.rows[row][column] = cell;
        }
    }
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

} // namespace xlsx
