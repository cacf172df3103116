#include "app/LoginDesk.h"
#include "session/Users.h"

#include "core/Dataset.h"
#include "core/Password.h"
#include "session/Passwords.h"
#include "ui/Prompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

const QString kUserName = QStringLiteral("KULLANICIADI");
// The table and its password column share this name.
const QString kPassword = QStringLiteral("SIFRE");
const QString kAttention = QStringLiteral("dikkat");

} // namespace

LoginDesk::LoginDesk(core::Settings& settings, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , prompter_(prompter)
    , users_(session::users::list(connection_))
    , dataPath_(std::make_unique<core::Dataset>(
          connection_, core::Dataset::forTable(QStringLiteral("VERI"), QStringLiteral("select * from VERI"),
                                               core::Dataset::WriteMode::Immediate)))
{
}

LoginDesk::~LoginDesk()
{
    // The datasets' statements go before the attachment they were prepared on.
    users_.reset();
    dataPath_.reset();
}

void LoginDesk::open()
{
    // Makes open() repeatable: a second call drops the old rows and attachment before it attaches
    // with the current settings.
    users_->close();
    dataPath_->close();
    if (connection_.isAttached())
        connection_.detach();
    connection_.attach(settings_.connectParams());
    users_->open();
    dataPath_->open();
    wrong_ = 0;
}

QString LoginDesk::userName() const
{
    return users_->text(kUserName);
}

void LoginDesk::nextUser()
{
    if (users_->atEnd())
        prompter_.message(QStringLiteral("son kayıttasınız "), kAttention, ui::Icon::Warning);
    users_->next();
}

void LoginDesk::priorUser()
{
    if (users_->atStart())
        prompter_.message(QStringLiteral("ilk kayıttasınız"), kAttention, ui::Icon::Warning);
    users_->prior();
}

void LoginDesk::leaveUserNameBox(const QString& text)
{
    // The search below goes by rowCount(), so the whole list is loaded first.
    users_->fetchAll();
    const int column = users_->columnIndex(kUserName);
    if (column < 0)
        return;
    for (int row = 0; row < users_->rowCount(); ++row) {
        // The match is exact, including letter case, and the first of several equal names wins.
        // Without a match the current row stays as it is.
        if (users_->value(row, column).toString() == text) {
            users_->moveTo(row); // staying on the same row keeps the at-start/at-end flags
            return;
        }
    }
}

LoginDesk::Result LoginDesk::okPressed(const QString& typed)
{
    // An empty user list has no row to log in as.
    const session::PasswordCheck check = users_->position() >= 0
                                           ? session::checkPassword(users_->text(kPassword), typed)
                                           : session::PasswordCheck{};
    if (check.accepted) {
        if (check.needsUpgrade)
            storeHash(typed);
        user_ = session::LoggedInUser::fromCurrentRow(*users_);
        // Who changes a price from here on, for the price history (and for the sibling programs).
        fb::Connection::setSessionUser(user_.userName);
        Q_EMIT loggedIn();
        return Result::LoggedIn;
    }
    ++wrong_;
    if (wrong_ >= 3) {
        end();
        return Result::Ended;
    }
    if (wrong_ == 2) {
        prompter_.message(QStringLiteral("son hakkınız yanlış değer girerseniz\rprogram kapatılaçak !!!!"), {},
                          ui::Icon::Warning);
        return Result::WrongLastChance;
    }
    return Result::Wrong;
}

void LoginDesk::cancelPressed()
{
    end();
}

void LoginDesk::closeUserList()
{
    try {
        if (users_->hasPendingUpdates())
            session::users::save(*users_);
    } catch (const fb::Error& e) {
        qWarning("Writing the user list: %s", qPrintable(e.message()));
    }
    users_->close();
    dataPath_->close();
}

void LoginDesk::finish()
{
    closeUserList();
    try {
        if (connection_.isAttached())
            connection_.detach();
    } catch (const fb::Error& e) {
        qWarning("Closing the user database: %s", qPrintable(e.message()));
    }
}

void LoginDesk::end()
{
    Q_EMIT endRequested();
}

// A clear-text password left in an older database is replaced by its hash as
// soon as it has been typed right. The login goes on when the write fails (the
// row is held by another till, say): the next login tries again.
void LoginDesk::storeHash(const QString& typed)
{
    try {
        session::users::storeHash(*users_, typed);
    } catch (const fb::Error& e) {
        qWarning("The password of %s stays in clear text: %s", qPrintable(userName()), qPrintable(e.message()));
    }
}

} // namespace app
