// ctest-label: gui
// The scripted prompter that desk tests rely on, and the real prompter
// driven offscreen: what the user sees (captions, line breaks, Turkish
// buttons) and what each answer returns.

#include "ui/screens/QtPrompter.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

using ui::Icon;
using ui::ScriptedPrompter;
using Asked = ui::ScriptedPrompter::Asked;

namespace {

// Runs act on the modal dialog of type D once the call under test shows it.
// act must close the dialog; observations are checked after the call returns.
template <class D>
void whenShown(std::function<void(D*)> act, int tries = 200)
{
    // The zero timer fires from the event loop that the blocking call starts, so whenShown must be
    // called before the call under test, in the same thread. act is copied into the lambda and so
    // survives each new attempt, but whatever it captures by reference must live until the dialog
    // has closed.
    QTimer::singleShot(0, qApp, [act, tries] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            act(dialog);
        } else if (tries > 0) {
            // Each attempt uses one pass of the event loop, not a fixed time: with tries at 200
            // the dialog is looked for 201 times at most, the last time with tries at 0.
            whenShown<D>(act, tries - 1);
        } else {
            // No dialog came up. Close whatever is modal so the test ends instead of hanging.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
        }
    });
}

// The captions come back sorted, so comparisons do not depend on the order in which a platform's
// style lays its buttons out.
QStringList buttonTexts(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (QAbstractButton* b : buttons)
        texts.append(b->text());
    // QString sorts by character code, not by the Turkish alphabet: İ (U+0130) comes after every
    // ASCII letter, so an expected list reads Tamam, İptal.
    texts.sort();
    return texts;
}

// Matches the whole caption exactly, so a '&' key mark or a stray space counts as a different
// button. The result can be null; callers then reject the dialog, since leaving it open would
// block the test.
QAbstractButton* buttonWithText(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace

// The scripted slots call the prompter directly and read its record back. The slots that open a
// dialog first arm whenShown, then make the blocking call, and compare what was noted once it has
// returned. Qt Test runs a slot once for each row of the slot with the same name and _data.
class TestPrompter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ScriptedPrompter
    void scriptedRecordsEverythingInOrder();
    void scriptedAnswersComeFromTheirOwnQueues();
    void scriptedUnansweredQuestionFails();
    void scriptedClearKeepsAnswers();

    // QtPrompter
    void displayTextTurnsCarriageReturnsIntoLineBreaks();
    void fileFilter_data();
    void fileFilter();
    void messageShowsTextTitleAndTamam();
    void question_data();
    void question();
    void input_data();
    void input();
    void openFile_data();
    void openFile();
};

