// The processes layer: the updater ends the main program by its executable name, politely first;
// a program that installed the terminate hook leaves its event loop instead of dying.
#include "UpdateTestSupport.h"
#include "platform/Processes.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace UpdateTest;

class TestProcesses : public QObject
{
    Q_OBJECT
private slots:
    void endsByExecutableName_data();
    void endsByExecutableName();
    void nothingToEnd();
    void terminateLeavesTheEventLoop();
};

void TestProcesses::endsByExecutableName_data()
{
    QTest::addColumn<bool>("ignoresTerm");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("ends on SIGTERM") << false << QStringList{u"start"_s, u"term"_s};
    QTest::newRow("forced after the grace time") << true << QStringList{u"start"_s};
}

void TestProcesses::endsByExecutableName()
{
    QFETCH(bool, ignoresTerm);
    QTemporaryDir dir;
    StandInFloor floor(dir.path());
    QVERIFY(floor.install());
    QVERIFY(floor.start(ignoresTerm));
    // The name is matched as a part of the executable's file name, in any case.
    QCOMPARE(Processes::findByName(floor.name().toLower()).size(), 1);
    QCOMPARE(Processes::findByName(floor.name().mid(3)).size(), 1);
    QVERIFY(Processes::endByName(floor.name(), 500));
    QVERIFY(Processes::findByName(floor.name()).isEmpty());
    QTEST(floor.log(), "log");
}

void TestProcesses::nothingToEnd()
{
    QVERIFY(Processes::findByName(u"NoSuchProgram-ArvTest"_s).isEmpty());
    QVERIFY(Processes::endByName(u"NoSuchProgram-ArvTest"_s, 100));
    QVERIFY(Processes::findByName(QString()).isEmpty());
    // The caller itself is never among them.
    QVERIFY(Processes::findByName(u"tst_processes"_s).isEmpty());
}

void TestProcesses::terminateLeavesTheEventLoop()
{
    Processes::quitApplicationOnTerminate();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
