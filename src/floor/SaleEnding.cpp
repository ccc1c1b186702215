#include "floor/SaleEnding.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "data/RowSet.h"
#include "results/FeeCalculator.h"

#include <QSqlError>

namespace {

QString quarterText(const QDate& date)
{
    return QString::number((date.month() - 1) / 3 + 1) + QStringLiteral("季");
}

} // namespace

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
    const int sequence = highest.mid(5, 4).toInt();
    return year + QLatin1Char('-') + PadLeftZeros(QString::number(sequence + 1), 4);
}

FinishResult FInishASale(const FloorLot& lot, FinishKind kind, const FloorBid* latest,
                         const std::function<bool(Money reserve)>& confirmBelowReserve, QString* error,
                         qint64* resultId)
{
    const bool sold = kind == FinishKind::Sold;
    if (sold && !latest) {
        if (error)
            *error = QStringLiteral("没有竞价记录，无法成交！");
        return FinishResult::StoreFailed;
    }
    // Exact amounts: a unit-price total of 3 × 0.7 reaches a reserve of 2.1.
    if (sold && latest->Total < lot.MoneyLimit) {
        if (!confirmBelowReserve || !confirmBelowReserve(lot.MoneyLimit))
            return FinishResult::ReserveRefused;
    }

    const Money total = sold ? latest->Total : Money();
    const ResultFees fees = ComputeResultFees(lot.ResType, total, lot.ServerCust);
    if (!fees.ok) {
        // Fees from unreadable rate bands would be stored as 0; report the read error instead.
        QList<FeeBand> bands;
        QString readError;
        loadFeeBands(lot.ResType, bands, &readError);
        if (error)
            *error = readError;
        return FinishResult::StoreFailed;
    }

    const QDateTime now = Clock::now();
    TransactionGuard guard;
    if (!guard.isActive()) {
        if (error)
            *error = Db::connection().lastError().text();
        return FinishResult::StoreFailed;
    }
    const QString billId = GetNewSECode(now, error);
    if (billId.isEmpty())
        return FinishResult::StoreFailed;

    QStringList columns = {
        QStringLiteral("BillID"),       QStringLiteral("PubID"),        QStringLiteral("ResID"),
        QStringLiteral("PMSort"),       QStringLiteral("ResCode"),      QStringLiteral("Qty"),
        QStringLiteral("ResTYpe"),      QStringLiteral("SaleType"),     QStringLiteral("DvpID"),
        QStringLiteral("Price"),        QStringLiteral("Total"),        QStringLiteral("OcrTime"),
        QStringLiteral("SaleYear"),     QStringLiteral("SaleMonth"),    QStringLiteral("SaleQuarter"),
        QStringLiteral("DVPCustRate"),  QStringLiteral("DVPCustTotal"), QStringLiteral("PRVCustRate"),
        QStringLiteral("PRVCustTotal"), QStringLiteral("BXCust"),       QStringLiteral("TLCust"),
        QStringLiteral("OtherCust")};
    SqlParams values = {billId,
                        lot.PubID,
                        lot.ID,
                        lot.PMSort,
                        lot.ResCode,
                        lot.Qty,
                        lot.ResType,
                        sold ? 1 : 2,
                        sold ? latest->DvpID : qint64(-1),
                        sold ? latest->Price.toWan() : 0.0,
                        total.toWan(),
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
    if (sold) {
        columns << QStringLiteral("HpCode");
        values << latest->HPCode;
    } else {
        columns << QStringLiteral("DvpName");
        values << QStringLiteral(" ");
    }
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
    if (resultId)
        *resultId = newId.toLongLong();
    return FinishResult::Finished;
}

Money hammerFeeOfResult(qint64 resultId)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select DVPCustTotal from TSaleSuccess where ID=?"), {resultId}) || rs.isEmpty())
        return Money();
    return Money::yuanOrZero(rs.value(0, 0).toDouble());
}

bool reauctionLot(qint64 lotId, QString* error)
{
    return Db::exec(QStringLiteral("Update TRes set SaleStu=0 where ID=?"), {lotId}, error);
}

namespace {

// The bidder of a paddle in the bid row's own announcement, as a bid is stored.
const QString kDvpOfPaddle = QStringLiteral("Coalesce((Select DvpID from TRegisterMain where "
                                            "TRegisterMain.PubID=TSaleDetailed.PubID and TRegisterMain.HPCode=? "
                                            "Limit 1), -1)");

} // namespace

bool setBidPaddle(qint64 bidId, int hpCode, QString* error)
{
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(" where ID=?"),
                    {hpCode, hpCode, bidId}, error);
}

bool updateBid(qint64 bidId, int hpCode, Money total, Money price, QString* error)
{
    return Db::exec(QStringLiteral("Update TSaleDetailed set HPCode=?, DvpID=") + kDvpOfPaddle +
                        QStringLiteral(", Total=?, Price=? where ID=?"),
                    {hpCode, hpCode, total.toWan(), price.toWan(), bidId}, error);
}

bool deleteBid(qint64 bidId, QString* error)
{
    return Db::exec(QStringLiteral("Delete from TSaleDetailed where ID=?"), {bidId}, error);
}

bool clearBids(qint64 pubId, qint64 lotId, QString* error)
{
    return Db::exec(QStringLiteral("Delete from TSaleDetailed where PubID=? and ResID=?"), {pubId, lotId}, error);
}
