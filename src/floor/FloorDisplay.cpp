#include "floor/FloorDisplay.h"

#include "common/NumberFormat.h"
#include "data/LotTypes.h"
#include "floor/PriceLadder.h"

namespace {

const QString kYuanFormat = QStringLiteral("#,0");
const QString kWanFormat = QStringLiteral("0.0000");

// An amount as the lot's bidding unit shows it to the room.
QString money(const FloorLot& lot, Money amount)
{
    return lot.yuanLot() ? amount.format(kYuanFormat, MoneyUnit::Yuan) : amount.format(kWanFormat, MoneyUnit::Wan);
}

QString moneyOrEmpty(const FloorLot& lot, Money amount)
{
    return amount.isZero() ? QString() : money(lot, amount);
}

void addIncrement(DisplayUpdate& u, const DisplayContext& c)
{
    u.add(QStringLiteral("增价幅度"),
          c.use2580 ? QStringLiteral("2、5、8 ") : c.stepValue.format(QStringLiteral("0"), c.lot.bidUnit()));
}

void addHouse(DisplayUpdate& u, const DisplayContext& c)
{
    u.add(QStringLiteral("主办单位名称"), c.EntName)
        .add(QStringLiteral("主办单位地址"), c.EntAddress)
        .add(QStringLiteral("开户银行"), c.BankName)
        .add(QStringLiteral("银行帐号"), c.BankNo)
        .add(QStringLiteral("所属地市"), c.OrderCity);
}

void addForeign(DisplayUpdate& u, const DisplayContext& c, Money amount)
{
    const bool yuan = c.lot.yuanLot();
    u.add(QStringLiteral("美圆总价"), Rates::ForeignTotalText(amount, c.rates.USD, yuan))
        .add(QStringLiteral("港币总价"), Rates::ForeignTotalText(amount, c.rates.HKD, yuan))
        .add(QStringLiteral("欧圆总价"), Rates::ForeignTotalText(amount, c.rates.EUR, yuan));
}

void addForeignEmpty(DisplayUpdate& u)
{
    // The names must match those of addForeign(), so that the same placeholders are emptied.
    u.add(QStringLiteral("美圆总价"), QString())
        .add(QStringLiteral("港币总价"), QString())
        .add(QStringLiteral("欧圆总价"), QString());
}

void addLotTail(DisplayUpdate& u, const DisplayContext& c)
{
    u.add(QStringLiteral("单位"), c.lot.Unit)
        .add(QStringLiteral("拍品编码"), c.lot.ResCode)
        .add(QStringLiteral("拍品名称"), c.lot.ResName);
}

// The price lines of the bidding template, one builder for the price and the decrease updates: the
// start price, the current total and unit price (empty when 0), the increment and the foreign totals
// of the current total.
void addPriceLines(DisplayUpdate& u, const DisplayContext& c, Money start, Money total, Money price)
{
    const FloorLot& lot = c.lot;
    const QString startText = money(lot, start);
    u.add(QStringLiteral("起拍价"), startText)
        .add(QStringLiteral("起始价"), startText)
        .add(QStringLiteral("总价"), moneyOrEmpty(lot, total))
        .add(QStringLiteral("单价"), moneyOrEmpty(lot, price));
    addIncrement(u, c);
    if (!lot.yuanLot() || !total.isZero()) {
        addForeign(u, c, total);
    } else {
        u.add(QStringLiteral("总价"), QString());
        addForeignEmpty(u);
    }
}

DisplayUpdate startOf(const DisplayContext& c, qint64 modelId)
{
    // The caller picks the template: JJModelID while bidding, CJModelID for the hammer, LPModelID
    // for no-sale.
    DisplayUpdate u;
    u.modelId = modelId;
    u.lotId = c.lot.ID;
    return u;
}

} // namespace

