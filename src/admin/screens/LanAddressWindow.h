#pragma once
// The "lanipögren" window: "lan ip" with the address beside it, "Lan ip ögren"
// to find it, "Kapat" and the picture to close.

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class Prompter;
}

namespace admin {

class HostResolver;
class LanAddressDesk;

class LanAddressWindow : public QDialog {
    Q_OBJECT
public:
    // With the system's host lookup and message boxes.
    explicit LanAddressWindow(QWidget* parent = nullptr);
    // With a given resolver and prompter (tests).
    LanAddressWindow(HostResolver& resolver, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~LanAddressWindow() override;

    LanAddressDesk& desk() const { return *desk_; }
    QLabel* addressLabel() const { return address_; }
    QLabel* hostNameLabel() const { return hostName_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* closeButton() const { return close_; }
    QToolButton* picture() const { return picture_; }

private:
    void build();

    std::unique_ptr<HostResolver> ownResolver_;
    std::unique_ptr<ui::Prompter> ownPrompter_;
    std::unique_ptr<LanAddressDesk> desk_;
    QLabel* address_ = nullptr;
    QLabel* hostName_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* close_ = nullptr;
    QToolButton* picture_ = nullptr;
};

} // namespace admin
