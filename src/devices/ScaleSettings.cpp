/*
 * Serves the scale's settings from one cached dataset that the getters, edit() and write() share.
 * open() comes first: until then the getters give empty texts and edit() does nothing. The
 * connection is held by reference and must outlive this object.
 */
#include "devices/ScaleSettings.h"

#include "core/Dataset.h"
#include "core/fb/Connection.h"

namespace serial {

namespace {

core::Dataset::Options settingsOptions()
{
    core::Dataset::Options o;
    o.table = QStringLiteral("TAKAS");
    o.select = QStringLiteral("select ADI, BARKODNO, GRUBU, KASIYER, TOPTANCI, TARIH, SAAT from TAKAS");
    o.key = QStringLiteral("ADI");
    // Posted rows stay in memory until write() applies them.
    o.mode = core::Dataset::WriteMode::Cached;
    return o;
}

} // namespace

ScaleSettings::ScaleSettings(fb::Connection& connection)
    : conn_(connection), rows_(std::make_unique<core::Dataset>(connection, settingsOptions()))
{
}

ScaleSettings::~ScaleSettings() = default;

bool ScaleSettings::isOpen() const
{
    return rows_->isOpen();
}

void ScaleSettings::open()
{
    if (!rows_->isOpen())
        rows_->open();
}

void ScaleSettings::close()
{
    if (rows_->isOpen())
        rows_->close();
}

QString ScaleSettings::baud() const
{
    return rows_->isOpen() ? rows_->text(QStringLiteral("KASIYER")) : QString();
}

QString ScaleSettings::portName() const
{
    return rows_->isOpen() ? rows_->text(QStringLiteral("TOPTANCI")) : QString();
}

QString ScaleSettings::type() const
{
    return rows_->isOpen() ? rows_->text(QStringLiteral("GRUBU")) : QString();
}

QString ScaleSettings::requestText() const
{
    return rows_->isOpen() ? rows_->text(QStringLiteral("BARKODNO")) : QString();
}

void ScaleSettings::edit()
{
    // A row already being edited or inserted is left alone, so a second call keeps what was typed.
    if (!rows_->isOpen() || rows_->state() != core::Dataset::State::Browse)
        return;
    if (rows_->isEmpty())
        rows_->append();
    else
        rows_->edit();
}

void ScaleSettings::write()
{
    // An open edit is posted first so that it counts among the pending updates.
    if (rows_->state() != core::Dataset::State::Browse)
        rows_->post();
    if (rows_->hasPendingUpdates())
        conn_.work([this] { rows_->applyUpdates(); });
    // Not reached when the write throws; runs even when nothing was pending.
    rows_->reread();
}

} // namespace serial
