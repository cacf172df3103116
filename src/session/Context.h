#pragma once
// What every window of the logged-in user works with, made once at login and
// handed to every window's factory (app::WindowRegistry): a desk takes the
// context instead of the same connections, user, settings and prompter one by
// one. It holds references only; the start-up code owns what they refer to.

#include "session/Rights.h"

namespace core {
class Settings;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
class Windows;
} // namespace ui

namespace session {

struct Context {
    core::Settings& settings; // rozezo.ini: database user and password, default database, programs
    LoggedInUser user;        // fixed at login
    ui::Prompter& prompter;   // the only way a desk asks the user anything
    fb::Connection& login;    // the default database: users, data paths (VERI)
    fb::Connection& sales;    // the main sales connection, attached to the data path the sales screen opens on
    ui::Windows& windows;     // opens the program's windows by name
};

} // namespace session
