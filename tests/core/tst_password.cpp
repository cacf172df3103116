// ctest-label: unit
// Password hashes and generated passwords.

#include "core/Password.h"
#include "core/Text.h"

#include <QSet>
#include <QTest>

#include <cmath>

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

    // Generated passwords are printed once and typed at the login and for the
    // supervisor, often with Caps Lock on: capitals and digits only, nothing
    // that reads as something else on a printout, and no weaker than the
    // 12 characters of 56 that were generated before.
    void generatedPasswordsSurviveCapsLock()
    {
        QCOMPARE(password::generate(0), QString());
        QCOMPARE(password::generate(7).size(), 7);

        static const QString lookAlikes = QStringLiteral("0OoQ1IlLiİıSsZzBb");
        QSet<QString> distinct;
        QSet<QChar> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString p = password::generate();
            QCOMPARE(p.size(), 15);
            distinct.insert(p);
            for (const QChar c : p) {
                const QString what = p + QStringLiteral(": ") + QString(c);
                QVERIFY2((c >= u'A' && c <= u'Z') || (c >= u'2' && c <= u'9'), qPrintable(what));
                QVERIFY2(!lookAlikes.contains(c), qPrintable(what));
                seen.insert(c);
            }
            // Caps Lock (the Turkish way included: i -> İ) changes nothing in it.
            QCOMPARE(core::text::upper(p), p);
        }
        QCOMPARE(distinct.size(), 2000);
        // The whole alphabet is used: 19 letters and the digits 2 to 9.
        QCOMPARE(seen.size(), 27);
        QVERIFY(15 * std::log2(double(seen.size())) >= 12 * std::log2(56.0));

        const QString generated = password::generate();
        QVERIFY(password::verify(password::hash(generated), generated));
        QVERIFY(!password::verify(password::hash(generated), generated.toLower()));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
