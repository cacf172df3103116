#pragma once
// The words of a PDF with their boxes, read back with poppler's
// `pdftotext -bbox`, for tests of printed documents: where a text stands on
// which page, in mm from the sheet's top-left corner.
//
//     const PdfText pdf = PdfText::read(path);
//     QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
//     QCOMPARE(pdf.pageCount(), 2);
//     const auto total = pdf.find(QStringLiteral("Toplam Tutar"), 1);
//     QVERIFY(total);
//     QVERIFY(near(total->box.left(), 5.2));

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace testsupport {

// A stretch of dark pixels down a page, in mm from the sheet's top.
struct DarkSpan {
    double from = 0;
    double to = 0;
    double length() const { return to - from; }
    double middle() const { return (from + to) / 2; }
};

struct PdfWord {
    int page = 0;   // from 1
    int line = 0;   // the line of the page it stands on, from 0 at the top
    QString text;
    QRectF box;     // mm: left = xMin, top = yMin, right = xMax, bottom = yMax
};

class PdfText {
public:
    // Runs pdftotext -bbox on the file; ok() is false (with error()) when it fails.
    static PdfText read(const QString& pdfPath);

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    int pageCount() const { return int(pageSizes_.size()); }
    QSizeF pageSize(int page) const;          // mm
    // 0: every page. In reading order: the lines of a page from the top (words
    // whose tops lie within a third of their height of each other share a
    // line), each line from the left.
    QList<PdfWord> words(int page = 0) const;

    // The first run of neighbouring words on one line that reads `phrase`
    // (words split at blanks), however far apart they stand, with the union
    // of their boxes; page 0 searches every page. nth skips that many earlier runs.
    std::optional<PdfWord> find(const QString& phrase, int page = 0, int nth = 0) const;
    // Every such run.
    QList<PdfWord> findAll(const QString& phrase, int page = 0) const;
    // A page's words joined by single blanks, for failure messages and "contains" checks.
    QString text(int page = 0) const;
    // The words of the line a found word or run stands on, joined by single blanks.
    QString lineOf(const PdfWord& word) const;

    // A page drawn by pdftoppm in grey at `dpi` (null when that fails), for
    // what has no words: rules and frames.
    static QImage pageImage(const QString& pdfPath, int page, int dpi = 300);
    // The dark stretches (grey below half) down the vertical at x mm of such an image.
    static QList<DarkSpan> darkSpansDown(const QImage& page, double xMm, int dpi = 300);

private:
    void sortIntoLines();

    QString error_;
    QList<QSizeF> pageSizes_;
    QList<PdfWord> words_;
};

// PDFs written by a test into a folder of its own (removed with the object), read back.
//
//     PdfScratch scratch;
//     const PdfText pdf = scratch.write([&](const QString& path) { return writePdf(layout, data, path); });
class PdfScratch {
public:
    // A new file's path is handed to `write`; false from it is a warning, and
    // the result's ok() tells whether there was anything to read. *path, when
    // given, receives the file's path.
    PdfText write(const std::function<bool(const QString& path)>& write, QString* path = nullptr);

private:
    QTemporaryDir dir_;
    int files_ = 0;
};

// Whether a measured length is within tolerance (mm) of the expected one.
inline bool nearMm(double actual, double expected, double tolerance = 0.5)
{
    return actual >= expected - tolerance && actual <= expected + tolerance;
}

} // namespace testsupport