// Six calls are made against three queued answers, so this covers both an answered call and the
// fallback of input and openFile. A question has no such fallback.
void TestPrompter::scriptedRecordsEverythingInOrder()
{
    ScriptedPrompter p;
    p.answerQuestion(true);
    p.answerInput(QStringLiteral("250"));
    p.answerFile(QStringLiteral("/tmp/resim.bmp"));
    // The count runs over all three queues: one question, one input and one file make 3. The
    // message below uses up none of them.
    QCOMPARE(p.remainingAnswers(), 3);

    p.message(QStringLiteral("ürün fiyatını boş geçemezsiniz"));
    QVERIFY(p.question(QStringLiteral("Aktif Fis Silinecek"), QStringLiteral("Fis Silme"), Icon::Warning));
    QCOMPARE(p.input(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik ")),
             QStringLiteral("250"));
    QCOMPARE(p.input(QStringLiteral("Şifre"), QStringLiteral("Parola"), QStringLiteral("eski"), true),
             QStringLiteral("eski")); // nothing queued: the default, as Cancel gives
    QCOMPARE(p.openFile(QStringLiteral("Resim seç"), QStringLiteral("/resim"), QStringLiteral("Bmp resim|*.bmp")),
             QStringLiteral("/tmp/resim.bmp"));
    QCOMPARE(p.openFile(QStringLiteral("Resim seç"), QStringLiteral("/resim"), QStringLiteral("Bmp resim|*.bmp")),
             QString()); // nothing queued: cancelled
    QCOMPARE(p.remainingAnswers(), 0);

    // Entries stand in call order, so a[0] is the message and a[5] the second openFile.
    const QList<Asked>& a = p.asked();
    QCOMPARE(a.size(), 6);
    QCOMPARE(a[0].kind, Asked::Message);
    // The call gave neither title nor icon: the record holds the defaults, an empty title and
    // Information.
    QCOMPARE(a[0].icon, Icon::Information);
    QCOMPARE(a[0].title, QString());
    QCOMPARE(a[1].kind, Asked::Question);
    QCOMPARE(a[1].title, QStringLiteral("Fis Silme"));
    QCOMPARE(a[1].icon, Icon::Warning);
    QCOMPARE(a[2].kind, Asked::Input);
    QCOMPARE(a[2].title, QStringLiteral("Agirlik girisi "));
    QCOMPARE(a[2].text, QStringLiteral("Gram Olarak Agirlik "));
    QVERIFY(!a[2].masked);
    QCOMPARE(a[3].defaultValue, QStringLiteral("eski"));
    QVERIFY(a[3].masked);
    // A file request has no fields of its own: the starting folder is kept as defaultValue and the
    // filter as text, still in the '|' form the caller passed.
    QCOMPARE(a[4].kind, Asked::File);
    QCOMPARE(a[4].title, QStringLiteral("Resim seç"));
    QCOMPARE(a[4].defaultValue, QStringLiteral("/resim"));
    QCOMPARE(a[4].text, QStringLiteral("Bmp resim|*.bmp"));

    // One text for each call, answered or not, which is why the filter stands here twice.
    QCOMPARE(p.texts(), (QStringList{QStringLiteral("ürün fiyatını boş geçemezsiniz"),
                                     QStringLiteral("Aktif Fis Silinecek"),
                                     QStringLiteral("Gram Olarak Agirlik "), QStringLiteral("Parola"),
                                     QStringLiteral("Bmp resim|*.bmp"), QStringLiteral("Bmp resim|*.bmp")}));
}

void TestPrompter::scriptedAnswersComeFromTheirOwnQueues()
{
    ScriptedPrompter p;
    p.answerInput(QStringLiteral("a"));
    p.answerQuestion(false);
    p.answerInput(QStringLiteral("b"));
    p.answerQuestion(true);

    // Each kind takes its answers first in, first out, whatever order they were queued in.
    QCOMPARE(p.question(QStringLiteral("q1"), {}), false);
    QCOMPARE(p.input({}, QStringLiteral("i1"), QStringLiteral("x")), QStringLiteral("a"));
    QCOMPARE(p.input({}, QStringLiteral("i2"), QStringLiteral("x")), QStringLiteral("b"));
    // Both queued inputs are spent by now, so the default comes back, and the question answer
    // still waiting is not touched.
    QCOMPARE(p.input({}, QStringLiteral("i3"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(p.question(QStringLiteral("q2"), {}), true);
    QCOMPARE(p.remainingAnswers(), 0);
}

// Answers of the other two kinds are queued on purpose: a question must throw rather than borrow
// one of them or assume a Yes or No.
void TestPrompter::scriptedUnansweredQuestionFails()
{
    ScriptedPrompter p;
    p.answerInput(QStringLiteral("not for a question"));
    p.answerFile(QStringLiteral("/tmp/x.bmp"));
    QString what;
    try {
        p.question(QStringLiteral("Ana menüye dönmek İstiyormusunuz"), QStringLiteral("Dikkat"));
        // QFAIL notes the failure and returns from the slot; it is reached only if question() gave
        // an answer instead of throwing.
        QFAIL("an unanswered question must throw");
    } catch (const std::logic_error& e) {
        what = QString::fromStdString(e.what());
    }
    // The exception has to quote the question, so that a failing desk test tells which answer it
    // forgot to queue.
    QVERIFY2(what.contains(QStringLiteral("Ana menüye dönmek İstiyormusunuz")), qPrintable(what));
    // The question is still on the record, and no other answer was spent on it.
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Ana menüye dönmek İstiyormusunuz")});
    QCOMPARE(p.remainingAnswers(), 2);
}

// clear() empties the record only. A test can therefore queue its answers, drop what the set-up
// asked, and then check just the part it is about.
void TestPrompter::scriptedClearKeepsAnswers()
{
    ScriptedPrompter p;
    p.answerQuestion(true);
    p.message(QStringLiteral("before"));
    p.clear();
    QVERIFY(p.asked().isEmpty());
    QCOMPARE(p.remainingAnswers(), 1);
    QVERIFY(p.question(QStringLiteral("after"), {}));
    QCOMPARE(p.texts(), QStringList{QStringLiteral("after")});
}

void TestPrompter::displayTextTurnsCarriageReturnsIntoLineBreaks()
{
    QCOMPARE(ui::displayText(QStringLiteral("HIZLISATIS EKRANINDA BU FONKSİYONU \rKULLANAMAZSINIZ")),
             QStringLiteral("HIZLISATIS EKRANINDA BU FONKSİYONU \nKULLANAMAZSINIZ"));
    // A "\r\n" pair must give one break, not two: the four letters end up on four lines with no
    // blank line between them.
    QCOMPARE(ui::displayText(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

void TestPrompter::fileFilter_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one pair") << QStringLiteral("Bmp resim|*.bmp") << QStringLiteral("Bmp resim (*.bmp)");
    // The parts are taken two by two, a label and then its patterns, and Qt wants ";;" between the
    // finished filters.
    QTest::newRow("two pairs") << QStringLiteral("Bmp resim|*.bmp|Tüm dosyalar|*.*")
                               << QStringLiteral("Bmp resim (*.bmp);;Tüm dosyalar (*.*)");
    // Inside one filter the patterns are parted by ';' in the given form but by a space in Qt's.
    QTest::newRow("several patterns") << QStringLiteral("Resimler|*.bmp;*.jpg")
                                      << QStringLiteral("Resimler (*.bmp *.jpg)");
    // Text without a '|' passes through unchanged, so callers may use either form.
    QTest::newRow("already Qt") << QStringLiteral("Images (*.png *.bmp)") << QStringLiteral("Images (*.png *.bmp)");
    QTest::newRow("empty") << QString() << QString();
}

void TestPrompter::fileFilter()
{
    QFETCH(QString, given);
    QFETCH(QString, qt);
    QCOMPARE(ui::qtFileFilter(given), qt);
}

void TestPrompter::messageShowsTextTitleAndTamam()
{
    QWidget parent;
    ui::QtPrompter prompter(&parent);
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The lambda only notes what it sees. A QCOMPARE failing in here would return from the lambda
    // alone, before the box is closed, and message() would go on waiting.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = buttonTexts(box->buttons());
        QTest::keyClick(box, Qt::Key_Escape); // the only button answers Escape too
    });
    prompter.message(QStringLiteral("son hakkınız yanlış değer girerseniz\rprogram kapatılaçak !!!!"),
                     QStringLiteral(" Uyarı "), Icon::Error);
    QCOMPARE(title, QStringLiteral(" Uyarı "));
    QCOMPARE(text, QStringLiteral("son hakkınız yanlış değer girerseniz\nprogram kapatılaçak !!!!"));
    // Icon::Error is shown as Qt's Critical icon.
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QStringList{QStringLiteral("Tamam")});
}

// The two key rows fix the keyboard's meaning: Escape must answer No and Enter must answer Yes,
// without a button being clicked.
void TestPrompter::question_data()
{
    QTest::addColumn<QString>("answer"); // a button's text, or "Escape" / "Enter"
    QTest::addColumn<bool>("yes");
    QTest::newRow("Evet") << QStringLiteral("Evet") << true;
    QTest::newRow("Hayır") << QStringLiteral("Hayır") << false;
    QTest::newRow("Escape is No") << QStringLiteral("Escape") << false;
    QTest::newRow("Enter is Yes") << QStringLiteral("Enter") << true;
}

void TestPrompter::question()
{
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QWidget parent;
    ui::QtPrompter prompter(&parent);
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = buttonTexts(box->buttons());
        // The keys go to the box itself, so its escape and default buttons are what is tested. If
        // no button has the wanted caption the box is rejected, which ends the call and leaves the
        // failure to the comparisons below.
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (QAbstractButton* b = buttonWithText(box, answer))
            b->click();
        else
            box->reject();
    });
    const bool result = prompter.question(
        QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN SATIŞ \r FİYATINDA DEGİŞİKLİK YAPAMAZSINIZ"),
        QStringLiteral("Satış fiyatı degişikligi"), Icon::Warning);
    QCOMPARE(title, QStringLiteral("Satış fiyatı degişikligi"));
    QCOMPARE(text, QStringLiteral("SATIŞ FİŞLERİNİ KAPATMADAN SATIŞ \n FİYATINDA DEGİŞİKLİK YAPAMAZSINIZ"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır")}));
    QCOMPARE(result, yes);
}

// input() and offer() differ only when cancelled: İptal gives the default back from input() ("0",
// although 1250 was typed) but an empty string from offer() (not "22,50"). A caller of offer() can
// thus tell a refusal from an accepted default.
void TestPrompter::input_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("typed");  // empty: leave the field as it is
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("offered"); // offer(): the default is an offer
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed, Tamam") << QString() << QStringLiteral("1250") << QStringLiteral("Tamam") << false
                                  << false << QStringLiteral("1250");
    QTest::newRow("typed, İptal gives the default")
        << QStringLiteral("0") << QStringLiteral("1250") << QStringLiteral("İptal") << false << false
        << QStringLiteral("0");
    QTest::newRow("untouched, Tamam gives the default")
        << QStringLiteral("ADET") << QString() << QStringLiteral("Tamam") << false << false << QStringLiteral("ADET");
    QTest::newRow("masked") << QString() << QStringLiteral("gizli") << QStringLiteral("Tamam") << true << false
                            << QStringLiteral("gizli");
    QTest::newRow("offer, Tamam takes it") << QStringLiteral("22,50") << QString() << QStringLiteral("Tamam")
                                           << false << true << QStringLiteral("22,50");
    QTest::newRow("offer, typed over") << QStringLiteral("22,50") << QStringLiteral("20") << QStringLiteral("Tamam")
                                       << false << true << QStringLiteral("20");
    QTest::newRow("offer, İptal gives nothing")
        << QStringLiteral("22,50") << QString() << QStringLiteral("İptal") << false << true << QString();
}

void TestPrompter::input()
{
    QFETCH(QString, defaultValue);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, masked);
    QFETCH(bool, offered);
    QFETCH(QString, expected);
    QWidget parent;
    ui::QtPrompter prompter(&parent);
    QString title, label, shownDefault;
    QStringList buttons;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        // Read before anything is typed below; afterwards it would hold the typed text instead of
        // the default.
        shownDefault = dialog->textValue();
        echo = dialog->textEchoMode();
        // Without a button box the list stays empty and the comparison of captions fails after the
        // call.
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            buttons = buttonTexts(box->buttons());
        if (!typed.isEmpty()) {
            auto* edit = dialog->findChild<QLineEdit*>();
            // Typing alone could add to the default, so that "22,50" and "20" ran together;
            // clearing first leaves exactly the typed text.
            edit->clear();
            QTest::keyClicks(edit, typed);
        }
        if (QAbstractButton* b = buttonWithText(dialog, button))
            b->click();
        else
            dialog->reject();
    });
    // offer() takes no masked argument, so rows with offered set must keep masked false, or the
    // echo mode check below would expect a password field.
    const QString result =
        offered ? prompter.offer(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak\rAgirlik "), defaultValue)
                : prompter.input(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak\rAgirlik "),
                                 defaultValue, masked);
    QCOMPARE(title, QStringLiteral("Agirlik girisi "));
    QCOMPARE(label, QStringLiteral("Gram Olarak\nAgirlik "));
    QCOMPARE(shownDefault, defaultValue);
    QCOMPARE(echo, masked ? QLineEdit::Password : QLineEdit::Normal);
    QCOMPARE(buttons, (QStringList{QStringLiteral("Tamam"), QStringLiteral("İptal")}));
    QCOMPARE(result, expected);
}

