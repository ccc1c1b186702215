/*
 * Writes sale results and bids straight into the database and reads single values back. A test
 * fills a ResultSpec, changing what matters to it, and addResult turns it into a row and returns
 * the id.
 */
#pragma once

// Result records for the results tests, on top of the floor tests' small sale.

#include "../support/FloorTestData.h"

namespace ResultsData {

// Mind the mixed units: a total of 1.5 means 15,000 yuan, while a buyerFee of 100 means 100 yuan.
struct ResultSpec
{
    qint64 pubId = 1;
    qint64 lotId = 1;
    int saleType = 1;
    qint64 dvpId = -1;
    int hpCode = 0;
    double total = 0; // 万元
    QString ocrTime = QStringLiteral("2024-05-10 10:00:00");
    double buyerFee = 0; // yuan
    double consignorFee = 0;
    int resType = 5;
    QString resCode = {};
    double qty = 1;
};

// A result row as the floor writes it (BillID from the row's own number).
inline qint64 addResult(const ResultSpec& r)
{
    // Price is the total per unit: 20 for a quantity of 4 gives 5. A quantity of zero keeps the
    // total and avoids dividing by zero.
    const qint64 id = FloorData::insert(
        QStringLiteral("insert into TSaleSuccess (PubID, ResID, ResTYpe, ResCode, SaleType, DvpID, HpCode, Qty, "
                       "Price, Total, OcrTime, DVPCustTotal, PRVCustTotal, BXCust, TLCust, OtherCust) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
        {r.pubId, r.lotId, r.resType, r.resCode, r.saleType, r.dvpId, r.hpCode, r.qty,
         r.qty > 0 ? r.total / r.qty : r.total, r.total, r.ocrTime, r.buyerFee, r.consignorFee});
    // The number needs the row's id, so it takes a second statement; id 7 becomes 2024-0007.
    FloorData::insert(QStringLiteral("update TSaleSuccess set BillID=? where ID=?"),
                      {QStringLiteral("2024-%1").arg(id, 4, 10, QLatin1Char('0')), id});
    return id;
}

inline qint64 addBid(qint64 pubId, qint64 lotId, int order, int hp, double total, const QString& at)
{
    return FloorData::insert(QStringLiteral("insert into TSaleDetailed (PubID, ResID, OcrOrder, JPTimes, HPCode, "
                                            "Price, Total, OcrTime, ZCR, JDR, JDJG) values (?, ?, ?, 1, ?, ?, ?, ?, "
                                            "'王主持', '李监督', '市公证处')"),
                             {pubId, lotId, order, hp, total, total, at});
}

// A failed query and an empty result both give an invalid QVariant.
inline QVariant scalar(const QString& sql, const SqlParams& params = {})
{
    RowSet rs;
    if (!Db::load(rs, sql, params) || rs.isEmpty())
        return {};
    return rs.value(0, 0);
}

} // namespace ResultsData
