/*
 * Drives the registration edit form through its own widgets, as a clerk would, and checks the
 * result in the form, the database rows and the small files it exchanges with other screens.
 * Before each test, init() builds a new application folder with two bidders, two announcements and
 * three lots, and fixes the clock. Each test then gets its form from open(), which keeps it in
 * m_editor until the next open() or cleanup(). Modal pickers, questions and file choices are
 * answered in advance: the answer is queued first, then the click that needs it is sent.
 */
#include "tst_registration_fixture.h"

#include "catalogue/TfrmPubSelect.h"
#include "common/AnsiText.h"
#include "common/Clock.h"
#include "platform/Shell.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationLinks.h"
#include "registration/TfrmPubResSelect.h"
#include "registration/TfrmRegisterEdit.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using namespace RegFix;
using namespace Qt::StringLiterals;

namespace {
// Chooses the row whose ID is `id` in the modal list that the next exec() opens.
void chooseInNextList(qint64 id)
{
    // The id is captured by value because the lambda runs later, when this function has already
    // returned.
    RegTest::onNextModal([id](QWidget* w) {
        auto* grid = w->findChild<DataGrid*>(u"DBGridEh1"_s);
        QVERIFY(grid);
        QVERIFY(grid->locate(u"ID"_s, id));
        RegTest::click(w, "cmdSelect");
    });
}

// Returns one field of every row as text, in the grid's row order, so a comparison checks the
// order as well as the values. Numbers appear in their short form: a deposit of 2.0 is compared as
// "2".
QStringList column(const DataGrid* grid, const char* field)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->model()->value(r, QLatin1String(field)).toString();
    return out;
}

// The read result is not checked here. If nothing is read into the text it stays empty, and the
// caller's comparison fails.
QString readText(const QString& path)
{
    QString text;
    readAnsiTextFile(path, &text);
    return text;
}
} // namespace

// The registration editor: opening, the save with its checks and questions, paddle, joint bidders,
// lots, the self-selection hand-off and the identity pictures.
class TestRegistrationEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, so no test depends on rows or files of
    // another.
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // The main window's link: the announcement button opens the catalogue's picker. The
        // self-selection screen is the projection's (tested there): without it the button is off.
        setRegistrationLinks({.pickAnnouncement = &TfrmPubSelect::Execute, .showSelfSelection = {}});
        // The return value is dropped on purpose: the call uses up a change mark left by an
        // earlier test, so that a later registrationsChanged() speaks for the save made in this
        // one.
        Registration::takeRegistrationsChanged();
        // The expected registration time and the 202405 in the expected bill numbers match this
        // fixed moment.
        Clock::set(QDateTime(QDate(2024, 5, 20), QTime(10, 11, 12)));
        m_main = RegTest::addBidder(u"华东置业"_s, u"HDZY"_s);
        m_partner = RegTest::addBidder(u"西城投资"_s, u"XCTZ"_s);
        m_pub = addPub(u"2024-05"_s);
        m_otherPub = addPub(u"2024-06"_s);
        // Sale order differs from the code order: the chooser lists by sale order.
        m_lots = {addLot(m_pub, 3, u"L-A"_s, u"甲地块"_s, 1.5), addLot(m_pub, 1, u"L-B"_s, u"乙地块"_s, 4.25),
                  addLot(m_pub, 2, u"L-C"_s, u"丙地块"_s, 2.0)};
    }
    // Runs after each test, also when a check has failed. The form goes first, while the folder it
    // works with still exists. The shell hook must go because identityPictures() installs one that
    // refers to a local list.
    void cleanup()
    {
        m_editor.reset();
        m_app.reset();
        Clock::reset();
        Shell::setHook({});
    }

    void opensNewAndExisting();
    void saveChecksAndDepositQuestion();
    void freePaddleChoiceWired();
    void jointBidders();
    void lotChooser();
    void paddleFromSelfSelectionScreen();
    void identityPictures();
    void pickerButtonsShowTheirText();

private:
    TfrmRegisterEdit* open(qint64 id);

    std::unique_ptr<FreshAppFolder> m_app;
    // Declared after m_app so that it is also destroyed before it, the same order as in cleanup().
    std::unique_ptr<TfrmRegisterEdit> m_editor;
    qint64 m_main = -1, m_partner = -1, m_pub = -1, m_otherPub = -1;
    // Filled in the order of creation: 0 is L-A (sale order 3, deposit 1.5), 1 is L-B (sale order
    // 1, 4.25), 2 is L-C (sale order 2, 2.0). By sale order they read L-B, L-C, L-A.
    QList<qint64> m_lots;
};

