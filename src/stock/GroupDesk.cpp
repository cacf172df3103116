/*
 * Keeps the group list in one dataset that the window's grid, navigator and name field all work
 * on. Typing opens an edit on the current row, and nameLeft() posts it; addGroup() appends and
 * posts in one go. After either write the list is reread and the last row becomes current.
 * Commands start by checking the dataset's state, because an edit may still be open when they are
 * called.
 */
#include "stock/GroupDesk.h"

#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

namespace stock {

namespace {
const QString kName = QStringLiteral("GRUP_ADI");
} // namespace

GroupDesk::GroupDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(prompter)
    , groups_(std::make_unique<core::Dataset>(
          connection, core::Dataset::forTable(QStringLiteral("GRUB"), QStringLiteral("select * from GRUB order by GRUBIDN"),
                                              core::Dataset::WriteMode::Immediate)))
{
}

GroupDesk::~GroupDesk() = default;

void GroupDesk::start()
{
    try {
        if (groups_->isOpen())
            groups_->reread();
        else
            groups_->open();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

bool GroupDesk::exists(const QString& name)
{
    fb::Statement& st = conn_.statement(QStringLiteral("select first 1 GRUBIDN from GRUB where GRUP_ADI = :n"));
    // Compares the name as fitted() returns it for the GRUP_ADI column, not the raw input.
    st.bind(QStringLiteral("n"), groups_->fitted(kName, name));
    st.open();
    const bool found = st.next();
    st.close();
    return found;
}

void GroupDesk::toLast()
{
    groups_->reread();
    groups_->last();
}

void GroupDesk::addGroup()
{
    const QString name = prompter_.input(QStringLiteral("Grup Gir"), QStringLiteral("Grup Adi"));
    if (name.isEmpty()) {
        Q_EMIT focusRequested(Focus::AddGroup);
        return;
    }
    try {
        if (!groups_->isOpen())
            groups_->open();
        // An edit still open on another row is dropped here, not stored, so that append() starts
        // from Browse.
        if (groups_->state() != core::Dataset::State::Browse)
            groups_->cancel();
        if (exists(name)) {
            prompter_.message(QStringLiteral("BU GRUP ZATEN KAYITLI"));
            return;
        }
        groups_->append();
        groups_->setValue(kName, name);
        groups_->post();
        toLast();
    } catch (const fb::Error& e) {
        // Takes back the half-added row; left open, it would be posted again by the next
        // nameLeft().
        if (groups_->state() != core::Dataset::State::Browse)
            groups_->cancel();
        showError(e.message());
    }
    Q_EMIT focusRequested(Focus::AddGroup);
}

void GroupDesk::nameEdited(const QString& text)
{
    if (!groups_->isOpen() || groups_->position() < 0)
        return;
    // Only the first keystroke opens the edit; later ones change the value within it.
    if (groups_->state() == core::Dataset::State::Browse)
        groups_->edit();
    // Capitals can be longer than what was typed (ß becomes SS), so the limit is applied here too.
    groups_->setValue(kName, text.left(kNameWidth));
}

void GroupDesk::nameLeft()
{
    // Browse means nothing is pending, so repeated calls do no harm.
    if (!groups_->isOpen() || groups_->state() == core::Dataset::State::Browse)
        return;
    try {
        groups_->post();
        toLast();
    } catch (const fb::Error& e) {
        showError(e.message());
        // Unlike addGroup(), a failure here cancels nothing and doesn't ask for the focus to move.
        return;
    }
    Q_EMIT focusRequested(Focus::AddGroup);
}

void GroupDesk::removeGroup()
{
    if (!groups_->isOpen() || groups_->position() < 0)
        return;
    try {
        if (groups_->state() != core::Dataset::State::Browse)
            groups_->cancel();
        groups_->remove();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void GroupDesk::showError(const QString& text)
{
    prompter_.message(text, QString(), ui::Icon::Error);
}

} // namespace stock
