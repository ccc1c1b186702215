/*
 * Ends a lot as sold or passed, puts it back on the floor, and corrects or deletes stored bids.
 * FInishASale settles the reserve question and the fees first, then writes the result row and the
 * lot's status in one transaction. Both carry the same code, 1 for sold and 2 for passed;
 * reauctionLot sets the status back to 0 and marks a current sale with 3. The bid corrections look
 * the bidder up again from the paddle, so HPCode and DvpID change together. Deleting bids also
 * removes their letters, after the rows are gone.
 */
#include "floor/SaleEnding.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/RowSet.h"
#include "documents/LetterFiles.h"
#include "results/FeeCalculator.h"

#include <QSqlError>

namespace {

// A bid total counts as reaching the reserve when it differs from it only by binary rounding
// (a unit-price total is quantity × price).
constexpr double kReserveTolerance = 1e-9;

// Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2, so "2季".
QString quarterText(const QDate& date)
{
    return QString::number((date.month() - 1) / 3 + 1) + QStringLiteral("季");
}

} // namespace

// Numbers run per year in the form yyyy-nnnn. The zero padding makes Max, which compares text,
// agree with numeric order. An empty string means the query failed; a year without results starts
// at 0001.
QString GetNewSECode(const QDateTime& now, QString* error)
{
    const QString year = now.toString(QStringLiteral("yyyy"));
    RowSet rs;
    // The pattern holds only digits and a hyphen, so no LIKE escaping is needed.
    if (!Db::load(rs, QStringLiteral("Select Max(BillID) from TSaleSuccess where BillID like ?"),
                  {QString(year + QStringLiteral("-%"))}, error))
        return {};
    const QString highest = rs.isEmpty() ? QString() : rs.value(0, 0).toString();
    if (highest.isEmpty())
        return year + QStringLiteral("-0001");
    // Skips the year and hyphen: "2024-0041" yields "0041", so 41, and the new number is
    // "2024-0042".
    const int sequence = highest.mid(5, 4).toInt();
    return year + QLatin1Char('-') + PadLeftZeros(QString::number(sequence + 1), 4);
}

FinishResult FInishASale(const FloorLot& lot, FinishKind kind, const FloorBid* latest,
                         const std::function<bool(double reserve)>& confirmBelowReserve, QString* error,
                         qint64* resultId)
{
    const bool sold = kind == FinishKind::Sold;
    if (sold && !latest) {
        if (error)
            *error = QStringLiteral("没有竞价记录，无法成交！");
        return FinishResult::StoreFailed;
    }
    // `latest` can be read here because a sale without a bid has already returned. With a reserve
    // of 100, a total of 99.9999999999 passes, while 99.99 raises the question. It is asked before
    // the transaction opens, so none is held while the clerk decides.
    if (sold && latest->Total < lot.MoneyLimit - kReserveTolerance) {
        if (!confirmBelowReserve || !confirmBelowReserve(lot.MoneyLimit))
            return FinishResult::ReserveRefused;
    }

    // A no-sale goes through the same fee calculation with a total of 0, even when a latest bid is
    // passed in.
    const double total = sold ? latest->Total : 0.0;
    const ResultFees fees = ComputeResultFees(lot.ResType, total, lot.ServerCust);
    if (!fees.ok) {
        // Fees from unreadable rate bands would be stored as 0; report the read error instead.
        QList<FeeBand> bands;
        // The bands are read a second time just for the error text; their values are dropped.
        QString readError;
        loadFeeBands(lot.ResType, bands, &readError);
        if (error)
            *error = readError;
        return FinishResult::StoreFailed;
    }

    // Taken once, so that the year in BillID and the stored time, year, month and quarter agree
    // even when the lot ends around midnight on New Year's Eve.
    const QDateTime now = Clock::now();
    TransactionGuard guard;
    if (!guard.isActive()) {
        if (error)
            *error = Db::connection().lastError().text();
        return FinishResult::StoreFailed;
    }
    // The highest number is read in the same transaction that inserts the row using it. From here
    // to the commit, a failure returns with the guard uncommitted, which is what StoreFailed
    // relies on.
    const QString billId = GetNewSECode(now, error);
    if (billId.isEmpty())
        return FinishResult::StoreFailed;

    // Names and values are paired by position alone: a column added or moved here needs the same
    // change in `values` below.
    QStringList columns = {
        QStringLiteral("BillID"),       QStringLiteral("PubID"),        QStringLiteral("ResID"),
        QStringLiteral("PMSort"),       QStringLiteral("ResCode"),      QStringLiteral("Qty"),
        QStringLiteral("ResTYpe"),      QStringLiteral("SaleType"),     QStringLiteral("DvpID"),
        QStringLiteral("Price"),        QStringLiteral("Total"),        QStringLiteral("OcrTime"),
        QStringLiteral("SaleYear"),     QStringLiteral("SaleMonth"),    QStringLiteral("SaleQuarter"),
        QStringLiteral("DVPCustRate"),  QStringLiteral("DVPCustTotal"), QStringLiteral("PRVCustRate"),
        QStringLiteral("PRVCustTotal"), QStringLiteral("BXCust"),       QStringLiteral("TLCust"),
        QStringLiteral("OtherCust")};
    // A no-sale stores SaleType 2, bidder -1 and zero for price and total.
    SqlParams values = {billId,
                        lot.PubID,
                        lot.ID,
                        lot.PMSort,
                        lot.ResCode,
                        lot.Qty,
                        lot.ResType,
                        sold ? 1 : 2,
                        sold ? latest->DvpID : qint64(-1),
                        sold ? latest->Price : 0.0,
                        total,
                        now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        now.toString(QStringLiteral("yyyy")),
                        now.toString(QStringLiteral("MM")),
                        quarterText(now.date()),
                        fees.DVPCustRate,
                        fees.DVPCustTotal,
                        fees.PRVCustRate,
                        fees.PRVCustTotal,
                        fees.BXCust,
                        fees.TLCust,
                        fees.OtherCust};
    // A sale names the paddle; a no-sale names nobody (DvpName one space).
    if (sold) {
        columns << QStringLiteral("HpCode");
        values << latest->HPCode;
    } else {
        columns << QStringLiteral("DvpName");
        values << QStringLiteral(" ");
    }
    // Built after the branch above, so the marks also cover the column it added: 22 shared columns
    // plus one make 23.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("Insert into TSaleSuccess (") + columns.join(QLatin1Char(',')) +
                           QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QVariant newId;
    if (!Db::exec(insert, values, error, &newId))
        return FinishResult::StoreFailed;

    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TRes set SaleStu=? where ID=?"), {sold ? 1 : 2, lot.ID}, error, nullptr,
                  &affected))
        return FinishResult::StoreFailed;
    // An update that matches no row is no SQL error. Without this check the result row would be
    // committed for a lot that TRes does not hold.
    if (affected != 1) {
        if (error)
            *error = QStringLiteral("TRes: no lot with ID %1").arg(lot.ID);
        return FinishResult::StoreFailed;
    }
    if (!guard.commit()) {
        if (error)
            *error = Db::connection().lastError().text();
        return FinishResult::StoreFailed;
    }
    // Handed out only after the commit, so the caller never receives the ID of a row that was
    // rolled back.
    if (resultId)
        *resultId = newId.toLongLong();
    return FinishResult::Finished;
}

