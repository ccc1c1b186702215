/*
 * Drives the letter and template windows from outside, against a new application folder and a
 * made-up sale for each test. Most tests follow one path: ReadyData loads a record, a template is
 * picked and filled, the text is read from the editor's document, and SaveData or the save button
 * writes a file. The order counts: ReadyData comes before generating, and a driver for a modal
 * dialog or a queued answer must be in place before the step that opens the dialog or asks.
 * Message texts are read back through Prompt, which runs non-interactively. The longest test also
 * grabs pictures and reads a printed PDF back.
 */
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "../support/PdfText.h"
#include "LetterTestData.h"
#include "documents/DocumentPages.h"
#include "documents/LetterFiles.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "documents/TfrmRegZGEnsureEdit.h"
#include "documents/TfrmSaleEnsureEdit.h"
#include "documents/TfrmServerCustDoc.h"
#include "documents/TfrmWordModel.h"
#include "documents/TfrmWordModelEdit.h"
#include "documents/TfrmuMastPriceEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using Kind = LetterTemplates::Kind;
// Needed so that Kind can travel through QTest::addColumn and QFETCH, which store test data as
// meta types.
Q_DECLARE_METATYPE(LetterTemplates::Kind)

namespace {

// Where the pictures of this run go: ARV_SHOTS_DIR when set (to look at them), else the test's folder.
QString shotsDir(const QString& fallback)
{
    const QString dir = qEnvironmentVariable("ARV_SHOTS_DIR", fallback);
    QDir().mkpath(dir);
    return dir;
}

// Prints the document to the given file with the program's own page layout and reads the text
// back. A failed print gives an empty string, which the caller catches with its isEmpty check
// before it looks for lines.
QString pdfOf(const QTextDocument& doc, const QString& file)
{
    QPdfWriter pdf(file);
    pdf.setPageLayout(DocumentPages::defaultPageLayout());
    pdf.setResolution(300);
    if (!DocumentPages::print(doc, &pdf))
        return {};
    return pdfText(file);
}

// pdftotext reads a table cell by cell, one line each: any run of blanks and line breaks counts as one
// blank, so "label value" finds a value next to its label.
QString squeezed(QString text)
{
    // Line breaks count as \s, so "缴款单位\n王建国" becomes "缴款单位 王建国", the form in which the expected
    // lines are written.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

// QtTest finds the private slots by name: initTestCase runs once, init and cleanup run around each
// test function and, for a function with a _data partner, around each of its rows. No test may
// therefore count on letters or templates left by an earlier one.
class TestLetterWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshDatabaseShipsOneTemplatePerLetter();
    // Each letter generated from its shipped template and a real sale: what the clerk sees, the preview,
    // and the printed PDF read back.
    void letterFromRealSale_data();
    void letterFromRealSale();
    void saveWritesWholeAndCancelLeavesNothing();
    void resultsPageOpenNeverGenerates();
    void newRecordWithAnOldIdOpensNoOldLetter();
    void deletedBidTakesItsLetter();
    void failedSaveKeepsWindowAndMessage();
    void pickerOffersEnabledTemplatesOfTheType();
    void noTemplateGeneratesNothing();
    void bothPayAsksWhoTheSheetIsFor();
    void noticePreviewMarksPrinted();
    void noticeNeedsAnAddress();
    void templateEditorSavesAndInsertsPlaceholders();

private:
    // Owned by the fixture: created in init, deleted in cleanup, so it lives exactly as long as
    // one test or one data row.
    FreshAppFolder* m_app = nullptr;
    // Record numbers of the sale made for the current test. They are taken anew in init and mean
    // nothing in another test's database.
    LetterData::Sale m_sale;
};

void TestLetterWindows::initTestCase()
{
    // A message box that waits for a click would stop the run. In this mode the tests read texts
    // with Prompt::lastText and give answers beforehand with Prompt::queueAnswer.
    Prompt::setNonInteractive(true);
}

void TestLetterWindows::init()
{
    // Messages of the previous test must go first, or checks such as Prompt::shown().isEmpty()
    // would see them.
    Prompt::clear();
    m_app = new FreshAppFolder;
    QVERIFY(m_app->ok);
    // Made after the folder, because the sale's rows belong in that folder's fresh database.
    m_sale = LetterData::makeSale();
}

void TestLetterWindows::cleanup()
{
    delete m_app;
    m_app = nullptr;
    Clock::reset();
}

void TestLetterWindows::freshDatabaseShipsOneTemplatePerLetter()
{
    RowSet rs;
    QVERIFY(LetterTemplates::loadAll(rs));
    QCOMPARE(rs.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        // Compares the row index with UseType, so loadAll must return the shipped templates
        // ordered by UseType, 0 to 3, with one row for each value.
        QCOMPARE(rs.value(r, QStringLiteral("UseType")).toInt(), r);
        QCOMPARE(rs.value(r, QStringLiteral("ResType")).toInt(), LetterTemplates::kAnyLotType);
        QCOMPARE(rs.value(r, QStringLiteral("NowUse")).toInt(), 1);
        QTextDocument doc;
        // The content is stored as a blob. Decoding it and finding a placeholder still in brackets
        // shows that the shipped template is readable and not filled yet.
        QVERIFY(RichDocument::fromBlob(doc, rs.value(r, QStringLiteral("ModelContent")).toByteArray()));
        QVERIFY(doc.toPlainText().contains(QStringLiteral("[<主办单位名称>]")));
    }
}

void TestLetterWindows::letterFromRealSale_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("shot");
    // The first line has a second job: the test waits for it in the editor to know that generating
    // is done, so it must be text that the letter holds in one piece. The others are looked for in
    // the squeezed PDF text, where a label and the value in the next cell are one blank apart.
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("highest bid") << Kind::HighestBid << QStringLiteral("letter-highest-bid")
                                 << QStringList{QStringLiteral("最高报价确认书"), QStringLiteral("华夏拍卖有限公司"),
                                                QStringLiteral("竞买号牌为 8 的竞买人 王建国"),
                                                QStringLiteral("最高应价 135000.00元"),
                                                QStringLiteral("监督机构 宁州市公证处")};
    // The same sale seen from the result: 135000.00 is written out as 壹拾叁万伍仟元整, and the date is
    // the contract date that the window proposes, 2024-05-20.
    QTest::newRow("sale") << Kind::Sale << QStringLiteral("letter-sale")
                          << QStringList{QStringLiteral("成交确认书"), QStringLiteral("交易单号：CJ2024-0001"),
                                         QStringLiteral("竞得人（买受人）：王建国（竞买号牌：8）"),
                                         QStringLiteral("大写总价 壹拾叁万伍仟元整"),
                                         QStringLiteral("2024年05月20日前")};
    QTest::newRow("qualification") << Kind::Qualification << QStringLiteral("letter-qualification")
                                   << QStringList{QStringLiteral("竞买资格确认通知书"),
                                                  QStringLiteral("王建国,李秀英："), QStringLiteral("A-101，B-202"),
                                                  QStringLiteral("滨江国际会展中心一号厅")};
    // Ties three forms of figures together: a price of 43,251 yuan is shown as 4.3251万元, and the
    // fee of 648.77 appears both in digits and in words, 陆佰肆拾捌元柒角柒分整.
    QTest::newRow("service fee") << Kind::ServiceFee << QStringLiteral("letter-service-fee")
                                 << QStringList{QStringLiteral("服务费收缴核算单"), QStringLiteral("缴款单位 王建国"),
                                                QStringLiteral("应缴服务费 648.77元"),
                                                QStringLiteral("陆佰肆拾捌元柒角柒分整"),
                                                QStringLiteral("成交金额 4.3251万元")};
}

