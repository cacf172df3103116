/*
 * Reads a PDF back as words with their page, line and place in millimetres, so that tests can
 * check what was printed and where. read() runs pdftotext, takes the words from its XML and has
 * sortIntoLines() put them in reading order, on which the phrase search and the line texts rest.
 * For ruled lines, which are not text, a page is turned into a picture by pdftoppm and one column
 * of it measured. Both programs must be found on the path; a failed read is reported through the
 * error text, a failed picture as a null image.
 */
#include "PdfText.h"

#include <QFile>
#include <QTest>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace testsupport {

namespace {

// A PDF point is 1/72 inch and an inch 25.4 mm: an A4 page 595.28 points wide comes out as 210 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

double mmOf(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toDouble() * kMmPerPoint;
}

} // namespace

PdfText PdfText::read(const QString& pdfPath)
{
    PdfText out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdfPath, QStringLiteral("-")});
    // waitForFinished() also returns false when the program could not be started, which
    // errorString() then explains; what the program itself complained of is in its error output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error_ = QStringLiteral("pdftotext failed on %1: %2 %3")
                         .arg(pdfPath, p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        return out;
    }
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            out.pageSizes_ << QSizeF(mmOf(attributes, "width"), mmOf(attributes, "height"));
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            // A page's element comes before its words, so the number of pages met so far is the
            // word's page, counted from 1.
            w.page = int(out.pageSizes_.size());
            w.box = QRectF(QPointF(mmOf(attributes, "xMin"), mmOf(attributes, "yMin")),
                           QPointF(mmOf(attributes, "xMax"), mmOf(attributes, "yMax")));
            w.text = xml.readElementText();
            out.words_ << w;
        }
    }
    // Words read before the XML broke off are kept, so callers have to look at the error before
    // trusting that a word is absent.
    if (xml.hasError())
        out.error_ = QStringLiteral("pdftotext's output does not read: %1").arg(xml.errorString());
    out.sortIntoLines();
    return out;
}

// Needs two sorts: from top to bottom to find the lines, then from left to right within each. Line
// numbers start again at 0 on every page.
void PdfText::sortIntoLines()
{
    std::stable_sort(words_.begin(), words_.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.box.top() < b.box.top();
    });
    int page = 0, line = -1;
    double lineTop = 0;
    for (PdfWord& w : words_) {
        if (w.page != page) {
            page = w.page;
            line = -1;
        }
        // A word opens a new line when it starts more than a third of its height below the line's
        // first word. At a height of 3 mm and a line top of 50, a word at 50.8 still belongs to it
        // and one at 51.2 does not. Small shifts between fonts are so allowed for, without adding
        // up along the line.
        if (line < 0 || w.box.top() - lineTop > w.box.height() / 3) {
            ++line;
            lineTop = w.box.top();
        }
        w.line = line;
    }
    std::stable_sort(words_.begin(), words_.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page)
            return a.page < b.page;
        return a.line != b.line ? a.line < b.line : a.box.left() < b.box.left();
    });
}

QSizeF PdfText::pageSize(int page) const
{
    return page >= 1 && page <= pageSizes_.size() ? pageSizes_.at(page - 1) : QSizeF();
}

// Page 0 stands for all pages, here and in the searches built on it.
QList<PdfWord> PdfText::words(int page) const
{
    QList<PdfWord> out;
    for (const PdfWord& w : words_)
        if (page == 0 || w.page == page)
            out << w;
    return out;
}

// Matches whole words, letter for letter, standing next to each other on one line; a phrase broken
// over two lines is not found. Each hit carries the joined text and a box around all its words.
// Hits may overlap: "A A" is found twice in "A A A".
QList<PdfWord> PdfText::findAll(const QString& phrase, int page) const
{
    const QStringList wanted = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<PdfWord> out;
    if (wanted.isEmpty())
        return out;
    const QList<PdfWord> all = words(page);
    for (qsizetype i = 0; i + wanted.size() <= all.size(); ++i) {
        PdfWord run = all.at(i);
        bool match = true;
        for (qsizetype k = 0; k < wanted.size() && match; ++k) {
            const PdfWord& w = all.at(i + k);
            match = w.text == wanted.at(k) && w.page == run.page && w.line == run.line;
            if (match && k > 0) {
                run.text += QLatin1Char(' ') + w.text;
                run.box = run.box.united(w.box);
            }
        }
        if (match)
            out << run;
    }
    return out;
}

// nth counts from 0 in reading order.
std::optional<PdfWord> PdfText::find(const QString& phrase, int page, int nth) const
{
    const QList<PdfWord> all = findAll(phrase, page);
    if (nth < 0 || nth >= all.size())
        return std::nullopt;
    return all.at(nth);
}

QString PdfText::text(int page) const
{
    QStringList parts;
    for (const PdfWord& w : words(page))
        parts << w.text;
    return parts.join(QLatin1Char(' '));
}

QString PdfText::lineOf(const PdfWord& word) const
{
    QStringList parts;
    for (const PdfWord& w : words_)
        if (w.page == word.page && w.line == word.line)
            parts << w.text;
    return parts.join(QLatin1Char(' '));
}

// With -singlefile the picture is named page.png without a page number, so its name is known
// beforehand. The image is loaded before the temporary folder is removed on return.
QImage PdfText::pageImage(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                                         QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"),
                                         number, QStringLiteral("-singlefile"), pdfPath, base});
    if (!dir.isValid() || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".png"));
}

// dpi must be the one the page was drawn with. At 254 dpi a pixel is 0.1 mm, so dark pixels 100 to
// 104 give a span from 10.0 to 10.5 mm: the end is the first light pixel.
QList<DarkSpan> PdfText::darkSpansDown(const QImage& page, double xMm, int dpi)
{
    const double mmPerPixel = 25.4 / dpi;
    const int x = int(xMm / mmPerPixel);
    QList<DarkSpan> spans;
    if (x < 0 || x >= page.width())
        return spans;
    int start = -1;
    // Runs one step past the last row, which counts as light, so that a span reaching the bottom
    // edge is closed too.
    for (int y = 0; y <= page.height(); ++y) {
        const bool dark = y < page.height() && qGray(page.pixel(x, y)) < 128;
        if (dark && start < 0)
            start = y;
        if (!dark && start >= 0) {
            spans << DarkSpan{start * mmPerPixel, y * mmPerPixel};
            start = -1;
        }
    }
    return spans;
}

PdfText PdfScratch::write(const std::function<bool(const QString& path)>& write, QString* path)
{
    // The counter gives every document a name of its own, so an earlier one stays readable while
    // this object lives.
    const QString file = dir_.filePath(QStringLiteral("document%1.pdf").arg(++files_));
    if (!dir_.isValid() || !write(file))
        qWarning("the PDF %s was not written", qPrintable(file));
    // With ROZEZO_GRAB_DIR set, a copy is kept there to be looked at
    // (pdftoppm), named after the test function.
    const QString keep = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!keep.isEmpty() && QFile::exists(file)) {
        const QString name = QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "pdf");
        const QString copy = keep + u'/' + name + QStringLiteral("-%1.pdf").arg(files_);
        // QFile::copy() does not overwrite, so the copy from an earlier run has to go first.
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
    if (path)
        *path = file;
    return PdfText::read(file);
}

} // namespace testsupport
