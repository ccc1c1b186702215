/*
 * Keeps announcements in TPubMain, their template bindings in TPubModel and one attached document
 * each in a folder on disk. save writes the announcement and its bindings in one transaction.
 * Files cannot take part in it, so AttachmentFiles copies a new document at once and puts off
 * deleting the old one. Once save has succeeded the caller calls saved(), or discard() if the edit
 * is dropped. remove follows the same rule and deletes the rows before the file.
 */
#include "catalogue/PubData.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/FileUtil.h"
#include "widgets/ChildBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {
// Used for both writing and reading SaleDate, so a change here also affects how stored rows are
// read.
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString text(const RowSet& rs, const char* column)
{
    return rs.value(0, QLatin1String(column)).toString();
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

// The digit in front equals the position in the list. Steps 5, 6 and 7 are the ones
// LotEditor::applyDefaultTemplates looks for in UseStep.
QStringList Pub::stageNames()
{
    return {QStringLiteral("0:系统名称"), QStringLiteral("1:承办信息"), QStringLiteral("2:拍卖纪律"),
            QStringLiteral("3:拍卖规则"), QStringLiteral("4:拍品资料"), QStringLiteral("5:竞价显示"),
            QStringLiteral("6:流拍显示"), QStringLiteral("7:交易成功"), QStringLiteral("8:中场提示")};
}

bool Pub::loadList(RowSet& out, bool includeHistory, const QDate& today, QString* error)
{
    // PubDate is stored as "yyyy-MM-dd HH:mm:ss", so a text comparison with the bare day keeps
    // everything from the start of today on.
    if (includeHistory)
        return Db::load(out, QStringLiteral("SELECT * FROM TPubMain ORDER BY ID DESC"), {}, error);
    // A row whose PubDate is NULL fails the comparison, so it appears only when history is
    // included.
    return Db::load(out, QStringLiteral("SELECT * FROM TPubMain WHERE PubDate >= ? ORDER BY ID DESC"),
                    {today.toString(QStringLiteral("yyyy-MM-dd"))}, error);
}

bool Pub::loadPickList(RowSet& out, QString* error)
{
    return Db::load(out, QStringLiteral("SELECT ID, PubCode, PubTitle FROM TPubMain ORDER BY ID DESC"), {}, error);
}

Pub::LoadResult Pub::load(qint64 id, Record& out)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("SELECT * FROM TPubMain WHERE ID = ?"), {id}))
        return LoadResult::Error;
    if (rs.isEmpty())
        return LoadResult::NotFound;
    out.ID = id;
    out.PubCode = text(rs, "PubCode");
    out.PubTitle = text(rs, "PubTitle");
    out.PubContent = text(rs, "PubContent");
    out.SaleDate = QDateTime::fromString(text(rs, "SaleDate"), kDateTime);
    // Second attempt for dates stored in ISO form. Text that fits neither leaves SaleDate invalid,
    // and save then writes NULL.
    if (!out.SaleDate.isValid())
        out.SaleDate = QDateTime::fromString(text(rs, "SaleDate"), Qt::ISODate);
    out.SaleAddress = text(rs, "SaleAddress");
    out.PMHName = text(rs, "PMHName");
    out.FJFileName = text(rs, "FJFileName");
    return LoadResult::Found;
}

bool Pub::loadModels(qint64 pubId, RowSet& out, QString* error)
{
    // The order by ID matters to readers that look for the first binding of a stage, as a new lot
    // does.
    return Db::load(out, QStringLiteral("SELECT TPubModel.* FROM TPubModel WHERE MainID = ? ORDER BY ID"), {pubId},
                    error);
}