// Opens the form for a stored registration, or for a new one when id is -1. Returns null if
// ReadyData() refuses the id or the window does not become active. m_editor owns the form, so a
// pointer from an earlier call is dead once this one has run.
TfrmRegisterEdit* TestRegistrationEditor::open(qint64 id)
{
    m_editor = std::make_unique<TfrmRegisterEdit>();
    if (!m_editor->ReadyData(id))
        return nullptr;
    m_editor->show();
    m_editor->activateWindow();
    if (!QTest::qWaitForWindowActive(m_editor.get()))
        return nullptr;
    return m_editor.get();
}

void TestRegistrationEditor::opensNewAndExisting()
{
    // Number 0002 exists while 0001 is free. The new form must propose 0003, so numbering goes on
    // from the highest number and does not fill gaps.
    addReg({.bill = u"BM202405-0002"_s});
    QVERIFY(writeFile(Registration::selectedPaddlePath(), "12\r\n"));
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    // A choice left by an earlier editor is not this one's.
    QVERIFY(!QFile::exists(Registration::selectedPaddlePath()));
    QCOMPARE(e->windowTitle(), u"新增报名信息"_s);
    QCOMPARE(e->EditBillID->text(), u"BM202405-0003"_s);
    QCOMPARE(e->EditRegTime->text(), u"2024-05-20 10:11:12"_s);
    QCOMPARE(e->EditEarnestmoney->text(), u"0.0000"_s);
    QVERIFY(e->EditHPCode->text().isEmpty());
    QVERIFY(e->chkAllPP->isChecked());
    // With all lots taken there is nothing to pick, so the lot group is disabled while chkAllPP is
    // ticked.
    QVERIFY(!e->GroupBoxRes->isEnabled());
    QVERIFY(!e->cmdSelfSelect->isEnabled());
    QVERIFY(e->cmdSave->isVisible());
    QVERIFY(e->DBGridRes->rowCount() == 0 && e->DBGridUnion->rowCount() == 0);

    // Every field differs from the defaults checked above, so a value that was not loaded shows
    // up. allPP = 0 is what unticks the box and enables the lot group.
    const qint64 id = addReg({.bill = u"BM202405-0001"_s,
                              .dvp = m_main,
                              .pub = m_pub,
                              .pubNo = u"2024-05"_s,
                              .hp = 7,
                              .deposit = 4.25,
                              .allPP = 0,
                              .time = u"2024-05-02 08:30:00"_s});
    // The deposits are 4.25 and 2.0. The larger one equals the deposit of the registration, which
    // is why the unchanged save further down asks nothing.
    RegTest::sql(u"Insert into TRegisterResDetail (MainID, ResID, PMSort, ResCode, ResName, EarnestMoney) values "
                 "(?, ?, 1, 'L-B', '乙地块', 4.25), (?, ?, 2, 'L-C', '丙地块', 2.0)"_s,
                 {id, m_lots[1], id, m_lots[2]});
    RegTest::sql(u"Insert into TRegisterUnionDetail (MainID, DvpID, DvpName) values (?, ?, '西城投资')"_s,
                 {id, m_partner});
    // Only the second picture exists, so the checks also show that the two slots are not mixed up.
    QVERIFY(writeFile(Registration::picturePath(id, 2), jpeg({300, 200}, Qt::darkRed)));
    e = open(id);
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), u"查看/修改报名信息"_s);
    QCOMPARE(e->EditBillID->text(), u"BM202405-0001"_s);
    QCOMPARE(e->EditDvpName->text(), u"华东置业"_s);
    QCOMPARE(e->EditPubNo->text(), u"2024-05"_s);
    QCOMPARE(e->EditRegTime->text(), u"2024-05-02 08:30:00"_s);
    QCOMPARE(e->EditHPCode->text(), u"7"_s);
    QCOMPARE(e->EditEarnestmoney->text(), u"4.2500"_s);
    QVERIFY(!e->chkAllPP->isChecked());
    QVERIFY(e->GroupBoxRes->isEnabled());
    QCOMPARE(column(e->DBGridRes, "ResCode"), (QStringList{u"L-B"_s, u"L-C"_s}));
    QCOMPARE(column(e->DBGridUnion, "DvpName"), QStringList{u"西城投资"_s});
    QVERIFY(e->picture(1).isNull());
    QCOMPARE(e->picture(2).size(), QSize(300, 200));

    // Saved unchanged: the deposit is the largest listed one, so no question; nothing is added.
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    QVERIFY(Prompt::shown().isEmpty());
    QVERIFY(!e->isVisible());
    // Still the two rows from addReg(): the save updated the stored registration and did not
    // insert another. The detail counts show the same for lots and partners.
    QCOMPARE(count(u"TRegisterMain"_s), 2);
    QCOMPARE(count(u"TRegisterResDetail where MainID=?"_s, {id}), 2);
    QCOMPARE(count(u"TRegisterUnionDetail where MainID=?"_s, {id}), 1);
    QVERIFY(Registration::registrationsChanged());
    QCOMPARE(readText(Registration::displayWorkPath()), u"INIT\n"_s);
}

