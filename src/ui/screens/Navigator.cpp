/*
 * Puts a row of tool buttons over one dataset and turns each click into a call on it. A click goes
 * to act(), which runs the action handed over for that button or else perform(), shows a database
 * error through the prompter, sets the buttons anew and then signals the window. One table fixes
 * the order of the buttons, and the arrays of buttons and of actions share its index. Which
 * buttons are enabled is worked out afresh each time from the dataset's state.
 */
#include "ui/screens/Navigator.h"
#include "core/Dataset.h"
#include "ui/Prompter.h"
#include "core/fb/Error.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

const QString Navigator::kDeleteQuestion = QStringLiteral("Kayıt silinsin mi?");

namespace {
// A button's place in the table is also its index in buttons_ and actions_, so moving a row moves
// all three together.
struct ButtonInfo {
    Navigator::Button button;
    const char16_t* glyph;
    const char16_t* tip;
};
// In the order they stand.
constexpr ButtonInfo buttonInfo[] = {
    {Navigator::First, u"|◀", u"İlk kayıt"},
    {Navigator::Prior, u"◀", u"Önceki kayıt"},
    {Navigator::Next, u"▶", u"Sonraki kayıt"},
    {Navigator::Last, u"▶|", u"Son kayıt"},
    {Navigator::Insert, u"+", u"Yeni kayıt"},
    {Navigator::Delete, u"−", u"Kaydı sil"},
    {Navigator::Edit, u"▲", u"Düzenle"},
    {Navigator::Post, u"✓", u"Kaydet"},
    {Navigator::Cancel, u"✗", u"Vazgeç"},
    {Navigator::Refresh, u"↻", u"Yenile"},
};

// The enum values are single bits, not indexes, so the place is looked up: Edit is 64 but stands
// at index 6. A combined mask such as All matches no row and gives -1.
int indexOf(Navigator::Button b)
{
    for (int i = 0; i < int(std::size(buttonInfo)); ++i)
        if (buttonInfo[i].button == b)
            return i;
    return -1;
}

bool isCached(const core::Dataset& d)
{
    return d.options().mode == core::Dataset::WriteMode::Cached;
}
} // namespace

Navigator::Navigator(core::Dataset& dataset, Prompter& prompter, int buttons, QWidget* parent)
    : QWidget(parent)
    , dataset_(dataset)
    , prompter_(prompter)
{
    // kButtons sizes the arrays in the header; a button added to the table alone stops the build
    // here.
    static_assert(std::size(buttonInfo) == kButtons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < kButtons; ++i) {
        const ButtonInfo& s = buttonInfo[i];
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf16(s.glyph));
        b->setToolTip(QString::fromUtf16(s.tip));
        b->setAccessibleName(QString::fromUtf16(s.tip));
        b->setMinimumWidth(36);
        b->setFocusPolicy(Qt::StrongFocus);
        // A button not asked for is still created, only hidden, so updateButtons() can reach each
        // one without a null check.
        b->setVisible(buttons & s.button);
        connect(b, &QToolButton::clicked, this, [this, s] { act(s.button); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    layout->addStretch();
    // Without an editing button there is nothing visible whose state depends on these signals.
    if (buttons & Editing) {
        connect(&dataset_, &core::Dataset::stateChanged, this, &Navigator::updateButtons);
        connect(&dataset_, &core::Dataset::rowsReset, this, &Navigator::updateButtons);
        connect(&dataset_, &core::Dataset::rowsAppended, this, &Navigator::updateButtons);
        connect(&dataset_, &core::Dataset::rowRemoved, this, &Navigator::updateButtons);
    }
    updateButtons();
}

QToolButton* Navigator::button(Button b) const
{
    const int i = indexOf(b);
    return i < 0 ? nullptr : buttons_[i];
}

void Navigator::setAction(Button b, std::function<void()> action)
{
    const int i = indexOf(b);
    if (i >= 0)
        actions_[i] = std::move(action);
    // A handed-over Edit or Delete is enabled on an empty list too, so the change must show at
    // once.
    updateButtons();
}

void Navigator::updateButtons()
{
    const bool open = dataset_.isOpen();
    const bool browsing = open && dataset_.state() == core::Dataset::State::Browse;
    const bool rows = open && !dataset_.isEmpty();
    // A command handed over decides for itself what an empty list means.
    auto own = [this](Button b) { return !actions_[indexOf(b)]; };
    button(Insert)->setEnabled(browsing);
    button(Edit)->setEnabled(browsing && (rows || !own(Edit)));
    button(Delete)->setEnabled(browsing && (rows || !own(Delete)));
    button(Post)->setEnabled(open && !browsing);
    button(Cancel)->setEnabled(open && !browsing);
}

void Navigator::act(Button b)
{
    const int i = indexOf(b);
    // Stays false when perform() throws, since the assignment is then never reached, and when a
    // handed-over action ran.
    bool wrote = false;
    try {
        if (i >= 0 && actions_[i])
            actions_[i]();
        else
            wrote = perform(b);
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), Icon::Error);
    }
    updateButtons();
    if (wrote)
        Q_EMIT written();
    Q_EMIT moved();
}

bool Navigator::perform(Button b)
{
    switch (b) {
    case First: dataset_.first(); break;
    case Prior: dataset_.prior(); break;
    case Next: dataset_.next(); break;
    case Last: dataset_.last(); break;
    case Refresh:
        if (dataset_.hasPendingUpdates())
            prompter_.message(QStringLiteral("Kaydedilmemiş değişiklikler var: önce kaydedin."), QString(), Icon::Warning);
        else
            dataset_.reread();
        break;
    case Insert:
        if (dataset_.isOpen())
            dataset_.append();
        break;
    case Edit:
        if (dataset_.isOpen() && !dataset_.isEmpty() && dataset_.state() == core::Dataset::State::Browse)
            dataset_.edit();
        break;
    case Post:
        if (!dataset_.isOpen() || dataset_.state() == core::Dataset::State::Browse)
            break;
        // post() alone would leave a cached row waiting in memory, so this branch sends it to the
        // database in the same click.
        if (isCached(dataset_)) {
            // Written at once; a refused row stays open as it was typed, still to be written.
            try {
                dataset_.applyUpdates();
            } catch (const fb::Error&) {
                // The refusal may come after the dataset has gone back to Browse; the row is
                // opened again if there is a current one. The rethrow lets act() show the message.
                if (dataset_.state() == core::Dataset::State::Browse && dataset_.position() >= 0)
                    dataset_.edit();
                throw;
            }
        } else {
            dataset_.post();
        }
        return true;
    case Cancel:
        if (dataset_.isOpen())
            dataset_.cancel();
        break;
    case Delete:
        // Checked before the question, so nobody is asked about a row that is not there or is
        // still being edited.
        if (!dataset_.isOpen() || dataset_.isEmpty() || dataset_.state() != core::Dataset::State::Browse)
            break;
        if (!prompter_.question(kDeleteQuestion, QString(), Icon::Question))
            break;
        dataset_.remove();
        if (isCached(dataset_)) {
            try {
                dataset_.applyUpdates();
            } catch (const fb::Error&) {
                // Takes back the refused removal, which would otherwise stay pending.
                dataset_.cancelUpdates();
                throw;
            }
        }
        return true;
    // Masks, not buttons: named only to complete the switch, they write nothing.
    case All:
    case Editing: break;
    }
    return false;
}

} // namespace ui
