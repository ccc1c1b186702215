/*
 * Gives the frozen moment while a valid one is stored, and otherwise the system time; an invalid
 * QDateTime means not frozen.
 */
#include "common/Clock.h"

namespace {
QDateTime& fixedNow()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime Clock::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime& fixed)
{
    fixedNow() = fixed;
}

void Clock::reset()
{
    fixedNow() = QDateTime();
}
