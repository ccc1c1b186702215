#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The blank workbooks of BasicExcel/, one per spreadsheet import. Their worksheets and column titles
// come from the imports' own lists, so a template always reads as its import expects: the fixed
// imports find every column, the mapped ones map every key field by themselves.
namespace ImportTemplates {

struct Column
{
    QString title;
    bool number = false; // amounts, quantities, paddle numbers; every other column is formatted as text
    QStringList choices; // a drop-down list of the only values the import tells apart
    QString note;        // a comment on the title cell
};

struct Template
{
    QString fileName; // in BasicExcel/
    QString sheet;
    QList<Column> columns;
};

QList<Template> all();

// Writes the blank workbook: the title row (bold, frozen), text columns formatted as text so that ID
// card, account and phone numbers keep every digit, the drop-down lists and the notes. The file is
// written under a temporary name and renamed; false when anything is at `path` already.
bool write(const QString& path, const Template& book, QString* error = nullptr);

// Writes every template that `folder` lacks; an existing file, whatever it holds, is kept.
bool writeMissing(const QString& folder, QString* error = nullptr);

} // namespace ImportTemplates

// The layout's step for the files an application folder ships with: the default display templates'
// files, then the import templates in BasicExcel/.
bool writeShippedAppFiles(const QString& appDir, const QString& dbFile, QString* error = nullptr);
