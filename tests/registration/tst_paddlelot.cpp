/*
 * Checks two views of a lot's paddles that draw on different tables: a read-only panel computed
 * from the registrations, and a dialog that edits rows kept by hand in TResHP. Each test starts
 * with two announcements and two lots of the first one, created in init(). The dialog tests type
 * into a name box that edits the current grid row, then compare the grid text or the stored rows.
 * What the dialog saves must not change who the panel lists.
 */
#include "../support/RegistrationTestSupport.h"

#include "registration/PaddleData.h"
#include "registration/PaddleLotPanel.h"
#include "registration/TfrmResHPEdit.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

using namespace RegTest;

namespace {
// Returns the new row's ID. A failed statement is reported as a warning with the database's
// message, so a broken setup can be told from a failing check.
qint64 insert(const QString& statement, const SqlParams& params)
{
    QVariant id;
    QString error;
    if (!Db::exec(statement, params, &error, &id))
        qWarning("%s", qPrintable(error));
    return id.toLongLong();
}

// Adds the paddles as enabled; tests that need a disabled one update it afterwards.
void addPaddles(std::initializer_list<int> codes)
{
    for (int code : codes)
        insert(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, 1)"), {code});
}

// With allLots the registration covers each lot of its announcement and needs no detail rows.
// Otherwise it covers the lots passed in, one detail row each.
qint64 addRegistration(qint64 pubId, int hpCode, qint64 bidder, bool allLots, QList<qint64> lots = {})
{
    const qint64 id =
        insert(QStringLiteral("Insert into TRegisterMain (PubID, HPCode, DvpID, AllPP) values (?, ?, ?, ?)"),
               {pubId, hpCode, bidder, allLots ? 1 : 0});
    for (qint64 lot : lots)
        insert(QStringLiteral("Insert into TRegisterResDetail (MainID, ResID) values (?, ?)"), {id, lot});
    return id;
}

// Writes a row of the hand-kept list, in which the bidder is a plain typed name with no link to a
// bidder record.
void addLotPaddle(qint64 resId, int hpCode, const QString& name)
{
    insert(QStringLiteral("Insert into TResHP (ResID, HPCode, ClientName) values (?, ?, ?)"), {resId, hpCode, name});
}

// The lot's TResHP rows as "code:name", by paddle number.
QStringList stored(qint64 resId)
{
    RowSet rs;
    Db::load(rs, QStringLiteral("Select HPCode, ClientName from TResHP where ResID=? order by HPCode"), {resId});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.value(r, 0).toString() + u':' + rs.value(r, 1).toString();
    return out;
}

// The grid as "tick code name" lines.
QStringList shown(QTableWidget* grid)
{
    QStringList out;
    // Both separators are present even when a cell is empty: an unticked, unnamed paddle 3 reads "
    // 3 ", and a row with nothing in it reads as two blanks.
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 0)->text() + u' ' + grid->item(r, 1)->text() + u' ' + grid->item(r, 2)->text();
    return out;
}

// Lists the panel's rows as "code:name" in display order, so comparisons also check that they are
// sorted by number.
QStringList participants(const PaddleLotPanel& panel)
{
    QStringList out;
    const DataGrid* grid = panel.grid();
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->model()->value(r, QStringLiteral("HPCode")).toString() + u':' +
                   grid->model()->value(r, QStringLiteral("Name")).toString();
    return out;
}

// Most tests never show the dialog, so the box has no real focus to lose. The event is delivered
// directly, and sendEvent returns after it has been handled, so the grid can be checked at once.
void leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}
} // namespace

