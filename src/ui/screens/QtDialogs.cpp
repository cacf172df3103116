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

namespace {

// qt_<language>.qm names the catalogues of Qt's modules (qtbase, qtmultimedia, ...),
// which the translator then loads from the same folder.
bool loadQtCatalogue(QTranslator& translator, const QLocale& locale)
{
    return translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The kinds of entry of the file dialog's list: Qt 6 asks for them under
// QAbstractFileIconProvider, its catalogues of 6.4 have them under
// QFileDialog, where Qt 5 asked for them. Every other text is left to Qt's.
class FileKinds : public QTranslator {
public:
    explicit FileKinds(QObject* parent) : QTranslator(parent) {}
    bool load(const QLocale& locale) { return loadQtCatalogue(qt_, locale); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return qt_.translate("QFileDialog", sourceText, disambiguation, n);
    }

private:
    QTranslator qt_; // Qt's catalogue, read under another context
};

} // namespace

bool loadQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    auto* translator = new QTranslator(&app);
    if (!loadQtCatalogue(*translator, locale)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    auto* kinds = new FileKinds(&app);
    if (kinds->load(locale))
        QCoreApplication::installTranslator(kinds);
    else
        delete kinds;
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
    QLocale::setDefault(locale);
    // The desktop's own file dialog would speak the desktop's language and
    // not pass through the release of Caps Lock.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    new CapsLockRelease(systemCapsLock(), app);
}

} // namespace ui
