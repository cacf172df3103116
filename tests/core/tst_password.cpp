// ctest-label: unit
// Password hashes and generated passwords.

#include "core/Password.h"

#include <QSet>
#include <QTest>

namespace password = core::password;

class TestPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << "gizli123";
        QTest::newRow("turkish letters and blanks") << "Şifre ğüı İŞ 7";
        QTest::newRow("empty") << "";
    }

    void roundTrip()
    {
        QFETCH(QString, plain);
        const QString stored = password::hash(plain);
        QVERIFY(password::isHash(stored));
        QVERIFY(stored.size() < password::maxHashLength);
        QVERIFY(!stored.contains(plain) || plain.isEmpty());
        QVERIFY(password::verify(stored, plain));
    }

    void onlyTheExactPasswordMatches_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("lower case") << "kasa1";
        QTest::newRow("upper case") << "KASA1";
        QTest::newRow("trailing blank") << "Kasa1 ";
        QTest::newRow("leading blank") << " Kasa1";
        QTest::newRow("empty") << "";
    }

    void onlyTheExactPasswordMatches()
    {
        QFETCH(QString, attempt);
        static const QString stored = password::hash("Kasa1");
        QVERIFY(password::verify(stored, "Kasa1"));
        QVERIFY(!password::verify(stored, attempt));
    }

    void emptyAndClearTextStoredValues()
    {
        QVERIFY(password::verify("", ""));
        QVERIFY(!password::verify("", "x"));
        QVERIFY(!password::verify("", " "));
        // No clear-text passwords are accepted, not even an exact copy.
        QVERIFY(!password::isHash("gizli"));
        QVERIFY(!password::verify("gizli", "gizli"));
        QVERIFY(!password::verify("gizli", ""));
        // Typing the stored hash does not log in; a damaged hash matches nothing.
        const QString stored = password::hash("gizli");
        QVERIFY(!password::verify(stored, stored));
        QString damaged = stored;
        damaged.chop(3);
        QVERIFY(!password::verify(damaged, "gizli"));
    }

    void hashesAreSalted()
    {
        const QString a = password::hash("aynı");
        const QString b = password::hash("aynı");
        QVERIFY(a != b);
        QVERIFY(password::verify(a, "aynı"));
        QVERIFY(password::verify(b, "aynı"));
    }

    void generatedPasswords()
    {
        QCOMPARE(password::generate().size(), 12);
        QCOMPARE(password::generate(0), QString());
        QVERIFY(password::generate() != password::generate());

        const QString many = password::generate(3000);
        QCOMPARE(many.size(), 3000);
        QSet<QChar> seen;
        for (const QChar c : many) {
            QVERIFY2(c.unicode() < 128 && c.isLetterOrNumber(), qPrintable(QString(c)));
            QVERIFY2(!QStringLiteral("0Oo1lI").contains(c), qPrintable(QString(c)));
            seen.insert(c);
        }
        QVERIFY2(seen.size() > 45, qPrintable(QString::number(seen.size()))); // the whole alphabet is used

        const QString generated = password::generate();
        QVERIFY(password::verify(password::hash(generated), generated));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
