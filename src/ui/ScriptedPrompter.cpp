/*
 * Answers each prompt from the front of a queue of its own kind, so answers of one kind are used
 * in the order they were added, whatever is asked in between. Each call first records its texts in
 * asked_ and then looks for an answer.
 */
#include "ui/ScriptedPrompter.h"
#include <stdexcept>

namespace ui {

void ScriptedPrompter::answerQuestion(bool yes)
{
    questions_.append(yes);
}

void ScriptedPrompter::answerInput(const QString& text)
{
    inputs_.append(text);
}

void ScriptedPrompter::answerFile(const QString& path)
{
    files_.append(path);
}

int ScriptedPrompter::remainingAnswers() const
{
    return int(questions_.size() + inputs_.size() + files_.size());
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Asked& a : asked_)
        result.append(a.text);
    return result;
}

void ScriptedPrompter::clear()
{
    asked_.clear();
}

void ScriptedPrompter::message(const QString& text, const QString& title, Icon icon)
{
    asked_.append({Asked::Message, text, title, icon, {}, false});
}

bool ScriptedPrompter::question(const QString& text, const QString& title, Icon icon)
{
    asked_.append({Asked::Question, text, title, icon, {}, false});
    // The question is already recorded here, so asked() still shows it after the throw.
    if (questions_.isEmpty())
        throw std::logic_error(text.toStdString());
    return questions_.takeFirst();
}

QString ScriptedPrompter::input(const QString& caption, const QString& prompt,
                                const QString& defaultValue, bool masked)
{
    // The prompt is stored as the text and the caption as the title, so texts() lists what was
    // asked, not the window captions.
    asked_.append({Asked::Input, prompt, caption, Icon::None, defaultValue, masked});
    return inputs_.isEmpty() ? defaultValue : inputs_.takeFirst();
}

QString ScriptedPrompter::openFile(const QString& caption, const QString& folder,
                                   const QString& filter)
{
    asked_.append({Asked::File, filter, caption, Icon::None, folder, false});
    return files_.isEmpty() ? QString() : files_.takeFirst();
}

} // namespace ui
