/*
 * Drives two template dialogs over a database built anew for each test: TfrmFaceModelList hands
 * back one chosen template, TfrmModelSelect edits the set bound to an announcement, held in a
 * ChildBatch. Some tests build a dialog themselves and click its buttons. Others call the blocking
 * opening functions, and so first queue a zero-delay timer that fires inside the dialog's event
 * loop. Messages go to Prompt in non-interactive mode and are read back from there. Row counts and
 * row numbers rest on the shipped templates plus the three that init adds.
 */
#include "../support/ModalDriver.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmModelSelect.h"
#include "widgets/ChildBatch.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The display template list in its pick modes and an announcement's template choice.
class TestModelPickers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void categoryPickListsOnlyThatCategory();
    void pickAnyListsAllAndReturnsId();
    void listReadErrorDoesNotOpen();
    void defaultChoice_data();
    void defaultChoice();
    void modelSelectConfirmAppliesMarks();
    void modelSelectCancelChangesNothing();

private:
    static void exec(const QString& sql)
    {
        QString error;
        QVERIFY2(Db::exec(sql, {}, &error), qPrintable(error));
    }
    // Inserts its rows on each call, so a test should call it once.
    static ChildBatch boundBatch();
    static QStringList batchModels(const ChildBatch& b);

    // Replaced by the next init, which removes the former folder; by then cleanup has closed the
    // database inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Besides the shipped templates (1 system name, 2 bidding with picture, 3 no sale, 4 sold, 5 bidding
// without picture): 15 a third bidding template, 16 an organiser template, 17 a second system name
// template.
void TestModelPickers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to come before appPath, which derives the database path from this folder.
    Arv::setAppDir(m_dir->path());
    QString error;
    QVERIFY2(buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error), qPrintable(error));
    QVERIFY2(TDM::open(&error), qPrintable(error));
    // Prompt's state outlives a single test, so messages left by an earlier one are dropped.
    Prompt::clear();
    Prompt::setNonInteractive(true);
    // Five shipped templates and these three make the 8 rows expected below; category 5 then holds
    // 2, 5 and 15.
    exec(QStringLiteral("Insert into TFaceModel (ID, ModelName, ModelType, IncludePIC) values "
                        "(15, 'A竞价', 5, 0), (16, '承办', 1, 0), (17, 'B系统', 0, 0)"));
}

void TestModelPickers::cleanup()
{
    // Closes the database file while its folder still exists; on some platforms an open file would
    // keep the folder from being deleted.
    TDM::close();
}

// Announcement 1 has templates 1 (system name) and 3 (no sale) bound; template 99 no longer exists.
ChildBatch TestModelPickers::boundBatch()
{
    // Template 99 has no row in TFaceModel, so the selection dialog cannot list it, and the tests
    // can see what becomes of such a binding.
    exec(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values "
                        "(1, 0, 1, '系统名称'), (1, 6, 3, '流拍显示'), (1, 4, 99, '已删除')"));
    RowSet rs;
    // Ordering by ID keeps the order of insertion, which batchModels' expected lists rely on.
    Db::load(rs, QStringLiteral("Select * from TPubModel where MainID=1 order by ID"));
    ChildBatch b;
    b.load(rs);
    return b;
}

// Renders each row as MainID:UseStep:ModelID:ModelName, so a whole batch compares as one string
// list. A row not yet saved for an announcement shows -1 in front.
QStringList TestModelPickers::batchModels(const ChildBatch& b)
{
    QStringList out;
    for (int r = 0; r < b.rowCount(); ++r)
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(b.value(r, QStringLiteral("MainID")).toInt())
                   .arg(b.value(r, QStringLiteral("UseStep")).toInt())
                   .arg(b.value(r, QStringLiteral("ModelID")).toInt())
                   .arg(b.value(r, QStringLiteral("ModelName")).toString());
    return out;
}

