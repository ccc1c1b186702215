/*
 * Keeps a lot's attachment rows and their files in step while the lot is edited. The free
 * functions choose and check file names, copy pictures into the folder and compute the preview
 * rectangle; the class joins a batch of rows with two lists of file paths. Edits change the batch
 * and the lists but leave the listed files on disk. The expected order is load(), edits, then
 * either write() in the caller's transaction followed by committed(), or discard(); listed files
 * are deleted in those last two calls.
 */
#include "catalogue/AttachmentData.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Attachment {

QString folder()
{
    return Arv::appPath(QStringLiteral("DB/FJImage/"));
}

QString filePath(const QString& fileName)
{
    // The colon is refused as well as the separators, because on Windows "C:x.JPG" holds no slash
    // and still names another drive. Callers test for the empty result.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QLatin1Char(':')))
        return {};
    return folder() + fileName;
}

QString newFileName(const QString& suffix)
{
    const QString dir = folder();
    QDateTime moment = Clock::now();
    // The loop looks for an existing file and creates none, so a name is taken once the caller has
    // written its file. addSecs() carries over: with 20240131235959 in use, the next try is
    // 20240201000000.
    for (;;) {
        const QString name = moment.toString(QStringLiteral("yyyyMMddHHmmss")) + suffix;
        if (!QFileInfo::exists(dir + name))
            return name;
        moment = moment.addSecs(1);
    }
}

QString displayNameOf(const QString& chosenPath)
{
    // "front.view.jpg" gives "front", and a name that starts with a point gives an empty string.
    const QString name = QFileInfo(chosenPath).fileName();
    return name.section(QLatin1Char('.'), 0, 0);
}

bool storePicture(const QString& source, const QString& fileName, QString* error)
{
    const QString target = filePath(fileName);
    if (target.isEmpty()) {
        if (error)
            *error = QStringLiteral("invalid attachment file name");
        return false;
    }
    const QFileInfo targetInfo(target);
    // canonicalFilePath() is empty for a missing file, so without the exists() test a missing
    // source and a missing target would compare equal and count as stored.
    if (targetInfo.exists() && QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath())
        return true;
    QDir().mkpath(folder());
    // The temporary file lies beside the target, so the rename stays on one volume, where it needs
    // no second copy.
    const QString partial = target + QStringLiteral(".part");
    if (!CopyFileByStream(source, partial, error))
        return false;
    // rename() replaces the old picture in one step (MoveFileEx with replace on Windows).
    std::error_code ec;
    // The paths go over as UTF-16 because Windows would read a narrow string in its own code page
    // and could garble Chinese characters.
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        QFile::remove(partial);
        if (error)
            *error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

QRect previewRect(const QSize& panel, const QSize& picture)
{
    // isEmpty() holds when either side is 0 or less, so this also keeps the divisions below from
    // dividing by zero.
    if (panel.isEmpty() || picture.isEmpty())
        return {};
    // A 400x100 picture in a 200x100 panel has the ratios 0.5 and 1.0, so it is drawn 200x50 at
    // (0, 25). A 50x20 picture keeps scale 1.0 and lands at (75, 40).
    const double scale =
        std::min({1.0, double(panel.width()) / picture.width(), double(panel.height()) / picture.height()});
    // A very flat picture could round to nothing: 5000x2 in a 100x100 panel scales by 0.02, and
    // its height of 0.04 becomes 1 instead of 0.
    const int w = std::max(1, int(std::lround(picture.width() * scale)));
    const int h = std::max(1, int(std::lround(picture.height() * scale)));
    return {(panel.width() - w) / 2, (panel.height() - h) / 2, w, h};
}

} // namespace Attachment

namespace {

// These names must match the columns selected in load(), since the getters and setters find their
// values by them.
const QString kName = QStringLiteral("FJName");
const QString kType = QStringLiteral("FJType");
const QString kFile = QStringLiteral("FileName");
const QString kMain = QStringLiteral("AsMainMap");

} // namespace

LotAttachments::LotAttachments() : m_batch(QStringLiteral("ID")) {}

bool LotAttachments::load(qint64 resId, QString* error)
{
    // The rows go to a local set first, so a failed query leaves the batch and both lists as they
    // were.
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select ID, MainID, FJName, FJType, FileName, AsMainMap from TResFJ "
                                 "where MainID=? order by ID"),
                  {resId}, error))
        return false;
    m_batch.load(std::move(rs));
    // Clearing forgets the paths and deletes no file, so finish the previous lot with committed()
    // or discard() before loading another.
    m_added.clear();
    m_toDelete.clear();
    return true;
}

