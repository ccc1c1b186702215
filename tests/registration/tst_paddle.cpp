/*
 * Drives the paddle list and its editor dialog against a database made afresh for each test, then
 * reads the tables, the grid and the recorded prompts to see what a click did. The helpers write
 * rows straight into the tables, so a test sets its starting stock without going through the
 * dialogs. ReadyData fills a grid, so the rows a test wants to see have to be inserted before that
 * call. Where a click opens a modal dialog, the handler for it is registered first, because the
 * click returns after the dialog has closed.
 */
#include "../support/RegistrationTestSupport.h"

#include "registration/PaddleData.h"
#include "registration/TfrmHP.h"
#include "registration/TfrmHPEdit.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <memory>

using namespace RegTest;

namespace {
// Hands back the new row's ID through the last argument of Db::exec. Tests follow a paddle by this
// ID because its number can be edited.
qint64 addPaddle(int code, int useStu = Paddle::kEnabled)
{
    QVariant id;
    Db::exec(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, ?)"), {code, useStu}, nullptr, &id);
    return id.toLongLong();
}

// Registrations and the pick mode refer to an announcement by the returned ID, not by its code.
qint64 addPub(const QString& code)
{
    QVariant id;
    Db::exec(QStringLiteral("Insert into TPubMain (PubCode) values (?)"), {code}, nullptr, &id);
    return id.toLongLong();
}

// AllPP is set to 1, so no lot rows are needed: an announcement and a paddle number are enough to
// make the paddle count as used.
void addRegistration(qint64 pubId, int hpCode)
{
    sql(QStringLiteral("Insert into TRegisterMain (PubID, HPCode, AllPP) values (?, ?, 1)"), {pubId, hpCode});
}

// Serves the list in both modes, since the grid carries the same object name in each.
DataGrid* gridOf(QWidget* w)
{
    return w->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
}

// Collects the numbers in display order, so comparing the result checks the sorting as well as the
// content.
QList<int> codes(const DataGrid* grid)
{
    QList<int> out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->model()->value(r, QStringLiteral("HPCode")).toInt();
    return out;
}

// Reads the table anew instead of asking a grid, so it shows what was really stored. The expected
// lists are in ascending order of number.
QList<int> stockCodes()
{
    RowSet rs;
    Paddle::loadStock(rs);
    QList<int> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.value(r, QStringLiteral("HPCode")).toInt();
    return out;
}
} // namespace

