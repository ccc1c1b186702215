#pragma once

#include "imports/ColumnMapping.h"
#include "imports/ImportRun.h"

// The paddle import: the paddle numbers of a worksheet column that the stock lacks, enabled.
namespace PaddleImport {

ColumnMapping mapping(); // the one line "广告牌编码 HPCode CHAR Y Y"

// A number already in stock is passed over; a cell that is no paddle number is reported.
Import::Outcome run(const Sheet::Table& table, const ColumnMapping& mapping, const Import::Progress& progress = {});

} // namespace PaddleImport
