// fb::Connection's attachment: create, attach (again after a loss), detach,
// drop, forced writes; a lost attachment's handles and the errors that say
// so; the session user named to the engine; the statement cache, the open
// cursors and generators. The transactions and units of work are in
// Units.cpp, scripts in Script.cpp.
#include "core/fb/Connection.h"
#include "core/fb/ConnectionPrivate.h"
#include "core/fb/Statement.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Firebird;

namespace fb {

using detail::kLost;
using detail::letGo;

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

} // namespace

// What the user reads when the attachment goes while an action runs, and when
// it cannot be made again yet.
const QString detail::kLost = QStringLiteral(
    "Veritabanı bağlantısı koptu: son işlem kaydedilmedi.\r"
    "Bağlantı bir sonraki işlemde kendiliğinden yeniden kurulacak.");
// The same for a read outside any unit of work: nothing was being written,
// and what an earlier action stored is kept.
const QString kLostReading = QStringLiteral(
    "Veritabanı bağlantısı koptu: bilgiler okunamadı.\r"
    "Bağlantı bir sonraki işlemde kendiliğinden yeniden kurulacak.");
const QString kStillLost = QStringLiteral(
    "Veritabanına bağlanılamıyor (sunucu kapalı ya da ağ bağlantısı yok): işlem yapılmadı.\r"
    "Bağlantı bir sonraki işlemde yeniden denenecek.");

bool isServerPath(const QString& path)
{
    static const QRegularExpression remote(QStringLiteral("^([^/:\\\\]{2,}(?:/[0-9]+)?):(.+)$"));
    return remote.match(path).hasMatch();
}

const QString Connection::kBusy = QStringLiteral(
    "Bu kayıt şu anda başka bir kasada işlem görüyor: işlem yapılmadı.\rLütfen biraz sonra tekrar deneyin.");

Connection::Connection() = default;

Connection::~Connection()
{
    statements_.clear(); // they let their handles go while the attachment is still known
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
    startReading();
}

void Connection::attach(const ConnectParams& params)
{
    attachWith(params, -1);
}

void Connection::attachWith(const ConnectParams& params, int forcedWrites)
{
    detach();
    open(params, forcedWrites);
}

void Connection::open(const ConnectParams& params, int forcedWrites)
{
    detail::Xpb dpb(IXpbBuilder::DPB);
    fillDpb(dpb, params);
    if (forcedWrites >= 0)
        dpb.integer(isc_dpb_force_write, forcedWrites);
    detail::Status st;
    IProvider* provider = detail::master()->getDispatcher();
    att_ = provider->attachDatabase(&st, params.path.toUtf8().constData(), dpb.length(), dpb.buffer());
    provider->release();
    if (st.failed()) {
        att_ = nullptr;
        Error e = st.error("attach database");
        // No server to reach: said in the user's words, not the network layer's.
        if (Error::meansNoServer(e.codes()))
            throw Error(kStillLost, Error::Kind::ConnectionLost, e.codes());
        throw e;
    }
    params_ = params;
    ++generation_;
    startReading();
}

void Connection::setForcedWrites(bool on)
{
    if (!isAttached())
        throw Error(QStringLiteral("not attached"), Error::Kind::Usage);
    if (inUnit())
        throw Error(QStringLiteral("forced writes are changed outside a unit of work"), Error::Kind::Usage);
    const ConnectParams p = params_;
    attachWith(p, on ? 1 : 0);
}

void Connection::detach()
{
    if (depth_ > 0)
        unitFailed_ = true; // whatever the unit wrote is rolled back here
    lost_ = false;
    if (!att_)
        return;
    endCursors(false);
    rollbackUnit();
    letGo(reading_, true);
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
    endCursors(false);
    rollbackUnit();
    letGo(reading_, true);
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
    return att_ != nullptr || lost_;
}

IAttachment* Connection::attachment()
{
    if (lost_) {
        // Half a unit is never finished on a new attachment; a unit that has
        // not reached the database yet may start on one.
        if (depth_ > 0 && (writing_ || unitFailed_))
            throw Error(kLost, Error::Kind::ConnectionLost);
        try {
            open(params_, -1);
        } catch (const Error& e) {
            if (Error::meansNoServer(e.codes()))
                throw Error(kStillLost, Error::Kind::ConnectionLost, e.codes());
            throw;
        }
        lost_ = false;
    }
    if (!att_)
        throw Error(QStringLiteral("The database is not attached"), Error::Kind::Usage);
    return att_;
}

namespace {

QString& processUser()
{
    static QString user = qEnvironmentVariable("ROZEZO_KULLANICI");
    return user;
}

} // namespace

void Connection::setSessionUser(const QString& name)
{
    processUser() = name;
    if (name.isEmpty())
        qunsetenv("ROZEZO_KULLANICI");
    else
        qputenv("ROZEZO_KULLANICI", name.toUtf8());
}

QString Connection::sessionUser()
{
    return processUser();
}

void Connection::nameSessionUser()
{
    if (namedGeneration_ != generation_) {
        namedGeneration_ = generation_; // a new attachment names no one yet
        namedUser_.clear();
    }
    const QString& user = processUser();
    if (namedUser_ == user)
        return;
    namedUser_ = user; // first, so that the statement below does not come here again
    Statement st(*this, QStringLiteral("select rdb$set_context('USER_SESSION', 'ROZEZO_KULLANICI', :u) "
                                       "from rdb$database"));
    st.bind(QStringLiteral("u"), user.isEmpty() ? Value() : Value(user));
    st.open();
    st.next(); // the context is set as the row is fetched
    st.close();
}

void Connection::releaseAll() noexcept
{
    const std::vector<detail::Cursor*> all = std::move(cursors_);
    cursors_.clear();
    for (detail::Cursor* c : all)
        c->suspend(false);
    if (writing_)
        writing_->release();
    if (reading_)
        reading_->release();
    if (att_)
        att_->release();
    writing_ = reading_ = nullptr;
    att_ = nullptr;
    ++generation_;
}

Error Connection::failed(const Error& e)
{
    if (!Error::meansConnectionLost(e.codes()) || (!att_ && !lost_))
        return e;
    releaseAll();
    lost_ = true;
    if (depth_ > 0)
        unitFailed_ = true;
    return Error(depth_ > 0 ? kLost : kLostReading, Error::Kind::ConnectionLost, e.codes());
}

Statement& Connection::statement(const QString& sql)
{
    auto& slot = statements_[sql];
    if (!slot)
        slot = std::make_unique<Statement>(*this, sql);
    slot->clearBindings();
    return *slot;
}

void Connection::addCursor(detail::Cursor* cursor)
{
    cursors_.push_back(cursor);
}

void Connection::removeCursor(detail::Cursor* cursor)
{
    std::erase(cursors_, cursor);
}

qint64 Connection::nextValue(const QString& generator, int step)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw Error(QStringLiteral("Not a generator name: %1").arg(generator), Error::Kind::Usage);
    Statement st(*this, QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(generator).arg(step));
    st.open();
    st.next();
    const qint64 v = st.value(0).toInt();
    st.close();
    return v;
}

} // namespace fb
