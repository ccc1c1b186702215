/*
 * Runs the SQL behind the live floor: it reads the announcement, its queue, paddles and pictures,
 * stores and corrects bids, and ends or reopens a lot. Nothing is kept between calls; ids and rows
 * come in, results go out through return values and out parameters. Work that spans several
 * statements, such as insertBid, writeResult and reauctionLot, runs under a TransactionGuard and
 * returns false before the commit when a step fails. A lot's TRes.SaleStu moves together with its
 * TSaleSuccess row: 1 sold, 2 no-sale, 0 waiting again.
 */
#include "floor/FloorStore.h"

#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/TDM.h"
#include "documents/LetterFiles.h"

#include <QSqlError>

namespace {

// Serves the failures to begin or commit a transaction, where no Db call has been handed the error
// pointer; failed statements get that pointer directly.
QString databaseError()
{
    return Db::connection().lastError().text();
}

// A null pointer means the caller does not want the text, so it is dropped.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Whole-number division groups the months by three: March gives (3 - 1) / 3 + 1 = 1, November
// gives (11 - 1) / 3 + 1 = 4, so "4季".
QString quarterText(const QDate& date)
{
    return QString::number((date.month() - 1) / 3 + 1) + QStringLiteral("季");
}

// The bidder of a paddle in the bid row's own announcement, as a bid is stored.
const QString kDvpOfPaddle = QStringLiteral("Coalesce((Select DvpID from TRegisterMain where "
                                            "TRegisterMain.PubID=TSaleDetailed.PubID and TRegisterMain.HPCode=? "
                                            "Limit 1), -1)");

} // namespace

namespace FloorStore {

// ---------------------------------------------------------------------------------------------
// Announcement, queue, lookups

PubInfo loadPub(qint64 pubId)
{
    PubInfo p;
    RowSet rs;
    // A failed read and an unknown id look the same to the caller: both leave the two texts at
    // their defaults.
    if (Db::load(rs, QStringLiteral("Select SaleAddress, PMHName from TPubMain where ID=?"), {pubId}) &&
        !rs.isEmpty()) {
        p.saleAddress = rs.value(0, 0).toString();
        p.pmhName = rs.value(0, 1).toString();
    }
    return p;
}

bool loadQueue(qint64 pubId, RowSet& out)
{
    // The PMSort order matters beyond display, because the progress table finds lot names by their
    // position in the queue.
    return Db::load(out, QStringLiteral("Select * from TRes where PubID=? Order by PMSort Asc"), {pubId});
}

void loadPickLists(FloorPickLists& lists, QStringList& paddles)
{
    // The choices are the distinct values already stored in bids of all announcements, so a new
    // name turns up here once a bid carries it. The paddles come from THP instead and are not
    // limited to one announcement.
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct ZCR from TSaleDetailed Order by ZCR"), lists.ZCR);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct PMZC from TSaleDetailed Order by PMZC"), lists.PMZC);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct JDR from TSaleDetailed Order by JDR"), lists.JDR);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct JDJG from TSaleDetailed Order by JDJG"), lists.JDJG);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct PMAddress from TSaleDetailed Order by PMAddress"),
                             lists.PMAddress);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct HPCode from THP Order by HPCode"), paddles);
}

bool loadLotPaddles(qint64 pubId, qint64 lotId, QStringList& out)
{
    RowSet rs;
    // A paddle may bid on the lot when its registration covers everything (AllPP=1) or when a
    // TRegisterResDetail row ties that registration to this lot.
    if (!Db::load(rs,
                  QStringLiteral("select HPCode from TRegisterMain where PubID=? and (AllPP=1 Or ID in "
                                 "(Select MainID from TRegisterResDetail where ResID=?)) Order by HPCode Asc"),
                  {pubId, lotId}))
        return false;
    // The caller's list is replaced only after a successful read. A lot without registered paddles
    // is no failure: it gives an empty list and true.
    QStringList paddles;
    for (int r = 0; r < rs.rowCount(); ++r)
        paddles << rs.value(r, 0).toString();
    out = paddles;
    return true;
}

QString mainPictureFile(qint64 lotId)
{
    // When several pictures are marked as main, the one with the lowest ID wins, so the choice is
    // the same each time.
    return TDM::GetDataBySQL(
        QStringLiteral("Select FileName from TResFJ where MainID=? and AsMainMap=1 Order by ID Limit 1"), {lotId});
}

// ---------------------------------------------------------------------------------------------
// Bids

