// The administrator password: stored forms, the change dialog and the prompt.
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "admin/AdminActions.h"
#include "admin/ManagerPassword.h"
#include "admin/TfrmChangePass.h"
#include "admin/TfrmPassInput.h"
#include "common/TextUtil.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Writes the value and reloads the parameters, so that Para::current() agrees with the table. If
// the update fails, the reload is skipped and the result is false.
bool setStored(const QString& value)
{
    return Db::exec(QStringLiteral("update TPara set ManagerPass=?"), {value}) && Para::load();
}

// Asks the table itself rather than Para::current(), so a test sees what was really written.
QString stored()
{
    return TDM::GetDataBySQL(QStringLiteral("select ManagerPass from TPara"));
}

} // namespace

class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void typedMatchesStored_data();
    void typedMatchesStored();
    void hashesAreSaltedArgon2id();
    void changeDialogChecksInOrder();
    void changeStoresTheHash();
    void changeFailureKeepsTheDialog();
    void promptAsksForTheAdministratorPassword();
};

// Qt Test runs this before every test function and data row, so Prompt::lastText() cannot return a
// message from an earlier one.
void TestPassword::init()
{
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestPassword::typedMatchesStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    // Hashed once and shared by the rows below, since Argon2id is slow by design.
    const QString hash = ManagerPassword::hash(QStringLiteral("拍卖Admin88"));
    // An empty stored value means that no password is set: empty input matches it and anything
    // else does not.
    QTest::newRow("fresh database, nothing typed") << ""
                                                   << "" << true;
    QTest::newRow("fresh database, something typed") << ""
                                                     << "x" << false;
    QTest::newRow("plain value") << "Admin88"
                                 << "Admin88" << true;
    QTest::newRow("plain value, other case") << "Admin88"
                                             << "admin88" << false;
    // The stored text is the scrambled form, while the user types the readable one.
    QTest::newRow("scrambled value") << ScrambleText(QStringLiteral("ADMIN88")) << "ADMIN88" << true;
    QTest::newRow("scrambled value, wrong") << ScrambleText(QStringLiteral("ADMIN88")) << "ADMIN89" << false;
    QTest::newRow("hash") << hash << "拍卖Admin88" << true;
    QTest::newRow("hash, wrong") << hash << "拍卖admin88" << false;
    // The stored text begins like a hash, so it must never be compared as a plain value; otherwise
    // typing the hash itself would match.
    QTest::newRow("hash typed as it is stored") << hash << hash << false;
    // A value that begins like a hash but cannot be read as one matches nothing, not even empty
    // input, unlike an empty stored value.
    QTest::newRow("damaged hash") << "$argon2id$v=19$m=65536,t=2,p=1$broken"
                                  << "" << false;
}

void TestPassword::typedMatchesStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(ManagerPassword::matches(typed, stored), matches);
}

void TestPassword::hashesAreSaltedArgon2id()
{
    const QString a = ManagerPassword::hash(QStringLiteral("same"));
    // The same password is hashed again with a new random salt, so the two texts differ. They can
    // be checked only through matches(), never by comparing hashes.
    const QString b = ManagerPassword::hash(QStringLiteral("same"));
    QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(a != b);
    QVERIFY(!a.contains(QLatin1String("same")));
    QVERIFY(ManagerPassword::matches(QStringLiteral("same"), a) && ManagerPassword::matches(QStringLiteral("same"), b));
}

void TestPassword::changeDialogChecksInOrder()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(setStored(QStringLiteral("old")));
    TfrmChangePass dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("修改密码"));
    for (QLineEdit* e : {dlg.EditSouPass, dlg.EditNewPass, dlg.EditNewPassEnsure})
        QCOMPARE(e->echoMode(), QLineEdit::Password);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Focus is set only in an active window, so the focusWidget() checks below depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // Both faults are present at once, a wrong old password and two different new ones, so the
    // message shows which check comes first.
    dlg.EditSouPass->setText(QStringLiteral("wrong"));
    dlg.EditNewPass->setText(QStringLiteral("a"));
    dlg.EditNewPassEnsure->setText(QStringLiteral("b"));
    dlg.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("原密码输入错误！"));
    QCOMPARE(QApplication::focusWidget(), dlg.EditSouPass);

    // Only the old password is corrected; the new ones still differ, which brings up the second
    // check.
    dlg.EditSouPass->setText(QStringLiteral("old"));
    dlg.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("新密码与确认新密码不一致！"));
    QCOMPARE(QApplication::focusWidget(), dlg.EditNewPass);
    // A refused change writes nothing, and the dialog stays open for another try.
    QCOMPARE(stored(), QStringLiteral("old"));
    QVERIFY(dlg.isVisible());
}