void TestLetterWindows::letterFromRealSale()
{
    QFETCH(Kind, kind);
    QFETCH(QString, shot);
    QFETCH(QStringList, lines);
    // Holds whichever window the row needs through the common base, so the steps after the switch
    // are the same for the four letters. It also deletes the window when a check fails and returns
    // early.
    std::unique_ptr<LetterWindow> w;
    qint64 id = -1;
    switch (kind) {
    case Kind::HighestBid: {
        auto* m = new TfrmuMastPriceEdit;
        m->EditCode->setText(QStringLiteral("A-101"));
        w.reset(m);
        id = m_sale.bid;
        break;
    }
    case Kind::Sale: {
        auto* s = new TfrmSaleEnsureEdit;
        w.reset(s);
        id = m_sale.result;
        break;
    }
    case Kind::Qualification:
        w.reset(new TfrmRegZGEnsureEdit);
        id = m_sale.registration;
        break;
    case Kind::ServiceFee:
        w.reset(new TfrmServerCustDoc);
        id = m_sale.wanResult; // only the buyer pays: nothing is asked
        break;
    }
    // True is the generate switch. ReadyData only prepares it; the filling is awaited after
    // show().
    QVERIFY(w->ReadyData(id, true));
    // The cast gives null for the other three windows, so these two checks run for the sale row
    // alone.
    if (auto* s = qobject_cast<TfrmSaleEnsureEdit*>(w.get())) {
        QCOMPARE(s->dtHT->date(), QDate(2024, 5, 20)); // ten days after the result
        QCOMPARE(s->EditTitle->text(), QStringLiteral("清乾隆青花缠枝莲纹瓷瓶"));
    }
    w->resize(980, 760);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The generate switch with no letter yet: the single shipped template is taken and filled.
    QTRY_VERIFY_WITH_TIMEOUT(w->editor()->document()->toPlainText().contains(lines.first()), 5000);
    const QString text = w->editor()->document()->toPlainText();
    // Unknown names stay in the text as typed, so a leftover "[<" means that the template uses a
    // name for which the window supplies no value.
    QVERIFY2(!text.contains(QStringLiteral("[<")), qPrintable(text));
    QVERIFY(Prompt::shown().isEmpty());
    QVERIFY(!QFile::exists(w->letterPath())); // generating never writes
    const QString dir = shotsDir(m_app->dir.path());
    QVERIFY(w->grab().save(dir + QLatin1Char('/') + shot + QStringLiteral("-window.png")));

    // In the document preview, as it will print.
    TfrmPreviewDoc preview;
    QVERIFY(preview.prepare(w.get(), *w->editor()->document()) >= 1);
    preview.resize(900, 1000);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.applyZoomText(QStringLiteral("自适应页宽"));
    // Lets pending layout and paint events run, so that the picture shows the new zoom.
    QApplication::processEvents();
    QVERIFY(preview.grab().save(dir + QLatin1Char('/') + shot + QStringLiteral("-preview.png")));
    preview.hide();

    // Printed from the editor's document, before anything is saved: the check covers the text on
    // screen and not a file read back.
    const QString pdf = squeezed(pdfOf(*w->editor()->document(), m_app->dir.filePath(shot + QStringLiteral(".pdf"))));
    QVERIFY2(!pdf.isEmpty(), "pdftotext gave nothing");
    for (const QString& line : lines)
        QVERIFY2(pdf.contains(line), qPrintable(line + QStringLiteral("\n---\n") + pdf));

    QVERIFY(w->SaveData());
    // The stamp is worked out from the record as it is now. A letter counts as existing only if it
    // fits that stamp as well as the number, which is what keeps a reused number from opening an
    // old letter.
    QVERIFY(LetterFiles::exists(kind, id, LetterFiles::recordStamp(kind, id)));

    // The saved letter opens again at its top, however long it is.
    w->resize(980, 300);
    // With the switch off, the same window loads the saved file again, now at a height of 300 so
    // that the letter does not fit.
    QVERIFY(w->ReadyData(id, false));
    QApplication::processEvents();
    const QTextEdit* edit = w->editor()->textEdit();
    QCOMPARE(edit->textCursor().position(), 0);
    // Guards the next check: if the whole letter fitted into the window, the scroll value would be
    // 0 whatever the code did.
    QVERIFY(edit->verticalScrollBar()->maximum() > 0);
    QCOMPARE(edit->verticalScrollBar()->value(), 0);
}

