/*
 * Holds the rows that tie an import's target fields to worksheet columns: fromLines builds them,
 * autoMap fills in their columns, and firstUnmapped and columnOf read the result.
 */
#include "imports/ColumnMapping.h"

#include <QRegularExpression>

ColumnMapping ColumnMapping::fromLines(const QStringList& lines)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    ColumnMapping m;
    for (const QString& line : lines) {
        const QStringList parts = line.split(blanks, Qt::SkipEmptyParts);
        // A blank or short line gives no row, and parts after the fifth are ignored. As empty
        // parts are dropped, a row built here has a non-empty field.
        if (parts.size() < 5)
            continue;
        MappingRow r;
        r.caption = parts[0];
        r.field = parts[1];
        r.kind = parts[2];
        r.unique = parts[3] == QLatin1String("Y");
        r.required = parts[4] == QLatin1String("Y");
        m.rows.append(r);
    }
    return m;
}

void ColumnMapping::autoMap(const QStringList& columns)
{
    for (MappingRow& r : rows)
        for (const QString& c : columns)
            if (c.compare(r.caption, Qt::CaseInsensitive) == 0) {
                r.column = c;
                break;
            }
}

int ColumnMapping::firstUnmapped() const
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].column.isEmpty())
            return i;
    return -1;
}

// The result is also empty when the row exists but has no column yet.
QString ColumnMapping::columnOf(const QString& key) const
{
    for (const MappingRow& r : rows)
        if ((r.field.isEmpty() ? r.caption : r.field) == key)
            return r.column;
    return {};
}
