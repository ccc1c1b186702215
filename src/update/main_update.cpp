// ArvUpdate: the updater program. No command-line arguments.
#include "update/TfrmServerUpdate.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    // The application title; not a display name, which would be appended to the changing caption.
    QApplication::setApplicationName(QStringLiteral("Arvellin自动升级"));
    QApplication app(argc, argv);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    TfrmServerUpdate window;
    QObject::connect(&window, &TfrmServerUpdate::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