// Walks through the save checks in the order they fire: bidder, announcement, lots, deposit
// question, paddle. The same form is used throughout, and each step repairs just what the previous
// save complained about.
void TestRegistrationEditor::saveChecksAndDepositQuestion()
{
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    // Clearing first ensures that the returned text comes from this click and not from an earlier
    // one.
    const auto save = [e] {
        Prompt::clear();
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        return Prompt::lastText();
    };
    QCOMPARE(save(), u"必须选择报名人！"_s);
    QCOMPARE(e->focusWidget(), e->EditDvpName);

    chooseInNextList(m_main);
    QTest::mouseClick(e->cmdSelDvp, Qt::LeftButton);
    QCOMPARE(e->EditDvpName->text(), u"华东置业"_s);
    QCOMPARE(save(), u"必须选择报名对应的公告！"_s);

    chooseInNextList(m_pub);
    // A double click on the announcement box opens the same picker as its button.
    QTest::mouseDClick(e->EditPubNo, Qt::LeftButton);
    QCOMPARE(e->EditPubNo->text(), u"2024-05"_s);
    // The lot list is still empty here, so unticking the box makes the save refuse.
    e->chkAllPP->setChecked(false);
    QVERIFY(e->GroupBoxRes->isEnabled());
    QCOMPARE(save(), u"您取消了参与所有拍品竞价选项，至少需要选择一条竞价拍品记录！"_s);
    e->chkAllPP->setChecked(true);

    // All lots and a deposit of 5: the listed lots ask for 0, so the clerk is asked; No goes back.
    e->EditEarnestmoney->setText(u"5"_s);
    Prompt::clear();
    Prompt::queueAnswer(QMessageBox::No);
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Question);
    // The expected amount is the largest deposit among the listed lots. The list is empty, hence
    // 0.00 against the entered 5.
    QCOMPARE(Prompt::lastText(), u"您输入的保证金金额可能不正确，请与保证金收费单据实物对照，确认报名资格！\r"
                                 "当前报名的保证金应为列举拍品最大保证金：0.00万元\r是否继续保存？"_s);
    QCOMPARE(e->focusWidget(), e->EditEarnestmoney);
    QVERIFY(e->isVisible());

    Prompt::clear();
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    // The paddle check comes after the deposit question: only once that is answered with Yes does
    // the missing paddle become the last message.
    QCOMPARE(Prompt::lastText(), u"竟价牌号必须指定！"_s);
    QCOMPARE(count(u"TRegisterMain"_s), 0);

    addPaddle(16);
    // The picker is searched by row ID, not by paddle number, so the ID of paddle 16 is looked up
    // first.
    chooseInNextList(TDM::GetDataBySQL(u"Select ID from THP where HPCode=16"_s).toLongLong());
    QTest::mouseClick(e->cmdSelHP, Qt::LeftButton);
    QCOMPARE(e->EditHPCode->text(), u"16"_s);

    // Another desk saved a registration meanwhile: this one takes the next number.
    QCOMPARE(e->EditBillID->text(), u"BM202405-0001"_s);
    // The other registration uses paddle 16 too, but for another announcement, so only the bill
    // number collides.
    addReg({.bill = u"BM202405-0001"_s, .dvp = m_partner, .pub = m_otherPub, .hp = 16});
    Prompt::clear();
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    QCOMPARE(Prompt::shown().size(), 1); // the deposit question only
    QVERIFY(!e->isVisible());
    QCOMPARE(e->EditBillID->text(), u"BM202405-0002"_s);
    RowSet rs;
    // Selecting by m_pub leaves out the other desk's row. The expected list below must follow the
    // column order of this query.
    QVERIFY(Db::load(rs,
                     u"Select BillID, DvpID, PubID, PubNo, RegTime, HPCode, Earnestmoney, AllPP, BZJStu, "
                     "ZGQRPrinted, CanBuy from TRegisterMain where PubID=?"_s,
                     {m_pub}));
    QCOMPARE(rs.rowCount(), 1);
    QStringList row;
    for (const QVariant& v : std::as_const(rs.rows.first()))
        row << v.toString();
    QCOMPARE(row, (QStringList{u"BM202405-0002"_s, QString::number(m_main), QString::number(m_pub), u"2024-05"_s,
                               u"2024-05-20 10:11:12"_s, u"16"_s, u"5"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    QVERIFY(Registration::registrationsChanged());
}

// Of four paddles, 2 is taken in this announcement and 4 is disabled. Paddle 3 is taken only in
// the other announcement, so it stays free here and the picker must offer 1 and 3.
void TestRegistrationEditor::freePaddleChoiceWired()
{
    for (int hp : {1, 2, 3})
        addPaddle(hp);
    addPaddle(4, 0); // disabled
    addReg({.bill = u"BM202405-0001"_s, .dvp = m_partner, .pub = m_pub, .hp = 2});
    addReg({.bill = u"BM202405-0002"_s, .dvp = m_partner, .pub = m_otherPub, .hp = 3});
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);

    QTest::mouseClick(e->cmdSelHP, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"请首先选择公告号，然后再指定竞价牌号！"_s);

    chooseInNextList(m_pub);
    QTest::mouseClick(e->cmdSelPub, Qt::LeftButton);
    // Captured by reference below. The handler runs during the double click, while this list is
    // still alive.
    QStringList offered;
    RegTest::onNextModal([&offered](QWidget* w) {
        auto* grid = w->findChild<DataGrid*>(u"DBGridEh1"_s);
        QVERIFY(grid);
        offered = column(grid, "HPCode");
        QVERIFY(grid->locate(u"HPCode"_s, 3));
        RegTest::click(w, "cmdSelect");
    });
    // A double click on the paddle box opens the same picker.
    QTest::mouseDClick(e->EditHPCode, Qt::LeftButton);
    QCOMPARE(offered, (QStringList{u"1"_s, u"3"_s}));
    QCOMPARE(e->EditHPCode->text(), u"3"_s);
    // The record must change along with the text box, not just the display.
    QCOMPARE(e->record().HPCode, 3);

    // Leaving the picker without a choice keeps the paddle.
    RegTest::onNextModal([](QWidget* w) { RegTest::click(w, "cmdExit"); });
    QTest::mouseClick(e->cmdSelHP, Qt::LeftButton);
    QCOMPARE(e->EditHPCode->text(), u"3"_s);
}

// Joint partners need a main bidder first, and the main bidder cannot be his own partner. The same
// partner may be added twice, which gives two rows.
void TestRegistrationEditor::jointBidders()
{
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    QTest::mouseClick(e->cmdAddUnion, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"请先选择报名人作为联合竞价方的主体！"_s);

    chooseInNextList(m_main);
    QTest::mouseDClick(e->EditDvpName, Qt::LeftButton);
    chooseInNextList(m_main);
    QTest::mouseClick(e->cmdAddUnion, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"报名人[华东置业]已经被作为主报名人选取！"_s);
    QCOMPARE(e->DBGridUnion->rowCount(), 0);

    for (int i = 0; i < 2; ++i) {
        chooseInNextList(m_partner);
        QTest::mouseClick(e->cmdAddUnion, Qt::LeftButton);
    }
    QCOMPARE(column(e->DBGridUnion, "DvpName"), (QStringList{u"西城投资"_s, u"西城投资"_s}));
    // Row 1 is the second entry, as rows count from 0. The ID is checked besides the name.
    QCOMPARE(e->unions().value(1, u"DvpID"_s).toLongLong(), m_partner);
    // Removes a single row even though both rows name the same bidder.
    QTest::mouseClick(e->cmdDelUnion, Qt::LeftButton);
    QCOMPARE(e->DBGridUnion->rowCount(), 1);
    QCOMPARE(count(u"TRegisterUnionDetail"_s), 0); // nothing is written before the save
}

// Opens the lot chooser three times on one form: tick one lot, tick all, then clear and cancel.
// Each round starts from the list the previous one left.
void TestRegistrationEditor::lotChooser()
{
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    e->chkAllPP->setChecked(false);
    QTest::mouseClick(e->cmdSelRes, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"请首先选择公告，然后再定义报名拍品！"_s);
    chooseInNextList(m_pub);
    QTest::mouseClick(e->cmdSelPub, Qt::LeftButton);

    // Tick one lot by double click, confirm.
    RegTest::onNextModal([](QWidget* w) {
        QCOMPARE(w->windowTitle(), u"公告[2024-05]的可报名拍品"_s);
        auto* grid = w->findChild<QTableWidget*>(u"DBGridEh1"_s);
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 2)->text(), u"L-B"_s); // sale order 1 first
        QCOMPARE(grid->item(0, 4)->text(), u"4.2500"_s);
        QCOMPARE(grid->item(0, 5)->text(), u"万元"_s);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(grid->item(r, 0)->checkState(), Qt::Unchecked);
        // Waits until the window is on screen, so that the row position used for the clicks is
        // that of the laid-out table.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Row 2 is L-A, the last by sale order. The point lies in column 3, away from the tick
        // column 0, so it is the double click on the row that must set the tick.
        const QPoint at = grid->visualItemRect(grid->item(2, 3)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        RegTest::click(w, "cmdOK");
    });
    QTest::mouseClick(e->cmdSelRes, Qt::LeftButton);
    QCOMPARE(column(e->DBGridRes, "ResCode"), QStringList{u"L-A"_s});
    QCOMPARE(Registration::expectedDeposit(e->lots()).toWan(), 1.5);

    // The listed lot starts ticked; "全选" then "确认" lists every lot in sale order.
    RegTest::onNextModal([](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>(u"DBGridEh1"_s);
        QCOMPARE(grid->item(2, 0)->checkState(), Qt::Checked);
        QCOMPARE(grid->item(0, 0)->checkState(), Qt::Unchecked);
        RegTest::click(w, "cmdSelAll");
        RegTest::click(w, "cmdOK");
    });
    QTest::mouseClick(e->cmdSelRes, Qt::LeftButton);
    QCOMPARE(column(e->DBGridRes, "ResCode"), (QStringList{u"L-B"_s, u"L-C"_s, u"L-A"_s}));
    QCOMPARE(column(e->DBGridRes, "EarnestMoney"), (QStringList{u"4.25"_s, u"2"_s, u"1.5"_s}));
    // The largest deposit counts, not the sum: 4.25 out of 4.25, 2 and 1.5.
    QCOMPARE(Registration::expectedDeposit(e->lots()).toWan(), 4.25);

    // "全不选" and "取消" keep the list as it was.
    RegTest::onNextModal([](QWidget* w) {
        // Clears the ticks inside the chooser only. The cancel then drops that change, so three
        // lots remain listed.
        RegTest::click(w, "cmdSelNone");
        RegTest::click(w, "cmdCancel");
    });
    QTest::mouseClick(e->cmdSelRes, Qt::LeftButton);
    QCOMPARE(e->DBGridRes->rowCount(), 3);
    // The ticks never reach the lots themselves.
    QCOMPARE(count(u"TRes where TmpSelStu<>0"_s), 0);
}

