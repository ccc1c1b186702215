/*
 * Loads registrations and their details, describes the grids that show them, and supplies bill
 * numbers, file paths and small updates. A filter becomes SQL text plus a matching parameter list,
 * which the loader runs together. Column layouts use the field names of the selects, so the two
 * must change together. Deletion clears the database rows in one transaction, then the files named
 * by the path functions. The writing functions here do not set the shared change flag; that is
 * left to callers.
 */
#include "registration/RegistrationData.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/NumberFormat.h"

#include <QFile>

namespace Registration {

namespace {
bool g_changed = false;

// The closing 1=1 lets listSql append every condition with a leading "and". The left join keeps a
// registration whose bidder row is missing, with a null DvpName.
const QString kListSelect = QStringLiteral(
    "Select R.ID, R.BillID, R.DvpID, B.Name as DvpName, R.PubID, R.PubNo, R.RegTime, R.HPCode, R.Earnestmoney, "
    "R.AllPP, R.BZJStu, R.ZGQRPrinted, R.CanBuy from TRegisterMain R left join TBuy B on B.ID=R.DvpID where 1=1");
} // namespace

void setRegistrationsChanged()
{
    g_changed = true;
}

bool registrationsChanged()
{
    return g_changed;
}

// Reads and clears in one step: after a change the first call returns true and the next false, so
// only one taker sees it. registrationsChanged leaves the flag as it is.
bool takeRegistrationsChanged()
{
    const bool was = g_changed;
    g_changed = false;
    return was;
}

QStringList printedLabels()
{
    return {QStringLiteral("未打印"), QStringLiteral("已打印")};
}

// The position in the list matches the stored BZJStu value: confirmDepositRefund writes 1, the
// second label. Reordering would relabel existing rows.
QStringList depositLabels()
{
    return {QStringLiteral("未退"), QStringLiteral("已退")};
}

QStringList canBuyLabels()
{
    return {QStringLiteral("取消"), QStringLiteral("正常")};
}

QStringList lotChoiceLabels()
{
    return {QStringLiteral("指定拍品"), QStringLiteral("不限拍品")};
}

// Conditions and parameters are appended side by side, since each ? is filled by position. With
// only pubNo "12" and printed 1 set, params holds the pattern for 12, then 1. An empty text, or a
// state below 0 or from kAllStates up, adds no condition.
QString listSql(const Filter& filter, SqlParams& params)
{
    QString sql = kListSelect;
    params.clear();
    if (!filter.bidder.isEmpty()) {
        sql += QStringLiteral(" and (B.Name like ? escape '\\' or B.Code like ? escape '\\')");
        // Bound twice, once for Name and once for Code. A registration without a bidder row has
        // null in both and drops out under this filter.
        const QString pattern = Db::likeContains(filter.bidder);
        params << pattern << pattern;
    }
    if (!filter.pubNo.isEmpty()) {
        sql += QStringLiteral(" and R.PubNo like ? escape '\\'");
        params << Db::likeContains(filter.pubNo);
    }
    if (filter.printed >= 0 && filter.printed < kAllStates) {
        sql += QStringLiteral(" and R.ZGQRPrinted=?");
        params << filter.printed;
    }
    if (filter.deposit >= 0 && filter.deposit < kAllStates) {
        sql += QStringLiteral(" and R.BZJStu=?");
        params << filter.deposit;
    }
    // ID breaks ties between equal times, so the order does not vary from load to load.
    sql += QStringLiteral(" order by R.RegTime desc, R.ID desc");
    return sql;
}

bool loadList(RowSet& out, const Filter& filter, QString* error)
{
    SqlParams params;
    const QString sql = listSql(filter, params);
    return Db::load(out, sql, params, error);
}

QList<ColumnSpec> listColumns()
{
    using C = ColumnSpec;
    return {
        C::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        C::text(QStringLiteral("BillID"), QStringLiteral("报名单号"), 120).textFooter(QStringLiteral("合计")),
        C::text(QStringLiteral("DvpName"), QStringLiteral("报名人"), 190).countFooter(QStringLiteral("0 条")),
        C::text(QStringLiteral("PubNo"), QStringLiteral("公告号"), 110),
        C::number(QStringLiteral("Earnestmoney"), QStringLiteral("保证金(万)"), QStringLiteral("0.0000"), 95)
            .sumFooter(QStringLiteral("0.0000")),
        C::text(QStringLiteral("HPCode"), QStringLiteral("竟价牌号"), 70),
        C::text(QStringLiteral("RegTime"), QStringLiteral("报名时间"), 140),
        C::picked(QStringLiteral("BZJStu"), QStringLiteral("退保证金状态"), C::indexedPickList(depositLabels()), 90),
        C::picked(QStringLiteral("ZGQRPrinted"), QStringLiteral("打印通知书"), C::indexedPickList(printedLabels()), 80),
        C::picked(QStringLiteral("CanBuy"), QStringLiteral("竞买资格"), C::indexedPickList(canBuyLabels()), 70),
        C::picked(QStringLiteral("AllPP"), QStringLiteral("拍品选择"), C::indexedPickList(lotChoiceLabels()), 80),
    };
}

bool loadLots(qint64 registrationId, RowSet& out)
{
    return Db::load(out,
                    QStringLiteral("Select ID, MainID, ResID, PMSort, ResCode, ResName, EarnestMoney "
                                   "from TRegisterResDetail where MainID=? order by ID"),
                    {registrationId});
}

bool loadUnions(qint64 registrationId, RowSet& out)
{
    return Db::load(out,
                    QStringLiteral("Select ID, MainID, DvpID, DvpName from TRegisterUnionDetail where MainID=? "
                                   "order by ID"),
                    {registrationId});
}

QList<ColumnSpec> lotColumns()
{
    using C = ColumnSpec;
    return {C::text(QStringLiteral("ResCode"), QStringLiteral("拍品编号"), 110),
            C::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), 220),
            C::number(QStringLiteral("EarnestMoney"), QStringLiteral("保证金(万)"), QStringLiteral("0.0000"), 90)};
}

