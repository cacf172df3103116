#pragma once
// A record navigator over a dataset: first, prior, next, last and re-read
// buttons, as the back-office windows show above their fields. The buttons act
// on the dataset and its at-start/at-end flags exactly like the dataset's own
// calls; a screen that wants more on a move listens to the dataset.

#include <QWidget>

namespace core {
class Dataset;
}
class QToolButton;

namespace ui {

class Prompter;

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First = 1, Prior = 2, Next = 4, Last = 8, Refresh = 16, All = 31 };

    Navigator(core::Dataset& dataset, Prompter& prompter, int buttons = All, QWidget* parent = nullptr);

    QToolButton* button(Button b) const;

Q_SIGNALS:
    // After a button acted (also when the dataset did not move).
    void moved();

private:
    void act(Button b);
    core::Dataset& dataset_;
    Prompter& prompter_;
    QToolButton* buttons_[5] = {};
};

} // namespace ui
