// ctest-label: unit
// The MJPEG stream reader on the ways cameras write multipart/x-mixed-replace,
// with the bytes arriving whole or in pieces of any size.

#include "MultipartReader.h"

#include <QTest>

using kamera::MultipartReader;

class TestMultipart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boundaryOfContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("boundary");
        QTest::newRow("plain") << QByteArray("multipart/x-mixed-replace; boundary=frame") << QByteArray("frame");
        QTest::newRow("no space, capital") << QByteArray("multipart/x-mixed-replace;Boundary=Kare01")
                                           << QByteArray("Kare01");
        QTest::newRow("quoted, with dashes") << QByteArray("multipart/x-mixed-replace; boundary=\"--myboundary\"")
                                             << QByteArray("--myboundary");
        QTest::newRow("after another parameter")
            << QByteArray("multipart/x-mixed-replace; charset=x; boundary=ipcam") << QByteArray("ipcam");
        QTest::newRow("none") << QByteArray("multipart/x-mixed-replace") << QByteArray();
    }

    void boundaryOfContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, boundary);
        QCOMPARE(MultipartReader::boundaryOf(contentType), boundary);
    }

    void partsOfAStream_data()
    {
        QTest::addColumn<QByteArray>("boundary"); // as the Content-Type declares it
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("piece");           // bytes per feed(); 0: all at once
        QTest::addColumn<QByteArray>("first");    // the first part; the others are "two" and "three"

        // Bodies that hold line breaks, dashes and a boundary-like text: only
        // Content-Length can tell where such a part ends.
        const QByteArray withLengths = "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 16\r\n\r\n"
                                       "\xFF\xD8one\r\n--frame\xFF\xD9\r\n"
                                       "--frame\r\ncontent-length:  5\r\n\r\n\xFF\xD8two\r\n"
                                       "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 7\r\n\r\n\xFF\xD8three";
        // Parts that end at the next boundary; some cameras put more dashes before it.
        const QByteArray bare = "preamble\r\n----kare\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8one\r\n"
                                "----kare\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8two\r\n"
                                "----kare\r\n\r\n\xFF\xD8three\r\n----kare--\r\n";
        const QByteArray lfOnly = "--b\nContent-Length: 5\n\n\xFF\xD8one\n--b\n\n\xFF\xD8two\n--b\n\n\xFF\xD8three\n--b\n";
        const QByteArray noHeaders = "--ipcam\r\n\xFF\xD8one\r\n--ipcam\r\n\xFF\xD8two\r\n--ipcam\r\n\xFF\xD8three\r\n--ipcam";
        const QByteArray one = "\xFF\xD8one";
        for (int piece : {0, 1, 7}) {
            const QByteArray p = " in pieces of " + QByteArray::number(piece);
            QTest::newRow("Content-Length" + p) << QByteArray("frame") << withLengths << piece
                                                << QByteArray("\xFF\xD8one\r\n--frame\xFF\xD9");
            QTest::newRow("no lengths, boundary declared with dashes" + p) << QByteArray("--kare") << bare << piece << one;
            QTest::newRow("line ends \\n alone" + p) << QByteArray("b") << lfOnly << piece << one;
            QTest::newRow("no headers" + p) << QByteArray("ipcam") << noHeaders << piece << one;
            QTest::newRow("boundary not declared" + p) << QByteArray() << bare << piece << one;
        }
    }

    void partsOfAStream()
    {
        QFETCH(QByteArray, boundary);
        QFETCH(QByteArray, stream);
        QFETCH(int, piece);
        QFETCH(QByteArray, first);
        MultipartReader reader(boundary);
        QList<QByteArray> parts;
        if (piece == 0) {
            parts = reader.feed(stream);
        } else {
            for (qsizetype at = 0; at < stream.size(); at += piece)
                parts += reader.feed(stream.mid(at, piece));
        }
        QCOMPARE(parts, (QList<QByteArray>{first, "\xFF\xD8two", "\xFF\xD8three"}));
        QVERIFY(!reader.overflowed());
    }

    // A part that never ends (a stream of something else) is given up on at the limit.
    void endlessPartOverflows()
    {
        MultipartReader reader("frame");
        QVERIFY(reader.feed("--frame\r\n\r\n").isEmpty());
        const QByteArray mb(1024 * 1024, 'x');
        for (int i = 0; i * mb.size() <= MultipartReader::kPartLimit; ++i)
            QVERIFY(reader.feed(mb).isEmpty());
        QVERIFY(reader.overflowed());
        QVERIFY(reader.feed("\r\n--frame\r\n\r\nabc\r\n--frame\r\n").isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestMultipart)
#include "tst_multipart.moc"