// The first window generates and is cancelled, the second generates and saves, the third opens
// what was saved. Each has its own object, so nothing can pass from one to the next except through
// the disk.
void TestLetterWindows::saveWritesWholeAndCancelLeavesNothing()
{
    {
        TfrmSaleEnsureEdit w;
        QVERIFY(w.ReadyData(m_sale.result, false));
        w.sbAutoProductClick();
        QVERIFY(w.editor()->document()->toPlainText().contains(QStringLiteral("CJ2024-0001")));
        w.cmdCancel->click();
        QVERIFY(!QFile::exists(w.letterPath()));
    }
    TfrmSaleEnsureEdit w;
    QVERIFY(w.ReadyData(m_sale.result, false));
    w.sbAutoProductClick();
    // Marks this letter as edited by hand. A letter generated afresh from the template would lack
    // the line, so finding it later proves that the saved file was loaded.
    w.editor()->textEdit()->append(QStringLiteral("附言：已核对"));
    w.cmdSave->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const QStringList files = QDir(LetterFiles::folder(Kind::Sale)).entryList(QDir::Files);
    // The whole folder listing is compared, not just the presence of the file: one entry named
    // after the result's number, for example 7.RVF for number 7.
    QCOMPARE(files, QStringList{QString::number(m_sale.result) + QStringLiteral(".RVF")}); // no temporary left

    // Opened again from a caller with the generate switch on: the saved letter, no template asked for.
    TfrmSaleEnsureEdit again;
    QVERIFY(again.ReadyData(m_sale.result, true));
    QVERIFY(again.letterExists());
    QVERIFY(again.editor()->document()->toPlainText().contains(QStringLiteral("附言：已核对")));
    again.show();
    // Gives a generation wrongly started by show() time to happen. Without the wait the check
    // below would run too early to notice that the saved text was replaced.
    QTest::qWait(150);
    QVERIFY(again.editor()->document()->toPlainText().contains(QStringLiteral("附言：已核对")));
}

