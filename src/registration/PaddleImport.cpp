/*
 * Adds the paddle numbers of one worksheet column to the stock table THP and leaves numbers
 * already there untouched. Each row is read as a number, looked up and, when new, inserted inside
 * its own row transaction, so a refused insert costs only that row. Skips and messages gather in
 * the outcome, while an error text from the lookup or the transaction ends the loop. Once the loop
 * has begun, the run finishes through the same closing call, whichever way it ended.
 */
#include "registration/PaddleImport.h"

#include "registration/PaddleData.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PaddleImport {

ColumnMapping mapping()
{
    return ColumnMapping::fromLines({QStringLiteral("广告牌编码 HPCode CHAR Y Y")});
}

Import::Outcome run(const Sheet::Table& table, const ColumnMapping& mapping, const Import::Progress& progress)
{
    Import::Outcome out;
    const int column = table.column(mapping.columnOf(QStringLiteral("HPCode")));
    if (mapping.firstUnmapped() >= 0 || column < 0) {
        out.error = QStringLiteral("请指定数据对应列！");
        return out;
    }
    QSqlDatabase db = Db::connection();
    QSqlQuery exists(db), add(db);
    // Both statements are prepared once and bound again for each row. They share the connection of
    // the row transactions, so a number inserted by an earlier row is found when the sheet repeats
    // it.
    exists.prepare(QStringLiteral("Select 1 from THP where HPCode=? limit 1"));
    add.prepare(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, ?)"));
    Import::RowTransaction tx(db);
    const int total = table.rowCount();
    for (int r = 0; r < total; ++r) {
        const int code = Import::paddleNumber(table.cell(r, column));
        QString error;
        if (code <= 0) {
            out.report << QStringLiteral("第%1行 %2“%3”不是有效的号牌号码，该行已经跳过！")
                              .arg(r + 1)
                              .arg(table.columns[column], table.text(r, column));
            ++out.skipped;
        } else {
            exists.addBindValue(code);
            if (!exists.exec()) {
                out.error = exists.lastError().text();
                break;
            }
            const bool found = exists.next();
            // Ends the lookup before the insert, so the select is no longer active while the row
            // is written.
            exists.finish();
            if (found) {
                ++out.skipped;
            } else {
                if (!tx.beginRow(&error)) {
                    out.error = error;
                    break;
                }
                add.addBindValue(code);
                add.addBindValue(Paddle::kEnabled);
                if (!add.exec()) {
                    // One paddle that cannot be written is reported; the others still come in.
                    out.report
                        << QStringLiteral("第%1行 号牌%2写入失败：%3").arg(r + 1).arg(code).arg(add.lastError().text());
                    ++out.skipped;
                    tx.rollbackRow();
                } else if (!tx.commitRow(&error)) {
                    out.error = error;
                    break;
                }
            }
        }
        if (!Import::nextRow(out, progress, r + 1, total))
            break;
    }
    Import::close(out, tx);
    return out;
}

} // namespace PaddleImport
