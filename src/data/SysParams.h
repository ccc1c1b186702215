#pragma once

#include "data/RowSet.h"

#include <QString>

// In-memory copy of the one TPara row, read by many screens.
struct SysParams
{
    QString ManagerPass;
    QString EntName;
    QString EntAddress;
    QString OrderCity;
    QString OrderCitySmp;
    QString BankName;
    QString BankNo;
    bool CanUseDec = false;
    bool JJHPNoReg = false;
    double DefaultTLCust = 0;
    int ServerCustStyle = 0;
    int UseCJZS = 0;
    int HPSelectGridColor = 0x5AD1A4; // Windows colour value: red in the low byte
    int CheckZCRInfo = 0;
    int SHowHisPubOnStart = 0;
    int HintAutoBakOnClose = 0;
    QString ClientVerExd;
};

namespace Para {

SysParams& current();           // program-wide values; defaults until the first load
const RowSet& dataset();        // the TPara rows as last loaded ("Select * from TPara")
// Reloads TPara into current() and dataset(). Any error is swallowed and the values keep what they
// held; returns whether a row was read.
bool load();
// Reads a TPara row into a SysParams; missing columns keep their defaults.
SysParams fromRow(const RowSet& rs, int row);

// The row the parameter dialog edits: the first by ID. `exists` is false for an empty table, in which
// case saving appends the row.
struct EditableRow
{
    bool exists = false;
    qint64 id = -1;
    SysParams values;
};
bool readEditableRow(EditableRow& out, QString* error = nullptr);
// Writes every dialog-owned column (not ManagerPass, not ClientVerExd). On success an appended row
// gets its new ID.
bool saveEditableRow(EditableRow& row, QString* error = nullptr);

} // namespace Para
