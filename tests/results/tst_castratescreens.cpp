// The fee-rate screen and its band editor, driven through their components with queued answers;
// refused writes and deletes come from triggers.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "results/TfrmCastRate.h"
#include "results/TfrmCastRateEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/RowSetModel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Runs one statement without parameters and puts the database's own error text into the test log
// on failure. QVERIFY2 normally returns just from this helper, so the calling test is marked as
// failed but carries on with its next line.
void sql(const QString& statement)
{
    QString error;
    QVERIFY2(Db::exec(statement, {}, &error), qPrintable(error));
}

// Counts all rows of the table, whatever their ResType or MarketType. Comparing the result with a
// fixed number therefore relies on the test having started from an empty table in its own app
// folder.
qint64 bandCount()
{
    return TDM::GetDataBySQL(QStringLiteral("select count(*) from TCastRate")).toLongLong();
}

// Finds a button by object name below the given window and clicks it. The check comes first
// because a missing name would give a null pointer. click() runs the connected slots before it
// returns, so a click that opens a modal dialog comes back after that dialog has closed.
void click(QWidget* root, const char* name)
{
    auto* b = root->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    b->click();
}

// Gives null when no line edit has that object name. The callers use the result at once, so the
// names passed here must match those set in the dialog.
QLineEdit* edit(QWidget* root, const char* name)
{
    return root->findChild<QLineEdit*>(QLatin1String(name));
}

// Writes a band straight to the table, past the editor and its checks, with MarketType fixed at 0
// and the ID left to the database. Bounds are in 万元, and a max of 1000000000 is the stored form of
// the open upper bound that the screens show as ∞.
void addBand(int type, qint64 min, qint64 max, double rate, double rateZR, double bx, double other)
{
    QVERIFY(Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate, RateZR, "
                                    "BXCust, OtherCust) values (?, 0, ?, ?, ?, ?, ?, ?)"),
                     {type, min, max, rate, rateZR, bx, other}));
}

// Turns the grid into one string per row, with the visible columns joined by "|". It takes the
// display text and not the raw value, so a comparison also covers the number formats: a stored
// rate of 3 reads as "3.00".
QStringList gridTexts(DataGrid* grid)
{
    QStringList rows;
    RowSetModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c : grid->visibleColumns())
            cells << m->displayText(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Fills all six fields of the editor. The caller picks the bounds and the buyer rate; the other
// three are fixed at 1.5, 0.25 and 3, and the tests that store a band expect exactly these values
// in the table or the grid.
void fill(QWidget* d, const QString& lower, const QString& upper, const QString& rate)
{
    edit(d, "EditMinMoney")->setText(lower);
    edit(d, "EditMaxMoney")->setText(upper);
    edit(d, "EditRate")->setText(rate);
    edit(d, "EditRateZR")->setText(QStringLiteral("1.5"));
    edit(d, "EditBXCust")->setText(QStringLiteral("0.25"));
    edit(d, "EditOtherCust")->setText(QStringLiteral("3"));
}

} // namespace

// Each test creates its own FreshAppFolder before it builds a screen, because the screens read the
// database in ReadyData. As locals are destroyed in reverse order, the screens also go before the
// folder they were reading from.
class TestCastRateScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row of editorChecks. Non-interactive
    // prompts let a click return without a user answering, and clearing the record is what gives
    // the later checks on the last or the absent prompt their meaning.
    void init()
    {
        Prompt::setNonInteractive(true);
        Prompt::clear();
    }

    void screenListsTypesAndTheirBands();
    void editorChecks_data();
    void editorChecks();
    void editorLoadsAndFillsBounds();
    void refusedWriteKeepsTheEditorOpen();
    void addEditDeleteThroughTheScreen();
};

