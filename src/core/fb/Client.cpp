#include "core/fb/Client.h"

#include <QDateTime>
#include <ctime>

namespace fb::detail {

namespace {

// Every timestamp read becomes a QDateTime in local time, which asks the C
// library for the zone's offset; with TZ unset the C library looks at
// /etc/localtime again on each such call (a file lookup per value, a third
// of the time of reading a day's sold lines). Named once, before the first
// connection, it reads the same file once and keeps it.
void nameTheTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = [] {
        nameTheTimeZone();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

Status::Status()
    : status_(master()->getStatus())
    , wrapper_(status_)
{
}

Status::~Status()
{
    status_->dispose();
}

bool Status::failed() const
{
    return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::clear()
{
    wrapper_.init();
}

void Status::check(const char* what)
{
    if (failed()) {
        // Built before clear(), which wipes the vector it reads.
        Error e = error(what);
        clear();
        throw e;
    }
}

Error Status::error(const char* what) const
{
    std::vector<long> codes;
    const intptr_t* v = wrapper_.getErrors();
    for (int i = 0; v && v[i] != isc_arg_end;) {
        const intptr_t arg = v[i];
        if (arg == isc_arg_gds)
            codes.push_back(long(v[i + 1]));
        // An entry takes two slots, but a counted string takes three: tag, length and pointer.
        i += (arg == isc_arg_cstring) ? 3 : 2;
    }
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, status_);
    QString message = QString::fromUtf8(buffer).trimmed();
    if (message.isEmpty())
        message = QString::fromUtf8(what);
    return Error::fromStatus(message, codes);
}

Xpb::Xpb(unsigned kind)
{
    Status st;
    b = detail::util()->getXpbBuilder(&st, kind, nullptr, 0);
    st.check("xpb");
}

Xpb::~Xpb()
{
    b->dispose();
}

void Xpb::tag(unsigned char t)
{
    Status st;
    b->insertTag(&st, t);
    st.check("xpb");
}

void Xpb::integer(unsigned char t, int v)
{
    Status st;
    b->insertInt(&st, t, v);
    st.check("xpb");
}

void Xpb::text(unsigned char t, const QString& v)
{
    Status st;
    b->insertString(&st, t, v.toUtf8().constData());
    st.check("xpb");
}

const unsigned char* Xpb::buffer()
{
    Status st;
    return b->getBuffer(&st);
}

unsigned Xpb::length()
{
    Status st;
    return b->getBufferLength(&st);
}

namespace {
// ISC dates count days from 17 November 1858 (Julian day 2400001).
constexpr qint64 iscEpochJulianDay = 2400001;
} // namespace

QDateTime fromIsc(ISC_DATE date, ISC_TIME time)
{
    const QDate d = QDate::fromJulianDay(qint64(date) + iscEpochJulianDay);
    // ISC_TIME counts ten-thousandths of a second: 36000000 / 10 is 3600000 ms, 01:00. Anything
    // finer than a millisecond is dropped.
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(time / 10));
    return QDateTime(d, t);
}

void toIsc(const QDateTime& dt, ISC_DATE* date, ISC_TIME* time)
{
    *date = ISC_DATE(dt.date().toJulianDay() - iscEpochJulianDay);
    *time = ISC_TIME(qint64(dt.time().msecsSinceStartOfDay()) * 10);
}

} // namespace fb::detail
