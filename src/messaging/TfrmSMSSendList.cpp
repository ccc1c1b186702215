// The SMS window's number list, its sources and check, and the run.
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "messaging/ContactSources.h"
#include "messaging/SmsRules.h"
#include "messaging/SourcePrompts.h"
#include "messaging/TfrmSMSSend.h"
#include "messaging/TfrmTgtMobileEdit.h"
#include "messaging/TfrmUserCfg.h"
#include "platform/Shell.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

void TfrmSMSSend::fillList(bool (*source)(QStringList&))
{
    QStringList lines;
    if (SourcePrompts::read(this, source, lines))
        takeList(lines);
}

void TfrmSMSSend::cmdRegisteredClick()
{
    QStringList lines;
    if (SourcePrompts::readRegistered(this, &Contacts::registeredMobiles, lines))
        takeList(lines);
}

void TfrmSMSSend::cmdImportClick()
{
    QStringList lines;
    if (SourcePrompts::readFile(this, lines))
        takeList(lines);
}

void TfrmSMSSend::cmdManualClick()
{
    const QString file = Arv::appPath(QStringLiteral("tmp.txt"));
    const QStringList& numbers = m_run->numbers();
    if (!writeAnsiTextFile(file, numbers.isEmpty() ? QString() : numbers.join(QLatin1Char('\n')) + QLatin1Char('\n'))) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    if (!TfrmTgtMobileEdit::Execute(this, file))
        return;
    QStringList lines;
    if (!Contacts::fileLines(file, lines)) {
        Prompt::critical(this, QStringLiteral("读取文件发生错误！"));
        return;
    }
    takeList(lines);
}

void TfrmSMSSend::mnuDeleteClick()
{
    if (m_run->isRunning())
        return;
    QList<int> rows;
    for (const QListWidgetItem* item : ListBox1->selectedItems())
        rows << ListBox1->row(item);
    std::sort(rows.begin(), rows.end(), std::greater<>());
    QStringList numbers = m_run->numbers();
    for (int r : rows)
        if (r >= 0 && r < numbers.size())
            numbers.removeAt(r);
    m_run->setNumbers(numbers);
    showCount();
}

// Every fill ends here: the list is checked, the rejected lines are reported in "tmp.Txt".
void TfrmSMSSend::takeList(const QStringList& lines)
{
    if (m_run->isRunning())
        return;
    const Sms::Validation v = Sms::validateNumbers(lines);
    if (!v.rejected.isEmpty()) {
        const QString report = Arv::appPath(QStringLiteral("tmp.Txt"));
        if (Sms::writeRejectedReport(report, v.rejected))
            ShellOpen(report);
    }
    m_run->setNumbers(v.kept);
    m_run->setBatchSize(Sms::batchSizeFor(int(v.kept.size())));
    showCount();
}

void TfrmSMSSend::showCount()
{
    showStatus(QStringLiteral("待发送目标号码：%1 条").arg(m_run->numbers().size()), SmsRun::Tone::Normal);
}

void TfrmSMSSend::refreshList()
{
    const QStringList& numbers = m_run->numbers();
    // While a run goes on the list only loses numbers at its front (or gets a batch back there).
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    ListBox1->addItems(numbers);
    ListBox1->setUpdatesEnabled(true);
}

void TfrmSMSSend::cmdSendClick()
{
    if (m_run->isRunning())
        return;
    const QString text = me_content->toPlainText();
    if (text.trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入发送内容！"));
        me_content->setFocus();
        return;
    }
    if (!chkAgree->isChecked()) {
        Prompt::warning(this, QStringLiteral("只有同意界面上方《网上短信使用协议》才可以发送！"));
        return;
    }
    QStringList keywords;
    if (Sms::loadKeywords(Arv::appPath(QStringLiteral("Help/FFKey1.txt")), &keywords)) {
        const QStringList found = Sms::suspectKeywords(text, keywords);
        if (!found.isEmpty() && Prompt::question(this, Sms::keywordWarning(found)) != QMessageBox::Yes)
            return;
    }
    SmsSettings s = m_run->settings();
    s.entId = EditEntID->text();
    s.username = EditUsername->text();
    s.userPass = EdituserPass->text();
    m_run->setSettings(s);
    m_run->start(text);
}

void TfrmSMSSend::runningChanged(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAllBidders, cmdAllProviders, cmdImport, cmdClearAll, cmdManual,
                                                      cmdRegistered, cmdSend, cmdUserCfg, cmdClose})
        w->setEnabled(!running);
    mnuDelete->setEnabled(!running);
    cmdStop->setEnabled(running);
}

void TfrmSMSSend::cmdBalanceClick()
{
    if (EditEntID->text().isEmpty() || EditUsername->text().isEmpty() || EdituserPass->text().isEmpty())
        return;
    m_run->requestBalance();
}

void TfrmSMSSend::cmdUserCfgClick()
{
    QString entId = EditEntID->text();
    QString user = EditUsername->text();
    QString pass = EdituserPass->text();
    if (!TfrmUserCfg::Execute(this, entId, user, pass))
        return;
    EditEntID->setText(entId);
    EditUsername->setText(user);
    EdituserPass->setText(pass);
    SmsSettings s = m_run->settings();
    s.entId = entId;
    s.username = user;
    s.userPass = pass;
    m_run->setSettings(s);
    if (!s.save())
        Prompt::warning(this, QStringLiteral("短信帐户信息保存失败！"));
    m_run->requestBalance();
}
