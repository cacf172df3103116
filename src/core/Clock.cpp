/*
 * Keeps one process-wide fixed time behind a mutex; while that time is invalid, reads fall through
 * to the system clock.
 */
#include "core/Clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace core {

namespace {

QMutex& mutex()
{
    // Built on first use, so static initialisers elsewhere can already ask for the time.
    static QMutex m;
    return m;
}

QDateTime& fixedTime() // invalid while the clock follows the system
{
    static QDateTime t;
    return t;
}

} // namespace

QDateTime Clock::now()
{
    QMutexLocker lock(&mutex());
    return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    // Takes no lock itself: now() does, and the mutex is not recursive.
    return now().date();
}

void Clock::set(const QDateTime& time)
{
    QMutexLocker lock(&mutex());
    fixedTime() = time;
}

void Clock::advance(qint64 ms)
{
    QMutexLocker lock(&mutex());
    QDateTime& t = fixedTime();
    t = (t.isValid() ? t : QDateTime::currentDateTime()).addMSecs(ms);
}

void Clock::reset()
{
    QMutexLocker lock(&mutex());
    fixedTime() = QDateTime();
}

bool Clock::isSet()
{
    QMutexLocker lock(&mutex());
    return fixedTime().isValid();
}

} // namespace core
