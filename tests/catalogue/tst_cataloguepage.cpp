/*
 * Drives the catalogue page and its two dialogs by setting their controls and clicking their
 * buttons, then compares what the grids show with what the tables hold. Each test starts from a
 * new application folder, a fixed clock and the same seeded rows, and the page is loaded after the
 * rows are in. Statements run behind the page's back need a reload, such as through Button5 or
 * ReadyPubList, before the grids show them. Prompt takes queued answers and file choices and keeps
 * the texts; modal dialogs are driven by a timer set before the call that opens them.
 */
#include "../support/FreshAppFolder.h"

#include "catalogue/CataloguePage.h"
#include "catalogue/PubData.h"
#include "catalogue/TfrmEditAPub.h"
#include "catalogue/TfrmPubSelect.h"
#include "common/Clock.h"
#include "platform/Shell.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Page 0 driven through its controls, the announcement editor and the announcement picker.
class TestCataloguePage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no row sees what another one stored.
    void init();
    void cleanup();

    void listsFollowTheCurrentAnnouncement();
    void historyCheckBoxReloads();
    void withdrawButtonFollowsStatus();
    void deleteLotAsksAndRenumbers();
    void moveUpKeepsLotCurrent();
    void moveToAnotherPubThroughPicker();
    void moveRefusals_data();
    void moveRefusals();
    void filterBarReloads();
    void deletePubRefusedThenLastEmptiesLots();
    void exportDisablesGrid();
    void editorChecksThenSavesWithTemplates();
    void editorAttachment_data();
    void editorAttachment();

private:
    // The QVERIFY2 returns from this helper only: a failing statement marks the test as failed,
    // but the calling test still runs on.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    static QString sql(const QString& query, const SqlParams& params = {}) { return TDM::GetDataBySQL(query, params); }
    // Runs `drive` on the modal dialog that the next call opens.
    static void onModal(std::function<void(QWidget*)> drive)
    {
        // The zero timer fires once the modal dialog runs its event loop, because the opening call
        // itself does not return until the dialog closes. The lambda holds its own copy of drive,
        // since the parameter is gone by then.
        QTimer::singleShot(0, qApp, [drive] {
            QWidget* w = QApplication::activeModalWidget();
            QVERIFY(w);
            drive(w);
        });
    }
    QStringList lotCodes() const;
    bool selectLot(const QString& code) { return m_page->DBGridEh2->locate(QStringLiteral("ResCode"), code); }

    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<CataloguePage> m_page;
};

// Announcements 1 "P-1" (today, lots L1..L5) and 2 "P-2" (yesterday, lot M1, template rows).
void TestCataloguePage::init()
{
    // Later expectations hang on this moment: P-1 counts as today's announcement, and an
    // attachment chosen now is named 20240520100000.
    Clock::set(QDateTime(QDate(2024, 5, 20), QTime(10, 0, 0)));
    Prompt::setNonInteractive(true);
    Prompt::clear();
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    // P-2 has the higher ID but the earlier date, so finding it at the top of the list shows that
    // the date does not decide the order.
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle, PMHName, PubDate) VALUES "
                        "(1, 'P-1', 'one', '春季拍卖会', '2024-05-20 00:00:00'), "
                        "(2, 'P-2', 'two', '', '2024-05-19 00:00:00')"));
    exec(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (10, 1, '甲', 'C-1')"));
    // L2 carries a percent sign in its name for the filter test; all five lots share consignor 10
    // and leave SaleStu to its default.
    for (int i = 1; i <= 5; ++i)
        exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName, ProvID, MoneyStart) "
                            "VALUES (1, ?, ?, ?, 10, 12.5)"),
             {i, QStringLiteral("L%1").arg(i), i == 2 ? QStringLiteral("50% 股权") : QStringLiteral("房产%1").arg(i)});
    exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName) VALUES (2, 1, 'M1', 'other')"));
    // Step 7 goes in ahead of step 5, so a list that comes out as 5, 7 has been sorted rather than
    // read in insertion order.
    exec(QStringLiteral("INSERT INTO TPubModel (MainID, UseStep, ModelID, ModelName) VALUES "
                        "(2, 7, 4, '成交'), (2, 5, 2, '竞价')"));
    m_page = std::make_unique<CataloguePage>();
    m_page->resize(1100, 700);
    m_page->ReadyPubList();
}