DisplayUpdate buildStartUpdate(const DisplayContext& c)
{
    const FloorLot& lot = c.lot;
    DisplayUpdate u = startOf(c, lot.JJModelID);
    u.add(QStringLiteral("MainMapFile"), c.mainMapFile).add(QStringLiteral("当前日期"), displayDate(c.today));
    addHouse(u, c);
    u.add(QStringLiteral("拍品总数"), QString::number(c.lotCount))
        .add(QStringLiteral("地市简称"), c.OrderCitySmp)
        .add(QStringLiteral("公告号"), c.pubCode)
        .add(QStringLiteral("公告标题"), c.pubTitle)
        .add(QStringLiteral("拍卖会名称"), c.pmhName)
        .add(QStringLiteral("交易序号"), QString::number(lot.PMSort))
        .add(QStringLiteral("拍品类型"), LotTypes::name(lot.ResType, LotTypes::Labels::Full));

    const QString start = money(lot, lot.MoneyStart);
    u.add(QStringLiteral("起拍价"), start).add(QStringLiteral("起始价"), start);
    addIncrement(u, c);

    if (c.showStartTotal) {
        u.add(QStringLiteral("起拍价"), start).add(QStringLiteral("起始价"), start);
        if (lot.yuanLot()) {
            const QString total = moneyOrEmpty(lot, lot.MoneyStart);
            u.add(QStringLiteral("总价"), total).add(QStringLiteral("单价"), total);
            addIncrement(u, c);
            if (!lot.MoneyStart.isZero()) {
                addForeign(u, c, lot.MoneyStart);
            } else {
                u.add(QStringLiteral("总价"), QString());
                addForeignEmpty(u);
            }
        } else {
            // The bid list's current row decides whether the start price is shown as a total.
            const bool hasTotal = c.latest && !c.latest->Total.isZero();
            const bool hasPrice = c.latest && !c.latest->Price.isZero();
            u.add(QStringLiteral("总价"), hasTotal ? start : QString())
                .add(QStringLiteral("单价"), hasPrice ? start : QString());
            addIncrement(u, c);
            addForeign(u, c, lot.MoneyStart);
        }
    } else {
        const QString blank = QStringLiteral("  ");
        u.add(QStringLiteral("总价"), blank)
            .add(QStringLiteral("美圆总价"), blank)
            .add(QStringLiteral("港币总价"), blank)
            .add(QStringLiteral("欧圆总价"), blank)
            .add(QStringLiteral("单价"), blank);
    }

    u.add(QStringLiteral("号牌"), QStringLiteral("  "));
    addLotTail(u, c);
    return u;
}

DisplayUpdate buildPriceUpdate(const DisplayContext& c)
{
    const FloorLot& lot = c.lot;
    DisplayUpdate u = startOf(c, lot.JJModelID);
    u.add(QStringLiteral("MainMapFile"), c.mainMapFile)
        .add(QStringLiteral("当前日期"), displayDate(c.today))
        .add(QStringLiteral("主办单位名称"), c.EntName)
        .add(QStringLiteral("主办单位地址"), c.EntAddress)
        .add(QStringLiteral("开户银行"), c.BankName)
        .add(QStringLiteral("拍品总数"), QString::number(c.lotCount))
        .add(QStringLiteral("银行帐号"), c.BankNo)
        .add(QStringLiteral("所属地市"), c.OrderCity)
        .add(QStringLiteral("地市简称"), c.OrderCitySmp)
        .add(QStringLiteral("拍卖会名称"), c.pmhName)
        .add(QStringLiteral("交易序号"), QString::number(lot.PMSort))
        .add(QStringLiteral("拍品类型"), LotTypes::name(lot.ResType, LotTypes::Labels::Full));
    addPriceLines(u, c, lot.MoneyStart, c.latest ? c.latest->Total : Money(), c.latest ? c.latest->Price : Money());
    u.add(QStringLiteral("号牌"), c.latest ? QString::number(c.latest->HPCode) : QString());
    addLotTail(u, c);
    return u;
}

