#include "core/fb/Error.h"

#include <algorithm>

namespace fb {

namespace {
// Engine status codes (iberror.h) that callers treat apart.
constexpr long gdsDeadlock = 335544336;        // deadlock / update conflict family
constexpr long gdsLockConflict = 335544345;    // lock conflict on no wait transaction
constexpr long gdsUpdateConflict = 335544451;  // update conflicts with concurrent update
constexpr long gdsRecordLockNotSupp = 335544878; // concurrent transaction number is ...
constexpr long gdsLockTimeout = 335544510;     // lock time-out on wait transaction
constexpr long gdsUniqueKey = 335544665;       // violation of PRIMARY or UNIQUE KEY constraint
constexpr long gdsNoDup = 335544349;           // attempt to store duplicate value in unique index
constexpr long gdsTransliteration = 335544565; // cannot transliterate character between character sets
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
// A server on its way down refuses logins with this ("Error occurred during
// login, please check server firebird.log for details").
constexpr long gdsLoginError = 335545106;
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
    return Error(message, kind, codes);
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
    return meansConnectionLost(codes) || std::find(codes.begin(), codes.end(), gdsLoginError) != codes.end();
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

} // namespace fb
