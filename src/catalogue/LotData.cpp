/*
 * Lists the lots of one announcement and carries out the changes made from that list, directly on
 * TRes. The list query is put together from the filter, with its parameters in step with the
 * placeholders. PMSort is the sale order inside an announcement: moving a lot swaps two numbers
 * and deleting one shifts the later lots down, each in a transaction. SaleStu decides what is
 * allowed, since deletion and the check before a move to another announcement accept only status
 * 0. Failures come back as false or an enum value, with a text in the optional error argument
 * where there is one.
 */
#include "catalogue/LotData.h"

#include "catalogue/LotRules.h"
#include "common/AppPaths.h"
#include "data/LotTypes.h"

#include <QFile>
#include <QSqlError>

namespace {
// Returns false so that a caller can record the reason and leave in one statement. A null error
// pointer is allowed and drops the text.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Reads the lot's place from the database, not from the grid, so a move starts from the stored
// number. Both output pointers must be valid; they are left untouched on failure.
bool lotSort(qint64 lotId, qint64* pubId, int* sort, QString* error)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("SELECT PubID, PMSort FROM TRes WHERE ID = ?"), {lotId}, error))
        return false;
    if (rs.isEmpty())
        return fail(error, QStringLiteral("no lot %1").arg(lotId));
    *pubId = rs.value(0, 0).toLongLong();
    *sort = rs.value(0, 1).toInt();
    return true;
}

// The lot takes `to`, whoever held `to` in the same announcement takes the lot's old number.
bool swapSort(qint64 lotId, qint64 pubId, int from, int to, QString* error)
{
    TransactionGuard tx;
    if (!tx.isActive())
        return fail(error, Db::connection().lastError().text());
    // Moving lot 8 from 3 to 2 first gives the holder of 2 the number 3, then gives lot 8 the
    // number 2. If nobody holds the target number, the first statement changes no row and the lot
    // still moves. Both run in one transaction so that two lots are not left with the same number.
    if (!Db::exec(QStringLiteral("UPDATE TRes SET PMSort = ? WHERE PubID = ? AND PMSort = ? AND ID <> ?"),
                  {from, pubId, to, lotId}, error) ||
        !Db::exec(QStringLiteral("UPDATE TRes SET PMSort = ? WHERE ID = ?"), {to, lotId}, error))
        return false;
    return tx.commit() || fail(error, Db::connection().lastError().text());
}
} // namespace

// The position in this list is the SaleStu value, so entries must not be reordered.
QStringList Lots::statusNames()
{
    return {QStringLiteral("待交易"), QStringLiteral("已成交"), QStringLiteral("流拍"), QStringLiteral("已撤消")};
}

// The field names must match the columns that listSql selects; ProvName exists only through its
// join. The entries of the pick lists stand in the order of the stored numbers.
QList<ColumnSpec> Lots::listColumns()
{
    using C = ColumnSpec;
    // Every column fits the maximised window on a 1280-wide screen beside the paddle box.
    return {
        C::number(QStringLiteral("PMSort"), QStringLiteral("交易序号"), QStringLiteral("0"), 60),
        C::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码"), 92),
        C::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), 120).countFooter(QStringLiteral("0条")),
        C::picked(QStringLiteral("ResType"), QStringLiteral("拍品类型"),
                  C::indexedPickList(LotTypes::names(LotTypes::Labels::Full)), 92),
        C::picked(QStringLiteral("PriceStyle"), QStringLiteral("竞价方式"),
                  C::indexedPickList({QStringLiteral("总价"), QStringLiteral("单价")}), 58),
        C::number(QStringLiteral("Qty"), QStringLiteral("数量"), QStringLiteral("0.00"), 68),
        C::text(QStringLiteral("Unit"), QStringLiteral("单位"), 54),
        C::number(QStringLiteral("MoneyStart"), QStringLiteral(" 起始价 (万)"), QStringLiteral("0.0000"), 84),
        C::number(QStringLiteral("MoneyStep"), QStringLiteral("增价幅度(万)"), QStringLiteral("0.0000"), 84),
        C::number(QStringLiteral("ErnMoney"), QStringLiteral("保证金(万)"), QStringLiteral("0.00"), 74),
        C::picked(QStringLiteral("MoneyUnit"), QStringLiteral("竞价单位"),
                  C::indexedPickList({QStringLiteral("万元"), QStringLiteral("元")}), 58),
        C::picked(QStringLiteral("SaleStu"), QStringLiteral("交易状态"), C::indexedPickList(statusNames()), 58),
        C::text(QStringLiteral("ProvName"), QStringLiteral("委托人"), 92),
    };
}

