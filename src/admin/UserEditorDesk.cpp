/*
 * Edits the user rows through one cached dataset, which the screen's setters and the commands
 * share. Each setter goes through startEdit(), which checks the right and the current row before
 * putting that row into edit. A typed password takes a side path: it waits in typedPassword_ until
 * the dataset returns to Browse, and onStateChanged() then writes its hash into the row. Changes
 * stay in the cache until save() hands them to the database, and start() drops them by reading
 * again.
 */
#include "admin/UserEditorDesk.h"
#include "session/Users.h"
#include "core/Dataset.h"
#include "core/Password.h"
#include "ui/Prompter.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"

#include <utility>

namespace admin {

namespace {

const QString idColumn = QStringLiteral("SIFID");
const QString nameColumn = QStringLiteral("KULLANICIADI");
const QString passwordColumn = QStringLiteral("SIFRE");

// Limits setText() to the three name columns, so the key, the password and the rights cannot be
// written as free text through it. The argument is upper-cased first, so "ad" passes as AD.
bool isNameColumn(const QString& column)
{
    static const QStringList names = {QStringLiteral("AD"), QStringLiteral("SOYAD"), nameColumn};
    return names.contains(column.toUpper());
}

} // namespace

const QList<UserEditorDesk::RightBox>& UserEditorDesk::rightBoxes()
{
    static const QList<RightBox> boxes = {
        {session::right::Tanimlama, QStringLiteral("Kullanici Tanımla")},
        {session::right::StokGirisi, QStringLiteral("Stok")},
        {session::right::NakitGiris, QStringLiteral("Kasa")},
        {session::right::Alis, QStringLiteral("Mal Alış")},
        {session::right::Tahsilat, QStringLiteral("Müşteriler")},
        {session::right::Guncelleme, QStringLiteral("Gunsonu")},
        {session::right::Odeme, QStringLiteral("Ödeme ")},
    };
    return boxes;
}

// The user is kept by reference, so the caller's object must outlive the desk; canChange() reads
// its rights anew on each call.
UserEditorDesk::UserEditorDesk(fb::Connection& login, const session::LoggedInUser& user, ui::Prompter& prompter,
                               QObject* parent)
    : QObject(parent)
    , conn_(login)
    , user_(user)
    , prompter_(prompter)
    , users_(session::users::list(login))
{
    connect(users_.get(), &core::Dataset::stateChanged, this, &UserEditorDesk::onStateChanged);
}

// Defined here, where core::Dataset is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
UserEditorDesk::~UserEditorDesk() = default;

bool UserEditorDesk::canChange() const
{
    return user_.rights.granted(session::right::Tanimlama);
}

void UserEditorDesk::start()
{
    // Cleared before the dataset is touched: the state changes caused by reading again run
    // onStateChanged(), which would otherwise store the leftover password in a row.
    typedPassword_.clear();
    try {
        if (users_->isOpen())
            users_->cancelUpdates(); // re-reads
        else
            users_->open();
        users_->fetchAll();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

// The common gate of the setters and editRow(). A position below zero means there is no current
// row. edit() is called just from Browse, so a row already being edited or newly appended carries
// on with the values it has.
bool UserEditorDesk::startEdit()
{
    if (!canChange() || !users_->isOpen() || users_->position() < 0)
        return false;
    if (users_->state() == core::Dataset::State::Browse)
        users_->edit();
    return true;
}

bool UserEditorDesk::setId(const QString& text)
{
    fb::Value id;
    if (!text.trimmed().isEmpty()) {
        bool ok = false;
        // Parsed before startEdit(), so bad text leaves the row out of edit. " 12 " gives 12,
        // while "12a" or a number too large for 64 bits returns false. Blank text leaves id as a
        // default fb::Value.
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        id = fb::Value(n);
    }
    if (!startEdit())
        return false;
    users_->setValue(idColumn, id);
    return true;
}

bool UserEditorDesk::setText(const QString& column, const QString& text)
{
    if (!isNameColumn(column) || !startEdit())
        return false;
    users_->setValue(column, text); // cut to the column's width
    return true;
}

bool UserEditorDesk::setRight(const QString& column, bool granted)
{
    if (!session::Rights::columns().contains(column.toUpper()) || !startEdit())
        return false;
    users_->setValue(column, granted ? QStringLiteral("True") : QStringLiteral("False"));
    return true;
}

bool UserEditorDesk::setPassword(const QString& typed)
{
    if (!startEdit())
        return false;
    // Held here in plain form and not put into the dataset. startEdit() has to come first: the row
    // must be in edit for a later post to bring the state change that stores the hash.
    typedPassword_ = typed;
    return true;
}

// A typed password becomes the row's hash when the row is posted, however the
// post comes about (Kaydet, a navigator move, a new row).
void UserEditorDesk::onStateChanged()
{
    const auto state = users_->state();
    if (state == core::Dataset::State::Inactive) {
        typedPassword_.clear();
        return;
    }
    // Typing "abc" and posting brings the state back to Browse with a password waiting, so the row
    // is edited once more, given the hash and posted again. That second post also ends in Browse
    // and re-enters this method, where storingPassword_ turns it away.
    if (state != core::Dataset::State::Browse || storingPassword_ || typedPassword_.isEmpty()
        || users_->position() < 0)
        return;
    storingPassword_ = true;
    // Taken out and emptied in one step, before edit() and post() signal further state changes, so
    // the same password cannot be applied to another row later.
    const QString typed = std::exchange(typedPassword_, QString());
    users_->edit();
    users_->setValue(passwordColumn, core::password::hash(typed));
    users_->post();
    storingPassword_ = false;
}

void UserEditorDesk::passwordLeft()
{
    prompter_.message(QStringLiteral("vermek istediniz yetkileri tıklayarak\raktif hale getirin"));
}

void UserEditorDesk::newUser()
{
    if (!canChange() || !users_->isOpen())
        return;
    const QString typed = prompter_.input(QStringLiteral("ismi giriniz"), QStringLiteral("isim"), QString());
    if (typed.isEmpty()) {
        prompter_.message(QStringLiteral("ismi boş geçemezsiniz"));
        Q_EMIT focusRequested(Focus::NewUser);
        return;
    }
    try {
        // The duplicate check below walks the loaded rows, so all of them must be fetched first.
        users_->fetchAll();
        const int nameCol = users_->columnIndex(nameColumn);
        // Cut before comparing, because setText() stores names cut to the column width as well.
        // With a width of 10, "ABCDEFGHIJKL" is compared and stored as "ABCDEFGHIJ". The
        // comparison is case-sensitive, so "Ali" and "ALI" count as different names.
        const QString name = core::text::cut(typed, users_->column(nameCol).width);
        for (int row = 0; row < users_->rowCount(); ++row) {
            if (users_->value(row, nameCol).toString() == name) {
                prompter_.message(QStringLiteral("Aynı isimde kullanıcı var"));
                Q_EMIT focusRequested(Focus::NewUser);
                return;
            }
        }
        const int count = users_->rowCount();
        users_->append(); // posts the row being edited first
        users_->setValue(idColumn, count + 1);
        users_->setValue(nameColumn, name);
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    Q_EMIT focusRequested(Focus::FirstName);
}

void UserEditorDesk::editRow()
{
    if (startEdit())
        Q_EMIT focusRequested(Focus::FirstName);
}

void UserEditorDesk::removeRow()
{
    if (!canChange() || !users_->isOpen() || users_->position() < 0)
        return;
    // Asked before anything changes: on a no, the row, its edit state and a typed password all
    // stay as they were.
    if (!prompter_.question(QStringLiteral("Kayıt Silinecek"), QStringLiteral("Eminmisiniz")))
        return;
    typedPassword_.clear(); // a password typed for this row goes with it
    try {
        users_->remove(); // written by the next "Kaydet"
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

bool UserEditorDesk::save()
{
    if (!canChange() || !users_->isOpen())
        return false;
    try {
        session::users::save(*users_);
    } catch (const fb::Error& e) {
        // Undone together; the rows stay in the editor to be corrected and saved again.
        showError(e.message());
        return false;
    }
    // Kept apart from the write above: by now the changes are in the database, so a failed re-read
    // is shown but saved() is still emitted and the result is still true.
    try {
        users_->reread();
        users_->fetchAll();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    Q_EMIT saved();
    return true;
}

void UserEditorDesk::showError(const QString& text)
{
    prompter_.message(text, QString(), ui::Icon::Error);
}

} // namespace admin
