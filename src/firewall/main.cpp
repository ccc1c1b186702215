// ArvFirewall: registers the system's programs and ports as exceptions of the Windows firewall.
#include "firewall/TfrmMainLWADD.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("添加例外"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // The program's own folder with a trailing separator, as the registered paths spell it.
    const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    TfrmMainLWADD window(programDir);
    window.exec();
    return 0;
}
