/*
 * Drives the catalogue page through the main window that hosts it, against a small database filled
 * before the window is created. Each test creates the window, changes the database or picks a lot,
 * calls a window operation or menu action, and reads the result from the page's grids or the last
 * prompt. The expected row counts all derive from the rows inserted in init, so a change there has
 * to be carried into the tests.
 */
#include "MainWindowFixture.h"

#include "catalogue/CataloguePage.h"
#include "common/Clock.h"
#include "data/TDM.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QGroupBox>

// Page 0 inside the main window: the window's list operations and the lot grid's popup menu reach
// the catalogue page.
class TestPageCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startShowsAnnouncementsAndLots();
    void windowOperationsRouteToThePage();
    void lotMenuItemsReachThePage();

private:
    // QVERIFY2 returns only from this helper: a failing statement marks the test as failed and
    // prints the SQL error, but the caller runs on.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    CataloguePage* page() const { return f.find<CataloguePage>(QStringLiteral("CataloguePage")); }

    MainWindowFixture f;
};

// One announcement of today with a dozen lots of several types and states, two consignors.
void TestPageCatalogue::init()
{
    // Pins the present to 20 May 2024, the date of the first announcement, so the split between
    // current and history does not depend on the day of the run.
    Clock::set(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    QVERIFY(f.prepare());
    // Has to be stored before a test creates the window. With history included, the December 2023
    // announcement would join the list and raise the counts.
    QVERIFY(TestAppFolder::setPara(QStringLiteral("SHowHisPubOnStart"), 0));
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle, PMHName, PubDate) VALUES "
                        "(1, '2024-05', '五月公告', '2024年春季艺术品拍卖会', '2024-05-20 00:00:00'), "
                        "(2, '2023-12', '旧公告', '2023年冬季拍卖会', '2023-12-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (10, 1, '杭州市国土资源局', 'WT-1'), "
                        "(11, 1, '华东艺术品公司', 'WT-2')"));
    const QStringList names = {QStringLiteral("西湖区地块A-01"), QStringLiteral("翡翠手镯"),
                               QStringLiteral("齐白石《虾》"),   QStringLiteral("商铺一层101"),
                               QStringLiteral("2018款轿车"),    QStringLiteral("采矿权（石灰石）"),
                               QStringLiteral("明代青花瓷瓶"),   QStringLiteral("住宅3幢502"),
                               QStringLiteral("废旧钢材一批"),   QStringLiteral("商标专用权"),
                               QStringLiteral("某公司30%股权"), QStringLiteral("油画《秋》")};
    // Runs parallel to names and is indexed by the same counter without a bounds check, so both
    // lists must keep the same length, twelve.
    const int types[] = {0, 6, 5, 4, 10, 2, 5, 3, 9, 12, 11, 7};
    for (int i = 0; i < names.size(); ++i) {
        // Index 4 gets status 1 and becomes PM2024-005, the lot that lotMenuItemsReachThePage
        // relies on as already sold.
        const int status = i == 4 ? 1 : i == 8 ? 3 : i == 9 ? 2 : 0;
        // Values vary with the index: i = 4 gives sort 5, code PM2024-005, quantity 1, money unit
        // 1, start price 10 + 4 * 7.25 = 39, deposit 6, consignor 10 and status 1.
        exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName, ResType, PriceStyle, Qty, Unit, "
                            "MoneyUnit, MoneyStart, MoneyStep, ErnMoney, ProvID, SaleStu) "
                            "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {i + 1, QStringLiteral("PM2024-%1").arg(i + 1, 3, 10, QLatin1Char('0')), names[i], types[i],
              i == 0 ? 1 : 0, i == 0 ? 12000.5 : 1.0, i == 0 ? QStringLiteral("平方米") : QStringLiteral("件"),
              i % 3 == 0 ? 0 : 1, 10.0 + i * 7.25, 0.5, 2.0 + i, i % 2 ? 11 : 10, status});
    }
    // A lot of the old announcement: if the lot grid ignored the announcement, it would show 13
    // rows instead of 12.
    exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName) VALUES (2, 1, 'OLD-1', '旧拍品')"));
}

void TestPageCatalogue::cleanup()
{
    f.reset();
    Clock::reset();
}

void TestPageCatalogue::startShowsAnnouncementsAndLots()
{
    f.create();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    CataloguePage* p = page();
    QVERIFY(p);
    // History is hidden at start, so only today's announcement is listed, with its lots.
    QCOMPARE(p->DBGridEh1->rowCount(), 1);
    QCOMPARE(p->DBGridEh2->rowCount(), 12);
    QCOMPARE(p->GroupBoxRes->title(), QStringLiteral("公告<2024-05>的拍品信息"));

    // A look at the page for the record: ARV_SCREENSHOT_DIR=<folder> keeps a picture of it.
    const QString shots = qEnvironmentVariable("ARV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        // Makes the third lot the current row for the picture. The folder must already exist,
        // because saving does not create it and a failed save fails the test.
        QVERIFY(p->DBGridEh2->locate(QStringLiteral("ResCode"), QStringLiteral("PM2024-003")));
        QTest::qWait(50);
        QVERIFY(f.window->grab().save(QDir(shots).filePath(QStringLiteral("page0_catalogue.png"))));
    }
}

void TestPageCatalogue::windowOperationsRouteToThePage()
{
    f.create();
    CataloguePage* p = page();
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubDate) VALUES (3, '2024-06', '2024-05-21 00:00:00')"));
    f.window->ReadyPubList();
    // The new announcement is dated one day after the pinned today, so it counts as current: 1 + 1
    // = 2, with the old one still left out.
    QCOMPARE(p->DBGridEh1->rowCount(), 2);
    QCOMPARE(p->currentPubId(), qint64(1)); // the current announcement stays

    exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode) VALUES (1, 13, 'PM2024-013')"));
    // The argument is the announcement's ID. The lot was inserted behind the page's back, so the
    // thirteenth row appears through this reload.
    f.window->RreadyPubResList(1);
    QCOMPARE(p->DBGridEh2->rowCount(), 13);

    // Back on page 0 the open list is not reloaded.
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubDate) VALUES (4, '2024-07', '2024-05-21 00:00:00')"));
    f.window->cmdPMInputClick();
    QCOMPARE(f.window->currentPage(), 0);
    // Announcement 4 is in the database by now; a count of 3 would mean that the click had
    // reloaded the list.
    QCOMPARE(p->DBGridEh1->rowCount(), 2);
}

void TestPageCatalogue::lotMenuItemsReachThePage()
{
    f.create();
    CataloguePage* p = page();
    // The menu action works on the grid's current row, so the sold lot has to be located before
    // the trigger.
    QVERIFY(p->DBGridEh2->locate(QStringLiteral("ResCode"), QStringLiteral("PM2024-005"))); // sold
    f.action(QStringLiteral("N26"))->trigger();
    QCOMPARE(Prompt::lastText(), QStringLiteral("该拍品已经交易，不能调整！"));
}

ARV_GUI_TEST_MAIN(TestPageCatalogue)
#include "tst_pagecatalogue.moc"