bool Pub::loadPlaces(QStringList& out, QString* error)
{
    RowSet rs;
    // IFNULL treats NULL like an empty string, so one comparison drops both kinds of missing
    // address.
    if (!Db::load(rs,
                  QStringLiteral("SELECT DISTINCT SaleAddress FROM TPubMain WHERE IFNULL(SaleAddress, '') <> '' "
                                 "ORDER BY SaleAddress"),
                  {}, error))
        return false;
    // Cleared only after the query has succeeded, so a read error leaves the caller's list as it
    // was.
    out.clear();
    for (const auto& row : std::as_const(rs.rows))
        out << row.value(0).toString();
    return true;
}

// Text made of blanks alone counts as empty. save does not call this check and stores the text
// untrimmed.
Pub::Check Pub::check(const Record& rec)
{
    if (rec.PubCode.trimmed().isEmpty())
        return Check::CodeEmpty;
    if (rec.PubTitle.trimmed().isEmpty())
        return Check::TitleEmpty;
    return Check::Ok;
}

bool Pub::save(Record& rec, ChildBatch& models, QString* error)
{
    TransactionGuard tx;
    if (!tx.isActive())
        return fail(error, Db::connection().lastError().text());
    // Shared by the insert and the update, so the order must match both column lists. An empty
    // QVariant is bound as NULL when there is no valid sale date.
    const SqlParams values = {rec.PubCode,     rec.PubTitle, rec.PubContent,
                              rec.SaleDate.isValid() ? rec.SaleDate.toString(kDateTime) : QVariant(),
                              rec.SaleAddress, rec.PMHName,  rec.FJFileName};
    qint64 id = rec.ID;
    if (id < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("INSERT INTO TPubMain (PubCode, PubTitle, PubContent, SaleDate, SaleAddress, "
                                     "PMHName, FJFileName) VALUES (?,?,?,?,?,?,?)"),
                      values, error, &newId))
            return false;
        id = newId.toLongLong();
    } else {
        SqlParams p = values;
        p << id;
        if (!Db::exec(QStringLiteral("UPDATE TPubMain SET PubCode=?, PubTitle=?, PubContent=?, SaleDate=?, "
                                     "SaleAddress=?, PMHName=?, FJFileName=? WHERE ID=?"),
                      p, error))
            return false;
    }
    // New rows wait with -1; the batch writes them with the announcement's ID.
    if (!models.write(QStringLiteral("TPubModel"), QStringLiteral("MainID"), id, error))
        return false;
    // The new ID and acceptChanges wait for the commit. If a step fails, `rec` keeps its old ID
    // and the batch is not told that its rows are stored, so the save can be tried again.
    if (!tx.commit())
        return fail(error, Db::connection().lastError().text());
    rec.ID = id;
    models.acceptChanges();
    return true;
}

bool Pub::copyModelsFrom(ChildBatch& models, qint64 fromPubId, QString* error)
{
    // Read before the batch is touched, so a failed query leaves the present bindings in place.
    // Nothing reaches the database here; that happens when save writes the batch.
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("SELECT UseStep, ModelID, ModelName FROM TPubModel WHERE MainID = ? "
                                     "ORDER BY UseStep, ID"),
                  {fromPubId}, error))
        return false;
    // Counting down keeps the indexes still to come valid, even if removing a row moves up the
    // ones after it.
    for (int r = models.rowCount() - 1; r >= 0; --r)
        models.remove(r);
    // The IDs of the source rows are not selected, so the copies are added as new bindings and the
    // other announcement keeps its own.
    for (const auto& row : std::as_const(rs.rows))
        models.append({{QStringLiteral("MainID"), -1},
                       {QStringLiteral("UseStep"), row.value(0)},
                       {QStringLiteral("ModelID"), row.value(1)},
                       {QStringLiteral("ModelName"), row.value(2)}});
    return true;
}

