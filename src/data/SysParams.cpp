/*
 * Moves the TPara row between the database and memory along two paths. The program-wide path loads
 * the table into a shared dataset and converts its first row into the shared current values. The
 * editing path reads one row into a separate copy and writes it back as an update or an insert,
 * without touching the shared values, so a load has to follow before other screens see a saved
 * change. Both paths convert rows with the same function.
 */
#include "data/SysParams.h"

namespace {
RowSet& storedDataset()
{
    static RowSet rs;
    return rs;
}
} // namespace

SysParams& Para::current()
{
    static SysParams p;
    return p;
}

const RowSet& Para::dataset()
{
    return storedDataset();
}

// Starts from the struct's defaults and overwrites a field only when its column exists, so a table
// lacking some columns still loads. A NULL in an existing column is different: it becomes empty
// text, 0 or false.
SysParams Para::fromRow(const RowSet& rs, int row)
{
    SysParams p;
    auto text = [&](const char* col, QString& dst) {
        const int c = rs.columnIndex(QLatin1String(col));
        if (c >= 0)
            dst = rs.value(row, c).toString();
    };
    auto integer = [&](const char* col, int& dst) {
        const int c = rs.columnIndex(QLatin1String(col));
        if (c >= 0)
            dst = rs.value(row, c).toInt();
    };
    auto boolean = [&](const char* col, bool& dst) {
        const int c = rs.columnIndex(QLatin1String(col));
        if (c >= 0)
            dst = rs.value(row, c).toInt() != 0;
    };
    text("ManagerPass", p.ManagerPass);
    text("EntName", p.EntName);
    text("EntAddress", p.EntAddress);
    text("OrderCity", p.OrderCity);
    text("OrderCitySmp", p.OrderCitySmp);
    text("BankName", p.BankName);
    text("BankNo", p.BankNo);
    boolean("CanUseDec", p.CanUseDec);
    boolean("JJHPNoReg", p.JJHPNoReg);
    const int tl = rs.columnIndex(QStringLiteral("DefaultTLCust"));
    if (tl >= 0)
        p.DefaultTLCust = rs.value(row, tl).toDouble();
    integer("ServerCustStyle", p.ServerCustStyle);
    integer("UseCJZS", p.UseCJZS);
    const int color = rs.columnIndex(QStringLiteral("HPSelectGridColor"));
    // toInt() would turn NULL into 0, which is black, so a NULL colour keeps the default 0x5AD1A4
    // instead.
    if (color >= 0 && !rs.value(row, color).isNull())
        p.HPSelectGridColor = rs.value(row, color).toInt();
    integer("CheckZCRInfo", p.CheckZCRInfo);
    integer("SHowHisPubOnStart", p.SHowHisPubOnStart);
    integer("HintAutoBakOnClose", p.HintAutoBakOnClose);
    text("ClientVerExd", p.ClientVerExd);
    return p;
}

bool Para::load()
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select * from TPara")))
        return false;
    // The dataset is replaced even when the table is empty, while current() changes only once
    // there is a row to convert.
    storedDataset() = rs;
    if (rs.isEmpty())
        return false;
    current() = fromRow(rs, 0);
    return true;
}

bool Para::readEditableRow(EditableRow& out, QString* error)
{
    RowSet rs;
    // Ordering by ID makes the choice repeatable should the table hold several rows.
    if (!Db::load(rs, QStringLiteral("Select * from TPara order by ID limit 1"), {}, error))
        return false;
    EditableRow row;
    if (!rs.isEmpty()) {
        row.exists = true;
        row.id = rs.value(0, QStringLiteral("ID")).toLongLong();
        row.values = fromRow(rs, 0);
    }
    // `out` is assigned only after a successful query. For an empty table it receives exists =
    // false, id = -1 and default values.
    out = row;
    return true;
}

bool Para::saveEditableRow(EditableRow& row, QString* error)
{
    const SysParams& p = row.values;
    // Binding is by position, so these fifteen values must stay in the same order as the column
    // lists of both statements below. A new column has to be added in all three places.
    const SqlParams values{p.EntName,
                           p.EntAddress,
                           p.OrderCity,
                           p.OrderCitySmp,
                           p.BankName,
                           p.BankNo,
                           p.CanUseDec ? 1 : 0,
                           p.JJHPNoReg ? 1 : 0,
                           p.DefaultTLCust,
                           p.ServerCustStyle,
                           p.UseCJZS,
                           p.HPSelectGridColor,
                           p.CheckZCRInfo,
                           p.SHowHisPubOnStart,
                           p.HintAutoBakOnClose};
    if (row.exists) {
        SqlParams params = values;
        // The ID goes last because "where ID=?" is the sixteenth placeholder, after the fifteen
        // columns.
        params << row.id;
        return Db::exec(QStringLiteral("Update TPara set EntName=?, EntAddress=?, OrderCity=?, OrderCitySmp=?, "
                                       "BankName=?, BankNo=?, CanUseDec=?, JJHPNoReg=?, DefaultTLCust=?, "
                                       "ServerCustStyle=?, UseCJZS=?, HPSelectGridColor=?, CheckZCRInfo=?, "
                                       "SHowHisPubOnStart=?, HintAutoBakOnClose=? where ID=?"),
                        params, error);
    }
    QVariant newId;
    if (!Db::exec(QStringLiteral("Insert into TPara (EntName, EntAddress, OrderCity, OrderCitySmp, BankName, BankNo, "
                                 "CanUseDec, JJHPNoReg, DefaultTLCust, ServerCustStyle, UseCJZS, HPSelectGridColor, "
                                 "CheckZCRInfo, SHowHisPubOnStart, HintAutoBakOnClose) "
                                 "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  values, error, &newId))
        return false;
    // Marking the row as existing makes a second save of the same object update it rather than
    // append another.
    row.exists = true;
    row.id = newId.toLongLong();
    return true;
}
