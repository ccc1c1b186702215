/*
 * Builds and tears down the surroundings of a main window test. prepare() starts from reset(),
 * silences prompts and opens a new database; parameters can then be changed before create()
 * constructs the window.
 */
#include "MainWindowFixture.h"

#include "data/TDM.h"
#include "widgets/Prompt.h"

bool MainWindowFixture::prepare()
{
    reset();
    Prompt::setNonInteractive(true);
    Prompt::clear();
    folder = std::make_unique<TestAppFolder>();
    QString error;
    if (!folder->createDatabase(&error)) {
        qWarning("database: %s", qPrintable(error));
        return false;
    }
    return TDM::open(&error);
}

void MainWindowFixture::create()
{
    window = std::make_unique<TfrmMainPM>();
}

void MainWindowFixture::reset()
{
    // The window goes while its connection is still open, and the folder goes last, after the
    // connection is closed.
    window.reset();
    TDM::close();
    folder.reset();
}

bool MainWindowFixture::menuHolds(const QMenu* menu, const QAction* item)
{
    const QList<QAction*> actions = menu->actions();
    for (const QAction* a : actions) {
        if (a == item)
            return true;
        if (a->menu() && menuHolds(a->menu(), item))
            return true;
    }
    return false;
}
