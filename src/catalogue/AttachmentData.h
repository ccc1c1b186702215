#pragma once

#include "widgets/ChildBatch.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// A lot's attachments: pictures and documents kept as files in DB/FJImage/ and listed in TResFJ.
namespace Attachment {

enum Type
{
    Picture = 0,
    Document = 1,
};

// DB/FJImage/ inside the application folder (ends with '/').
QString folder();
// The file of an attachment; empty for a stored name that is not a plain file name, so that a row
// can never point outside the folder.
QString filePath(const QString& fileName);
// A new file name from the current moment, "yyyyMMddHHmmss" + `suffix` (".JPG", ".RVF"). When the
// folder already holds that name the next free second is taken, so two attachments made within
// one second never share a file.
QString newFileName(const QString& suffix);
// The display name proposed for a chosen file: its name up to its first point.
QString displayNameOf(const QString& chosenPath);
// Copies a chosen picture into the folder as `fileName`. The copy goes to a temporary name first and
// then replaces the file, so a failed copy leaves an existing attachment's picture as it was.
// Nothing is copied when `source` already is that file.
bool storePicture(const QString& source, const QString& fileName, QString* error = nullptr);

// Where a picture of `picture` size is drawn in a preview of `panel` size: scaled by the smaller of
// the two ratios but never enlarged, rounded to whole pixels and centred.
QRect previewRect(const QSize& panel, const QSize& picture);

} // namespace Attachment

// The attachment rows of the lot being edited, held until the lot is saved, with the two file lists
// that keep DB/FJImage/ clean: files made while the lot dialog is open (removed again when it is
// closed without saving) and files of removed or replaced attachments (removed once the save has
// committed).
class LotAttachments
{
public:
    LotAttachments();

    // The lot's stored rows (none for a new lot, `resId` -1); forgets both file lists.
    bool load(qint64 resId, QString* error = nullptr);

    int rowCount() const { return m_batch.rowCount(); }
    RowSet rows() const { return m_batch.rows(); } // ID, MainID, FJName, FJType, FileName, AsMainMap
    qint64 id(int row) const;                      // -1 for a row not saved yet
    QString name(int row) const;
    QString fileName(int row) const;
    int type(int row) const;
    bool isMainPicture(int row) const;
    // Whether a picture is marked as the lot's main picture.
    bool hasMainPicture() const;

    // A picture or document whose file was just made in the folder; the file goes on the added list.
    // A picture marked as main picture takes the mark from every other row.
    int addPicture(const QString& name, const QString& fileName, bool asMainMap);
    int addDocument(const QString& name, const QString& fileName);
    // Writes back an edited row. A changed file name makes the new file an added one and puts the old
    // file on the delete list.
    void updatePicture(int row, const QString& name, const QString& fileName, bool asMainMap);
    void updateDocument(int row, const QString& name, const QString& fileName);
    // Removes the row; its file goes on the delete list and stays until the lot is saved.
    void remove(int row);

    const QStringList& addedFiles() const { return m_added; }
    const QStringList& filesToDelete() const { return m_toDelete; }

    // Writes every pending row with MainID = `resId`, inside the caller's transaction.
    bool write(qint64 resId, QString* error = nullptr);
    // After the lot's transaction committed: the rows are saved, the files on the delete list are
    // removed, and the added files now belong to saved rows.
    void committed();
    // Closing without saving: the rows go back to the stored ones and the added files are removed.
    void discard();

private:
    void setFileName(int row, const QString& fileName);
    void takeMainMark(int row);
    bool referenced(const QString& path) const;

    ChildBatch m_batch;
    QStringList m_added;
    QStringList m_toDelete;
};