void TestCataloguePage::cleanup()
{
    m_page.reset();
    m_app.reset();
    Clock::reset();
    // The hook set by exportDisablesGrid refers to local variables of that test, so it must not
    // stay in place for the next one.
    Shell::setHook({});
}

QStringList TestCataloguePage::lotCodes() const
{
    QStringList out;
    // Reads the grid's model rather than the table, so the codes come in the order the clerk sees,
    // with the filters applied.
    const RowSetModel* m = m_page->DBGridEh2->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, QStringLiteral("ResCode")).toString();
    return out;
}

void TestCataloguePage::listsFollowTheCurrentAnnouncement()
{
    QVERIFY(m_page->pubListOpen());
    QCOMPARE(m_page->DBGridEh1->rowCount(), 2);
    QCOMPARE(m_page->currentPubCode(), QStringLiteral("P-2")); // newest first
    QCOMPARE(m_page->GroupBoxRes->title(), QStringLiteral("公告<P-2>的拍品信息"));
    QCOMPARE(lotCodes(), QStringList{QStringLiteral("M1")});

    // Moving the current row is enough to reload the lots; no button is pressed before the title
    // and the codes are checked.
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    QCOMPARE(m_page->GroupBoxRes->title(), QStringLiteral("公告<P-1>的拍品信息"));
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L1 L2 L3 L4 L5"));
    const RowSetModel* m = m_page->DBGridEh2->model();
    QCOMPARE(m->footerText(m->columnOf(QStringLiteral("ResName"))), QStringLiteral("5条"));
    QCOMPARE(m->displayText(0, m->columnOf(QStringLiteral("ProvName"))), QStringLiteral("甲"));
    QCOMPARE(m->displayText(0, m->columnOf(QStringLiteral("SaleStu"))), QStringLiteral("待交易"));
    QCOMPARE(m->displayText(0, m->columnOf(QStringLiteral("MoneyStart"))), QStringLiteral("12.5000"));
    QCOMPARE(m->headerData(m->columnOf(QStringLiteral("MoneyStart")), Qt::Horizontal).toString(),
             QStringLiteral(" 起始价 (万)"));
    QCOMPARE(m->objectName(), QStringLiteral("dsRes"));
    QCOMPARE(m_page->DBGridEh1->model()->objectName(), QStringLiteral("dsPub"));
}

void TestCataloguePage::historyCheckBoxReloads()
{
    // Without history only announcements of the current day stay: P-1 is dated 2024-05-20, P-2 the
    // day before. The current one drops out of the list, so P-1 takes over and its lots are
    // loaded.
    m_page->chkIncludeHis->setChecked(false);
    QCOMPARE(m_page->DBGridEh1->rowCount(), 1);
    QCOMPARE(m_page->currentPubCode(), QStringLiteral("P-1"));
    QCOMPARE(lotCodes().size(), 5);
    m_page->chkIncludeHis->setChecked(true);
    QCOMPARE(m_page->DBGridEh1->rowCount(), 2);
    QCOMPARE(m_page->currentPubCode(), QStringLiteral("P-1")); // stays on the same announcement

    // The next day today's announcement is history as well, and the lot list closes with the last one.
    Clock::set(QDateTime(QDate(2024, 5, 21), QTime(8, 0)));
    m_page->chkIncludeHis->setChecked(false);
    QCOMPARE(m_page->DBGridEh1->rowCount(), 0);
    QVERIFY(!m_page->DBGridEh2->isLoaded());
}

void TestCataloguePage::withdrawButtonFollowsStatus()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    exec(QStringLiteral("UPDATE TRes SET SaleStu = 1 WHERE ResCode = 'L4'"));
    m_page->Button5->click();
    QVERIFY(selectLot(QStringLiteral("L4")));
    QVERIFY(!m_page->cmdCX->isEnabled());

    QVERIFY(selectLot(QStringLiteral("L3")));
    QVERIFY(m_page->cmdCX->isEnabled());
    QCOMPARE(m_page->cmdCX->text(), QStringLiteral("撤拍"));
    // One button works both ways: it turns status 0 into 3 and 3 back into 0, and its text names
    // the step that a further click would take.
    m_page->cmdCX->click();
    QCOMPARE(sql(QStringLiteral("SELECT SaleStu FROM TRes WHERE ResCode = 'L3'")), QStringLiteral("3"));
    // Whatever the click refreshes, L3 has to stay current, or the second click would act on
    // another lot.
    QCOMPARE(m_page->currentLotId(), sql(QStringLiteral("SELECT ID FROM TRes WHERE ResCode = 'L3'")).toLongLong());
    QCOMPARE(m_page->cmdCX->text(), QStringLiteral("恢复拍卖"));
    m_page->cmdCX->click();
    QCOMPARE(sql(QStringLiteral("SELECT SaleStu FROM TRes WHERE ResCode = 'L3'")), QStringLiteral("0"));
    QCOMPARE(m_page->cmdCX->text(), QStringLiteral("撤拍"));
    QVERIFY(Prompt::shown().isEmpty());
}