qint64 LotAttachments::id(int row) const
{
    const QVariant v = m_batch.value(row, QStringLiteral("ID"));
    return v.isNull() ? -1 : v.toLongLong();
}

QString LotAttachments::name(int row) const
{
    return m_batch.value(row, kName).toString();
}

QString LotAttachments::fileName(int row) const
{
    return m_batch.value(row, kFile).toString();
}

int LotAttachments::type(int row) const
{
    return m_batch.value(row, kType).toInt();
}

bool LotAttachments::isMainPicture(int row) const
{
    return m_batch.value(row, kMain).toInt() != 0;
}

bool LotAttachments::hasMainPicture() const
{
    // The type is tested along with the mark, so a marked document row does not count.
    for (int r = 0; r < rowCount(); ++r)
        if (type(r) == Attachment::Picture && isMainPicture(r))
            return true;
    return false;
}

int LotAttachments::addPicture(const QString& name, const QString& fileName, bool asMainMap)
{
    const int row = m_batch.append(
        {{kName, name}, {kType, int(Attachment::Picture)}, {kFile, fileName}, {kMain, asMainMap ? 1 : 0}});
    // A name that filePath() refuses puts an empty path on the list, which discard() skips.
    m_added.append(Attachment::filePath(fileName));
    if (asMainMap)
        takeMainMark(row);
    return row;
}

int LotAttachments::addDocument(const QString& name, const QString& fileName)
{
    const int row = m_batch.append({{kName, name}, {kType, int(Attachment::Document)}, {kFile, fileName}, {kMain, 0}});
    m_added.append(Attachment::filePath(fileName));
    return row;
}

void LotAttachments::updatePicture(int row, const QString& name, const QString& fileName, bool asMainMap)
{
    if (row < 0 || row >= rowCount())
        return;
    m_batch.setValue(row, kName, name);
    setFileName(row, fileName);
    // The mark is compared as a yes or no value, so it is written only when that answer changes.
    if (isMainPicture(row) != asMainMap)
        m_batch.setValue(row, kMain, asMainMap ? 1 : 0);
    if (asMainMap)
        takeMainMark(row);
}

void LotAttachments::updateDocument(int row, const QString& name, const QString& fileName)
{
    if (row < 0 || row >= rowCount())
        return;
    m_batch.setValue(row, kName, name);
    setFileName(row, fileName);
}

// Swapping a stored a.JPG for b.JPG and then c.JPG leaves a and b on the delete list, b and c on
// the added list. Saving removes a and b; discarding removes b and c.
void LotAttachments::setFileName(int row, const QString& fileName)
{
    const QString old = this->fileName(row);
    if (old == fileName)
        return;
    m_batch.setValue(row, kFile, fileName);
    if (const QString oldPath = Attachment::filePath(old); !oldPath.isEmpty())
        m_toDelete.append(oldPath);
    m_added.append(Attachment::filePath(fileName));
}

void LotAttachments::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The path is taken before the row goes, because afterwards the index would mean another row
    // or none.
    if (const QString path = Attachment::filePath(fileName(row)); !path.isEmpty())
        m_toDelete.append(path);
    m_batch.remove(row);
}

void LotAttachments::takeMainMark(int row)
{
    for (int r = 0; r < rowCount(); ++r)
        if (r != row && isMainPicture(r))
            m_batch.setValue(r, kMain, 0);
}

bool LotAttachments::write(qint64 resId, QString* error)
{
    // The lists stay untouched here, since the caller's transaction can still roll back;
    // committed() settles them after the commit.
    return m_batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), resId, error);
}

// Two rows may name one file, so a file is kept as long as a current row still uses it. A refused
// row name gives an empty path, which is why callers rule out empty paths first.
bool LotAttachments::referenced(const QString& path) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (Attachment::filePath(fileName(r)) == path)
            return true;
    return false;
}

void LotAttachments::committed()
{
    m_batch.acceptChanges();
    // A file swapped out and later chosen again is on the delete list but still referenced, so it
    // is kept.
    for (const QString& path : std::as_const(m_toDelete))
        if (!path.isEmpty() && !referenced(path))
            QFile::remove(path);
    m_toDelete.clear();
    m_added.clear();
}

void LotAttachments::discard()
{
    // The rows must go back first: referenced() would otherwise still see the unsaved rows and
    // keep their files. Files on the delete list belong to restored rows again and are merely
    // forgotten.
    m_batch.cancel();
    // A stored row keeps its file even if it was somehow listed as added.
    for (const QString& path : std::as_const(m_added))
        if (!path.isEmpty() && !referenced(path))
            QFile::remove(path);
    m_added.clear();
    m_toDelete.clear();
}
