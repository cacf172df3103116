#pragma once
// A serial port's terminal: shows what arrives (a small VT100 subset: line
// feed, carriage return, backspace, tab; escape sequences such as colours and
// cursor moves are dropped, "clear screen" clears) and hands every key typed
// into it on as bytes (typed()), which the owner sends while the port is open.

#include <QPlainTextEdit>

namespace serial {

class TerminalView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TerminalView(QWidget* parent = nullptr);

    // Bytes received from the port.
    void showReceived(const QByteArray& bytes);

    static constexpr int kMaxLines = 500; // older lines scroll away

Q_SIGNALS:
    void typed(const QByteArray& bytes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Escape { None, Start, Csi };
    Escape escape_ = Escape::None;
    QByteArray csi_;
    bool carriageReturn_ = false; // the next printable character overwrites the line
};

} // namespace serial
