/*
 * Drives a RegistrationsPage through its own widgets and then checks the grids, the database and
 * the files. Before each test, init builds a fresh folder with two registrations, and most tests
 * create their page on top of these. Questions are answered from a queue, so an answer has to be
 * queued before the click that raises the question. The registrations-changed flag lives outside
 * the page and is shared by the tests, which is why init takes it first.
 */
#include "tst_registration_fixture.h"

#include "registration/RegistrationData.h"
#include "registration/RegistrationsPage.h"
#include "registration/TfrmRegisterEdit.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>

#include <memory>

using namespace RegFix;
using namespace Qt::StringLiterals;

namespace {
// Values come out in the grid's row order, so comparing the list checks the sort order as well as
// the content.
QStringList column(const DataGrid* grid, const char* field)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->model()->value(r, QLatin1String(field)).toString();
    return out;
}

QString footer(const DataGrid* grid, const char* field)
{
    return grid->model()->footerText(grid->model()->columnOf(QLatin1String(field)));
}
} // namespace

// The registration page: query and footers, lower grids, refund and qualification, delete, the
// refresh on RegistrationsChanged and the editor it opens.
class TestRegistrationPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function. The folder has to exist before the first
    // insert, since the rows go into its database.
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // Clears a change left by an earlier test, which could otherwise make the next page
        // requery on its own.
        Registration::takeRegistrationsChanged();
        m_alice = RegTest::addBidder(u"Alice 拍卖行"_s, u"ALICE"_s);
        m_bob = RegTest::addBidder(u"Bob 投资"_s, u"BOB"_s);
        m_pub = addPub(u"2024-05"_s);
        m_lot = addLot(m_pub, 1, u"L-01"_s, u"一号商铺"_s, 1.25);
        // The richer of the two records: allPP is 0, and it gets a lot row and a joint bidder
        // below. Its earlier time puts it second in the grid.
        m_first = addReg({.bill = u"BM202405-0001"_s,
                          .dvp = m_alice,
                          .pub = m_pub,
                          .pubNo = u"2024-05"_s,
                          .hp = 8,
                          .deposit = 1.25,
                          .allPP = 0,
                          .time = u"2024-05-01 09:00:00"_s});
        // AllPP stays at its default of 1 and no detail rows are added, so the lower grids are
        // empty while this record is current.
        m_second = addReg({.bill = u"BM202405-0002"_s,
                           .dvp = m_bob,
                           .pub = m_pub,
                           .pubNo = u"2024-05"_s,
                           .hp = 9,
                           .deposit = 2.5,
                           .time = u"2024-05-02 09:00:00"_s});
        RegTest::sql(u"Insert into TRegisterResDetail (MainID, ResID, PMSort, ResCode, ResName, EarnestMoney) "
                     "values (?, ?, 1, 'L-01', '一号商铺', 1.25)"_s,
                     {m_first, m_lot});
        // Bob is the joint bidder here and also the main bidder of the second registration. A name
        // filter for Bob must still find only the second one.
        RegTest::sql(u"Insert into TRegisterUnionDetail (MainID, DvpID, DvpName) values (?, ?, 'Bob 投资')"_s,
                     {m_first, m_bob});
    }
    // Pages are locals of the test functions, so they are destroyed before the folder is released
    // here.
    void cleanup() { m_app.reset(); }

    void queryShowsFootersAndLowerGrids();
    void refundConfirmationWithDefaultFilter();
    void changeQualificationBothWays();
    void deleteRemovesRowFilesAndRequeries();
    void refreshesWhenRegistrationsChange();
    void editorIsModelessOnTopAndFreesItself();
    void pageAndEditorPictures();

private:
    std::unique_ptr<FreshAppFolder> m_app;
    // The ids are set again by each init, because each test starts with a new database.
    qint64 m_alice = -1, m_bob = -1, m_pub = -1, m_lot = -1, m_first = -1, m_second = -1;
};

