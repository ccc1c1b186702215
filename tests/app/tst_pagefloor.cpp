// The live floor inside the main window: closing while a lot runs, and the hammer buttons that keep
// their place when the bid panel goes.

#include "MainWindowFixture.h"

#include "data/RowSet.h"
#include "floor/FloorPage.h"
#include "widgets/Prompt.h"

#include <QPushButton>
#include <QToolButton>

// Every test starts from the state init leaves: the window shown, the floor page open and an
// announcement with a single lot chosen, but not yet started.
class TestPageFloor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { f.reset(); }

    void closingWhileALotRunsAsks_data();
    void closingWhileALotRunsAsks();
    void resultButtonsKeepTheirPlace();

private:
    FloorPage* openFloor();
    MainWindowFixture f;
};

void TestPageFloor::init()
{
    QVERIFY(f.prepare());
    // Receives the ID of the inserted announcement, which then ties the lot to it and selects it
    // on the floor page.
    QVariant pub;
    QVERIFY(Db::exec(QStringLiteral("insert into TPubMain (PubCode, PubTitle) values ('HZ-01', '春季公告')"), {},
                     nullptr, &pub));
    QVERIFY(Db::exec(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, MoneyUnit, MoneyStart, "
                                    "MoneyStep, JJModelID, CJModelID, LPModelID) values "
                                    "(?, 1, 'L001', '山水立轴', 1, 1, 0.05, 2, 4, 3)"),
                     {pub}));
    f.create();
    f.window->show();
    // Clicks and positions are tested on a real, exposed window, so wait for it before the first
    // click.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
    auto* floor = f.find<FloorPage>(QStringLiteral("FloorPage"));
    QVERIFY(floor);
    // ID, code and title repeat the row inserted above, so its lot L001 is the one that cmdStart
    // sets running.
    floor->choosePub(pub.toLongLong(), QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
}

void TestPageFloor::closingWhileALotRunsAsks_data()
{
    QTest::addColumn<bool>("running");
    // A message box button held as int. NoButton marks the row in which no question may appear, so
    // nothing is queued for it.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("no lot running: closes at once") << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("a lot running, No keeps it open") << true << int(QMessageBox::No) << false;
    QTest::newRow("a lot running, Yes closes") << true << int(QMessageBox::Yes) << true;
}

void TestPageFloor::closingWhileALotRunsAsks()
{
    QFETCH(bool, running);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    auto* floor = f.find<FloorPage>(QStringLiteral("FloorPage"));
    if (running)
        QTest::mouseClick(floor->cmdStart, Qt::LeftButton);
    // Confirms the starting point; if the lot had not started, the window would close without
    // asking and the failure would point at the wrong step.
    QCOMPARE(floor->lotRunning(), running);
    // Drops prompts recorded so far, so the count of one below covers the closing click alone.
    Prompt::clear();
    // The answer must be waiting before the click, because the question is asked and answered
    // while mouseClick is still running.
    if (answer != QMessageBox::NoButton)
        Prompt::queueAnswer(QMessageBox::StandardButton(answer));
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QCOMPARE(f.window->isVisible(), !closed);
    if (running) {
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(Prompt::lastText(), QStringLiteral("当前拍品正在拍卖中，您确认要退出系统吗？"));
    } else {
        QVERIFY(Prompt::shown().isEmpty());
    }
}

// The main window makes the bid panel fill its host; it must still keep its place when hidden, or
// "成交" and "无人应价/未达保留价" jump up under the mouse after a pass.
void TestPageFloor::resultButtonsKeepTheirPlace()
{
    auto* floor = f.find<FloorPage>(QStringLiteral("FloorPage"));
    QTest::mouseClick(floor->cmdStart, Qt::LeftButton);
    QVERIFY(floor->lotRunning());
    // Starting the lot may post layout requests; deliver them now, or the position taken next
    // could be a passing one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Measured in window coordinates, so a shift of any parent between the button and the window
    // shows up too.
    const QPoint pass = floor->cmdLowPrice->mapTo(f.window.get(), QPoint(0, 0));
    // Passing the lot asks for confirmation; Yes lets it end, which the check after the click
    // confirms.
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(floor->cmdLowPrice, Qt::LeftButton);
    QVERIFY(!floor->lotRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // let the layout settle
    QCOMPARE(floor->cmdLowPrice->mapTo(f.window.get(), QPoint(0, 0)), pass);
}

ARV_GUI_TEST_MAIN(TestPageFloor)
#include "tst_pagefloor.moc"
