/*
 * Builds a row of tool buttons over a dataset and turns each click into act(), which calls the
 * dataset. The constant table gives each button its glyph and tip, and its order is also that of
 * buttons_, so button() finds a widget by its table index. An fb::Error from the dataset ends as a
 * message from the prompter.
 */
#include "ui/Navigator.h"
#include "core/Dataset.h"
#include "ui/Prompter.h"
#include "core/fb/Error.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

namespace {
struct ButtonInfo {
    Navigator::Button button;
    const char16_t* glyph;
    const char16_t* tip;
};
constexpr ButtonInfo buttonInfo[] = {
    {Navigator::First, u"|◀", u"İlk kayıt"},
    {Navigator::Prior, u"◀", u"Önceki kayıt"},
    {Navigator::Next, u"▶", u"Sonraki kayıt"},
    {Navigator::Last, u"▶|", u"Son kayıt"},
    {Navigator::Refresh, u"↻", u"Yenile"},
};
} // namespace

Navigator::Navigator(core::Dataset& dataset, Prompter& prompter, int buttons, QWidget* parent)
    : QWidget(parent)
    , dataset_(dataset)
    , prompter_(prompter)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 5; ++i) {
        const ButtonInfo& s = buttonInfo[i];
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf16(s.glyph));
        b->setToolTip(QString::fromUtf16(s.tip));
        b->setMinimumWidth(36);
        // Buttons left out of the mask are made but hidden: First and Next give 5, so 5 & 2 hides
        // Prior and 5 & 4 shows Next.
        b->setVisible(buttons & s.button);
        connect(b, &QToolButton::clicked, this, [this, s] { act(s.button); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    layout->addStretch();
}

QToolButton* Navigator::button(Button b) const
{
    for (int i = 0; i < 5; ++i)
        if (buttonInfo[i].button == b)
            return buttons_[i];
    // Reached for All or a combined mask, which no table entry equals.
    return nullptr;
}

void Navigator::act(Button b)
{
    try {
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
        case All: break;
        }
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), Icon::Error);
    }
    // Also sent after a refused refresh or a reported fb::Error; any other exception skips it.
    Q_EMIT moved();
}

} // namespace ui
