/*
 * Turns each request into a modal Qt dialog, built for that call, and its outcome into a plain
 * value. exec() holds the caller until the user closes the dialog. Messages, questions and input
 * prompts pass through displayText() first and file filters through qtFileFilter(), while titles
 * and captions go to Qt unchanged.
 */
#include "ui/QtPrompter.h"
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// There is no default case, so a compiler can warn when Icon gains a value that is not mapped
// here.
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

} // namespace

QString displayText(const QString& text)
{
    QString result = text;
    // The pair goes first: otherwise "a\r\nb" would end up with two line breaks.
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
    // Walks description and pattern in pairs, so "Resim|*.bmp;*.jpg" becomes "Resim (*.bmp
    // *.jpg)". A last description without a pattern is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both texts go into one arg() call, so a "%2" inside a description is not taken for a
        // placeholder.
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
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::NoButton, parent_);
    QPushButton* ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Esc and the window's close button count as OK.
    box.setEscapeButton(ok);
    box.exec();
}

bool QtPrompter::question(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Enter answers Yes by default, but Esc or closing the box answers No.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString QtPrompter::input(const QString& caption, const QString& prompt,
                          const QString& defaultValue, bool masked)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultValue);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("Tamam"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    // The caller cannot tell Cancel from an accepted, unchanged default.
    if (dialog.exec() != QDialog::Accepted)
        return defaultValue;
    return dialog.textValue();
}

QString QtPrompter::openFile(const QString& caption, const QString& folder,
                             const QString& filter)
{
    QFileDialog dialog(parent_, caption, folder, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string if the list is empty, where an index would fail.
    return dialog.selectedFiles().value(0);
}

} // namespace ui
