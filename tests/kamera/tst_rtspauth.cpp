// ctest-label: unit
// The answers to an RTSP camera's password challenge: Basic, and Digest by
// the worked example of RFC 2617 (with and without qop, with opaque).

#include "RtspProbe.h"

#include <QCryptographicHash>
#include <QTest>

// Each row of authorization_data() pairs a camera's challenge with the whole header that must come
// back, and authorization() compares them byte for byte. The expected Digest responses come from
// digest(), which repeats the arithmetic on its own for DESCRIBE. rfcExampleForGet() ties the same
// function to a published result, so a mistake shared by the code and digest() would still show.
class TestRtspAuth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void authorization_data()
    {
        QTest::addColumn<QByteArray>("challenge");
        QTest::addColumn<QByteArray>("expected");

        // Basic depends on the user name and password alone, so neither the realm nor the method
        // or path reappears in the expected value.
        QTest::newRow("Basic") << QByteArray("Basic realm=\"IP Camera\"")
                               << QByteArray("Basic TXVmYXNhOkNpcmNsZSBPZiBMaWZl");
        // RFC 2617, 3.5 (its response 6629fae4...), here for DESCRIBE instead of GET.
        QTest::newRow("Digest, qop=auth, opaque")
            << QByteArray("Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                          "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"")
            << QByteArray("Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
                          "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", uri=\"/dir/index.html\", "
                          "response=\"" + digest(true) + "\", opaque=\"5ccc069c403ebaf9f0171e9517f40e41\", "
                          "qop=auth, nc=00000001, cnonce=\"0a4f113b\"");
        // The scheme name matches in any letter case, and bare values in the challenge come back
        // quoted. Without qop the header must also leave out nc and cnonce.
        QTest::newRow("Digest without qop, unquoted values")
            << QByteArray("DIGEST realm=testrealm@host.com, nonce=dcd98b7102dd2f0e8b11d0f600bfb0c093")
            << QByteArray("Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
                          "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", uri=\"/dir/index.html\", "
                          "response=\"" + digest(false) + "\"");
        // A scheme that cannot be answered gives an empty header.
        QTest::newRow("unknown scheme") << QByteArray("Negotiate abc") << QByteArray();
    }

    void authorization()
    {
        QFETCH(QByteArray, challenge);
        QFETCH(QByteArray, expected);
        // The client nonce is passed in and fixed; a random one would change the qop=auth response
        // on each run.
        QCOMPARE(kamera::rtspAuthorization(challenge, QStringLiteral("Mufasa"), QStringLiteral("Circle Of Life"),
                                           "DESCRIBE", "/dir/index.html", "0a4f113b"),
                 expected);
    }

    // The RFC's own example, by its method GET: the digest arithmetic itself.
    void rfcExampleForGet()
    {
        const QByteArray header = kamera::rtspAuthorization(
            "Digest realm=\"testrealm@host.com\", qop=\"auth\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\"",
            QStringLiteral("Mufasa"), QStringLiteral("Circle Of Life"), "GET", "/dir/index.html", "0a4f113b");
        QVERIFY2(header.contains("response=\"6629fae49393a05397450978507c4ef1\""), header.constData());
    }

private:
    // MD5 digests computed by hand from the RFC's values for DESCRIBE.
    static QByteArray digest(bool qop)
    {
        // toHex() matters: the outer hash joins the inner hashes as lower-case hex text, not as 16
        // raw bytes.
        auto md5 = [](const QByteArray& s) { return QCryptographicHash::hash(s, QCryptographicHash::Md5).toHex(); };
        const QByteArray ha1 = md5("Mufasa:testrealm@host.com:Circle Of Life");
        const QByteArray ha2 = md5("DESCRIBE:/dir/index.html");
        const QByteArray nonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093";
        // The count and client nonce hashed here must equal nc=00000001 and cnonce in the expected
        // header. Without qop both drop out of the sum.
        return qop ? md5(ha1 + ':' + nonce + ":00000001:0a4f113b:auth:" + ha2) : md5(ha1 + ':' + nonce + ':' + ha2);
    }
};

QTEST_APPLESS_MAIN(TestRtspAuth)
#include "tst_rtspauth.moc"
