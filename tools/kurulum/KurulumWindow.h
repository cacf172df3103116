#pragma once
// The set-up window "Rozezo Kurulum": the server, the till and the nightly
// backup, each a group with its fields and its command (F5 … F8), and the
// lines every step says below them.

#include "KurulumDesk.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kurulum {

class KurulumWindow : public QWidget {
    Q_OBJECT
public:
    explicit KurulumWindow(const QString& home, QWidget* parent = nullptr);

    KurulumDesk& desk() { return desk_; }
    QLineEdit* serverAddress() const { return serverAddress_; }
    QLineEdit* password() const { return password_; }
    QLineEdit* tillName() const { return tillName_; }
    QLineEdit* backupTime() const { return backupTime_; }
    QLineEdit* backupFolder() const { return backupFolder_; }
    QPlainTextEdit* lines() const { return lines_; }

private:
    void say(Line kind, const QString& text);
    void setBusy(bool busy);

    KurulumDesk desk_;
    QCheckBox* demo_ = nullptr;
    QCheckBox* install_ = nullptr;
    QLineEdit* dataFolder_ = nullptr;
    QLineEdit* serverAddress_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* tillName_ = nullptr;
    QLineEdit* backupTime_ = nullptr;
    QLineEdit* backupFolder_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QList<QPushButton*> commands_;
};

} // namespace kurulum
