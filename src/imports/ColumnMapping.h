#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which worksheet column feeds which target field of an import.
struct MappingRow
{
    QString caption; // what the clerk reads ("拍品编号", an indicator's name)
    QString field;   // target column ("ResCode"); empty for indicators
    QString kind;    // "CHAR", or an indicator's "文本" / "数值" / "日期"
    bool unique = false;
    bool required = false;
    QString column; // the mapped worksheet column; empty: not mapped
};

class ColumnMapping
{
public:
    // From the fixed lines "caption field kind unique required", fields separated by blanks, flags "Y"/"N".
    static ColumnMapping fromLines(const QStringList& lines);

    QList<MappingRow> rows;

    int rowCount() const { return int(rows.size()); }
    // Maps every row whose caption equals a worksheet column, ignoring letter case; other rows keep
    // their mapping.
    void autoMap(const QStringList& columns);
    // The first row without a column, -1 when all are mapped.
    int firstUnmapped() const;
    // The mapped column of the row whose field (or, for indicators, caption) is `key`; empty when none.
    QString columnOf(const QString& key) const;
};
