#include "core/fb/Error.h"
#include "core/fb/Connection.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace fb {

namespace {
// Engine status codes (iberror.h) that callers treat apart.
constexpr long gdsDeadlock = 335544336;        // deadlock / update conflict family
constexpr long gdsLockConflict = 335544345;    // lock conflict on no wait transaction
constexpr long gdsUpdateConflict = 335544451;  // update conflicts with concurrent update
constexpr long gdsRecordLockNotSupp = 335544878; // concurrent transaction number is ...
constexpr long gdsUniqueKey = 335544665;       // violation of PRIMARY or UNIQUE KEY constraint
constexpr long gdsNoDup = 335544349;           // attempt to store duplicate value in unique index
constexpr long gdsTransliteration = 335544565; // cannot transliterate character between character sets
constexpr long gdsUserException = 335544517;   // an exception raised by a trigger or procedure
// The attachment is gone.
constexpr long gdsLostCodes[] = {
    335544528, // isc_shutdown: database shut down
    335544648, // isc_conn_lost: connection lost to pipe server
    335544721, // isc_network_error: unable to complete network request to host
    335544726, // isc_net_read_err: error reading data from the connection
    335544727, // isc_net_write_err: error writing data to the connection
    335544741, // isc_lost_db_connection: connection lost to database
    335544856, // isc_att_shutdown: connection shutdown
};
// No server answers, or it refuses the connection: attaching fails with one
// of these (besides the codes above).
constexpr long gdsNoServerCodes[] = {
    335544375, // isc_unavailable: unavailable database
    335544421, // isc_connect_reject: connection rejected by remote interface
    335544506, // isc_shutinprog: database shutdown in progress
    335544704, // isc_net_lookup_err: failed to locate host machine
    335544719, // isc_net_init_error: error initializing the network software
    335544722, // isc_net_connect_err: failed to establish a connection
    335544723, // isc_net_connect_listen_err
    335544724, // isc_net_event_connect_err
    335544725, // isc_net_event_listen_err
    // A server on its way down refuses logins with this ("Error occurred
    // during login, please check server firebird.log for details").
    335545106,
};

// What the user reads for the engine's other errors: the client library's own
// words are English, and no text of it reaches a cashier. The first code of
// the status that a row names decides; an error no row names is said with its code.
struct Said {
    std::initializer_list<long> codes;
    const char* text;
};
const Said kSaid[] = {
    {{335544472, 335544753}, // isc_login, isc_usrname_not_found
     "Veritabanı kullanıcı adı ya da parolası kabul edilmedi: işlem yapılmadı."},
    {{335544344, 335544323, 335544379, 335544646, 335544734}, // io_error, bad_db_format, wrong_ods, db_or_file_exists, io_open_err
     "Veritabanı dosyası açılamadı ya da kullanılamıyor: işlem yapılmadı."},
    {{335544352, 335544788}, // no_priv, adm_task_denied
     "Bu işlem için veritabanında yetki yok: işlem yapılmadı."},
    {{335544765, 335544444, 335544359, 335544360, 335544361, 335544362}, // read-only database, field, table, transaction, view
     "Veritabanı salt okunur: işlem yapılmadı."},
    {{335544665, 335544349}, // unique key, duplicate in a unique index
     "Bu kayıt zaten var (aynı anahtar ikinci kez yazılamaz): işlem yapılmadı."},
    {{335544466, 335544533, 335544838, 335544839, 335544558, 335544347, 335544342}, // foreign keys, check, not valid, integrity
     "Kayıt veritabanının kurallarına uymuyor (boş bırakılamayan ya da başka kayda bağlı bir alan): işlem yapılmadı."},
    {{335544321, 335544779}, // arithmetic exception (numeric overflow, string truncation), integer overflow
     "Yazılan değer alanına sığmıyor (çok uzun ya da çok büyük): işlem yapılmadı."},
    {{335544334}, // conversion error
     "Yazılan değer veritabanında okunamadı: işlem yapılmadı."},
    {{335544430}, // virtual memory exhausted
     "Veritabanı sunucusunda bellek yetmedi: işlem yapılmadı."},
    {{335544744}, // max_att_exceeded
     "Veritabanına bağlanan kasa sayısı sınıra ulaştı: işlem yapılmadı."},
};

const QString kNoServer = QStringLiteral(
    "Veritabanına bağlanılamıyor (sunucu kapalı ya da ağ bağlantısı yok): işlem yapılmadı.");

QString saidFor(const std::vector<long>& codes)
{
    for (long c : codes)
        for (const Said& s : kSaid)
            if (std::find(s.codes.begin(), s.codes.end(), c) != s.codes.end())
                return QString::fromUtf8(s.text);
    return QStringLiteral("Veritabanı işlemi yapılamadı (hata kodu %1): işlem yapılmadı.")
        .arg(codes.empty() ? 0 : codes.front());
}

} // namespace

Error::Error(const QString& message, Kind kind, std::vector<long> codes)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , kind_(kind)
    , codes_(std::move(codes))
{
}

Error Error::fromStatus(const QString& message, const std::vector<long>& codes)
{
    auto has = [&](long c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    Kind kind = Kind::Engine;
    if (has(gdsDeadlock) || has(gdsLockConflict) || has(gdsUpdateConflict) || has(gdsRecordLockNotSupp)
        || has(gdsLockTimeout))
        kind = Kind::LockConflict;
    else if (has(gdsUniqueKey) || has(gdsNoDup))
        kind = Kind::KeyViolation;
    else if (has(gdsTransliteration))
        // The engine's words would reach the cashier: a text typed or pasted
        // (an emoji, a letter of another alphabet) that the database's
        // Turkish code page cannot hold. The statement did nothing.
        return Error(QStringLiteral("Yazılan metinde Türkçe kod sayfasında olmayan bir karakter var (ör. emoji); "
                                    "işlem yapılmadı."),
                     Kind::Transliteration, codes);
    if (kind == Kind::LockConflict) {
        Error e(Connection::kBusy, kind, codes);
        e.engineText_ = message;
        return e;
    }
    QString said = Error::meansNoServer(codes) ? kNoServer : saidFor(codes);
    if (has(gdsUserException)) {
        // An exception of the database's own triggers says why in its own
        // words, the third line of the engine's text ("exception 1",
        // "-NAME", "-its message", "-At trigger ...").
        const QStringList lines = message.split(u'\n');
        const QString own = lines.value(2).trimmed().remove(0, lines.value(2).trimmed().startsWith(u'-') ? 1 : 0);
        said = own.isEmpty() ? QStringLiteral("Veritabanı işlemi reddetti: işlem yapılmadı.")
                             : QStringLiteral("Veritabanı işlemi reddetti (%1): işlem yapılmadı.").arg(own);
    }
    Error e(said, kind, codes);
    e.engineText_ = message;
    return e;
}

bool Error::meansConnectionLost(const std::vector<long>& codes)
{
    for (long c : gdsLostCodes)
        if (std::find(codes.begin(), codes.end(), c) != codes.end())
            return true;
    return false;
}

bool Error::meansNoServer(const std::vector<long>& codes)
{
    if (meansConnectionLost(codes))
        return true;
    for (long c : gdsNoServerCodes)
        if (std::find(codes.begin(), codes.end(), c) != codes.end())
            return true;
    return false;
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

} // namespace fb
