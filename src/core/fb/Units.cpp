// fb::Connection's transactions: the reading one, kept for the attachment's
// life, and the write transaction of a unit of work (begun, joined, committed,
// rolled back, its cursors suspended before it ends); the one place that
// chooses the transaction a statement runs in; fb::Unit.
#include "core/fb/Connection.h"
#include "core/fb/ConnectionPrivate.h"

#include <algorithm>

using namespace Firebird;

namespace fb {

using detail::kLost;
using detail::letGo;

namespace {

// A write transaction waits in the engine for a row another one holds, up to
// the lock wait (whole seconds, the engine's unit); the statement then fails
// with an update conflict when the holder committed, and is tried again from
// the start (Statement's retry), choosing its rows anew. A statement that
// chose its row before the wait ("the latest cash-book row") may lock a row
// that is no longer the one it wants: books::CashBook checks that after the
// lock. A reading transaction never meets a lock.
ITransaction* start(IAttachment* att, bool write, int lockWaitMs = 0)
{
    detail::Xpb tpb(IXpbBuilder::TPB);
    tpb.tag(isc_tpb_read_committed);
    tpb.tag(isc_tpb_rec_version);
    if (write && lockWaitMs > 0) {
        tpb.tag(isc_tpb_wait);
        tpb.integer(isc_tpb_lock_timeout, std::max(1, (lockWaitMs + 999) / 1000));
    } else {
        tpb.tag(isc_tpb_nowait);
    }
    tpb.tag(write ? isc_tpb_write : isc_tpb_read);
    detail::Status st;
    ITransaction* t = att->startTransaction(&st, tpb.length(), tpb.buffer());
    if (st.failed())
        throw st.error(write ? "start transaction" : "start reading transaction");
    return t;
}

} // namespace

// Ends a transaction handle that is no longer wanted, whatever its state.
void detail::letGo(ITransaction*& t, bool commit) noexcept
{
    if (!t)
        return;
    detail::Status st;
    if (commit)
        t->commit(&st);
    else
        t->rollback(&st);
    if (st.failed())
        t->release();
    t = nullptr;
}

void Connection::startReading()
{
    try {
        reading_ = start(att_, false);
    } catch (const Error&) {
        detail::Status st;
        att_->detach(&st);
        if (st.failed())
            att_->release();
        att_ = nullptr;
        throw;
    }
}

ITransaction* Connection::transactionFor(bool writes)
{
    IAttachment* att = attachment();
    nameSessionUser();
    att = attachment();
    if (depth_ == 0) {
        if (writes)
            throw Error(QStringLiteral("a write outside a unit of work"), Error::Kind::Usage);
        return reading_;
    }
    if (!writing_) {
        try {
            writing_ = start(att, true, lockWaitMs_);
        } catch (const Error& e) {
            throw failed(e);
        }
    }
    return writing_;
}

void Connection::beginUnit()
{
    if (depth_ == 0)
        unitFailed_ = false;
    ++depth_;
}

void Connection::commitUnit()
{
    if (unitFailed_) {
        const bool lost = lost_;
        rollbackUnit();
        if (lost)
            throw Error(kLost, Error::Kind::ConnectionLost);
        throw Error(QStringLiteral("A part of this unit of work failed: nothing of it was kept"),
                    Error::Kind::Usage);
    }
    if (!writing_)
        return; // nothing was read or written in it
    endCursors(true);
    detail::Status st;
    writing_->commit(&st);
    if (st.failed()) {
        const Error e = failed(st.error("commit"));
        rollbackUnit();
        throw e;
    }
    writing_ = nullptr;
}

void Connection::rollbackUnit() noexcept
{
    endCursors(true);
    letGo(writing_, false);
}

void Connection::endUnit(bool failedUnit) noexcept
{
    if (depth_ == 1)
        rollbackUnit();
    else if (failedUnit)
        unitFailed_ = true;
}

void Connection::endCursors(bool unitOnly) noexcept
{
    std::vector<detail::Cursor*> keep;
    const std::vector<detail::Cursor*> all = std::move(cursors_);
    cursors_.clear();
    for (detail::Cursor* c : all) {
        if (unitOnly && !c->inUnit())
            keep.push_back(c);
        else
            c->suspend(true);
    }
    cursors_.insert(cursors_.end(), keep.begin(), keep.end());
}

void Connection::work(const std::function<void()>& action)
{
    Unit unit(*this);
    action();
    unit.commit();
}

Unit::Unit(Connection& connection) : c_(connection)
{
    c_.beginUnit();
}

Unit::~Unit()
{
    if (done_)
        return;
    c_.endUnit(true);
    --c_.depth_;
}

void Unit::commit()
{
    if (done_)
        return;
    done_ = true;
    if (c_.depth_ > 1) {
        --c_.depth_;
        return;
    }
    try {
        c_.commitUnit();
    } catch (...) {
        --c_.depth_;
        throw;
    }
    --c_.depth_;
}

} // namespace fb