// Each condition adds its SQL text and its values together, because the placeholders are
// positional. For announcement 7 with resType 2, saleStu 0 and no text, params ends as 7, 2, 0.
QString Lots::listSql(const Filter& filter, SqlParams& params, qint64 pubId)
{
    // The left join keeps lots without a matching consignor, whose ProvName is then null. Such
    // lots drop out once the consignor filter is used, as null matches no LIKE.
    QString sql = QStringLiteral("SELECT R.*, B.Name AS ProvName FROM TRes R LEFT JOIN TBuy B ON B.ID = R.ProvID "
                                 "WHERE R.PubID = ?");
    // Assigns and does not append, so values the caller left in params are discarded.
    params = {pubId};
    if (!filter.consignor.isEmpty()) {
        // The parentheses are needed: without them the OR would let in lots of other
        // announcements.
        sql += QStringLiteral(" AND (B.Name LIKE ? ESCAPE '\\' OR B.Code LIKE ? ESCAPE '\\')");
        const QString like = Db::likeContains(filter.consignor);
        params << like << like;
    }
    if (!filter.codeOrName.isEmpty()) {
        sql += QStringLiteral(" AND (R.ResCode LIKE ? ESCAPE '\\' OR R.ResName LIKE ? ESCAPE '\\')");
        const QString like = Db::likeContains(filter.codeOrName);
        params << like << like;
    }
    // Type 0 and status 0 are real values, so only a negative number means no restriction.
    if (filter.resType >= 0) {
        sql += QStringLiteral(" AND R.ResType = ?");
        params << filter.resType;
    }
    if (filter.saleStu >= 0) {
        sql += QStringLiteral(" AND R.SaleStu = ?");
        params << filter.saleStu;
    }
    return sql + QStringLiteral(" ORDER BY R.PMSort");
}

bool Lots::loadList(RowSet& out, qint64 pubId, const Filter& filter, QString* error)
{
    SqlParams params;
    const QString sql = listSql(filter, params, pubId);
    return Db::load(out, sql, params, error);
}

bool Lots::toggleWithdraw(qint64 lotId, int status, int* newStatus, QString* error)
{
    // Status 0 becomes 3, 3 becomes 0, and 1 or 2 stays as it is.
    const int next = status == 0 ? 3 : status == 3 ? 0 : status;
    // The status is set only from the one it was read as, so a lot sold meanwhile on the floor is
    // not withdrawn behind the clerk's back.
    int changed = 0;
    if (!Db::exec(QStringLiteral("UPDATE TRes SET SaleStu = ? WHERE ID = ? AND SaleStu = ?"), {next, lotId, status},
                  error, nullptr, &changed))
        return false;
    // If the list showed 0 but the lot has become 1 since, the update matches no row; changed is
    // 0, next is 3, and the call fails. When next equals status nothing was meant to change, so
    // the row count is not held against it.
    if (changed != 1 && next != status)
        return fail(error, QStringLiteral("the lot's status has changed"));
    if (newStatus)
        *newStatus = next;
    return true;
}

QString Lots::attachmentPath(const QString& fileName)
{
    // A name with a separator or colon could point outside the attachment folder once it is
    // appended. "a/b.jpg" therefore gives an empty path, which remove skips.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QLatin1Char(':')))
        return {};
    return Arv::appPath(QStringLiteral("DB/FJImage/")) + fileName;
}

