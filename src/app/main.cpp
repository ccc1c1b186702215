#include "app/Startup.h"
#include "platform/Processes.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Arvellin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Arvellin"));
    QApplication app(argc, argv);
    // One look on every desktop; the skin file restyles it further.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // The updater ends ArvFloor with SIGTERM: leave the event loop so the database is closed cleanly.
    Processes::quitApplicationOnTerminate();
    return RunArvFloor();
}
