#pragma once
// The only way a desk asks the user anything: messages, Yes/No questions,
// input boxes and the file-open dialog. Desks hold a Prompter&; the screens
// give them a QtPrompter, tests a ScriptedPrompter.
//
// Texts are passed as the program quotes them: "\r" inside a text is a line
// break. Titles and captions are shown exactly as given.

#include <QString>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

class Prompter {
public:
    virtual ~Prompter() = default;

    // A message with one OK button.
    virtual void message(const QString& text, const QString& title = {},
                         Icon icon = Icon::Information) = 0;
    // A Yes/No box; true when the user answered Yes.
    virtual bool question(const QString& text, const QString& title,
                          Icon icon = Icon::Question) = 0;
    // An input box: caption, prompt and default text. Cancel yields the default.
    // masked: the typed characters are not shown (passwords).
    virtual QString input(const QString& caption, const QString& prompt,
                          const QString& defaultValue = {}, bool masked = false) = 0;
    // An input box that offers `offered` filled in, so that Enter takes it;
    // Cancel yields an empty text, not the offer. A prompter that cannot tell
    // Cancel from Enter (a script) answers as its input() would with the
    // offer as the default.
    virtual QString offer(const QString& caption, const QString& prompt, const QString& offered)
    {
        return input(caption, prompt, offered);
    }
    // A file-open dialog; empty when cancelled. The filter may be written as
    // "Bmp resim|*.bmp" (description|patterns, pairs joined by '|').
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
};

} // namespace ui
