#pragma once
// Private to the data layer: the client library's master interface and a
// status object that turns an engine failure into fb::Error.

#include "core/fb/Error.h"
#include <QDateTime>
#include <firebird/Interface.h>

namespace fb::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Wraps an IStatus; check() throws fb::Error when the last call failed.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    bool failed() const;
    // Throws when the last call failed; `what` prefixes nothing, it is kept for the message when the engine gives none.
    void check(const char* what);
    Error error(const char* what) const;
    void clear();

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// A parameter block (DPB, TPB, SPB) under construction.
struct Xpb {
    explicit Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    void tag(unsigned char t);
    void integer(unsigned char t, int v);
    void text(unsigned char t, const QString& v);
    const unsigned char* buffer();
    unsigned length();
    Firebird::IXpbBuilder* b;
};

// An open cursor, as the connection knows it: before the cursor's
// transaction ends the connection suspends it (alive: its handles may still
// be used to close it; not alive: the attachment is gone, they are only let
// go). A suspended cursor opens again at its row when it is read next.
class Cursor {
public:
    virtual void suspend(bool alive) noexcept = 0;
    // Opened inside a unit of work: ends with the unit's transaction.
    virtual bool inUnit() const noexcept = 0;

protected:
    ~Cursor() = default;
};

// ISC date/time <-> QDateTime (local, no time zone: a dialect-1 date).
QDateTime fromIsc(ISC_DATE date, ISC_TIME time);
void toIsc(const QDateTime& dt, ISC_DATE* date, ISC_TIME* time);

} // namespace fb::detail