void TestCastRateScreens::screenListsTypesAndTheirBands()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    addBand(0, 100, 500, 3, 0.5, 0.1, 0.05);
    addBand(0, 0, 100, 3.5, 1, 0.2, 0.1); // by ID, not by bounds
    // ResType 13 belongs to the last row of the type list, since the row number in the list serves
    // as the type.
    addBand(13, 0, 1000000000, 2, 1, 0, 0);
    // A band of type 0 but with MarketType 1. The grid must leave it out: the check below expects
    // just the two rows with MarketType 0.
    sql(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate) values (0, 1, 0, 9, 9)"));

    TfrmCastRate w;
    QVERIFY(w.ReadyData());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("服务费收取比例设定"));
    auto* types = w.findChild<QListWidget*>(QStringLiteral("lstResType"));
    // Rows 0 to 13, one for each fee type; their order is fixed, because a row's position is the
    // ResType its bands are looked up by.
    QCOMPARE(types->count(), 14);
    QCOMPARE(types->item(0)->text(), QStringLiteral("土地"));
    QCOMPARE(types->item(5)->text(), QStringLiteral("古玩字画"));
    QCOMPARE(types->item(13)->text(), QStringLiteral("其它"));
    QCOMPARE(types->currentRow(), 0);
    QCOMPARE(qobject_cast<QGroupBox*>(types->parentWidget())->title(), QStringLiteral("服务费类型"));

    auto* grid = w.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(qobject_cast<QGroupBox*>(grid->parentWidget())->title(), QStringLiteral("收费比例阶梯定义"));
    QStringList headers;
    for (int c : grid->visibleColumns())
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({QStringLiteral(">= 金额下限(万元)"), QStringLiteral("< 金额上限(万元)"),
                                   QStringLiteral("竞买方收费比例(%)"), QStringLiteral("委托方收费比例(%)"),
                                   QStringLiteral("保险费比例(%)"), QStringLiteral("其他费比例(%)")}));
    // The band from 100 comes first because it was inserted first and so has the lower ID. Bounds
    // are shown as whole numbers, rates with two decimals.
    QCOMPARE(gridTexts(grid),
             QStringList({QStringLiteral("100|500|3.00|0.50|0.10|0.05"), QStringLiteral("0|100|3.50|1.00|0.20|0.10")}));

    // Changing the current row has to reload the grid by itself; no button is clicked and no event
    // loop runs in between.
    types->setCurrentRow(13);
    QCOMPARE(gridTexts(grid), QStringList{QStringLiteral("0|∞|2.00|1.00|0.00|0.00")});
    // Type 4 has no bands. Both buttons must then answer with a message and open no dialog, as no
    // ModalDriver is waiting here to close one.
    types->setCurrentRow(4);
    QCOMPARE(grid->rowCount(), 0);
    click(&w, "cmdEdit");
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有资料可查看/修改！"));
    click(&w, "cmdDel");
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有可删除的信息！"));

    // Leaves a picture when the environment variable names a folder. Type 0 is selected again
    // first, because the grid is empty after the checks on type 4.
    if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty()) {
        types->setCurrentRow(0);
        QVERIFY(w.grab().save(dir + QStringLiteral("/TfrmCastRate.png")));
    }
}

// A row with an empty message expects the band to be stored, any other row expects that message
// and an unchanged table. storedMax is compared for stored bands alone, so the 0 in the refused
// rows is a filler.
void TestCastRateScreens::editorChecks_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message"); // empty: stored
    QTest::addColumn<qint64>("storedMax");

    const QString bounds = QStringLiteral("上限必须大于下限");
    const QString rate = QStringLiteral("收费比例数据必须是一个大于0小于100的数值!");
    QTest::newRow("band") << "0"
                          << "100"
                          << "3.5" << QString() << qint64(100);
    QTest::newRow("lower equals upper") << "100"
                                        << "100"
                                        << "3" << bounds << qint64(0);
    QTest::newRow("lower above upper") << "200"
                                       << "100"
                                       << "3" << bounds << qint64(0);
    // The sign ∞ is not a number to compare with 500; it passes the bounds check and is stored as
    // 1000000000.
    QTest::newRow("∞ is never compared") << "500"
                                         << "∞"
                                         << "2" << QString() << qint64(1000000000);
    QTest::newRow("buyer rate 0") << "0"
                                  << "100"
                                  << "0.00" << rate << qint64(0);
    // The input breaks both rules, equal bounds and a buyer rate of 0, and the bounds message has
    // to be the one reported.
    QTest::newRow("bounds are checked first") << "100"
                                              << "100"
                                              << "0" << bounds << qint64(0);
}

