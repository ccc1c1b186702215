#pragma once

#include "data/RowSet.h"

#include <QString>
#include <QStringList>

// Indicator templates (TExdPara categories with their TExdParaDetail definitions) and calculated
// parameters (TCalcField) as the management screens read and write them.
namespace Indicator {

// Kinds of a definition or a calculated parameter (`PropertyType`): "文本", "数字", "日期".
QStringList kindNames();
// "否", "是" (`NoNull`) and "不支持", "支持" (`HisSelect`).
QStringList requiredNames();
QStringList historyNames();
// What the format and unit boxes offer.
QStringList formatChoices();
QStringList calcFormatChoices();
QStringList unitChoices();

// --- categories ---

struct Category
{
    qint64 id = -1; // -1 until stored
    int useForType = 0;
    QString title;
};

// ID, UseForType, Title by UseForType, Title; with `lotType` >= 0 only that type's categories.
bool loadCategories(RowSet& out, int lotType = -1, QString* error = nullptr);
bool readCategory(qint64 id, Category& out, QString* error = nullptr); // false also when gone
// Inserts (id -1; the new ID is stored back) or updates.
bool saveCategory(Category& category, QString* error = nullptr);

enum class DeleteResult
{
    Deleted,
    HasDefinitions,
    Failed,
};
// Only a category without definitions goes; the test and the delete share one transaction.
DeleteResult deleteCategory(qint64 id, QString* error = nullptr);

// --- definitions ---

struct Definition
{
    qint64 id = -1;
    qint64 mainId = -1;
    int sortIdx = 0;
    QString name;
    int propertyType = 0; // 0 text, 1 number, 2 date
    QString formatStr;
    QString unit;
    QString defaultSelect;
    int hisSelect = 0;
    QString calcStr;
    int noNull = -1; // -1: not chosen, which counts as not required
};

// Every column of a category's definitions by SortIdx (then ID).
bool loadDefinitions(qint64 categoryId, RowSet& out, QString* error = nullptr);
bool readDefinition(qint64 id, Definition& out, QString* error = nullptr);
// A new definition (id -1) goes to the end: SortIdx = the category's largest + 1, read and written
// in one transaction; an existing one keeps its place.
bool saveDefinition(Definition& definition, QString* error = nullptr);
// Leaves the other positions as they are; a gap stays.
bool deleteDefinition(qint64 id, QString* error = nullptr);
// Swaps a definition with its neighbour above (`up`) or below, by SortIdx within its category: the
// neighbour takes the definition's position, the definition the neighbour's. One transaction.
bool moveDefinition(qint64 id, bool up, QString* error = nullptr);

// --- calculated parameters ---

struct CalcField
{
    qint64 id = -1;
    QString name;
    int propertyType = 0;
    QString formatStr;
    QString unit;
    QString calcStr;
};

bool loadCalcFields(RowSet& out, QString* error = nullptr); // every column by PropertyName
bool readCalcField(qint64 id, CalcField& out, QString* error = nullptr);
bool saveCalcField(CalcField& field, QString* error = nullptr);
bool deleteCalcField(qint64 id, QString* error = nullptr);

} // namespace Indicator
