// The ladder template screen, its band dialog and the exchange-rate dialog, driven through their
// components with queued answers; failing writes come from triggers.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "floor/TfrmDTJJJT.h"
#include "floor/TfrmDTJJJTEdit.h"
#include "floor/TfrmWHBL.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A failed QVERIFY2 returns from this helper, not from the calling test; the failure is recorded
// and the caller goes on.
void sql(const QString& statement)
{
    QString error;
    QVERIFY2(Db::exec(statement, {}, &error), qPrintable(error));
}

// A table name cannot be bound as a parameter, so it is joined into the statement. Pass fixed
// names.
qint64 count(const QString& table)
{
    return TDM::GetDataBySQL(QStringLiteral("select count(*) from ") + table).toLongLong();
}

// The button is looked up by object name, which also serves as the failure message. The check
// returns before a null pointer would be used.
void click(QWidget* root, const char* name)
{
    auto* b = root->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    b->click();
}

// Gives nullptr when no line edit has that object name. Callers use the result directly, so the
// names must match the ones set in the dialogs.
QLineEdit* edit(QWidget* root, const char* name)
{
    return root->findChild<QLineEdit*>(QLatin1String(name));
}

// The returned row id is what the bands store as MainID.
qint64 addTemplate(const QString& name)
{
    QVariant id;
    Db::exec(QStringLiteral("insert into TDTJJJTMain (JTName) values (?)"), {name}, nullptr, &id);
    return id.toLongLong();
}

// Writes straight to the table and so skips the dialog's checks. An open upper bound has to be
// given as 1000000000.
void addBand(qint64 mainId, qint64 min, qint64 max, int style, qint64 step)
{
    QVERIFY(Db::exec(QStringLiteral("insert into TDTJJJT (MainID, MinMoney, MaxMoney, JTStyle, JTStep) "
                                    "values (?, ?, ?, ?, ?)"),
                     {mainId, min, max, style, step}));
}

// Reads display texts rather than stored values, so formatting is part of the comparison: a stored
// 5, 1000000000, 1, 5000 becomes "5|∞|等幅|5000". Hidden columns are left out.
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

// Answers the template name input box.
void answerName(QInputDialog* d, const QString& name, bool ok, QString* shownText = nullptr)
{
    QCOMPARE(d->windowTitle(), QStringLiteral("请输入模板名称"));
    QCOMPARE(d->labelText(), QStringLiteral("请输入模板名称："));
    // Must be read before setTextValue replaces the text the screen put in.
    if (shownText)
        *shownText = d->textValue();
    d->setTextValue(name);
    ok ? d->accept() : d->reject();
}

} // namespace

// The tests press the real buttons by object name, then look at three places: the prompts recorded
// by Prompt, the widgets, and the tables. Dialogs opened by the template screen are answered by a
// ModalDriver; the others are created directly by the test.
class TestLadderScreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Prompt's state is static, so
    // without the clear, messages and queued answers would leak from one case into the next.
    void init()
    {
        Prompt::setNonInteractive(true);
        Prompt::clear();
    }

    void templateNamesThroughTheInputBox();
    void bandButtonsNeedSomethingToActOn();
    void bandDialogChecks_data();
    void bandDialogChecks();
    void bandDialogLoadsAndFillsBounds();
    void bandWriteFailureKeepsTheDialogOpen();
    void bandsFlowThroughTheScreen();
    void ratesDialogCreatesAndUpdatesTheRow();
    void ratesWriteFailureKeepsTheDialogOpen();
};

