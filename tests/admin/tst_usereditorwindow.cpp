// ctest-label: gui
// The window "kullanıcı işlemleri" driven offscreen with real key presses:
// Enter walks the fields (and stops at "Kasa"), the password field never shows
// a stored password, commands answer their keys, and a user without the
// TANIMLAMA right sees no changing command.

#include "core/Dataset.h"
#include "core/Password.h"
#include "session/Rights.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"
#include "admin/screens/UserEditorWindow.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using admin::UserEditorWindow;

namespace {

// The tests compare the prompter's recorded texts with this string as a whole, so the \r between
// the two lines counts as much as the letters.
const QString leaveHint = QStringLiteral("vermek istediniz yetkileri tıklayarak\raktif hale getirin");

// Typed key by key, Turkish letters included (keyClicks knows only ASCII).
void type(QWidget* widget, const QString& text)
{
    // The key code is Qt::Key_unknown, so the character reaches the field only as the event's
    // text; Click sends a press and then a release for it.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Members are destroyed in reverse order, so the window goes before the desk it shows, and the
// desk before the user, the prompter and the database it was built on. Keep that order when adding
// a member.
struct Fixture {
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    ui::ScriptedPrompter prompter;
    session::LoggedInUser user;
    std::unique_ptr<admin::UserEditorDesk> desk;
    std::unique_ptr<UserEditorWindow> window;

    // The argument goes only into the session user's rights; row 1 of SIFRE stores 'True' for
    // TANIMLAMA in either case. A test passing "False" therefore checks the rights of the
    // logged-in user, not those of the record on screen.
    explicit Fixture(const QString& tanimlama = QStringLiteral("True"))
    {
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, AD, KULLANICIADI, SIFRE, TANIMLAMA, STOKGIRISI) "
                                   "values (1, 'BAKKAL', 'patron', '', 'True', 'True')"));
        // User 2 has a hashed password and 'TRUE' in capitals, unlike the 'True' of user 1, so the
        // tests can see that both spellings count as granted and that a stored hash stays out of
        // the password field.
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, AD, KULLANICIADI, SIFRE, TAHSILAT) "
                                   "values (2, 'BAKKAL', 'ayse', :p, 'TRUE')"),
                 {{QStringLiteral("p"), core::password::hash(QStringLiteral("ayse1"))}});
        user.id = 1;
        user.userName = QStringLiteral("patron");
        user.rights = session::Rights({{session::right::Tanimlama, tanimlama}});
        desk = std::make_unique<admin::UserEditorDesk>(c, user, prompter);
        window = std::make_unique<UserEditorWindow>(*desk);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // Finds a child by object name and widget type. A wrong name or type aborts the whole run
    // through qFatal, so callers use the result without a null check.
    template <class W = QWidget>
    W* get(const QString& name) const
    {
        auto* w = window->findChild<W*>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Alt+key on the window; a button's mnemonic releases it a moment later.
    void command(const QString& button, Qt::Key key)
    {
        // The spy has to exist before the key is sent, or a click made at once would be missed.
        // The count is looked at first because wait() waits for a further click and would time out
        // if the one expected had already come.
        QSignalSpy clicked(get<QPushButton>(button), &QPushButton::clicked);
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        QVERIFY(clicked.count() == 1 || clicked.wait());
    }
    QString stored(int id, const QString& column)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while the id
        // is bound.
        return fb::scalar(c, QStringLiteral("select %1 from SIFRE where SIFID = :id").arg(column),
                          {{QStringLiteral("id"), id}})
            .toString();
    }
};

} // namespace

class UserEditorWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterWalksFieldsAndStopsAtKasa()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("kullanıcı işlemleri"));
        QCOMPARE(f.focused(), QStringLiteral("sifid"));
        // Every key goes to whichever widget has the focus at that moment, so a wrong stop fails
        // at that step instead of sending later keys to the wrong field.
        const QStringList walk = {"ad", "soyad", "kullaniciAdi", "sifre", "TANIMLAMA", "STOKGIRISI", "NAKITGIRIS"};
        for (const QString& next : walk) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(f.focused(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.focused(), QStringLiteral("NAKITGIRIS")); // "Kasa": Enter does not move on
        QVERIFY(!f.get<QCheckBox>(QStringLiteral("NAKITGIRIS"))->isChecked());

        // Enter does not leave "NAKITGIRIS", so the walk is restarted by hand at "ALIS". This half
        // uses the keypad's Enter, which is another key code than Key_Return and must walk the
        // fields too.
        f.get(QStringLiteral("ALIS"))->setFocus();
        for (const QString& next : QStringList{"TAHSILAT", "GUNCELLEME", "ODEME", "kaydet"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(f.focused(), next);
        }
        // Leaving the password field (once, by Enter) showed the hint.
        QCoreApplication::processEvents();
        QCOMPARE(f.prompter.texts(), QStringList{leaveHint});
    }

    void passwordFieldSetsNewPasswordAndNeverShowsStored()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        auto* password = f.get<QLineEdit>(QStringLiteral("sifre"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClick(f.window.get(), Qt::Key_PageDown); // next user
        QCOMPARE(f.get<QLineEdit>(QStringLiteral("kullaniciAdi"))->text(), QStringLiteral("ayse"));
        QCOMPARE(f.get<QLabel>(QStringLiteral("kayitSirano"))->text(), QStringLiteral("2"));
        QVERIFY(password->text().isEmpty());
        QVERIFY(f.get<QCheckBox>(QStringLiteral("TAHSILAT"))->isChecked()); // "TRUE" is granted

        password->setFocus();
        type(password, QStringLiteral("Yeni Şifre"));
        // Moving the focus away from the password field brings up the hint compared below. A plain
        // setFocus() does not select the text of a line edit, so " MARKET" is added after "BAKKAL"
        // instead of replacing it.
        f.get(QStringLiteral("ad"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" MARKET"));
        f.command(QStringLiteral("kaydet"), Qt::Key_K); // "&Kaydet"

        // The column holds a hash, so the typed password is checked with verify() instead of being
        // compared as text.
        const QString hash = f.stored(2, QStringLiteral("SIFRE"));
        QVERIFY(core::password::verify(hash, QStringLiteral("Yeni Şifre")));
        QCOMPARE(f.stored(2, QStringLiteral("AD")), QStringLiteral("BAKKAL MARKET"));
        QVERIFY(password->text().isEmpty()); // and the stored hash is not shown either
        QCOMPARE(f.prompter.texts(), QStringList{leaveHint});

        // "Yeni Kayıt" by its key: the proposed id shows and the focus goes to "Rozezo Adı".
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.command(QStringLiteral("yeniKayit"), Qt::Key_Y);
        QCOMPARE(f.get<QLineEdit>(QStringLiteral("sifid"))->text(), QStringLiteral("3"));
        QCOMPARE(f.get<QLineEdit>(QStringLiteral("kullaniciAdi"))->text(), QStringLiteral("fatma"));
        QCOMPARE(f.focused(), QStringLiteral("ad"));
    }

    void withoutRightChangingCommandsHidden()
    {
        Fixture f(QStringLiteral("False"));
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        for (const char* name : {"yeniKayit", "duzenle", "sil", "kaydet"})
            QVERIFY2(!f.get(QString::fromUtf8(name))->isVisible(), name);
        for (const char* name : {"lanIp", "kapat"})
            QVERIFY2(f.get(QString::fromUtf8(name))->isVisible(), name);
        QVERIFY(!f.get(QStringLiteral("TANIMLAMA"))->isEnabled());

        auto* firstName = f.get<QLineEdit>(QStringLiteral("ad"));
        firstName->setFocus();
        QTest::keyClicks(firstName, QStringLiteral("X"));
        // The key must neither change the text nor put the dataset into an editing state; a field
        // that only restored its text would still fail on the state.
        QCOMPARE(firstName->text(), QStringLiteral("BAKKAL"));
        QCOMPARE(f.window->desk().users().state(), core::Dataset::State::Browse);

        QSignalSpy closed(f.window.get(), &UserEditorWindow::keyboardReturned);
        f.command(QStringLiteral("kapat"), Qt::Key_P); // "Ka&pat"
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f.window->isVisible());
    }
};

QTEST_MAIN(UserEditorWindowTest)
#include "tst_usereditorwindow.moc"
