/*
 * Keeps a display template's parts together: a TFaceModel row plus a .JPG and a .TXT file named
 * after the row's ID. The row, background and labels are read separately, and an unchanged
 * background is recognised from its path, size and modification time without being decoded. save()
 * encodes everything in memory first, writes the row in a transaction and the files under
 * temporary names, and swaps the files in only after the commit. remove() takes the row away
 * before the files.
 */
#include "display/DisplayTemplateStore.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "platform/PathCase.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <memory>

namespace DisplayTemplateStore {

namespace {

QString modelFolder()
{
    return Arv::appPath(QStringLiteral("DB/ModelFile"));
}

bool fail(QString* error, const QString& why)
{
    // The result is false with or without an error string, so callers can report and leave in one
    // statement.
    if (error)
        *error = why;
    return false;
}

// A file written whole under a temporary name; it replaces the old one only on commit().
struct PendingFile
{
    std::unique_ptr<QSaveFile> file;
    bool write(const QString& path, const QByteArray& bytes)
    {
        file = std::make_unique<QSaveFile>(path);
        // A short write counts as a failure. If the object goes away without commit(), QSaveFile
        // discards the temporary file, so an early return in save() leaves the old file in place.
        return file->open(QIODevice::WriteOnly) && file->write(bytes) == bytes.size();
    }
};

} // namespace

QString filePath(qint64 id, const char* ext)
{
    return FindPathNoCase(Arv::appPath(QStringLiteral("DB/ModelFile/") + QString::number(id) + QLatin1String(ext)));
}

bool loadRow(qint64 id, DisplayTemplateRow& out, bool& found)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select * from TFaceModel where ID=?"), {id}))
        return false;
    // A missing row is still a successful load, with `out` untouched. When the query itself fails
    // `found` is not set, so the return value has to be checked first.
    found = !rs.isEmpty();
    if (!found)
        return true;
    DisplayTemplateRow row;
    row.id = id;
    row.name = rs.value(0, QStringLiteral("ModelName")).toString();
    row.type = rs.value(0, QStringLiteral("ModelType")).toInt();
    row.includePic = rs.value(0, QStringLiteral("IncludePIC")).toInt() == 1;
    row.picArea =
        QRect(rs.value(0, QStringLiteral("PICLeft")).toInt(), rs.value(0, QStringLiteral("PICTop")).toInt(),
              rs.value(0, QStringLiteral("PICWidth")).toInt(), rs.value(0, QStringLiteral("PICHeight")).toInt());
    out = row;
    return true;
}

Background loadBackground(qint64 id, QImage& out, QString* cacheKey)
{
    const QString jpg = filePath(id, ".JPG");
    const QFileInfo info(jpg);
    if (!info.exists())
        return Background::None;
    // Stands in for the file's content: replacing the file changes its size or time, and so the
    // key.
    const QString key =
        jpg + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    // The caller must still hold the picture that belongs to its key, because nothing is put into
    // `out` here.
    if (cacheKey && key == *cacheKey)
        return Background::Unchanged;
    // The file is a JPEG by definition; anything else in its place is a broken template.
    QImageReader reader(jpg, "jpeg");
    // With detection on, the reader could go by the content and accept, say, a PNG stored under
    // the .JPG name.
    reader.setAutoDetectImageFormat(false);
    QImage img = reader.read();
    if (img.isNull())
        return Background::Broken;
    // Picture and key change only after a successful decode. A broken file therefore leaves both
    // as they were, and the next call tries it again.
    out = std::move(img);
    if (cacheKey)
        *cacheKey = key;
    return Background::Loaded;
}

bool loadLabels(qint64 id, QList<TDisplayText>& out)
{
    return loadLabelFile(filePath(id, ".TXT"), out);
}

bool list(RowSet& out, int modelType)
{
    // The condition that is true for every row lets the category filter be appended with a plain
    // "and". A negative modelType adds no filter, while 0 selects category 0.
    QString sql = QStringLiteral("select * from TFaceModel where 1=1 ");
    SqlParams params;
    if (modelType >= 0) {
        sql += QStringLiteral(" and ModelType=?");
        params << modelType;
    }
    sql += QStringLiteral(" Order by  ModelType,ModelName ");
    return Db::load(out, sql, params);
}

