/*
 * Keeps one flag for the whole process in a function-local static; flip() inverts it before
 * reading it.
 */
#include "widgets/SortToggle.h"

namespace {
bool& state()
{
    static bool ascending = false;
    return ascending;
}
} // namespace

bool SortToggle::flag()
{
    return state();
}

Qt::SortOrder SortToggle::flip()
{
    state() = !state();
    return state() ? Qt::AscendingOrder : Qt::DescendingOrder;
}

void SortToggle::reset()
{
    state() = false;
}