void TestPrompter::openFile_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The picture is a real file, though an empty one, because a file dialog set to choose existing
// files does not accept a name that is not on the disk. The temporary folder is removed with its
// contents when dir goes out of scope.
void TestPrompter::openFile()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("resim.bmp"));
    QFile f(picture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    QWidget parent;
    ui::QtPrompter prompter(&parent);
    QString title, folder;
    QStringList filters;
    // Title, folder and filters are noted before the dialog is accepted or rejected, so both rows
    // check them alike.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        if (accept) {
            dialog->selectFile(picture);
            QMetaObject::invokeMethod(dialog, "accept"); // protected in QFileDialog, a slot all the same
        } else {
            dialog->reject();
        }
    });
    const QString chosen = prompter.openFile(QStringLiteral("Resim seç"), dir.path(), QStringLiteral("Bmp resim|*.bmp"));
    QCOMPARE(title, QStringLiteral("Resim seç"));
    // Both sides are made absolute, so that only the folder counts and not how its path was
    // written.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(filters, QStringList{QStringLiteral("Bmp resim (*.bmp)")});
    // Cancelling gives an empty string, as the scripted prompter does when no file is queued.
    QCOMPARE(chosen, accept ? picture : QString());
}

// Creates the QApplication before any slot runs; the widgets need it, and whenShown ties its
// timers to it through qApp.
QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