Pub::DeleteResult Pub::remove(qint64 id, QString* error)
{
    RowSet rs;
    // Two scalar subqueries in one select always give exactly one row, so row 0 can be read even
    // if the announcement does not exist; its file name is then NULL.
    if (!Db::load(rs, QStringLiteral("SELECT (SELECT COUNT(*) FROM TRes WHERE PubID = ?), "
                                     "(SELECT FJFileName FROM TPubMain WHERE ID = ?)"),
                  {id, id}, error))
        return DeleteResult::Failed;
    if (rs.value(0, 0).toLongLong() > 0)
        return DeleteResult::HasLots;
    // The name has to be fetched before the row that holds it is deleted. If it is not a plain
    // file name the path is empty and no file is removed.
    const QString file = attachmentPath(rs.value(0, 1).toString());
    {
        // The inner block ends the guard's life before the file is touched. The conditions run
        // left to right and stop at the first failure, so the commit is reached only when both
        // deletes worked.
        TransactionGuard tx;
        if (!tx.isActive() || !Db::exec(QStringLiteral("DELETE FROM TPubModel WHERE MainID = ?"), {id}, error) ||
            !Db::exec(QStringLiteral("DELETE FROM TPubMain WHERE ID = ?"), {id}, error) || !tx.commit())
            return DeleteResult::Failed;
    }
    // The row is gone for good; only now may its document go too.
    if (!file.isEmpty())
        QFile::remove(file);
    return DeleteResult::Deleted;
}

QString Pub::attachmentFolder()
{
    return Arv::appPath(QStringLiteral("DB/PubFJ/"));
}

// Accepts plain names only: "scan.pdf" gives a path in the attachment folder, while "a/scan.pdf",
// ".." or a name with a drive colon gives an empty string. Callers take empty as "no file", which
// keeps deletes inside the folder.
QString Pub::attachmentPath(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QLatin1Char(':')))
        return {};
    return attachmentFolder() + fileName;
}

QString Pub::attachmentName(const QString& source, const QDateTime& when)
{
    QString ext;
    // Only ASCII letters and digits of the last suffix are kept, so "plan.p-df" ends in ".pdf". If
    // nothing is left, the name is the bare timestamp without a point.
    for (QChar c : QFileInfo(source).suffix())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            ext += c;
    QDateTime at = when;
    // A name already in use moves the time on by one second until a free one is found: if the name
    // ending in 59 seconds exists, the next try is the following full minute.
    for (;;) {
        const QString name = at.toString(QStringLiteral("yyyyMMddhhmmss")) +
                             (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
        if (!QFileInfo::exists(attachmentFolder() + name))
            return name;
        at = at.addSecs(1);
    }
}

bool Pub::AttachmentFiles::attach(const QString& source, QString* error)
{
    QDir().mkpath(attachmentFolder());
    const QString name = attachmentName(source, Clock::now());
    const QString target = attachmentFolder() + name;
    // The copy comes first; if it fails, m_current and both lists stay as they were.
    if (!CopyFileByStream(source, target, error))
        return false;
    const QString old = attachmentPath(m_current);
    // The old file has to stay for now, because the stored row names it until the save. With A
    // stored and then B and C attached, m_deleteOnSave holds A and B and m_added holds B and C:
    // saved() leaves C, discard() leaves A.
    if (!old.isEmpty() && QFileInfo::exists(old))
        m_deleteOnSave << old;
    m_added << target;
    m_current = name;
    return true;
}

// For an edit that is dropped: removes the copies made since the last save and keeps the files
// that were due for deletion, since the stored row may still name one.
void Pub::AttachmentFiles::discard()
{
    for (const QString& f : std::as_const(m_added))
        QFile::remove(f);
    m_added.clear();
    m_deleteOnSave.clear();
}

// To be called only after the announcement has been saved, because until then its row still names
// the old file.
void Pub::AttachmentFiles::saved()
{
    for (const QString& f : std::as_const(m_deleteOnSave))
        QFile::remove(f);
    m_deleteOnSave.clear();
    // Forgetting the added files matters: a later discard() would otherwise delete the document
    // that the saved row now names.
    m_added.clear();
}
