#pragma once
// The program's prompter: the real boxes, and what they say written to
// standard error as well when the environment variable ROZEZO_ECHO_MESSAGES
// is set, so that a script or a test can follow the program without a person
// at the screen:
//
//   ROZEZO_ECHO_MESSAGES=1        every box's text is also written to stderr
//                                 ("rozezo: <title>: <text>", or "rozezo: <text>"
//                                 without a title)
//   ROZEZO_ECHO_MESSAGES=dismiss  as 1, and every box is closed at once as
//                                 Escape would close it (a question is
//                                 answered No, an input box keeps its default)

#include "ui/Prompter.h"

namespace app {

class EchoPrompter : public ui::Prompter {
public:
    enum class Mode { Quiet, Echo, EchoAndDismiss };

    EchoPrompter(ui::Prompter& boxes, Mode mode);
    // The mode that ROZEZO_ECHO_MESSAGES asks for.
    static Mode modeFromEnvironment();

    void message(const QString& text, const QString& title = {},
                 ui::Icon icon = ui::Icon::Information) override;
    bool question(const QString& text, const QString& title,
                  ui::Icon icon = ui::Icon::Question) override;
    QString input(const QString& caption, const QString& prompt,
                  const QString& defaultValue = {}, bool masked = false) override;
    QString offer(const QString& caption, const QString& prompt, const QString& offered) override;
    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override;

private:
    void echo(const QString& title, const QString& text) const;

    ui::Prompter& boxes_;
    Mode mode_;
};

} // namespace app
