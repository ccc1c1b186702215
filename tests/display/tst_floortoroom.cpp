// From the floor to the room: what the clerk does on the floor page (start, bid, decrease, hammer,
// no-sale) reaches the audience window through the hand-off files, and the labels it draws read as
// the room must see them.

#include "../support/FloorTestData.h"
#include "../support/ModalDriver.h"
#include "common/Clock.h"
#include "data/DbBuilder.h"
#include "display/ProjectionLink.h"
#include "display/ShippedTemplates.h"
#include "floor/FloorPage.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace FloorData;

// Each data row gets its own app folder, database, clerk page and audience window from init, so no
// row sees another's bids. Page and window meet only through the one ProjectionLink given to both;
// the test presses the page's handlers and then reads what the window draws.
class TestFloorToRoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void actionReachesTheRoom_data();
    void actionReachesTheRoom();

private:
    // The shipped templates: 2 bidding, 4 sold, 3 no-sale.
    qint64 addRoomLot(int pmSort, const QString& code, const QString& name, int moneyUnit, double start)
    {
        // The start price is bound in 万 whatever the money unit is: 1.0 with MoneyUnit 1 is drawn
        // as 10,000 yuan, while 52 with MoneyUnit 0 stays 52.0000. m_pub is the first bound value,
        // so the announcement has to be added before any lot.
        return insert(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, PriceStyle, Qty, "
                                     "Unit, MoneyUnit, MoneyStart, MoneyStep, JJModelID, CJModelID, LPModelID) "
                                     "values (?, ?, ?, ?, 5, 0, 1, '件', ?, ?, 0.05, 2, 4, 3)"),
                      {m_pub, pmSort, code, name, moneyUnit, start});
    }
    // Calling this uses up the waiting update, so it may run once per action; appliedUpdates has
    // to be read before it.
    QStringList drawnTexts(TfrmSHowModel& w)
    {
        w.pollDisplayWork();
        w.redraw(true);
        QStringList texts;
        // Labels of other types are left out, so the placeholder check at the end of the test
        // covers plain text labels only.
        for (const TDisplayText& l : w.labels())
            if (l.LabelType == 0)
                texts << l.Text;
        return texts;
    }

    // Members are destroyed in reverse order, which keeps the folder and the link alive longer
    // than the page and window built on them, even when cleanup has not run.
    std::unique_ptr<QTemporaryDir> m_dir;
    qint64 m_pub = -1;
    QList<qint64> m_lots;
    std::unique_ptr<ProjectionLink> m_link;
    std::unique_ptr<FloorPage> m_page;
    std::unique_ptr<TfrmSHowModel> m_room;
};

// The order matters: the folder is laid out before the database opens, the sale is stored before
// the page chooses it, and the link exists before its two users.
void TestFloorToRoom::init()
{
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Prompts kept from an earlier row would be seen by the prompt check that follows each action.
    Prompt::clear();
    Prompt::setNonInteractive(true);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString app = m_dir->path();
    Arv::setAppDir(app);
    QString error;
    // If the layout fails, the database is not opened, and error still holds the layout's message
    // for the report.
    QVERIFY2(layoutAppFolder(app, {}, false, &error, writeShippedDisplayFiles) && TDM::open(&error), qPrintable(error));
    // The parameter is stored first so that Para::load picks it up.
    QVERIFY(setPara(QStringLiteral("CanUseDec"), 1));
    Para::load();
    m_pub = addPub(QStringLiteral("HZ-01"), QStringLiteral("春季公告"), QStringLiteral("2024春季拍卖会"));
    // The position in this list is the lot number used by the data rows: 0 is the yuan lot, 1 the
    // 万元 lot. PMSort runs the same way, so the position also serves as the grid row.
    m_lots = {addRoomLot(1, QStringLiteral("L001"), QStringLiteral("张大千山水立轴"), 1, 1.0),
              addRoomLot(2, QStringLiteral("L002"), QStringLiteral("清乾隆青花瓷瓶"), 0, 52)};
    addPaddles({5, 8});
    // Only paddles 5 and 8 are registered for this sale, so bids in the data rows must use one of
    // them.
    for (int p : {5, 8})
        registerPaddle(m_pub, p, addBuyer(QStringLiteral("竞买人") + QString::number(p)), true);

    m_link = std::make_unique<ProjectionLink>();
    m_page = std::make_unique<FloorPage>(*m_link);
    m_room = std::make_unique<TfrmSHowModel>(ProjectionMode::Screen2, 2, m_link.get());
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    for (QComboBox* c : {m_page->EditZCR, m_page->EditPMZC, m_page->EditJDR, m_page->EditJDJG})
        c->setEditText(QStringLiteral("张三"));
}

// Teardown goes backwards: the window and the page go before the link they were built with, and
// the database closes before its folder is deleted. Resetting the clock keeps the fixed date out
// of later tests.
void TestFloorToRoom::cleanup()
{
    m_room.reset();
    m_page.reset();
    m_link.reset();
    TDM::close();
    m_dir.reset();
    Clock::reset();
}

