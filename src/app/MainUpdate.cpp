// The main window's part of the online update: the check once after the window shows, and the
// top-bar button that starts the updater.
#include "app/TfrmMainPM.h"

#include "common/AppPaths.h"
#include "data/SysParams.h"
#include "platform/Processes.h"
#include "platform/Shell.h"
#include "update/UpdateCheck.h"
#include "widgets/Prompt.h"

#include <QShowEvent>
#include <QTimer>

namespace {

void startUpdater()
{
    // A missing updater fails silently, as the shell does.
    ShellOpen(Arv::appPath(Processes::executableFileName(QStringLiteral("ArvUpdate"))));
}

} // namespace

void TfrmMainPM::buildUpdateCheck()
{
    TimerUpdate = new QTimer(this);
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    TimerUpdate->setInterval(3000);
    TimerUpdate->setSingleShot(true);
    connect(TimerUpdate, &QTimer::timeout, this, &TfrmMainPM::TimerUpdateTimer);
    m_updateCheck = new UpdateCheck(this);
    connect(m_updateCheck, &UpdateCheck::finished, this, &TfrmMainPM::updateCheckFinished);
}

void TfrmMainPM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMainPM::FormShow()
{
    TimerUpdate->start();
}

void TfrmMainPM::TimerUpdateTimer()
{
    // Once per run; the look-up and the fetch wait on the event loop, the window stays responsive.
    TimerUpdate->stop();
    m_updateCheck->start({m_update.site, m_update.folder}, Para::current().ClientVerExd);
}

void TfrmMainPM::updateCheckFinished()
{
    switch (m_updateCheck->outcome()) {
    case UpdateCheck::Outcome::WriteFailed:
        Prompt::warning(this, Download::messageFor(m_updateCheck->writeResult()));
        break;
    case UpdateCheck::Outcome::Pending:
        if (Prompt::question(this, QStringLiteral("系统检测到拍卖管理软件存在新版本，是否立即升级更新？")) ==
            QMessageBox::Yes)
            startUpdater();
        break;
    case UpdateCheck::Outcome::Offline:
    case UpdateCheck::Outcome::FetchFailed:
    case UpdateCheck::Outcome::UpToDate:
        break;
    }
}

void TfrmMainPM::SpeedButton8Click()
{
    startUpdater();
}
