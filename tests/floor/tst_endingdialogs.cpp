// The hammer confirmation, the bid editor, the decimal dialog and the countdown dialog, opened through
// their Execute functions and driven by component names with queued answers.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "common/Clock.h"
#include "floor/TfrmCJEnsure.h"
#include "floor/TfrmEditASaleDetail.h"
#include "widgets/TfrmInputAFloat.h"
#include "floor/TfrmSelectTime.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <cmath>
#include <memory>

namespace {

// Drives four modal dialogs while their Execute call is blocking, then checks what they showed and
// what they handed back. A ModalDriver is created before each Execute; its lambda acts on the open
// dialog and passes findings out through captured variables, which are checked once Execute has
// returned. driver.ran() catches a dialog that never appeared, where those variables would still
// hold their starting values. Bids for the editor go in through addBid() and come back through
// storedBid(), so a save is judged by the database as well as by the returned object.
template <typename T = QLineEdit> T* part(QWidget* root, const char* name)
{
    // Matches the class as well as the name, so a component of another type under this name also
    // comes back null; the warning says which one was asked for.
    auto* w = root->findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no component %s", name);
    return w;
}

// Works like a user's click: a disabled button does nothing.
void click(QWidget* root, const char* name)
{
    if (auto* b = part<QPushButton>(root, name))
        b->click();
}

// Replaces the field's text by typing, as the user would (the validator and textEdited both see it).
void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Deleting is an edit of its own, so the dialog's handlers see the field empty and then one
    // character at a time: "", "1", "12".
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Total and price are stored as given, without one being worked out from the other, so a test can
// start from a pair that does not agree. The fixed 1, 1 is the pair storedBid() loads by; change
// them together.
qint64 addBid(int hp, double total, double price)
{
    QVariant id;
    Db::exec(QStringLiteral("insert into TSaleDetailed (PubID, ResID, OcrOrder, HPCode, Total, Price) "
                            "values (1, 1, 1, ?, ?, ?)"),
             {hp, total, price}, nullptr, &id);
    return id.toLongLong();
}

// Reads through the floor's own loader, so the amounts come back as Money just as the floor sees
// them. An ID that is not found gives a default FloorBid and no error, so compare a field with a
// known value.
FloorBid storedBid(qint64 id)
{
    QList<FloorBid> bids;
    loadFloorBids(1, 1, bids);
    for (const FloorBid& b : bids)
        if (b.ID == id)
            return b;
    return {};
}

} // namespace

class TestEndingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        // When a check in init() fails, Qt Test skips the test function, so no dialog is opened
        // without a working folder.
        QVERIFY(m_app->ok);
        Prompt::setNonInteractive(true);
        // The prompt history outlives a single test; a message left from an earlier one could
        // satisfy a lastText() check or spoil one that expects no prompt.
        Prompt::clear();
    }
    void cleanup()
    {
        m_app.reset();
        // Runs after failed tests too, so the time fixed by countdownCaption() does not leak into
        // the next one.
        Clock::reset();
    }

    void hammerConfirmation();
    void hammerConfirmationCancel();
    void bidEditorRecomputes_data();
    void bidEditorRecomputes();
    void bidEditorSavesAndCancels();
    void decimalDialog_data();
    void decimalDialog();
    void countdownCaption_data();
    void countdownCaption();

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