void TestCataloguePage::deleteLotAsksAndRenumbers()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    QVERIFY(selectLot(QStringLiteral("L3")));
    Prompt::queueAnswer(QMessageBox::No);
    m_page->cmdDelARes->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定的拍品吗？"));
    QCOMPARE(lotCodes().size(), 5);

    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdDelARes->click();
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L1 L2 L4 L5"));
    // The inner query fixes the order before the numbers are joined. Deleting number 3 closes the
    // gap: L4 goes from 4 to 3 and L5 from 5 to 4.
    QCOMPARE(sql(QStringLiteral("SELECT GROUP_CONCAT(PMSort, ',') FROM (SELECT PMSort FROM TRes WHERE PubID = 1 "
                                "ORDER BY PMSort)")),
             QStringLiteral("1,2,3,4"));

    exec(QStringLiteral("UPDATE TRes SET SaleStu = 2 WHERE ResCode = 'L1'"));
    m_page->Button5->click();
    QVERIFY(selectLot(QStringLiteral("L1")));
    // Drops the two earlier questions, so that the size of 1 below counts just this click's
    // refusal.
    Prompt::clear();
    m_page->cmdDelARes->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("选定拍品已经交易结束，不能删除！"));
    QCOMPARE(Prompt::shown().size(), 1); // refused before the question
}

void TestCataloguePage::moveUpKeepsLotCurrent()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    QVERIFY(selectLot(QStringLiteral("L2")));
    // SpeedButton14 moves the lot up one place. The lot stays current, so a further click acts on
    // the same lot again.
    m_page->SpeedButton14->click();
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L2 L1 L3 L4 L5"));
    QCOMPARE(m_page->DBGridEh2->currentValue(QStringLiteral("ResCode")).toString(), QStringLiteral("L2"));
    m_page->SpeedButton14->click(); // already first
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L2 L1 L3 L4 L5"));
    QVERIFY(selectLot(QStringLiteral("L5")));
    m_page->SpeedButton15->click(); // already last
    m_page->SpeedButton14->click();
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L2 L1 L3 L5 L4"));
    QVERIFY(Prompt::shown().isEmpty());
}

void TestCataloguePage::moveToAnotherPubThroughPicker()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    QVERIFY(selectLot(QStringLiteral("L4")));
    onModal([](QWidget* w) {
        auto* picker = qobject_cast<TfrmPubSelect*>(w);
        QVERIFY(picker);
        QCOMPARE(picker->windowTitle(), QStringLiteral("选择公告"));
        QCOMPARE(picker->DBGridEh1->rowCount(), 2);
        QVERIFY(picker->DBGridEh1->locate(QStringLiteral("PubCode"), QStringLiteral("P-2")));
        picker->cmdSelect->click();
    });
    m_page->N26Click();
    QCOMPARE(lotCodes().join(QLatin1Char(' ')), QStringLiteral("L1 L2 L3 L5"));
    // L4 keeps its number 4 in P-2 although M1 there has number 1, so the move neither appends it
    // as 2 nor renumbers the target.
    QCOMPARE(sql(QStringLiteral("SELECT PubID || '/' || PMSort FROM TRes WHERE ResCode = 'L4'")), QStringLiteral("2/4"));

    // Leaving the picker with "退出(&X)" moves nothing.
    QVERIFY(selectLot(QStringLiteral("L1")));
    onModal([](QWidget* w) { qobject_cast<TfrmPubSelect*>(w)->cmdClose->click(); });
    m_page->N26Click();
    QCOMPARE(sql(QStringLiteral("SELECT PubID FROM TRes WHERE ResCode = 'L1'")), QStringLiteral("1"));
}

void TestCataloguePage::moveRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("traded") << "UPDATE TRes SET SaleStu = 1 WHERE ResCode = 'L1'" << "该拍品已经交易，不能调整！";
    QTest::newRow("registered")
        << "INSERT INTO TRegisterResDetail (MainID, ResID) SELECT 9, ID FROM TRes WHERE ResCode = 'L1'"
        << "该拍品已经有报名记录，不能调整！";
    QTest::newRow("empty list") << "DELETE FROM TRes WHERE PubID = 1" << "没有需要调整的拍品！";
}