// Follows one page through opening, moving between rows, typing a filter, picking a bidder and
// opening again. Each step relies on the filter boxes left by the one before.
void TestRegistrationPage::queryShowsFootersAndLowerGrids()
{
    RegistrationsPage page;
    QCOMPARE(page.cmbZGQRPrinted->currentText(), u"全部"_s);
    QCOMPARE(page.cmbBZJStu->currentText(), u"未退"_s);
    page.openPage();
    // The later registration comes first, so row 0 is m_second and row 1 is m_first in the checks
    // below.
    QCOMPARE(column(page.DBGridEh6, "BillID"), (QStringList{u"BM202405-0002"_s, u"BM202405-0001"_s}));
    QCOMPARE(footer(page.DBGridEh6, "BillID"), u"合计"_s);
    QCOMPARE(footer(page.DBGridEh6, "DvpName"), u"2 条"_s);
    // 1.25 + 2.5 = 3.75, shown with four decimals.
    QCOMPARE(footer(page.DBGridEh6, "Earnestmoney"), u"3.7500"_s);
    const RowSetModel* m = page.DBGridEh6->model();
    QCOMPARE(m->displayText(0, m->columnOf(u"AllPP"_s)), u"不限拍品"_s);
    QCOMPARE(m->displayText(1, m->columnOf(u"AllPP"_s)), u"指定拍品"_s);
    QCOMPARE(m->displayText(0, m->columnOf(u"CanBuy"_s)), u"正常"_s);
    QCOMPARE(m->displayText(0, m->columnOf(u"BZJStu"_s)), u"未退"_s);
    QCOMPARE(m->displayText(0, m->columnOf(u"ZGQRPrinted"_s)), u"未打印"_s);
    QCOMPARE(m->displayText(0, m->columnOf(u"Earnestmoney"_s)), u"2.5000"_s);

    // Moving to the row with lots and a joint bidder fills the lower grids.
    QVERIFY(page.DBGridRegRes->rowCount() == 0 && page.DBGridRegUnion->rowCount() == 0);
    page.DBGridEh6->setCurrentRow(1);
    QCOMPARE(column(page.DBGridRegRes, "ResName"), QStringList{u"一号商铺"_s});
    QCOMPARE(page.DBGridRegRes->model()->displayText(0, 2), u"1.2500"_s);
    QCOMPARE(column(page.DBGridRegUnion, "DvpName"), QStringList{u"Bob 投资"_s});

    // A typed filter runs on Enter; a quote finds nothing here and breaks nothing.
    RegTest::typeText(page.EditDvpName, u"'"_s);
    QTest::keyClick(page.EditDvpName, Qt::Key_Return);
    QCOMPARE(page.DBGridEh6->rowCount(), 0);
    QVERIFY(Prompt::shown().isEmpty());
    // Lower case still finds Alice, so the filter ignores case. Setting the text does not query by
    // itself; the click does.
    page.EditDvpName->setText(u"alice"_s);
    QTest::mouseClick(page.cmdQuery, Qt::LeftButton);
    QCOMPARE(column(page.DBGridEh6, "BillID"), QStringList{u"BM202405-0001"_s});
    // The picker (select-only) puts the chosen bidder's name into the box and queries.
    const qint64 bob = m_bob;
    // The handler is registered before the click because the picker is modal: the click does not
    // return until the picker has closed.
    RegTest::onNextModal([bob](QWidget* w) {
        QVERIFY(w->findChild<QPushButton*>(u"cmdAdd"_s)->isHidden());
        auto* grid = w->findChild<DataGrid*>(u"DBGridEh1"_s);
        QVERIFY(grid && grid->locate(u"ID"_s, bob));
        RegTest::click(w, "cmdSelect");
    });
    QTest::mouseClick(page.cmdSelDvp, Qt::LeftButton);
    QCOMPARE(page.EditDvpName->text(), u"Bob 投资"_s);
    QCOMPARE(column(page.DBGridEh6, "BillID"), QStringList{u"BM202405-0002"_s});
    // Opening the page again ignores the boxes: only the deposit filter applies.
    page.openPage();
    // EditDvpName still holds Bob's name, yet both registrations are back.
    QCOMPARE(page.DBGridEh6->rowCount(), 2);
}

