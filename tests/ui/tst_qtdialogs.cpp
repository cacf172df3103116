// ctest-label: gui
// Qt's own dialogs as the program opens them, offscreen, after
// ui::setUpQtDialogs with the Turkish locale: the preview's print dialog
// (Ctrl+P), the printer set-up of the windows, the file dialogs to save and
// to open, the colour dialog, each Qt's own and not the desktop's, with its
// title, buttons and labels in the Turkish of Qt's translations and no
// English button left; the file dialogs name a folder and a PDF file in
// their list in Turkish. And the keyboard's Caps Lock under them: off while one
// of Qt's dialogs is up (a print dialog with a file dialog over it too), on
// again after; the program's own input and message boxes and its preview keep
// it on; a Caps Lock that was off is left off. With ROZEZO_GRAB_DIR set, each
// dialog is saved there.

#include "ui/keyboard/CapsLock.h"
#include "ui/screens/Look.h"
#include "ui/screens/PagePreview.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/QtPrompter.h"
#include "ui/screens/WindowPrint.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace ui::report;

namespace {

// A keyboard whose Caps Lock the test reads and sets.
class FakeCapsLock : public ui::CapsLock {
public:
    bool isOn() const override { return on; }
    void switchOn() override
    {
        on = true;
        ++ons;
    }
    void switchOff() override
    {
        on = false;
        ++offs;
    }
    bool on = false;
    int ons = 0, offs = 0;
};

QString plain(QString text)
{
    return text.remove(u'&');
}

// What a dialog shows: its title, the captions of its visible push buttons,
// and the texts of its visible labels and group boxes, without the '&' of
// their keys.
struct Shown {
    QString className;
    QString title;
    QStringList buttons;
    QStringList labels;
    QStringList kinds; // a file dialog's, of the entries in its list
};

// The kinds of entry a file dialog lists, once it has read its folder.
QStringList kindsListed(QWidget* dialog)
{
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return {};
    // A list still short after 5 s is compared as it is.
    (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000);
    QStringList kinds;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        kinds << view->model()->index(row, 2, view->rootIndex()).data().toString();
    return kinds;
}

Shown shownBy(QWidget* dialog)
{
    Shown s{QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), {}, {}, kindsListed(dialog)};
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible())
            s.buttons << plain(b->text());
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty())
            s.labels << plain(l->text());
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
        if (g->isVisible())
            s.labels << plain(g->title());
    return s;
}

// Runs `open`, which shows a modal dialog and waits for it; once the topmost
// modal window is a dialog other than those up before, `look` is called on
// it and it is closed. False when no such dialog came up.
bool whileUp(const std::function<void()>& open, const std::function<void(QDialog*)>& look)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* up = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!up || before.contains(up) || seen)
            return;
        seen = true;
        poll.stop();
        look(up);
        up->reject();
    });
    poll.start(10);
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
    return seen;
}

Layout onePage()
{
    return Layout{Page::a4Portrait(), {detail(10, {text(QStringLiteral("Z RAPORU"), 0, 2)})}};
}

