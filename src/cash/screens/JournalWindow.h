#pragma once
// The frame the journal windows share: the two date pickers, the "İşlem
// Şekli" line, a row of commands, the grid of the desk's list with its
// record navigator, a place for a chart beside the grid, and under them the
// bar of the desk's long actions (ui::ProgressPanel). The grid follows the
// desk's list (a new model and navigator for every query).
//
// A small window: when it closes or lets go of the keyboard to another
// window (not to a box of its own), the sales screen takes it back.

#include "ui/GridColumn.h"

namespace ui {
class ProgressPanel;
class Prompter;
} // namespace ui

#include "ui/screens/SmallWindow.h"

#include <functional>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace cash {

class JournalDesk;

class JournalWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    JournalWindow(JournalDesk& desk, const QString& title, const QString& startCaption, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    QDateEdit* startPicker() const { return start_; }
    QDateEdit* endPicker() const { return end_; }
    ui::ProgressPanel* progress() const { return progress_; }

protected:
    // A command button in the command row (or `into`); object name for tests.
    QPushButton* addCommand(const QString& caption, const QString& name, const std::function<void()>& action,
                            const QString& hint = {}, QBoxLayout* into = nullptr);
    // A command that deletes everything: at the far end of the command row,
    // after its stretch, apart from the everyday commands, and looking
    // dangerous (ui::markDangerous).
    QPushButton* addDangerousCommand(const QString& caption, const QString& name, const std::function<void()>& action);
    // The columns the grid shows for the desk's current list.
    void setColumnsSource(std::function<QList<ui::GridColumn>()> columns) { columns_ = std::move(columns); }
    // Text beside "İşlem Şekli", and under the pickers the dates used.
    void setInfo(const QString& mode, const QString& first, const QString& second);
    QHBoxLayout* commandRow() const { return commands_; }
    QHBoxLayout* body() const { return body_; }
    QVBoxLayout* side() const { return side_; }

    void showEvent(QShowEvent* event) override;
    // Called when the window is shown (not for a spontaneous show).
    virtual void shown() = 0;

private:
    void rebind();

    JournalDesk& desk_;
    ui::Prompter& prompter_;
    std::function<QList<ui::GridColumn>()> columns_;
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QLabel* mode_ = nullptr;
    QLabel* firstUsed_ = nullptr;
    QLabel* secondUsed_ = nullptr;
    QHBoxLayout* commands_ = nullptr;
    QHBoxLayout* body_ = nullptr;
    QVBoxLayout* side_ = nullptr;
    QVBoxLayout* gridBox_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* navigator_ = nullptr;
    ui::ProgressPanel* progress_ = nullptr;
};

} // namespace cash
