// ArvDemo <demoDir> <distDir> <houseFile>
// Lays out the demo house (scripts/run --demo): a separate application folder with a believable
// house made from the house file. A folder that already holds a database is kept as it is.
#include "demo/DemoHouse.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The pictures and template backgrounds are painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ArvDemo <demoDir> <distDir> <houseFile>\n");
        return 2;
    }
    const auto absolute = [](const QString& path) { return QFileInfo(path).absoluteFilePath(); };
    QString error;
    switch (
        Demo::layoutDemoFolder(absolute(args[0]), absolute(args[1]), absolute(args[2]), QDate::currentDate(), &error)) {
    case Demo::FolderResult::Built:
        std::printf("ArvDemo: the demo house is laid out in %s\n", qPrintable(args[0]));
        return 0;
    case Demo::FolderResult::Kept:
        std::printf("ArvDemo: %s already holds the demo house; it is kept (remove the folder to start afresh)\n",
                    qPrintable(args[0]));
        return 0;
    case Demo::FolderResult::Failed:
        break;
    }
    std::fprintf(stderr, "ArvDemo: %s\n", qPrintable(error));
    return 1;
}