void TestCataloguePage::moveRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    exec(setup);
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    m_page->Button5->click();
    // The result is left unchecked because the "empty list" row has no L1 to find.
    selectLot(QStringLiteral("L1"));
    m_page->N26Click(); // no picker may open: nothing would answer it
    QCOMPARE(Prompt::lastText(), message);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM TRes WHERE PubID = 2")), QStringLiteral("1"));
}

void TestCataloguePage::filterBarReloads()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    m_page->EditPPName->setText(QStringLiteral("50%"));
    QTest::keyClick(m_page->EditPPName, Qt::Key_Return);
    QCOMPARE(lotCodes(), QStringList{QStringLiteral("L2")});
    m_page->EditPPName->clear();
    m_page->EditWTR->setText(QStringLiteral("C-1"));
    QTest::keyClick(m_page->EditWTR, Qt::Key_Return);
    QCOMPARE(lotCodes().size(), 5);
    // Taken as an SQL wildcard, % would match the consignor of all five lots; the empty list shows
    // that it is matched as a plain character.
    m_page->EditWTR->setText(QStringLiteral("%"));
    m_page->Button5->click();
    QVERIFY(lotCodes().isEmpty());
    m_page->EditWTR->clear();
    exec(QStringLiteral("UPDATE TRes SET SaleStu = 3 WHERE ResCode = 'L5'"));
    m_page->cmbResStu->setCurrentIndex(0); // "待交易": the withdrawn lot is not listed
    m_page->Button5->click();
    QCOMPARE(lotCodes().size(), 4);
}

void TestCataloguePage::deletePubRefusedThenLastEmptiesLots()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    m_page->cmdDelAPub->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("选定的公告下有拍品信息，不能直接删除！"));
    // A filter that hides every lot does not make the announcement deletable.
    m_page->EditPPName->setText(QStringLiteral("no such lot"));
    m_page->Button5->click();
    QVERIFY(lotCodes().isEmpty());
    Prompt::clear();
    // The queued Yes would let the deletion through if the question were asked, so the unchanged
    // count shows that the refusal does not depend on an answer.
    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdDelAPub->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("选定的公告下有拍品信息，不能直接删除！"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM TPubMain")), QStringLiteral("2"));

    exec(QStringLiteral("DELETE FROM TRes"));
    exec(QStringLiteral("DELETE FROM TPubMain WHERE ID = 1"));
    m_page->ReadyPubList();
    // Loaded but empty: P-2 is still current and has no lots left. After the last announcement is
    // deleted there is nothing to list lots for, and the grid is unloaded instead of being left
    // empty.
    QVERIFY(m_page->DBGridEh2->isLoaded());
    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdDelAPub->click();
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM TPubMain")), QStringLiteral("0"));
    QCOMPARE(m_page->DBGridEh1->rowCount(), 0);
    QVERIFY(!m_page->DBGridEh2->isLoaded());
    QVERIFY(!m_page->GroupBoxRes->title().contains(QStringLiteral("P-2")));
}

void TestCataloguePage::exportDisablesGrid()
{
    QVERIFY(m_page->DBGridEh1->locate(QStringLiteral("ID"), 1));
    // Starts as true so that the test also fails when the hook is not called at all.
    bool enabledDuring = true;
    QString opened;
    // Takes the place of opening the file and runs while the export is still going on, which is
    // the moment to see whether the grid is disabled.
    Shell::setHook([&](const Shell::Request& r) {
        enabledDuring = m_page->DBGridEh2->isEnabled();
        opened = r.target;
        return true;
    });
    // The file goes where the clerk chose, here the test's own folder.
    const QString chosen = QDir(m_app->dir.path()).filePath(QStringLiteral("拍品.xlsx"));
    Prompt::queueFile(chosen);
    m_page->cmdResToExcel->click();
    QCOMPARE(opened, chosen);
    QVERIFY(QFile::exists(chosen));
    QVERIFY(!enabledDuring);
    QVERIFY(m_page->DBGridEh2->isEnabled());
}