// Refunds m_first and follows it out of the default list, which shows unrefunded deposits, and
// back in through the combo.
void TestRegistrationPage::refundConfirmationWithDefaultFilter()
{
    RegistrationsPage page;
    page.openPage();
    QVERIFY(page.DBGridEh6->locate(u"ID"_s, m_first));
    QVERIFY(page.cmdBZJBack->isEnabled());

    // No keeps everything as it is.
    Prompt::queueAnswer(QMessageBox::No);
    QTest::mouseClick(page.cmdBZJBack, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"您确认选定报名记录已退保证金（或因落锤后放弃成交而不需退保证金）吗？"_s);
    // The count comes from the database, so it proves that nothing was written, whatever the grid
    // shows.
    QCOMPARE(count(u"TRegisterMain where BZJStu=1"_s), 0);

    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdBZJBack, Qt::LeftButton);
    QCOMPARE(count(u"TRegisterMain where BZJStu=1 and ID=?"_s, {m_first}), 1);
    // The row stays until the next query, now refunded, and the button is off for it.
    QCOMPARE(page.currentId(), m_first);
    QCOMPARE(page.DBGridEh6->rowCount(), 2);
    QVERIFY(!page.cmdBZJBack->isEnabled());
    QCOMPARE(page.DBGridEh6->model()->displayText(page.DBGridEh6->currentRow(),
                                                  page.DBGridEh6->model()->columnOf(u"BZJStu"_s)),
             u"已退"_s);
    // The button follows the current row: off for the refunded record, on again for the one still
    // unrefunded.
    page.DBGridEh6->locate(u"ID"_s, m_second);
    QVERIFY(page.cmdBZJBack->isEnabled());

    // This query applies the default "未退" filter, so the refunded row drops out now and not at the
    // moment of the refund.
    QTest::mouseClick(page.cmdQuery, Qt::LeftButton);
    QCOMPARE(column(page.DBGridEh6, "BillID"), QStringList{u"BM202405-0002"_s});
    // "已退" in the combo shows it again.
    page.cmbBZJStu->setCurrentIndex(1);
    page.cmdQueryClick();
    QCOMPARE(column(page.DBGridEh6, "BillID"), QStringList{u"BM202405-0001"_s});
    QVERIFY(!page.cmdBZJBack->isEnabled());
}

// The same button works both ways, and its question depends on the current value: CanBuy 1 asks
// about cancelling, 0 about restoring. Two clicks with Yes therefore take m_second from 1 to 0 and
// back to 1.
void TestRegistrationPage::changeQualificationBothWays()
{
    RegistrationsPage page;
    page.openPage();
    QVERIFY(page.DBGridEh6->locate(u"ID"_s, m_second));
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdChangeCanBuy, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"您确认取消选定报名记录的竞买资格吗？"_s);
    QCOMPARE(TDM::GetDataBySQL(u"Select CanBuy from TRegisterMain where ID=?"_s, {m_second}), u"0"_s);
    QCOMPARE(page.DBGridEh6->model()->displayText(page.DBGridEh6->currentRow(),
                                                  page.DBGridEh6->model()->columnOf(u"CanBuy"_s)),
             u"取消"_s);
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdChangeCanBuy, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"您确认恢复选定报名记录的竞买资格吗？"_s);
    QCOMPARE(TDM::GetDataBySQL(u"Select CanBuy from TRegisterMain where ID=?"_s, {m_second}), u"1"_s);

    // A failing write says so and changes nothing on screen.
    RegTest::sql(u"Create trigger refuse before update on TRegisterMain begin select raise(abort, 'no'); end"_s);
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdChangeCanBuy, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"存储数据发生错误，变更资格失败！"_s);
    QCOMPARE(page.DBGridEh6->currentValue(u"CanBuy"_s).toInt(), 1);
}