qint64 firstTemplateId()
{
    RowSet models;
    if (!Db::load(models, QStringLiteral("Select * from TFaceModel Order by ModelType Asc")) || models.isEmpty())
        return 0;
    return models.value(0, QStringLiteral("ID")).toLongLong();
}

bool save(DisplayTemplateRow& row, const QImage& background, const QList<TDisplayText>& labels, QString* error)
{
    // Encoded before anything is written, so a picture or text that cannot be stored changes nothing.
    QByteArray labelBytes;
    if (!ansiFileBytes(labelFileText(labels), labelBytes))
        return fail(error, QStringLiteral("the labels cannot be encoded"));
    QByteArray jpgBytes;
    // A null image means the stored background is kept: jpgBytes stays empty, and the .JPG step
    // further down is skipped.
    if (!background.isNull()) {
        QBuffer buffer(&jpgBytes);
        if (!buffer.open(QIODevice::WriteOnly) || !background.save(&buffer, "JPG", 90))
            return fail(error, QStringLiteral("the background cannot be encoded"));
    }
    if (!QDir().mkpath(modelFolder()))
        return fail(error, QStringLiteral("cannot create %1").arg(modelFolder()));

    TransactionGuard tx;
    if (!tx.isActive())
        return fail(error, QStringLiteral("no transaction"));
    // The order must match the placeholders of both statements; the update adds the ID as an
    // eighth value for its where clause.
    SqlParams values{row.type,
                     row.name,
                     row.includePic ? 1 : 0,
                     row.picArea.left(),
                     row.picArea.top(),
                     row.picArea.width(),
                     row.picArea.height()};
    qint64 id = row.id;
    QString why;
    // The database assigns the ID of a new template and the file names are built from it, so the
    // row has to be written before the files.
    if (id < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("insert into TFaceModel (ModelType, ModelName, IncludePIC, PICLeft, PICTop, "
                                     "PICWidth, PICHeight) values (?, ?, ?, ?, ?, ?, ?)"),
                      values, &why, &newId))
            return fail(error, why);
        id = newId.toLongLong();
    } else {
        values << id;
        if (!Db::exec(QStringLiteral("update TFaceModel set ModelType=?, ModelName=?, IncludePIC=?, PICLeft=?, "
                                     "PICTop=?, PICWidth=?, PICHeight=? where ID=?"),
                      values, &why))
            return fail(error, why);
    }

    // The new files wait beside the old ones until the row is in.
    PendingFile jpg;
    PendingFile txt;
    const QString jpgPath = filePath(id, ".JPG");
    const QString txtPath = filePath(id, ".TXT");
    if (!jpgBytes.isEmpty() && !jpg.write(jpgPath, jpgBytes))
        return fail(error, QStringLiteral("cannot write %1").arg(jpgPath));
    if (!txt.write(txtPath, labelBytes))
        return fail(error, QStringLiteral("cannot write %1").arg(txtPath));
    // Both temporary files are complete by now, so a failure to write them has shown up while the
    // row could still be left uncommitted.
    if (!tx.commit())
        return fail(error, QStringLiteral("cannot commit the template"));
    // Set only after the commit: a failed insert leaves the ID negative, so a retry inserts again,
    // while a retry after a failed file replacement updates the row that now exists.
    row.id = id;
    if ((jpg.file && !jpg.file->commit()) || !txt.file->commit())
        return fail(error, QStringLiteral("cannot replace the files of template %1").arg(id));
    return true;
}

bool remove(qint64 id)
{
    // The row goes first: when it cannot be deleted the template stays whole, files included.
    if (!Db::exec(QStringLiteral("Delete from TFaceModel where ID=?"), {id}))
        return false;
    for (const char* ext : {".JPG", ".TXT"}) {
        const QString path = filePath(id, ext);
        if (QFile::exists(path))
            QFile::remove(path);
    }
    return true;
}

} // namespace DisplayTemplateStore
