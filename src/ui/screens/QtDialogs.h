#pragma once
// Qt's own dialogs (the print dialog, page setup, the file, colour and font
// dialogs) as the shop expects them, in every program with windows:
//
//     QApplication app(argc, argv);
//     ui::setUpQtDialogs(app, settings.locale());
//
// - They speak the program's language: Qt's own translations (qt_tr.qm and
//   the catalogues it names, Debian's qt6-translations-l10n) are loaded from
//   Qt's translations folder, and Qt shows its own dialogs rather than the
//   desktop's, which would not be translated (nor have the program's look).
//   The locale is the program's default, so that the file dialog names the
//   kinds of file in it ("PDF belgesi"); its dates and sizes follow the
//   system's locale (LANG), as Qt has them.
// - A name typed into them arrives as typed: the sales screen holds Caps
//   Lock on for its barcode field, so while one of them is up Caps Lock is
//   off, and on again when the last of them closes (CapsLockRelease). The
//   program's own input boxes (ui::QtPrompter's QInputDialog) are not among
//   them: they keep Caps Lock as the till holds it.

#include <QHash>
#include <QObject>
#include <memory>

class QApplication;
class QCoreApplication;
class QLocale;
class QWidget;

namespace ui {

class CapsLock;

// Loads Qt's translations for the locale into the application; false when
// Qt's translations folder has none for it (the dialogs then stay English).
// The file dialog's "Folder", "Drive" and "File", which Qt 6 asks for under
// QAbstractFileIconProvider, are read where the catalogues of Qt 6.4 still
// hold them, under QFileDialog.
bool loadQtTranslations(QCoreApplication& app, const QLocale& locale);

// Whether the widget is one of Qt's own dialogs: a file, print, page set-up,
// colour or font dialog.
bool isQtDialog(const QWidget* widget);

// Watches every window of the application: while one of Qt's own dialogs is
// shown, the Caps Lock that was on is off; when the last one is hidden it is
// switched on again. A Caps Lock that was off stays as it is.
class CapsLockRelease : public QObject {
    Q_OBJECT
public:
    // A child of the application, watching it.
    CapsLockRelease(CapsLock& capsLock, QCoreApplication& app);
    // The same, owning its Caps Lock.
    CapsLockRelease(std::unique_ptr<CapsLock> capsLock, QCoreApplication& app);
    ~CapsLockRelease() override;

    bool released() const { return released_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QWidget* dialog);
    void gone(QWidget* dialog);

    std::unique_ptr<CapsLock> own_;
    CapsLock& capsLock_;
    QHash<QWidget*, QMetaObject::Connection> open_; // the dialogs up, each with its watch for its end
    bool released_ = false;
};

// Both of the above for the program: the translations for the locale, which
// becomes the program's default, Qt's own dialogs, and the keyboard's Caps
// Lock released under them. What it
// makes lives as long as the application.
void setUpQtDialogs(QApplication& app, const QLocale& locale);

} // namespace ui
