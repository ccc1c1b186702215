/*
 * Tests the consignor editor, the consignor list and its picker by driving the real dialogs
 * through their object names. Each test gets a new FreshAppFolder with an empty TBuy, adds rows
 * through sql or addProvider, then types and clicks as a clerk would. Results are checked in three
 * places: the widgets, the prompts recorded by Prompt, and the stored rows. Answers to questions
 * and actions on modal dialogs must be queued before the call that needs them, because that call
 * does not return until the dialog is closed.
 */
#include "../support/FreshAppFolder.h"

#include "catalogue/ProviderData.h"
#include "catalogue/TfrmProvider.h"
#include "catalogue/TfrmProviderList.h"
#include "common/Pinyin.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/SortToggle.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A failing statement marks the test as failed with the database's error text. QVERIFY2 returns
// only from this helper, so the calling test continues.
void sql(const QString& statement, const SqlParams& params = {})
{
    QString error;
    QVERIFY2(Db::exec(statement, params, &error), qPrintable(error));
}

// Adds a row with UserType 1, the kind the consignor list shows, with contact and telephone
// filled, and returns its new ID for use in lots or comparisons.
qint64 addProvider(const QString& name, const QString& code = QString())
{
    QVariant id;
    Db::exec(QStringLiteral("Insert into TBuy (UserType, Name, Code, LinkName, Tel) values (1, ?, ?, '联系人', '1')"),
             {name, code}, nullptr, &id);
    return id.toLongLong();
}

// Types text the way an input method commits it, one character at a time (QTest's key clicks know
// only ASCII).
void typeText(QWidget* box, const QString& text)
{
    // sendEvent delivers at once, so the box holds the whole text on return. Text goes in at the
    // cursor and is added to what is there, and each QChar is sent alone, so the characters must
    // fit in one UTF-16 unit.
    for (QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(box, &commit);
    }
}

// The argument is whatever follows "from", so it may carry a condition, as in "TBuy where
// UserType=1". The number comes back as text, hence comparisons with "1" and "0".
QString count(const QString& from)
{
    return TDM::GetDataBySQL(QStringLiteral("Select count(*) from ") + from);
}

// Runs `drive` on the modal dialog that the next exec() opens.
void onNextModal(std::function<void(QWidget*)> drive)
{
    // A zero timer fires once an event loop runs, here the one inside exec(), when the dialog is
    // already active. The lambda keeps its own copy of drive, since the parameter is gone by then.
    // drive has to close the dialog, or exec() would not return.
    QTimer::singleShot(0, qApp, [drive] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        drive(w);
    });
}

void click(QWidget* parent, const char* button)
{
    auto* b = parent->findChild<QPushButton*>(QLatin1String(button));
    // Names the button in the failure message, so a renamed widget is easy to find.
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The name must match the widget's object name exactly; findChild returns null for an unknown one.
QLineEdit* edit(QWidget* parent, const char* name)
{
    return parent->findChild<QLineEdit*>(QLatin1String(name));
}
} // namespace

