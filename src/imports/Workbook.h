#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A spreadsheet read as tables: every worksheet is a table, its first row names the columns and every
// further non-empty row is a record. .xls, .xlsx and .ods give the same tables.
namespace Sheet {

enum class Kind
{
    Empty,
    Text,
    Number,
    Date,
};

struct Cell
{
    Kind kind = Kind::Empty;
    // What the cell reads as: a text as it stands, a number in its shortest exact digits (58000, not
    // 58000.0), a date as "yyyy-MM-dd" (with " HH:mm:ss" when it holds a time of day).
    QString text;
    double number = 0; // numbers and dates (a date as its day count from 1899-12-30)
};

struct Table
{
    QString name;
    QStringList columns;     // trimmed header texts; an empty title becomes "F" + column number
    QList<Kind> kinds;       // per column: the kind of its first non-empty cell (Empty when it has none)
    QList<QList<Cell>> rows; // every row has one cell per column

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return int(columns.size()); }
    // The first column with this title; -1 when there is none.
    int column(const QString& title, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    const Cell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
};

// The filter of the import file dialogs: every readable format first, then each one alone.
QString fileFilter();

// The text of a number as the sheet shows it without a format: shortest round-trip digits, no
// exponent, no trailing ".0".
QString numberText(double value);

class Workbook
{
public:
    // Reads every worksheet of `path`. The format is told by the file's first bytes, not its name.
    // False, with the reason in `error`, for a missing, unreadable or unknown file.
    bool load(const QString& path, QString* error = nullptr);

    QString path() const { return m_path; }
    QStringList sheetNames() const;
    int sheetCount() const { return int(m_tables.size()); }
    const Table* sheet(int index) const;
    const Table* sheet(const QString& name) const; // exact name; nullptr when absent

private:
    QString m_path;
    QList<Table> m_tables;
};

// --- used by the format readers ---

// One worksheet as a reader collects it: cells by position, header included.
struct RawSheet
{
    QString name;
    QList<QList<Cell>> grid; // rows of cells; rows may be ragged
    void set(int row, int column, Cell cell);
};
// Header, column kinds and records from a worksheet's cells; rows with no value are left out.
Table tableFrom(RawSheet raw);

bool readXls(const QString& path, QList<RawSheet>& out, QString* error);
bool readOrcus(const QString& path, bool ods, QList<RawSheet>& out, QString* error);

// A date and time as its cell shows it.
Cell dateCell(int year, int month, int day, int hour, int minute, double second);
Cell dateCellFromSerial(double serial, int originYear = 1899, int originMonth = 12, int originDay = 30);

} // namespace Sheet