void TestCastRateScreens::editorChecks()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QFETCH(qint64, storedMax);

    FreshAppFolder app;
    QVERIFY(app.ok);
    TfrmCastRateEdit d;
    // An ID of -1 opens the editor for a new band, here of type 7; an existing ID would load that
    // band.
    QVERIFY(d.ReadyData(7, -1));
    QCOMPARE(d.windowTitle(), QStringLiteral("新增收费比例信息"));
    d.show();
    fill(&d, lower, upper, rate);
    click(&d, "cmdOK");

    // After a refusal the dialog must stay open with nothing written. The return keeps the row
    // from running into the checks for an accepted band.
    if (!message.isEmpty()) {
        QCOMPARE(Prompt::lastText(), message);
        QVERIFY(d.isVisible());
        QCOMPARE(bandCount(), 0);
        return;
    }
    QVERIFY(Prompt::shown().isEmpty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select ID, ResType, MarketType, MinMoney, MaxMoney, Rate, RateZR, BXCust, "
                                        "OtherCust from TCastRate")));
    QCOMPARE(rs.rowCount(), 1);
    // After a successful insert the editor holds the ID of the new row in place of the -1 it
    // started with, so that the calling screen can find the band.
    QCOMPARE(rs.value(0, QStringLiteral("ID")).toLongLong(), d.bandId());
    QCOMPARE(rs.value(0, QStringLiteral("ResType")).toInt(), 7);
    QCOMPARE(rs.value(0, QStringLiteral("MarketType")).toInt(), 0);
    QCOMPARE(rs.value(0, QStringLiteral("MinMoney")).toLongLong(), lower.toLongLong());
    QCOMPARE(rs.value(0, QStringLiteral("MaxMoney")).toLongLong(), storedMax);
    QCOMPARE(rs.value(0, QStringLiteral("Rate")).toDouble(), rate.toDouble());
    QCOMPARE(rs.value(0, QStringLiteral("RateZR")).toDouble(), 1.5);
    QCOMPARE(rs.value(0, QStringLiteral("BXCust")).toDouble(), 0.25);
    QCOMPARE(rs.value(0, QStringLiteral("OtherCust")).toDouble(), 3.0);
}

void TestCastRateScreens::editorLoadsAndFillsBounds()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    addBand(3, 0, 100, 3.5, 1, 0.2, 0.1);
    addBand(3, 100, 1000000000, 3, 0.5, 0, 0.05);
    addBand(4, 0, 800, 1, 1, 0, 0);
    // Of the three bands just one starts at 100, so this query yields the ID of the open-ended
    // band of type 3.
    const qint64 open = TDM::GetDataBySQL(QStringLiteral("select ID from TCastRate where MinMoney=100")).toLongLong();

    TfrmCastRateEdit existing;
    QVERIFY(existing.ReadyData(3, open));
    QCOMPARE(existing.windowTitle(), QStringLiteral("查看/修改收费比例信息"));
    QCOMPARE(edit(&existing, "EditMinMoney")->text(), QStringLiteral("100"));
    QCOMPARE(edit(&existing, "EditMaxMoney")->text(), QStringLiteral("∞"));
    QCOMPARE(edit(&existing, "EditRate")->text(), QStringLiteral("3.00"));
    QCOMPARE(edit(&existing, "EditRateZR")->text(), QStringLiteral("0.50"));
    QCOMPARE(edit(&existing, "EditBXCust")->text(), QStringLiteral("0.00"));
    QCOMPARE(edit(&existing, "EditOtherCust")->text(), QStringLiteral("0.05"));
    if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty())
        QVERIFY(existing.grab().save(dir + QStringLiteral("/TfrmCastRateEdit.png")));
    // Just the rate is changed, so the upper bound goes back through the check and the write as
    // "∞", the text it was loaded as.
    edit(&existing, "EditRate")->setText(QStringLiteral("2.75"));
    click(&existing, "cmdOK");
    QCOMPARE(existing.result(), int(QDialog::Accepted));
    QCOMPARE(bandCount(), 3); // updated in place
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select Rate from TCastRate where ID=?"), {open}),
             QStringLiteral("2.75"));

    TfrmCastRateEdit fresh;
    QVERIFY(fresh.ReadyData(4, -1));
    // The shipped skins pad buttons by 14 px a side; the ∞ and M signs must still show.
    fresh.setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 5px 14px; }"));
    fresh.show();
    // The layout gives the buttons their real widths once the window is shown, so the comparison
    // with the size hint has to wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    for (const char* name : {"cmdMax", "cmdM"}) {
        const auto* b = fresh.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(b->width() >= b->sizeHint().width(), name);
    }
    // Type 4 has a single band ending at 800, hence "800". The 1000000000 of type 3 must not be
    // picked up.
    click(&fresh, "cmdM"); // the largest upper bound of the same type
    QCOMPARE(edit(&fresh, "EditMinMoney")->text(), QStringLiteral("800"));
    click(&fresh, "cmdMax");
    QCOMPARE(edit(&fresh, "EditMaxMoney")->text(), QStringLiteral("∞"));

    // An ID that is not in the table makes ReadyData report the read error and return false, and
    // the caller must not open the dialog then.
    TfrmCastRateEdit gone;
    QVERIFY(!gone.ReadyData(3, 999));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
}