// Consignors: the editor's code refill and checks, the delete rules, search and the picker.
class TestProvider : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The folder comes first, since the dialogs and helpers work on its database. init runs
        // before every data row as well, so rows never see each other's consignors.
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // The sort direction is shared by the whole program, so a click in an earlier test would
        // otherwise decide what the first click does here.
        SortToggle::reset();
    }
    // Dialogs are locals of the test functions and are already destroyed when the folder goes.
    void cleanup() { m_app.reset(); }

    void codeRefillsOnEveryNameChangeAndKeepsOverwrite()
    {
        TfrmProvider dlg;
        // -1 asks for a new record; a real ID loads that row for editing, as further down.
        QVERIFY(dlg.ReadyData(-1));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("新增拍品提供方信息"));
        QLineEdit* name = edit(&dlg, "EditName");
        QLineEdit* code = edit(&dlg, "EditCode");
        typeText(name, QStringLiteral("北京拍卖"));
        QCOMPARE(code->text(), QStringLiteral("BJPM"));

        // The refill has left BJPM in the box, and typing would be added to it.
        code->clear();
        typeText(code, QStringLiteral("bj-01"));
        QCOMPARE(code->text(), QStringLiteral("bj-01"));

        // Contact and one telephone number are the least that saving accepts besides the name.
        edit(&dlg, "EditLinkName")->setText(QStringLiteral("王五"));
        edit(&dlg, "EditMobile")->setText(QStringLiteral("13900000000"));
        QVERIFY(dlg.SaveData());
        const qint64 id = dlg.savedId();
        QVERIFY(id > 0);
        RowSet rs;
        QVERIFY(Db::load(rs, QStringLiteral("Select UserType, Code, SFCode from TBuy where ID=?"), {id}));
        QCOMPARE(rs.value(0, 0).toInt(), 1);
        // The code as typed is stored; saving does not put the initials back.
        QCOMPARE(rs.value(0, 1).toString(), QStringLiteral("bj-01"));
        QCOMPARE(rs.value(0, 2).toString(), QStringLiteral(" ")); // empty identity number

        // Reopened: the stored code shows, not the initials of the name; the next name change refills.
        TfrmProvider again;
        QVERIFY(again.ReadyData(id));
        QCOMPARE(again.windowTitle(), QStringLiteral("查看/修改拍品提供方信息"));
        QCOMPARE(edit(&again, "EditCode")->text(), QStringLiteral("bj-01"));
        // The single space stored for an empty identity number is shown as an empty box again.
        QCOMPARE(edit(&again, "EditSFCode")->text(), QString());
        // The letter lands behind the loaded name, giving 北京拍卖A. Its initials BJPMA replace the
        // stored bj-01, although that code had been typed by hand.
        typeText(edit(&again, "EditName"), QStringLiteral("A"));
        QCOMPARE(edit(&again, "EditCode")->text(), QStringLiteral("BJPMA"));
        // Ties the refill to the shared function, so the editor cannot drift away from it.
        QCOMPARE(edit(&again, "EditCode")->text(), HanziInitials(edit(&again, "EditName")->text()));
    }

    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        const QString noName = QStringLiteral("拍品提供方名称不能为空！");
        const QString noLink = QStringLiteral("联系人名称不能为空！");
        const QString noPhone = QStringLiteral("办公电话与移动电话至少有一个不能为空！");
        // All checks would fail here, and only the message about the name may appear.
        QTest::newRow("everything empty") << ""
                                          << ""
                                          << ""
                                          << "" << noName << "EditName";
        // Contact and telephone are valid, so the two spaces alone cause the refusal: a blank name
        // counts as empty.
        QTest::newRow("blank name") << "  "
                                    << "王五"
                                    << "1"
                                    << "" << noName << "EditName";
        // The telephone is missing too, which shows that the contact is checked first.
        QTest::newRow("no contact") << "甲"
                                    << ""
                                    << ""
                                    << "" << noLink << "EditLinkName";
        // The focus goes to the contact box, not to one of the telephone boxes.
        QTest::newRow("no telephone") << "甲"
                                      << "王五"
                                      << ""
                                      << "" << noPhone << "EditLinkName";
        // This row and the next show that either number is enough alone.
        QTest::newRow("office only") << "甲"
                                     << "王五"
                                     << "010-1"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("mobile only") << "甲"
                                     << "王五"
                                     << ""
                                     << "139"
                                     << ""
                                     << "";
    }
    void checksRunInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, linkName);
        QFETCH(QString, tel);
        QFETCH(QString, mobile);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TfrmProvider dlg;
        QVERIFY(dlg.ReadyData(-1));
        dlg.show();
        // focusWidget() is null while no window of the program is active, so the focus check needs
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        edit(&dlg, "EditName")->setText(name);
        edit(&dlg, "EditLinkName")->setText(linkName);
        edit(&dlg, "EditTel")->setText(tel);
        edit(&dlg, "EditMobile")->setText(mobile);
        click(&dlg, "cmdSave");
        // An empty message marks the rows that must save: no prompt, dialog accepted and one
        // consignor stored.
        if (message.isEmpty()) {
            QCOMPARE(Prompt::shown().size(), 0);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(count(QStringLiteral("TBuy where UserType=1")), QStringLiteral("1"));
            return;
        }
        // Exactly one prompt means that checking stops at the first failure.
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::lastText(), message);
        QVERIFY(dlg.isVisible());
        QCOMPARE(QApplication::focusWidget(), edit(&dlg, qPrintable(focus)));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("0"));
    }

    void postingErrorKeepsEditorOpen()
    {
        // The database refuses this code; the editor itself compares none.
        sql(QStringLiteral("Create trigger refuse_code before insert on TBuy when NEW.Code = 'DUP' "
                           "begin select raise(abort, 'duplicate'); end"));
        // The trigger aborts only for the code DUP, so the corrected code passes later without
        // dropping it.
        TfrmProvider dlg;
        QVERIFY(dlg.ReadyData(-1));
        dlg.show();
        edit(&dlg, "EditName")->setText(QStringLiteral("甲"));
        // Set after the name, because a change of name can refill the code.
        edit(&dlg, "EditCode")->setText(QStringLiteral("DUP"));
        edit(&dlg, "EditLinkName")->setText(QStringLiteral("王五"));
        edit(&dlg, "EditTel")->setText(QStringLiteral("1"));
        click(&dlg, "cmdSave");
        // The trigger's own text, "duplicate", is not shown; the clerk reads that the code must be
        // unique.
        QCOMPARE(Prompt::lastText(), QStringLiteral("编码必须是唯一的！"));
        QVERIFY(dlg.isVisible());
        QCOMPARE(edit(&dlg, "EditCode")->text(), QStringLiteral("DUP"));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("0"));

        // Corrected by the clerk, the same dialog saves as a new row.
        edit(&dlg, "EditCode")->setText(QStringLiteral("J"));
        click(&dlg, "cmdSave");
        // The failed attempt must leave the dialog able to insert; the count of 1 below shows that
        // only the second attempt stored a row.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("1"));
    }

    void deleteRefusedWhileALotNamesTheConsignor()
    {
        const qint64 id = addProvider(QStringLiteral("华东资产"), QStringLiteral("HDZC"));
        // ProvID is the link that blocks the deletion.
        sql(QStringLiteral("Insert into TRes (PubID, ResCode, ProvID) values (1, 'L1', ?)"), {id});
        TfrmProviderList list(false);
        QVERIFY(list.ReadyData());

        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        Prompt::queueAnswer(QMessageBox::No);
        click(&list, "cmdDel");
        QCOMPARE(Prompt::shown().at(0).text, QStringLiteral("您确认删除选定信息[华东资产]吗？"));
        QCOMPARE(Prompt::shown().size(), 1); // "No" stops before anything is counted

        Prompt::queueAnswer(QMessageBox::Yes);
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("选定拍品提供方资料已经在拍品管理中使用，不能删除！"));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("TRes")), QStringLiteral("1"));

        // With the lot gone nothing refers to the consignor, and the same steps now delete it.
        sql(QStringLiteral("Delete from TRes"));
        // Drops the earlier prompts, so the size checked below counts this click only.
        Prompt::clear();
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&list, "cmdDel");
        QCOMPARE(Prompt::shown().size(), 1); // only the question
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("0"));
        // The grid must follow the deletion without being reopened; the two clicks below rely on
        // the empty list.
        QCOMPARE(list.findChild<DataGrid*>(QStringLiteral("DBGridEh1"))->rowCount(), 0);

        // No answer is queued, since an empty list is reported before any question is asked.
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("没有可删除的信息！"));
        click(&list, "cmdEdit");
        QCOMPARE(Prompt::lastText(), QStringLiteral("没有资料可查看/修改！"));
    }

    void deleteReportsAFailingCount()
    {
        addProvider(QStringLiteral("华东资产"));
        TfrmProviderList list(false);
        QVERIFY(list.ReadyData());
        // Renamed after the list has loaded, so the failure comes from looking for lots that use
        // the consignor. When that cannot be answered, the consignor must stay.
        sql(QStringLiteral("Alter table TRes rename to TResGone"));
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&list, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("删除拍品提供方资料发生错误!"));
        QCOMPARE(count(QStringLiteral("TBuy")), QStringLiteral("1"));
    }

    void searchTakesQuotesAndWildcardsLiterally_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty lists all") << ""
                                         << QStringList{u"O'Neil拍行"_s, u"百分百%资产"_s, u"甲_乙公司"_s,
                                                        u"甲乙公司"_s, u"丙"_s};
        // Pasted unescaped into the statement, a single quote would end the string early and break
        // the query.
        QTest::newRow("quote") << "'" << QStringList{u"O'Neil拍行"_s};
        // As a wildcard this would match all five names; taken literally it fits only the one
        // containing it.
        QTest::newRow("percent") << "%" << QStringList{u"百分百%资产"_s};
        // In a LIKE pattern an underscore stands for any one character, so unescaped it would also
        // list all five.
        QTest::newRow("underscore") << "_" << QStringList{u"甲_乙公司"_s};
        QTest::newRow("contains") << "乙公" << QStringList{u"甲_乙公司"_s, u"甲乙公司"_s};
        // Lower case finds the code ZZ, so the search covers codes and ignores case.
        QTest::newRow("by code") << "zz" << QStringList{u"丙"_s};
        QTest::newRow("nothing") << "无此" << QStringList{};
    }
    void searchTakesQuotesAndWildcardsLiterally()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        addProvider(QStringLiteral("O'Neil拍行"), QStringLiteral("A1"));
        addProvider(QStringLiteral("百分百%资产"), QStringLiteral("A2"));
        addProvider(QStringLiteral("甲_乙公司"), QStringLiteral("A3"));
        addProvider(QStringLiteral("甲乙公司"), QStringLiteral("A4"));
        addProvider(QStringLiteral("丙"), QStringLiteral("ZZ"));
        // A bidder with a matching name stays out of the consignor list.
        sql(QStringLiteral("Insert into TBuy (UserType, Name, Code) values (0, '甲_乙公司', 'A0')"));

        TfrmProviderList list(false);
        QVERIFY(list.ReadyData());
        typeText(edit(&list, "EditFind"), search);
        // Typing alone is not relied on; Enter starts the search.
        QTest::keyClick(edit(&list, "EditFind"), Qt::Key_Return);
        // Neither a special character nor a search without a match may raise a message.
        QCOMPARE(Prompt::shown().size(), 0);
        const auto* grid = list.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << grid->model()->value(r, QStringLiteral("Name")).toString();
        // The codes A1 to A4 and ZZ follow the order of insertion, so the expected lists keep that
        // order.
        QCOMPARE(shown, names); // ordered by code
    }

    void pickerReturnsTheChosenConsignor()
    {
        // Added first but with the later code, so the order of insertion differs from the order by
        // code.
        addProvider(QStringLiteral("乙"), QStringLiteral("B"));
        const qint64 a = addProvider(QStringLiteral("甲"), QStringLiteral("A"));

        // Manage mode hides the choose button; picker mode shows it with its own caption.
        TfrmProviderList manage(false);
        QCOMPARE(manage.windowTitle(), QStringLiteral("拍品提供方(委托人)信息管理"));
        // isHidden() is used because this window is never shown: isVisible() would be false for
        // every button, hidden on purpose or not.
        QVERIFY(manage.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isHidden());
        QVERIFY(manage.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());

        qint64 id = -1;
        QString name;
        // Has to be queued before Pick, which blocks until this function has chosen a row.
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("选择拍品提供方信息"));
            auto* grid = w->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
            QCOMPARE(grid->rowCount(), 2);
            // A title click sorts through the shared toggle: the first click of a run ascends.
            QHeaderView* header = grid->view()->horizontalHeader();
            const int col = grid->model()->columnOf(QStringLiteral("Name"));
            // Header clicks are received by the viewport. The point lies 5 pixels into the Name
            // section, at half the header's height.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
            QVERIFY(SortToggle::flag());
            // Row 0 has to be 甲 after the sort; its ID is compared once Pick returns.
            grid->setCurrentRow(0);
            QTest::keyClick(grid->view(), Qt::Key_Return); // Enter chooses
        });
        QVERIFY(TfrmProviderList::Pick(nullptr, id, name));
        QCOMPARE(id, a);
        QCOMPARE(name, QStringLiteral("甲"));

        onNextModal([](QWidget* w) { click(w, "cmdExit"); });
        // The first Pick left the ID of 甲 here. Going back to -1 makes it visible that a cancelled
        // Pick leaves the caller's value alone.
        id = -1;
        QVERIFY(!TfrmProviderList::Pick(nullptr, id, name));
        QCOMPARE(id, qint64(-1));
    }

private:
    // Held by pointer so that init can build a new folder for each test and cleanup can remove it.
    std::unique_ptr<FreshAppFolder> m_app;
};

QTEST_MAIN(TestProvider)
#include "tst_provider.moc"