bool insertBid(FloorBid& bid, QString* error)
{
    // The row and the counts it is numbered from land together or not at all.
    TransactionGuard tx;
    if (!tx.isActive()) {
        setError(error, databaseError());
        return false;
    }
    RowSet times, dvp;
    // The first query counts what this paddle has already bid on this lot; the second finds the
    // bidder registered under the paddle in this announcement.
    if (!Db::load(times, QStringLiteral("Select Count(*) from TSaleDetailed where ResID=? and PubID=? and HPCode=?"),
                  {bid.ResID, bid.PubID, bid.HPCode}, error) ||
        !Db::load(dvp, QStringLiteral("Select DvpID from TRegisterMain where PubID=? and HPCode=? Limit 1"),
                  {bid.PubID, bid.HPCode}, error))
        return false;
    // Work on a copy, so that the caller's bid gains its ID, JPTimes and DvpID only after the
    // commit and is unchanged on failure.
    FloorBid row = bid;
    // A paddle with two stored bids on the lot gets 3 here; its first bid gets 1.
    row.JPTimes = times.value(0, 0).toInt() + 1;
    const QVariant d = dvp.isEmpty() ? QVariant() : dvp.value(0, 0);
    // No registration, a NULL and an empty DvpID all become -1, the same fallback kDvpOfPaddle
    // uses when a paddle is changed later.
    row.DvpID = d.isNull() || d.toString().isEmpty() ? -1 : d.toLongLong();
    QVariant newId;
    // Columns, marks and values match by position, so a new column needs its mark and its value at
    // the same place.
    if (!Db::exec(QStringLiteral("Insert into TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, JPTimes, "
                                 "OcrTime, HPCode, DvpID, ZCR, PMZC, JDR, JDJG, PMAddress, Price, Total) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {row.PubID, row.PubNo, row.ResID, row.PMSort, row.OcrOrder, row.JPTimes, row.OcrTime, row.HPCode,
                   row.DvpID, row.ZCR, row.PMZC, row.JDR, row.JDJG, row.PMAddress, row.Price.toWan(),
                   row.Total.toWan()},
                  error, &newId))
        return false;
    row.ID = newId.toLongLong();
    if (!tx.commit()) {
        setError(error, databaseError());
        return false;
    }
    bid = row;
    return true;
}

bool updateStartPrice(qint64 lotId, Money moneyStart)
{
    // Stored through toWan like the bid prices, not through toYuan like the fees of a result.
    return Db::exec(QStringLiteral("Update TRes set MoneyStart=? where ID=?"), {moneyStart.toWan(), lotId});
}

bool lotSaleStu(qint64 lotId, std::optional<int>& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select SaleStu from TRes where ID=?"), {lotId}, error))
        return false;
    // Lets the caller tell three cases apart: false is a failed read, true with nullopt is a lot
    // that does not exist, true with a number is its status. A NULL status reads as 0, the value
    // of a waiting lot.
    out = rs.isEmpty() ? std::nullopt : std::optional<int>(rs.value(0, 0).toInt());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Results
QString GetNewSECode(const QDateTime& now, QString* error)
{
    // Numbers restart each year. An empty return means the read failed, which writeResult relies
    // on.
    const QString year = now.toString(QStringLiteral("yyyy"));
    RowSet rs;
    // The pattern holds only digits and a hyphen, so no LIKE escaping is needed.
    if (!Db::load(rs, QStringLiteral("Select Max(BillID) from TSaleSuccess where BillID like ?"),
                  {QString(year + QStringLiteral("-%"))}, error))
        return {};
    const QString highest = rs.isEmpty() ? QString() : rs.value(0, 0).toString();
    // Max over no matching rows still yields one row holding NULL, so the empty text, not an empty
    // row set, marks the year's first number.
    if (highest.isEmpty())
        return year + QStringLiteral("-0001");
    // Skips the four year digits and the hyphen: "2031-0041" gives "0041", so 41, and the next
    // number is "2031-0042". The text Max above finds the highest number because the sequences
    // share one zero-padded width.
    const int sequence = highest.mid(5, 4).toInt();
    return year + QLatin1Char('-') + PadLeftZeros(QString::number(sequence + 1), 4);
}

// Takes the next bill number, inserts the result row and sets the lot's status as one unit; the
// lot must not show as ended without its row, or the reverse.
bool writeResult(const FloorResultRow& row, const QDateTime& now, QString* error, qint64* resultId)
{
    TransactionGuard guard;
    if (!guard.isActive()) {
        setError(error, databaseError());
        return false;
    }
    // Read inside the transaction that also inserts the row using it. On failure the read has
    // already been given the error pointer.
    const QString billId = GetNewSECode(now, error);
    if (billId.isEmpty())
        return false;

    const ResultFees& fees = row.fees;
    // This list and the values below run in parallel; the sold or no-sale branch then appends one
    // more pair to both.
    QStringList columns = {
        QStringLiteral("BillID"),       QStringLiteral("PubID"),        QStringLiteral("ResID"),
        QStringLiteral("PMSort"),       QStringLiteral("ResCode"),      QStringLiteral("Qty"),
        QStringLiteral("ResTYpe"),      QStringLiteral("SaleType"),     QStringLiteral("DvpID"),
        QStringLiteral("Price"),        QStringLiteral("Total"),        QStringLiteral("OcrTime"),
        QStringLiteral("SaleYear"),     QStringLiteral("SaleMonth"),    QStringLiteral("SaleQuarter"),
        QStringLiteral("DVPCustRate"),  QStringLiteral("DVPCustTotal"), QStringLiteral("PRVCustRate"),
        QStringLiteral("PRVCustTotal"), QStringLiteral("BXCust"),       QStringLiteral("TLCust"),
        QStringLiteral("OtherCust")};
    // The time, year, month and quarter all come from the same `now` as the bill number, so they
    // cannot disagree around midnight or New Year.
    SqlParams values = {billId,
                        row.PubID,
                        row.ResID,
                        row.PMSort,
                        row.ResCode,
                        row.Qty,
                        row.ResType,
                        row.sold ? 1 : 2,
                        row.DvpID,
                        row.Price.toWan(),
                        row.Total.toWan(),
                        now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        now.toString(QStringLiteral("yyyy")),
                        now.toString(QStringLiteral("MM")),
                        quarterText(now.date()),
                        fees.DVPCustRate,
                        fees.DVPCustTotal.toYuan(),
                        fees.PRVCustRate,
                        fees.PRVCustTotal.toYuan(),
                        fees.BXCust.toYuan(),
                        fees.TLCust.toYuan(),
                        fees.OtherCust.toYuan()};
    // A sale names the paddle; a no-sale names nobody (DvpName one space).
    if (row.sold) {
        columns << QStringLiteral("HpCode");
        values << row.HpCode;
    } else {
        columns << QStringLiteral("DvpName");
        values << QStringLiteral(" ");
    }
    QStringList marks;
    // One mark per column, counted after the branch, keeps the statement in step with whichever
    // pair was added.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("Insert into TSaleSuccess (") + columns.join(QLatin1Char(',')) +
                           QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QVariant newId;
    if (!Db::exec(insert, values, error, &newId))
        return false;

    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TRes set SaleStu=? where ID=?"), {row.sold ? 1 : 2, row.ResID}, error, nullptr,
                  &affected))
        return false;
    // Anything but one updated lot means the result row would belong to no lot, so leave before
    // the commit.
    if (affected != 1) {
        setError(error, QStringLiteral("TRes: no lot with ID %1").arg(row.ResID));
        return false;
    }
    if (!guard.commit()) {
        setError(error, databaseError());
        return false;
    }
    // Handed out only after the commit, so a failed call leaves the caller's id untouched.
    if (resultId)
        *resultId = newId.toLongLong();
    return true;
}

