// The first worksheet of an .xlsx workbook: the workbook names its sheets in
// order, its relations say which part each is, the shared strings hold the
// texts the cells point at.

#include "pricelist/Table.h"
#include "pricelist/Zip.h"

#include <QFile>
#include <QXmlStreamReader>

namespace pricelist {

namespace {

// "BC12" -> column 54 (from 0); the row is not needed, cells come in order.
int columnOf(QStringView ref)
{
    // Letters are digits 1 to 26 with no zero, so "A" and "AA" differ: B gives 2, C gives 2 * 26 +
    // 3 = 55, less 1 is 54. A reference with no leading capital gives -1, which readXlsx() does
    // not store.
    int column = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// Skips the column letters and takes the number after them: "BC12" gives 11. Text that is no
// number reads as 0 and gives -1, which is not stored either.
int rowOf(QStringView ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z')
        ++i;
    return ref.mid(i).toInt() - 1;
}

// Cells point at these strings by position, so each si element must add exactly one entry, even an
// empty one; leaving one out would shift the text of every later cell.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString text;
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"si")
                text.clear();
            else if (r.name() == u"rPh")
                ++phonetic;
            else if (r.name() == u"t" && phonetic == 0)
                text += r.readElementText();
        } else if (r.isEndElement()) {
            if (r.name() == u"si")
                out << text;
            else if (r.name() == u"rPh")
                --phonetic;
        }
    }
    return out;
}

// The part of the workbook's first sheet, "xl/worksheets/sheet1.xml" in most files.
QString firstSheet(ZipReader& zip)
{
    QString id;
    QXmlStreamReader book(zip.read(QStringLiteral("xl/workbook.xml")));
    // Stops at the first sheet that has an r:id; the order of the sheet elements is the order of
    // the tabs.
    while (!book.atEnd() && id.isEmpty()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet")
            for (const QXmlStreamAttribute& a : book.attributes())
                if (a.name() == u"id" && a.prefix() == u"r")
                    id = a.value().toString();
    }
    if (!id.isEmpty() && zip.has(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader rels(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == u"Relationship"
                && rels.attributes().value(QStringLiteral("Id")) == id) {
                QString target = rels.attributes().value(QStringLiteral("Target")).toString();
                // A target with a leading slash counts from the root of the package, and zip names
                // carry no such slash: "/xl/worksheets/sheet1.xml" loses it. A relative one counts
                // from xl/, so "worksheets/sheet1.xml" gets that prefix.
                if (target.startsWith(u'/'))
                    return target.mid(1);
                return QStringLiteral("xl/") + target;
            }
        }
    }
    // Used when the workbook gives no id or its relations do not list it; if this part is absent
    // too, the caller's read() fails and reports it.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

// Opens the zip, loads the shared strings, finds the first sheet, then walks its XML once, filling
// one cell at a time and storing it when its c element ends.
Table readXlsx(const QByteArray& bytes)
{
    Table t;
    ZipReader zip(bytes);
    if (!zip.ok() || !zip.has(QStringLiteral("xl/workbook.xml"))) {
        t.error = QStringLiteral("Dosya bir Excel (.xlsx) çalışma kitabı değil.");
        return t;
    }
    // The shared strings are optional: a workbook with only numbers or inline texts may have none.
    const QStringList shared = zip.has(QStringLiteral("xl/sharedStrings.xml"))
                                   ? sharedStrings(zip.read(QStringLiteral("xl/sharedStrings.xml")))
                                   : QStringList();
    const QString sheet = firstSheet(zip);
    const QByteArray xml = zip.read(sheet);
    // The reader keeps its error after a failed read, so this one check covers the shared strings,
    // the workbook and its relations as well as the sheet.
    if (!zip.ok()) {
        t.error = QStringLiteral("Çalışma kitabının ilk sayfası okunamadı: %1").arg(zip.error());
        return t;
    }
    QXmlStreamReader r(xml);
    int row = -1, column = -1;
    QString type;
    Cell cell;
    bool inCell = false;
    // Files leave out empty rows and cells, so the gaps are filled to keep each index equal to its
    // place in the sheet: a first cell at C5 makes five rows and gives the fifth three cells. A
    // second cell at the same place replaces the first.
    auto put = [&] {
        if (row < 0 || column < 0)
            return;
        while (t.rows.size() <= row)
            t.rows.append(Row());
        Row& cells = t.rows[row];
        while (cells.size() <= column)
            cells.append(Cell());
        cells[column] = cell;
    };
    int nextRow = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"row") {
                const QStringView n = r.attributes().value(QStringLiteral("r"));
                // A row without a number follows the one before it: after row "5" (index 4) comes
                // index 5.
                row = n.isEmpty() ? nextRow : n.toInt() - 1;
                nextRow = row + 1;
                // Back before the first column, so that a cell without a reference, which only
                // steps on by one, starts at column 0.
                column = -1;
            } else if (r.name() == u"c") {
                const QStringView ref = r.attributes().value(QStringLiteral("r"));
                if (!ref.isEmpty()) {
                    row = rowOf(ref);
                    column = columnOf(ref);
                } else {
                    ++column;
                }
                type = r.attributes().value(QStringLiteral("t")).toString();
                cell = Cell();
                inCell = true;
            } else if (inCell && r.name() == u"v") {
                const QString v = r.readElementText();
                // For a shared string v is an index, and one outside the list gives an empty text.
                // For a formula v is the result last saved; the formula itself is not read.
                if (type == u"s")
                    cell.text = shared.value(v.toInt());
                else if (type == u"b")
                    cell.text = v == u"1" ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
                else
                    cell.text = v;
                // No type means numeric in this format. A formula's text result, an error or a
                // boolean has a type of its own and is not marked as a number.
                cell.number = type.isEmpty() || type == u"n";
            } else if (inCell && r.name() == u"t") {
                cell.text += r.readElementText(); // an inline string
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // A cell without a value also ends here and is stored empty, so a row may reach
            // further than its last filled cell.
            put();
            inCell = false;
        }
    }
    // Rows read before the damage stay in the table, but the error makes ok() false, and callers
    // go by that.
    if (r.hasError())
        t.error = QStringLiteral("Çalışma kitabının ilk sayfası bozuk: %1").arg(r.errorString());
    return t;
}

Table readTable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Table t;
        t.error = QStringLiteral("Dosya açılamadı: %1\r%2").arg(path, f.errorString());
        return t;
    }
    const QByteArray bytes = f.readAll();
    // The content decides and not the name, so a workbook saved with a .csv ending is still read
    // as one.
    if (bytes.startsWith("PK\x03\x04"))
        return readXlsx(bytes);
    // The signature of the compound file that old Excel workbooks are kept in; without this test
    // its bytes would go on to readCsv() as text.
    if (bytes.startsWith("\xD0\xCF\x11\xE0")) {
        Table t;
        t.error = QStringLiteral("Eski Excel (.xls) dosyaları okunamaz: dosyayı Excel'de .xlsx ya da .csv olarak "
                                 "kaydedin.");
        return t;
    }
    return readCsv(bytes);
}

} // namespace pricelist
