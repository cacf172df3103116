#pragma once
// "HAKKINDA": the program's name, version and what it is for.

#include <QDialog>

namespace admin {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The lines the window shows, in order.
    static QStringList lines();
};

} // namespace admin
