/*
 * Fills an open database with one finished sale whose figures can be checked by hand, and hands
 * back the row IDs the letter tests read by. makeSale fixes the clock, stores the house's details
 * and reloads the parameters, then inserts rows in the order in which they refer to each other.
 * Prices are stored in 万 for both lots, while fee totals are stored in yuan. It expects a fresh
 * database, and the caller has to reset the clock afterwards.
 */
#pragma once

// A small sale for the letter tests: the house's parameters, an announcement with a yuan lot and a 万元 lot,
// a buyer and a consignor, bids, results with fees, lot parameters and a registration with a joint bidder.

#include "../support/FloorTestData.h"
#include "common/Clock.h"

namespace LetterData {

// The IDs are -1 until makeSale sets them. They belong to the database that was open then and mean
// nothing after it is replaced.
struct Sale
{
    qint64 pubId = -1;
    qint64 yuanLot = -1; // A-101, 12.5 万 start in yuan, total bidding
    qint64 wanLot = -1;  // B-202, 万元, total bidding, start 3 for 4 units
    qint64 buyer = -1;
    qint64 consignor = -1;
    qint64 bid = -1;       // the yuan lot's latest bid, paddle 8
    qint64 result = -1;    // the yuan lot's sale
    qint64 wanResult = -1; // the 万元 lot's sale
    qint64 registration = -1;
};

inline qint64 insert(const QString& sql, const SqlParams& params)
{
    return FloorData::insert(sql, params);
}

inline Sale makeSale()
{
    // Today is set two days after the sale date, so a letter that mixes up the two dates shows it.
    Clock::set(QDateTime(QDate(2024, 5, 12), QTime(9, 0)));
    // This is an update, so the single parameter row must already exist. Para::load has to follow,
    // or the letters would be built from the parameters loaded before.
    Db::exec(QStringLiteral("update TPara set EntName=?, EntAddress=?, BankName=?, BankNo=?, OrderCity=?, "
                            "OrderCitySmp=?"),
             {QStringLiteral("华夏拍卖有限公司"), QStringLiteral("滨江路88号"), QStringLiteral("工商银行滨江支行"),
              QStringLiteral("6222 0200 1234 5678"), QStringLiteral("宁州市"), QStringLiteral("宁")});
    Para::load();
    Sale s;
    s.pubId = insert(QStringLiteral("insert into TPubMain (PubCode, PubTitle, PubDate, SaleDate, SaleAddress) "
                                    "values (?, ?, ?, ?, ?)"),
                     {QStringLiteral("GG2024-05"), QStringLiteral("2024春季艺术品拍卖会"),
                      QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-10 00:00:00"),
                      QStringLiteral("滨江国际会展中心一号厅")});
    // UserType 1 marks the consignor and 0 the buyer; both live in TBuy, and the lots point to the
    // consignor through ProvID.
    s.consignor =
        insert(QStringLiteral("insert into TBuy (Name, UserType) values (?, 1)"), {QStringLiteral("宁州文物商店")});
    s.buyer = insert(QStringLiteral("insert into TBuy (Name, UserType) values (?, 0)"), {QStringLiteral("王建国")});
    // MoneyUnit 1 means shown in yuan, but the columns still hold 万: 12.5 is 125,000 yuan and the
    // step of 0.5 is 5,000 yuan.
    s.yuanLot =
        insert(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, PriceStyle, Qty, Unit, "
                              "MoneyUnit, MoneyStart, MoneyStep, ProvID, SaleStu) values (?, 1, 'A-101', ?, 5, "
                              "0, 1, '件', 1, 12.5, 0.5, ?, 1)"),
               {s.pubId, QStringLiteral("清乾隆青花缠枝莲纹瓷瓶"), s.consignor});
    // The start of 3 covers all four units, so one unit starts at 3 / 4 = 0.75 万, or 7,500 yuan.
    // That puts the unit price below one 万 while the total is above it.
    s.wanLot =
        insert(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, PriceStyle, Qty, Unit, "
                              "MoneyUnit, MoneyStart, MoneyStep, ProvID, SaleStu) values (?, 2, 'B-202', ?, 3, "
                              "0, 4, '套', 0, 3, 0.5, ?, 1)"),
               {s.pubId, QStringLiteral("滨江花园住宅四套"), s.consignor});
    // An earlier, lower bid from another paddle with no names filled in. Its ID is not kept; it is
    // there so the lot has more than one bid.
    insert(QStringLiteral("insert into TSaleDetailed (PubID, ResID, PMSort, OcrOrder, JPTimes, HPCode, Price, Total, "
                          "OcrTime, ZCR, PMZC, JDR, JDJG) values (?, ?, 1, 1, 1, 6, 12.5, 12.5, "
                          "'2024-05-10 10:20:00', '', '', '', '')"),
           {s.pubId, s.yuanLot});
    // OcrOrder 2 makes this the later bid. Only this one carries the host and supervisor names, so
    // the letter's supervisor can come from nowhere else.
    s.bid = insert(QStringLiteral("insert into TSaleDetailed (PubID, ResID, PMSort, OcrOrder, JPTimes, HPCode, Price, "
                                  "Total, OcrTime, ZCR, PMZC, JDR, JDJG) values (?, ?, 1, 2, 1, 8, 13.5, 13.5, "
                                  "'2024-05-10 10:25:00', '赵主持', '钱会长', '孙监督', '宁州市公证处')"),
                   {s.pubId, s.yuanLot});
    // Names the holder of paddle 8 for this lot. The registration below leads to the same buyer,
    // so a test can delete this row and still expect the name.
    insert(QStringLiteral("insert into TResHP (ResID, HPCode, ClientName) values (?, 8, ?)"),
           {s.yuanLot, QStringLiteral("王建国")});
    // The fees follow from the total: 135,000 yuan at 0.05 is 6,750 for the buyer and at 0.03 is
    // 4,050 for the consignor.
    s.result =
        insert(QStringLiteral("insert into TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, SaleType, DvpID, "
                              "HpCode, ResCode, Qty, Price, Total, OcrTime, DVPCustRate, PRVCustRate, "
                              "DVPCustTotal, PRVCustTotal) values ('CJ2024-0001', ?, ?, 1, 5, 1, ?, 8, 'A-101', "
                              "1, 13.5, 13.5, '2024-05-10 10:30:00', 0.05, 0.03, 6750, 4050)"),
               {s.pubId, s.yuanLot, s.buyer});
    // The unit price is 4.3251 / 4 = 1.081275 万. The fee is 43,251 yuan at 0.015 = 648.765, stored
    // rounded as 648.77, and the consignor pays nothing.
    s.wanResult = insert(QStringLiteral("insert into TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, SaleType, "
                                        "DvpID, HpCode, ResCode, Qty, Price, Total, OcrTime, DVPCustRate, PRVCustRate, "
                                        "DVPCustTotal, PRVCustTotal) values ('CJ2024-0002', ?, ?, 2, 3, 1, ?, 8, "
                                        "'B-202', 4, 1.081275, 4.3251, '2024-05-10 11:00:00', 0.015, 0, 648.77, 0)"),
                         {s.pubId, s.wanLot, s.buyer});
    insert(QStringLiteral("insert into TResPara (ResID, ParaName, ParaValue) values (?, ?, ?)"),
           {s.yuanLot, QStringLiteral("年代"), QStringLiteral("清乾隆")});
    // This parameter bears the name of a built-in value on purpose and has a different text, so a
    // test can see which of the two is put first.
    insert(QStringLiteral("insert into TResPara (ResID, ParaName, ParaValue) values (?, ?, ?)"),
           {s.yuanLot, QStringLiteral("拍品名称"), QStringLiteral("参数里的名称")});
    s.registration = insert(QStringLiteral("insert into TRegisterMain (BillID, DvpID, PubID, PubNo, HPCode, AllPP) "
                                           "values ('BM202405-0001', ?, ?, 'GG2024-05', 8, 0)"),
                            {s.buyer, s.pubId});
    // The yuan lot is listed before the 万元 lot. The notice takes its lot type from the last one
    // listed, so swapping these two inserts changes the expected type.
    insert(QStringLiteral("insert into TRegisterResDetail (MainID, ResID, ResCode, ResName) values (?, ?, ?, ?)"),
           {s.registration, s.yuanLot, QStringLiteral("A-101"), QStringLiteral("清乾隆青花缠枝莲纹瓷瓶")});
    insert(QStringLiteral("insert into TRegisterResDetail (MainID, ResID, ResCode, ResName) values (?, ?, ?, ?)"),
           {s.registration, s.wanLot, QStringLiteral("B-202"), QStringLiteral("滨江花园住宅四套")});
    // The joint bidder has DvpID -1 and so is known by name alone, without a row in TBuy.
    insert(QStringLiteral("insert into TRegisterUnionDetail (MainID, DvpID, DvpName) values (?, -1, ?)"),
           {s.registration, QStringLiteral("李秀英")});
    return s;
}

} // namespace LetterData
