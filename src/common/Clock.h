#pragma once

#include <QDateTime>

// The one source of "now" for the whole program. Tests set it so that registration numbers,
// sale codes, file names and countdowns are repeatable.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void set(const QDateTime& fixed); // freeze at this moment
    static void reset();                     // back to the system clock
};
