/*
 * Takes an installation from the stamp in its database to the newest release of the list,
 * reporting through UpdateUi. connectDatabase() has to succeed first, since it reads the stamp
 * that the list is compared with. run() then obtains a package folder by download or by the user's
 * choice, and both ways share the same plan, signature checks and installation. A step that
 * returns false ends the run. The plan made by planEntries() is what downloading, verifying and
 * installing all walk through, so they work on the same files.
 */
#include "update/UpdateRun.h"

#include "common/AppPaths.h"
#include "common/FileUtil.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "platform/Processes.h"
#include "platform/Shell.h"
#include "update/Download.h"
#include "update/UpdateInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kListFile = QStringLiteral("UpdateCnt.txt");
const QString kChecking = QStringLiteral("获取更新目录成功！正在校验更新信息……");
const QString kNothing = QStringLiteral("没有需要更新的内容，您的版本已经是最新！");
const QString kRefused = QStringLiteral("，已拒绝安装本次更新！");

} // namespace

UpdaterSettings UpdaterSettings::configured()
{
    UpdaterSettings s;
    s.source = UpdateSource::configured();
    s.floorProgram = Processes::executableFileName(QStringLiteral("ArvFloor"));
    // One file name serves to find the running program and to start it again afterwards.
    s.floorMatch = s.floorProgram;
    s.publicKeyFile = QStringLiteral("UpdateKey.pub");
    return s;
}

UpdateRun::UpdateRun(UpdateUi& ui, UpdaterSettings settings) : m_ui(ui), m_settings(std::move(settings)) {}

bool UpdateRun::connectDatabase()
{
    if (!TDM::open()) {
        m_ui.setLabel(QStringLiteral("连接数据库失败."));
        m_ui.message(QStringLiteral("连接数据库失败，请首先确认软件是否正确安装！"));
        return false;
    }
    m_ui.setLabel(QStringLiteral("数据库连接成功！"));
    RowSet para;
    // A table without a row counts as a failure too: there would be no installed stamp to compare
    // the list with.
    if (!Db::load(para, QStringLiteral("Select * from TPara")) || para.isEmpty()) {
        m_ui.message(QStringLiteral("读取数据库参数表发生错误！"));
        return false;
    }
    m_installed = para.value(0, QStringLiteral("ClientVerExd")).toString();
    return true;
}

void UpdateRun::fetchAndInstall()
{
    run();
    // Once the main program has been ended it comes back, whatever happened after.
    if (m_floorEnded)
        startFloor();
}

void UpdateRun::run()
{
    m_ui.setLabel(QStringLiteral("正在连接到Internet......"));
    // The lookup alone chooses between the two ways. A site that resolves but does not answer
    // fails inside online() and does not lead to the package choice.
    const bool resolved = !Download::LookupIPv4(Download::siteHost(m_settings.source.site)).isEmpty();
    if (!(resolved ? online() : offline()))
        return;
    // Stands between both ways and install(), so downloaded files and those of a chosen package
    // pass the same check.
    if (!verifyFiles())
        return;
    install();
}

bool UpdateRun::online()
{
    m_packageDir = Arv::appPath(QStringLiteral("NetUpdate/"));
    // Files of an earlier run (a signature among them) must not stand in for missing ones.
    DeleteFolderFiles(m_packageDir);
    m_ui.setLabel(QStringLiteral("正在连机获取更新目录！"));

    const UpdateSource& src = m_settings.source;
    // The presence of this file on the server is the signal, and its content is not looked at. Any
    // result other than Ok is taken to mean that no release is being published.
    if (Download::DownLoadFile(src.url({QStringLiteral("NowUpLoad.txt")}),
                               m_packageDir + QStringLiteral("NowUpLoad.txt")) == Download::Result::Ok) {
        m_ui.message(QStringLiteral("服务器正在发布更新文件，请稍后再更新数据！"));
        return false;
    }
    const QString listFile = m_packageDir + kListFile;
    const Download::Result r = Download::DownLoadFile(src.url({kListFile}), listFile);
    if (r != Download::Result::Ok) {
        // A failed fetch is covered by the general message below; other results first show their
        // own text.
        if (r != Download::Result::FetchFailed)
            m_ui.message(Download::messageFor(r));
        m_ui.message(QStringLiteral("下载更新目录文件失败！确认您的电脑已经连接到Internet"));
        return false;
    }
    // The result is not looked at here: without a signature file, verifyList() refuses the list.
    Download::DownLoadFile(src.url({kListFile + QStringLiteral(".minisig")}), Minisign::signaturePath(listFile));

    m_ui.setLabel(kChecking);
    if (!loadList(listFile))
        return false;
    if (m_pending.isEmpty()) {
        m_ui.message(kNothing);
        return false;
    }
    if (!planEntries())
        return false;
    m_ui.setCaption(QStringLiteral("Arvellin普及版自动升级  ") + m_installed + QStringLiteral(" To ") +
                    m_pending.highestStamp);
    m_ui.setLabel(QStringLiteral("开始下载文件……"));
    return downloadFiles();
}