// Goes through the add box three times (a name, an empty name, a cancelled one) and then renames
// the one template that was stored.
void TestLadderScreens::templateNamesThroughTheInputBox()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    TfrmDTJJJT w;
    QVERIFY(w.ReadyData());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("分段动态竞价阶梯"));
    auto* grid = w.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("竞价阶梯模板名称"));

    {
        // The driver has to exist before the click, because the click does not return until the
        // modal box is closed. ran() then shows that the box really appeared. The block ends the
        // driver's life before the next one is set up.
        ModalDriver<QInputDialog> driver([](QInputDialog* d) { answerName(d, QStringLiteral("标准阶梯"), true); });
        click(&w, "cmdAddMain");
        QVERIFY(driver.ran());
    }
    {
        ModalDriver<QInputDialog> driver([](QInputDialog* d) { answerName(d, QString(), true); }); // empty: nothing
        click(&w, "cmdAddMain");
        QVERIFY(driver.ran());
    }
    {
        ModalDriver<QInputDialog> driver([](QInputDialog* d) { answerName(d, QStringLiteral("作废"), false); });
        click(&w, "cmdAddMain");
        QVERIFY(driver.ran());
    }
    // Joining the names checks the row count as well: a stored empty name would add a comma, and
    // the cancelled one would show its text.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select group_concat(JTName, ',') from TDTJJJTMain")),
             QStringLiteral("标准阶梯"));
    QCOMPARE(grid->rowCount(), 1);
    QVERIFY(w.changed());

    // Declared outside the block because the answer lambda writes to it by reference and it is
    // compared after the driver is gone.
    QString shown;
    {
        ModalDriver<QInputDialog> driver(
            [&](QInputDialog* d) { answerName(d, QStringLiteral("高价阶梯"), true, &shown); });
        click(&w, "cmdEditMain");
        QVERIFY(driver.ran());
    }
    QCOMPARE(shown, QStringLiteral("标准阶梯")); // pre-filled with the current name
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select JTName from TDTJJJTMain")), QStringLiteral("高价阶梯"));
    // The grid has to show the new name too, not just the table.
    QCOMPARE(grid->currentValue(QStringLiteral("JTName")).toString(), QStringLiteral("高价阶梯"));
}

// With no template and no band stored, the three band buttons have nothing to work on. They answer
// with their own message and open no dialog.
void TestLadderScreens::bandButtonsNeedSomethingToActOn()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    TfrmDTJJJT w;
    QVERIFY(w.ReadyData());
    click(&w, "cmdAdd");
    QCOMPARE(Prompt::lastText(), QStringLiteral("请先增加竞价阶梯模板名称！"));
    click(&w, "cmdEdit");
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有资料可查看/修改！"));
    click(&w, "cmdDel");
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有可删除的信息！"));
    QCOMPARE(Prompt::shown().size(), 3);
    // A refused click must not mark the screen as changed.
    QVERIFY(!w.changed());
}

void TestLadderScreens::bandDialogChecks_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message"); // empty: stored
    // Streamed values must have exactly the column's type, hence the qint64(...) casts in the
    // rows. Plain string literals are taken as QString.
    QTest::addColumn<qint64>("storedMax");

    const QString mismatch = QStringLiteral("您填写了等额增价幅度，但选择的是2，5，8，0增价模式，2者不匹配！");
    const QString bounds = QStringLiteral("上限必须大于下限");
    QTest::newRow("2580 band") << "0"
                               << "1" << 0 << "0" << QString() << qint64(1);
    QTest::newRow("equal step band") << "1"
                                     << "5" << 1 << "2000" << QString() << qint64(5);
    // Rule index 0 is the 2580 mode, which takes no step amount, so 2000 beside it is refused.
    QTest::newRow("step with the 2580 rule") << "1"
                                             << "5" << 0 << "2000" << mismatch << qint64(0);
    // A band includes its lower bound and excludes its upper one, so 5 to 5 would hold no price.
    QTest::newRow("lower equals upper") << "5"
                                        << "5" << 1 << "2000" << bounds << qint64(0);
    QTest::newRow("lower above upper") << "6"
                                       << "5" << 1 << "2000" << bounds << qint64(0);
    // Both rules are broken here (6 is above 5, and a step of 100 goes with index 0), so the
    // message tells which check runs first.
    QTest::newRow("the step is checked first") << "6"
                                               << "5" << 0 << "100" << mismatch << qint64(0);
    QTest::newRow("∞ is never compared") << "5"
                                         << "∞" << 1 << "5000" << QString() << qint64(1000000000);
    QTest::newRow("equal step of 0 is allowed") << "5"
                                                << "∞" << 1 << "0" << QString() << qint64(1000000000);
}

