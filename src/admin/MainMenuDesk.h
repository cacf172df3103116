#pragma once
// The main menu's commands and state: the program's home after login. It
// opens the sales screen with the data path of the current VERI row, the
// user editor (for users holding exactly "True" in TANIMLAMA) and the report
// menu, edits the data path, starts the sibling programs, and ends the program.
//
// The desk holds no widget: it opens those screens by name through the
// context's windows (ui::window::Sales and Reports on the data path, UserEditor). When a window
// opened, the desk asks the menu to hide (menuHideRequested); the screen's
// way back shows the menu window again, and that show runs show(). Until a
// window is registered under its name, its command leaves the menu in front.

#include "session/Context.h"
#include "session/Rights.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace fb {
class Connection;
}
namespace core {
class Dataset;
class ProgramLauncher;
class Settings;
}
namespace ui {
class CapsLock;
class Prompter;
class Windows;
} // namespace ui

namespace admin {

using CapsLock = ui::CapsLock;

class MainMenuDesk : public QObject {
    Q_OBJECT
public:
    // Works on the context's login connection, user, settings, prompter and windows.
    explicit MainMenuDesk(const session::Context& context, QObject* parent = nullptr);
    ~MainMenuDesk() override;

    // Replace the real program starter and keyboard (tests record instead).
    // The desk does not take ownership.
    void setProgramLauncher(core::ProgramLauncher& launcher);
    void setCapsLock(CapsLock& capsLock);

    const session::LoggedInUser& user() const { return user_; }
    // This till's name, as the about window shows it.
    QString till() const;
    ui::Prompter& prompter() const { return prompter_; }
    // VERI ("select * from VERI", cached) on the login connection: "Veri yolu" is
    // YOL, "Veriyolu id" is VERID of its current row.
    core::Dataset& dataPaths() const;

    // Whether the menu offers these commands now.
    bool userEditorOffered() const { return userEditorOffered_; }
    bool dataPathEditOffered() const { return dataPathEditOffered_; }
    bool isClosed() const { return closed_; }

    // The menu is shown (first time or again): attaches the login connection
    // if it is not attached, re-opens VERI, offers "Veriyolu Düzenle" again
    // and hides the splash.
    void show();

    // "ŞATIS YAP (SATIŞ EKRANINI AÇAR)".
    void openSales();
    // "KULLANICI ISLEMLERİ".
    void openUserEditor();
    // "&RAPORLAR": the report menu, on the current row's data path.
    void openReports();
    // "YEDEKLE", "RAF ETİKETİ", "WEBCAM". The label program works on the
    // current row's data path, with this program's rozezo.ini.
    void backup();
    void shelfLabels();
    void camera();
    // "Veriyolu Düzenle".
    void editDataPath();
    // "Ağ da kullanım için ipuçu".
    void networkHint();
    // The "Veri yolu" / "Veriyolu id" fields were changed by hand: the current
    // row (a new one when VERI is empty) takes them, written and committed at
    // once. An empty or non-numeric id keeps the row's key (a new row draws
    // one). False, with the database error shown, when the write failed.
    bool saveFields(const QString& path, const QString& id);
    // "KAPAT ": detaches the login connection and asks to
    // end the process. Runs once; later calls do nothing.
    void close();

    // The three lines of "Ağ da kullanım için ipuçu".
    static QString networkHintText();

Q_SIGNALS:
    void quitRequested();
    // Before close() detaches: a last chance to write what is
    // still held on the login connection (the user list).
    void aboutToClose();
    void minimiseRequested();
    void showSplashRequested();
    void hideSplashRequested();
    // Another window was opened in front of the menu: the menu window hides.
    void menuHideRequested();
    // The offered commands or the shown row changed: screens redraw.
    void changed();

private:
    QString currentPath() const;
    // Puts the path (and the key, when given) into the current VERI row, or a
    // new one, and writes it as one unit of work.
    void writeRow(const QString& path, const qint64* id);
    void finishWork();
    // Opens the window by name; the menu hides when it opened.
    void openInFront(const QString& window, const QVariant& argument = {});
    // Starts the sibling program `name` as its command says (message first,
    // then this program ends or is minimised); one that is not there is said
    // so, and nothing else happens.
    void startSibling(const QString& name, const QString& message, bool endAfter,
                      const QStringList& arguments = {});

    fb::Connection& login_;
    session::LoggedInUser user_;
    core::Settings& settings_;
    ui::Prompter& prompter_;
    ui::Windows& windows_;
    std::unique_ptr<core::Dataset> veri_;
    std::unique_ptr<core::ProgramLauncher> ownLauncher_;
    std::unique_ptr<CapsLock> ownCapsLock_;
    core::ProgramLauncher* launcher_ = nullptr;
    CapsLock* capsLock_ = nullptr;
    bool userEditorOffered_ = true;
    bool dataPathEditOffered_ = true;
    bool closed_ = false;
};

} // namespace admin
