#pragma once

#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"

#include <QTemporaryDir>
#include <QTest>

// A temporary application folder with a freshly built database, opened through TDM.
struct FreshAppFolder
{
    QTemporaryDir dir;
    QString dbFile;
    bool ok = false;

    FreshAppFolder()
    {
        if (!dir.isValid())
            return;
        Arv::setAppDir(dir.path());
        dbFile = Arv::appPath(TDM::databaseRelativePath());
        QString error;
        if (!buildFreshDatabase(dbFile, &error)) {
            qWarning("build failed: %s", qPrintable(error));
            return;
        }
        ok = TDM::open(&error);
        if (!ok)
            qWarning("open failed: %s", qPrintable(error));
    }
    ~FreshAppFolder() { TDM::close(); }
};

// A temporary application folder laid out as the build lays out the real one (folders, fresh
// database and the shipped files that `shipped` writes), opened through TDM.
struct LaidOutAppFolder
{
    QTemporaryDir dir;
    bool ok = false;

    explicit LaidOutAppFolder(const ShippedFilesStep& shipped)
    {
        QString error;
        Arv::setAppDir(dir.path());
        ok = dir.isValid() && layoutAppFolder(dir.path(), {}, false, &error, shipped) && TDM::open(&error);
        if (!ok)
            qWarning("layout failed: %s", qPrintable(error));
    }
    ~LaidOutAppFolder() { TDM::close(); }
};
