/*
 * Supplies the display labels of the lot types as lists in which the position is the type number;
 * the other functions look up, alter or extend a fresh list from names().
 */
#include "data/LotTypes.h"

namespace LotTypes {

QStringList names(Labels labels)
{
    return {labels == Labels::Short ? QStringLiteral("土地") : QStringLiteral("国有建设用地使用权"),
            QStringLiteral("探矿权"),
            QStringLiteral("采矿权"),
            QStringLiteral("房产"),
            QStringLiteral("商铺"),
            QStringLiteral("古玩字画"),
            QStringLiteral("珠宝奇珍"),
            QStringLiteral("艺术品"),
            QStringLiteral("生产资源"),
            QStringLiteral("废旧物品"),
            QStringLiteral("机动车"),
            QStringLiteral("企业产权"),
            QStringLiteral("知识产权"),
            QStringLiteral("其他")};
}

QString name(int type, Labels labels)
{
    return names(labels).value(type);
}

QStringList feeNames()
{
    QStringList list = names(Labels::Short);
    // Index 13, the last entry; names() must keep returning kCount labels for this write to be
    // valid.
    list[kCount - 1] = QStringLiteral("其它");
    return list;
}

QStringList filterItems()
{
    return names(Labels::Short) << QStringLiteral("全部");
}

} // namespace LotTypes
