/*
 * Starts and steers the audience window for the floor. Opening runs in a fixed order: check the
 * screen, write the opening update to disk, create the window on the link, then mark it shown. The
 * later actions go through that link or through a one-line hand-off file, so they return without
 * waiting for the window. Each refusal shows its message here and leaves the rest undone.
 */
#include "projection/ProjectionLauncher.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/RowSet.h"
#include "display/DisplayTemplateStore.h"
#include "display/DisplayUpdate.h"
#include "display/HandOffFiles.h"
#include "display/HouseLines.h"
#include "display/ProjectionLink.h"
#include "platform/Screens.h"
#include "platform/Shell.h"
#include "projection/TfrmAutoSelectHP.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/Prompt.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kWriteError = QStringLiteral("存储临时数据文件发生错误！");

// The opening update: the first template by category, no lot, and the values every template may
// show before the floor starts a lot.
DisplayUpdate openingUpdate(qint64 pubId)
{
    DisplayUpdate u;
    u.modelId = DisplayTemplateStore::firstTemplateId();
    u.lotId = 0;

    QString pmhName;
    RowSet pub;
    // A failed query or a missing row leaves the name empty; the update is written all the same.
    if (Db::load(pub, QStringLiteral("Select PMHName from TPubMain where ID=?"), {pubId}) && !pub.isEmpty())
        pmhName = pub.value(0, 0).toString();
    addHouseLines(u, Clock::today());
    u.add(QStringLiteral("拍卖会名称"), pmhName);
    return u;
}

} // namespace

bool openProjection(QWidget* parent, ProjectionLink& link, ProjectionMode mode)
{
    // Design mode has its own way in, editDisplayTemplate, and needs neither an update nor a link.
    if (mode == ProjectionMode::Design)
        return false;
    if (mode == ProjectionMode::Screen2) {
        // Checked before anything is written, so a missing second screen leaves no update behind.
        if (!Screens::UseScreen2()) {
            Prompt::warning(parent, QString::fromUtf16(Screens::kScreen2Unavailable),
                            QString::fromUtf16(Screens::kScreen2NoticeTitle));
            return false;
        }
        Screens::SetFBL();
    }
    // Must come before the window exists, because its first poll is expected to find this update.
    if (!writeDisplayUpdate(openingUpdate(link.currentPubId()))) {
        Prompt::warning(parent, kWriteError);
        return false;
    }
    // Template 2 until the first poll replaces it with the one just written.
    auto* window = new TfrmSHowModel(mode, 2, &link, parent);
    window->show();
    link.setProjectionShown(true);
    return true;
}

void captureProjection(ProjectionLink& link)
{
    const QString path = Arv::appPath(QStringLiteral("Catch.BMP"));
    // With the old picture gone, the exists check in the callback does not mistake it for the new
    // one.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    // The callback holds its own copy of the path, since it can run after this function has
    // returned.
    link.requestCapture(path, [path](bool ok) {
        if (ok && QFileInfo::exists(path))
            ShellOpen(path);
    });
}

void requestResultsTable(QWidget* parent, const ProjectionLink& link)
{
    if (link.currentPubId() < 0) {
        Prompt::information(parent, QStringLiteral("请首先选择公告！"));
        return;
    }
    if (!link.projectionShown()) {
        Prompt::information(parent,
                            QStringLiteral("大屏幕窗口没有启动！\r由于拍卖成果表显示在大屏幕，需要先启动大屏幕显示。"));
        return;
    }
    if (!writeHandOffLine(QLatin1String(kResultsTableFile), QString::number(link.currentPubId())))
        Prompt::warning(parent, kWriteError);
}

void showSelfSelection(ProjectionLink& link)
{
    // The screen marks itself on the link in its constructor and clears the mark in its
    // destructor.
    if (link.selfSelectionShown())
        return;
    (new TfrmAutoSelectHP(&link))->show();
}

bool editDisplayTemplate(QWidget* parent, qint64 modelId, bool readOnly)
{
    return TfrmSHowModel::Execute(parent, modelId, readOnly);
}
