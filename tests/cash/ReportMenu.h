#pragma once
// The report menu's desk over a fresh shop database, as the main menu opens
// it on the database's path. `salesAttached`: the sales screen's connection
// is the database's own; else it is a connection that is not attached.

#include "cash/ReportMenuDesk.h"
#include "core/Settings.h"
#include "ui/ScriptedPrompter.h"
#include "ui/Windows.h"
#include "TempDatabase.h"

#include <QTemporaryDir>

namespace testsupport {

struct ReportMenu {
    TempDatabase db;
    QTemporaryDir home;
    core::Settings settings{home.path()};
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    fb::Connection detached;
    cash::ReportMenuDesk desk;

    explicit ReportMenu(bool salesAttached = true)
        : desk(session::Context{settings, {}, prompter, db.connection(), salesAttached ? db.connection() : detached,
                                windows})
    {
        desk.open(db.path());
    }
};

} // namespace testsupport
