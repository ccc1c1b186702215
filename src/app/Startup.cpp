#include "app/Startup.h"

#include "app/TfrmMainPM.h"
#include "common/QtTranslations.h"
#include "data/TDM.h"
#include "documents/TfrmPreviewDoc.h"
#include "widgets/Prompt.h"

#include <QApplication>

int RunArvFloor(const StartOptions& options, std::unique_ptr<TfrmMainPM>* mainWindow)
{
    // Before the first window, so that every standard dialog and button speaks Chinese; without the
    // files Qt's English stays.
    InstallQtChineseTranslations();
    {
        TfrmInitSys splash(nullptr, options.splash);
        splash.exec();
    }

    if (!TDM::open()) {
        Prompt::critical(nullptr, QStringLiteral("请确认您的程序是否安装正确，或者没有安装MDAC数据访问组件！"));
        return 0;
    }

    auto window = std::make_unique<TfrmMainPM>();
    // The document preview lives hidden for the whole run; the main window owns it.
    TfrmPreviewDoc::setInstance(new TfrmPreviewDoc(window.get()));
    window->show();
    if (!options.runEventLoop) {
        if (mainWindow)
            *mainWindow = std::move(window);
        return 0;
    }
    QObject::connect(window.get(), &TfrmMainPM::programEndRequested, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int rc = QApplication::exec();
    window.reset();
    TDM::close();
    return rc;
}