void TestEndingDialogs::hammerConfirmation()
{
    // Passed by reference: it fills the field on opening and carries the confirmed paddle back.
    QString code = QStringLiteral("16");
    bool refusedEmpty = false;
    QString prefilled;
    // A failing QCOMPARE in here returns from the lambda, not from the test, which is why the
    // findings are kept in variables and checked below.
    ModalDriver<TfrmCJEnsure> driver([&](TfrmCJEnsure* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("成交确认提示"));
        QLineEdit* edit = part(d, "EditCode");
        prefilled = edit->text();
        edit->clear();
        click(d, "cmdOK");
        // Must be read while the dialog is still open: the empty paddle has to be refused with a
        // message and the dialog has to stay.
        refusedEmpty = d->isVisible() && Prompt::lastText() == QStringLiteral("请输入成交号牌！");
        QTest::keyClicks(edit, QStringLiteral("2a-3 4"));
        // At the rostrum Enter in the field confirms at once.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QVERIFY(TfrmCJEnsure::Execute(nullptr, code));
    QVERIFY(driver.ran());
    QCOMPARE(prefilled, QStringLiteral("16"));
    QVERIFY(refusedEmpty);
    QCOMPARE(code, QStringLiteral("234")); // only digits reach the field
}

void TestEndingDialogs::hammerConfirmationCancel()
{
    QString code = QStringLiteral("16");
    ModalDriver<TfrmCJEnsure> driver([](TfrmCJEnsure* d) { click(d, "cmdCancel"); });
    QVERIFY(!TfrmCJEnsure::Execute(nullptr, code));
    QVERIFY(driver.ran());
    // Cancelling leaves the caller's variable as it was, and asks nothing.
    QCOMPARE(code, QStringLiteral("16"));
    QVERIFY(Prompt::shown().isEmpty());
}

// The field typed into keeps the user's text while the other one is rewritten with four places:
// total 12 for 4 pieces shows price 3.0000, and price 2.5 shows total 10.0000.
void TestEndingDialogs::bidEditorRecomputes_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("price");

    // The stored bid: paddle 16, total 8, price 9.9 (deliberately inconsistent).
    QTest::newRow("total sets price") << 4.0 << "EditTotal"
                                      << "12"
                                      << "12"
                                      << "3.0000";
    // 10 / 3 shows 3.3333. If that price were turned back into a total, the typed 10 would become
    // 9.9999.
    QTest::newRow("no ping-pong back") << 3.0 << "EditTotal"
                                       << "10"
                                       << "10"
                                       << "3.3333";
    QTest::newRow("price sets total") << 4.0 << "EditPrice"
                                      << "2.5"
                                      << "10.0000"
                                      << "2.5";
    // Changing the paddle also brings the price into line with the stored total: 8 / 4 = 2.0000
    // replaces 9.9.
    QTest::newRow("paddle recomputes price") << 4.0 << "EditHPCode"
                                             << "21"
                                             << "8.0000"
                                             << "2.0000";
    // Without a quantity there is nothing to divide by, so the old price stays.
    QTest::newRow("qty 0 keeps price") << 0.0 << "EditTotal"
                                       << "12"
                                       << "12"
                                       << "9.9000";
    // Multiplying is still possible with no quantity, and 0 * 2.5 gives a total of zero.
    QTest::newRow("qty 0 total from price") << 0.0 << "EditPrice"
                                            << "2.5"
                                            << "0.0000"
                                            << "2.5";
}

void TestEndingDialogs::bidEditorRecomputes()
{
    QFETCH(double, qty);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QFETCH(QString, price);
    FloorBid bid;
    bid.ID = addBid(16, 8, 9.9);
    // addBid() returns just the ID, so the object handed to Execute repeats the row's values by
    // hand.
    bid.HPCode = 16;
    bid.Total = Money::wanOrZero(8);
    bid.Price = Money::wanOrZero(9.9);

    QString shownTotal, shownPrice, initial;
    ModalDriver<TfrmEditASaleDetail> driver([&](TfrmEditASaleDetail* d) {
        // Read before any typing, to show that opening the editor recomputes nothing: for 4 pieces
        // a recomputed price would read 2.0000, not 9.9000.
        initial =
            part(d, "EditHPCode")->text() + u'|' + part(d, "EditTotal")->text() + u'|' + part(d, "EditPrice")->text();
        retype(part(d, field.toLatin1().constData()), typed);
        shownTotal = part(d, "EditTotal")->text();
        shownPrice = part(d, "EditPrice")->text();
        click(d, "cmdCancel");
    });
    FloorBid saved;
    QVERIFY(!TfrmEditASaleDetail::Execute(nullptr, bid, qty, saved));
    QVERIFY(driver.ran());
    QCOMPARE(initial, QStringLiteral("16|8.0000|9.9000"));
    QCOMPARE(shownTotal, total);
    QCOMPARE(shownPrice, price);
    QCOMPARE(storedBid(bid.ID).Total.toWan(), 8.0); // cancelled: nothing stored
}