void TestLadderScreens::bandDialogChecks()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, rule);
    QFETCH(QString, step);
    QFETCH(QString, message);
    QFETCH(qint64, storedMax);

    FreshAppFolder app;
    QVERIFY(app.ok);
    // The folder is fresh for every row, so the counts below start from 0.
    const qint64 tpl = addTemplate(QStringLiteral("T"));
    TfrmDTJJJTEdit d;
    // Band id -1 opens the dialog for a new band under this template.
    QVERIFY(d.ReadyData(tpl, -1));
    d.show();
    edit(&d, "EditMinMoney")->setText(lower);
    edit(&d, "EditMaxMoney")->setText(upper);
    // The combo index is the stored JTStyle: 0 is the 2580 mode, 1 the equal step. Reordering the
    // entries would change the meaning of saved bands.
    d.findChild<QComboBox*>(QStringLiteral("cmbJTStyle"))->setCurrentIndex(rule);
    edit(&d, "EditJTStep")->setText(step);
    click(&d, "cmdOK");

    // A refused input leaves the dialog open and the table empty.
    if (!message.isEmpty()) {
        QCOMPARE(Prompt::lastText(), message);
        QVERIFY(d.isVisible());
        QCOMPARE(count(QStringLiteral("TDTJJJT")), 0);
        QCOMPARE(edit(&d, "EditMinMoney")->text(), lower); // the input stays
        return;
    }
    QVERIFY(Prompt::shown().isEmpty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select MainID, MinMoney, MaxMoney, JTStyle, JTStep from TDTJJJT")));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.value(0, 0).toLongLong(), tpl);
    QCOMPARE(rs.value(0, 1).toLongLong(), lower.toLongLong());
    // The expected maximum has its own column because the text "∞" does not convert to a number.
    QCOMPARE(rs.value(0, 2).toLongLong(), storedMax);
    QCOMPARE(rs.value(0, 3).toInt(), rule);
    QCOMPARE(rs.value(0, 4).toLongLong(), step.toLongLong());
    // After a successful insert the dialog reports the new row's id.
    QCOMPARE(d.bandId(), TDM::GetDataBySQL(QStringLiteral("select ID from TDTJJJT")).toLongLong());
}

