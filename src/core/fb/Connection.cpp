#include "fb/Connection.h"
#include "fb/Client.h"
#include "fb/Statement.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Firebird;

namespace fb {

namespace {

constexpr unsigned dialect = 1;

void fillDpb(detail::Xpb& dpb, const ConnectParams& p)
{
    dpb.text(isc_dpb_user_name, p.user.isEmpty() ? QStringLiteral("SYSDBA") : p.user);
    if (!p.password.isEmpty())
        dpb.text(isc_dpb_password, p.password);
    dpb.text(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    dpb.integer(isc_dpb_sql_dialect, dialect);
}

// Splits a script into statements at ';' outside strings and comments.
QStringList splitScript(const QString& script)
{
    QStringList out;
    QString cur;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            cur += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (script[i] == c) {
                    if (i + 1 < n && script[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            cur += script.mid(start, i - start + 1);
            continue;
        }
        if (c == u';') {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        detach();
    } catch (const Error&) {
        // The attachment is gone either way.
    }
}

void Connection::create(const ConnectParams& params, int pageSize)
{
    detach();
    detail::Xpb dpb(IXpbBuilder::DPB);
    fillDpb(dpb, params);
    dpb.integer(isc_dpb_page_size, pageSize);
    dpb.text(isc_dpb_set_db_charset, QStringLiteral("WIN1254"));
    detail::Status st;
    IProvider* provider = detail::master()->getDispatcher();
    att_ = provider->createDatabase(&st, params.path.toUtf8().constData(), dpb.length(), dpb.buffer());
    provider->release();
    st.check("create database");
    params_ = params;
    ++generation_;
    startTransaction();
}

void Connection::attach(const ConnectParams& params)
{
    attachWith(params, -1);
}

void Connection::attachWith(const ConnectParams& params, int forcedWrites)
{
    detach();
    detail::Xpb dpb(IXpbBuilder::DPB);
    fillDpb(dpb, params);
    if (forcedWrites >= 0)
        dpb.integer(isc_dpb_force_write, forcedWrites);
    detail::Status st;
    IProvider* provider = detail::master()->getDispatcher();
    att_ = provider->attachDatabase(&st, params.path.toUtf8().constData(), dpb.length(), dpb.buffer());
    provider->release();
    st.check("attach database");
    params_ = params;
    ++generation_;
    startTransaction();
}

void Connection::setForcedWrites(bool on)
{
    if (!att_)
        throw Error(QStringLiteral("not attached"), Error::Kind::Usage);
    commitRetaining();
    const ConnectParams p = params_;
    attachWith(p, on ? 1 : 0);
}

void Connection::startTransaction()
{
    detail::Xpb tpb(IXpbBuilder::TPB);
    tpb.tag(isc_tpb_read_committed);
    tpb.tag(isc_tpb_rec_version);
    tpb.tag(isc_tpb_nowait);
    tpb.tag(isc_tpb_write);
    detail::Status st;
    tra_ = att_->startTransaction(&st, tpb.length(), tpb.buffer());
    if (st.failed()) {
        Error e = st.error("start transaction");
        detail::Status st2;
        att_->detach(&st2);
        if (st2.failed())
            att_->release();
        att_ = nullptr;
        throw e;
    }
}

void Connection::dropTransaction()
{
    if (!tra_)
        return;
    // Every action commits its own work; whatever is still open here is half
    // an action and is not kept.
    detail::Status st;
    tra_->rollback(&st);
    if (st.failed())
        tra_->release();
    tra_ = nullptr;
}

void Connection::detach()
{
    if (!att_)
        return;
    dropTransaction();
    detail::Status st;
    att_->detach(&st);
    if (st.failed()) {
        att_->release();
        Error e = st.error("detach");
        att_ = nullptr;
        throw e;
    }
    att_ = nullptr;
}

void Connection::drop()
{
    if (!att_)
        throw Error(QStringLiteral("not attached"), Error::Kind::Usage);
    dropTransaction();
    detail::Status st;
    att_->dropDatabase(&st);
    if (st.failed()) {
        Error e = st.error("drop database");
        att_->release();
        att_ = nullptr;
        throw e;
    }
    att_ = nullptr;
}

bool Connection::isAttached() const
{
    return att_ != nullptr;
}

void Connection::commitRetaining()
{
    if (!tra_)
        throw Error(QStringLiteral("not attached"), Error::Kind::Usage);
    detail::Status st;
    tra_->commitRetaining(&st);
    st.check("commit retaining");
}

void Connection::rollbackRetaining()
{
    if (!tra_)
        throw Error(QStringLiteral("not attached"), Error::Kind::Usage);
    detail::Status st;
    tra_->rollbackRetaining(&st);
    st.check("rollback retaining");
}

void Connection::work(const std::function<void()>& action)
{
    try {
        action();
        commitRetaining();
    } catch (...) {
        try {
            rollbackRetaining();
        } catch (const Error&) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
}

qint64 Connection::nextValue(const QString& generator, int step)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw Error(QStringLiteral("Not a generator name: %1").arg(generator), Error::Kind::Usage);
    Statement st(*this, QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(generator).arg(step));
    st.open();
    st.next();
    return st.value(0).toInt();
}

void Connection::executeScript(const QString& script)
{
    for (const QString& sql : splitScript(script)) {
        Statement st(*this, sql);
        st.execute();
        // Later statements of a script (indexes, rows) need the tables committed.
        commitRetaining();
    }
}

IAttachment* Connection::attachment() const
{
    return att_;
}

ITransaction* Connection::transaction() const
{
    return tra_;
}

} // namespace fb