void TestModelPickers::categoryPickListsOnlyThatCategory()
{
    TfrmFaceModelList dlg(TfrmFaceModelList::Mode::PickOfType, 5);
    // Loads the rows; the grid is looked at only after this has succeeded.
    QVERIFY(dlg.ReadyData());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("拍卖显示模板管理"));
    auto* grid = dlg.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(grid->rowCount(), 3);
    RowSetModel* m = grid->model();
    // Ordered by name within the category; the picture column shows a tick or nothing.
    QCOMPARE(m->displayText(0, 0), QStringLiteral("A竞价"));
    QCOMPARE(m->displayText(1, 0), QStringLiteral("标准竞价显示"));
    QCOMPARE(m->displayText(2, 0), QStringLiteral("竞价显示"));
    // The category column joins number and name.
    QCOMPARE(m->displayText(2, 1), QStringLiteral("5:竞价显示"));
    QCOMPARE(m->displayText(1, 2), QString());
    QCOMPARE(m->displayText(2, 2), QStringLiteral("√"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("包含图片"));

    // isHidden rather than isVisible: the dialog is not shown yet, so isVisible would be false for
    // each of its buttons, hidden on purpose or not.
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->isHidden());
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdDel"))->isHidden());
    auto* edit = dlg.findChild<QPushButton*>(QStringLiteral("cmdEdit"));
    QVERIFY(!edit->isHidden());
    QCOMPARE(edit->text(), QStringLiteral("查看模板"));
    QVERIFY(edit->isEnabled()); // opens the designer read-only

    // A double click chooses the row under the pointer.
    dlg.show();
    QTableView* view = grid->view();
    const QPoint p = view->visualRect(view->model()->index(2, 0)).center();
    // A user's double click begins with a single click on the same cell, so both are sent.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.chosenId(), qint64(2));
    QCOMPARE(dlg.chosenName(), QStringLiteral("竞价显示"));

    // Through the opening function: the sold category lists the one sold template.
    int listed = -1;
    // PickOfType blocks until its dialog closes. The timer is therefore queued first and fires
    // once the dialog's event loop is running.
    QTimer::singleShot(0, this, [&listed] {
        auto* list = qobject_cast<TfrmFaceModelList*>(QApplication::activeModalWidget());
        if (!list)
            return;
        listed = list->findChild<DataGrid*>(QStringLiteral("DBGridEh1"))->rowCount();
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    qint64 id = -1;
    QString name;
    QVERIFY(TfrmFaceModelList::PickOfType(nullptr, 7, id, name));
    QCOMPARE(listed, 1);
    QCOMPARE(id, qint64(4));
    QCOMPARE(name, QStringLiteral("交易成功"));
}

void TestModelPickers::pickAnyListsAllAndReturnsId()
{
    int listed = -1;
    bool buttonsHidden = false;
    QTimer::singleShot(0, this, [&] {
        auto* list = qobject_cast<TfrmFaceModelList*>(QApplication::activeModalWidget());
        if (!list)
            return;
        auto* grid = list->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
        listed = grid->rowCount();
        buttonsHidden = list->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->isHidden() &&
                        list->findChild<QPushButton*>(QStringLiteral("cmdEdit"))->isHidden() &&
                        list->findChild<QPushButton*>(QStringLiteral("cmdDel"))->isHidden() &&
                        list->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isVisible();
        // Makes template 16 the current row, which is the one cmdSelect hands back.
        grid->locate(QStringLiteral("ID"), 16);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    qint64 id = -1;
    QVERIFY(TfrmFaceModelList::PickAny(nullptr, id));
    QCOMPARE(listed, 8);
    QVERIFY(buttonsHidden);
    QCOMPARE(id, qint64(16));

    // Leaving with "退出(&X)" chooses nothing.
    QTimer::singleShot(0, this, [] {
        if (auto* list = qobject_cast<TfrmFaceModelList*>(QApplication::activeModalWidget()))
            QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    // Reset so that the last check proves a cancelled pick leaves the caller's variable alone.
    id = -1;
    QVERIFY(!TfrmFaceModelList::PickAny(nullptr, id));
    QCOMPARE(id, qint64(-1));
}

void TestModelPickers::listReadErrorDoesNotOpen()
{
    // Without the table the read fails before a dialog opens. No timer is queued to close one, so
    // an opened dialog would block the test.
    exec(QStringLiteral("Drop table TFaceModel"));
    qint64 id = -1;
    QString name;
    QVERIFY(!TfrmFaceModelList::PickOfType(nullptr, 5, id, name));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
    // Both dialogs report the same text; without clearing, the second check could pass on the
    // first dialog's message.
    Prompt::clear();
    ChildBatch batch;
    QVERIFY(!TfrmModelSelect::Execute(nullptr, batch));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
}

void TestModelPickers::defaultChoice_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<QList<bool>>("after");

    // Worked through: index 2 is the first of category 1, 4 of 5, 5 of 6, 7 of 7 and 8 of 8. Both
    // entries of category 0 stay off.
    QTest::newRow("first of each category but 0")
        << QList<int>{0, 0, 1, 1, 5, 6, 6, 7, 8} << QList<bool>(9, false)
        << QList<bool>{false, false, true, false, true, true, false, true, true};
    QTest::newRow("only category 0") << QList<int>{0, 0} << QList<bool>(2, false) << QList<bool>{false, false};
    QTest::newRow("no category 0") << QList<int>{3, 3, 4} << QList<bool>(3, false) << QList<bool>{true, false, true};
    // Marks already set stay: the choice only adds.
    QTest::newRow("keeps marks") << QList<int>{0, 2, 2} << QList<bool>{true, false, true}
                                 << QList<bool>{true, true, true};
    QTest::newRow("empty") << QList<int>{} << QList<bool>{} << QList<bool>{};
}

void TestModelPickers::defaultChoice()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<bool>, before);
    // A static function over plain lists, so the rule is tested without a dialog or rows in the
    // database.
    QTEST(TfrmModelSelect::defaultChoice(types, before), "after");
}

// Bound templates start checked; "默认选择" then confirm: unchecked bound rows go, checked unbound
// templates come in as new rows for the announcement's first save.
void TestModelPickers::modelSelectConfirmAppliesMarks()
{
    // The dialog works on this batch and changes it on confirmation, so the batch is declared
    // first and outlives it.
    ChildBatch batch = boundBatch();
    TfrmModelSelect dlg(batch);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("选择需要应用的模板"));
    QVERIFY(dlg.ReadyData());
    auto* grid = dlg.findChild<QTableWidget*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(grid->rowCount(), 8);
    QStringList shown;
    // Column 0 carries the check box and is read through checkedStates; the text columns are name,
    // category and picture tick.
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << grid->item(r, 1)->text() + QLatin1Char('|') + grid->item(r, 2)->text() + QLatin1Char('|') +
                     grid->item(r, 3)->text();
    // Sorted by category, then by name. The row numbers used below follow from this: row 1 is
    // template 1, row 6 is template 3.
    QCOMPARE(shown, (QStringList{QStringLiteral("B系统|0:系统名称|"), QStringLiteral("系统名称|0:系统名称|"),
                                 QStringLiteral("承办|1:承办信息|"), QStringLiteral("A竞价|5:竞价显示|"),
                                 QStringLiteral("标准竞价显示|5:竞价显示|"), QStringLiteral("竞价显示|5:竞价显示|√"),
                                 QStringLiteral("流拍显示|6:流拍显示|"), QStringLiteral("交易成功|7:交易成功|")}));
    QCOMPARE(dlg.checkedStates(), (QList<bool>{false, true, false, false, false, false, true, false}));
    // "查看选定模板" shows the current template in the designer and changes no mark.
    grid->setCurrentCell(4, 1);
    QString opened;
    {
        // Set up before the click, because the click does not return until the designer has
        // closed. The block ends the driver's life before the next step.
        ModalDriver<QDialog> driver([&opened](QDialog* d) {
            opened = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdView")), Qt::LeftButton);
        QVERIFY(driver.ran());
    }
    QCOMPARE(opened, QStringLiteral("TfrmSHowModel"));
    QCOMPARE(dlg.checkedStates(), (QList<bool>{false, true, false, false, false, false, true, false}));

    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdDefault")), Qt::LeftButton);
    // Rows 2, 3 and 7 are added as the first of categories 1, 5 and 7. Row 6 leads category 6 and
    // was already checked; row 1 keeps its mark although category 0 is left out.
    QCOMPARE(dlg.checkedStates(), (QList<bool>{false, true, true, true, false, false, true, true}));
    grid->item(1, 0)->setCheckState(Qt::Unchecked); // drop the bound system name template
    QVERIFY(batchModels(batch).size() == 3);        // nothing changes before confirming

    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Template 1 is gone. Template 99 stays, since it had no row that could be unchecked. New rows
    // take their category as UseStep: 16 gets 1, 15 gets 5, 4 gets 7.
    QCOMPARE(batchModels(batch), (QStringList{QStringLiteral("1:6:3:流拍显示"), QStringLiteral("1:4:99:已删除"),
                                              QStringLiteral("-1:1:16:承办"), QStringLiteral("-1:5:15:A竞价"),
                                              QStringLiteral("-1:7:4:交易成功")}));

    // The announcement writes the batch with its ID when it saves.
    QString error;
    QVERIFY2(batch.write(QStringLiteral("TPubModel"), QStringLiteral("MainID"), 1, &error), qPrintable(error));
    // The inner select sorts the IDs, so the joined text can be compared as one string. All five
    // are found under MainID 1, so the -1 of the new rows has been replaced.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select group_concat(ModelID) from (Select ModelID from TPubModel "
                                              "where MainID=1 order by ModelID)")),
             QStringLiteral("3,4,15,16,99"));
}

void TestModelPickers::modelSelectCancelChangesNothing()
{
    ChildBatch batch = boundBatch();
    const QStringList before = batchModels(batch);
    // Shows that the callback did click through the dialog; otherwise an unchanged batch would
    // prove nothing.
    bool drove = false;
    QTimer::singleShot(0, this, [&drove] {
        auto* dlg = qobject_cast<TfrmModelSelect*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        drove = true;
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdDefault")), Qt::LeftButton);
        dlg->findChild<QTableWidget*>(QStringLiteral("DBGridEh1"))->item(1, 0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    QVERIFY(!TfrmModelSelect::Execute(nullptr, batch));
    QVERIFY(drove);
    QCOMPARE(batchModels(batch), before);
    // Equal rows are not enough: the batch must not hold a pending change either, or a later save
    // would write it.
    QVERIFY(!batch.hasChanges());
}

// Real widgets are created, so a full QApplication is needed.
QTEST_MAIN(TestModelPickers)
#include "tst_modelpickers.moc"
