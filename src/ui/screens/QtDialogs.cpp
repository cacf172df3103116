#include "ui/screens/QtDialogs.h"

#include "ui/keyboard/CapsLock.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QTranslator>

namespace ui {

bool loadQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    // qt_<language>.qm names the catalogues of Qt's modules (qtbase, qtmultimedia, ...),
    // which the translator then loads from the same folder.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool isQtDialog(const QWidget* widget)
{
    return qobject_cast<const QFileDialog*>(widget) || qobject_cast<const QAbstractPrintDialog*>(widget) ||
           qobject_cast<const QPageSetupDialog*>(widget) || qobject_cast<const QColorDialog*>(widget) ||
           qobject_cast<const QFontDialog*>(widget);
}

CapsLockRelease::CapsLockRelease(CapsLock& capsLock, QCoreApplication& app)
    : QObject(&app), capsLock_(capsLock)
{
    app.installEventFilter(this);
}

CapsLockRelease::CapsLockRelease(std::unique_ptr<CapsLock> capsLock, QCoreApplication& app)
    : QObject(&app), own_(std::move(capsLock)), capsLock_(*own_)
{
    app.installEventFilter(this);
}

CapsLockRelease::~CapsLockRelease()
{
    for (const QMetaObject::Connection& c : std::as_const(open_))
        disconnect(c);
}

bool CapsLockRelease::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the type is asked first.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !isQtDialog(widget))
        return false;
    if (type == QEvent::Show)
        shown(widget);
    else
        gone(widget);
    return false;
}

void CapsLockRelease::shown(QWidget* dialog)
{
    if (open_.contains(dialog))
        return;
    if (open_.isEmpty()) {
        // The first of them: what the user types in it is typed as he means it.
        released_ = capsLock_.isOn();
        if (released_)
            capsLock_.switchOff();
    }
    open_.insert(dialog, connect(dialog, &QObject::destroyed, this, [this, dialog] { gone(dialog); }));
}

void CapsLockRelease::gone(QWidget* dialog)
{
    const auto it = open_.constFind(dialog);
    if (it == open_.cend())
        return;
    disconnect(it.value());
    open_.erase(it);
    // The last of them: the till's Caps Lock is back for its barcode field.
    if (open_.isEmpty() && released_) {
        released_ = false;
        capsLock_.switchOn();
    }
}

void setUpQtDialogs(QApplication& app, const QLocale& locale)
{
    loadQtTranslations(app, locale);
    // The desktop's own file dialog would speak the desktop's language and
    // not pass through the release of Caps Lock.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    new CapsLockRelease(systemCapsLock(), app);
}

} // namespace ui