bool UpdateRun::offline()
{
    m_ui.message(QStringLiteral("域名解析失败！确认您的电脑已经连接到Internet"));
    if (!m_ui.askYesNo(
            QStringLiteral("不能联网的情况下，可以通过其他渠道获得更新包文件！可以直接选择更新包\r是否选择更新包？")))
        return false;
    const QString chosen = m_ui.chooseListFile();
    if (chosen.isEmpty())
        return false;
    // Only the folder of the chosen file is used. The list is read from it under its fixed name,
    // and the package files are looked for below it in "CLIENT/" and "SQL/".
    m_packageDir = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    m_ui.setLabel(kChecking);
    m_pending = {};
    if (!loadList(m_packageDir + kListFile))
        return false;
    if (m_pending.isEmpty()) {
        m_ui.message(kNothing);
        return false;
    }
    if (!planEntries())
        return false;
    m_ui.setCaption(QStringLiteral("Arvellin普及版自动升级  ") + m_installed + QStringLiteral(" To ") +
                    m_pending.highestStamp);
    return true;
}

bool UpdateRun::loadList(const QString& listFile)
{
    // Loaded before anything is checked and kept in m_key, which verifyFiles() uses again for the
    // single files.
    if (!Minisign::loadPublicKey(Arv::appPath(m_settings.publicKeyFile), &m_key)) {
        m_ui.message(QStringLiteral("没有找到升级签名公钥文件") + m_settings.publicKeyFile +
                     QStringLiteral("，不能校验更新文件") + kRefused);
        return false;
    }
    // Comes before the parsing, so no line of a list that failed the check is interpreted.
    if (!verifyList(listFile))
        return false;
    QStringList lines;
    if (!UpdateList::read(listFile, &lines)) {
        m_ui.message(QStringLiteral("读取更新目录文件") + kListFile + QStringLiteral("失败！"));
        return false;
    }
    m_pending = UpdateList::BuildPendingList(lines, m_installed);
    return true;
}

bool UpdateRun::verifyList(const QString& listFile)
{
    // The list's trusted comment is free; its entries are bound through each file's own comment.
    const Minisign::Check c = Minisign::verifyFile(listFile, m_key);
    // refuse() returns false in every case, so any result but Ok shows a message and fails.
    return c == Minisign::Check::Ok || refuse(c, kListFile);
}

bool UpdateRun::planEntries()
{
    m_plan.clear();
    QSet<QString> targets;
    for (const UpdateList::Pending& p : std::as_const(m_pending.entries)) {
        Planned pl;
        pl.pending = p;
        pl.entry = UpdateList::SplitEntry(p.text);
        pl.file = UpdateList::packageRelativePath(pl.entry);
        // An entry of another kind has no file. It stays in the plan, and the later loops skip it
        // by its empty path.
        if (!pl.file.isEmpty()) {
            // One path outside the folder stops the whole update, not just its own entry.
            if (!UpdateList::IsSafeLocalPath(pl.entry.localPath)) {
                m_ui.message(QStringLiteral("更新目录中的文件路径") + pl.entry.localPath +
                             QStringLiteral("不在软件目录内") + kRefused);
                return false;
            }
            pl.name = pl.entry.kind.toUpper() + QLatin1Char('\\') + pl.entry.localPath;
            // The same program file listed twice (different server names): the newest line wins.
            const QString key = pl.file.toLower();
            // The key is in lower case because list spellings may differ: "CLIENT/Help/a.htm" and
            // "CLIENT/help/A.htm" both give "client/help/a.htm" and count as one target.
            if (targets.contains(key))
                continue;
            targets.insert(key);
        }
        m_plan << pl;
    }
    return true;
}

