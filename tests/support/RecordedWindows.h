#pragma once
// A ui::Windows that opens nothing and writes down every window asked for,
// as "name" or "name:argument", into a list the test keeps, so that it falls
// in line with whatever else the test records there.

#include "ui/Windows.h"

#include <QStringList>

namespace testsupport {

class RecordedWindows : public ui::Windows {
public:
    explicit RecordedWindows(QStringList& into) : into_(into) {}

protected:
    // Every name counts as registered: the asking side behaves as in the program.
    bool openWindow(const QString& name, const QVariant& argument) override
    {
        into_ << (argument.isValid() ? name + u':' + argument.toString() : name);
        return true;
    }

private:
    QStringList& into_;
};

} // namespace testsupport