Money hammerFeeOfResult(qint64 resultId)
{
    // Takes the fee from the stored result. A failed read and a missing row both give a default
    // Money, so the caller cannot tell them apart.
    std::optional<SaleResult> result;
    if (!CurrentResult::byId(resultId, result) || !result)
        return Money();
    return result->DVPCustTotal;
}

bool reauctionLot(qint64 lotId, QString* error)
{
    // A sold lot back on the floor gives its sale up with the status change, so that its next ending
    // is its only sale; a passed lot's row stays as it is.
    TransactionGuard tx;
    if (!tx.isActive()) {
        setError(error, databaseError());
        return false;
    }
    std::optional<SaleResult> sale;
    if (!CurrentResult::currentSale(lotId, sale, error))
        return false;
    // The sale row is kept but marked 3, apart from the 1 and 2 that writeResult stores. Without a
    // current sale only the lot's status changes.
    if (sale && !Db::exec(QStringLiteral("Update TSaleSuccess set SaleType=3 where ID=?"), {sale->ID}, error))
        return false;
    if (!Db::exec(QStringLiteral("Update TRes set SaleStu=0 where ID=?"), {lotId}, error))
        return false;
    if (!tx.commit()) {
        setError(error, databaseError());
        return false;
    }
    return true;
}

bool setBidPaddle(qint64 bidId, int hpCode, QString* error)
{
    // The paddle is bound twice, once for the column and once for the lookup inside kDvpOfPaddle,
    // so the bidder always follows the paddle. JPTimes keeps its stored value.
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(" where ID=?"),
                    {hpCode, hpCode, bidId}, error);
}

bool updateBid(qint64 bidId, int hpCode, Money total, Money price, QString* error)
{
    // Total is bound before Price here, the reverse of insertBid; the values must follow the order
    // of the marks.
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(", Total=?, Price=? where ID=?"),
                    {hpCode, hpCode, total.toWan(), price.toWan(), bidId}, error);
}

// A bid's highest-bid letter goes with it, so a later bid never meets it.
bool deleteBid(qint64 bidId, QString* error)
{
    if (!Db::exec(QStringLiteral("Delete from TSaleDetailed where ID=?"), {bidId}, error))
        return false;
    // Reached only once the row is gone, so a failed delete leaves the bid with its letter.
    LetterFiles::removeBidLetters({bidId});
    return true;
}

bool clearBids(qint64 pubId, qint64 lotId, QString* error)
{
    RowSet ids;
    // The ids must be read before the delete, since afterwards nothing would tell whose letters to
    // remove.
    if (!Db::load(ids, QStringLiteral("Select ID from TSaleDetailed where PubID=? and ResID=?"), {pubId, lotId},
                  error) ||
        !Db::exec(QStringLiteral("Delete from TSaleDetailed where PubID=? and ResID=?"), {pubId, lotId}, error))
        return false;
    QList<qint64> removed;
    for (int r = 0; r < ids.rowCount(); ++r)
        removed << ids.value(r, 0).toLongLong();
    LetterFiles::removeBidLetters(removed);
    return true;
}

} // namespace FloorStore
