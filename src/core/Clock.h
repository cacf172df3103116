#pragma once
// Clock: the program's time. It follows the system clock until a test sets it;
// then now() returns the set time plus whatever advance() added.

#include <QDate>
#include <QDateTime>

namespace core {

class Clock {
public:
    static QDateTime now();   // local time
    static QDate today();
    static void set(const QDateTime& time);
    // Moves a set clock on by ms; on a clock that follows the system, sets it to
    // the system's time plus ms (from then on it stands still).
    static void advance(qint64 ms);
    static void reset();      // back to the system clock
    static bool isSet();
};

} // namespace core