bool UpdateRun::downloadFiles()
{
    for (const Planned& pl : std::as_const(m_plan)) {
        if (pl.file.isEmpty())
            continue;
        const QString server = pl.entry.serverName;
        m_ui.setLabel(QStringLiteral("开始下载") + server + QStringLiteral("……"));
        m_ui.setProgressPosition(0);
        // Server folders are addressed in upper case, so an entry written "[sql]" is fetched from
        // "SQL".
        const QString kindDir = pl.entry.kind.toUpper();
        const QString target = m_packageDir + pl.file;
        bool sized = false;
        // Bytes are divided by 100 on both sides to keep large files within the bar's int range:
        // 1,000,000 bytes give the maximum 10,000. The maximum is set once per file, at the first
        // call that knows the total; until then the earlier one stays.
        const auto progress = [this, &sized](qint64 received, qint64 total) {
            if (!sized && total > 0) {
                m_ui.setProgressMaximum(total / 100);
                sized = true;
            }
            m_ui.setProgressPosition(received / 100);
        };
        const Download::Result r = Download::DownLoadFile(m_settings.source.url({kindDir, server}), target, progress);
        if (r != Download::Result::Ok) {
            if (r != Download::Result::FetchFailed)
                m_ui.message(Download::messageFor(r));
            m_ui.message(QStringLiteral("下载文件") + server + QStringLiteral("失败！"));
            return false;
        }
        // A missing signature is reported by the verification, with the file's name.
        Download::DownLoadFile(m_settings.source.url({kindDir, server + QStringLiteral(".minisig")}),
                               Minisign::signaturePath(target));
    }
    return true;
}

bool UpdateRun::verifyFiles()
{
    for (const Planned& pl : std::as_const(m_plan)) {
        if (pl.file.isEmpty())
            continue;
        // The expected comment is the entry's whole list line, stamp and text. A file validly
        // signed for another path or another release therefore fails with WrongComment.
        const Minisign::Check c = Minisign::verifyFile(m_packageDir + pl.file, m_key, pl.pending.line());
        if (c != Minisign::Check::Ok)
            return refuse(c, pl.name);
    }
    return true;
}

bool UpdateRun::refuse(Minisign::Check check, const QString& name)
{
    if (check == Minisign::Check::Missing)
        m_ui.message(QStringLiteral("更新文件") + name + QStringLiteral("没有数字签名") + kRefused);
    else
        m_ui.message(QStringLiteral("更新文件") + name + QStringLiteral("的数字签名校验失败") + kRefused);
    return false;
}

bool UpdateRun::install()
{
    // A local object, so its destructor removes the staged files on early returns, such as when
    // the main program cannot be ended.
    UpdateInstaller installer(Arv::appDir(), m_packageDir);
    // Walked from the last pending entry to the first: the order of the list file's lines. Only the
    // exact kinds install; another spelling was downloaded and checked but is not run.
    for (qsizetype i = m_plan.size() - 1; i >= 0; --i) {
        // For the list lines A, B, C the plan holds C, B, A, and this walk adds A, B, C. Scripts
        // that build on earlier ones depend on that order.
        const Planned& pl = m_plan[i];
        if (pl.file.isEmpty())
            continue;
        if (pl.pending.text.startsWith(QLatin1String("[SQL]")))
            installer.addScript(pl.entry.localPath);
        else if (pl.pending.text.startsWith(QLatin1String("[CLIENT]")))
            installer.addProgram(pl.entry.localPath);
    }

    UpdateInstaller::Failure failure;
    // Staging writes only beside the targets, so it can be done while the main program runs. If it
    // fails, that program has not been disturbed.
    if (!installer.stage(&failure)) {
        m_ui.message(QStringLiteral("更新文件") + failure.entry + QStringLiteral("不能写入：") + failure.reason +
                     kRefused);
        return false;
    }

    // Everything is here and checked: only now the main program has to go.
    m_floorEnded = true;
    // The flag is already set when the attempt begins, so fetchAndInstall() starts the program
    // again even if ending it fails.
    if (!Processes::endByName(m_settings.floorMatch, m_settings.endGraceMs)) {
        m_ui.message(QStringLiteral("不能关闭正在运行的拍卖管理软件，请关闭后再升级！"));
        return false;
    }

    m_ui.setLabel(QStringLiteral("文件下载完成，正在更新数据库结构……"));
    const auto label = [this](const QString& s) { m_ui.setLabel(s); };
    // The highest stamp becomes the installed one. The next run compares with it, so the lines
    // handled now are no longer pending, including those dropped as duplicates.
    if (!installer.apply(Db::connection(), m_pending.highestStamp, label, &failure)) {
        // An empty entry means that the transaction's start, the stamp or the commit failed, not a
        // single file.
        const QString what = failure.entry.isEmpty() ? QStringLiteral("数据库") : failure.entry;
        m_ui.message(QStringLiteral("升级") + what + QStringLiteral("时发生错误：") + failure.reason +
                     QStringLiteral("\r本次升级的全部更改已撤消，原有版本保持不变，请稍后重新升级！"));
        return false;
    }
    m_installedOk = true;
    m_ui.message(QStringLiteral("升级已完成！"));
    return true;
}

void UpdateRun::startFloor()
{
    // install() has returned by now, so the renames are either kept or undone before the program
    // is started from the application folder.
    ShellOpen(Arv::appPath(m_settings.floorProgram));
}
