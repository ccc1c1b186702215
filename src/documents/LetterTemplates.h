#pragma once

#include "data/RowSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The house's document templates (TWordModel): one rich-text document per letter kind and lot type,
// with placeholders where a sale's data belongs.
namespace LetterTemplates {

// TWordModel.UseType.
enum class Kind
{
    HighestBid = 0,    // "最高报价确认书"
    Sale = 1,          // "成交确认书"
    Qualification = 2, // "竞买资格确认书"
    ServiceFee = 3,    // "服务费收缴核算单"
};

// A template of this lot type is offered for lots of every type.
constexpr int kAnyLotType = 13;

QStringList kindNames();                 // indices 0 to 3
QStringList windowLotTypeNames();        // "土地" … "其他": the template windows
QStringList printedLotTypeNames();       // "国有建设用地使用权" … "其他": the letters
QString printedLotTypeName(int resType); // "" outside 0 to 13

// Every template (management), ordered by kind and name.
bool loadAll(RowSet& out, QString* error = nullptr);
// The enabled templates of `kind` for lots of type `resType` (or of type 13), ordered by kind and name.
bool loadOffered(int resType, Kind kind, RowSet& out, QString* error = nullptr);

struct Row
{
    qint64 ID = -1; // -1: not stored yet
    QString ModelName;
    int UseType = 0;
    int ResType = 0;
    int NowUse = 1;
    QByteArray ModelContent;
};
// False on a read error and when there is no such row (`found` tells which).
bool read(qint64 id, Row& out, QString* error = nullptr, bool* found = nullptr);
// Appends (a new row gets its ID) or updates the row, content included.
bool save(Row& row, QString* error = nullptr);
bool remove(qint64 id, QString* error = nullptr);

} // namespace LetterTemplates