QList<ColumnSpec> unionColumns()
{
    return {ColumnSpec::text(QStringLiteral("DvpName"), QStringLiteral("联合竟价方名称"), 260)};
}

// Yields the month's next number: with prefix BM202405 and a highest BillID of BM202405-0012 the
// result is BM202405-0013. Nothing is reserved, so calls return the same number until a row with
// it is stored. An empty string means the read failed.
QString GetNewRegCode()
{
    const QString prefix = QStringLiteral("BM") + Clock::today().toString(QStringLiteral("yyyyMM"));
    // The longest number first: past 9999 the text order alone would put "-9999" above "-10000".
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select BillID from TRegisterMain where substr(BillID, 1, 8)=? "
                                 "order by length(BillID) desc, BillID desc limit 1"),
                  {prefix}))
        return {};
    if (rs.isEmpty())
        return prefix + QStringLiteral("-0001");
    // The prefix has 8 characters, the length substr compares above, and the dash is the ninth, so
    // the digits start at index 9.
    const int last = rs.value(0, 0).toString().mid(9).trimmed().toInt();
    return prefix + QLatin1Char('-') + PadLeftZeros(QString::number(last + 1), 4);
}

// For registration 7, picture 2 is 7A.JPG and any other picture number gives 7.JPG.
QString picturePath(qint64 registrationId, int picture)
{
    return Arv::appPath(QStringLiteral("DB/RegisterEnDoc/") + QString::number(registrationId) +
                        (picture == 2 ? QStringLiteral("A.JPG") : QStringLiteral(".JPG")));
}

QString noticePath(qint64 registrationId)
{
    return Arv::appPath(QStringLiteral("DB/RegisterEnDoc/") + QString::number(registrationId) + QStringLiteral(".RVF"));
}

// Detail rows go before the main row, all in one transaction, and the inner block ends it before
// any file is touched. The results of the file removals do not affect the return value.
bool remove(qint64 registrationId, QString* error)
{
    {
        TransactionGuard tx;
        if (!tx.isActive()) {
            if (error)
                *error = QStringLiteral("no transaction");
            return false;
        }
        if (!Db::exec(QStringLiteral("Delete from TRegisterResDetail where MainID=?"), {registrationId}, error) ||
            !Db::exec(QStringLiteral("Delete from TRegisterUnionDetail where MainID=?"), {registrationId}, error) ||
            !Db::exec(QStringLiteral("Delete from TRegisterMain where ID=?"), {registrationId}, error))
            return false;
        if (!tx.commit())
            return false;
    }
    // The files go only once the rows are gone: a refused delete keeps the notice and the pictures. A file
    // that cannot be removed now belongs to no row (IDs are never reused) and is harmless.
    for (const QString& path :
         {noticePath(registrationId), picturePath(registrationId, 1), picturePath(registrationId, 2)})
        QFile::remove(path);
    return true;
}

bool setCanBuy(qint64 registrationId, int canBuy)
{
    return Db::exec(QStringLiteral("Update TRegisterMain set CanBuy=? where ID=?"), {canBuy, registrationId});
}

bool confirmDepositRefund(qint64 registrationId)
{
    return Db::exec(QStringLiteral("Update TRegisterMain set BZJStu=1 where ID=?"), {registrationId});
}

} // namespace Registration
