#pragma once
// The group editor "Grup Gir": every group in one column "GRUP ADI" under a
// record navigator, the current group's name in "Grup Adı" (capitals, at most
// 20 characters; leaving it stores the group), "&GRUP GİR", "GRUP SİL" and
// "KAPAT" (also Escape). Opened beside the sales screen, a small window: when
// it closes or lets go of the keyboard the screen's barcode field takes it back.

#include "stock/GroupDesk.h"

#include "ui/screens/SmallWindow.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class DatasetModel;
class Navigator;
class Prompter;
} // namespace ui

namespace stock {

class GroupWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit GroupWindow(GroupDesk& desk, QWidget* parent = nullptr);

    GroupDesk& desk() { return desk_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();

    GroupDesk& desk_;
    ui::Prompter& prompter_;
    ui::DatasetModel* model_ = nullptr;
    ui::Navigator* navigator_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace stock