// The chosen paddle arrives as a text file which the form polls with TimerHP. A line break marks
// the file as complete, and a complete file is deleted once read.
void TestRegistrationEditor::paddleFromSelfSelectionScreen()
{
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    QVERIFY(e->TimerHP->isActive());
    QCOMPARE(e->TimerHP->interval(), 100);
    // A file still being written waits for its line break.
    QVERIFY(writeFile(Registration::selectedPaddlePath(), "2"));
    // Spans at least two polls of 100 ms, so the file has been looked at and left alone. Taking it
    // early would give paddle 2 instead of 27.
    QTest::qWait(250);
    QVERIFY(QFile::exists(Registration::selectedPaddlePath()));
    QVERIFY(e->EditHPCode->text().isEmpty());
    QVERIFY(writeFile(Registration::selectedPaddlePath(), "27\r\n"));
    // The pickup depends on the timer, so the check is repeated until it holds or times out.
    QTRY_COMPARE(e->EditHPCode->text(), u"27"_s);
    QVERIFY(!QFile::exists(Registration::selectedPaddlePath()));
    QCOMPARE(e->LabelHint->text(), u"竞买人已经成功选择号牌：27"_s);
    QCOMPARE(e->record().HPCode, 27);
    // A complete file without a paddle number is dropped and changes nothing.
    QVERIFY(writeFile(Registration::selectedPaddlePath(), "x1\r\n"));
    QTRY_VERIFY(!QFile::exists(Registration::selectedPaddlePath()));
    QCOMPARE(e->EditHPCode->text(), u"27"_s);
    QCOMPARE(e->record().HPCode, 27);

    // Every accepted close sends the second screen back to its idle picture.
    Prompt::queueAnswer(QMessageBox::Yes);
    e->close();
    QCOMPARE(readText(Registration::displayWorkPath()), u"INIT\n"_s);
}

