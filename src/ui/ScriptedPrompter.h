#pragma once
// A Prompter for tests: answers come from queues filled beforehand, and
// everything asked is recorded in order, so a test can assert exactly which
// messages and questions a command showed.
//
// A question with no queued answer throws std::logic_error carrying the
// question's text: a test cannot pass through a question it did not expect.
// An input with no queued answer yields its default (as Cancel would); a
// file dialog with no queued answer yields an empty path (cancelled).

#include "ui/Prompter.h"
#include <QList>
#include <QStringList>

namespace ui {

class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        enum Kind { Message, Question, Input, File } kind;
        QString text;          // message / question text, input prompt, file filter
        QString title;         // title or caption
        Icon icon = Icon::None;
        QString defaultValue;  // input default; start folder of a file dialog
        bool masked = false;
    };

    void answerQuestion(bool yes);
    void answerInput(const QString& text);
    void answerFile(const QString& path);
    // Queued answers not used yet, of all kinds.
    int remainingAnswers() const;

    const QList<Asked>& asked() const { return asked_; }
    // The text of everything asked, in order.
    QStringList texts() const;
    // Forgets what was asked; queued answers stay.
    void clear();

    void message(const QString& text, const QString& title = {},
                 Icon icon = Icon::Information) override;
    bool question(const QString& text, const QString& title,
                  Icon icon = Icon::Question) override;
    QString input(const QString& caption, const QString& prompt,
                  const QString& defaultValue = {}, bool masked = false) override;
    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override;

private:
    QList<Asked> asked_;
    QList<bool> questions_;
    QStringList inputs_;
    QStringList files_;
};

} // namespace ui
