// ctest-label: gui
// "lanipögren": which address is shown for what the resolver and the network
// interfaces report, the message when there is none, asking twice, and the
// window's keys and picture.

#include "admin/LanAddressDesk.h"
#include "admin/screens/LanAddressWindow.h"
#include "ui/ScriptedPrompter.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using admin::LanAddressDesk;

namespace {

// Checks which of a computer's addresses is chosen for display, first on the desk alone and then
// through its window. A fake resolver supplies the host name, the resolved addresses and the
// interface addresses as texts, which are turned into QHostAddress values on each call, so a test
// can change them between two searches. The desk takes the resolver and a scripted prompter; the
// prompter records the message shown when no address is found. The table-driven test covers the
// order of preference, and the others cover repeated searches and the window's keys, labels and
// ways of closing.
QList<QHostAddress> addresses(const QStringList& texts)
{
    QList<QHostAddress> list;
    for (const QString& t : texts)
        list << QHostAddress(t);
    return list;
}

// Answers with whatever the test has put in its lists and keeps a record of the names asked for.
// The desk and window are built on it, so it is declared before them and outlives them.
struct FakeResolver : admin::HostResolver {
    QString hostName = QStringLiteral("kasa1");
    QStringList resolved;
    QStringList interfaces;
    QStringList asked; // host names resolved, in order

    QString localHostName() override { return hostName; }
    QList<QHostAddress> resolve(const QString& name) override
    {
        // Noted before the answer is made, so a lookup that finds nothing is counted too.
        asked << name;
        return addresses(resolved);
    }
    QList<QHostAddress> interfaceAddresses() override { return addresses(interfaces); }
};

} // namespace

class LanAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is one run of addressShown. Together the rows fix the order: the resolver's first
    // usable IPv4, then the interfaces' first IPv4, then an IPv6 address; loopback addresses are
    // passed over throughout.
    void addressShown_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QStringList>("resolved");
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<QString>("shown");
        // Used where the interfaces should offer nothing usable, so that an address shown can only
        // have come from the resolver.
        const QStringList loopbackOnly{QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
        QTest::newRow("several: the resolver's first")
            << "kasa1" << QStringList{"192.168.1.7", "10.0.0.5"} << QStringList{"10.0.0.5", "192.168.1.7"}
            << "192.168.1.7";
        QTest::newRow("host name on 127.0.1.1 (Debian)")
            << "kasa1" << QStringList{"127.0.1.1", "192.168.1.9"} << loopbackOnly << "192.168.1.9";
        QTest::newRow("only loopback: the interfaces' first IPv4")
            << "kasa1" << QStringList{"127.0.1.1", "::1"}
            << QStringList{"127.0.0.1", "fe80::1", "2001:db8::9", "10.1.2.3", "192.168.5.5"} << "10.1.2.3";
        QTest::newRow("IPv4 before an earlier IPv6")
            << "kasa1" << QStringList{"2001:db8::5", "192.168.1.7"} << loopbackOnly << "192.168.1.7";
        QTest::newRow("an interface's IPv4 before the resolver's IPv6")
            << "kasa1" << QStringList{"2001:db8::5"} << QStringList{"::1", "10.0.0.2"} << "10.0.0.2";
        // fe80::2 comes first but is link-local, of use only together with an interface, so the
        // global address is expected.
        QTest::newRow("IPv6 only") << "kasa1" << QStringList{"fe80::2", "2001:db8::5"} << loopbackOnly
                                   << "2001:db8::5";
        // An IPv4-mapped address counts as IPv4 and is shown in its dotted form, without the
        // ::ffff: prefix.
        QTest::newRow("IPv4 written as IPv6") << "kasa1" << QStringList{"::ffff:192.168.1.20"} << loopbackOnly
                                              << "192.168.1.20";
        QTest::newRow("no host name") << "" << QStringList{"192.168.1.7"} << QStringList{"172.16.0.4"}
                                      << "172.16.0.4";
        QTest::newRow("nothing") << "kasa1" << QStringList{} << loopbackOnly << "";
        QTest::newRow("nothing at all") << "kasa1" << QStringList{} << QStringList{} << "";
    }

    // Checks one row: the address, the host name, the lookups made and the messages. An empty
    // expected address means that exactly one error message must have been shown; otherwise there
    // must be none.
    void addressShown()
    {
        QFETCH(QString, hostName);
        QFETCH(QStringList, resolved);
        QFETCH(QStringList, interfaces);
        QFETCH(QString, shown);
        FakeResolver resolver;
        resolver.hostName = hostName;
        resolver.resolved = resolved;
        resolver.interfaces = interfaces;
        ui::ScriptedPrompter prompter;
        LanAddressDesk desk(resolver, prompter);
        QCOMPARE(desk.address(), QString()); // empty until asked
        desk.findAddress();
        QCOMPARE(desk.address(), shown);
        QCOMPARE(desk.hostName(), hostName); // beside the address, found or not
        // One search makes one lookup with the name unchanged, and none when the name is empty.
        QCOMPARE(resolver.asked, hostName.isEmpty() ? QStringList() : QStringList{hostName});
        if (shown.isEmpty()) {
            QCOMPARE(prompter.texts(), QStringList{LanAddressDesk::notFoundText()});
            QCOMPARE(prompter.asked()[0].icon, ui::Icon::Error);
        } else {
            QVERIFY(prompter.asked().isEmpty());
        }
    }

    // Uses one desk for three searches, to show that nothing carries over from one to the next.
    // The fake's interface list stays empty, so clearing the resolved list leaves no address at
    // all.
    void askingTwiceShowsTheSameAddressAndAFailureClearsIt()
    {
        FakeResolver resolver;
        resolver.resolved = QStringList{QStringLiteral("192.168.1.7"), QStringLiteral("192.168.2.7")};
        ui::ScriptedPrompter prompter;
        LanAddressDesk desk(resolver, prompter);
        desk.findAddress();
        desk.findAddress();
        QCOMPARE(resolver.asked.size(), 2); // looked up again, not remembered
        QCOMPARE(desk.address(), QStringLiteral("192.168.1.7"));
        QVERIFY(prompter.asked().isEmpty());

        resolver.resolved.clear(); // the cable is pulled
        desk.findAddress();
        QCOMPARE(desk.address(), QString());
        // A single text after three searches: the two that succeeded added nothing.
        QCOMPARE(prompter.texts(), QStringList{LanAddressDesk::notFoundText()});
    }

    // Two rows because a window can be closed only once per run; the search before it is the same
    // in both.
    void windowFindsByKeyboardAndClosesByButtonOrPicture_data()
    {
        QTest::addColumn<bool>("byPicture");
        QTest::newRow("Kapat") << false;
        QTest::newRow("picture") << true;
    }

    // Reads the captions before the window is shown, searches with Enter, compares the places of
    // the two result labels, then closes by the way the row names.
    void windowFindsByKeyboardAndClosesByButtonOrPicture()
    {
        QFETCH(bool, byPicture);
        FakeResolver resolver;
        resolver.resolved = QStringList{QStringLiteral("127.0.1.1"), QStringLiteral("192.168.1.7")};
        ui::ScriptedPrompter prompter;
        admin::LanAddressWindow window(resolver, prompter);
        QCOMPARE(window.windowTitle(), QStringLiteral("lanipögren"));
        QStringList captions;
        for (const QLabel* l : window.findChildren<QLabel*>())
            captions << l->text();
        QVERIFY(captions.contains(QStringLiteral("lan ip")));
        // The & that marks the shortcut letter is taken out, so the caption is compared whatever
        // letter is chosen.
        QCOMPARE(window.findButton()->text().remove(u'&'), QStringLiteral("Lan ip ögren"));
        QCOMPARE(window.closeButton()->text().remove(u'&'), QStringLiteral("Kapat"));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(captions.contains(QStringLiteral("Bilgisayar adı")));
        // Opening the window does not search; both labels stay empty until the key is pressed.
        QCOMPARE(window.addressLabel()->text(), QString());
        QCOMPARE(window.hostNameLabel()->text(), QString());
        QTest::keyClick(&window, Qt::Key_Return); // "Lan ip ögren" is the default button
        QCOMPARE(window.addressLabel()->text(), QStringLiteral("192.168.1.7"));
        QCOMPARE(window.hostNameLabel()->text(), QStringLiteral("kasa1"));
        // On the same line as the address, after it.
        const QPoint address = window.addressLabel()->mapTo(&window, QPoint(0, 0));
        // Both corners are mapped to the window, since positions relative to different parents
        // could not be compared.
        const QPoint host = window.hostNameLabel()->mapTo(&window, QPoint(0, 0));
        QCOMPARE(host.y(), address.y());
        // The name has to start beyond the middle of the address label, which rules out the two
        // lying on top of each other without fixing the exact spacing.
        QVERIFY(host.x() > address.x() + window.addressLabel()->width() / 2);
        const QString grabs = qEnvironmentVariable("ROZEZO_GRAB_DIR");
        if (!grabs.isEmpty())
            window.grab().save(grabs + QStringLiteral("/lanaddress.png"));

        if (byPicture)
            window.picture()->click();
        else
            window.closeButton()->click();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(LanAddressTest)
#include "tst_lanaddress.moc"
