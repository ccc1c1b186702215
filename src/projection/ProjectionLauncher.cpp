#include "projection/ProjectionLauncher.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/RowSet.h"
#include "display/DisplayUpdate.h"
#include "display/FloorTypes.h"
#include "display/HandOffFiles.h"
#include "floor/FloorDisplay.h"
#include "platform/Screens.h"
#include "platform/Shell.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/Prompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString kWriteError = QStringLiteral("存储临时数据文件发生错误！");

// The opening update: the first template by category, no lot, and the values every template may
// show before the floor starts a lot.
DisplayUpdate openingUpdate()
{
    DisplayUpdate u;
    RowSet models;
    if (Db::load(models, QStringLiteral("Select * from TFaceModel Order by ModelType Asc")) && !models.isEmpty())
        u.modelId = models.value(0, QStringLiteral("ID")).toLongLong();
    u.lotId = 0;

    QString pmhName;
    RowSet pub;
    if (Db::load(pub, QStringLiteral("Select PMHName from TPubMain where ID=?"), {floorShared().CurrentPubID}) &&
        !pub.isEmpty())
        pmhName = pub.value(0, 0).toString();
    addHouseLines(u, Clock::today());
    u.add(QStringLiteral("拍卖会名称"), pmhName);
    return u;
}

} // namespace

ProjectionHub* ProjectionHub::instance()
{
    static ProjectionHub hub;
    return &hub;
}

bool openProjection(QWidget* parent, ProjectionMode mode)
{
    if (mode == ProjectionMode::Design)
        return false;
    if (mode == ProjectionMode::Screen2) {
        if (!Screens::UseScreen2()) {
            Prompt::warning(parent, QString::fromUtf16(Screens::kScreen2Unavailable),
                            QString::fromUtf16(Screens::kScreen2NoticeTitle));
            return false;
        }
        Screens::SetFBL();
    }
    FloorShared& fs = floorShared();
    fs.ProjectionCloseRequested = false;
    if (!writeDisplayUpdate(openingUpdate())) {
        Prompt::warning(parent, kWriteError);
        return false;
    }
    // Template 2 until the first poll replaces it with the one just written.
    auto* window = new TfrmSHowModel(mode, 2, parent);
    window->show();
    fs.ProjectionShown = true;
    emit ProjectionHub::instance()->shownChanged(true);
    return true;
}

void requestProjectionClose()
{
    floorShared().ProjectionCloseRequested = true;
}

void captureProjection(QWidget* parent)
{
    Q_UNUSED(parent);
    const QString path = Arv::appPath(QStringLiteral("Catch.BMP"));
    if (QFileInfo::exists(path))
        QFile::remove(path);
    floorShared().CaptureRequested = true;
    // The window saves its page at its next once-a-second redraw.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired() && !QFileInfo::exists(path)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    if (QFileInfo::exists(path))
        ShellOpen(path);
}

void requestResultsTable(QWidget* parent)
{
    const FloorShared& fs = floorShared();
    if (fs.CurrentPubID < 0) {
        Prompt::information(parent, QStringLiteral("请首先选择公告！"));
        return;
    }
    if (!fs.ProjectionShown) {
        Prompt::information(parent,
                            QStringLiteral("大屏幕窗口没有启动！\r由于拍卖成果表显示在大屏幕，需要先启动大屏幕显示。"));
        return;
    }
    if (!writeHandOffLine(QLatin1String(kResultsTableFile), QString::number(fs.CurrentPubID)))
        Prompt::warning(parent, kWriteError);
}

bool editDisplayTemplate(QWidget* parent, qint64 modelId, bool readOnly)
{
    return TfrmSHowModel::Execute(parent, modelId, readOnly);
}
