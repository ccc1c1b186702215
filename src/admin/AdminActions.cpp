/*
 * Carries out the system menu's backup, restore, rebuild, password, skin and startup picture
 * commands, mostly by joining a dialog to a worker in another module. Both backups go through
 * writeBackup, which archives the DB folder and logs the reason of a failure, while the caller
 * shows a general message. Restore and Rebuild first pass AskManagerPassword. Restore then stages
 * the chosen archive, closes the database and swaps the new one in, in that order.
 */
#include "admin/AdminActions.h"

#include "admin/BackupArchive.h"
#include "admin/ManagerPassword.h"
#include "admin/RestoreArchive.h"
#include "admin/Skins.h"
#include "admin/TfrmChangePass.h"
#include "admin/TfrmPassInput.h"
#include "admin/TfrmReBulid.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// UTF-8 bytes shared by both backup commands, hence the fromUtf8 where it is shown.
const char* const kBackupFailed = "备份文件发生错误，确认目标位置可写入！";

QString dbFolder()
{
    return Arv::appPath(QStringLiteral("DB"));
}

// The bare file name, since the backup and restore workers take the folder and the name
// separately.
QString dbName()
{
    return QFileInfo(TDM::databaseRelativePath()).fileName();
}

// The hourglass while a long step runs on the one thread.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore a second time.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The busy cursor ends with this function, so it is gone before the caller opens its message box.
bool writeBackup(const QString& target)
{
    BusyCursor busy;
    QString error;
    if (Backup::writeArchive(dbFolder(), dbName(), target, &error))
        return true;
    qWarning("backup to %s failed: %s", qPrintable(target), qPrintable(error));
    return false;
}

} // namespace

void AdminActions::Backup(QWidget* parent)
{
    const QString bak = Arv::appPath(QStringLiteral("Bak"));
    QDir().mkpath(bak);
    // One name per day: a second backup on the same day proposes the same file, and writeArchive
    // replaces it only when the new archive is complete.
    const QString proposed =
        QDir(bak).filePath(Clock::now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".PMBK"));
    const QString target = Prompt::saveFile(parent, QStringLiteral(" 存储现场拍卖数据库"), proposed,
                                            QStringLiteral("拍卖数据库备份(*.PMBK)|*.PMBK"), QStringLiteral("PMBK"));
    if (target.isEmpty())
        return;
    if (writeBackup(target))
        Prompt::information(parent, QStringLiteral("数据文件备份成功！"));
    else
        Prompt::critical(parent, QString::fromUtf8(kBackupFailed));
}

// Asks for no target, so a later close on the same day replaces that day's archive. Without the
// Bak folder no backup is tried, and the message is the same as for a failed one.
bool AdminActions::BackupOnClose(QWidget* parent)
{
    const QString bak = Arv::appPath(QStringLiteral("Bak"));
    const QString target =
        QDir(bak).filePath(Clock::now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".Pmbk"));
    if (QDir().mkpath(bak) && writeBackup(target))
        return true;
    Prompt::critical(parent, QString::fromUtf8(kBackupFailed));
    return false;
}

bool AdminActions::AskManagerPassword(QWidget* parent)
{
    QString typed;
    if (!TfrmPassInput::Execute(parent, QStringLiteral("请输入管理密码"), QStringLiteral("请输入管理密码："), typed))
        return false;
    if (!ManagerPassword::matches(typed, Para::current().ManagerPass)) {
        Prompt::warning(parent, QStringLiteral("管理密码输入不正确！"));
        return false;
    }
    return true;
}

// False means that the password or the choice of archive ended the operation before anything was
// touched. From staging on the result is true, even after a failure.
bool AdminActions::Restore(QWidget* parent)
{
    if (!AskManagerPassword(parent))
        return false;
    const QString archive =
        Prompt::openFile(parent, QStringLiteral("选择拍卖数据备份文件"), Arv::appPath(QStringLiteral("Bak")),
                         QStringLiteral("现场拍卖系统备份(*.PMBK)|*.PMBK"));
    if (archive.isEmpty())
        return false;

    const QString restartHint = QStringLiteral("\r软件将关闭，请手工重新启动系统。");
    // Declared outside the block below because detail() is read after the busy cursor has gone.
    Restore::StagedRestore restore(dbFolder(), dbName());
    Restore::Verdict verdict;
    bool ok = false;
    {
        BusyCursor busy;
        // Staging runs while the database is still open; any verdict but Ready leaves both the
        // connection and the DB folder's swap alone.
        verdict = restore.stage(archive);
        if (verdict == Restore::Verdict::Ready) {
            // The checked copy replaces DB only now, with the database closed.
            TDM::close();
            ok = restore.swapIn();
        }
    }
    if (!restore.detail().isEmpty())
        qWarning("restore of %s: %s", qPrintable(archive), qPrintable(restore.detail()));
    // ok stays false both when staging refused the archive and when swapIn failed after a Ready
    // verdict; the second case ends in the general message of the last branch.
    if (ok)
        Prompt::information(parent, QStringLiteral("还原数据成功，软件将关闭，请手工重新启动系统。"));
    else if (verdict == Restore::Verdict::OlderDatabase)
        Prompt::critical(parent, QStringLiteral("所选备份文件来自早期版本的系统，其数据库不是本系统使用的格式，"
                                                "无法还原，现有数据未作任何修改。") +
                                     restartHint);
    else
        Prompt::critical(parent, QStringLiteral("数据文件还原失败，确认选择的文件是本系统自动升级文件，"
                                                "或该自动升级文件已损坏！") +
                                     restartHint);
    // Whatever happened, the program ends: nothing of this run is trusted after a restore attempt.
    return true;
}

bool AdminActions::Rebuild(QWidget* parent)
{
    if (!AskManagerPassword(parent))
        return false;
    return TfrmReBulid::Execute(parent);
}

void AdminActions::ChangePassword(QWidget* parent)
{
    TfrmChangePass::Execute(parent);
}

// The detailed reason goes to the log only; the user sees one general message.
bool AdminActions::SwitchSkin(QWidget* parent, int n)
{
    QString error;
    if (!Skins::switchTo(n, &error)) {
        qWarning("skin %d: %s", n, qPrintable(error));
        Prompt::critical(parent, QStringLiteral("复制文件发生错误！"));
        return false;
    }
    return true;
}

void AdminActions::ChooseStartupPicture(QWidget* parent)
{
    const QString picture =
        Prompt::openFile(parent, QStringLiteral("选择启动时的LOG图片"), QString(), QStringLiteral("位图(*.BMP)|*.BMP"));
    if (!picture.isEmpty())
        Skins::setStartupPicture(picture); // errors are ignored: the splash keeps its built-in picture
}
