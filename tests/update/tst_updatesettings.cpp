// Where each edition's programs look for updates, and the deployment setting of the update site.
#include "common/AppPaths.h"
#include "common/Edition.h"
#include "data/TDM.h"
#include "update/UpdateRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUpdateSettings : public QObject
{
    Q_OBJECT
private slots:
    void editionAndSite();
};

void TestUpdateSettings::editionAndSite()
{
    QTemporaryDir dir;
    Arv::setAppDir(dir.path());
    const bool remote = Arv::isRemoteSiteEdition();
    QCOMPARE(remote, bool(ARV_EXPECT_REMOTE));

    UpdaterSettings s = UpdaterSettings::configured();
    // The remote-site updater follows its ArvFloor's check, so both see the same pending list.
    QCOMPARE(s.source.folder, remote ? u"PMUpdateFilesYD"_s : u"PMUpdateFiles"_s);
    QCOMPARE(TDM::databaseRelativePath(), remote ? u"DB/YDZYDB.dat"_s : u"DB/ZYDB.dat"_s);
    QCOMPARE(s.floorProgram, u"ArvFloor"_s);
    QCOMPARE(s.floorMatch, u"ArvFloor"_s);
    QCOMPARE(s.publicKeyFile, u"UpdateKey.pub"_s);
    QVERIFY(s.source.site.startsWith(u"https://"_s));

    QFile ini(Arv::appPath(u"Arvellin.ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Vendor]\nUpdateSite=http://update.example.com:8080/\n");
    ini.close();
    s = UpdaterSettings::configured();
    QCOMPARE(s.source.site, u"http://update.example.com:8080"_s);
    QCOMPARE(s.source.url({u"UpdateCnt.txt"_s}).toString(),
             u"http://update.example.com:8080/"_s + s.source.folder + u"/UpdateCnt.txt"_s);
}

QTEST_GUILESS_MAIN(TestUpdateSettings)
#include "tst_updatesettings.moc"
