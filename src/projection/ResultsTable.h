#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sale's results table as the projection shows it: a title and a 12-column text grid (header row,
// one row per listed lot, a total row).
struct ResultsTable
{
    QString title;           // PMHName + "拍卖成果汇总表"
    QStringList header;      // "拍卖序号" … "竞得人"
    QList<QStringList> rows; // lot rows, then the total row ("合计", "成交率:75.00%", …)
};

// False when the queries fail (the table is then left as it was).
bool buildResultsTable(qint64 pubId, ResultsTable& out);

// The grid's titles: "起始|单价" is a title over a subtitle and is shown on two lines; `compact` (the
// small window) also puts four-character titles on two lines so the columns stay narrow.
QStringList resultsHeaderLabels(const QStringList& header, bool compact);
