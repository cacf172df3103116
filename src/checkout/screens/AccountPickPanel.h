#pragma once
// A pick panel of the main sales screen (customer for a sale on account,
// customer for a return, supplier for a purchase): heading, prompt, search
// field, list and "Kapat". It opens over the sales screen: the screen creates
// one per Pick as a child placed where it should appear; the panel shows and
// hides itself by AccountPicks::visiblePanel().
//
// Keys: every text change of the search field goes to searchTextChanged(),
// Enter there to enterInSearch(); Enter in the list to enterInList(), a
// double-click to doubleClickInList(); moving the list's current row (mouse or
// cursor keys) to selectRow(). The focus entering or leaving the panel (to
// another widget of the same window) calls panelFocusIn()/panelFocusOut().

#include "checkout/AccountPicks.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class DatasetModel;
}

namespace checkout {

class AccountPickPanel : public QFrame {
    Q_OBJECT
public:
    AccountPickPanel(AccountPicks& picks, Pick pick, QWidget* parent = nullptr);

    Pick pick() const { return pick_; }
    QLineEdit* searchField() const { return search_; }
    QTableView* list() const { return view_; }
    QPushButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void showHighlight(Pick pick, int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool inside(const QWidget* w) const;

    AccountPicks& picks_;
    Pick pick_;
    QLabel* heading_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* close_ = nullptr;
    ui::DatasetModel* model_ = nullptr;
    bool moving_ = false; // the program moves the list's current row
};

// The sales screen's picture for the return: the widget grabbed and written
// as a bitmap file.
class WidgetPicture : public ScreenPicture {
public:
    explicit WidgetPicture(QWidget& widget) : widget_(widget) {}
    QString save(const QString& path) override;

private:
    QWidget& widget_;
};

} // namespace checkout
