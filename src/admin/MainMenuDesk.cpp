/*
 * Runs the main menu over the login database: the current row of VERI supplies the data path with
 * which the sales and report windows are opened. show() attaches the connection and reads the
 * table, and both ways of editing the path go through writeRow(). Sibling programs are started
 * through a launcher, either beside this program or in its place. finishWork() releases the table
 * and the connection and sets closed_, after which the commands that check it do nothing.
 */
#include "admin/MainMenuDesk.h"
#include "admin/CapsLock.h"
#include "core/Dataset.h"
#include "core/ProgramLauncher.h"
#include "core/SiblingPrograms.h"
#include "ui/Prompter.h"
#include "ui/Windows.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"

namespace admin {

namespace {
const QString kYol = QStringLiteral("YOL");
const QString kVerid = QStringLiteral("VERID");
} // namespace

MainMenuDesk::MainMenuDesk(const session::Context& context, QObject* parent)
    : QObject(parent)
    , login_(context.login)
    , user_(context.user)
    , settings_(context.settings)
    , prompter_(context.prompter)
    , windows_(context.windows)
    , veri_(std::make_unique<core::Dataset>(
          login_, core::Dataset::forTable(QStringLiteral("VERI"), QStringLiteral("select * from VERI"))))
    , ownLauncher_(std::make_unique<core::DetachedLauncher>())
{
    // The owned launcher serves until setProgramLauncher() names another, which the caller has to
    // keep alive.
    launcher_ = ownLauncher_.get();
    connect(veri_.get(), &core::Dataset::currentChanged, this, &MainMenuDesk::changed);
    connect(veri_.get(), &core::Dataset::rowsReset, this, &MainMenuDesk::changed);
}

MainMenuDesk::~MainMenuDesk() = default;

QString MainMenuDesk::till() const
{
    return settings_.till();
}

void MainMenuDesk::setProgramLauncher(core::ProgramLauncher& launcher)
{
    launcher_ = &launcher;
}

void MainMenuDesk::setCapsLock(CapsLock& capsLock)
{
    capsLock_ = &capsLock;
}

core::Dataset& MainMenuDesk::dataPaths() const
{
    return *veri_;
}

void MainMenuDesk::show()
{
    if (closed_)
        return;
    try {
        if (!login_.isAttached())
            login_.attach(settings_.connectParams());
        veri_->close();
        veri_->open();
    } catch (const fb::Error& e) {
        // The menu still comes up after an error; while the table is closed currentPath() gives an
        // empty text.
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    // Offers the path edit again at each showing, after editDataPath() has withdrawn it for a
    // stored path.
    dataPathEditOffered_ = true;
    Q_EMIT hideSplashRequested();
    Q_EMIT changed();
}

QString MainMenuDesk::currentPath() const
{
    return veri_->isOpen() ? veri_->text(kYol) : QString();
}

void MainMenuDesk::openSales()
{
    if (closed_)
        return;
    const QString path = currentPath();
    userEditorOffered_ = false;
    // A keyboard given through setCapsLock() takes precedence; otherwise the system's is fetched
    // at the first use and kept.
    if (!capsLock_) {
        ownCapsLock_ = systemCapsLock();
        capsLock_ = ownCapsLock_.get();
    }
    if (!capsLock_->isOn())
        capsLock_->switchOn();
    Q_EMIT changed();
    // The splash covers the opening and is hidden again whether or not a window was opened.
    Q_EMIT showSplashRequested();
    openInFront(ui::window::Sales, path);
    Q_EMIT hideSplashRequested();
}

void MainMenuDesk::openUserEditor()
{
    if (closed_ || !userEditorOffered_)
        return;
    if (!user_.rights.exactlyTrue(session::right::Tanimlama)) {
        prompter_.message(QStringLiteral(" Yetkili değilsiniz"));
        return;
    }
    openInFront(ui::window::UserEditor);
}

void MainMenuDesk::openReports()
{
    if (closed_)
        return;
    // The lists read the shop's database: the data path, when the sales screen has none attached.
    openInFront(ui::window::Reports, currentPath());
}

void MainMenuDesk::openInFront(const QString& window, const QVariant& argument)
{
    // Until a window is registered under the name, nothing opens and the menu stays in front.
    if (windows_.open(window, argument))
        Q_EMIT menuHideRequested();
}

// Common course of the sibling programs: check that the program is there, tell the user, start it.
// With endAfter this program releases the database, starts the other and asks to quit; without it,
// it stays attached and is only minimised.
void MainMenuDesk::startSibling(const QString& name, const QString& message, bool endAfter,
                                const QStringList& arguments)
{
    if (closed_)
        return;
    const QString path = settings_.programPath(name);
    // A program that is not there is said so, and this one goes on as it was.
    if (!launcher_->isThere(path)) {
        prompter_.message(core::missingProgramText(name, path), QString(), ui::Icon::Warning);
        return;
    }
    // Comes after the check, so a missing program is never announced with a text saying that this
    // one will close.
    prompter_.message(message);
    if (endAfter) {
        // The backup and label programs open the database file themselves: this
        // program lets go of it before they start, then ends.
        finishWork();
        launcher_->start(path, arguments);
        Q_EMIT quitRequested();
    } else {
        launcher_->start(path, arguments);
        Q_EMIT minimiseRequested();
    }
}

void MainMenuDesk::backup()
{
    startSibling(QStringLiteral("backup"),
                 QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz"), true);
}

void MainMenuDesk::shelfLabels()
{
    // The arguments are worked out before startSibling() reaches finishWork(); once the table is
    // closed currentPath() would be empty.
    const QString labels = QStringLiteral("labels");
    // On the database the sales screen would open: the current row's data path.
    startSibling(labels, QStringLiteral("program KAPATILACAK RAF ETİKETİ PROGRAMI AÇILAÇAK "), true,
                 core::labelArguments(settings_, settings_.programPath(labels), currentPath()));
}

void MainMenuDesk::camera()
{
    startSibling(QStringLiteral("camera"),
                 QStringLiteral("program minimize edilecek simge durumunda olacak "), false);
}

// Writes the path into the current row, or into a new row when the table is empty. A null id
// leaves VERID untouched. On failure the rows are put back and the exception goes on to the
// caller, which reports it.
void MainMenuDesk::writeRow(const QString& path, const qint64* id)
{
    if (!veri_->isOpen())
        veri_->open();
    // Taken before the edit: if row 3 is given the key 8 and the write fails, 3 is the key to
    // return to.
    const fb::Value shownKey = veri_->value(kVerid);
    const auto before = veri_->save();
    try {
        login_.work([&] {
            if (veri_->isEmpty())
                veri_->append();
            else
                veri_->edit();
            if (id)
                veri_->setValue(kVerid, *id);
            veri_->setValue(kYol, path);
            veri_->post();
            veri_->applyUpdates();
        });
    } catch (...) {
        veri_->cancelUpdates(*before); // read again, or as they were with the table out of reach
        // The re-read follows the key the failed edit gave the row: go back to the row it was.
        if (!shownKey.isNull())
            veri_->locate(kVerid, shownKey);
        throw;
    }
}

void MainMenuDesk::editDataPath()
{
    if (closed_ || !dataPathEditOffered_)
        return;
    // Blanks around a typed path are never part of it; the column holds 99 characters.
    const QString path = core::text::cut(
        prompter_.input(QStringLiteral("veriyolu girin"), QStringLiteral("veri yolu"), QString()).trimmed(), 99);
    // A text of blanks alone is empty after trimming and ends here too.
    if (path.isEmpty()) {
        prompter_.message(QStringLiteral("Veri yolunu boş gecemezsiniz işlem iptal edilecek"));
        return;
    }
    prompter_.message(QStringLiteral("seçtiginiz veri yolu ") + path);
    if (!prompter_.question(QStringLiteral("seçtiginiz veri yolunu onaylıyormusunuz"),
                            QStringLiteral("veri yolu onaylama")))
        return;
    try {
        writeRow(path, nullptr);
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        // The rows were put back by writeRow(), so the view is refreshed. The offer stays open and
        // the path can be entered again.
        Q_EMIT changed();
        return;
    }
    dataPathEditOffered_ = false;
    Q_EMIT changed();
}

bool MainMenuDesk::saveFields(const QString& path, const QString& id)
{
    if (closed_)
        return false;
    bool numeric = false;
    // " 12 " gives the key 12. An empty text or "12a" is not numeric, and then the path is written
    // while the key stays as it was.
    const qint64 key = id.trimmed().toLongLong(&numeric);
    bool ok = true;
    try {
        writeRow(path.trimmed(), numeric ? &key : nullptr);
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        ok = false;
    }
    Q_EMIT changed();
    return ok;
}

QString MainMenuDesk::networkHintText()
{
    return QStringLiteral(
        "Veritabanı, Firebird sunucusunun çalıştığı bilgisayarda durur; diğer kasalar ona ağ üzerinden bağlanır.\r"
        "Sunucu bilgisayarın güvenlik duvarında 3050 numaralı TCP portuna izin verin (örneğin: ufw allow 3050/tcp).\r"
        "Diğer kasalarda veri yolu olarak sunucunun adresini yazın, örneğin: 192.168.1.7/3050:/srv/rozezo/Kervana.gdb");
}

void MainMenuDesk::networkHint()
{
    prompter_.message(networkHintText());
}

void MainMenuDesk::finishWork()
{
    if (closed_)
        return;
    // Set before the signal, so a listener that calls close() or finishWork() in turn comes back
    // at once.
    closed_ = true;
    // Sent while the table and the connection are still open, so that listeners can finish work
    // that needs them.
    Q_EMIT aboutToClose();
    try {
        veri_->close();
        if (login_.isAttached())
            login_.detach();
    } catch (const fb::Error& e) {
        // The program ends either way; the engine keeps what was committed.
        qWarning("Closing the user database: %s", qPrintable(e.message()));
    }
    Q_EMIT changed();
}

void MainMenuDesk::close()
{
    // When startSibling() has already finished the work it has asked to quit as well, and the
    // request is not repeated.
    if (closed_)
        return;
    finishWork();
    Q_EMIT quitRequested();
}

} // namespace admin
