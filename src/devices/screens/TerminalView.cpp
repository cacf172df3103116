/*
 * Runs received bytes through a small state machine that appends text at the end of the document,
 * and turns key presses into bytes for typed(). The escape state, the sequence gathered so far and
 * a pending carriage return are members, so a sequence split over two calls of showReceived() goes
 * on where it stopped. A typed key is emitted and not drawn.
 */
#include "devices/screens/TerminalView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace serial {

TerminalView::TerminalView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true); // keys go to the port, not into the text
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setMaximumBlockCount(kMaxLines);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: black; color: #33ff66; }"));
}

void TerminalView::showReceived(const QByteArray& bytes)
{
    QString text;
    // Plain characters gather in text and are inserted together; branches that touch the
    // document's end or carriageReturn_ flush first, so the order of arrival is kept.
    auto flush = [&] {
        if (text.isEmpty())
            return;
        QTextCursor c(document());
        c.movePosition(QTextCursor::End);
        if (carriageReturn_) { // back to the start of the line: what follows replaces it
            c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            carriageReturn_ = false;
        }
        c.insertText(text);
        text.clear();
    };
    for (char ch : bytes) {
        const uchar b = uchar(ch);
        if (escape_ == Escape::Start) {
            escape_ = b == '[' ? Escape::Csi : Escape::None;
            csi_.clear();
            continue;
        }
        if (escape_ == Escape::Csi) {
            // For "ESC[2J" the '2' is gathered and 'J' ends the sequence; "ESC[31m" ends at 'm'
            // and leaves no trace.
            if (b >= 0x40 && b <= 0x7e) { // the final byte
                escape_ = Escape::None;
                if (b == 'J' && csi_ == "2") {
                    text.clear();
                    clear();
                    carriageReturn_ = false;
                }
            } else if (csi_.size() < 16) {
                csi_.append(ch);
            } else {
                escape_ = Escape::None; // not a sequence after all
            }
            continue;
        }
        switch (b) {
        case 27:
            flush();
            escape_ = Escape::Start;
            break;
        case '\n':
            flush();
            // Cleared before the break is inserted, so "\r\n" ends the line instead of erasing it.
            carriageReturn_ = false;
            text += u'\n';
            flush();
            break;
        case '\r':
            flush();
            carriageReturn_ = true;
            break;
        case '\b': {
            flush();
            QTextCursor c(document());
            c.movePosition(QTextCursor::End);
            // A backspace stops at the start of the line and does not join it to the one above.
            if (!c.atBlockStart())
                c.deletePreviousChar();
            break;
        }
        case '\t':
            text += u'\t';
            break;
        default:
            // Byte 7 shows as U+2407; 0 and 127 are dropped.
            if (b >= 32 && b != 127)
                text += QChar(ushort(b)); // Latin-1
            else if (b != 0 && b != 127)
                text += QChar(ushort(0x2400 + b)); // a control character, visible
            break;
        }
    }
    flush();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TerminalView::keyPressEvent(QKeyEvent* event)
{
    QByteArray bytes;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        bytes = "\r";
        break;
    case Qt::Key_Backspace:
        bytes = "\b";
        break;
    case Qt::Key_Escape:
        bytes = "\x1b";
        break;
    case Qt::Key_Tab:
        bytes = "\t";
        break;
    default:
        bytes = event->text().toLatin1();
        break;
    }
    // Arrow keys carry no text, so they end up here.
    if (bytes.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event); // moving and selecting in what was received
        return;
    }
    Q_EMIT typed(bytes);
}

} // namespace serial