// The paddle stock: the editor's checks and the database's refusal of a duplicate, the list's
// delete rules, find box and sorting, and the free-paddle picker of an announcement.
class TestPaddle : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row. Prompts outlive a test, so they are
    // cleared here; otherwise lastText() and shown() could report a message from an earlier one.
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
    }
    // Dropping the folder here matters for the next init(): assigning a new unique_ptr value
    // builds the new object before the old one is destroyed, so without this two folders would
    // exist at once.
    void cleanup() { m_app.reset(); }

    // An empty, blank or zero number counts as missing. Padding does not make a new number: "007"
    // is 7 and collides with the stored paddle.
    void editorRefusesNumber_data()
    {
        QTest::addColumn<bool>("editExisting"); // edit paddle 8 instead of adding one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("请输入竞价牌号！");
        const QString duplicate = QStringLiteral("可能竞价牌号输入重复，请检查是否该牌号已经存在！");
        QTest::newRow("empty") << false << QString() << missing;
        QTest::newRow("blanks") << false << QStringLiteral("  ") << missing;
        QTest::newRow("zero") << false << QStringLiteral("0") << missing;
        QTest::newRow("zeros") << false << QStringLiteral("000") << missing;
        QTest::newRow("new duplicate") << false << QStringLiteral("7") << duplicate;
        QTest::newRow("padded duplicate") << false << QStringLiteral("007") << duplicate;
        QTest::newRow("edited into duplicate") << true << QStringLiteral("7") << duplicate;
        QTest::newRow("edited to zero") << true << QStringLiteral("0") << missing;
    }
    void editorRefusesNumber()
    {
        QFETCH(bool, editExisting);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Paddle 7 is the one to collide with. Paddle 8 is disabled, so an edit that slipped
        // through would be visible in its number or in its state.
        addPaddle(7);
        const qint64 eight = addPaddle(8, Paddle::kDisabled);

        TfrmHPEdit dlg;
        // An ID of -1 opens the editor for a new paddle, and a real ID loads that row.
        QVERIFY(dlg.ReadyData(editExisting ? eight : -1));
        edit(&dlg, "EditHPCode")->setText(typed);
        click(&dlg, "cmdSave");

        QCOMPARE(Prompt::lastText(), message);
        // A QDialog starts with the result Rejected, so this value shows that the save did not
        // accept the dialog.
        QCOMPARE(dlg.result(), int(QDialog::Rejected)); // still open with the input
        QCOMPARE(edit(&dlg, "EditHPCode")->text(), typed);
        QCOMPARE(stockCodes(), (QList<int>{7, 8}));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select UseStu from THP where ID=?"), {eight}), QStringLiteral("0"));
    }

    // Follows one paddle through adding and editing from the list window. The order matters: the
    // edit starts from the stock {5, 12} that the add leaves behind.
    void editorAddsAndEdits()
    {
        const qint64 five = addPaddle(5);
        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.ReadyData());
        QCOMPARE(list.windowTitle(), QStringLiteral("竞价牌号信息管理"));

        // A new paddle starts enabled; after the save the list shows and selects it.
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("新增竞价牌号信息"));
            auto* stu = w->findChild<QComboBox*>(QStringLiteral("cmbUseStu"));
            QCOMPARE(stu->currentText(), QStringLiteral("启用"));
            // The leading blank is deliberate. It must be dropped, so that the stored number is
            // 12.
            edit(w, "EditHPCode")->setText(QStringLiteral(" 12"));
            click(w, "cmdSave");
        });
        click(&list, "cmdAdd");
        QCOMPARE(codes(gridOf(&list)), (QList<int>{5, 12}));
        QCOMPARE(gridOf(&list)->currentValue(QStringLiteral("HPCode")).toInt(), 12);

        // Editing shows the stored values and writes both.
        QVERIFY(gridOf(&list)->locate(QStringLiteral("ID"), five));
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("查看/修改竞价牌号信息"));
            QCOMPARE(edit(w, "EditHPCode")->text(), QStringLiteral("5"));
            // Index 0 of the box is the disabled state, as the stored "15/0" below shows.
            w->findChild<QComboBox*>(QStringLiteral("cmbUseStu"))->setCurrentIndex(0);
            edit(w, "EditHPCode")->setText(QStringLiteral("15"));
            click(w, "cmdSave");
        });
        click(&list, "cmdEdit");
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select HPCode || '/' || UseStu from THP where ID=?"), {five}),
                 QStringLiteral("15/0"));
        QCOMPARE(codes(gridOf(&list)), (QList<int>{12, 15}));
        // Turning 5 into 15 moves the paddle from row 0 to row 1, behind 12. Column 2 of that row
        // shows the state as text.
        QCOMPARE(gridOf(&list)->model()->displayText(1, 2), QStringLiteral("停用"));
        // The selection has to follow the ID to the new row, not stay at the old position.
        QCOMPARE(gridOf(&list)->currentValue(QStringLiteral("ID")).toLongLong(), five);

        // Takes a screenshot only when the environment variable names a folder. It comes last
        // because the extra paddles would upset the comparisons above. None of them is 12 or 15,
        // the numbers already in stock, and those divisible by three, such as 21 and 120, are
        // added as disabled.
        if (const QString dir = qEnvironmentVariable("ARV_GRAB_DIR"); !dir.isEmpty()) {
            for (int code : {1, 2, 3, 8, 21, 66, 101, 118, 120, 233, 520, 888})
                addPaddle(code, code % 3 == 0 ? Paddle::kDisabled : Paddle::kEnabled);
            QVERIFY(list.ReadyData());
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            QVERIFY(list.grab().save(dir + QStringLiteral("/TfrmHP.png")));
        }
    }

    void emptyListRefusesEditAndDelete_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << QStringLiteral("cmdEdit") << QStringLiteral("没有资料可查看/修改！");
        QTest::newRow("delete") << QStringLiteral("cmdDel") << QStringLiteral("没有可删除的信息！");
    }
    // Nothing is inserted first, so the test relies on the fresh folder starting with an empty
    // stock.
    void emptyListRefusesEditAndDelete()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.ReadyData());
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole click.
        click(&list, button.toLatin1().constData());
        QCOMPARE(Prompt::lastText(), message);
        // The message has to replace the dialog, not come on top of it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A paddle that any registration uses cannot be deleted, whichever announcement the
    // registration belongs to. The question comes before that check, so a used paddle gives two
    // prompts: the question first, the refusal last.
    void deleteRules_data()
    {
        QTest::addColumn<int>("registeredIn"); // 0 none, 1 the same announcement, 2 another one
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("message");
        const QString question = QStringLiteral("您确认删除选定牌号信息[9]吗？");
        const QString used = QStringLiteral("选定牌号资料已经在报名中使用，不能删除，但可以修改启用状态！");
        QTest::newRow("unused, yes") << 0 << int(QMessageBox::Yes) << true << question;
        QTest::newRow("unused, no") << 0 << int(QMessageBox::No) << false << question;
        QTest::newRow("registered") << 1 << int(QMessageBox::Yes) << false << used;
        QTest::newRow("registered elsewhere") << 2 << int(QMessageBox::Yes) << false << used;
    }
    void deleteRules()
    {
        QFETCH(int, registeredIn);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        const qint64 pubA = addPub(QStringLiteral("A"));
        const qint64 pubB = addPub(QStringLiteral("B"));
        addPaddle(4);
        const qint64 nine = addPaddle(9, Paddle::kDisabled);
        // Paddle 4 is registered in each case. If the rule asked whether any registration exists,
        // instead of one with number 9, the "unused, yes" row would fail.
        addRegistration(pubA, 4);
        if (registeredIn)
            addRegistration(registeredIn == 1 ? pubA : pubB, 9);

        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.ReadyData());
        QVERIFY(gridOf(&list)->locate(QStringLiteral("ID"), nine));
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is running.
        Prompt::queueAnswer(QMessageBox::StandardButton(answer));
        click(&list, "cmdDel");

        // With an unused paddle, the first prompt is also the last, whether the answer is yes or
        // no.
        QCOMPARE(Prompt::shown().first().text, QStringLiteral("您确认删除选定牌号信息[9]吗？"));
        QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(Prompt::lastText(), message);
        QCOMPARE(stockCodes(), (deleted ? QList<int>{4} : QList<int>{4, 9}));
        // Holds in both outcomes: after a delete the grid has lost the row, and after a refusal it
        // still shows it.
        QCOMPARE(codes(gridOf(&list)), stockCodes());
    }

    // The offer is the enabled stock minus the paddles registered in the same announcement.
    // Paddles taken in another announcement stay free here.
    void pickOffersFreePaddlesOfTheAnnouncement()
    {
        const qint64 pubA = addPub(QStringLiteral("A"));
        const qint64 pubB = addPub(QStringLiteral("B"));
        const qint64 pubC = addPub(QStringLiteral("C"));
        // Inserted out of order, so the ascending lists expected below cannot come from the
        // insertion order.
        for (int code : {3, 1, 2, 5})
            addPaddle(code);
        addPaddle(4, Paddle::kDisabled);
        addRegistration(pubA, 1);
        addRegistration(pubA, 5);
        addRegistration(pubB, 2);

        struct Case
        {
            qint64 pub;
            QList<int> offered;
        };
        // The enabled stock is {1, 2, 3, 5}. A has taken 1 and 5, which leaves {2, 3}; B has taken
        // 2, which leaves {1, 3, 5}; C has taken none. Paddle 4 is disabled and missing from each
        // list.
        for (const Case& c : {Case{pubA, {2, 3}}, Case{pubB, {1, 3, 5}}, Case{pubC, {1, 2, 3, 5}}}) {
            TfrmHP pick(TfrmHP::Mode::Pick, c.pub);
            QVERIFY(pick.ReadyData());
            QCOMPARE(codes(gridOf(&pick)), c.offered);
        }

        // Disabling a paddle takes it out of the offer; the registration that has it keeps it.
        sql(QStringLiteral("Update THP set UseStu=0 where HPCode=3"));
        sql(QStringLiteral("Update THP set UseStu=0 where HPCode=1"));
        // B was offered {1, 3, 5}, and disabling 1 and 3 leaves 5. Number 1 is also registered in
        // A, and that row must survive.
        TfrmHP pick(TfrmHP::Mode::Pick, pubB);
        QVERIFY(pick.ReadyData());
        QCOMPARE(codes(gridOf(&pick)), (QList<int>{5}));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRegisterMain where HPCode=1")),
                 QStringLiteral("1"));
    }

    // PickFreePaddle returns true and fills code only for a real choice. Leaving the dialog
    // returns false and leaves code as it was.
    void pickChoosesOrCancels()
    {
        const qint64 pub = addPub(QStringLiteral("A"));
        for (int code : {1, 2, 3})
            addPaddle(code);
        addRegistration(pub, 1);

        // Chosen by a double click (activation) on a row; the edit buttons are not there.
        onNextModal([pub](QWidget* w) {
            QCOMPARE(w->windowTitle(),
                     QStringLiteral("选择公告[") + QString::number(pub) + QStringLiteral("]竞价牌号"));
            for (const char* hidden : {"cmdAdd", "cmdEdit", "cmdDel"})
                QVERIFY(!w->findChild<QPushButton*>(QLatin1String(hidden))->isVisible());
            QVERIFY(w->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isVisible());
            auto* import = w->findChild<QPushButton*>(QStringLiteral("cmdImport"));
            QVERIFY(import && !import->isEnabled());
            QTableView* view = gridOf(w)->view();
            // Paddle 1 is taken, so the rows are 2 and 3, and row 1 holds paddle 3, the value
            // expected below.
            const QModelIndex second = view->model()->index(1, 1);
            view->setCurrentIndex(second);
            emit view->activated(second);
        });
        int code = 0;
        QVERIFY(TfrmHP::PickFreePaddle(nullptr, pub, code));
        QCOMPARE(code, 3);

        onNextModal([](QWidget* w) { click(w, "cmdExit"); });
        // Set back to 0, since the 3 from the first pick would hide whether the cancelled pick
        // writes to it.
        code = 0;
        QVERIFY(!TfrmHP::PickFreePaddle(nullptr, pub, code));
        QCOMPARE(code, 0);

        // With every paddle taken there is nothing to choose.
        addRegistration(pub, 2);
        addRegistration(pub, 3);
        onNextModal([](QWidget* w) {
            QCOMPARE(gridOf(w)->rowCount(), 0);
            click(w, "cmdSelect");
            // Choosing with no row must leave the dialog open, so it takes the exit button to end
            // it.
            QCOMPARE(QApplication::activeModalWidget(), w);
            click(w, "cmdExit");
        });
        QVERIFY(!TfrmHP::PickFreePaddle(nullptr, pub, code));
    }

    // The find box compares the whole number: "3" does not find 30. Without a match the current
    // row stays where it was.
    void findBoxMovesToTheNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // what the box accepts
        QTest::addColumn<int>("row");      // current row afterwards
        QTest::newRow("found") << QStringLiteral("30") << QStringLiteral("30") << 2;
        // The box drops the letter while typing, so "2a0" becomes "20" and finds row 1.
        QTest::newRow("letters refused") << QStringLiteral("2a0") << QStringLiteral("20") << 1;
        QTest::newRow("no match") << QStringLiteral("31") << QStringLiteral("31") << 3;
        QTest::newRow("prefix is no match") << QStringLiteral("3") << QStringLiteral("3") << 3;
        QTest::newRow("empty") << QString() << QString() << 3;
    }
    void findBoxMovesToTheNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, row);
        for (int code : {10, 20, 30, 40})
            addPaddle(code);
        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.ReadyData());
        // Starting on the last row tells a miss, which stays at 3, from the hits at rows 1 and 2
        // and from a jump back to the top.
        gridOf(&list)->setCurrentRow(3);
        QLineEdit* box = edit(&list, "EditFind");
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(gridOf(&list)->currentRow(), row);
    }

    // A second click on the same title must not reverse the order, so each column is clicked twice
    // with the same result expected.
    void titleClickAlwaysSortsAscending()
    {
        addPaddle(2, Paddle::kEnabled);
        addPaddle(1, Paddle::kDisabled);
        addPaddle(3, Paddle::kDisabled);
        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.ReadyData());
        QHeaderView* header = gridOf(&list)->view()->horizontalHeader();
        for (int i = 0; i < 2; ++i) {
            emit header->sectionClicked(2);
            // Column 2 sorts by state. The disabled paddles 1 and 3 come before the enabled 2, and
            // paddles in the same state are ordered by number.
            QCOMPARE(codes(gridOf(&list)), (QList<int>{1, 3, 2}));
        }
        for (int i = 0; i < 2; ++i) {
            emit header->sectionClicked(1);
            QCOMPARE(codes(gridOf(&list)), (QList<int>{1, 2, 3}));
        }
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

// The dialogs need the application object that this macro creates. The class with Q_OBJECT is
// defined in this source file, so the generated moc file has to be included after it.
QTEST_MAIN(TestPaddle)
#include "tst_paddle.moc"
