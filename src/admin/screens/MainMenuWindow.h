#pragma once
// The main menu window: the program's home after login. Big command buttons,
// each with a picture beside it that runs the same command, the menu bar, and
// the data path of VERI with its navigator. Every command has a keyboard
// mnemonic (Alt + the underlined letter). Closing the window in any way ends
// the program (through the desk's close()).

#include "admin/screens/AboutWindow.h"
#include "ui/screens/Commands.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class Navigator;
}

namespace admin {

class AboutWindow;
class MainMenuDesk;

class MainMenuWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainMenuWindow(MainMenuDesk& desk, QWidget* parent = nullptr);

    // A command's button and its picture, by the command's caption as shown
    // (without the mnemonic's '&'); nullptr when there is none.
    QPushButton* commandButton(const QString& caption) const;
    QToolButton* commandPicture(const QString& caption) const;
    QLineEdit* pathField() const { return path_; }
    QLineEdit* idField() const { return id_; }
    ui::Navigator* navigator() const { return navigator_; }
    AboutWindow* aboutWindow() const { return about_; }

    // The product slogan in the title bar.
    static QString slogan();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenuBar();
    void redraw();
    void saveFields();
    void showAbout();

    MainMenuDesk& desk_;
    ui::Commands commands_{*this};
    ui::Command userEditor_;
    ui::Command editDataPath_;
    QLineEdit* path_ = nullptr;
    QLineEdit* id_ = nullptr;
    ui::Navigator* navigator_ = nullptr;
    QPointer<AboutWindow> about_;
    bool redrawing_ = false;
};

} // namespace admin