// The paddles taking part in a lot: the catalogue page's panel over the registrations, and the
// hand-kept per-lot list with typed bidder names.
class TestPaddleLot : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so the announcements and lots exist in the
    // new database before a test begins. Both lots belong to m_pub; m_other has none.
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
        m_pub = insert(QStringLiteral("Insert into TPubMain (PubCode) values ('P1')"), {});
        m_other = insert(QStringLiteral("Insert into TPubMain (PubCode) values ('P2')"), {});
        m_lot1 = insert(QStringLiteral("Insert into TRes (PubID, ResCode) values (?, 'L1')"), {m_pub});
        m_lot2 = insert(QStringLiteral("Insert into TRes (PubID, ResCode) values (?, 'L2')"), {m_pub});
    }
    void cleanup() { m_app.reset(); }

    // A lot's participants are the registrations of its announcement that cover all lots or list
    // this one. Paddle 5 covers all and appears for both lots, while 6 appears only for lot 1 and
    // 7 only for lot 2.
    void panelFollowsTheLot()
    {
        const qint64 a = addBidder(QStringLiteral("甲公司"));
        const qint64 b = addBidder(QStringLiteral("乙公司"));
        const qint64 c = addBidder(QStringLiteral("丙公司"));
        addPaddles({5, 6, 7, 8});
        // Paddle 7 is registered before 5, so the expected order cannot come from the insertion
        // order.
        addRegistration(m_pub, 7, c, false, {m_lot2});
        addRegistration(m_pub, 5, a, true);
        const qint64 cancelled = addRegistration(m_pub, 6, b, false, {m_lot1});
        // Paddle 8 covers all lots and even lists lot 1, but under the other announcement. It must
        // stay out of the panel, so the announcement is checked in both cases.
        addRegistration(m_other, 8, c, true, {m_lot1});
        // Neither a cancelled qualification nor a disabled paddle takes a registration out.
        sql(QStringLiteral("Update TRegisterMain set CanBuy=0 where ID=?"), {cancelled});
        sql(QStringLiteral("Update THP set UseStu=0 where HPCode=6"));
        // The hand-kept list does not feed the panel.
        addLotPaddle(m_lot1, 8, QStringLiteral("丁"));

        PaddleLotPanel panel;
        QCOMPARE(panel.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("参与竞价号牌"));
        QCOMPARE(panel.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("竞价人名称"));
        panel.RreadyHPList(m_pub, m_lot1);
        QCOMPARE(participants(panel), (QStringList{QStringLiteral("5:甲公司"), QStringLiteral("6:乙公司")}));
        panel.RreadyHPList(m_pub, m_lot2);
        QCOMPARE(participants(panel), (QStringList{QStringLiteral("5:甲公司"), QStringLiteral("7:丙公司")}));

        panel.closeList();
        // An unloaded grid is not the same as a loaded one without rows: a closed list must report
        // the former. A lot ID of -1 leaves it in that state too.
        QVERIFY(!panel.grid()->isLoaded());
        QCOMPARE(panel.grid()->rowCount(), 0);
        panel.RreadyHPList(m_pub, -1);
        QVERIFY(!panel.grid()->isLoaded());

        // Without a lot "选择号牌" opens nothing.
        click(&panel, "cmdSelHP");
        QCOMPARE(Prompt::lastText(), QStringLiteral("请首先建立或选择拍品信息！"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The count shows that the refusal was the one prompt of the whole test, so loading and
        // closing the list asked nothing.
        QVERIFY(Prompt::shown().size() == 1);
    }

    // After a save in the dialog the panel signals once and loads its list again. The registration
    // added after the first load proves the reload, since the panel had no rows before.
    void panelOpensTheLotListAndReloads()
    {
        const qint64 a = addBidder(QStringLiteral("甲公司"));
        addPaddles({3, 4});
        PaddleLotPanel panel;
        panel.RreadyHPList(m_pub, m_lot1);
        QCOMPARE(panel.grid()->rowCount(), 0);
        addRegistration(m_pub, 4, a, true); // arrives while the lot list is open

        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("参与竞价号牌选择"));
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("SGridHP"));
            // The stock is 3 and 4, so row 1 is paddle 4. The name is typed but not confirmed with
            // Enter; the save has to pick it up from the box.
            grid->setCurrentCell(1, 2);
            w->findChild<QComboBox*>(QStringLiteral("cmbName"))->setEditText(QStringLiteral("张三"));
            click(w, "cmdSave");
        });
        // The spy has to exist before the click, since the signal is sent while the click is
        // running.
        QSignalSpy saved(&panel, &PaddleLotPanel::lotPaddlesSaved);
        click(&panel, "cmdSelHP");
        QCOMPARE(saved.size(), 1);
        QCOMPARE(stored(m_lot1), QStringList{QStringLiteral("4:张三")});
        // The panel shows the registered bidder, not the name just typed for the same paddle.
        QCOMPARE(participants(panel), QStringList{QStringLiteral("4:甲公司")});
    }

    // The dialog lists the whole stock by number, including disabled paddles, and ticks those
    // stored for this lot. Names stored for the other lot are offered in the box but not shown in
    // the grid.
    void lotListShowsStockAndNames()
    {
        addPaddles({12, 3, 7});
        sql(QStringLiteral("Update THP set UseStu=0 where HPCode=7"));
        addLotPaddle(m_lot1, 7, QStringLiteral("王五"));
        addLotPaddle(m_lot2, 3, QStringLiteral("李四"));
        addLotPaddle(m_lot2, 12, QStringLiteral("王五"));

        TfrmResHPEdit dlg;
        QVERIFY(dlg.ReadyData(m_lot1));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("SGridHP"));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("参与竞买"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("竞价号牌"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("竞价人名称"));
        QCOMPARE(shown(grid), (QStringList{QStringLiteral(" 3 "), QStringLiteral("√ 7 王五"), QStringLiteral(" 12 ")}));
        auto* box = dlg.findChild<QComboBox*>(QStringLiteral("cmbName"));
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        // Three stored rows carry two different names, because one name occurs in both lots.
        QCOMPARE(offered.size(), 2); // distinct over all lots
        QVERIFY(offered.contains(QStringLiteral("李四")) && offered.contains(QStringLiteral("王五")));

        // Runs only when the environment variable names a folder. Row 1 is the ticked paddle 7, so
        // the picture shows the box on a filled row.
        if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty()) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            grid->setCurrentCell(1, 2);
            QVERIFY(dlg.grab().save(dir + QStringLiteral("/TfrmResHPEdit.png")));
        }
    }

    // With no stock the grid keeps one blank row. The tick buttons must leave it alone, and a save
    // must succeed without writing it.
    void emptyStockShowsOneEmptyRow()
    {
        TfrmResHPEdit dlg;
        QVERIFY(dlg.ReadyData(m_lot1));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("SGridHP"));
        QCOMPARE(shown(grid), QStringList{QStringLiteral("  ")});
        for (const char* b : {"cmdSelAll", "cmdSel"})
            click(&dlg, b);
        QCOMPARE(shown(grid), QStringList{QStringLiteral("  ")});
        click(&dlg, "cmdSave");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(stored(m_lot1).isEmpty());
    }

    // The name box edits the current row. The steps build on each other, so their order matters:
    // later lines expect the ticks and names left by earlier ones.
    void nameBoxWritesTicksAndMoves()
    {
        addPaddles({1, 2, 3});
        TfrmResHPEdit dlg;
        QVERIFY(dlg.ReadyData(m_lot1));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("SGridHP"));
        auto* box = dlg.findChild<QComboBox*>(QStringLiteral("cmbName"));

        // Enter writes the name, ticks the row and goes on; not beyond the last row.
        box->setEditText(QStringLiteral("甲"));
        QTest::keyClick(box, Qt::Key_Return);
        // The dialog opened on row 0, so the name went to paddle 1 and the current row moved on to
        // paddle 2.
        QCOMPARE(grid->currentRow(), 1);
        grid->setCurrentCell(2, 2);
        box->setEditText(QStringLiteral("丙"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(grid->currentRow(), 2);
        // Leaving with an empty box empties the cell but keeps the tick.
        box->setEditText(QString());
        // Paddle 3 had just been ticked by Enter. Emptying its name does not take the tick away,
        // which is how a ticked row without a name can come about; the save checks for that.
        leave(box);
        QCOMPARE(shown(grid), (QStringList{QStringLiteral("√ 1 甲"), QStringLiteral(" 2 "), QStringLiteral("√ 3 ")}));

        // A double click unticks and empties the box; again ticks.
        grid->setCurrentCell(0, 2);
        // Selecting a row loads its name into the box. This is why a test selects the row first
        // and types afterwards.
        QCOMPARE(box->currentText(), QStringLiteral("甲"));
        emit grid->cellDoubleClicked(0, 1);
        QCOMPARE(box->currentText(), QString());
        // Leaving the emptied box writes the empty name to the row, and this must not tick the row
        // again.
        leave(box);
        QCOMPARE(grid->item(0, 0)->text(), QString());
        QCOMPARE(grid->item(0, 2)->text(), QString());
        emit grid->cellDoubleClicked(0, 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("√"));

        click(&dlg, "cmdUnSelAll");
        QCOMPARE(shown(grid), (QStringList{QStringLiteral(" 1 "), QStringLiteral(" 2 "), QStringLiteral(" 3 ")}));
        click(&dlg, "cmdSelAll");
        QCOMPARE(shown(grid), (QStringList{QStringLiteral("√ 1 "), QStringLiteral("√ 2 "), QStringLiteral("√ 3 ")}));
    }

    // A ticked paddle needs a name that is not just blanks, and a name may stand beside one paddle
    // only, even if one of the two rows is unticked.
    void saveChecks_data()
    {
        // Per paddle 1..3: the typed name, and whether the row is ticked at the save.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QString>("message");
        // Row 2 has no name either but is not ticked, so the message must skip it and report row
        // 3. Rows are counted from 1 in the text.
        QTest::newRow("ticked without name")
            << QStringList{QStringLiteral("甲"), QString(), QStringLiteral(" ")} << QList<bool>{true, false, true}
            << QStringLiteral("第3行，号牌:3 您选中了该号牌，但没有输入竞价人名称");
        QTest::newRow("same name twice") << QStringList{QStringLiteral("甲"), QStringLiteral("甲"), QString()}
                                         << QList<bool>{true, true, false}
                                         << QStringLiteral("竞价人[甲]的号牌存在重复录入的问题。");
        QTest::newRow("same name, one unticked")
            << QStringList{QStringLiteral("甲"), QString(), QStringLiteral("甲")} << QList<bool>{false, false, true}
            << QStringLiteral("竞价人[甲]的号牌存在重复录入的问题。");
    }
    void saveChecks()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, ticks);
        QFETCH(QString, message);
        addPaddles({1, 2, 3});
        // A stored row makes the last check meaningful: a refused save must neither delete it nor
        // replace it.
        addLotPaddle(m_lot1, 2, QStringLiteral("旧"));
        TfrmResHPEdit dlg;
        QVERIFY(dlg.ReadyData(m_lot1));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("SGridHP"));
        auto* box = dlg.findChild<QComboBox*>(QStringLiteral("cmbName"));
        // Type every name, untick all (the names stay), then tick the rows the case wants.
        for (int r = 0; r < names.size(); ++r) {
            grid->setCurrentCell(r, 2);
            box->setEditText(names[r]);
            leave(box);
        }
        // Paddle 2 was loaded with a tick because it is stored for this lot, so the ticks have to
        // be cleared before each case sets its own.
        click(&dlg, "cmdUnSelAll");
        for (int r = 0; r < ticks.size(); ++r) {
            grid->setCurrentCell(r, 2);
            // The button ticks the current row without touching its name, so a row can be ticked
            // with a blank one.
            if (ticks[r])
                click(&dlg, "cmdSel");
        }
        click(&dlg, "cmdSave");
        QCOMPARE(Prompt::lastText(), message);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(stored(m_lot1), QStringList{QStringLiteral("2:旧")});
    }

    // Saving makes the lot's stored rows match the ticked rows: one is renamed, one dropped and
    // one added. The other lot shares paddle 2, so a delete by paddle number alone would be
    // noticed.
    void saveWritesOnlyThisLot()
    {
        addPaddles({1, 2, 3, 4});
        addLotPaddle(m_lot1, 1, QStringLiteral("甲"));
        addLotPaddle(m_lot1, 2, QStringLiteral("乙"));
        addLotPaddle(m_lot2, 2, QStringLiteral("乙"));
        TfrmResHPEdit dlg;
        QVERIFY(dlg.ReadyData(m_lot1));
        auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("SGridHP"));
        auto* box = dlg.findChild<QComboBox*>(QStringLiteral("cmbName"));
        grid->setCurrentCell(0, 2);
        box->setEditText(QStringLiteral("甲方")); // renamed
        // The new name for row 0 is still in the box. Moving to another row has to write it back
        // first, or the rename would be lost.
        grid->setCurrentCell(1, 2);
        // Unticking is enough to drop the paddle from the lot.
        click(&dlg, "cmdUnSel"); // dropped
        grid->setCurrentCell(3, 2);
        box->setEditText(QStringLiteral("丁")); // added, still in the box at the save
        click(&dlg, "cmdSave");

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(stored(m_lot1), (QStringList{QStringLiteral("1:甲方"), QStringLiteral("4:丁")}));
        QCOMPARE(stored(m_lot2), QStringList{QStringLiteral("2:乙")});
        // Two rows for the first lot and one for the second; anything more would be a leftover of
        // the old list.
        QCOMPARE(count(QStringLiteral("TResHP")), QStringLiteral("3"));
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
    // These IDs are set again by init() for each test, since each one gets a new database.
    qint64 m_pub = -1;
    qint64 m_other = -1;
    qint64 m_lot1 = -1;
    qint64 m_lot2 = -1;
};

QTEST_MAIN(TestPaddleLot)
#include "tst_paddlelot.moc"
