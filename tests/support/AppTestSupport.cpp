/*
 * Gives a test its own application folder, its own record of shell requests and a main function
 * with a known screen layout. TestAppFolder points the global application directory at a temporary
 * folder, and its path helpers build on that folder. ShellCapture swaps the global shell hook for
 * as long as it lives. Both change process-wide state, so they are meant to be scoped to a test.
 */
#include "AppTestSupport.h"

#include "Seed.h"

#include "common/AppPaths.h"
#include "common/Edition.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTest>

TestAppFolder::TestAppFolder()
{
    Arv::setAppDir(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("DB"));
}

TestAppFolder::~TestAppFolder()
{
    // The body runs before m_dir is destroyed, so the database is closed before its folder is
    // removed.
    TDM::close();
}

QString TestAppFolder::path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative);
}

QString TestAppFolder::databaseFile() const
{
    return path(TDM::databaseRelativePath());
}

bool TestAppFolder::createDatabase(QString* error)
{
    return buildFreshDatabase(databaseFile(), error);
}

bool TestAppFolder::writeFile(const QString& relative, const QByteArray& bytes)
{
    return Seed::writeFile(path(relative), bytes);
}

bool TestAppFolder::setPara(const QString& column, const QVariant& value)
{
    // Column names come from the test itself, never from input.
    return Db::exec(QStringLiteral("UPDATE TPara SET ") + column + QStringLiteral("=?"), {value});
}

ShellCapture::ShellCapture()
{
    // The lambda holds this, so the hook must not outlive the object; nested captures have to end
    // in reverse order to restore correctly.
    m_previous = Shell::setHook([this](const Shell::Request& r) {
        requests.append(r);
        return true;
    });
}

ShellCapture::~ShellCapture()
{
    Shell::setHook(m_previous);
}

int runGuiTest(QObject* test, int argc, char* argv[])
{
    // Declared before the application so that the screen file still exists while the tests run.
    QTemporaryDir cfgDir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The match is exact: a platform value that already carries options, or names another
    // platform, is kept.
    if (platform.isEmpty() || platform == "offscreen") {
        const QString cfg = cfgDir.filePath(QStringLiteral("screens.json"));
        QFile f(cfg);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false, "screens": [)"
                    R"( {"name": "MAIN", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96,)"
                    R"( "logicalBaseDpi": 96, "dpr": 1},)"
                    R"( {"name": "PROJ", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96,)"
                    R"( "logicalBaseDpi": 96, "dpr": 1} ] })");
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + cfg.toLocal8Bit());
        }
    }
    // Qt picks its platform plugin in this constructor, so the variable has to be set by now.
    QApplication app(argc, argv);
    // Also makes the linker take the edition unit before arv_core is scanned.
    qInfo("edition: %s", Arv::isRemoteSiteEdition() ? "remote-site" : "standard");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return QTest::qExec(test, argc, argv);
}
