// ArvFloor asked to end by the updater (SIGTERM) closes its database cleanly: a normal exit, and
// SQLite's write-ahead log folded back and removed as only a clean close does.
#include "UpdateTestSupport.h"
#include "data/DbBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace UpdateTest;

class TestFloorSigterm : public QObject
{
    Q_OBJECT
private slots:
    void closesDatabaseOnTerminate();
};

void TestFloorSigterm::closesDatabaseOnTerminate()
{
    QTemporaryDir dir;
    const QString app = dir.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(app + QStringLiteral("DB")));
    QString error;
    QVERIFY2(buildFreshDatabase(app + QStringLiteral("DB/ZYDB.dat"), &error), qPrintable(error));
    // The update check finds nothing to reach.
    QVERIFY(writeFile(app + QStringLiteral("Arvellin.ini"), "[Vendor]\nUpdateSite=http://127.0.0.1:1\n"));
    QVERIFY(QFile::copy(QStringLiteral(ARV_FLOOR_EXE), app + QStringLiteral("ArvFloor")));
    QVERIFY(QFile::setPermissions(app + QStringLiteral("ArvFloor"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QProcess floor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    floor.setProcessEnvironment(env);
    floor.setProcessChannelMode(QProcess::ForwardedChannels);
    floor.start(app + QStringLiteral("ArvFloor"), {});
    QVERIFY(floor.waitForStarted(10000));
    // The log appears when the database is open (after the two-second splash).
    const QString wal = app + QStringLiteral("DB/ZYDB.dat-wal");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wal), 30000);
    QTest::qWait(1500); // the main window is up and idle

    floor.terminate(); // SIGTERM
    QVERIFY(floor.waitForFinished(15000));
    QCOMPARE(floor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(floor.exitCode(), 0);
    QVERIFY(!QFile::exists(wal));
}

QTEST_GUILESS_MAIN(TestFloorSigterm)
#include "tst_floorsigterm.moc"
