#pragma once

#include "common/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One entry of a column's pick list: a cell whose value reads as `key` shows `text`.
struct PickItem
{
    QString key;
    QString text;
};
using PickList = QList<PickItem>;

// What the footer cell under a column shows.
enum class FooterKind
{
    None,
    Count, // number of rows, through footerFormat ("0条")
    Sum,   // sum of the column, through footerFormat (the column's format when empty)
    Text,  // footerText as it stands ("合计")
};

// How a list grid shows one column of a RowSet.
struct ColumnSpec
{
    QString field;   // RowSet column name (case-insensitive)
    QString caption; // title text
    // Number pattern for FormatFloat ("0.00", "#,0", "0.0000"); empty shows the value as it is.
    QString format;
    // Date pattern for date/time values or "yyyy-MM-dd HH:mm:ss" texts ("yyyy-MM-dd").
    QString dateFormat;
    // When not empty the cell shows the text whose key equals the value, and nothing when none does.
    PickList pickList;
    FooterKind footer = FooterKind::None;
    QString footerFormat;
    QString footerText;
    // Set on an amount column: the sum footer adds each value as an exact amount in this unit (the unit
    // the column stores) and formats the exact total, so long lists pick up no binary drift.
    std::optional<MoneyUnit> moneyUnit;
    bool hidden = false;
    int width = 0;                // pixels; 0 leaves the grid's default
    Qt::Alignment alignment = {}; // empty: numbers right, everything else left

    // Fluent helpers so that screens can write their column lists as one expression.
    static ColumnSpec text(const QString& field, const QString& caption, int width = 0)
    {
        ColumnSpec c;
        c.field = field;
        c.caption = caption;
        c.width = width;
        return c;
    }
    static ColumnSpec number(const QString& field, const QString& caption, const QString& format, int width = 0)
    {
        ColumnSpec c = text(field, caption, width);
        c.format = format;
        return c;
    }
    static ColumnSpec picked(const QString& field, const QString& caption, const PickList& items, int width = 0)
    {
        ColumnSpec c = text(field, caption, width);
        c.pickList = items;
        return c;
    }
    // Keys 0, 1, 2, ... for a list of texts (status and type names).
    static PickList indexedPickList(const QStringList& texts)
    {
        PickList items;
        items.reserve(texts.size());
        for (int i = 0; i < texts.size(); ++i)
            items.append({QString::number(i), texts[i]});
        return items;
    }
    ColumnSpec& countFooter(const QString& pattern = QStringLiteral("0"))
    {
        footer = FooterKind::Count;
        footerFormat = pattern;
        return *this;
    }
    ColumnSpec& sumFooter(const QString& pattern = QString())
    {
        footer = FooterKind::Sum;
        footerFormat = pattern;
        return *this;
    }
    ColumnSpec& moneySumFooter(MoneyUnit unit, const QString& pattern = QString())
    {
        sumFooter(pattern);
        moneyUnit = unit;
        return *this;
    }
    ColumnSpec& textFooter(const QString& text)
    {
        footer = FooterKind::Text;
        footerText = text;
        return *this;
    }
    ColumnSpec& hide()
    {
        hidden = true;
        return *this;
    }
    ColumnSpec& align(Qt::Alignment a)
    {
        alignment = a;
        return *this;
    }
    ColumnSpec& dates(const QString& pattern)
    {
        dateFormat = pattern;
        return *this;
    }
};
