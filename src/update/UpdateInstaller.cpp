/*
 * Installs scripts and program files together, so that a failure on one side undoes the other as
 * well. stage() has to succeed before apply(), which only renames the copies made there. For each
 * file, hadTarget and renamed record how far it got; undoRenames() and removeStaged() go by them
 * to decide what to put back and what to delete. The database side is rolled back by the
 * transaction guard when apply() returns without a commit.
 */
#include "update/UpdateInstaller.h"

#include "data/RowSet.h"
#include "platform/PathCase.h"
#include "update/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>

namespace {

const QString kStagedSuffix = QStringLiteral(".arvnew");
const QString kBackupSuffix = QStringLiteral(".arvold");

QString slashes(QString p)
{
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool fail(UpdateInstaller::Failure* f, const QString& entry, const QString& reason)
{
    // The constant false result lets a caller record the failure and return in one statement; a
    // null `f` drops the details.
    if (f)
        *f = {entry, reason};
    return false;
}

// Written whole and flushed to disk before the rename that makes it the program file. A download
// carries no permissions: a replaced file keeps those of the file it replaces (a program stays
// executable), a new one gets the package file's.
bool copyWhole(const QString& source, const QString& target, QFileDevice::Permissions permissions, QString* reason)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = in.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file and gives it the target's name in commit(), so an
    // interrupted copy leaves no half-written file under the staged name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *reason = out.errorString();
        return false;
    }
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n < 0) {
            *reason = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        // A short write, as on a full disk, counts as a failure just like an error.
        if (out.write(buf.constData(), n) != n) {
            *reason = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        *reason = out.errorString();
        return false;
    }
    // The owner bits are added so that a read-only original does not yield a new file its owner
    // cannot write: on Unix, 0444 becomes 0644.
    QFile::setPermissions(target, permissions | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

// QFile::rename() does not overwrite an existing file, which is why apply() moves the old file
// aside before the new one takes its name.
UpdateInstaller::UpdateInstaller(const QString& appDir, const QString& packageDir)
    : m_appDir(appDir), m_packageDir(packageDir),
      m_rename([](const QString& from, const QString& to) { return QFile::rename(from, to); })
{
}

UpdateInstaller::~UpdateInstaller()
{
    // After a successful apply() the staged names no longer exist, so nothing is removed then.
    removeStaged();
}

void UpdateInstaller::addScript(const QString& path)
{
    Item it;
    it.script = true;
    it.path = path;
    it.source = m_packageDir + QStringLiteral("SQL/") + slashes(path);
    m_items << it;
}

void UpdateInstaller::addProgram(const QString& path)
{
    Item it;
    it.path = path;
    it.source = m_packageDir + QStringLiteral("CLIENT/") + slashes(path);
    // Lists are written on Windows, where "help\help.htm" names the shipped "Help/Help.htm".
    it.target = FindPathNoCase(m_appDir + slashes(path));
    // Both names lie in the target's own folder, so the later renames stay within one file system.
    // For "x.exe" they are "x.exe.arvnew" and "x.exe.arvold".
    it.staged = it.target + kStagedSuffix;
    it.backup = it.target + kBackupSuffix;
    m_items << it;
}

QString UpdateInstaller::entryName(const Item& item)
{
    return (item.script ? QStringLiteral("SQL\\") : QStringLiteral("CLIENT\\")) + item.path;
}

bool UpdateInstaller::stage(Failure* failure)
{
    for (Item& it : m_items) {
        if (it.script)
            continue;
        const QFileInfo target(it.target);
        // A file cannot take the place of a folder. Finding that here ends the update before a
        // script has run.
        if (target.exists() && !target.isFile()) {
            removeStaged();
            return fail(failure, entryName(it), QStringLiteral("目标位置是一个文件夹"));
        }
        const QString folder = target.absolutePath();
        // The list may name a subfolder that the installation does not have yet; mkpath() creates
        // the missing levels.
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
            removeStaged();
            return fail(failure, entryName(it), QStringLiteral("不能创建文件夹") + QDir::toNativeSeparators(folder));
        }
        QString reason;
        const QFileDevice::Permissions permissions =
            target.exists() ? target.permissions() : QFileInfo(it.source).permissions();
        if (!copyWhole(it.source, it.staged, permissions, &reason)) {
            QFile::remove(it.staged);
            removeStaged();
            return fail(failure, entryName(it), reason);
        }
    }
    return true;
}

bool UpdateInstaller::apply(const QSqlDatabase& db, const QString& newStamp, const Label& label, Failure* failure)
{
    const auto show = [&label](const QString& s) {
        if (label)
            label(s);
    };
    // Opened before the first script. The returns ahead of tx.commit() leave it to the guard to
    // roll back the scripts and the stamp.
    TransactionGuard tx(db);
    if (!tx.isActive())
        return fail(failure, QString(), db.lastError().text());

    // Scripts, in the order of the list file.
    for (const Item& it : std::as_const(m_items)) {
        if (!it.script)
            continue;
        show(QStringLiteral("正在更新脚本：") + it.path);
        QString why;
        if (!ExeASQLFile(it.source, db, &why)) {
            // No file has been renamed at this point, so deleting the staged copies is enough.
            removeStaged();
            return fail(failure, entryName(it), why);
        }
        show(QStringLiteral("更新脚本：") + it.path + QStringLiteral("完成"));
    }

    // Program files: the old file steps aside, the staged one takes its name.
    for (Item& it : m_items) {
        if (it.script)
            continue;
        show(QStringLiteral("正在更新客户端更新文件：") + it.path);
        // Tells the later steps whether there is an old file to move aside, to restore in
        // undoRenames() and to delete after the commit.
        it.hadTarget = QFileInfo::exists(it.target);
        bool ok = true;
        if (it.hadTarget) {
            QFile::remove(it.backup); // left by an earlier update whose old program was still running
            ok = m_rename(it.target, it.backup);
        }
        if (ok && !m_rename(it.staged, it.target)) {
            // The old file gets its name back here, because undoRenames() skips an item whose
            // `renamed` is still false.
            if (it.hadTarget)
                m_rename(it.backup, it.target);
            ok = false;
        }
        if (!ok) {
            // The order matters: undoRenames() moves new files back to their staged names and
            // clears `renamed`, and removeStaged() deletes only where that flag is clear.
            undoRenames();
            removeStaged();
            return fail(failure, entryName(it), QStringLiteral("不能替换文件") + QDir::toNativeSeparators(it.target));
        }
        it.renamed = true;
    }

    // Written in the same transaction as the scripts, so the stamp rises only together with them.
    QString why;
    if (!Db::exec(QStringLiteral("Update TPara Set ClientVerExd=?"), {newStamp}, &why, nullptr, nullptr, db)) {
        undoRenames();
        removeStaged();
        return fail(failure, QString(), why);
    }
    // The commit follows the renames because a rename can be reversed by another rename, while
    // committed scripts can no longer be rolled back.
    if (!tx.commit()) {
        undoRenames();
        removeStaged();
        return fail(failure, QString(), db.lastError().text());
    }
    // A running old program cannot be deleted on Windows; the next update removes it.
    for (Item& it : m_items) {
        if (it.renamed && it.hadTarget)
            QFile::remove(it.backup);
        // Makes the installation final: undoRenames() would find nothing left to reverse.
        it.renamed = false;
    }
    return true;
}

void UpdateInstaller::undoRenames()
{
    // Last renamed first, so each step finds the file names as apply() left them.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        Item& it = m_items[i];
        if (!it.renamed)
            continue;
        // Put the new file back where it was staged, the old one back in place.
        m_rename(it.target, it.staged);
        if (it.hadTarget)
            m_rename(it.backup, it.target);
        it.renamed = false;
    }
}

void UpdateInstaller::removeStaged()
{
    for (const Item& it : std::as_const(m_items)) {
        if (!it.script && !it.renamed && !it.staged.isEmpty())
            QFile::remove(it.staged);
    }
}