// Covers a delete that works, one the database refuses, and one with no row to delete, in that
// order on the same page.
void TestRegistrationPage::deleteRemovesRowFilesAndRequeries()
{
    RegistrationsPage page;
    // The files are written first and checked for success, so their absence after the delete shows
    // that the delete removed them.
    const QStringList files{Registration::noticePath(m_first), Registration::picturePath(m_first, 1),
                            Registration::picturePath(m_first, 2)};
    for (const QString& f : files)
        QVERIFY(writeFile(f, jpeg({8, 8}, Qt::red)));

    // The page was never opened here, so the combo is set by hand and the query is called
    // directly.
    page.cmbBZJStu->setCurrentIndex(Registration::kAllStates);
    page.cmdQueryClick();
    QVERIFY(page.DBGridEh6->locate(u"ID"_s, m_first));
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdDelReg, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"您确认删除选定报名信息[BM202405-0001]吗？"_s);
    // Just the question was shown: a delete that works gives no further message.
    QCOMPARE(Prompt::shown().size(), 1);
    for (const QString& f : files)
        QVERIFY2(!QFile::exists(f), qPrintable(f));
    QCOMPARE(count(u"TRegisterMain"_s), 1);
    QCOMPARE(count(u"TRegisterResDetail"_s), 0);
    QCOMPARE(count(u"TRegisterUnionDetail"_s), 0);
    QCOMPARE(column(page.DBGridEh6, "BillID"), QStringList{u"BM202405-0002"_s});

    // A refused delete keeps the row and says why.
    RegTest::sql(u"Create trigger refuse before delete on TRegisterMain begin select raise(abort, 'no'); end"_s);
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page.cmdDelReg, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"可能该信息已经被使用，不能删除！"_s);
    QCOMPARE(count(u"TRegisterMain"_s), 1);

    // No announcement number matches, so the grid is empty. The click then ends in a notice
    // instead of the question, and no answer needs to be queued.
    page.EditPubNo->setText(u"none"_s);
    page.cmdQueryClick();
    QTest::mouseClick(page.cmdDelReg, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"没有可删除的信息！"_s);
}

void TestRegistrationPage::refreshesWhenRegistrationsChange()
{
    RegistrationsPage page;
    page.openPage();
    QCOMPARE(page.DBGridEh6->rowCount(), 2);
    // Written behind the page's back with plain SQL, so the grid learns of it only through the
    // flag set below.
    addReg({.bill = u"BM202405-0003"_s, .dvp = m_bob, .pub = m_pub, .time = u"2024-05-03 09:00:00"_s});
    page.EditDvpName->setText(u"bob"_s); // the refresh uses the filter bar as it stands
    Registration::setRegistrationsChanged();
    // QTRY_VERIFY keeps the event loop running until the page has taken the flag. A plain QVERIFY
    // would fail at once.
    QTRY_VERIFY(!Registration::registrationsChanged());
    // BM202405-0001 stays out although Bob is its joint bidder: the filter looks at the main
    // bidder.
    QCOMPARE(column(page.DBGridEh6, "BillID"), (QStringList{u"BM202405-0003"_s, u"BM202405-0002"_s}));
    QVERIFY(page.TimerReg->isActive());
}

