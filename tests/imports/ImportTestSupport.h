/*
 * Builds .xlsx files on disk, reads their sheets back through the importer's reader, and turns
 * database queries into comparable text for the import tests. writeXlsx takes plain SheetData, and
 * table loads one sheet of such a file. sql changes records, and rows flattens what a query
 * returns, so a test can compare whole results as string lists.
 */
#pragma once

#include "../support/FreshAppFolder.h"

#include "data/RowSet.h"
#include "imports/Workbook.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QTest>

namespace ImportTest {

// Texts of the expectations, written as UTF-8 literals.
inline QStringList S(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Resolves against ARV_TEST_FIXTURES; with the variable unset, the path is relative to the working
// directory.
inline QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("ARV_TEST_FIXTURES")).filePath(QStringLiteral("imports/") + name);
}

struct SheetData
{
    QString name;
    QList<QVariantList> rows; // first row: titles; QString, numbers, QDate; an invalid QVariant is an empty cell
};

// A workbook as a clerk's spreadsheet program would write it.
inline bool writeXlsx(const QString& path, const QList<SheetData>& sheets)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    for (const SheetData& s : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
        for (int r = 0; r < s.rows.size(); ++r)
            for (int c = 0; c < s.rows[r].size(); ++c) {
                // The variant's type picks the cell type. A date becomes a day count from
                // 1899-12-30 plus the date format, so 2024-05-01 is stored as 45413; an invalid
                // variant writes nothing.
                const QVariant& v = s.rows[r][c];
                if (v.typeId() == QMetaType::QString)
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                else if (v.typeId() == QMetaType::QDate)
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c),
                                           double(QDate(1899, 12, 30).daysTo(v.toDate())), date);
                else if (v.isValid())
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            }
    }
    // Closing is what writes the file, so its result decides success.
    return workbook_close(wb) == LXW_NO_ERROR;
}

inline Sheet::Table table(const QString& path, const QString& sheet)
{
    Sheet::Workbook wb;
    QString error;
    if (!wb.load(path, &error))
        qWarning("cannot read %s: %s", qPrintable(path), qPrintable(error));
    // The sheet belongs to the local workbook, hence the returned copy; a missing sheet gives an
    // empty table.
    const Sheet::Table* t = wb.sheet(sheet);
    return t ? *t : Sheet::Table();
}

// Every row of a query, one line each, columns joined by '|'.
inline QStringList rows(const QString& sql, const SqlParams& params = {})
{
    RowSet rs;
    QString error;
    if (!Db::load(rs, sql, params, &error))
        qWarning("%s: %s", qPrintable(sql), qPrintable(error));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.value(r, c).toString();
        out << cells.join(u'|');
    }
    return out;
}

inline void sql(const QString& statement, const SqlParams& params = {})
{
    // QVERIFY2 returns from this helper only: a failure is recorded, yet the calling test runs on.
    QString error;
    QVERIFY2(Db::exec(statement, params, &error), qPrintable(error));
}

} // namespace ImportTest