// Returns 0 both when the result cannot be read and when there is none, so a caller can't tell
// these from a fee of 0.
double hammerFeeOfResult(qint64 resultId)
{
    std::optional<SaleResult> result;
    if (!CurrentResult::byId(resultId, result) || !result)
        return 0;
    return result->DVPCustTotal.toYuan();
}

bool reauctionLot(qint64 lotId, QString* error)
{
    // A sold lot back on the floor gives its sale up with the status change, so that its next ending
    // is its only sale; a passed lot's row stays as it is.
    TransactionGuard tx;
    if (!tx.isActive()) {
        if (error)
            *error = Db::connection().lastError().text();
        return false;
    }
    // An empty `sale` after a successful read means there is no sale to give up; then only the
    // lot's status changes.
    std::optional<SaleResult> sale;
    if (!CurrentResult::currentSale(lotId, sale, error))
        return false;
    // The row is kept and marked 3 instead of being deleted, so its BillID still counts when
    // GetNewSECode looks for the highest number.
    if (sale && !Db::exec(QStringLiteral("Update TSaleSuccess set SaleType=3 where ID=?"), {sale->ID}, error))
        return false;
    if (!Db::exec(QStringLiteral("Update TRes set SaleStu=0 where ID=?"), {lotId}, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = Db::connection().lastError().text();
        return false;
    }
    return true;
}

namespace {

// The bidder of a paddle in the bid row's own announcement, as a bid is stored.
const QString kDvpOfPaddle = QStringLiteral("Coalesce((Select DvpID from TRegisterMain where "
                                            "TRegisterMain.PubID=TSaleDetailed.PubID and TRegisterMain.HPCode=? "
                                            "Limit 1), -1)");

} // namespace

bool setBidPaddle(qint64 bidId, int hpCode, QString* error)
{
    // The paddle is bound twice, once for HPCode and once for the lookup inside kDvpOfPaddle. A
    // paddle not registered in the bid's announcement stores DvpID -1.
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(" where ID=?"),
                    {hpCode, hpCode, bidId}, error);
}

bool updateBid(qint64 bidId, int hpCode, double total, double price, QString* error)
{
    // The marks are filled in text order: the paddle, the paddle again for the lookup, total,
    // price, and the bid's ID last.
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(", Total=?, Price=? where ID=?"),
                    {hpCode, hpCode, total, price, bidId}, error);
}

// A deleted bid's highest-bid letter goes with it (one left behind is never opened for another bid: letters
// carry their record's stamp).
bool deleteBid(qint64 bidId, QString* error)
{
    // The row goes first: if the delete fails, the bid keeps its letter.
    if (!Db::exec(QStringLiteral("Delete from TSaleDetailed where ID=?"), {bidId}, error))
        return false;
    LetterFiles::removeBidLetters({bidId});
    return true;
}

bool clearBids(qint64 pubId, qint64 lotId, QString* error)
{
    // The IDs have to be collected before the delete, since afterwards nothing tells which letters
    // belonged to the lot. A lot without bids passes through with an empty list and succeeds.
    RowSet ids;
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
