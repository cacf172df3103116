// fb::Connection's transactions: the reading one, kept for the attachment's
// life, and the write transaction of a unit of work (begun, joined, committed,
// rolled back, its cursors suspended before it ends); the one place that
// chooses the transaction a statement runs in; fb::Unit.
#include "core/fb/Connection.h"
#include "core/fb/ConnectionPrivate.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

using namespace Firebird;

namespace fb {

using detail::kLost;
using detail::letGo;

namespace {

// A write transaction waits in the engine for a row another one holds, up to
// a third of the lock wait in whole seconds (the engine's unit; one second
// for the default three): the statement fails with an update conflict as
// soon as the holder committed, or with a lock time-out.
// Either way the unit is undone and played again (work() below), so that it
// chooses its rows anew and never keeps rows while it waits for another. A
// reading transaction never meets a lock.
ITransaction* start(IAttachment* att, bool write, int lockWaitMs = 0)
{
    detail::Xpb tpb(IXpbBuilder::TPB);
    tpb.tag(isc_tpb_read_committed);
    tpb.tag(isc_tpb_rec_version);
    if (write && lockWaitMs > 0) {
        tpb.tag(isc_tpb_wait);
        tpb.integer(isc_tpb_lock_timeout, std::max(1, (lockWaitMs + 2999) / 3000));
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

namespace {

// The pause before a unit is played again: none to speak of when the holder
// has committed (the engine woke this one at its commit), a short random one
// when the wait timed out, growing with the attempts, so that two tills that
// met do not meet again in step.
int pauseBefore(int attempt, const Error& e)
{
    if (!e.hasCode(Error::gdsLockTimeout))
        return int(QRandomGenerator::global()->bounded(3));
    return int(QRandomGenerator::global()->bounded(5, 20 + 30 * std::min(attempt, 4)));
}

} // namespace

void Connection::work(const std::function<void()>& action, const std::function<void()>& again)
{
    if (depth_ > 0) {
        // Joins the unit in progress: a lock conflict goes up to it, which is
        // played again whole.
        Unit unit(*this);
        action();
        unit.commit();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        try {
            Unit unit(*this);
            action();
            unit.commit();
            return;
        } catch (const Error& e) {
            // Rolled back by now (the Unit went out of scope).
            if (!e.isLockConflict())
                throw;
            const int pause = pauseBefore(attempt, e);
            if (lockWaitMs_ <= 0 || clock.elapsed() + pause >= lockWaitMs_)
                throw;
            ++replays_;
            if (pause > 0)
                QThread::msleep(unsigned(pause));
        }
        if (again)
            again();
    }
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
