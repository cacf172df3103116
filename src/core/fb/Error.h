#pragma once
// The one error type of the data layer: the engine's message and status codes,
// with the kinds that callers treat apart.

#include <QString>
#include <stdexcept>
#include <vector>

namespace fb {

class Error : public std::runtime_error {
public:
    enum class Kind {
        Engine,          // any other failure reported by the engine or the client library
        LockConflict,    // a row held by another transaction (no wait): retry or explain
        KeyViolation,    // primary or unique key already present
        Transliteration, // a character the database's code page cannot hold
        Usage,           // the program used the layer wrongly (unknown parameter, not in edit mode, ...)
        ConnectionLost,  // the attachment went away (server stopped, network gone): nothing of the unit was kept
    };

    Error(const QString& message, Kind kind = Kind::Engine, std::vector<long> codes = {});

    // Builds the error from an engine status vector (isc_arg_gds codes and arguments).
    static Error fromStatus(const QString& message, const std::vector<long>& codes);

    // In Turkish, for the user: an error the engine reported is said in the
    // program's words (the client library's own are English), by its codes.
    const QString& message() const { return message_; }
    // The engine's own text of an error it reported (English), for a log.
    const QString& engineText() const { return engineText_; }
    Kind kind() const { return kind_; }
    const std::vector<long>& codes() const { return codes_; }
    bool hasCode(long gdsCode) const;
    // "lock time-out on wait transaction": the engine waited for a held row in vain.
    static constexpr long gdsLockTimeout = 335544510;
    bool isLockConflict() const { return kind_ == Kind::LockConflict; }
    bool isConnectionLost() const { return kind_ == Kind::ConnectionLost; }

    // True when the status codes say that the attachment is gone (network
    // errors, connection shutdown, a lost or shut-down database).
    static bool meansConnectionLost(const std::vector<long>& codes);
    // True when attaching failed because no server serves the database now:
    // it is gone as above, or it is stopping and refuses every login.
    static bool meansNoServer(const std::vector<long>& codes);

private:
    QString message_;
    QString engineText_;
    Kind kind_;
    std::vector<long> codes_;
};

} // namespace fb
