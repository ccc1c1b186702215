#pragma once

#include "../support/AppTestSupport.h"

#include "app/TfrmMainPM.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

// A main window over a fresh temporary application folder. Parameters set before create() are
// what FormCreate reads.
struct MainWindowFixture
{
    std::unique_ptr<TestAppFolder> folder;
    std::unique_ptr<TfrmMainPM> window;

    bool prepare(); // folder, database, open connection
    void create();
    void reset();

    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    // Whether `item` can be reached by opening `menu` (directly or through a submenu).
    static bool menuHolds(const QMenu* menu, const QAction* item);
};
