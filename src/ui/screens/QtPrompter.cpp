#include "ui/screens/QtPrompter.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The window that asks, while one box is up: the box stands over it (modal,
// transient for it, so the window manager hands it the keyboard back), and
// when the box closes the window is active again with the focus where it
// was. Otherwise a small window over the sales screen would lose its keys to
// the screen behind it, and a scan meant for it would be sold.
class Asker {
public:
    // fallback: the window when none is active (the one box before this one
    // closed a moment ago and its window has not had the keyboard back yet).
    Asker(QWidget* fallback, QPointer<QWidget>& last)
        : window_(QApplication::activeWindow() ? QApplication::activeWindow() : last ? last.data() : fallback),
          focus_(window_ ? window_->focusWidget() : nullptr)
    {
        last = window_;
    }
    ~Asker()
    {
        if (!window_ || !window_->isVisible())
            return;
        window_->activateWindow();
        if (focus_ && focus_->isVisible())
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget* parent() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace

QString displayText(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified()));
    }
    return filters.join(QLatin1String(";;"));
}

QtPrompter::QtPrompter(QWidget* parent)
    : parent_(parent)
{
}

void QtPrompter::message(const QString& text, const QString& title, Icon icon)
{
    const Asker asker(parent_, lastAsker_);
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::NoButton, asker.parent());
    QPushButton* ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtPrompter::question(const QString& text, const QString& title, Icon icon)
{
    const Asker asker(parent_, lastAsker_);
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::NoButton, asker.parent());
    QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

namespace {

// The input box; nullopt when it was cancelled.
std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt, const QString& text,
                                bool masked)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(text);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("Tamam"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

QString QtPrompter::input(const QString& caption, const QString& prompt,
                          const QString& defaultValue, bool masked)
{
    const Asker asker(parent_, lastAsker_);
    return inputBox(asker.parent(), caption, prompt, defaultValue, masked).value_or(defaultValue);
}

QString QtPrompter::offer(const QString& caption, const QString& prompt, const QString& offered)
{
    const Asker asker(parent_, lastAsker_);
    return inputBox(asker.parent(), caption, prompt, offered, false).value_or(QString());
}

QString QtPrompter::openFile(const QString& caption, const QString& folder,
                             const QString& filter)
{
    const Asker asker(parent_, lastAsker_);
    QFileDialog dialog(asker.parent(), caption, folder, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace ui
