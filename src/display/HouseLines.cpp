/*
 * Appends the given date and the organiser's details from the current system parameters to a
 * display update.
 */
#include "display/HouseLines.h"

#include "data/SysParams.h"

QString displayDate(const QDate& d)
{
    // The month has two digits but the day is not padded: the fifth of March ends in "03月5日".
    return d.toString(QStringLiteral("yyyy年MM月d日"));
}

void addHouseLines(DisplayUpdate& u, const QDate& today)
{
    const SysParams& p = Para::current();
    u.add(QStringLiteral("当前日期"), displayDate(today))
        .add(QStringLiteral("主办单位名称"), p.EntName)
        .add(QStringLiteral("主办单位地址"), p.EntAddress)
        .add(QStringLiteral("开户银行"), p.BankName)
        .add(QStringLiteral("银行帐号"), p.BankNo)
        .add(QStringLiteral("所属地市"), p.OrderCity)
        .add(QStringLiteral("地市简称"), p.OrderCitySmp);
}