void TestRegistrationEditor::identityPictures()
{
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    // Larger than the picture box, so that showing it requires scaling down.
    const QString front = Arv::appPath(u"front.jpg"_s);
    QVERIFY(writeFile(front, jpeg({1600, 1000}, Qt::darkBlue)));
    // A picture of another kind under a .jpg name is kept as JPEG all the same.
    const QString back = Arv::appPath(u"back.jpg"_s);
    QImage png(120, 80, QImage::Format_RGB32);
    png.fill(Qt::yellow);
    // The explicit format wins over the file suffix, which gives a PNG named .jpg.
    QVERIFY(png.save(back, "PNG"));

    Prompt::queueFile(front);
    RegTest::click(e, "cmdOpenPic1");
    QCOMPARE(e->picture(1).size(), QSize(1600, 1000));
    auto* box = e->findChild<QWidget*>(u"ScrollBox1"_s);
    const QRect fitted = e->pictureGeometry(1);
    // Uses the same fitting function as the expectation, so this checks that the form applies it
    // to the real box size. The next line proves that the picture was really reduced.
    QCOMPARE(fitted, Registration::fitPicture({1600, 1000}, box->contentsRect().size()));
    QVERIFY(fitted.width() < 1600);

    // Tabs count from 0 and pictures from 1, so tab 1 carries the second picture.
    e->PageControlPic->setCurrentIndex(1);
    Prompt::queueFile(back);
    RegTest::click(e, "cmdOpenPic2");
    QCOMPARE(e->picture(2).size(), QSize(120, 80));
    // FF D8 are the first two bytes of every JPEG, so the PNG was converted when it was loaded.
    QVERIFY(e->pictureBytes(2).startsWith("\xFF\xD8"));
    Prompt::queueFile(QString()); // cancelled: the picture stays
    RegTest::click(e, "cmdOpenPic2");
    QCOMPARE(e->picture(2).size(), QSize(120, 80));

    QList<Shell::Request> opened;
    // Records each request for the checks below and reports success.
    Shell::setHook([&opened](const Shell::Request& r) {
        opened << r;
        return true;
    });
    e->PageControlPic->setCurrentIndex(0);
    RegTest::click(e, "cmdViewPic1");
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().target, Arv::appPath(u"tmp.JPG"_s));
    // The viewer gets a byte-for-byte copy: a picture that is already JPEG is not encoded again.
    QCOMPARE(readFile(Arv::appPath(u"tmp.JPG"_s)), readFile(front));
}

