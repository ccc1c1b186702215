// ArvFloor started on the demo house as a newcomer meets it: the four pages show the house, and a
// lot of the half-sold announcement runs on the floor with the room's window on the second screen.
// With ARV_SHOT_DIR set, every stop is saved there as a picture.

#include "../support/AppTestSupport.h"

#include "app/Startup.h"
#include "app/TfrmMainPM.h"
#include "common/AppPaths.h"
#include "data/TDM.h"
#include "demo/DemoHouse.h"
#include "floor/FloorPage.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

void shot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("ARV_SHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(QDir(dir).filePath(name));
}

qint64 pubId(const QString& code)
{
    return TDM::GetDataBySQL(QStringLiteral("Select ID from TPubMain where PubCode=?"), {code}).toLongLong();
}

} // namespace

class TestDemoTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesShowTheHouse();
    void aLotRunsWithTheRoomWatching();

private:
    void showPage(const char* button);
    DataGrid* grid(QWidget* page, const char* name) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TfrmMainPM> m_window;
    QString m_year;
};

void TestDemoTour::initTestCase()
{
    Prompt::setNonInteractive(true);
    QVERIFY(m_dir.isValid());
    const QString demo = m_dir.filePath(QStringLiteral("demo"));
    QString error;
    QCOMPARE(Demo::layoutDemoFolder(demo, QStringLiteral(ARV_DIST_DIR), QStringLiteral(ARV_DEMO_DESCRIPTION),
                                    QDate::currentDate(), &error),
             Demo::FolderResult::Built);
    m_year = QString::number(QDate::currentDate().year());
    Arv::setAppDir(demo);
    QCOMPARE(RunArvFloor({{1, 1}, false}, &m_window), 0);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDemoTour::cleanupTestCase()
{
    if (TfrmSHowModel* room = TfrmSHowModel::current())
        room->close();
    m_window.reset();
    TDM::close();
}

void TestDemoTour::showPage(const char* button)
{
    auto* b = m_window->findChild<QToolButton*>(QLatin1String(button));
    QVERIFY(b);
    b->click();
    QTest::qWait(50);
}

DataGrid* TestDemoTour::grid(QWidget* page, const char* name) const
{
    return page ? page->findChild<DataGrid*>(QLatin1String(name)) : nullptr;
}

void TestDemoTour::pagesShowTheHouse()
{
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("钱塘嘉诚拍卖有限公司")));
    showPage("cmdPMInput");
    DataGrid* pubs = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    DataGrid* lots = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh2"));
    QVERIFY(pubs && lots);
    QCOMPARE(pubs->rowCount(), 2);
    QVERIFY(lots->rowCount() >= 18);
    shot(m_window->grab().toImage(), QStringLiteral("page0-catalogue.png"));

    showPage("SpeedButton5");
    QWidget* results = m_window->findChild<QWidget*>(QStringLiteral("TabSheet7"));
    DataGrid* sales = grid(results ? results : m_window.get(), "DBGridEh3");
    QVERIFY(sales);
    QVERIFY2(sales->rowCount() >= 8, qPrintable(QString::number(sales->rowCount())));
    shot(m_window->grab().toImage(), QStringLiteral("page2-results.png"));

    showPage("SpeedButton3");
    DataGrid* regs = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh6"));
    QVERIFY(regs);
    QVERIFY(regs->rowCount() >= 25); // the deposits not yet refunded
    shot(m_window->grab().toImage(), QStringLiteral("page3-registrations.png"));
}

void TestDemoTour::aLotRunsWithTheRoomWatching()
{
    showPage("SpeedButton4");
    auto* floor = m_window->findChild<FloorPage*>();
    QVERIFY(floor);
    const QString code = QStringLiteral("JC") + m_year + QStringLiteral("-18");
    floor->choosePub(pubId(code), code, QStringLiteral("秋季艺术品及机动车拍卖会"));
    // The first lot still waiting: the Mercedes, after the morning's eleven.
    const QString lotCode = code + QStringLiteral("-012");
    const qint64 lotId =
        TDM::GetDataBySQL(QStringLiteral("Select ID from TRes where ResCode=?"), {lotCode}).toLongLong();
    QVERIFY(floor->DBGridEh4->locate(QStringLiteral("ID"), lotId));
    QTest::qWait(20);
    shot(m_window->grab().toImage(), QStringLiteral("page1-floor.png"));

    QAction* toRoom = m_window->findChild<QAction*>(QStringLiteral("N12"));
    QVERIFY(toRoom);
    toRoom->trigger();
    QTRY_VERIFY(TfrmSHowModel::current());
    TfrmSHowModel* room = TfrmSHowModel::current();
    QCOMPARE(room->screen()->name(), QStringLiteral("PROJ"));

    // The people of the morning's sale come back from the pick lists; the vehicles' ladder steps the price.
    for (QComboBox* people : {floor->EditZCR, floor->EditPMZC, floor->EditJDR, floor->EditJDJG}) {
        QVERIFY(people->count() > 0);
        people->setCurrentIndex(0);
    }
    const int ladder = floor->cmbDyJJGZ->findText(QStringLiteral("机动车阶梯（元）"));
    QVERIFY(ladder > 0);
    floor->cmbDyJJGZ->setCurrentIndex(ladder);
    floor->cmbDyJJGZClick();
    QTest::mouseClick(floor->cmdStart, Qt::LeftButton);
    for (const char* paddle : {"19", "7", "19", "12"}) {
        floor->cmbHP->setEditText(QLatin1String(paddle));
        floor->EditPrice->setText(floor->EditNext->text());
        floor->sbPubClick();
    }
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TSaleDetailed where ResID=?"), {lotId}),
             QStringLiteral("4"));
    QCOMPARE(
        TDM::GetDataBySQL(QStringLiteral("Select Max(Total) from TSaleDetailed where ResID=?"), {lotId}).toDouble(),
        19.4); // the first at 186,000 + 2,000 yuan, then three steps of 2,000
    // The room shows the latest paddle once its poll has taken the update.
    QTRY_VERIFY(room->paraList().contains(QStringLiteral("[<号牌>]=12")));
    QTRY_VERIFY(QDir(Arv::appPath(QStringLiteral("DisplayWork"))).entryList(QDir::Files).isEmpty());
    QTest::qWait(100);

    const QImage desk = m_window->grab().toImage();
    const QImage projection = room->grab().toImage();
    shot(desk, QStringLiteral("page1-floor-running.png"));
    shot(projection, QStringLiteral("projection.png"));
    // The two screens as they stand side by side.
    QImage both(desk.width() + projection.width(), qMax(desk.height(), projection.height()), QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter p(&both);
    p.drawImage(0, 0, desk);
    p.drawImage(desk.width(), 0, projection);
    p.end();
    shot(both, QStringLiteral("floor-and-projection.png"));
}

ARV_GUI_TEST_MAIN(TestDemoTour)
#include "tst_demotour.moc"