void grab(QWidget* dialog, const QString& name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        dialog->grab().save(dir + QStringLiteral("/qtdialog-") + name + QStringLiteral(".png"));
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // How each dialog is opened, by the program's own paths where it has one.
    std::function<void()> opener(const QString& which)
    {
        const QString dir = folder_.path();
        if (which == u"print")
            return [] {
                Data data;
                PagePreview preview(onePage(), data);
                preview.show();
                preview.activateWindow();
                if (QTest::qWaitForWindowActive(&preview))
                    QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
            };
        if (which == u"page set-up")
            return [] { ui::printerSetup(nullptr); };
        if (which == u"file save")
            return [dir] { QFileDialog::getSaveFileName(nullptr, QStringLiteral("PDF olarak kaydet"), dir); };
        if (which == u"file open")
            return [dir] {
                ui::QtPrompter(nullptr).openFile(QStringLiteral("Resim seç"), dir, QStringLiteral("Tüm dosyalar|*.*"));
            };
        if (which == u"colour")
            return [] { QColorDialog::getColor(Qt::white, nullptr); };
        if (which == u"input box")
            return [] { ui::QtPrompter(nullptr).input(QStringLiteral("Ürün Ara"), QStringLiteral("Ürünün adı")); };
        if (which == u"message box")
            return [] { ui::QtPrompter(nullptr).message(QStringLiteral("Kayıt bulunamadı")); };
        if (which == u"preview")
            return [] {
                Data data;
                PagePreview(onePage(), data).exec();
            };
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("belgeler")));
        QFile pdf(folder_.filePath(QStringLiteral("z.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        ui::applyLook(*qApp);
        ui::setUpQtDialogs(*qApp, QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    }

    void inTurkish_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("labels"); // some of them
        QTest::addColumn<QStringList>("kinds");  // of the folder and the file listed
        const QStringList none;
        const QStringList folderAndPdf{"Klasör", "PDF belgesi"};

        QTest::newRow("print") << "print" << "QPrintDialog" << "Yazdır"
                               << QStringList{"Yazdır", "İptal", "Seçenekler >>"}
                               << QStringList{"Yazıcı", "Ad:", "Çıktı dosyası:"} << none;
        QTest::newRow("page set-up") << "page set-up" << "QPageSetupDialog" << "Yazıcı Özellikleri"
                                     << QStringList{"Tamam", "İptal"}
                                     << QStringList{"Kağıt", "Sayfa boyutu:", "Yönlendirme", "Kenar boşlukları"}
                                     << none;
        QTest::newRow("file save") << "file save" << "QFileDialog" << "PDF olarak kaydet"
                                   << QStringList{"Kaydet", "İptal"}
                                   << QStringList{"Arama konumu:", "Dosya adı:", "Dosyaların türü:"} << folderAndPdf;
        QTest::newRow("file open") << "file open" << "QFileDialog" << "Resim seç" << QStringList{"Aç", "İptal"}
                                   << QStringList{"Arama konumu:", "Dosya adı:"} << folderAndPdf;
        QTest::newRow("colour") << "colour" << "QColorDialog" << "Renk Seç"
                                << QStringList{"Tamam", "İptal", "Özel Renklere Ekle"}
                                << QStringList{"Temel renkler", "Kırmızı:", "Yeşil:", "Mavi:"} << none;
    }

    void inTurkish()
    {
        QFETCH(QString, which);
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, kinds);

        Shown shown;
        QVERIFY(whileUp(opener(which), [&](QDialog* d) {
            shown = shownBy(d);
            grab(d, QString(which).replace(u' ', u'-'));
        }));
        QCOMPARE(shown.className, className);
        QCOMPARE(shown.title, title);
        for (const QString& b : buttons)
            QVERIFY2(shown.buttons.contains(b), qPrintable(b + QStringLiteral(" not in ") + shown.buttons.join(u'|')));
        for (const QString& l : labels)
            QVERIFY2(shown.labels.contains(l), qPrintable(l + QStringLiteral(" not in ") + shown.labels.join(u'|')));
        shown.kinds.sort();
        QCOMPARE(shown.kinds, kinds);
        for (const char* english : {"OK", "Cancel", "Print", "Save", "Open", "Options >>", "Properties"})
            QVERIFY2(!shown.buttons.contains(QLatin1String(english)), english);
    }

    void capsLockUnderTheDialogs_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("released");

        QTest::newRow("print") << "print" << true;
        QTest::newRow("page set-up") << "page set-up" << true;
        QTest::newRow("file save") << "file save" << true;
        QTest::newRow("file open") << "file open" << true;
        QTest::newRow("colour") << "colour" << true;
        QTest::newRow("the program's input box") << "input box" << false;
        QTest::newRow("the program's message box") << "message box" << false;
        QTest::newRow("the program's preview") << "preview" << false;
    }

    void capsLockUnderTheDialogs()
    {
        QFETCH(QString, which);
        QFETCH(bool, released);

        FakeCapsLock caps;
        caps.on = true; // as the sales screen holds it
        auto* release = new ui::CapsLockRelease(caps, *qApp);
        bool onWhileUp = true;
        QVERIFY(whileUp(opener(which), [&](QDialog*) { onWhileUp = caps.on; }));
        QCOMPARE(onWhileUp, !released);
        QVERIFY(caps.on);
        QCOMPARE(caps.offs, released ? 1 : 0);
        QCOMPARE(caps.ons, released ? 1 : 0);
        delete release;
    }

    void aCapsLockThatWasOffIsLeftOff()
    {
        FakeCapsLock caps;
        auto* release = new ui::CapsLockRelease(caps, *qApp);
        QVERIFY(whileUp(opener(QStringLiteral("file open")), [](QDialog*) {}));
        QVERIFY(!caps.on);
        QCOMPARE(caps.offs + caps.ons, 0);
        delete release;
    }

    // "Print to file" in the print dialog, and its "..." opens a file dialog over it.
    void aFileDialogOverThePrintDialog()
    {
        FakeCapsLock caps;
        caps.on = true;
        auto* release = new ui::CapsLockRelease(caps, *qApp);
        QList<bool> on;
        QVERIFY(whileUp(opener(QStringLiteral("print")), [&](QDialog* print) {
            on << caps.on;
            QFileDialog file(print, QStringLiteral("Çıktı dosyası"), folder_.path());
            file.show();
            on << caps.on;
            file.hide();
            on << caps.on;
        }));
        on << caps.on;
        QCOMPARE(on, (QList<bool>{false, false, false, true}));
        QCOMPARE(caps.offs, 1);
        QCOMPARE(caps.ons, 1);
        delete release;
    }
};

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
