#pragma once
// A record navigator over a dataset, as the back-office windows show above
// their fields: first, prior, next, last and re-read, and for the windows that
// edit their rows insert, delete, edit, store and discard.
//
// Each button acts on the dataset like the dataset's own call: Insert appends
// a row, Edit opens the current one, Post ("Kaydet") stores the row being
// edited and, on a cached dataset, writes it at once (one unit of work),
// Cancel drops the edit, Delete asks "Kayıt silinsin mi?" and deletes the
// current row, written at once as well. A database error is shown through the
// prompter; a store that fails leaves the row open. Insert, Edit and Delete are
// enabled while browsing, Post and Cancel while a row is open.
//
// A window whose desk has its own way to store or delete (its rules, its
// questions, what it reads again afterwards) hands the button to it with
// setAction(); the navigator then only calls it. A screen that wants more on a
// move listens to moved() or to the dataset.
//
//     auto* nav = new ui::Navigator(desk.customers(), prompter,
//                                   ui::Navigator::All | ui::Navigator::Edit | ui::Navigator::Post, this);
//     nav->setAction(ui::Navigator::Post, [&desk] { desk.store(); });

#include <QWidget>
#include <functional>

namespace core {
class Dataset;
}
class QToolButton;

namespace ui {

class Prompter;

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 1,
        Prior = 2,
        Next = 4,
        Last = 8,
        Refresh = 16,
        Insert = 32,
        Edit = 64,
        Post = 128,
        Cancel = 256,
        Delete = 512,
        // The browsing buttons, which every window has.
        All = First | Prior | Next | Last | Refresh,
        Editing = Insert | Edit | Post | Cancel | Delete,
    };
    static const QString kDeleteQuestion; // "Kayıt silinsin mi?"

    Navigator(core::Dataset& dataset, Prompter& prompter, int buttons = All, QWidget* parent = nullptr);

    QToolButton* button(Button b) const;
    // The button calls `action` instead of its own.
    void setAction(Button b, std::function<void()> action);

Q_SIGNALS:
    // After a button acted (also when the dataset did not move or the action failed).
    void moved();
    // Post or Delete (their own actions, not ones handed over) wrote to the database.
    void written();

private:
    void act(Button b);
    bool perform(Button b); // true when it wrote
    void updateButtons();

    core::Dataset& dataset_;
    Prompter& prompter_;
    static constexpr int kButtons = 10;
    QToolButton* buttons_[kButtons] = {};
    std::function<void()> actions_[kButtons];
};

} // namespace ui
