#pragma once
// The group editor ("Grup Gir"): the product groups of GRUB. A product names
// its group by GRUP_ADI, so this list is the product master's pick list.
//
// "&GRUP GİR" asks a name and adds it unless a group of that name (letter for
// letter) is stored already; the name field edits the current group and
// leaving it stores the group; "GRUP SİL" deletes the current group at once
// (products keep the name in STK_GRUBU). Every write goes to the database at
// once, each a unit of work of its own; the list is read in name-key order, so
// a group just added is the last row.

#include "session/Context.h"

#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace stock {

class GroupDesk : public QObject {
    Q_OBJECT
public:
    enum class Focus { AddGroup };
    Q_ENUM(Focus)

    static constexpr int kNameWidth = 20; // what the name field takes

    GroupDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit GroupDesk(const session::Context& context, QObject* parent = nullptr)
        : GroupDesk(context.sales, context.prompter, parent)
    {
    }
    ui::Prompter& prompter() const { return prompter_; }
    fb::Connection& connection() const { return conn_; }
    ~GroupDesk() override;

    core::Dataset& groups() const { return *groups_; }

    // The window opens: the list is read again.
    void start();

    // --- commands
    void addGroup();                      // "&GRUP GİR"
    void nameEdited(const QString& text); // the name field changed: the current group is being edited
    void nameLeft();                      // the name field was left: an edited group is stored
    void removeGroup();                   // "GRUP SİL"

Q_SIGNALS:
    void focusRequested(stock::GroupDesk::Focus where);

private:
    bool exists(const QString& name);
    void toLast();
    void showError(const QString& text);

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> groups_;
};

} // namespace stock
