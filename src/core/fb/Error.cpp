#include "fb/Error.h"

#include <algorithm>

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
    if (has(gdsDeadlock) || has(gdsLockConflict) || has(gdsUpdateConflict) || has(gdsRecordLockNotSupp))
        kind = Kind::LockConflict;
    else if (has(gdsUniqueKey) || has(gdsNoDup))
        kind = Kind::KeyViolation;
    else if (has(gdsTransliteration))
        kind = Kind::Transliteration;
    return Error(message, kind, codes);
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

} // namespace fb
