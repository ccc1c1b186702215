#pragma once

#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QString>
#include <QStringList>

// Registrations (TRegisterMain with its lots and joint bidders): the registration page's query and
// operations, the registration number and the files a registration owns, without any window.
namespace Registration {

// Program-wide: set by whatever saves registrations (the editor, the import); the registration
// page's refresh timer takes it and reloads.
void setRegistrationsChanged();
bool registrationsChanged();
bool takeRegistrationsChanged(); // returns the flag and clears it

// Index of "全部", the last entry of the page's notice and deposit filters.
constexpr int kAllStates = 2;

// Labels of the status columns and filters (index = stored value).
QStringList printedLabels();   // ZGQRPrinted: "未打印", "已打印"
QStringList depositLabels();   // BZJStu: "未退", "已退"
QStringList canBuyLabels();    // CanBuy: "取消", "正常"
QStringList lotChoiceLabels(); // AllPP: "指定拍品", "不限拍品"

// The registration page's filter bar.
struct Filter
{
    QString bidder; // bidder's name or code contains it
    QString pubNo;  // PubNo contains it
    int printed = kAllStates;
    int deposit = 0;
};

// The page's query, newest registration first. Columns: ID, BillID, DvpID, DvpName, PubID, PubNo,
// RegTime, HPCode, Earnestmoney, AllPP, BZJStu, ZGQRPrinted, CanBuy. Texts are bound parameters
// and match literally (quotes, % and _ included).
QString listSql(const Filter& filter, SqlParams& params);
bool loadList(RowSet& out, const Filter& filter, QString* error = nullptr);
QList<ColumnSpec> listColumns();

// The lower grids of the page: the listed lots and the joint bidders of one registration.
// Lots: ID, MainID, ResID, PMSort, ResCode, ResName, EarnestMoney. Joint bidders: ID, MainID,
// DvpID, DvpName. Both in the order they were added; an ID of -1 gives the empty sets.
bool loadLots(qint64 registrationId, RowSet& out);
bool loadUnions(qint64 registrationId, RowSet& out);
QList<ColumnSpec> lotColumns();
QList<ColumnSpec> unionColumns();

// "BM" + yyyyMM + "-" + four-digit sequence for today's month (from Clock): one more than the
// largest number of the month, "-0001" for the first. Empty when the database cannot be read.
QString GetNewRegCode();

// Files of a registration in the application folder.
QString picturePath(qint64 registrationId, int picture); // picture 1: ID.JPG, picture 2: IDA.JPG
QString noticePath(qint64 registrationId);               // ID.RVF

// Deletes the registration with its lots, joint bidders and files in one transaction. Results
// that name its bidder or paddle do not stop it.
bool remove(qint64 registrationId, QString* error = nullptr);

// The page's status changes.
bool setCanBuy(qint64 registrationId, int canBuy);
bool confirmDepositRefund(qint64 registrationId);

} // namespace Registration
