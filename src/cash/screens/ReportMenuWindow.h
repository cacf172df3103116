#pragma once
// The report menu window "Raporlar": the heading "RAPORLAR", the four list
// commands and "Kapat", each button with a picture beside it that runs the
// same command. Every command has a mnemonic (Alt + the underlined letter)
// and its button takes the focus (Tab, then Space); Escape and the window's
// own close do what "Kapat" does. The lists show in the preview window.

#include "ui/screens/Commands.h"

#include <QMainWindow>
#include <memory>

namespace cash {

class ListViewer;
class ReportMenuDesk;

class ReportMenuWindow : public QMainWindow {
    Q_OBJECT
public:
    // Sets the desk's viewer to the preview window's, parented here.
    explicit ReportMenuWindow(ReportMenuDesk& desk, QWidget* parent = nullptr);
    ~ReportMenuWindow() override;

    // How the window registry opens it: the desk on the data path, the window in front.
    void showOn(const QVariant& dataPath);

    // A command's button and its picture, by the caption as shown (without
    // the mnemonic's '&'); nullptr when there is none.
    QPushButton* commandButton(const QString& caption) const { return commands_.button(caption); }
    QToolButton* commandPicture(const QString& caption) const { return commands_.picture(caption); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ReportMenuDesk& desk_;
    std::unique_ptr<ListViewer> viewer_;
    ui::Commands commands_{*this};
};

} // namespace cash