void TestEndingDialogs::bidEditorSavesAndCancels()
{
    FloorBid bid;
    bid.ID = addBid(16, 8, 4);
    bid.HPCode = 16;
    bid.Total = Money::wanOrZero(8);
    bid.Price = Money::wanOrZero(4);
    ModalDriver<TfrmEditASaleDetail> driver([](TfrmEditASaleDetail* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("修改交易明细记录"));
        // The paddle comes first and moves the price to 8 / 2 = 4; the total typed next moves it
        // to 9.5 / 2 = 4.75, the value expected in both the result and the row.
        retype(part(d, "EditHPCode"), QStringLiteral("21"));
        retype(part(d, "EditTotal"), QStringLiteral("9.5"));
        click(d, "cmdSave");
    });
    FloorBid saved;
    QVERIFY(TfrmEditASaleDetail::Execute(nullptr, bid, 2, saved));
    QVERIFY(driver.ran());
    QCOMPARE(saved.ID, bid.ID);
    QCOMPARE(saved.HPCode, 21);
    QCOMPARE(saved.Total.toWan(), 9.5);
    QCOMPARE(saved.Price.toWan(), 4.75);
    const FloorBid stored = storedBid(bid.ID);
    QCOMPARE(stored.HPCode, 21);
    QCOMPARE(stored.Total.toWan(), 9.5);
    QCOMPARE(stored.Price.toWan(), 4.75);

    // A refused write keeps the dialog open with the user's input and says why.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockBids before update on TSaleDetailed "
                                    "begin select raise(abort, 'bids locked'); end")));
    bool stayedOpen = false;
    ModalDriver<TfrmEditASaleDetail> refused([&](TfrmEditASaleDetail* d) {
        retype(part(d, "EditTotal"), QStringLiteral("30"));
        click(d, "cmdSave");
        // Checked before Cancel closes the dialog. The typed 30 must still be there, so the user
        // can try again without entering it anew.
        stayedOpen = d->isVisible() && part(d, "EditTotal")->text() == QStringLiteral("30");
        click(d, "cmdCancel");
    });
    QVERIFY(!TfrmEditASaleDetail::Execute(nullptr, stored, 2, saved));
    QVERIFY(stayedOpen);
    QVERIFY(Prompt::lastText().startsWith(QStringLiteral("存储发生错误！\n")));
    // The database's own reason, here the text raised by the trigger, has to reach the user behind
    // the general message.
    QVERIFY(Prompt::lastText().contains(QStringLiteral("bids locked")));
    QCOMPARE(storedBid(bid.ID).Total.toWan(), 9.5);
}

void TestEndingDialogs::decimalDialog_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QString>("shown");
    // Null and empty differ here: null leaves the field alone, while an empty string makes
    // retype() clear it.
    QTest::addColumn<QString>("typed"); // null: confirmed as shown
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("result");
    QTest::addColumn<double>("value");

    // The digits after the mask's point set how many places are shown: 3.5 appears as 3.50 here,
    // while the four-place mask further down shows 0.4567 in full.
    const QString two = QStringLiteral("999999.99;1;_");
    QTest::newRow("number") << two << 0.0 << "0.00"
                            << "12.5" << true << true << 12.5;
    QTest::newRow("blanks and trailing point") << two << 0.0 << "0.00"
                                               << " 12. " << true << true << 12.0;
    // A point without digits is accepted and counts as zero, as does an empty field in the next
    // row.
    QTest::newRow("lone point") << two << 0.0 << "0.00"
                                << "." << true << true << 0.0;
    QTest::newRow("empty") << two << 0.0 << "0.00"
                           << "" << true << true << 0.0;
    // The x never gets into the field, so 7 is what is confirmed.
    QTest::newRow("letters refused by the mask") << two << 0.0 << "0.00"
                                                 << "7x" << true << true << 7.0;
    QTest::newRow("cancel keeps the value") << two << 3.5 << "3.50"
                                            << "12.5" << false << false << 3.5;
    // The floor's start price in 万元: four places, and an unchanged value stays exactly as it was.
    const QString four = QStringLiteral("999999.9999");
    QTest::newRow("start price unchanged") << four << 0.4567 << "0.4567" << QString() << true << true << 0.4567;
    // Reading the field back would give 0.4568. An untouched field must return the original
    // 0.45678, so opening and confirming loses no places.
    QTest::newRow("more places than shown") << four << 0.45678 << "0.4568" << QString() << true << true << 0.45678;
    QTest::newRow("start price retyped") << four << 0.4567 << "0.4567"
                                         << "0.5" << true << true << 0.5;
    QTest::newRow("no mask") << QString() << 1.25 << "1.25" << QString() << true << true << 1.25;
}

