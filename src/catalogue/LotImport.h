#pragma once

#include "imports/ColumnMapping.h"
#include "imports/ImportRun.h"

#include <QStringList>

// The lot import: lots of one announcement from a worksheet, with their consignors (found or made by
// name), extended indicator values and the pictures found beside the workbook.
namespace LotImport {

// The key fields; every one needs a column, even an empty one.
ColumnMapping basicMapping();
// The indicators of the lot type's first template, by SortIdx: caption = name, kind "文本" /
// "数值" / "日期". No rows when the type has no template.
bool indicatorMapping(int lotType, ColumnMapping& out, QString* error = nullptr);

// "第" + n + "个关键数据 " + caption + " 没有指定对应列！" … for the first unmapped key field; empty
// when all are mapped.
QString mappingMessage(const ColumnMapping& basic);

// A picture found beside the workbook.
struct Picture
{
    QString path; // absolute
    QString name; // file name
};
// Every JPEG of `folder` and its subfolders: the folder's own first, then each subfolder by path,
// file names in order, letter case ignored.
QList<Picture> findPictures(const QString& folder);
// Whether a picture file belongs to a lot: its name is the code, or the code followed by something
// that is neither letter nor digit ("A01.JPG", "A01-2.JPG" for A01; never "A01.JPG" for A0).
bool pictureBelongs(const QString& fileName, const QString& code);
// The pictures of a lot, the one named exactly like the code first (it becomes the main picture).
QList<Picture> picturesOf(const QList<Picture>& pictures, const QString& code);

struct Options
{
    qint64 pubId = -1;
    int resType = 5;
    qint64 jjModelId = -1;
    qint64 cjModelId = -1;
    qint64 lpModelId = -1;
    QList<Picture> pictures;
};

// Imports every row: a lot whose code exists in any announcement is reported and skipped; every row
// takes the next sale number, imported or not. Each lot is written with its consignor, indicator
// and picture rows or not at all; a picture row is written only when its file was copied.
Import::Outcome run(const Sheet::Table& table, const ColumnMapping& basic, const ColumnMapping& indicators,
                    const Options& options, const Import::Progress& progress = {});

} // namespace LotImport
