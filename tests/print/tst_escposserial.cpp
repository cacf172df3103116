// ctest-label: device
// An ESC/POS printer on a serial port (a socat pair of pseudo-terminals):
// the port is set raw before writing, so the receipt's line feeds stay line
// feeds and every byte value arrives as it was sent, even where the line was
// left in the terminal's cooked mode.

#include "Pty.h"
#include "print/PrinterLink.h"

#include <QtTest>

class TestEscPosSerial : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rawBytes();
};

void TestEscPosSerial::rawBytes()
{
    pty::PtyPair pair;
    if (!pair.ready())
        QSKIP("socat made no pair of pseudo-terminals");
    pty::Line test(pair.testEnd);
    QVERIFY(test.isOpen());
    {
        // Cooked, as a terminal starts: LF would leave as CR LF, CR as LF.
        const int fd = ::open(QFile::encodeName(pair.simEnd).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        termios t;
        QVERIFY(::tcgetattr(fd, &t) == 0);
        t.c_oflag |= OPOST | ONLCR | OCRNL;
        QVERIFY(::tcsetattr(fd, TCSANOW, &t) == 0);
        ::close(fd);
    }
    QByteArray bytes = "\x1b@\x1bt\x0dKasa\n\r\n";
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    QCOMPARE(printing::sendToPrinter(pair.simEnd, bytes, 19200), QString());
    QCOMPARE(test.read(5000, bytes.size()).toHex(' '), bytes.toHex(' '));
}

QTEST_GUILESS_MAIN(TestEscPosSerial)
#include "tst_escposserial.moc"
