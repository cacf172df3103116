#pragma once
// The shop's tools on the main sales screen: the programs it starts (the
// backup, which ends this one; the shelf labels, on this screen's database,
// which minimise it and, on a file of this computer, have the database lent
// to them until they end; the assistant) and "Depozito Al", the deposit paid back
// out of the till. A program whose path leads to no program is said so, and
// this one goes on as it was.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace fb {
class Connection;
}
namespace core {
class ProgramLauncher;
class Settings;
}
namespace ui {
class Prompter;
}
namespace session {
struct LoggedInUser;
}

namespace checkout {

class LineEngine;
class SalesScreenState;

class ShopTools : public QObject {
    Q_OBJECT
public:
    // letGo stores what leaving the screen stores and lets the database go.
    ShopTools(fb::Connection& conn, core::Settings& settings, ui::Prompter& prompter, LineEngine& engine,
              SalesScreenState& state, const session::LoggedInUser& user, std::function<void()> letGo,
              QObject* parent = nullptr);
    ~ShopTools() override;

    // The program starter (tests record instead); not owned.
    void setProgramLauncher(core::ProgramLauncher& launcher) { launcher_ = &launcher; }
    // "Raf etiketi" on a database file of this computer: lend() lets go of it
    // for the label program (false, having said why, when it may not now);
    // takeBack() opens it again once that program has ended.
    void setLending(std::function<bool()> lend, std::function<void()> takeBack)
    {
        lend_ = std::move(lend);
        takeBack_ = std::move(takeBack);
    }

    void backup();        // "Yedekle"
    void shelfLabels();   // "Raf etiketi"
    void assistant();     // "Takvim Alarm Saat"
    void depositRefund(); // "Depozito Al"

Q_SIGNALS:
    void stateChanged();
    void focusBarcode();
    // "Yedekle" ends the program; "Raf etiketi" minimises it.
    void quitRequested();
    void minimiseRequested();

private:
    void clearAndFocus();
    // The program's path; false, with the missing program said, when no program is there.
    bool isThere(const QString& name, QString& path);

    fb::Connection& conn_;
    core::Settings& settings_;
    ui::Prompter& prompter_;
    LineEngine& engine_;
    SalesScreenState& state_;
    const session::LoggedInUser& user_;
    std::function<void()> letGo_;
    std::function<bool()> lend_;
    std::function<void()> takeBack_;
    std::unique_ptr<core::ProgramLauncher> ownLauncher_;
    core::ProgramLauncher* launcher_ = nullptr;
};

} // namespace checkout
