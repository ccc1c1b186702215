#pragma once

// A small sale for the floor tests: one announcement, its lots, paddles and registrations, written
// into the open database of a temporary application folder.

#include "Seed.h"
#include "common/AppPaths.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "data/TDM.h"

#include <QVariant>

namespace FloorData {

struct LotSpec
{
    int pmSort = 1;
    QString code;
    QString name;
    int moneyUnit = 1;  // 1 yuan, 0 10,000 yuan
    int priceStyle = 0; // 0 total, 1 unit price
    double qty = 1;
    double moneyStart = 1;   // 10,000 yuan
    double moneyStep = 0.05; // 10,000 yuan
    int saleStu = 0;
    double moneyLimit = 0;
    int resType = 5;
};

using Seed::insert;

inline qint64 addPub(const QString& code, const QString& title, const QString& pmh = QStringLiteral("春季拍卖会"),
                     const QString& address = QStringLiteral("一号拍卖厅"))
{
    return insert(QStringLiteral("insert into TPubMain (PubCode, PubTitle, PMHName, SaleAddress) values (?, ?, ?, ?)"),
                  {code, title, pmh, address});
}

// Templates: JJ 3, CJ 4, LP 5.
inline qint64 addLot(qint64 pubId, const LotSpec& s)
{
    return insert(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, PriceStyle, Qty, Unit, "
                                 "MoneyUnit, MoneyStart, MoneyStep, MoneyLimit, JJModelID, CJModelID, LPModelID, "
                                 "SaleStu) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 3, 4, 5, ?)"),
                  {pubId, s.pmSort, s.code, s.name, s.resType, s.priceStyle, s.qty, QStringLiteral("件"), s.moneyUnit,
                   s.moneyStart, s.moneyStep, s.moneyLimit, s.saleStu});
}

inline void addPaddles(const QList<int>& codes)
{
    for (int c : codes)
        insert(QStringLiteral("insert into THP (HPCode) values (?)"), {c});
}

inline qint64 addBuyer(const QString& name)
{
    return insert(QStringLiteral("insert into TBuy (Name) values (?)"), {name});
}

// A registration of `hp` for the announcement: every lot (allPP) or the given ones.
inline qint64 registerPaddle(qint64 pubId, int hp, qint64 dvpId, bool allPP, const QList<qint64>& lots = {})
{
    const qint64 id =
        insert(QStringLiteral("insert into TRegisterMain (PubID, HPCode, DvpID, AllPP) values (?, ?, ?, ?)"),
               {pubId, hp, dvpId, allPP ? 1 : 0});
    for (qint64 lot : lots)
        insert(QStringLiteral("insert into TRegisterResDetail (MainID, ResID) values (?, ?)"), {id, lot});
    return id;
}

inline bool setPara(const QString& column, const QVariant& value)
{
    const bool ok = Db::exec(QStringLiteral("update TPara set ") + column + QStringLiteral("=?"), {value});
    Para::load();
    return ok;
}

inline qint64 count(const QString& sql, const SqlParams& params = {})
{
    return TDM::GetDataBySQL(sql, params).toLongLong();
}

} // namespace FloorData