DisplayUpdate buildDecreaseUpdate(const DisplayContext& c, Money newPrice)
{
    const FloorLot& lot = c.lot;
    DisplayUpdate u = startOf(c, lot.JJModelID);
    u.add(QStringLiteral("MainMapFile"), c.mainMapFile).add(QStringLiteral("当前日期"), displayDate(c.today));
    addHouse(u, c);
    u.add(QStringLiteral("拍品总数"), QString::number(c.lotCount))
        .add(QStringLiteral("地市简称"), c.OrderCitySmp)
        .add(QStringLiteral("公告号"), c.pubCode)
        .add(QStringLiteral("公告标题"), c.pubTitle)
        .add(QStringLiteral("拍卖会名称"), c.pmhName)
        .add(QStringLiteral("交易序号"), QString::number(lot.PMSort))
        .add(QStringLiteral("拍品类型"), LotTypes::name(lot.ResType, LotTypes::Labels::Full));

    // With bids the room keeps seeing the latest bid (total and paddle) as the current one; before any
    // bid the lowered price stands as the total when the start is shown as a total.
    const Money start = newPrice;
    Money total;
    Money price;
    if (c.latest) {
        total = c.latest->Total;
        price = c.latest->Price;
    } else if (c.showStartTotal) {
        if (const auto asked = ComputeBidAmounts(newPrice, lot.unitPriceBidding(), lot.Qty)) {
            total = asked->Total;
            price = asked->Price;
        }
    }
    addPriceLines(u, c, start, total, price);
    u.add(QStringLiteral("号牌"), c.latest ? QString::number(c.latest->HPCode) : QStringLiteral("  "));
    addLotTail(u, c);
    return u;
}

namespace {

// The closing lines of the hammer and no-sale updates.
void addEndingTail(DisplayUpdate& u, const DisplayContext& c)
{
    u.add(QStringLiteral("拍品总数"), QString::number(c.lotCount))
        .add(QStringLiteral("地市简称"), c.OrderCitySmp)
        .add(QStringLiteral("公告号"), c.pubCode)
        .add(QStringLiteral("公告标题"), c.pubTitle)
        .add(QStringLiteral("拍卖会名称"), c.pmhName)
        .add(QStringLiteral("交易序号"), QString::number(c.lot.PMSort));
}

} // namespace

DisplayUpdate buildHammerUpdate(const DisplayContext& c, Money fee)
{
    const FloorLot& lot = c.lot;
    DisplayUpdate u = startOf(c, lot.CJModelID);
    const Money total = c.latest ? c.latest->Total : Money();
    const QString today = displayDate(c.today);
    u.add(QStringLiteral("当前日期"), today)
        .add(QStringLiteral("号牌"), c.latest ? QString::number(c.latest->HPCode) : QString())
        .add(QStringLiteral("成交价"), money(lot, total))
        .add(QStringLiteral("佣金"), fee.format(kYuanFormat, MoneyUnit::Yuan))
        .add(QStringLiteral("服务费"), fee.format(kYuanFormat, MoneyUnit::Yuan))
        .add(QStringLiteral("总价"), (total + fee).format(kYuanFormat, MoneyUnit::Yuan))
        .add(QStringLiteral("MainMapFile"), c.mainMapFile);
    addLotTail(u, c);
    u.add(QStringLiteral("当前日期"), today);
    addHouse(u, c);
    addEndingTail(u, c);
    return u;
}

DisplayUpdate buildNoSaleUpdate(const DisplayContext& c)
{
    const FloorLot& lot = c.lot;
    DisplayUpdate u = startOf(c, lot.LPModelID);
    const QString today = displayDate(c.today);
    u.add(QStringLiteral("当前日期"), today)
        .add(QStringLiteral("拍品类型"), LotTypes::name(lot.ResType, LotTypes::Labels::Full))
        .add(QStringLiteral("拍品编码"), lot.ResCode)
        .add(QStringLiteral("拍品名称"), lot.ResName)
        .add(QStringLiteral("当前日期"), today);
    addHouse(u, c);
    addEndingTail(u, c);
    return u;
}