Lots::DeleteResult Lots::remove(qint64 lotId, QString* error)
{
    RowSet lot;
    if (!Db::load(lot, QStringLiteral("SELECT PubID, PMSort, SaleStu FROM TRes WHERE ID = ?"), {lotId}, error) ||
        lot.isEmpty())
        return DeleteResult::Failed;
    // Any status but 0 is refused, so a withdrawn lot (3) also gives Traded and must be restored
    // first.
    if (lot.value(0, 2).toInt() != 0)
        return DeleteResult::Traded;
    const qint64 pubId = lot.value(0, 0).toLongLong();
    const int sort = lot.value(0, 1).toInt();

    // The names have to be read now: once the TResFJ rows are deleted, nothing tells which files
    // belonged to the lot.
    RowSet files;
    if (!Db::load(files, QStringLiteral("SELECT FileName FROM TResFJ WHERE MainID = ?"), {lotId}, error))
        return DeleteResult::Failed;
    {
        // The block ends the transaction guard before any file is touched.
        TransactionGuard tx;
        if (!tx.isActive())
            return DeleteResult::Failed;
        // Deleting the lot at 3 out of 1 to 5 turns 4 into 3 and 5 into 4, so the numbers stay
        // without a gap. The dependent rows go first, the lot itself last.
        if (!Db::exec(QStringLiteral("DELETE FROM TResPara WHERE ResID = ?"), {lotId}, error) ||
            !Db::exec(QStringLiteral("DELETE FROM TResFJ WHERE MainID = ?"), {lotId}, error) ||
            !Db::exec(QStringLiteral("UPDATE TRes SET PMSort = PMSort - 1 WHERE PubID = ? AND PMSort >= ? AND ID <> ?"),
                      {pubId, sort, lotId}, error) ||
            !Db::exec(QStringLiteral("DELETE FROM TRes WHERE ID = ?"), {lotId}, error) || !tx.commit())
            return DeleteResult::Failed;
    }
    // Files cannot be rolled back, so they go only after the rows are gone for good.
    for (const auto& row : std::as_const(files.rows)) {
        // The result of QFile::remove is ignored: the rows are already gone, so a file that cannot
        // be removed does not alter the outcome.
        const QString path = attachmentPath(row.value(0).toString());
        if (!path.isEmpty())
            QFile::remove(path);
    }
    return DeleteResult::Deleted;
}

bool Lots::moveUp(qint64 lotId, bool* moved, QString* error)
{
    *moved = false;
    qint64 pubId = 0;
    int sort = 0;
    if (!lotSort(lotId, &pubId, &sort, error))
        return false;
    // The first lot has no neighbour above. This counts as success with moved still false, so the
    // caller can tell it from an error.
    if (sort == 1)
        return true;
    if (!swapSort(lotId, pubId, sort, sort - 1, error))
        return false;
    *moved = true;
    return true;
}

bool Lots::moveDown(qint64 lotId, int shownRows, bool* moved, QString* error)
{
    *moved = false;
    qint64 pubId = 0;
    int sort = 0;
    if (!lotSort(lotId, &pubId, &sort, error))
        return false;
    if (sort == shownRows)
        return true;
    if (!swapSort(lotId, pubId, sort, sort + 1, error))
        return false;
    *moved = true;
    return true;
}

// Status and number of registrations come from one query, which is why lotId is bound twice. A
// missing lot gives Error, like a failed query.
Lots::MoveCheck Lots::checkMoveToPub(qint64 lotId)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("SELECT SaleStu, (SELECT COUNT(*) FROM TRegisterResDetail WHERE ResID = ?) "
                                 "FROM TRes WHERE ID = ?"),
                  {lotId, lotId}) ||
        rs.isEmpty())
        return MoveCheck::Error;
    if (rs.value(0, 0).toInt() != 0)
        return MoveCheck::Traded;
    if (rs.value(0, 1).toLongLong() > 0)
        return MoveCheck::HasRegistrations;
    return MoveCheck::Ok;
}

// Does not repeat the tests of checkMoveToPub, so the caller has to run that first. An update that
// matches no row is reported as a failure.
bool Lots::moveToPub(qint64 lotId, qint64 pubId, QString* error)
{
    int changed = 0;
    if (!Db::exec(QStringLiteral("UPDATE TRes SET PubID = ? WHERE ID = ?"), {pubId, lotId}, error, nullptr, &changed))
        return false;
    return changed == 1 || fail(error, QStringLiteral("no lot %1").arg(lotId));
}
