#pragma once

#include "data/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class ChildBatch;

// Announcements (TPubMain) and the display templates bound to them (TPubModel): the list of page 0,
// the editor's reads and writes, the delete rules and the attachment files in DB/PubFJ/.
namespace Pub {

// "0:系统名称" ... "8:中场提示": the stage names of TPubModel.UseStep.
QStringList stageNames();

// Every column of TPubMain, newest first. Without history only announcements dated `today` or later.
bool loadList(RowSet& out, bool includeHistory, const QDate& today, QString* error = nullptr);
// ID, PubCode, PubTitle of every announcement, newest first (the picker).
bool loadPickList(RowSet& out, QString* error = nullptr);

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    QString PubCode;
    QString PubTitle;
    QString PubContent;
    QDateTime SaleDate;
    QString SaleAddress;
    QString PMHName;
    QString FJFileName;
};

enum class LoadResult { Found, NotFound, Error };
LoadResult load(qint64 id, Record& out);
// The bound templates of an announcement ("Select TPubModel.* ... where MainID=").
bool loadModels(qint64 pubId, RowSet& out, QString* error = nullptr);
// The distinct places of all announcements, sorted, without empty ones.
bool loadPlaces(QStringList& out, QString* error = nullptr);

// The editor's input checks, in the order the clerk meets them.
enum class Check { Ok, CodeEmpty, TitleEmpty };
Check check(const Record& rec);

// Inserts (ID < 0) or updates the announcement and writes the template batch with its ID, in one
// transaction. A new ID is written back and the batch's changes accepted only after the commit.
bool save(Record& rec, ChildBatch& models, QString* error = nullptr);

// Replaces every row of the batch with the bound templates of `fromPubId`, in stage order, each as
// a new row waiting for its announcement.
bool copyModelsFrom(ChildBatch& models, qint64 fromPubId, QString* error = nullptr);

enum class DeleteResult { Deleted, HasLots, Failed };
// Refuses an announcement that still has lots. Deletes the row and its template bindings in one
// transaction, then the attachment file.
DeleteResult remove(qint64 id, QString* error = nullptr);

// --- attachment files ---

// The folder DB/PubFJ/ of the application folder (with a trailing '/').
QString attachmentFolder();
// The full path of an attachment name; empty for a name that is not a plain file name, so that a
// stored value can never reach outside the folder.
QString attachmentPath(const QString& fileName);

// The attachment of one open editor: the copies made while it is open and the files its save will
// replace. Files are copied at once; cancelling removes the copies, saving removes the replaced ones.
class AttachmentFiles
{
public:
    explicit AttachmentFiles(const QString& current = QString()) : m_current(current) {}

    QString fileName() const { return m_current; }
    const QStringList& added() const { return m_added; }
    const QStringList& deleteOnSave() const { return m_deleteOnSave; }

    // Copies `source` into the folder under a name made from Clock::now() ("yyyyMMddhhmmss" + "." +
    // the source's extension). The source's own name never becomes part of the path. On failure
    // nothing changes.
    bool attach(const QString& source, QString* error = nullptr);
    // The dialog closed without saving: the copies go.
    void discard();
    // The dialog saved: the replaced files go.
    void saved();

private:
    QString m_current;
    QStringList m_added;
    QStringList m_deleteOnSave;
};

// The name an attachment copied at `when` gets; later seconds are taken while a file of that name
// exists. Only letters and digits of the source's extension are kept.
QString attachmentName(const QString& source, const QDateTime& when);

} // namespace Pub