// Covers three ways of opening the dialog: for a new band, for a stored one, and for an id that
// does not exist.
void TestLadderScreens::bandDialogLoadsAndFillsBounds()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const qint64 tpl = addTemplate(QStringLiteral("T"));
    const qint64 other = addTemplate(QStringLiteral("U"));
    addBand(tpl, 0, 1, 0, 0);
    addBand(tpl, 5, 1000000000, 1, 5000);
    // The largest upper bounds differ, 1000000000 for the first template and 80 for this one. The
    // 80 expected below therefore shows that the lookup stays within the template.
    addBand(other, 0, 80, 1, 100);
    const qint64 open = TDM::GetDataBySQL(QStringLiteral("select ID from TDTJJJT where MinMoney=5")).toLongLong();

    TfrmDTJJJTEdit fresh;
    QVERIFY(fresh.ReadyData(other, -1));
    QCOMPARE(fresh.windowTitle(), QStringLiteral("新增竞价阶梯约定信息"));
    QCOMPARE(fresh.findChild<QComboBox*>(QStringLiteral("cmbJTStyle"))->currentText(),
             QStringLiteral("2,5,8,0增价模式"));
    // The value goes into the lower bound, so the new band starts where the last one ends.
    click(&fresh, "cmdM"); // the template's own largest upper bound
    QCOMPARE(edit(&fresh, "EditMinMoney")->text(), QStringLiteral("80"));
    click(&fresh, "cmdMax");
    QCOMPARE(edit(&fresh, "EditMaxMoney")->text(), QStringLiteral("∞"));
    QCOMPARE(fresh.findChild<QPushButton*>(QStringLiteral("cmdMax"))->toolTip(),
             QStringLiteral("设置为系统支持最大数值"));
    QCOMPARE(fresh.findChild<QPushButton*>(QStringLiteral("cmdM"))->toolTip(),
             QStringLiteral("自动获取本类已经有的最大上限"));
    // The shipped skins pad buttons by 14 px a side; the ∞ and M signs must still show.
    fresh.setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 5px 14px; }"));
    fresh.show();
    // Widths mean something only after the layout has run with the style sheet, so the window must
    // be on screen before they are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    for (const char* name : {"cmdMax", "cmdM"}) {
        const auto* b = fresh.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(b->width() >= b->sizeHint().width(), name);
    }

    TfrmDTJJJTEdit existing;
    QVERIFY(existing.ReadyData(tpl, open));
    QCOMPARE(existing.windowTitle(), QStringLiteral("查看/修改竞价阶梯约定信息"));
    QCOMPARE(edit(&existing, "EditMinMoney")->text(), QStringLiteral("5"));
    QCOMPARE(edit(&existing, "EditMaxMoney")->text(), QStringLiteral("∞"));
    QCOMPARE(existing.findChild<QComboBox*>(QStringLiteral("cmbJTStyle"))->currentText(), QStringLiteral("等幅增价"));
    QCOMPARE(edit(&existing, "EditJTStep")->text(), QStringLiteral("5000"));
    // Saves a picture when the environment variable names a folder; otherwise nothing is written.
    if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty())
        QVERIFY(existing.grab().save(dir + QStringLiteral("/TfrmDTJJJTEdit.png")));
    edit(&existing, "EditJTStep")->setText(QStringLiteral("8000"));
    click(&existing, "cmdOK");
    QCOMPARE(existing.result(), int(QDialog::Accepted));
    QCOMPARE(count(QStringLiteral("TDTJJJT")), 3); // updated, not added
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select JTStep from TDTJJJT where ID=?"), {open}),
             QStringLiteral("8000"));

    TfrmDTJJJTEdit gone;
    // The fresh table holds three bands, so 999 matches no row. ReadyData then reports the read
    // error and returns false.
    QVERIFY(!gone.ReadyData(tpl, 999));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
}

// Makes the insert fail first and succeed later with the same open dialog, to show that a failure
// costs the user no input.
void TestLadderScreens::bandWriteFailureKeepsTheDialogOpen()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const qint64 tpl = addTemplate(QStringLiteral("T"));
    // raise(abort) undoes the insert and hands an error back to the caller. The trigger covers
    // inserts, which is the path a new band takes.
    sql(QStringLiteral(
        "create trigger refuse_band before insert on TDTJJJT begin select raise(abort, 'refused'); end"));
    TfrmDTJJJTEdit d;
    QVERIFY(d.ReadyData(tpl, -1));
    d.show();
    // The other fields keep what ReadyData put there. They pass the dialog's checks, as the second
    // click proves by storing the band.
    edit(&d, "EditMaxMoney")->setText(QStringLiteral("3"));
    click(&d, "cmdOK");
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误，确认与服务器网络连接正常！"));
    QVERIFY(d.isVisible());
    QCOMPARE(edit(&d, "EditMaxMoney")->text(), QStringLiteral("3"));
    // The id stays at -1 until a row exists.
    QCOMPARE(d.bandId(), -1);

    sql(QStringLiteral("drop trigger refuse_band"));
    click(&d, "cmdOK"); // the same input goes in once the write works
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(count(QStringLiteral("TDTJJJT")), 1);
}

