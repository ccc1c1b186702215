/*
 * Breaks column titles into lines for the grid header; when compact, "成交单价" becomes "成交" above
 * "单价".
 */
#include "projection/ResultsTable.h"

QStringList resultsHeaderLabels(const QStringList& header, bool compact)
{
    QStringList labels;
    for (QString h : header) {
        h.replace(u'|', u'\n');
        if (compact && h.size() == 4 && !h.contains(u'\n'))
            h.insert(2, u'\n');
        labels << h;
    }
    return labels;
}
