/*
 * Supplies the fixed choices of a lot and converts amounts between the editor's text and exact
 * money, in the lot's bidding unit.
 */
#include "catalogue/LotRules.h"

#include "common/NumberFormat.h"

namespace Lot {

QStringList priceStyleNames()
{
    // The position is the stored code: 0 for 总价, 1 for 单价. Reordering would change the meaning of
    // saved lots.
    return {QStringLiteral("总价"), QStringLiteral("单价")};
}

QStringList moneyUnitNames()
{
    return {QStringLiteral("万元"), QStringLiteral("元")};
}

QStringList unitNames()
{
    return {QStringLiteral("K㎡"),    QStringLiteral("㎏"),   QStringLiteral("㎡"),   QStringLiteral("对"),
            QStringLiteral("吨"),     QStringLiteral("方"),   QStringLiteral("公斤"), QStringLiteral("公顷"),
            QStringLiteral("家"),     QStringLiteral("件"),   QStringLiteral("亩"),   QStringLiteral("平方公里"),
            QStringLiteral("平方米"), QStringLiteral("升"),   QStringLiteral("台"),   QStringLiteral("套"),
            QStringLiteral("桶"),     QStringLiteral("万吨"), QStringLiteral("万方"), QStringLiteral("项"),
            QStringLiteral("只")};
}

QString formatAmount(Amount which, int moneyUnit, Money amount)
{
    // Units other than MoneyYuan are shown as 万元. The leading :: picks the global money type over
    // the enum of the same name in this namespace.
    if (moneyUnit == MoneyYuan)
        return amount.format(which == Amount::Step ? QStringLiteral("0") : QStringLiteral("0.00"), ::MoneyUnit::Yuan);
    return amount.format(which == Amount::Reserve ? QStringLiteral("0.00000") : QStringLiteral("0.0000"),
                         ::MoneyUnit::Wan);
}

double maskedNumber(const QString& typed)
{
    return CleanNumberText(typed).toDouble();
}

Money storedAmount(const QString& typed, int moneyUnit)
{
    // from() gives no value for a figure it cannot hold.
    return Money::from(maskedNumber(typed), moneyUnit == MoneyYuan ? ::MoneyUnit::Yuan : ::MoneyUnit::Wan)
        .value_or(Money());
}

} // namespace Lot