void TestEndingDialogs::decimalDialog()
{
    QFETCH(QString, mask);
    QFETCH(double, initial);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(bool, result);
    QFETCH(double, value);
    QString title, label, initialText;
    ModalDriver<TfrmInputAFloat> driver([&](TfrmInputAFloat* d) {
        title = d->windowTitle();
        label = d->findChild<QLabel*>(QStringLiteral("lblPrompt"))->text();
        QLineEdit* edit = part(d, "EditValue");
        initialText = edit->text();
        // Tests for null, not for empty, so that the "empty" row really clears the field before
        // confirming.
        if (!typed.isNull())
            retype(edit, typed);
        click(d, confirm ? "cmdOK" : "cmdCancel");
    });
    // Goes in as the value to show and comes out as the result; on cancel it must still equal the
    // initial value.
    double got = initial;
    QCOMPARE(TfrmInputAFloat::Execute(nullptr, QStringLiteral("请输入新的起拍价"), mask, got), result);
    QVERIFY(driver.ran());
    QCOMPARE(title, QStringLiteral("请输入新的起拍价"));
    QCOMPARE(label, QStringLiteral("请输入新的起拍价"));
    QCOMPARE(initialText, shown);
    QCOMPARE(got, value);
}

void TestEndingDialogs::countdownCaption_data()
{
    QTest::addColumn<QString>("caption"); // empty: left as it opens
    QTest::addColumn<bool>("accepted");

    QTest::newRow("as it opens") << QString() << true;
    QTest::newRow("倒计时 alone") << QStringLiteral("倒计时") << true;
    QTest::newRow("own wording") << QStringLiteral("距离开拍倒计时：") << true;
    QTest::newRow("without the word") << QStringLiteral("距离开拍还有") << false;
    // The three characters have to stand together; a space between them counts as the word
    // missing.
    QTest::newRow("split word") << QStringLiteral("倒 计时") << false;
}

void TestEndingDialogs::countdownCaption()
{
    QFETCH(QString, caption);
    QFETCH(bool, accepted);
    // Late in the evening on purpose: the 14:30 chosen below has already passed, yet the target
    // must stay on this day and not move to the next.
    Clock::set(QDateTime(QDate(2011, 8, 15), QTime(23, 50)));

    QString initialCaption;
    QTime initialTime;
    bool refusedAndOpen = false;
    ModalDriver<TfrmSelectTime> driver([&](TfrmSelectTime* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("设置倒计时目标时间"));
        auto* combo = part<QComboBox>(d, "cmbCaption");
        auto* time = part<QTimeEdit>(d, "dtpTime");
        initialCaption = combo->currentText();
        initialTime = time->time();
        if (!caption.isNull())
            combo->setEditText(caption);
        time->setTime(QTime(14, 30));
        click(d, "cmdOK");
        // A refused caption leaves the dialog open, and Execute would not return unless it is
        // cancelled here.
        if (d->isVisible()) {
            refusedAndOpen = Prompt::lastText() == QStringLiteral("提示信息必须包含 倒计时 3个字。") &&
                             combo->currentText() == caption;
            click(d, "cmdCancel");
        }
    });
    // A marker that shows whether Execute wrote to the caption; after a refusal and cancel it must
    // still be there.
    QString gotCaption = QStringLiteral("unchanged");
    QDateTime target;
    QCOMPARE(TfrmSelectTime::Execute(nullptr, gotCaption, target), accepted);
    QVERIFY(driver.ran());
    QCOMPARE(initialCaption, QStringLiteral("拍卖会开始倒计时"));
    // The opening time is nine o'clock although the clock stands at 23:50, so it does not follow
    // the current time.
    QCOMPARE(initialTime, QTime(9, 0));
    if (accepted) {
        QCOMPARE(gotCaption, caption.isNull() ? QStringLiteral("拍卖会开始倒计时") : caption);
        QCOMPARE(target, QDateTime(QDate(2011, 8, 15), QTime(14, 30))); // today of the program clock
        QVERIFY(Prompt::shown().isEmpty());
    } else {
        QVERIFY(refusedAndOpen);
        QCOMPARE(gotCaption, QStringLiteral("unchanged"));
    }
}

// The dialogs are widgets and need the full QApplication that this macro creates.
QTEST_MAIN(TestEndingDialogs)
#include "tst_endingdialogs.moc"
