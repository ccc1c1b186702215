/*
 * Exercises the bidder editor, its contact dialog and the bidder list as a clerk would use them,
 * and checks the outcome in TBuy and TBuyLinker. The editor is prepared with ReadyData, where -1
 * stands for a new bidder and an ID loads an existing one; contacts gather in memory and reach the
 * database with the bidder on saving. The list is tested in its managing and picking forms.
 * Handlers for modal windows and answers for Prompt are set up before the action that needs them,
 * since that action does not return until the window or question is done with.
 */
#include "../support/RegistrationTestSupport.h"

#include "common/Pinyin.h"
#include "registration/BidderData.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmClient.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QTableView>

#include <memory>

using namespace RegTest;
using namespace Qt::StringLiterals;

namespace {
// What the editor sees when the clerk leaves the name box.
void leave(QLineEdit* box)
{
    // Sent straight to the box, so leaving it can be simulated even in tests that never show the
    // window or give it the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Returns the values in grid order, so comparing the list checks the sorting as well as the
// contents.
QStringList names(const DataGrid* grid, const char* field = "Name")
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->model()->value(r, QLatin1String(field)).toString();
    return out;
}

// Adds a contact through the editor's "增加" button and the contact dialog.
void addContact(TfrmClient& dlg, const QString& name)
{
    // Armed before the click below, which returns after the contact dialog has closed.
    onNextModal([name](QWidget* w) {
        edit(w, "EditName")->setText(name);
        click(w, "cmdSave");
    });
    click(&dlg, "cmdAddLinker");
}
} // namespace