void TestCastRateScreens::refusedWriteKeepsTheEditorOpen()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // The trigger makes the insert fail inside the database. Its own text 'dup' does not reach the
    // user; the editor shows its message about a unique code.
    sql(QStringLiteral("create trigger refuse_rate before insert on TCastRate begin select raise(abort, 'dup'); end"));
    TfrmCastRateEdit d;
    QVERIFY(d.ReadyData(0, -1));
    d.show();
    fill(&d, QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("3"));
    click(&d, "cmdOK");
    QCOMPARE(Prompt::lastText(), QStringLiteral("编码必须是唯一的！"));
    QVERIFY(d.isVisible());
    // The typed text stays as it was, "3" and not "3.00", and the ID stays at -1, so the band
    // still counts as new after the failed write.
    QCOMPARE(edit(&d, "EditRate")->text(), QStringLiteral("3"));
    QCOMPARE(d.bandId(), -1);
}

void TestCastRateScreens::addEditDeleteThroughTheScreen()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    addBand(2, 0, 100, 3.5, 1, 0.2, 0.1);

    TfrmCastRate w;
    QVERIFY(w.ReadyData());
    w.show();
    auto* types = w.findChild<QListWidget*>(QStringLiteral("lstResType"));
    auto* grid = w.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    types->setCurrentRow(2);
    QCOMPARE(grid->rowCount(), 1);

    {
        // The driver has to exist before the click, because cmdAdd does not return while the
        // editor is open. Its function fills in and closes the dialog from inside that call, and
        // ran() proves that an editor really appeared. The block ends this driver before the next
        // one is made.
        ModalDriver<TfrmCastRateEdit> driver([](TfrmCastRateEdit* d) {
            fill(d, QStringLiteral("100"), QStringLiteral("∞"), QStringLiteral("3"));
            click(d, "cmdOK");
        });
        click(&w, "cmdAdd");
        QVERIFY(driver.ran());
    }
    // The editor has no field for the type; the 2 comes from the row selected in the list.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select ResType from TCastRate where MinMoney=100")),
             QStringLiteral("2"));
    QCOMPARE(gridTexts(grid).last(), QStringLiteral("100|∞|3.00|1.50|0.25|3.00"));
    QCOMPARE(grid->currentValue(QStringLiteral("MinMoney")).toLongLong(), 100); // the new band is current
    QVERIFY(w.changed());

    // Editing the current band; a cancelled editor changes nothing.
    {
        ModalDriver<TfrmCastRateEdit> driver([](TfrmCastRateEdit* d) {
            QCOMPARE(edit(d, "EditMinMoney")->text(), QStringLiteral("100"));
            edit(d, "EditRate")->setText(QStringLiteral("9"));
            click(d, "cmdCancel");
        });
        click(&w, "cmdEdit");
        QVERIFY(driver.ran());
    }
    // The 9 typed before the cancel must not have reached the table.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select Rate from TCastRate where MinMoney=100")).toDouble(), 3.0);

    // Deleting: "No" keeps, a refused delete says so, "Yes" removes.
    click(&w, "cmdDel");
    // No answer was queued for this question, and the count of 2 shows that it is then not taken
    // as a yes.
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定信息吗？"));
    QCOMPARE(Prompt::shown().last().kind, Prompt::Kind::Question);
    QCOMPARE(bandCount(), 2);
    // Created after the unanswered question, so that the confirmed delete is the first one the
    // trigger can refuse.
    sql(QStringLiteral("create trigger keep_rate before delete on TCastRate begin select raise(abort, 'used'); end"));
    Prompt::queueAnswer(QMessageBox::Yes);
    click(&w, "cmdDel");
    QCOMPARE(Prompt::lastText(), QStringLiteral("可能该信息已经被使用，不能删除！"));
    QCOMPARE(bandCount(), 2);
    sql(QStringLiteral("drop trigger keep_rate"));
    // Each confirmed delete queues its own answer. With the trigger gone this one removes the
    // current band, the one starting at 100, and leaves the band the test began with.
    Prompt::queueAnswer(QMessageBox::Yes);
    click(&w, "cmdDel");
    QCOMPARE(bandCount(), 1);
    QCOMPARE(gridTexts(grid), QStringList{QStringLiteral("0|100|3.50|1.00|0.20|0.10")});
}

// Starts the tests under a QApplication, which the widgets need. The generated moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestCastRateScreens)
#include "tst_castratescreens.moc"
