#pragma once

// A settled sale for the settlement, statistics and results-table tests: one announcement whose lots
// went through every kind of ending, on top of the results tests' helpers.

#include "ResultsTestData.h"

namespace SettleData {

struct Sale
{
    qint64 pub = -1;
    qint64 otherPub = -1;
    qint64 huabao = -1;    // consignor of A-001 … A-003
    qint64 dongfang = -1;  // consignor of the other lots
    qint64 idle = -1;      // consignor without a lot in the announcement
    qint64 wang = -1;      // paddle 8
    qint64 li = -1;        // paddle 9
    QList<qint64> lots;    // A-001 … A-030, sold to paddle 8
    qint64 abandoned = -1; // sold to 8, then abandoned
    qint64 resold = -1;    // passed, then sold to 9
    qint64 moved = -1;     // sold to 8, abandoned, then sold to 9
    qint64 nullFees = -1;  // sold to 9 with its fee columns empty
    qint64 resoldRow = -1; // A-032's current sale
};

inline qint64 addConsignor(const QString& name)
{
    return FloorData::insert(QStringLiteral("insert into TBuy (UserType, Name) values (1, ?)"), {name});
}

inline qint64 sold(qint64 pub, qint64 lot, const QString& code, qint64 buyer, int hp, double totalWan, double buyerFee,
                   int saleType = 1, const QString& at = QStringLiteral("2024-05-10 10:00:00"))
{
    ResultsData::ResultSpec r;
    r.pubId = pub;
    r.lotId = lot;
    r.saleType = saleType;
    r.dvpId = buyer;
    r.hpCode = hp;
    r.total = totalWan;
    r.buyerFee = buyerFee;
    r.resCode = code;
    r.ocrTime = at;
    return ResultsData::addResult(r);
}

// Lot i (1 … 30) of paddle 8: hammer i × 5000 + 123 yuan, buyer's fee 100 + i + 0.35 yuan. Totals of the
// 30 lots: hammer 2,328,690.00, fees 3,475.50, payable 2,332,165.50.
inline Sale build()
{
    Sale s;
    FloorData::setPara(QStringLiteral("EntName"), QStringLiteral("金石拍卖有限公司"));
    s.pub = FloorData::addPub(QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    s.otherPub = FloorData::addPub(QStringLiteral("GP-2024-09"), QStringLiteral("冬季拍卖会"));
    s.huabao = addConsignor(QStringLiteral("华宝文物商店"));
    s.dongfang = addConsignor(QStringLiteral("东方收藏"));
    s.idle = addConsignor(QStringLiteral("闲置委托人"));
    s.wang = FloorData::addBuyer(QStringLiteral("王建国"));
    s.li = FloorData::addBuyer(QStringLiteral("李明"));
    FloorData::addPaddles({8, 9});

    const auto lot = [&s](int sort, const QString& code, qint64 consignor, int saleStu) {
        FloorData::LotSpec spec;
        spec.pmSort = sort;
        spec.code = code;
        spec.name = QStringLiteral("藏品") + code;
        spec.saleStu = saleStu;
        const qint64 id = FloorData::addLot(s.pub, spec);
        FloorData::insert(QStringLiteral("update TRes set ProvID=? where ID=?"), {consignor, id});
        return id;
    };
    for (int i = 1; i <= 30; ++i) {
        const QString code = QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0'));
        const qint64 id = lot(i, code, i <= 3 ? s.huabao : s.dongfang, 1);
        s.lots << id;
        const qint64 row = sold(s.pub, id, code, s.wang, 8, (i * 5000 + 123) / 10000.0, 100 + i + 0.35);
        if (i <= 3)
            FloorData::insert(QStringLiteral("update TSaleSuccess set PRVCustTotal=250.25, BXCust=30.10, TLCust=100, "
                                             "OtherCust=12.34 where ID=?"),
                              {row});
    }
    s.abandoned = lot(31, QStringLiteral("A-031"), s.dongfang, 0);
    sold(s.pub, s.abandoned, QStringLiteral("A-031"), s.wang, 8, 9, 900, 3);
    s.resold = lot(32, QStringLiteral("A-032"), s.huabao, 1);
    sold(s.pub, s.resold, QStringLiteral("A-032"), -1, 0, 0, 0, 2);
    s.resoldRow = sold(s.pub, s.resold, QStringLiteral("A-032"), s.li, 9, 2, 200);
    FloorData::insert(QStringLiteral("update TSaleSuccess set PRVCustTotal=100 where ID=?"), {s.resoldRow});
    s.moved = lot(33, QStringLiteral("A-033"), s.dongfang, 1);
    sold(s.pub, s.moved, QStringLiteral("A-033"), s.wang, 8, 7, 700, 3);
    sold(s.pub, s.moved, QStringLiteral("A-033"), s.li, 9, 3, 300);
    s.nullFees = lot(34, QStringLiteral("A-034"), s.dongfang, 1);
    const qint64 nullRow = sold(s.pub, s.nullFees, QStringLiteral("A-034"), s.li, 9, 1, 0);
    FloorData::insert(QStringLiteral("update TSaleSuccess set DVPCustTotal=NULL, PRVCustTotal=NULL, BXCust=NULL, "
                                     "TLCust=NULL, OtherCust=NULL where ID=?"),
                      {nullRow});
    return s;
}

} // namespace SettleData