void TestPassword::changeStoresTheHash()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // An earlier installation's scrambled value is accepted once and replaced by the hash.
    QVERIFY(setStored(ScrambleText(QStringLiteral("OLD1"))));
    TfrmChangePass dlg;
    dlg.show();
    dlg.EditSouPass->setText(QStringLiteral("OLD1"));
    dlg.EditNewPass->setText(QStringLiteral("新密码2024"));
    dlg.EditNewPassEnsure->setText(QStringLiteral("新密码2024"));
    dlg.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("密码修改成功。"));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const QString value = stored();
    QVERIFY(ManagerPassword::isHash(value));
    // Nothing in this test reloads the parameters after the click, so equality shows that the
    // dialog did so itself.
    QCOMPARE(Para::current().ManagerPass, value);
    QVERIFY(ManagerPassword::matches(QStringLiteral("新密码2024"), value));
    QVERIFY(!ManagerPassword::matches(QStringLiteral("OLD1"), value));
}

void TestPassword::changeFailureKeepsTheDialog()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(setStored(QString()));
    // The trigger aborts any update of TPara, which makes the dialog's write fail. It has to be
    // created after setStored(), whose own update it would block as well.
    QVERIFY(Db::exec(QStringLiteral("create trigger NoChange before update on TPara "
                                    "begin select raise(abort, 'locked'); end")));
    TfrmChangePass dlg;
    dlg.show();
    // The old password field is left empty, which matches the empty stored value, so the change
    // gets as far as the write.
    dlg.EditNewPass->setText(QStringLiteral("x"));
    dlg.EditNewPassEnsure->setText(QStringLiteral("x"));
    dlg.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("密码修改失败！"));
    QVERIFY(dlg.isVisible());
    // The parameters in memory must not run ahead of the table when the write fails.
    QCOMPARE(Para::current().ManagerPass, QString());
}

void TestPassword::promptAsksForTheAdministratorPassword()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(setStored(ManagerPassword::hash(QStringLiteral("secret"))));
    // Builds a driver that fills in and closes the password dialog. It must exist before
    // AskManagerPassword() is called, since that call returns only once the modal dialog is
    // closed, and it is kept in a variable so that it lives until then.
    const auto answer = [](const QString& typed, bool confirm) {
        return std::make_unique<ModalDriver<TfrmPassInput>>([typed, confirm](TfrmPassInput* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("请输入管理密码"));
            QCOMPARE(dlg->lblHint->text(), QStringLiteral("请输入管理密码："));
            QCOMPARE(dlg->EditPass->echoMode(), QLineEdit::Password);
            dlg->EditPass->setText(typed);
            (confirm ? dlg->cmdOK : dlg->cmdCancel)->click();
        });
    };

    // The password is right but the dialog is cancelled: the answer is still false, and no message
    // appears.
    auto cancelled = answer(QStringLiteral("secret"), false);
    QVERIFY(!AdminActions::AskManagerPassword(nullptr));
    // Proves that the dialog really opened; a false result alone could also come from a call that
    // never asked.
    QVERIFY(cancelled->ran());
    QVERIFY(Prompt::shown().isEmpty());

    auto wrong = answer(QStringLiteral("Secret"), true);
    QVERIFY(!AdminActions::AskManagerPassword(nullptr));
    QCOMPARE(Prompt::lastText(), QStringLiteral("管理密码输入不正确！"));

    // Removes the message of the wrong attempt, so the empty list below speaks for the right one
    // alone.
    Prompt::clear();
    auto right = answer(QStringLiteral("secret"), true);
    QVERIFY(AdminActions::AskManagerPassword(nullptr));
    QVERIFY(Prompt::shown().isEmpty());
}

// The dialogs are widgets and need a full QApplication.
QTEST_MAIN(TestPassword)
#include "tst_password.moc"