void TestLetterWindows::resultsPageOpenNeverGenerates()
{
    TfrmSaleEnsureEdit w;
    // The switch is off here, so the document must still be empty after the window has been shown
    // and the wait is over.
    QVERIFY(w.ReadyData(m_sale.result, false));
    w.show();
    QTest::qWait(150);
    QVERIFY(w.editor()->document()->isEmpty());
    // A changed contract date counts only when generating again.
    w.dtHT->setDate(QDate(2024, 6, 1));
    w.sbAutoProductClick();
    // The month is padded to two digits and the day is not: 2024-06-01 becomes 2024年06月1日.
    QVERIFY(w.editor()->document()->toPlainText().contains(QStringLiteral("2024年06月1日前")));
}

void TestLetterWindows::newRecordWithAnOldIdOpensNoOldLetter()
{
    {
        TfrmSaleEnsureEdit w;
        QVERIFY(w.ReadyData(m_sale.result, false));
        w.sbAutoProductClick();
        QVERIFY(w.SaveData());
    }
    // The row goes and another result gets its number (a download of a head office's rows, say).
    QVERIFY(Db::exec(QStringLiteral("delete from TSaleSuccess where ID=?"), {m_sale.result}));
    // Same ID as the deleted row but another bill number, CJ2024-0099 instead of CJ2024-0001. The
    // letter's file is named after the ID alone, so the name cannot tell the two records apart.
    QVERIFY(Db::exec(QStringLiteral("insert into TSaleSuccess (ID, BillID, PubID, ResID, SaleType, DvpID, Total, "
                                    "OcrTime) values (?, 'CJ2024-0099', ?, ?, 1, ?, 20, '2024-06-01 09:00:00')"),
                     {m_sale.result, m_sale.pubId, m_sale.wanLot, m_sale.buyer}));
    TfrmSaleEnsureEdit w;
    QVERIFY(w.ReadyData(m_sale.result, false));
    QVERIFY(!w.letterExists());
    QVERIFY(w.editor()->document()->isEmpty());
}

