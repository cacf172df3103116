/*
 * Keeps a dataset over TBL_TABLO1 and the edit cycle around it: start opens or re-reads it, edit
 * begins a change, setField fills it, and store or discard ends it. The dataset's state and reset
 * signals are passed on as changed, so a view can redraw from that signal. Database errors from
 * reading and storing go to the prompter.
 */
#include "accounts/OwnCompanyDesk.h"

#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace accounts {

const QList<OwnCompanyDesk::Field>& OwnCompanyDesk::fields()
{
    static const QList<Field> f = {
        {QStringLiteral("ADI"), QStringLiteral("Adı"), 60},
        {QStringLiteral("TEL1"), QStringLiteral("Telefon"), 15},
        {QStringLiteral("ADRES"), QStringLiteral("Adres"), 80},
        {QStringLiteral("VNUMARA"), QStringLiteral("Vergi No"), 11},
        {QStringLiteral("VDAIRE"), QStringLiteral("V.dairesi"), 30},
    };
    return f;
}

OwnCompanyDesk::OwnCompanyDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      prompter_(context.prompter),
      row_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("TBL_TABLO1"),
                                                 QStringLiteral("select KODU, ADI, TEL1, ADRES, VNUMARA, VDAIRE "
                                                                "from TBL_TABLO1 order by KODU"),
                                                 core::Dataset::WriteMode::Immediate)))
{
    connect(row_.get(), &core::Dataset::stateChanged, this, &OwnCompanyDesk::changed);
    connect(row_.get(), &core::Dataset::rowsReset, this, &OwnCompanyDesk::changed);
}

OwnCompanyDesk::~OwnCompanyDesk() = default;

bool OwnCompanyDesk::isEditing() const
{
    return row_->state() == core::Dataset::State::Edit || row_->state() == core::Dataset::State::Insert;
}

void OwnCompanyDesk::start()
{
    // Without a connection nothing is read and no message appears.
    if (!row_->connection().isAttached())
        return;
    try {
        // An open dataset may hold an unfinished edit. It is cancelled before the re-read, so
        // typed but unstored text is lost here.
        if (row_->isOpen()) {
            row_->cancel();
            row_->reread();
        } else {
            row_->open();
        }
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
}

void OwnCompanyDesk::edit()
{
    if (!row_->isOpen())
        return;
    if (!isEditing()) {
        if (row_->isEmpty()) {
            row_->append();
            row_->setValue(QStringLiteral("KODU"), 1);
        } else {
            row_->edit();
        }
    }
    // Sent even when an edit is already running: a second call keeps what was typed and only
    // brings the focus back.
    Q_EMIT focusName();
}

bool OwnCompanyDesk::setField(const QString& column, const QString& text)
{
    if (!isEditing())
        return false;
    row_->setValue(column, text);
    return true;
}

bool OwnCompanyDesk::store()
{
    // Having nothing to store counts as success, so the caller can move on.
    if (!isEditing())
        return true;
    try {
        row_->post();
        row_->refreshRow();
    } catch (const fb::Error& e) {
        // Refused with the data layer's message; the row stays open.
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    return true;
}

void OwnCompanyDesk::discard()
{
    row_->cancel();
}

void OwnCompanyDesk::reread()
{
    start();
}

} // namespace accounts
