#pragma once
// What the closing keys of both sales screens share: the mode a key needs, its
// question and caption, the kind of closing it stands for, and the change
// message of a cash closing.

#include "checkout/Closing.h"

#include <QString>

namespace ui {
class Prompter;
}

namespace checkout {

struct ClosingKeyRule {
    int key;
    QString mode;     // required mode
    QString question; // empty: none
    QString caption;
};

// The rule of F3..F11; nullptr for any other key.
const ClosingKeyRule* closingKeyRule(int key);

// The closing F4, F5, F7, F8, F9 and F11 stand for.
ClosingKind closingKindOf(int key);

// The change of a cash closing as a message ("Para Ustu  17.50  TL Dir");
// returns the amount as shown there (never below 0).
QString showChange(ui::Prompter& prompter, const QString& tendered, double total);

} // namespace checkout