void TestLetterWindows::deletedBidTakesItsLetter()
{
    TfrmuMastPriceEdit w;
    QVERIFY(w.ReadyData(m_sale.bid, false));
    w.sbAutoProductClick();
    QVERIFY(w.SaveData());
    QVERIFY(QFile::exists(w.letterPath()));
    // Called directly, without deleting the bid row, so the test covers the removal of the file
    // and not the page that asks for it.
    QVERIFY(LetterFiles::removeBidLetters({m_sale.bid}));
    QVERIFY(!QFile::exists(w.letterPath()));
    QVERIFY(LetterFiles::removeResultLetters(m_sale.result)); // nothing there is no failure
}

void TestLetterWindows::failedSaveKeepsWindowAndMessage()
{
    // The letters' folder cannot be made: a file stands where it belongs.
    QDir(LetterFiles::folder(Kind::ServiceFee)).removeRecursively();
    QFile block(LetterFiles::folder(Kind::ServiceFee));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    TfrmServerCustDoc w;
    QVERIFY(w.ReadyData(m_sale.wanResult, false));
    w.sbAutoProductClick();
    // Shown before saving, because isVisible() below is false for a window that was never shown
    // and could not tell whether the failed save had closed it.
    w.show();
    w.cmdSave->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("安装路径下生成临时文件发生错误，确认您有系统的写入权限！"));
    QVERIFY(w.isVisible());
    // The generated text must survive the failure, so that the clerk can try again without losing
    // anything.
    QVERIFY(w.editor()->document()->toPlainText().contains(QStringLiteral("648.77")));
}

void TestLetterWindows::pickerOffersEnabledTemplatesOfTheType()
{
    // The three differ in one field at a time from what is asked for: house is lot type 3 and
    // enabled, off is type 3 but has NowUse 0, land is enabled but of type 0. The ID of -1 marks a
    // new row, and save puts the real number into the Row, which is why the loop passes pointers
    // to the originals.
    LetterTemplates::Row house{-1, QStringLiteral("A 房产成交书"), 1, 3, 1, QByteArray()};
    LetterTemplates::Row off{-1, QStringLiteral("B 停用"), 1, 3, 0, QByteArray()};
    LetterTemplates::Row land{-1, QStringLiteral("C 土地"), 1, 0, 1, QByteArray()};
    for (LetterTemplates::Row* r : {&house, &off, &land})
        QVERIFY(LetterTemplates::save(*r));
    {
        TfrmWordModel dlg;
        // Set before ReadyData, which loads the list for this lot type and letter.
        dlg.setPickMode(3, Kind::Sale);
        QVERIFY(dlg.ReadyData());
        QCOMPARE(dlg.DBGridEh1->rowCount(), 2); // type 3 and the shipped type 13, ordered by name
        QCOMPARE(dlg.DBGridEh1->model()->value(0, QStringLiteral("ModelName")).toString(), house.ModelName);
        // The dialog is never shown, so isVisible() would be false for both buttons. isVisibleTo
        // tells whether a button would appear if the dialog did.
        QVERIFY(dlg.cmdSelect->isVisibleTo(&dlg));
        QVERIFY(!dlg.cmdAdd->isVisibleTo(&dlg));
    }
    // With one left it is taken without the list being used.
    QVERIFY(Db::exec(QStringLiteral("update TWordModel set NowUse=0 where UseType=1 and ResType=13")));
    qint64 id = -1;
    QString name;
    // No driver is set up for a dialog here: if the list opened, nothing would close it. The
    // choice comes back through id and name, and true means that a template was taken.
    QVERIFY(TfrmWordModel::PickTemplate(nullptr, 3, Kind::Sale, id, name));
    QCOMPARE(id, house.ID);
    QCOMPARE(name, house.ModelName);
}

