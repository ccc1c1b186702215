/*
 * Checks the main window of the remote-site edition: which menu items are visible, which panels
 * are hidden on activation, and how history is treated at start. Qt Test runs init before and
 * cleanup after each test or data row, so every case gets its own prepared fixture. The tests
 * create the window themselves, which leaves room to store a parameter first.
 */
#include "MainWindowFixture.h"

#include "common/Edition.h"
#include "data/TDM.h"

#include <QCheckBox>

// Linked with the remote-site edition.
class TestMainWindowRemote : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuItems_data();
    void menuItems();
    void readOnlyPanelsHiddenOnActivation();
    void historyIncludedAtStart();

private:
    MainWindowFixture f;
};

void TestMainWindowRemote::init()
{
    // A failed check here makes Qt Test skip the test body, so a binary of another edition stops
    // at this line.
    QVERIFY(Arv::isRemoteSiteEdition());
    QVERIFY(f.prepare());
    QVERIFY(f.folder->databaseFile().endsWith(QStringLiteral("DB/YDZYDB.dat")));
}

void TestMainWindowRemote::cleanup()
{
    f.reset();
}

void TestMainWindowRemote::menuItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("visible");
    for (const char* hidden : {"N21", "N22", "N23", "N7", "N8", "N9", "N13", "N10"})
        QTest::newRow(hidden) << QString::fromLatin1(hidden) << false;
    for (const char* shown : {"N14", "N35", "N36", "N37", "MenuItem1", "N20", "BMPJPG1"})
        QTest::newRow(shown) << QString::fromLatin1(shown) << true;
}

void TestMainWindowRemote::menuItems()
{
    QFETCH(QString, item);
    QFETCH(bool, visible);
    f.create();
    QAction* a = f.action(item);
    QVERIFY(a);
    QCOMPARE(a->isVisible(), visible);
}

void TestMainWindowRemote::readOnlyPanelsHiddenOnActivation()
{
    f.create();
    auto* panel2 = f.find<QWidget>(QStringLiteral("Panel2"));
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    for (const char* panel : {"Panel2", "Panel5", "Panel21"})
        QVERIFY2(f.find<QWidget>(QLatin1String(panel))->isHidden(), panel);

    // Shown again by anything in between, they are hidden at the next activation.
    panel2->show();
    // A second top-level window has to take the activation away first; the main window is already
    // active, and activating it again would change nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QVERIFY(panel2->isHidden());
}

void TestMainWindowRemote::historyIncludedAtStart()
{
    // Stored as 0 before the window exists, yet the box must come up checked: here the stored
    // value does not decide.
    QVERIFY(TestAppFolder::setPara(QStringLiteral("SHowHisPubOnStart"), 0));
    f.create();
    QVERIFY(f.find<QCheckBox>(QStringLiteral("chkIncludeHis"))->isChecked());
    QCOMPARE(f.window->updateTarget().folder, QStringLiteral("PMUpdateFilesYD"));
}

ARV_GUI_TEST_MAIN(TestMainWindowRemote)
#include "tst_mainwindow_remote.moc"