void TestFloorToRoom::actionReachesTheRoom_data()
{
    QTest::addColumn<int>("lot");
    QTest::addColumn<QStringList>("actions"); // "start", "bid <paddle> <price>", "dec <price>", "hammer", "nosale"
    QTest::addColumn<qint64>("model");        // the template the room shows
    QTest::addColumn<QStringList>("drawn");   // among the texts the room draws

    // With no bid yet the total equals the start price, and the paddle is drawn as two spaces, so
    // the expected text must keep both.
    QTest::newRow("start, yuan lot") << 0 << QStringList{u"start"_qs} << qint64(2)
                                     << QStringList{u"张大千山水立轴"_qs, u"拍品编号：L001"_qs, u"起始价：10,000"_qs,
                                                    u"当前号牌：  "_qs, u"当前总价：10,000"_qs};
    // Bids on this lot are typed in yuan, so 12000 is drawn as 12,000 and the start price stays at
    // 10,000.
    QTest::newRow("bid, yuan lot") << 0 << QStringList{u"start"_qs, u"bid 8 12000"_qs} << qint64(2)
                                   << QStringList{u"当前号牌：8"_qs, u"当前总价：12,000"_qs, u"起始价：10,000"_qs};
    // On the 万元 lot the typed 55 means 55 万 and is drawn with four decimals and no conversion to
    // yuan.
    QTest::newRow("bid, 10,000-yuan lot")
        << 1 << QStringList{u"start"_qs, u"bid 5 55"_qs} << qint64(2)
        << QStringList{u"清乾隆青花瓷瓶"_qs, u"当前号牌：5"_qs, u"当前总价：55.0000"_qs, u"起始价：52.0000"_qs};
    QTest::newRow("decrease before any bid")
        << 0 << QStringList{u"start"_qs, u"dec 15000"_qs} << qint64(2)
        << QStringList{u"起始价：12,000"_qs, u"当前总价：12,000"_qs, u"当前号牌：  "_qs};
    QTest::newRow("decrease keeps the latest bid")
        << 0 << QStringList{u"start"_qs, u"bid 8 12000"_qs, u"dec 15000"_qs} << qint64(2)
        << QStringList{u"起始价：12,000"_qs, u"当前总价：12,000"_qs, u"当前号牌：8"_qs};
    // Two bids come before the hammer, so the row also shows that the sold page names the later
    // one, paddle 8 at 12,000, and not paddle 5 at 11,000.
    QTest::newRow("hammer") << 0 << QStringList{u"start"_qs, u"bid 5 11000"_qs, u"bid 8 12000"_qs, u"hammer"_qs}
                            << qint64(4)
                            << QStringList{u"交易成功"_qs, u"竞得号牌：8"_qs, u"成交价：12,000"_qs,
                                           u"张大千山水立轴"_qs};
    QTest::newRow("no-sale") << 1 << QStringList{u"start"_qs, u"nosale"_qs} << qint64(3)
                             << QStringList{u"流拍"_qs, u"清乾隆青花瓷瓶"_qs, u"拍品编号：L002"_qs};
}

void TestFloorToRoom::actionReachesTheRoom()
{
    QFETCH(int, lot);
    QFETCH(QStringList, actions);
    QFETCH(qint64, model);
    QFETCH(QStringList, drawn);

    // Choosing the grid row must already set the link's current lot; checking it here separates a
    // wrong selection from a failing action.
    m_page->DBGridEh4->setCurrentRow(lot);
    QCOMPARE(m_link->currentLotId(), m_lots.at(lot));
    for (const QString& action : actions) {
        // The first word picks the handler and the rest fill its boxes, so neither a paddle nor a
        // price may contain a space.
        const QStringList a = action.split(u' ');
        if (a[0] == u"start") {
            m_page->cmdStartClick();
        } else if (a[0] == u"bid") {
            m_page->cmbHP->setEditText(a[1]);
            m_page->EditPrice->setText(a[2]);
            m_page->sbPubClick();
        } else if (a[0] == u"dec") {
            m_page->EditPrice->setText(a[1]);
            m_page->cmdDecClick();
        } else if (a[0] == u"hammer") {
            // The driver must exist before cmdCJClick, because a modal dialog holds that call
            // until it is closed. ran() then proves that the dialog did open.
            ModalDriver<QDialog> driver([](QDialog* d) { d->findChild<QPushButton*>(u"cmdOK"_qs)->click(); });
            m_page->cmdCJClick();
            QVERIFY(driver.ran());
        } else if (a[0] == u"nosale") {
            // The question is asked inside the click, so its answer has to be waiting beforehand.
            Prompt::queueAnswer(QMessageBox::Yes);
            m_page->cmdLowPriceClick();
        }
        // A question is an expected prompt; any other kind as the latest one means the page turned
        // the action down, and its text goes into the failure message.
        QVERIFY2(Prompt::shown().isEmpty() || Prompt::shown().last().kind == Prompt::Kind::Question,
                 qPrintable(action + u": "_qs + Prompt::lastText()));
        // Every action hands the room one complete update, which the window takes and removes.
        const quint64 before = m_room->appliedUpdates();
        const QStringList texts = drawnTexts(*m_room);
        QCOMPARE(m_room->appliedUpdates(), before + 1);
        // Actions are compared by text, not by position, so the last action of a row must not also
        // occur earlier in it.
        if (action == actions.last()) {
            QCOMPARE(m_room->currentModelId(), model);
            QCOMPARE(m_room->currentLotId(), m_lots.at(lot));
            // Whole texts are compared, so a label with an extra unit or space does not count as a
            // match.
            for (const QString& d : drawn)
                QVERIFY2(texts.contains(d), qPrintable(d + u" not in: "_qs + texts.join(u" | "_qs)));
            for (const QString& t : texts)
                QVERIFY2(!t.contains(u"[<"_qs), qPrintable(t)); // no placeholder left for the room
        }
    }
}

QTEST_MAIN(TestFloorToRoom)
#include "tst_floortoroom.moc"
