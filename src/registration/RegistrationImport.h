#pragma once

#include "imports/ImportRun.h"

// The registration import: sheet "报名表", one registration per row for all lots of the announcement
// named by its code, with the bidder and the paddle it names made when they are missing.
namespace RegistrationImport {

QString sheetName(); // "报名表"
// "报名编号", "竞买人名称", "公告号", "缴纳保证金_万", "竞价号牌", in the order they are checked.
QStringList columns();
// The first column the sheet lacks (exact title); empty when all are there.
QString missingColumn(const Sheet::Table& table);

// Every row's announcement code must name exactly one announcement. The report lines of the rows
// that do not; empty when all do. `error` is set when the announcements cannot be read.
QStringList checkAnnouncements(const Sheet::Table& table, QString* error = nullptr);

// Runs the announcement check first: when it fails the report ends with "请将数据文件重新整理后再导入！"
// and nothing is written (`rejected`). Otherwise each row is checked before anything of it is
// written: an existing registration of the bidder for the announcement, a missing or invalid
// paddle, a paddle another registration of the announcement holds, an invalid deposit and a
// registration number in use are reported and skipped; the rest is written with the bidder and the
// paddle it makes, in one transaction per row. An empty number gets the next one of the month.
Import::Outcome run(const Sheet::Table& table, const Import::Progress& progress = {});

} // namespace RegistrationImport
