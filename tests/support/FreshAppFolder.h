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
