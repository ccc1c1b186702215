#pragma once

#include <QString>

#include <functional>

// How an exchange run talks to its window: progress lines to show, and whether the clerk has asked to
// stop (asked between rows, so the window can keep processing its events).
struct ExchangeProgress
{
    std::function<void(const QString&)> report;
    std::function<bool()> cancelled;

    void line(const QString& text) const
    {
        if (report)
            report(text);
    }
    bool stop() const { return cancelled && cancelled(); }
};

// Why a run stopped: the fixed message the clerk sees and the driver's text behind it.
struct ExchangeError
{
    QString message;
    QString detail;
};