void TestLetterWindows::noTemplateGeneratesNothing()
{
    QVERIFY(Db::exec(QStringLiteral("update TWordModel set NowUse=0")));
    TfrmSaleEnsureEdit w;
    QVERIFY(w.ReadyData(m_sale.result, true));
    // Set up before show(), since the picker is modal and holds up the code that opened it until
    // somebody closes it. An empty list still opens the dialog; only a single match is taken
    // silently.
    ModalDriver<TfrmWordModel> closer([](TfrmWordModel* dlg) {
        QCOMPARE(dlg->DBGridEh1->rowCount(), 0);
        dlg->cmdClose->click();
    });
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(closer.ran(), 3000);
    QVERIFY(w.editor()->document()->isEmpty());
}

void TestLetterWindows::bothPayAsksWhoTheSheetIsFor()
{
    TfrmServerCustDoc w;
    QVERIFY(w.ReadyData(m_sale.result, false));
    QCOMPARE(w.EditProvName->text(), QStringLiteral("宁州文物商店"));
    // Queued before the click, because the question is asked while the sheet is being generated.
    // No chooses the providing side, so the sheet must name 宁州文物商店 and carry its fee of 4050.00,
    // not the buyer's.
    Prompt::queueAnswer(QMessageBox::No);
    w.sbAutoProductClick();
    QVERIFY(Prompt::lastText().startsWith(QStringLiteral("竞买人与提供方均需缴纳服务费！")));
    const QString text = w.editor()->document()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("宁州文物商店")));
    QVERIFY(text.contains(QStringLiteral("4050.00元")));
    QVERIFY(text.contains(QStringLiteral("肆仟零伍拾元整")));
}

void TestLetterWindows::noticePreviewMarksPrinted()
{
    TfrmRegZGEnsureEdit w;
    QVERIFY(w.ReadyData(m_sale.registration, false));
    w.sbAutoProductClick();
    // The driver closes the preview without printing from it. The mark in the database is
    // therefore set by going through the preview, not by a finished print.
    ModalDriver<TfrmPreviewDoc> closer([](TfrmPreviewDoc* p) { p->cmdClose->click(); });
    w.cmdPreview->click();
    QVERIFY(closer.ran());
    QCOMPARE(
        TDM::GetDataBySQL(QStringLiteral("Select ZGQRPrinted from TRegisterMain where ID=?"), {m_sale.registration}),
        QStringLiteral("1"));
}

void TestLetterWindows::noticeNeedsAnAddress()
{
    TfrmRegZGEnsureEdit w;
    QVERIFY(w.ReadyData(m_sale.registration, false));
    // ReadyData fills the address in from the sale's data, so the field has to be cleared by hand
    // to reach the refusal.
    QCOMPARE(w.EditSaleAddress->text(), QStringLiteral("滨江国际会展中心一号厅"));
    w.EditSaleAddress->clear();
    w.sbAutoProductClick();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请首先输入拍卖地点，以便自动生成竞买资格确认信息！"));
    QVERIFY(w.editor()->document()->isEmpty());
}

