#pragma once
// The first start of the program for a user, as an installed package starts
// it from the desktop's menu: when the home folder did not exist before this
// start, it is made with the demo shop in it, as scripts/run makes it
// (books::createNewDatabase with the demo, books::writeHomeFiles), and the
// user name and generated passwords are said once. A home folder that exists
// is left to the usual start (a missing database there is told as before).

#include <QString>

namespace core {
class Settings;
}

namespace app {

struct FirstRun {
    bool made = false;      // the demo shop was made now
    QString message;        // what to tell the user (Turkish), also on a failure
};

// Call with the settings of a home folder that did not exist before this start.
FirstRun makeDemoHome(core::Settings& settings);

} // namespace app