void TestCataloguePage::editorChecksThenSavesWithTemplates()
{
    TfrmEditAPub dlg;
    QVERIFY(dlg.ReadyData(-1));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("新增/修改公告（批次）信息"));
    // Each click reports the first field that fails, the code before the title, and neither of the
    // refused saves may leave a row behind.
    dlg.cmdSave->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请输入公告编号！\r比如：2010-01 具体按照各单位需要自定义风格！"));
    dlg.EditPubCode->setText(QStringLiteral("2024-09"));
    dlg.cmdSave->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请输入公告标题！"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM TPubMain")), QStringLiteral("2"));

    // Copy the templates of P-2, after one row of our own that the copy must replace.
    dlg.models().append({{QStringLiteral("MainID"), -1}, {QStringLiteral("UseStep"), 0}, {QStringLiteral("ModelID"), 1}});
    onModal([](QWidget* w) {
        auto* picker = qobject_cast<TfrmPubSelect*>(w);
        QVERIFY(picker->DBGridEh1->locate(QStringLiteral("ID"), 2));
        picker->cmdSelect->click();
    });
    dlg.cmdImportHis->click();
    // Two rows and not three: the rows of P-2 took the place of the one appended above.
    QCOMPARE(dlg.DBGridEh1->rowCount(), 2);
    QCOMPARE(dlg.DBGridEh1->model()->displayText(0, 0), QStringLiteral("5:竞价显示"));

    dlg.EditPubTitle->setText(QStringLiteral("秋季"));
    dlg.cmdSaleAddress->setEditText(QStringLiteral("杭州"));
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const qint64 id = dlg.pubId();
    QVERIFY(id > 2);
    QCOMPARE(sql(QStringLiteral("SELECT PubCode || '|' || PubTitle || '|' || SaleAddress FROM TPubMain WHERE ID = ?"),
                 {id}),
             QStringLiteral("2024-09|秋季|杭州"));
    QCOMPARE(sql(QStringLiteral("SELECT GROUP_CONCAT(UseStep || '/' || ModelID, ' ') FROM "
                                "(SELECT * FROM TPubModel WHERE MainID = ? ORDER BY UseStep)"),
                 {id}),
             QStringLiteral("5/2 7/4"));
    // The two rows of P-2 plus their two copies make 4; a leftover of the appended row would make
    // 5.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM TPubModel")), QStringLiteral("4"));

    // The place is offered the next time.
    TfrmEditAPub again;
    QVERIFY(again.ReadyData(id));
    QCOMPARE(again.cmdSaleAddress->findText(QStringLiteral("杭州")), 0);
    QCOMPARE(again.EditPubTitle->text(), QStringLiteral("秋季"));
}

void TestCataloguePage::editorAttachment_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("replace then cancel") << false;
    QTest::newRow("replace then save") << true;
}

void TestCataloguePage::editorAttachment()
{
    QFETCH(bool, save);
    QVERIFY(QDir().mkpath(Pub::attachmentFolder()));
    const QString old = Pub::attachmentFolder() + QStringLiteral("20240101080000.PDF");
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    exec(QStringLiteral("UPDATE TPubMain SET FJFileName = '20240101080000.PDF' WHERE ID = 1"));
    const QString source = Arv::appPath(QStringLiteral("红头文件.doc"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("doc");
    }

    TfrmEditAPub dlg;
    QVERIFY(dlg.ReadyData(1));
    QCOMPARE(dlg.EditFJ->text(), QStringLiteral("20240101080000.PDF"));
    Prompt::queueFile(source);
    dlg.cmdSelFJ->click();
    // The name is the clock's time run together, 2024-05-20 10:00:00 as 20240520100000, followed
    // by the extension of the chosen file.
    QCOMPARE(dlg.EditFJ->text(), QStringLiteral("20240520100000.doc"));
    const QString copy = Pub::attachmentFolder() + QStringLiteral("20240520100000.doc");
    // The copy is made when the file is chosen, not when the dialog is saved, which is why
    // cancelling has a file to remove.
    QVERIFY(QFile::exists(copy));
    if (save)
        dlg.cmdSave->click();
    else
        dlg.cmdClose->click();
    // Exactly one of the two stays: a save drops the replaced file, a cancel drops the new copy.
    // The clerk's source file is kept in both cases.
    QCOMPARE(QFile::exists(old), !save);
    QCOMPARE(QFile::exists(copy), save);
    QVERIFY(QFile::exists(source));
    QCOMPARE(sql(QStringLiteral("SELECT FJFileName FROM TPubMain WHERE ID = 1")),
             save ? QStringLiteral("20240520100000.doc") : QStringLiteral("20240101080000.PDF"));
}

QTEST_MAIN(TestCataloguePage)
#include "tst_cataloguepage.moc"