// Opens two editors from one page, checks that they are separate windows, then closes each and
// waits for it to be deleted.
void TestRegistrationPage::editorIsModelessOnTopAndFreesItself()
{
    RegistrationsPage page;
    page.show();
    // The click position below comes from the view's layout, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.openPage();
    // A double click on a row opens that registration; "新增(&A)" a new one; both stay open.
    const QPoint at = page.DBGridEh6->view()->visualRect(page.DBGridEh6->model()->index(0, 1)).center();
    QTest::mouseClick(page.DBGridEh6->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page.DBGridEh6->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(page.cmdAddReg, Qt::LeftButton);
    const QList<TfrmRegisterEdit*> editors = page.findChildren<TfrmRegisterEdit*>();
    QCOMPARE(editors.size(), 2);
    // The order of findChildren is not relied on; isNewRegistration tells the two apart. QPointer
    // turns null when its object is deleted, so the test can watch for that without touching a
    // dead pointer.
    QPointer<TfrmRegisterEdit> existing = editors[0]->isNewRegistration() ? editors[1] : editors[0];
    QPointer<TfrmRegisterEdit> fresh = editors[0]->isNewRegistration() ? editors[0] : editors[1];
    QCOMPARE(existing->record().ID, m_second);
    QCOMPARE(existing->windowTitle(), u"查看/修改报名信息"_s);
    for (TfrmRegisterEdit* e : editors) {
        QVERIFY(e->isVisible() && e->isWindow() && !e->isModal());
        QVERIFY(e->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // The page itself does not reload for an editor.
    QVERIFY(!Registration::registrationsChanged());

    existing->close();
    // Deletion may come after close returns, so the check waits with the event loop running.
    QTRY_VERIFY(existing.isNull());
    // The new registration asks before it closes. No must leave it open, and Yes through the
    // cancel button must free it.
    Prompt::queueAnswer(QMessageBox::No);
    fresh->close();
    QCOMPARE(Prompt::lastText(), u"您确认退出吗，可能有数据还没有保存？"_s);
    QVERIFY(fresh->isVisible());
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(fresh->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(fresh.isNull());
}

// Not a check: with ARV_GRAB_DIR set, saves the page and the editor as PNG files for a look.
void TestRegistrationPage::pageAndEditorPictures()
{
    // Without the variable the pictures go here and are removed when the test ends.
    QTemporaryDir own; // ARV_GRAB_DIR keeps the pictures for a look
    const QString out = qEnvironmentVariable("ARV_GRAB_DIR", own.path());
    const qint64 carol = RegTest::addBidder(u"深圳市前海联合置业发展有限公司"_s, u"SZQH"_s);
    // Odd numbers go to carol and even ones to Alice. 3, 6 and 9 are limited to chosen lots, and 5
    // has lost its qualification. Staying below 10 keeps the bill numbers and dates at their fixed
    // width.
    for (int i = 3; i <= 9; ++i)
        addReg({.bill = u"BM202405-000"_s + QString::number(i),
                .dvp = i % 2 ? carol : m_alice,
                .pub = m_pub,
                .pubNo = u"2024-05"_s,
                .hp = 10 + i,
                .deposit = 0.5 * i,
                .allPP = i % 3 ? 1 : 0,
                .canBuy = i == 5 ? 0 : 1,
                .time = u"2024-05-0"_s + QString::number(i) + u" 10:30:00"_s});
    RegistrationsPage page;
    page.resize(1180, 640);
    page.show();
    page.openPage();
    // Picks the record with a lot and a joint bidder, so the lower grids are filled in the
    // picture.
    page.DBGridEh6->locate(u"ID"_s, m_first);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.grab().save(out + u"/registrations_page.png"_s));

    // The lambda runs on the spot and returns the JPEG bytes. The card is on disk before the
    // editor opens for the same registration.
    QVERIFY(writeFile(Registration::picturePath(m_first, 1), [] {
        QImage card(856, 540, QImage::Format_RGB32);
        card.fill(QColor(0xdde8f0));
        QPainter p(&card);
        p.fillRect(40, 60, 200, 260, QColor(0x8899aa));
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPixelSize(40);
        p.setFont(f);
        p.drawText(300, 120, u"姓名 张三"_s);
        p.drawText(300, 200, u"公民身份号码"_s);
        // Painting has to be finished before the image is saved.
        p.end();
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        card.save(&b, "JPG");
        return bytes;
    }()));
    auto* editor = TfrmRegisterEdit::EditRegistration(&page, m_first);
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(editor->grab().save(out + u"/registration_editor.png"_s));
    // Queued ahead in case closing raises a question.
    Prompt::queueAnswer(QMessageBox::Yes);
    editor->close();
}

// The test class is declared in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestRegistrationPage)
#include "tst_registration_page.moc"
