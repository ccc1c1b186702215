/*
 * Exchanges single values through one-line files and builds the display update of the
 * key-information dialog. Taking a value reads it first and then removes its file, so the same
 * value is not picked up again on the next poll. keyInfoUpdate() only gathers the values from the
 * database, the house lines and its arguments; writing the update is left to its caller.
 */
#include "display/HandOffFiles.h"

#include "common/AnsiText.h"
#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "data/LotTypes.h"
#include "data/RowSet.h"
#include "display/FloorTypes.h"
#include "display/HouseLines.h"

#include <QDir>
#include <QFile>

bool writeHandOffLine(const QString& folder, const QString& fileName, const QString& value)
{
    if (!QDir().mkpath(folder))
        return false;
    // The closing line break is what readHandOffLine() needs to see the file as complete.
    return writeAnsiHandOffFile(QDir(folder).filePath(fileName), value + u'\n');
}

bool writeHandOffLine(const QString& fileName, const QString& value)
{
    return writeHandOffLine(displayWorkFolder(), fileName, value);
}

bool readHandOffLine(const QString& path, QString& value)
{
    QStringList lines;
    if (!readCompleteAnsiLines(path, lines))
        return false;
    value = lines.value(0);
    return true;
}

bool takeHandOffLine(const QString& fileName, QString& value)
{
    const QString path = QDir(displayWorkFolder()).filePath(fileName);
    // The file is removed only after a complete read, so a half-written one stays for a later
    // poll.
    if (!readHandOffLine(path, value))
        return false;
    QFile::remove(path);
    return true;
}

DisplayUpdate keyInfoUpdate(qint64 modelId, qint64 pubId, qint64 lotId, int pmSort, const QString& mainMapFile)
{
    RowSet pub;
    Db::load(pub, QStringLiteral("Select PMHName, PubCode, PubTitle from TPubMain where ID=?"), {pubId});
    auto pubValue = [&pub](const char* col) {
        return pub.isEmpty() ? QString() : pub.value(0, QLatin1String(col)).toString();
    };
    FloorLot lot;
    // A lot ID of 0 or less skips the query, and the lot's values below stay empty.
    const bool haveLot = lotId > 0 && loadFloorLot(lotId, lot);

    DisplayUpdate u;
    u.modelId = modelId;
    u.lotId = lotId > 0 ? lotId : 0;
    addHouseLines(u, Clock::today());
    // Every name is added even when its value is empty, so the reader finds the same set of
    // placeholders each time.
    u.add(QStringLiteral("交易序号"), QString::number(pmSort))
        .add(QStringLiteral("MainMapFile"), mainMapFile)
        .add(QStringLiteral("拍卖会名称"), pubValue("PMHName"))
        .add(QStringLiteral("公告编号"), pubValue("PubCode"))
        .add(QStringLiteral("公告标题"), pubValue("PubTitle"))
        .add(QStringLiteral("拍品编码"), haveLot ? lot.ResCode : QString())
        .add(QStringLiteral("拍品名称"), haveLot ? lot.ResName : QString())
        .add(QStringLiteral("拍品类型"), haveLot ? LotTypes::name(lot.ResType, LotTypes::Labels::Full) : QString())
        .add(QStringLiteral("数量"), haveLot ? FormatFloat(QStringLiteral("0.0000"), lot.Qty) : QString())
        .add(QStringLiteral("单位"), haveLot ? lot.Unit : QString());
    return u;
}