// Under the shipped skin the "..." beside 报名人 and 公告号 stays readable: each picker gets at least
// the room its text needs.
void TestRegistrationEditor::pickerButtonsShowTheirText()
{
    // The skin is found relative to the fixtures folder, so ARV_TEST_FIXTURES must be set for this
    // test.
    QFile skin(QDir(qEnvironmentVariable("ARV_TEST_FIXTURES")).filePath(u"../../dist/Img/Skin.Skn"_s));
    QVERIFY2(skin.open(QIODevice::ReadOnly), qPrintable(skin.fileName()));
    // Set before the form is opened, so that its layout and size hints are worked out with the
    // skin.
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    TfrmRegisterEdit* e = open(-1);
    QVERIFY(e);
    for (QWidget* w : {static_cast<QWidget*>(e->cmdSelDvp), static_cast<QWidget*>(e->cmdSelPub)}) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        QVERIFY(b);
        QCOMPARE(b->text(), u"..."_s);
        // sizeHint() is the room the button asks for with its text and the current style. A
        // narrower button would cut the dots off.
        QVERIFY2(b->width() >= b->sizeHint().width(),
                 qPrintable(u"%1: %2 < %3"_s.arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width())));
    }
    // The style sheet belongs to the application, which outlives the form, so it has to be taken
    // back here.
    qApp->setStyleSheet(QString());
}

// Creates the QApplication and runs the private slots. The moc output is included after it because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRegistrationEditor)
#include "tst_registration_editor.moc"
