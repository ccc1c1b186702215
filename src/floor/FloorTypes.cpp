/*
 * Holds the one state object the floor windows share and turns a lot's ResType number into its
 * display name.
 */
#include "floor/FloorTypes.h"

FloorShared& floorShared()
{
    static FloorShared state;
    return state;
}

const QStringList& lotTypeNames()
{
    static const QStringList names = {
        QStringLiteral("国有建设用地使用权"), QStringLiteral("探矿权"),   QStringLiteral("采矿权"),
        QStringLiteral("房产"),               QStringLiteral("商铺"),     QStringLiteral("古玩字画"),
        QStringLiteral("珠宝奇珍"),           QStringLiteral("艺术品"),   QStringLiteral("生产资源"),
        QStringLiteral("废旧物品"),           QStringLiteral("机动车"),   QStringLiteral("企业产权"),
        QStringLiteral("知识产权"),           QStringLiteral("其他")};
    return names;
}

QString lotTypeName(int resType)
{
    const QStringList& names = lotTypeNames();
    // ResType is a position in the list, so the order matters: 0 gives 国有建设用地使用权, 13 gives 其他, -1
    // or 14 an empty string.
    return resType >= 0 && resType < names.size() ? names.at(resType) : QString();
}
