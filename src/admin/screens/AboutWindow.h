#pragma once
// "HAKKINDA": the program's name, version, what it is for, and this till's name.

#include <QDialog>

namespace admin {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // till: this till's name (core::Settings::till).
    explicit AboutWindow(const QString& till, QWidget* parent = nullptr);

    // The lines the window shows, in order.
    static QStringList lines(const QString& till);
};

} // namespace admin
