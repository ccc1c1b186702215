#pragma once

#include <QStringList>

// The room screen shows the announcement's results table as AuctionResultTable::build makes it.

// The grid's titles: "起始|单价" is a title over a subtitle and is shown on two lines; `compact` (the
// small window) also puts four-character titles on two lines so the columns stay narrow.
QStringList resultsHeaderLabels(const QStringList& header, bool compact);
