// ArvLayout <appDir> <distDir> [--remote]
// Build step: lays out the application folder next to the programs. Idempotent and cheap, so the
// build runs it every time; it never overwrites a database or any other existing file.
#include "app/ImportTemplates.h"
#include "data/DbBuilder.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The template backgrounds are painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QCoreApplication::arguments().mid(1);
    const bool remote = args.removeAll(QStringLiteral("--remote")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ArvLayout <appDir> <distDir> [--remote]\n");
        return 2;
    }
    QString error;
    if (!layoutAppFolder(args[0], args[1], remote, &error, writeShippedAppFiles)) {
        std::fprintf(stderr, "ArvLayout: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
