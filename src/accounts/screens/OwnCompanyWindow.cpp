/*
 * Lets the user edit a single record through an OwnCompanyDesk. Typed text goes to the desk at
 * once, field by field, while storing or discarding it is a separate command. The desk's signals
 * lead back to redraw(), which refills the fields from the desk's row and locks them outside an
 * edit. Each showing starts the desk before the fields are drawn.
 */
#include "accounts/screens/OwnCompanyWindow.h"

#include "ui/screens/Navigator.h"

#include "core/Dataset.h"
#include "ui/screens/FieldChain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace accounts {

OwnCompanyWindow::OwnCompanyWindow(OwnCompanyDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent, GivesBack::OnClose), desk_(desk)
{
    setWindowTitle(QStringLiteral("Kendi Firma Bilgilerinizi Girin"));
    setWindowModality(Qt::ApplicationModal); // over the supplier window
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 10);

    auto* edit = new QPushButton(QStringLiteral("Firma bilgilerinizi Düzenleyin"), this);
    // In a dialog Qt lets Enter click an auto-default button; here Enter belongs to the field
    // chain.
    edit->setAutoDefault(false);
    edit->setMinimumHeight(32);
    connect(edit, &QPushButton::clicked, &desk_, &OwnCompanyDesk::edit);
    root->addWidget(edit);

    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    auto* chain = new ui::FieldChain(this);
    QList<QWidget*> order;
    int row = 0;
    for (const OwnCompanyDesk::Field& f : OwnCompanyDesk::fields()) {
        auto* e = new QLineEdit(box);
        e->setObjectName(f.column);
        e->setMinimumWidth(420);
        e->setMaxLength(f.width);
        auto* label = new QLabel(f.caption, box);
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1);
        const QString column = f.column;
        // textEdited reports typing only, so the setText() in redraw() does not come back to the
        // desk as an edit. The column is copied because the lambda outlives the loop.
        connect(e, &QLineEdit::textEdited, this, [this, column](const QString& t) { desk_.setField(column, t); });
        fields_.insert(f.column, e);
        order << e;
        ++row;
    }
    chain->setFields(order);
    // Enter in "V.dairesi" stores and moves on.
    connect(chain, &ui::FieldChain::lastFieldEntered, this, [this, edit] {
        // When store() returns false the focus is not moved from here, and the edit button gets it
        // only after a successful store.
        if (desk_.store())
            edit->setFocus(Qt::OtherFocusReason);
    });
    root->addWidget(box);

    // The record navigator "DÜZENLE": edit, store, discard, re-read.
    auto* navigator = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("DÜZENLE"), this);
    caption->setProperty("role", QStringLiteral("caption"));
    auto* buttons = new ui::Navigator(desk_.row(), desk_.prompter(),
                                      ui::Navigator::Edit | ui::Navigator::Post | ui::Navigator::Cancel
                                          | ui::Navigator::Refresh,
                                      this);
    buttons->setObjectName(QStringLiteral("navigator"));
    buttons->setAction(ui::Navigator::Edit, [this] { desk_.edit(); });
    buttons->setAction(ui::Navigator::Post, [this] { desk_.store(); });
    buttons->setAction(ui::Navigator::Cancel, [this] { desk_.discard(); });
    buttons->setAction(ui::Navigator::Refresh, [this] { desk_.reread(); });
    navigator->addWidget(caption);
    navigator->addWidget(buttons);
    navigator->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setAutoDefault(false);
    navigator->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] {
        // hide() sends no close event; the window behind is raised and activated right here. The
        // parent may be null, as the constructor allows.
        hide();
        if (parentWidget()) {
            parentWidget()->raise();
            parentWidget()->activateWindow();
        }
    });
    root->addLayout(navigator);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, close, &QPushButton::click);

    connect(&desk_, &OwnCompanyDesk::changed, this, &OwnCompanyWindow::redraw);
    // "ADI" has to be among OwnCompanyDesk::fields(), because value() gives a null pointer for an
    // unknown key.
    connect(&desk_, &OwnCompanyDesk::focusName, this,
            [this] { fields_.value(QStringLiteral("ADI"))->setFocus(Qt::OtherFocusReason); });
}

void OwnCompanyWindow::redraw()
{
    const bool editing = desk_.isEditing();
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        // During an edit the focused field is left alone, since setText() would move the cursor to
        // the end under the user's hands. Outside an edit it is refilled like the others, and a
        // closed row empties them.
        if (!editing || !it.value()->hasFocus())
            it.value()->setText(desk_.row().isOpen() ? desk_.row().text(it.key()) : QString());
        it.value()->setReadOnly(!editing);
    }
}

void OwnCompanyWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at each show event, also when the window comes back after "Kapat" has merely hidden it,
    // so the desk is started again each time.
    desk_.start();
    redraw();
}

} // namespace accounts
