/*
 * Installs the first Chinese Qt catalogue that loads and keeps its translator as a named child of
 * the application object. That name is how a later call recognises that the work is done.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtChineseTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = QStringLiteral("arvQtChinese");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;

    // The application owns the translator, which must stay alive for as long as it is installed.
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    // The interface is Chinese whatever the desktop's language is.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString& folder : folders) {
        // "qt" gathers qtbase and the other modules' catalogues; "qtbase" alone where only it ships.
        for (const QString& catalogue : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
            if (translator->load(chinese, catalogue, QStringLiteral("_"), folder) &&
                QCoreApplication::installTranslator(translator))
                return true;
        }
    }
    // If the translator stayed as a child after a failure, the next call would find it by name and
    // report success.
    delete translator;
    return false;
}
