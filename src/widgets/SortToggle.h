#pragma once

#include <Qt>

// The program-wide sort direction of list grids. Every title click on any sortable grid flips the
// one flag, and the clicked grid sorts in the new direction: true ascending, false descending. The
// flag is false at start, so the first click of a run sorts ascending.
class SortToggle
{
public:
    static bool flag();
    // Flips the flag and returns the order the click sorts in.
    static Qt::SortOrder flip();
    static void reset(); // back to the start value (tests)
};
