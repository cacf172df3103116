#pragma once
// The cells of an .xlsx file's first worksheet as another program reads them:
// the file is unzipped with `unzip -p`, xl/worksheets/sheet1.xml,
// xl/sharedStrings.xml and xl/styles.xml are parsed, and every written cell
// comes back by row and column (counted from 1) with its text, whether it is
// a number, the number format it shows with and whether it is bold; with
// them the sheet's name, its columns' widths, the rows frozen at its top and
// the range of its filter buttons.

#include <QDate>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsx {

struct Cell {
    QString text;
    bool number = false;
    QString format = QStringLiteral("General"); // the number format's code
    bool bold = false;
    // The value only (text and whether it is a number).
    bool operator==(const Cell& o) const { return text == o.text && number == o.number; }
};
using Row = QMap<int, Cell>;

struct Sheet {
    QString error;       // empty when the file read well
    QString name;        // the first sheet's name
    QMap<int, Row> rows; // written cells only
    QMap<int, double> widths; // columns given a width, from 1
    int frozenRows = 0;       // rows that stay in view at the top
    QString filter;           // the filter buttons' range ("A1:G4"), empty: none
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

// The cell styles of styles.xml by index: the number format's code and bold.
struct Style {
    QString format;
    bool bold = false;
};

inline QList<Style> styles(const QByteArray& bytes)
{
    // The built-in formats a writer refers to by number.
    QMap<int, QString> codes{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                             {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
    QList<bool> fontsBold;
    QList<Style> out;
    QXmlStreamReader xml(bytes);
    bool inFonts = false, inXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto n = xml.name();
        if (xml.isStartElement()) {
            if (n == u"numFmt")
                codes[xml.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                    xml.attributes().value(QStringLiteral("formatCode")).toString();
            else if (n == u"fonts")
                inFonts = true;
            else if (inFonts && n == u"font")
                fontsBold << false;
            else if (inFonts && n == u"b" && !fontsBold.isEmpty())
                fontsBold.last() = true;
            else if (n == u"cellXfs")
                inXfs = true;
            else if (inXfs && n == u"xf")
                out << Style{codes.value(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                                         QStringLiteral("?")),
                             fontsBold.value(xml.attributes().value(QStringLiteral("fontId")).toInt())};
        } else if (xml.isEndElement()) {
            if (n == u"fonts")
                inFonts = false;
            else if (n == u"cellXfs")
                inXfs = false;
        }
    }
    return out;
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
    const QList<Style> cellStyles = styles(member(file, QStringLiteral("xl/styles.xml"), &sheet.error));
    {
        QXmlStreamReader workbook(member(file, QStringLiteral("xl/workbook.xml"), &sheet.error));
        while (!workbook.atEnd() && sheet.name.isEmpty())
            if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
                sheet.name = workbook.attributes().value(QStringLiteral("name")).toString();
    }
    QXmlStreamReader xml(member(file, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet.error));
    int row = 0, column = 0;
    QString type;
    Style style;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            reference(xml.attributes().value(QStringLiteral("r")).toString(), &row, &column);
            type = xml.attributes().value(QStringLiteral("t")).toString();
            style = cellStyles.value(xml.attributes().value(QStringLiteral("s")).toInt(), Style{QStringLiteral("General")});
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            const QString v = xml.readElementText();
            Cell cell;
            if (type == u"s")
                cell.text = shared.value(v.toInt());
            else
                cell.text = v;
            cell.number = type.isEmpty() || type == u"n";
            cell.format = style.format;
            cell.bold = style.bold;
            sheet.rows[row][column] = cell;
        } else if (xml.isStartElement() && xml.name() == u"col") {
            const auto a = xml.attributes();
            for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt(); ++c)
                sheet.widths[c] = a.value(QStringLiteral("width")).toDouble();
        } else if (xml.isStartElement() && xml.name() == u"pane"
                   && xml.attributes().value(QStringLiteral("state")) == u"frozen") {
            sheet.frozenRows = xml.attributes().value(QStringLiteral("ySplit")).toInt();
        } else if (xml.isStartElement() && xml.name() == u"autoFilter") {
            sheet.filter = xml.attributes().value(QStringLiteral("ref")).toString();
        }
    }
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

// A date cell's number (days since 30.12.1899, the time as the fraction) as a date and time.
inline QDateTime dateOf(const Cell& cell)
{
    const double serial = cell.text.toDouble();
    const qint64 days = qint64(serial);
    const QDate day = QDate(1899, 12, 30).addDays(days);
    return QDateTime(day, QTime(0, 0).addMSecs(int(qRound64((serial - double(days)) * 86400000.0))));
}

} // namespace xlsx
