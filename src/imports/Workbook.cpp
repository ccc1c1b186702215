/*
 * Turns a spreadsheet file into tables that callers search by sheet, row and column title.
 * Workbook::load lets detect choose a reader from the first bytes, the reader collects cells by
 * position into RawSheets, and tableFrom makes a Table of each one. Both readers build their
 * numbers and dates through numberText and dateCell, so equal values read alike in every format.
 * Table pointers from sheet() point into the workbook's own list, so they must not be used after
 * another load.
 */
#include "imports/Workbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace Sheet {

int Table::column(const QString& title, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(title, cs) == 0)
            return i;
    return -1;
}

// A position outside the table gives one shared empty cell, so the -1 of column() can be passed on
// unchecked.
const Cell& Table::cell(int row, int column) const
{
    static const Cell empty;
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return empty;
    return rows[row][column];
}

QString fileFilter()
{
    return QStringLiteral("Excel 数据文件(*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|Excel 97-2003 (*.xls)|*.xls|"
                          "Excel 工作簿(*.xlsx)|*.xlsx|OpenDocument 电子表格(*.ods)|*.ods");
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also -0
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The number holds days plus the fraction of the day: 2024-01-01 18:00 becomes 45292.75 with the
// text "2024-01-01 18:00:00". At midnight the text is the date alone.
Cell dateCell(int year, int month, int day, int hour, int minute, double second)
{
    Cell c;
    c.kind = Kind::Date;
    const QDate date(year, month, day);
    const QDate origin(1899, 12, 30);
    const int secs = int(std::lround(second));
    c.number = double(origin.daysTo(date)) + (hour * 3600 + minute * 60 + secs) / 86400.0;
    c.text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (hour || minute || secs)
        c.text += QStringLiteral(" %1:%2:%3")
                      .arg(hour, 2, 10, QLatin1Char('0'))
                      .arg(minute, 2, 10, QLatin1Char('0'))
                      .arg(secs, 2, 10, QLatin1Char('0'));
    return c;
}

// Splits the serial into whole days and seconds: 45292.75 is day 45292 and 64800 seconds, so
// 18:00:00. dateCell then counts the number anew from 1899-12-30, whatever origin came in.
Cell dateCellFromSerial(double serial, int originYear, int originMonth, int originDay)
{
    QDate origin(originYear, originMonth, originDay);
    // The 1900 date system counts a 29 February 1900 that never was: serials below 61 start a day later.
    if (origin == QDate(1899, 12, 30) && serial < 61)
        origin = origin.addDays(1);
    const double whole = std::floor(serial);
    qint64 secs = std::llround((serial - whole) * 86400.0);
    QDate date = origin.addDays(qint64(whole));
    // Rounding can fill up the day: a fraction of 0.999999 gives 86400 seconds, which must become
    // 00:00:00 of the next day.
    if (secs >= 86400) {
        date = date.addDays(1);
        secs -= 86400;
    }
    return dateCell(date.year(), date.month(), date.day(), int(secs / 3600), int(secs / 60 % 60), double(secs % 60));
}

// Grows the grid just as far as needed; skipped positions stay Empty cells, and a second call for
// a position replaces the first.
void RawSheet::set(int row, int column, Cell cell)
{
    if (row < 0 || column < 0)
        return;
    if (grid.size() <= row)
        grid.resize(row + 1);
    QList<Cell>& r = grid[row];
    if (r.size() <= column)
        r.resize(column + 1);
    r[column] = std::move(cell);
}

Table tableFrom(RawSheet raw)
{
    Table t;
    t.name = raw.name;
    if (raw.grid.isEmpty())
        return t;
    int width = 0;
    for (const QList<Cell>& r : raw.grid)
        width = std::max(width, int(r.size()));
    // Trailing untitled columns without any value are not columns.
    const QList<Cell>& head = raw.grid.first();
    auto columnHasValue = [&](int c) {
        for (const QList<Cell>& r : raw.grid)
            if (c < r.size() && r[c].kind != Kind::Empty && !r[c].text.trimmed().isEmpty())
                return true;
        return false;
    };
    // Works from the right and stops at the first column with a value, so blank columns between
    // filled ones keep their place.
    while (width > 0 && !columnHasValue(width - 1))
        --width;
    for (int c = 0; c < width; ++c) {
        QString title = c < head.size() ? head[c].text.trimmed() : QString();
        if (title.isEmpty())
            title = QLatin1Char('F') + QString::number(c + 1);
        t.columns << title;
    }
    t.kinds.fill(Kind::Empty, width);
    for (qsizetype i = 1; i < raw.grid.size(); ++i) {
        QList<Cell>& r = raw.grid[i];
        // Pads short rows and cuts off the dropped trailing columns, which gives each record
        // exactly one cell per column.
        r.resize(width);
        bool any = false;
        for (Cell& c : r) {
            // A blank text is no value: Jet and the users alike see an empty cell.
            if (c.kind == Kind::Text && c.text.trimmed().isEmpty())
                c = Cell();
            any = any || c.kind != Kind::Empty;
        }
        if (!any)
            continue;
        // The first non-empty cell decides a column's kind and later ones don't change it. This
        // has to run before the row is moved away below.
        for (int c = 0; c < width; ++c)
            if (t.kinds[c] == Kind::Empty)
                t.kinds[c] = r[c].kind;
        t.rows.append(std::move(r));
    }
    return t;
}

namespace {

enum class Format
{
    Unknown,
    Xls,
    Xlsx,
    Ods,
};

Format detect(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return Format::Unknown;
    }
    // In an .ods the zip entry header (30 bytes), the name "mimetype" (8) and the type itself (46)
    // end at byte 84, so 96 bytes are enough.
    const QByteArray head = f.read(96);
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return Format::Xls;
    if (head.startsWith("PK")) {
        // An OpenDocument package stores its "mimetype" entry first and uncompressed.
        if (head.contains("application/vnd.oasis.opendocument.spreadsheet"))
            return Format::Ods;
        return Format::Xlsx;
    }
    if (error)
        *error = QStringLiteral("不是 .xls、.xlsx 或 .ods 电子表格文件");
    return Format::Unknown;
}

} // namespace

bool Workbook::load(const QString& path, QString* error)
{
    m_path = path;
    // Cleared before anything can fail, so a failed load leaves no sheets of the previous file
    // behind.
    m_tables.clear();
    const Format format = detect(path, error);
    QList<RawSheet> raw;
    bool ok = false;
    switch (format) {
    case Format::Unknown:
        return false;
    case Format::Xls:
        ok = readXls(path, raw, error);
        break;
    case Format::Xlsx:
    case Format::Ods:
        ok = readOrcus(path, format == Format::Ods, raw, error);
        break;
    }
    if (!ok)
        return false;
    if (raw.isEmpty()) {
        if (error)
            *error = QStringLiteral("工作簿中没有工作表");
        return false;
    }
    for (RawSheet& s : raw)
        m_tables.append(tableFrom(std::move(s)));
    return true;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Table& t : m_tables)
        names << t.name;
    return names;
}

const Table* Workbook::sheet(int index) const
{
    return index >= 0 && index < m_tables.size() ? &m_tables[index] : nullptr;
}

const Table* Workbook::sheet(const QString& name) const
{
    for (const Table& t : m_tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace Sheet