void TestLetterWindows::templateEditorSavesAndInsertsPlaceholders()
{
    TfrmWordModelEdit edit;
    // Stands in for the dialog that picks an indicator: it hands back a fixed name, and true means
    // that one was chosen. It is used further down, when mnuExdPara is triggered.
    edit.setIndicatorPicker([](QWidget*, QString& name) {
        name = QStringLiteral("建筑面积");
        return true;
    });
    QVERIFY(edit.ReadyData(-1));
    QCOMPARE(edit.cmbNowUse->currentText(), QStringLiteral("启用"));
    // A new template starts without a name, so this first save is refused with a message and the
    // same window stays in use for the rest of the test.
    edit.cmdSaveForChecker->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("摸板名称不能为空！"));

    edit.resize(1000, 720);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.editor()->textEdit()->insertPlainText(QStringLiteral("成交价："));
    // The menu as the clerk opens it: "P", then the sale letter's names.
    QMenu* sale = nullptr;
    // The submenu has to be found by its caption, since the placeholders are grouped by letter and
    // the same menu also holds entries without a submenu.
    for (QAction* a : edit.PopupMenuPara->actions())
        if (a->menu() && a->text() == QStringLiteral("成交确认书"))
            sale = a->menu();
    QVERIFY(sale);
    const QPoint at = edit.sbInsertPara->mapToGlobal(QPoint(0, edit.sbInsertPara->height()));
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    edit.PopupMenuPara->popup(at);
    QVERIFY(QTest::qWaitForWindowExposed(edit.PopupMenuPara));
    edit.PopupMenuPara->setActiveAction(sale->menuAction());
    sale->popup(edit.PopupMenuPara->mapToGlobal(QPoint(edit.PopupMenuPara->width(), 0)));
    QVERIFY(QTest::qWaitForWindowExposed(sale));
    // Window and both menus in one picture, as on the screen.
    QPixmap shot = edit.grab();
    {
        // Menus are windows of their own and are missing from edit.grab(), so they are painted in
        // at their screen positions, mapped back to the window. The inner scope ends the painter
        // before the picture is saved.
        QPainter p(&shot);
        p.drawPixmap(edit.mapFromGlobal(edit.PopupMenuPara->pos()), edit.PopupMenuPara->grab());
        p.drawPixmap(edit.mapFromGlobal(sale->pos()), sale->grab());
    }
    QVERIFY(shot.save(shotsDir(m_app->dir.path()) + QStringLiteral("/template-editor-menu.png")));
    for (QAction* a : sale->actions())
        if (a->text() == QStringLiteral("成交总价大写")) {
            a->trigger();
            break;
        }
    sale->close();
    edit.PopupMenuPara->close();
    // This entry takes its name from the picker set above and not from a caption. The insertion
    // lands behind the first one because the cursor stays after the text just put in.
    edit.PopupMenuPara->findChild<QAction*>(QStringLiteral("mnuExdPara"))->trigger();
    QCOMPARE(edit.editor()->document()->toPlainText(), QStringLiteral("成交价：[<成交总价大写>][<建筑面积>]"));

    edit.EditModelName->setText(QStringLiteral("拍卖成交书"));
    // The combo positions are expected to be the stored numbers: index 1 is read back as UseType 1
    // and index 3 as ResType 3.
    edit.cmbUseType->setCurrentIndex(1);
    edit.cmbResType->setCurrentIndex(3);
    edit.cmdSaveForChecker->click();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    LetterTemplates::Row row;
    QVERIFY(LetterTemplates::read(edit.templateId(), row));
    QCOMPARE(row.UseType, 1);
    QCOMPARE(row.ResType, 3);
    QTextDocument stored;
    // Decodes what the database holds, which shows that the placeholders survive storing with
    // their brackets intact.
    QVERIFY(RichDocument::fromBlob(stored, row.ModelContent));
    QCOMPARE(stored.toPlainText(), QStringLiteral("成交价：[<成交总价大写>][<建筑面积>]"));
}

// Makes the QApplication that the windows need. The .moc file is included because a class with
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestLetterWindows)
#include "tst_letterwindows.moc"
