#pragma once
// Why the database could not be attached at start-up, told in Turkish below
// the installer message: the user or password refused, the server not
// answering at its address, the file missing or not readable, or no database
// engine on this computer. Only the last is cured by the server's installer.

#include "core/fb/Connection.h"

#include <QString>
#include <exception>

namespace app {

struct AttachFailure {
    enum class Reason {
        Refused,        // the server refused the database user or password
        NoServer,       // no server answers at the address of a host/port:path
        FileMissing,    // no file at the path (on this computer or on the server)
        FileUnreadable, // the file is there but cannot be read as a database
        NoEngine,       // this computer has no database engine to open a local file
        Other,          // anything else: the engine's own words follow
    };

    Reason reason = Reason::Other;
    QString text; // the reason's lines, parted by "\r"

    // From what attaching params threw (an fb::Error, or another exception).
    static AttachFailure of(const std::exception& e, const fb::ConnectParams& params);
};

} // namespace app