// One long session on the screen; the steps build on each other. The band added first becomes the
// current one and is the one deleted later, and the second template stays empty so that it can be
// removed at the end.
void TestLadderScreens::bandsFlowThroughTheScreen()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const qint64 first = addTemplate(QStringLiteral("标准阶梯"));
    const qint64 second = addTemplate(QStringLiteral("空模板"));
    // The open band is stored before the lowest one, so the order seen in the grid comes from
    // sorting by lower bound, not from insertion.
    addBand(first, 5, 1000000000, 1, 5000);
    addBand(first, 0, 1, 0, 0);

    TfrmDTJJJT w;
    QVERIFY(w.ReadyData());
    w.resize(1000, 420);
    w.show();
    auto* templates = w.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    auto* bands = w.findChild<DataGrid*>(QStringLiteral("DBGridEh2"));
    QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(),
             QStringLiteral("拍品分类[]下的扩展参数指标"));
    QStringList headers;
    for (int c : bands->visibleColumns())
        headers << bands->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({QStringLiteral(">= 金额下限(万元)"), QStringLiteral("< 金额上限(万元)"),
                                   QStringLiteral("竞价阶梯"), QStringLiteral("等幅阶梯金额")}));
    // Style 0 is shown as "2580阶梯" and 1 as "等幅"; the stored 1000000000 appears as "∞".
    QCOMPARE(gridTexts(bands), QStringList({QStringLiteral("0|1|2580阶梯|0"), QStringLiteral("5|∞|等幅|5000")}));

    // A new band through the dialog; the list reloads.
    {
        // Runs inside the click below, while the band dialog is open. Its own cmdOK click closes
        // the dialog and lets the outer click return.
        ModalDriver<TfrmDTJJJTEdit> driver([](TfrmDTJJJTEdit* d) {
            edit(d, "EditMinMoney")->setText(QStringLiteral("1"));
            edit(d, "EditMaxMoney")->setText(QStringLiteral("5"));
            d->findChild<QComboBox*>(QStringLiteral("cmbJTStyle"))->setCurrentIndex(1);
            edit(d, "EditJTStep")->setText(QStringLiteral("2000"));
            click(d, "cmdOK");
        });
        click(&w, "cmdAdd");
        QVERIFY(driver.ran());
    }
    QCOMPARE(gridTexts(bands), QStringList({QStringLiteral("0|1|2580阶梯|0"), QStringLiteral("1|5|等幅|2000"),
                                            QStringLiteral("5|∞|等幅|5000")}));
    // The later cmdDel clicks act on the current band, so they depend on this.
    QCOMPARE(bands->currentValue(QStringLiteral("MinMoney")).toLongLong(), 1); // the new band is current

    if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty())
        QVERIFY(w.grab().save(dir + QStringLiteral("/TfrmDTJJJT.png")));

    // A template with bands cannot go; nothing is asked.
    Prompt::clear();
    click(&w, "cmdDelMain");
    QCOMPARE(Prompt::lastText(), QStringLiteral("模板下有资料！"));
    // A single prompt means that the refusal came before any question.
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(count(QStringLiteral("TDTJJJTMain")), 2);

    // Deleting a band: "No" keeps it, a refused delete says so, "Yes" removes it.
    click(&w, "cmdDel");
    // No answer was queued for this question, and the unchanged count shows that it then deletes
    // nothing.
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定信息吗？"));
    QCOMPARE(count(QStringLiteral("TDTJJJT")), 3);
    // The refusal comes from the database, so the screen learns of it after the user has already
    // said yes.
    sql(QStringLiteral("create trigger keep_band before delete on TDTJJJT begin select raise(abort, 'used'); end"));
    // The answer has to be queued before the click, since the question is asked and answered
    // within it.
    Prompt::queueAnswer(QMessageBox::Yes);
    click(&w, "cmdDel");
    QCOMPARE(Prompt::lastText(), QStringLiteral("可能该信息已经被使用，不能删除！"));
    QCOMPARE(count(QStringLiteral("TDTJJJT")), 3);
    sql(QStringLiteral("drop trigger keep_band"));
    Prompt::queueAnswer(QMessageBox::Yes);
    click(&w, "cmdDel");
    QCOMPARE(gridTexts(bands), QStringList({QStringLiteral("0|1|2580阶梯|0"), QStringLiteral("5|∞|等幅|5000")}));

    // The empty template goes after the named question.
    QVERIFY(templates->locate(QStringLiteral("ID"), second));
    QCOMPARE(bands->rowCount(), 0);
    // Clears the earlier messages so that first() below is the question about the template.
    Prompt::clear();
    Prompt::queueAnswer(QMessageBox::Yes);
    click(&w, "cmdDelMain");
    QCOMPARE(Prompt::shown().first().text, QStringLiteral("您确认删除选定信息[空模板]吗？"));
    QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Question);
    QCOMPARE(count(QStringLiteral("TDTJJJTMain")), 1);
    QCOMPARE(templates->rowCount(), 1);
    QCOMPARE(bands->rowCount(), 2); // the remaining template's bands are shown again
}

