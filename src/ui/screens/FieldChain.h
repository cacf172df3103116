#pragma once
// Keyboard first: in the entry fields of a back-office window, Enter moves the
// focus to the next field of the chain. The field with the focus is yellow and
// turns white when left (the style sheet of applyLook does the colour).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {

class FieldChain : public QObject {
    Q_OBJECT
public:
    explicit FieldChain(QObject* parent = nullptr);

    // Fields in the order Enter walks them. A field may end the chain's walk
    // (Enter does nothing special there) by being left out.
    void add(QWidget* field);
    void setFields(const QList<QWidget*>& fields);
    const QList<QPointer<QWidget>>& fields() const { return fields_; }

Q_SIGNALS:
    // Enter in the last field of the chain.
    void lastFieldEntered(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> fields_;
};

} // namespace ui