// Bidders: the editor with its contacts, the one-transaction save, the list's search, delete rules
// and pick variants.
class TestBidder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
    }
    void cleanup() { m_app.reset(); }

    void newBidderGetsOneContactNamedLikeItself()
    {
        TfrmClient dlg;
        QVERIFY(dlg.ReadyData(-1));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("新增竟买人信息"));
        QLineEdit* name = edit(&dlg, "EditName");
        QLineEdit* code = edit(&dlg, "EditCode");

        // A code typed before the name is replaced by the name's initials.
        code->setText(QStringLiteral("HAND"));
        // Letters are upper-cased and digits kept, so acme01 gives ACME01. The next typeText adds
        // to the text already there: the name becomes acme01张 and the code gains the initial Z.
        typeText(name, QStringLiteral("acme01"));
        QCOMPARE(code->text(), QStringLiteral("ACME01"));
        typeText(name, QStringLiteral("张"));
        QCOMPARE(code->text(), HanziInitialsUpper(name->text()));
        QCOMPARE(code->text(), QStringLiteral("ACME01Z"));

        leave(name);
        // Leaving the box a second time must not add a second contact; the count below stays at 1.
        leave(name);
        QCOMPARE(dlg.contacts().rowCount(), 1);
        QCOMPARE(dlg.contacts().value(0, QStringLiteral("Name")).toString(), QStringLiteral("acme01张"));

        // A code typed after the name stays.
        code->setText(QStringLiteral("K-7"));
        click(&dlg, "cmdSave");
        // Saving succeeded without any message, so nothing was asked or refused on the way.
        QCOMPARE(Prompt::shown().size(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        RowSet rs;
        // Bidders are stored with UserType 0. An SFCode left blank is stored as a single space,
        // not as an empty string.
        QVERIFY(Db::load(rs, QStringLiteral("Select ID, UserType, Code, SFCode from TBuy")));
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.value(0, 1).toInt(), 0);
        QCOMPARE(rs.value(0, 2).toString(), QStringLiteral("K-7"));
        QCOMPARE(rs.value(0, 3).toString(), QStringLiteral(" "));
        // ID and name are joined into one value, so a single comparison proves that the automatic
        // contact was saved and that it points to the new bidder.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select MainID || '|' || Name from TBuyLinker")),
                 rs.value(0, 0).toString() + QStringLiteral("|acme01张"));
    }

    void checksRunInOrder()
    {
        TfrmClient dlg;
        QVERIFY(dlg.ReadyData(-1));
        dlg.show();
        // The checks below ask which widget has the focus, and Qt reports one only while a window
        // of the application is active.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        click(&dlg, "cmdSave"); // neither name nor contacts: the name comes first
        QCOMPARE(Prompt::lastText(), QStringLiteral("受让人名称不能为空！"));
        QCOMPARE(QApplication::focusWidget(), edit(&dlg, "EditName"));

        typeText(edit(&dlg, "EditName"), QStringLiteral("甲公司"));
        leave(edit(&dlg, "EditName"));
        QCOMPARE(dlg.contacts().rowCount(), 1);
        click(&dlg, "cmdDelLinker"); // removed without a question
        // The one message is still the refused save from above, which proves that removing the
        // contact asked nothing.
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(dlg.contacts().rowCount(), 0);
        click(&dlg, "cmdSave");
        QCOMPARE(Prompt::lastText(), QStringLiteral("至少需要录入一条联系人记录！"));
        // The focus goes to the table view inside the DataGrid, not to the DataGrid itself.
        QCOMPARE(QApplication::focusWidget(), dlg.findChild<DataGrid*>(QStringLiteral("DBGridLinker"))->view());
        QVERIFY(dlg.isVisible());
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("0"));
    }

    // Supplies the rows for the test of the same name without _data. Both cases matter because a
    // failed save must undo an insert in one and an update in the other.
    void failingContactLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new bidder") << false;
        QTest::newRow("existing bidder") << true;
    }
    void failingContactLeavesNoTrace()
    {
        QFETCH(bool, existing);
        qint64 id = -1;
        if (existing) {
            id = addBidder(QStringLiteral("旧名"), QStringLiteral("JM"));
            // Gives the existing bidder a contact to load, so leaving the name box later adds no
            // automatic one.
            sql(QStringLiteral("Insert into TBuyLinker (MainID, Name) values (?, '老联系人')"), {id});
        }
        // Refuses one particular name and lets others through. The bad contact is added last, so
        // there are acceptable changes before it that must not survive the failure.
        sql(QStringLiteral("Create trigger refuse_contact before insert on TBuyLinker when NEW.Name = '坏' "
                           "begin select raise(abort, 'refused'); end"));

        TfrmClient dlg;
        QVERIFY(dlg.ReadyData(id));
        dlg.show();
        QLineEdit* name = edit(&dlg, "EditName");
        name->setText(QStringLiteral("新名"));
        leave(name);
        addContact(dlg, QStringLiteral("好"));
        addContact(dlg, QStringLiteral("坏"));
        // For a new bidder these are 新名, 好 and 坏; for the existing one 老联系人, 好 and 坏.
        QCOMPARE(dlg.contacts().rowCount(), 3); // new: the automatic contact; existing: the loaded one
        click(&dlg, "cmdSave");
        QCOMPARE(Prompt::lastText(), QStringLiteral("保存数据发生错误，可能与服务器的连接已经断开！"));
        QVERIFY(dlg.isVisible());
        if (existing) {
            // The old name and the single old contact show that neither the rename nor the added
            // contact 好 was kept.
            QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Name from TBuy")), QStringLiteral("旧名"));
            QCOMPARE(count(QStringLiteral("TBuyLinker")), QStringLiteral("1"));
        } else {
            QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("0"));
            QCOMPARE(count(QStringLiteral("TBuyLinker")), QStringLiteral("0"));
        }

        // Without the refused contact the same dialog saves everything once.
        auto* grid = dlg.findChild<DataGrid*>(QStringLiteral("DBGridLinker"));
        // locate makes the refused contact the current row, which is the one cmdDelLinker removes.
        QVERIFY(grid->locate(QStringLiteral("Name"), QStringLiteral("坏")));
        click(&dlg, "cmdDelLinker");
        click(&dlg, "cmdSave");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Still one bidder after two save attempts: a new one is not inserted twice, and an
        // existing one is updated in place.
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("1"));
        const QString newId = TDM::GetDataBySQL(QStringLiteral("Select ID from TBuy where Name='新名'"));
        QVERIFY(!newId.isEmpty());
        // Three contacts less the removed one leave 2. Counting all of them and then those of this
        // bidder shows that no contact is left over under another MainID.
        QCOMPARE(count(QStringLiteral("TBuyLinker")), QStringLiteral("2"));
        QCOMPARE(count(QStringLiteral("TBuyLinker where MainID=") + newId), QStringLiteral("2"));
    }

    void contactEditorAddsEditsAndCancels()
    {
        const qint64 id = addBidder(QStringLiteral("甲"));
        sql(QStringLiteral("Insert into TBuyLinker (MainID, Name, Duty, SFCode) values (?, '张三', '经理', '110')"),
            {id});
        TfrmClient dlg;
        QVERIFY(dlg.ReadyData(id));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("查看/修改竟买人信息"));
        QCOMPARE(dlg.contacts().rowCount(), 1);

        // Both attempts happen in the same dialog: the first save is refused and leaves it open,
        // and the second goes through once a name is filled in.
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("新增/修改联系人信息"));
            click(w, "cmdSave"); // no name: refused, the dialog stays
            QCOMPARE(Prompt::lastText(), QStringLiteral("请输入联系人姓名！"));
            QVERIFY(w->isVisible());
            edit(w, "EditName")->setText(QStringLiteral("李四"));
            edit(w, "EditMobile")->setText(QStringLiteral("139"));
            click(w, "cmdSave");
        });
        click(&dlg, "cmdAddLinker");
        QCOMPARE(dlg.contacts().rowCount(), 2);
        // The in-memory row already holds the single space for a blank SFCode and the bidder's ID,
        // before anything is saved.
        QCOMPARE(dlg.contacts().value(1, QStringLiteral("SFCode")).toString(), QStringLiteral(" "));
        QCOMPARE(dlg.contacts().value(1, QStringLiteral("MainID")).toLongLong(), id);

        auto* grid = dlg.findChild<DataGrid*>(QStringLiteral("DBGridLinker"));
        // Adding may have moved the current row, and both edits below are meant for 张三 in row 0.
        grid->setCurrentRow(0);
        onNextModal([](QWidget* w) {
            QCOMPARE(edit(w, "EditName")->text(), QStringLiteral("张三"));
            edit(w, "EditDuty")->setText(QStringLiteral("丢弃"));
            click(w, "cmdCancel"); // copies nothing
        });
        click(&dlg, "cmdEditLinker");
        QCOMPARE(dlg.contacts().value(0, QStringLiteral("Duty")).toString(), QStringLiteral("经理"));

        onNextModal([](QWidget* w) {
            edit(w, "EditDuty")->setText(QStringLiteral("总经理"));
            click(w, "cmdSave");
        });
        // The handler above changes the duty of row 0, still the current row after the cancelled
        // edit.
        QTest::keyClick(grid->view(), Qt::Key_Return); // Enter edits the current contact
        QVERIFY(dlg.SaveData());

        RowSet rs;
        // Ordering by ID puts the loaded contact first and the added one second. The loaded one
        // keeps its SFCode 110 although its duty was edited.
        QVERIFY(
            Db::load(rs, QStringLiteral("Select Name, Duty, SFCode from TBuyLinker where MainID=? order by ID"), {id}));
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(rs.value(0, 1).toString(), QStringLiteral("总经理"));
        QCOMPARE(rs.value(0, 2).toString(), QStringLiteral("110"));
        QCOMPARE(rs.value(1, 0).toString(), QStringLiteral("李四"));
        QCOMPARE(rs.value(1, 2).toString(), QStringLiteral(" "));
    }

    void areaButtonOnlyForOtherProvinces()
    {
        TfrmClient dlg;
        QVERIFY(dlg.ReadyData(-1));
        auto* area = dlg.findChild<QComboBox*>(QStringLiteral("cmbAreaClass"));
        auto* button = dlg.findChild<QPushButton*>(QStringLiteral("cmdSelectArea"));
        QCOMPARE(area->itemText(1), QStringLiteral("其他省市"));
        QVERIFY(!button->isEnabled());
        // Index 2 is tried as well as the starting state, to show that the button depends on the
        // choice 其他省市 at index 1 and not on just any change.
        area->setCurrentIndex(2);
        QVERIFY(!button->isEnabled());
        area->setCurrentIndex(1);
        QVERIFY(button->isEnabled());

        // Filled by hand first, so that a cancelled picker returning an empty string would be
        // noticed if it wiped the text.
        QLineEdit* city = edit(&dlg, "EditCity");
        city->setText(QStringLiteral("自填"));
        onNextModal([](QWidget* w) { click(w, "cmdCancel"); });
        click(&dlg, "cmdSelectArea");
        QCOMPARE(city->text(), QStringLiteral("自填")); // an empty result leaves the text

        onNextModal([](QWidget* w) {
            auto* provinces = w->findChild<DataGrid*>(QStringLiteral("DBGridProvince"));
            QVERIFY(provinces->locate(QStringLiteral("province"), QStringLiteral("江苏省")));
            auto* cities = w->findChild<DataGrid*>(QStringLiteral("DBGridCity"));
            QVERIFY(cities->locate(QStringLiteral("city"), QStringLiteral("南京市")));
            click(w, "cmdOK");
        });
        QTest::mouseDClick(city, Qt::LeftButton); // the city box opens the picker too
        QCOMPARE(city->text(), QStringLiteral("江苏省\\南京市"));

        // Switching the area back disables the picker but keeps the city already chosen.
        area->setCurrentIndex(0);
        QTest::mouseDClick(city, Qt::LeftButton); // disabled: no picker (it would block here)
        QCOMPARE(city->text(), QStringLiteral("江苏省\\南京市"));
    }

    void deleteRules_data()
    {
        QTest::addColumn<QString>("reference"); // a statement naming the bidder as ?, or empty
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // the last message shown
        QTest::addColumn<bool>("deleted");
        const QString ask = QStringLiteral("您确认删除选定信息[甲]吗？");
        // The question names the bidder in brackets. It is also the last text when a deletion
        // succeeds, so no closing message may follow it.
        QTest::newRow("answer no") << "" << int(QMessageBox::No) << ask << false;
        // The answer is Yes in the refused cases too, so the reference in the other table is what
        // keeps the bidder, not the clerk's answer.
        QTest::newRow("registered") << "Insert into TRegisterMain (DvpID, PubID) values (?, 1)" << int(QMessageBox::Yes)
                                    << QStringLiteral("选定受让人资料已经在报名信息中使用，不能删除！") << false;
        QTest::newRow("bought") << "Insert into TSaleSuccess (DvpID, PubID, SaleType) values (?, 1, 1)"
                                << int(QMessageBox::Yes)
                                << QStringLiteral("选定受让人资料已经在交易信息中使用，不能删除！") << false;
        // A bid alone does not protect a bidder: deletion goes ahead although TSaleDetailed refers
        // to it.
        QTest::newRow("only bid") << "Insert into TSaleDetailed (DvpID, PubID) values (?, 1)" << int(QMessageBox::Yes)
                                  << ask << true;
        QTest::newRow("free") << "" << int(QMessageBox::Yes) << ask << true;
    }
    void deleteRules()
    {
        QFETCH(QString, reference);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        const qint64 id = addBidder(QStringLiteral("甲"));
        sql(QStringLiteral("Insert into TBuyLinker (MainID, Name) values (?, '张三')"), {id});
        // The statement's placeholder receives the ID of the bidder just made, which is not known
        // when the data rows are built.
        if (!reference.isEmpty())
            sql(reference, {id});

        TfrmCLientList list(TfrmCLientList::Mode::Manage);
        QVERIFY(list.ReadyData());
        Prompt::queueAnswer(QMessageBox::StandardButton(answer));
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), message);
        QCOMPARE(count(QStringLiteral("TBuy")), deleted ? QStringLiteral("0") : QStringLiteral("1"));
        // Checked next to the table count because the list must drop the deleted row by itself,
        // without another ReadyData from the test.
        QCOMPARE(list.findChild<DataGrid*>(QStringLiteral("DBGridEh1"))->rowCount(), deleted ? 0 : 1);
        QCOMPARE(count(QStringLiteral("TBuyLinker")), QStringLiteral("1")); // contacts are never touched
    }

    void deleteReportsFailingCountsAndEmptyList()
    {
        addBidder(QStringLiteral("甲"));
        TfrmCLientList list(TfrmCLientList::Mode::Manage);
        QVERIFY(list.ReadyData());
        // Renamed after the list has loaded, so the missing table is met during the deletion. A
        // check that cannot be read must not pass for zero references, and the bidder stays.
        sql(QStringLiteral("Alter table TSaleSuccess rename to TSaleGone"));
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("删除受让人资料发生错误!"));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("1"));

        sql(QStringLiteral("Delete from TBuy"));
        // The rows were removed behind the list's back, so it has to reload before it can notice
        // that it is empty.
        QVERIFY(list.ReadyData());
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("没有可删除的信息！"));
        click(&list, "cmdEdit");
        QCOMPARE(Prompt::lastText(), QStringLiteral("没有资料可查看/修改！"));
    }

    // area is the index in cmbArea: 3 shows all, while 0 to 2 select the class given to addBidder
    // as its third argument. The expected names are listed in grid order.
    void searchAndAreaFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all areas") << "" << 3 << QStringList{u"O'Hara"_s, u"五成%股份"_s, u"甲_乙"_s, u"甲乙"_s};
        QTest::newRow("quote") << "'" << 3 << QStringList{u"O'Hara"_s};
        // Percent and underscore are wildcards in SQL LIKE. Taken as such they would match all
        // four bidders, but the search must treat them as plain characters and find one.
        QTest::newRow("percent") << "%" << 3 << QStringList{u"五成%股份"_s};
        QTest::newRow("underscore") << "_" << 3 << QStringList{u"甲_乙"_s};
        // The search also covers the code and ignores case: jy finds JY1 and JY2.
        QTest::newRow("by code") << "jy" << 3 << QStringList{u"甲_乙"_s, u"甲乙"_s};
        QTest::newRow("own city") << "" << 0 << QStringList{u"O'Hara"_s, u"甲乙"_s};
        QTest::newRow("other provinces") << "" << 1 << QStringList{u"五成%股份"_s};
        // Text and area narrow the result together: 甲 matches two bidders, and area 2 leaves one
        // of them.
        QTest::newRow("abroad and text") << "甲" << 2 << QStringList{u"甲_乙"_s};
    }
    void searchAndAreaFilter()
    {
        QFETCH(QString, search);
        QFETCH(int, area);
        QFETCH(QStringList, expected);
        addBidder(QStringLiteral("O'Hara"), QStringLiteral("A"), 0);
        addBidder(QStringLiteral("五成%股份"), QStringLiteral("B"), 1);
        addBidder(QStringLiteral("甲_乙"), QStringLiteral("JY1"), 2);
        addBidder(QStringLiteral("甲乙"), QStringLiteral("JY2"), 0);
        // Has the same name as a bidder but UserType 1. If the list did not filter by type, there
        // would be 5 rows below and a second 甲_乙 in the results.
        sql(QStringLiteral("Insert into TBuy (UserType, Name, Code) values (1, '甲_乙', 'C')")); // a consignor

        TfrmCLientList list(TfrmCLientList::Mode::Manage);
        QVERIFY(list.ReadyData());
        auto* grid = list.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
        QCOMPARE(grid->rowCount(), 4); // "全部" at start
        // The column stores a number and shows a label. Row 1 is 五成%股份 with class 1.
        QCOMPARE(grid->model()->displayText(1, grid->model()->columnOf(QStringLiteral("AreaClass"))),
                 QStringLiteral("国内其他地区"));

        edit(&list, "EditFind")->setText(search);
        auto* combo = list.findChild<QComboBox*>(QStringLiteral("cmbArea"));
        combo->setCurrentIndex(area);
        // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the signal is
        // sent by hand.
        emit combo->activated(area); // choosing an area re-runs the query
        QCOMPARE(names(grid), expected);
        // No message may appear, which for the search with a quote means the query did not break.
        QCOMPARE(Prompt::shown().size(), 0);
    }

    void pickVariants()
    {
        const qint64 a = addBidder(QStringLiteral("甲"), QStringLiteral("A"));
        const qint64 b = addBidder(QStringLiteral("乙"), QStringLiteral("B"));

        qint64 id = -1;
        QString name;
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("选择受让人信息"));
            for (const char* hidden : {"cmdAdd", "cmdEdit", "cmdDel", "cmdImport"})
                QVERIFY2(w->findChild<QPushButton*>(QLatin1String(hidden))->isHidden(), hidden);
            auto* grid = w->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
            // Row 1 is 乙, not the first row, so the returned ID proves that the current row was
            // used.
            grid->setCurrentRow(1);
            QTest::keyClick(grid->view(), Qt::Key_Return);
        });
        QVERIFY(TfrmCLientList::PickBidder(nullptr, id, name));
        QCOMPARE(id, b);
        QCOMPARE(name, QStringLiteral("乙"));

        onNextModal([](QWidget* w) {
            for (const char* shown : {"cmdAdd", "cmdEdit", "cmdDel", "cmdImport", "cmdSelect"})
                QVERIFY2(!w->findChild<QPushButton*>(QLatin1String(shown))->isHidden(), shown);
            click(w, "cmdSelect");
        });
        // No row is selected in this handler, so the choice falls on the first bidder, 甲.
        QVERIFY(TfrmCLientList::PickOrManageBidder(nullptr, id, name));
        QCOMPARE(id, a);

        // In manage mode Enter edits instead of choosing.
        TfrmCLientList manage(TfrmCLientList::Mode::Manage);
        QVERIFY(manage.ReadyData());
        QVERIFY(manage.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isHidden());
        QString editorTitle;
        onNextModal([&editorTitle](QWidget* w) {
            editorTitle = w->windowTitle();
            click(w, "cmdCancel");
        });
        QTest::keyClick(manage.findChild<DataGrid*>(QStringLiteral("DBGridEh1"))->view(), Qt::Key_Return);
        QCOMPARE(editorTitle, QStringLiteral("查看/修改竟买人信息"));
        // Enter opened the editor and did not count as a choice, so the list still reports itself
        // as cancelled.
        QVERIFY(manage.isCancelled());

        // "选中(&S)" on an empty list does nothing; leaving returns no choice.
        sql(QStringLiteral("Delete from TBuy"));
        id = -1;
        onNextModal([](QWidget* w) {
            click(w, "cmdSelect");
            QVERIFY(w->isVisible());
            // The list stays open after the empty selection, so it must be left explicitly for
            // PickBidder to return.
            click(w, "cmdExit");
        });
        QVERIFY(!TfrmCLientList::PickBidder(nullptr, id, name));
        // A pick without a choice leaves the caller's id as it was.
        QCOMPARE(id, qint64(-1));
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

QTEST_MAIN(TestBidder)
#include "tst_bidder.moc"
