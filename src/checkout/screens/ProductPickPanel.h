#pragma once
// The product list panel of a sales screen ("Urun Sec"): heading, prompt,
// search field, the list with a record navigator beside it, and "Kapat". It
// opens over the sales screen: the screen creates it as a child placed where
// it should appear; the panel shows and hides itself by
// ProductPick::isVisible().
//
// Keys: every text change of the search field goes to searchTextChanged(),
// Enter there to enterInSearch() and the down arrow into the list; Enter in
// the list to enterInList(), a double-click to doubleClickInList(); moving
// the list's current row (mouse or cursor keys) to selectRow(); a navigator
// button to navigated() after its move. Escape in the panel is "Kapat" (not
// the screen's Escape). Tab reaches the navigator and "Kapat".

#include "checkout/ProductPick.h"

#include <QFrame>

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class DatasetModel;
class Navigator;
class Prompter;
}

namespace checkout {

class ProductPickPanel : public QFrame {
    Q_OBJECT
public:
    ProductPickPanel(ProductPick& pick, ui::Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QTableView* list() const { return view_; }
    ui::Navigator* navigator() const { return navigator_; }
    QPushButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void showHighlight(int row);

    ProductPick& pick_;
    QLineEdit* search_ = nullptr;
    QTableView* view_ = nullptr;
    ui::DatasetModel* model_ = nullptr;
    ui::Navigator* navigator_ = nullptr;
    QPushButton* close_ = nullptr;
    bool moving_ = false; // the program moves the list's current row
};

} // namespace checkout