// Opens the dialog twice: the first save has to create the missing row, the second has to change
// that same row.
void TestLadderScreens::ratesDialogCreatesAndUpdatesTheRow()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    sql(QStringLiteral("delete from TWHBL"));
    {
        TfrmWHBL d;
        QVERIFY(d.ReadyData());
        QCOMPARE(d.windowTitle(), QStringLiteral("外汇比例设置"));
        // A missing row is not an error; the fields start at zero.
        QCOMPARE(edit(&d, "EditUSD")->text(), QStringLiteral("0.00"));
        edit(&d, "EditUSD")->setText(QStringLiteral("680.5"));
        // The odd texts are what a masked field can hand over: a leading blank is ignored, and a
        // lone decimal point counts as 0.
        edit(&d, "EditHKD")->setText(QStringLiteral(" 87.20"));
        edit(&d, "EditEUR")->setText(QStringLiteral("."));
        click(&d, "cmdSave");
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(count(QStringLiteral("TWHBL")), 1);
    {
        // A new dialog object reads the values back from the table. They are shown with two
        // decimals, so 680.5 becomes 680.50.
        TfrmWHBL d;
        QVERIFY(d.ReadyData());
        QCOMPARE(edit(&d, "EditUSD")->text(), QStringLiteral("680.50"));
        QCOMPARE(edit(&d, "EditHKD")->text(), QStringLiteral("87.20"));
        QCOMPARE(edit(&d, "EditEUR")->text(), QStringLiteral("0.00"));
        if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty())
            QVERIFY(d.grab().save(dir + QStringLiteral("/TfrmWHBL.png")));
        edit(&d, "EditEUR")->setText(QStringLiteral("790"));
        click(&d, "cmdSave");
    }
    QCOMPARE(count(QStringLiteral("TWHBL")), 1); // the one row, updated
    // SQLite writes a real number as text with a decimal point, so 790 comes back as 790.0.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select USD || '/' || HKD || '/' || EUR from TWHBL")),
             QStringLiteral("680.5/87.2/790.0"));
}

// Checks a refused save first and then a failed read.
void TestLadderScreens::ratesWriteFailureKeepsTheDialogOpen()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // A row trigger fires for rows that are really updated, so this relies on the rate row a fresh
    // folder already has.
    sql(QStringLiteral("create trigger lock_rates before update on TWHBL begin select raise(abort, 'locked'); end"));
    TfrmWHBL d;
    QVERIFY(d.ReadyData());
    d.show();
    edit(&d, "EditUSD")->setText(QStringLiteral("680"));
    click(&d, "cmdSave");
    QCOMPARE(Prompt::lastText(), QStringLiteral("保存数据发生错误！"));
    QVERIFY(d.isVisible());
    QCOMPARE(edit(&d, "EditUSD")->text(), QStringLiteral("680"));

    // Dropped after the checks on the first dialog are done. The second dialog then cannot read at
    // all, which, unlike a missing row, makes ReadyData return false.
    sql(QStringLiteral("drop table TWHBL"));
    TfrmWHBL unreadable;
    QVERIFY(!unreadable.ReadyData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据库发生错误！"));
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestLadderScreens)
#include "tst_ladderscreens.moc"
