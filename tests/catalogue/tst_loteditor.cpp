/*
 * Checks the lot editor dialog together with the rules and storage beneath it. Each test builds a
 * new database in a temporary folder, seeds three announcements and three lots, and opens the
 * dialog through ReadyData, with lot ID -1 for a new lot, or through Execute. Tests find the
 * controls by object name, fill them in and save with SaveData or a click on cmdSave, then read
 * the stored row back by SQL. Prompt keeps the messages for the checks, and modal pickers are
 * answered by a timer started before the click that opens them.
 */
#include "catalogue/AttachmentPanel.h"
#include "catalogue/CatalogueLinks.h"
#include "catalogue/LotEditorData.h"
#include "catalogue/LotRules.h"
#include "catalogue/TfrmEditARes.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/LotTypes.h"
#include "data/TDM.h"
#include "indicators/IndicatorData.h"
#include "indicators/IndicatorGrid.h"
#include "indicators/TfrmExdPara.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmModelSelect.h"
#include "widgets/ChildBatch.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The lot editor: its check order, amount units, codes, new-lot proposals, read-only variant, and the
// indicators and attachments saved with the lot.
class TestLotEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so every row gets
    // its own database.
    void init();
    void cleanup();

    void checksRunInOrder_data();
    void checksRunInOrder();
    void mainPictureCheckReadsAttachments();
    void indicatorsCheckedAndSavedWithLot();
    void typeWithoutCategoriesOpensNoPicker();
    void failingIndicatorInsertRollsBackLot();
    void amountDisplay_data();
    void amountDisplay();
    void yuanAmountsAreStoredInWan();
    void duplicateCodeRefusedButSameLotSavesAgain();
    void newLotProposesSortAndDefaultTemplates();
    void firstLotSavesWithShippedTemplates_data();
    void firstLotSavesWithShippedTemplates();
    void existingLotFillsEveryControl();
    void readOnlyVariantHidesSave();
    void escapeAsksBeforeDroppingChanges_data();
    void escapeAsksBeforeDroppingChanges();
    void readErrorDoesNotOpen();
    void saveErrorKeepsDialogAndInput();

private:
    // A failed statement ends this helper only; the test is marked as failed but goes on after the
    // call.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    static QString sql(const QString& query, const SqlParams& params = {}) { return TDM::GetDataBySQL(query, params); }
    // A name that no control carries stops the whole run with qFatal, since a null pointer would
    // crash the caller without saying which name was wrong.
    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    static void setText(QWidget& dlg, const char* name, const QString& text)
    {
        child<QLineEdit>(dlg, name)->setText(text);
    }
    static QString text(QWidget& dlg, const char* name) { return child<QLineEdit>(dlg, name)->text(); }
    // Picks the first template the category picker lists, through the real button and modal list.
    static void pickFirstTemplate(TfrmEditARes& dlg, const char* button);
    static void fixField(TfrmEditARes& dlg, int step);
    static void clickSave(TfrmEditARes& dlg) { QTest::mouseClick(child<QPushButton>(dlg, "cmdSave"), Qt::LeftButton); }
    // The land category: 面积 (number, two places) and 用途 (text, required). Returns its ID.
    static qint64 addLandCategory();
    // A new lot of announcement 1 whose own fields pass every check.
    static void fillNewLot(TfrmEditARes& dlg, const QString& code);

    // Stays until the next init replaces it, by which time cleanup has closed the database inside
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Fixture: announcements 1 (with lots 1 and 4 and its templates bound), 2 (lot "B-1", whose picture
// is marked as main picture) and 3 (empty, no templates). Templates 2, 3, 4, 5 are the shipped bidding
// (with picture), no-sale, sold and bidding (without picture) ones; 5 is bound to announcement 1
// before template 2.
void TestLotEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The application folder has to be set before the relative database path is turned into a full
    // one, and the file has to be built before TDM opens it.
    Arv::setAppDir(m_dir->path());
    QString error;
    QVERIFY2(buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error), qPrintable(error));
    QVERIFY2(TDM::open(&error), qPrintable(error));
    Prompt::clear();
    Prompt::setNonInteractive(true);
    // The main window's link: the template buttons open the projection's template list.
    setCatalogueLinks({.pickDisplayTemplate = &TfrmFaceModelList::PickOfType,
                       .chooseDisplayTemplates = &TfrmModelSelect::Execute});

    exec(QStringLiteral("Insert into TPubMain (ID, PubCode, PubTitle) values (1, 'GG-1', '一号公告'), "
                        "(2, 'GG-2', '二号公告'), (3, 'GG-3', '三号公告')"));
    exec(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values "
                        "(1, 0, 1, '系统名称'), (1, 5, 5, '标准竞价显示'), (1, 5, 2, '竞价显示'), "
                        "(1, 6, 3, '流拍显示'), (1, 7, 4, '交易成功'), (2, 5, 2, '竞价显示')"));
    exec(QStringLiteral("Insert into TBuy (ID, UserType, Name, Code) values (7, 1, '某某委托方', 'WT01')"));
    // Lots 1 and 2 have sort numbers 1 and 4, so the number after the largest (5) differs from the
    // number after the count (3). Lot 3 uses template 2, which asks for a main picture.
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, MoneyStart, "
                        "MoneyStep, JJModelID, CJModelID, LPModelID) values "
                        "(1, 1, 1, 'A-1', '一号地块', 0, 1, '亩', 100, 5, 5, 4, 3), "
                        "(2, 1, 4, 'A-4', '四号地块', 0, 1, '亩', 100, 5, 5, 4, 3), "
                        "(3, 2, 1, 'B-1', '商铺一间', 4, 1, '套', 10, 1, 2, 4, 3)"));
    // Gives lot 3 its marked picture, without which the check on template 2 would refuse to save
    // it.
    exec(QStringLiteral("Insert into TResFJ (MainID, FJName, FJType, FileName, AsMainMap) values "
                        "(3, '门面', 0, '20240101090000.JPG', 1)"));
}

qint64 TestLotEditor::addLandCategory()
{
    // useForType 0 ties the category to the first lot type, the one the tests choose as entry 0 of
    // cmbResType.
    Indicator::Category land;
    land.useForType = 0;
    land.title = QStringLiteral("土地指标");
    // land.id is read only after the save has filled it in, since both definitions refer to it
    // through mainId. A failed write gives -1, which the callers catch with their check for an ID
    // above 0.
    if (!Indicator::saveCategory(land))
        return -1;
    Indicator::Definition area;
    area.mainId = land.id;
    area.name = QStringLiteral("面积");
    area.propertyType = 1;
    area.formatStr = QStringLiteral("999999999.99");
    Indicator::Definition use;
    use.mainId = land.id;
    use.name = QStringLiteral("用途");
    use.noNull = 1;
    if (!Indicator::saveDefinition(area) || !Indicator::saveDefinition(use))
        return -1;
    return land.id;
}

void TestLotEditor::fillNewLot(TfrmEditARes& dlg, const QString& code)
{
    // ReadyData starts the dialog over, so rows put into the indicator grid before this call are
    // lost. Announcement 1 has bound templates, the bidding one without a picture, so no template
    // or attachment needs to be given.
    QVERIFY(dlg.ReadyData(-1, 1, QStringLiteral("GG-1")));
    setText(dlg, "EditResCode", code);
    setText(dlg, "EditResName", QStringLiteral("新地块"));
    child<QComboBox>(dlg, "cmbResType")->setCurrentIndex(0);
    setText(dlg, "EditQty", QStringLiteral("1"));
    child<QComboBox>(dlg, "cmbUnit")->setCurrentText(QStringLiteral("亩"));
    setText(dlg, "EditMoneyStart", QStringLiteral("100"));
    setText(dlg, "EditMoneyStep", QStringLiteral("5"));
}

void TestLotEditor::cleanup()
{
    // Closes the file before the temporary folder is deleted and before the next test opens
    // another database.
    TDM::close();
}

void TestLotEditor::pickFirstTemplate(TfrmEditARes& dlg, const char* button)
{
    bool seen = false;
    // The click below does not return while the list is open, so the handler is queued beforehand
    // and runs in the list's own event loop.
    QTimer::singleShot(0, &dlg, [&seen] {
        auto* list = qobject_cast<TfrmFaceModelList*>(QApplication::activeModalWidget());
        // Leaves seen false when something else or nothing is open, and the check after the click
        // reports it.
        if (!list)
            return;
        seen = true;
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(dlg, button), Qt::LeftButton);
    QVERIFY(seen);
}

// Each step makes one more check pass; step 0 enters a code that another announcement already uses.
void TestLotEditor::fixField(TfrmEditARes& dlg, int step)
{
    switch (step) {
    case 0:
        setText(dlg, "EditResCode", QStringLiteral("B-1"));
        break;
    case 1:
        setText(dlg, "EditResName", QStringLiteral("三号地块"));
        break;
    // The code is corrected after the name is given, because the name is checked before the
    // duplicate code: with B-1 and a name the duplicate message appears, and C-1 clears it.
    case 2:
        setText(dlg, "EditResCode", QStringLiteral("C-1"));
        break;
    case 3:
        child<QComboBox>(dlg, "cmbResType")->setCurrentIndex(0);
        break;
    case 4:
        setText(dlg, "EditQty", QStringLiteral("12.5"));
        break;
    case 5:
        child<QComboBox>(dlg, "cmbUnit")->setCurrentText(QStringLiteral("亩"));
        break;
    case 6:
        setText(dlg, "EditMoneyStart", QStringLiteral("100"));
        break;
    case 7:
        setText(dlg, "EditMoneyStep", QStringLiteral("5"));
        break;
    case 8:
        // Needed because announcement 3 has no bound templates for the dialog to propose.
        pickFirstTemplate(dlg, "cmdSelJJModel");
        break;
    case 9:
        pickFirstTemplate(dlg, "cmdSelCJModel");
        break;
    case 10:
        pickFirstTemplate(dlg, "cmdSelLPModel");
        break;
    default:
        break;
    }
}

void TestLotEditor::checksRunInOrder_data()
{
    // fixed counts the steps applied, 0 up to fixed - 1, and message belongs to the next check to
    // fail. With 3, code B-1, a name and then code C-1 are entered, so the type is asked for.
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("everything empty") << 0 << QStringLiteral("请输入拍品编号！") << QStringLiteral("EditResCode");
    QTest::newRow("code only") << 1 << QStringLiteral("请输入拍品名称！") << QStringLiteral("EditResName");
    QTest::newRow("code of another announcement")
        << 2 << QStringLiteral("编码为：B-1的拍品已经存在，请注意避免重复输入！") << QStringLiteral("EditResCode");
    QTest::newRow("no type") << 3 << QStringLiteral("请选择拍品类型！") << QStringLiteral("cmbResType");
    QTest::newRow("quantity 0") << 4 << QStringLiteral("请输入拍品数量！") << QStringLiteral("EditQty");
    QTest::newRow("no unit") << 5 << QStringLiteral("请选择或输入拍品单位！") << QStringLiteral("cmbUnit");
    QTest::newRow("start 0") << 6 << QStringLiteral("请输入拍卖起始价！") << QStringLiteral("EditMoneyStart");
    QTest::newRow("step 0") << 7 << QStringLiteral("请输入拍卖增价幅度！") << QStringLiteral("EditMoneyStep");
    QTest::newRow("no bidding template") << 8 << QStringLiteral("请选择用于交易的竞价模板！")
                                         << QStringLiteral("EditJJModelName");
    QTest::newRow("no sold template") << 9 << QStringLiteral("请选择用于成交的竞价模板！")
                                      << QStringLiteral("EditCJModelName");
    QTest::newRow("no no-sale template") << 10 << QStringLiteral("请选择用于流拍的竞价模板！")
                                         << QStringLiteral("EditLPModelName");
    QTest::newRow("all given") << 11 << QString() << QString();
}

// A new lot of the announcement without templates; every later check would fail too, so each row
// shows that its check comes before all of those.
void TestLotEditor::checksRunInOrder()
{
    QFETCH(int, fixed);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(-1, 3, QStringLiteral("GG-3")));
    // Focus can only be checked in an active window, so the dialog is shown and activated although
    // SaveData itself works without that.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    for (int step = 0; step < fixed; ++step)
        fixField(dlg, step);
    // A closed picker does not hand the activation back on every platform.
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Drops anything recorded while the steps ran, so the size of 1 below counts this save alone.
    Prompt::clear();
    clickSave(dlg);

    if (message.isEmpty()) {
        QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The first entries of the three pickers are templates 5, 4 and 3, stored here as bidding,
        // sold and no-sale template.
        QCOMPARE(sql(QStringLiteral("Select PubID || '|' || ResName || '|' || JJModelID || '|' || CJModelID || '|' || "
                                    "LPModelID from TRes where ResCode='C-1'")),
                 QStringLiteral("3|三号地块|5|4|3"));
        return;
    }
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(Prompt::lastText(), message);
    QVERIFY(dlg.isVisible());
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    // An editable combo box hands its focus to its own line edit.
    const QString focusedName = qobject_cast<QComboBox*>(focused->parentWidget())
                                    ? focused->parentWidget()->objectName()
                                    : focused->objectName();
    QCOMPARE(focusedName, focus);
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where PubID=3")), QStringLiteral("0"));
}

void TestLotEditor::mainPictureCheckReadsAttachments()
{
    LotRecord rec;
    // Lot 1 is complete apart from what the test changes, so the bidding template and the picture
    // flag alone decide the result.
    QVERIFY(LotEditor::load(1, 1, QString(), rec));
    rec.jjModelId = 2; // shows the lot's main picture
    // The rule gets the answer as its second argument instead of reading the attachments; the
    // dialog part further down covers where that answer comes from.
    const LotCheckResult missing = LotEditor::check(rec, false);
    QVERIFY(!missing.ok);
    QCOMPARE(missing.message, QStringLiteral("您选择的竞价模板有拍品主图显示，但您没有在附件文件中选择图片作为主图！"));
    QCOMPARE(missing.field, LotField::JJModel);
    QVERIFY(LotEditor::check(rec, true).ok);
    rec.jjModelId = 5; // no picture: nothing to mark
    QVERIFY(LotEditor::check(rec, false).ok);

    // The dialog reads its attachment rows: lot 1 on the picture template has no main picture yet.
    exec(QStringLiteral("Update TRes set JJModelID=2 where ID=1"));
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(1, 1, QStringLiteral("GG-1")));
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), missing.message);
    // A document or an unmarked picture is not enough; a marked one is.
    LotAttachments& fj = dlg.attachmentPanel()->attachments();
    fj.addDocument(QStringLiteral("说明"), QStringLiteral("20240101090001.RVF"));
    const int picture = fj.addPicture(QStringLiteral("主图"), QStringLiteral("20240101090002.JPG"), false);
    QVERIFY(!dlg.SaveData());
    // updatePicture works on the row number returned by addPicture, so the picture is marked in
    // place rather than added twice.
    fj.updatePicture(picture, QStringLiteral("主图"), QStringLiteral("20240101090002.JPG"), true);
    QVERIFY2(dlg.SaveData(), qPrintable(Prompt::lastText()));
    // Saving the lot also stored its attachments: the document with AsMainMap 0, the marked
    // picture with 1.
    QCOMPARE(sql(QStringLiteral("Select group_concat(FJName || AsMainMap) from TResFJ where MainID=1")),
             QStringLiteral("说明0,主图1"));

    // Lot 3 already has its main picture stored.
    TfrmEditARes stored;
    QVERIFY(stored.ReadyData(3, 2, QStringLiteral("GG-2")));
    QCOMPARE(stored.record().jjModelId, qint64(2));
    QVERIFY2(stored.SaveData(), qPrintable(Prompt::lastText()));
}

// A lot type without indicator categories offers nothing: choosing it opens no picker, and the
// template button says why instead of showing an empty list.
void TestLotEditor::typeWithoutCategoriesOpensNoPicker()
{
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(-1, 1, QStringLiteral("GG-1")));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QStringList pickers;
    QTimer watch;
    watch.setInterval(10);
    // Records and rejects any category picker, so one that opens by mistake shows up in the list
    // of titles instead of blocking the test.
    connect(&watch, &QTimer::timeout, this, [&pickers] {
        if (auto* picker = qobject_cast<TfrmExdPara*>(QApplication::activeModalWidget())) {
            pickers << picker->findChild<QWidget*>(QStringLiteral("GroupBox2"))->property("title").toString();
            picker->reject();
        }
    });
    watch.start();

    auto* type = child<QComboBox>(dlg, "cmbResType");
    type->setFocus();
    // A key press counts as a user's choice and makes the combo box emit activated, which
    // setCurrentIndex does not. From no selection, -1, Down goes to entry 0.
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(type->currentIndex(), 0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(); // the queued template choice
    QVERIFY2(pickers.isEmpty(), qPrintable(pickers.join(u',')));
    QVERIFY(Prompt::shown().isEmpty());

    // Pressing the button asks for the templates outright, so here the refusal is spoken, whereas
    // the type choice above stayed silent.
    QTest::mouseClick(child<QPushButton>(dlg, "cmdExdModel"), Qt::LeftButton);
    QVERIFY2(pickers.isEmpty(), qPrintable(pickers.join(u',')));
    QCOMPARE(Prompt::lastText(), QStringLiteral("拍品类型[土地]还没有扩展指标模板，请先在“拍品扩展指标设置”中添加！"));
    QVERIFY(dlg.indicatorGrid()->isBlank());
}

// The type choice starts the template choice while the grid is blank; the required indicators are
// checked before the lot's own fields; the rows are stored with the lot and come back with it.
void TestLotEditor::indicatorsCheckedAndSavedWithLot()
{
    const qint64 land = addLandCategory();
    QVERIFY(land > 0);
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(-1, 1, QStringLiteral("GG-1")));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    IndicatorGrid* grid = dlg.indicatorGrid();
    QCOMPARE(grid->objectName(), QStringLiteral("gridExdPara"));
    QVERIFY(grid->isBlank());

    // Choosing the type by keyboard opens the category picker, which takes the only land category.
    auto* type = child<QComboBox>(dlg, "cmbResType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(type->currentIndex(), 0);
    // The template choice is queued behind the key event, so the grid fills a moment later and has
    // to be waited for.
    QTRY_VERIFY(!grid->isBlank());
    QCOMPARE(grid->rows().size(), 2);
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // Nothing else is filled in: the indicator is named first, and nothing is stored.
    Prompt::clear();
    clickSave(dlg);
    QCOMPARE(Prompt::lastText(), QStringLiteral("扩展参数：用途必须填写字段！"));
    QCOMPARE(Prompt::shown().size(), 1);
    QVERIFY(dlg.isVisible());

    QList<IndicatorRow> rows = grid->rows();
    // The rows follow the order in which the definitions were saved: index 0 is 面积, index 1 the
    // required 用途.
    rows[0].value = QStringLiteral("12.5");
    rows[1].value = QStringLiteral("住宅");
    grid->setRows(rows);
    clickSave(dlg);
    // With 用途 filled in, the next save gets as far as the lot's own first check, the empty code.
    QCOMPARE(Prompt::lastText(), QStringLiteral("请输入拍品编号！"));
    fillNewLot(dlg, QStringLiteral("A-9"));
    grid->setRows(rows); // ReadyData started the new lot over
    QVERIFY2(dlg.SaveData(), qPrintable(Prompt::lastText()));
    const QString id = sql(QStringLiteral("Select ID from TRes where ResCode='A-9'"));
    // Each row keeps its own required flag next to the value: 0 for 面积, 1 for 用途.
    QCOMPARE(sql(QStringLiteral("Select group_concat(ParaName || '=' || ParaValue || '/' || NoNull) from TResPara "
                                "where ResID=?"),
                 {id}),
             QStringLiteral("面积=12.5/0,用途=住宅/1"));

    // Reopened, the rows are there; applying the template again through the button keeps the values.
    TfrmEditARes again;
    QVERIFY(again.ReadyData(id.toLongLong(), 1, QStringLiteral("GG-1")));
    QCOMPARE(again.indicatorGrid()->rows(), rows);
    auto* button = child<QPushButton>(again, "cmdExdModel");
    QVERIFY(button->isEnabled());
    again.show();
    // No handler waits for a picker here, so with a single category the click has to return by
    // itself.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(again.indicatorGrid()->rows().size(), 2);
    QCOMPARE(again.indicatorGrid()->rows().at(1).value, QStringLiteral("住宅"));
}

// The indicator rows are written in the lot's transaction: when they fail, the new lot is not there.
void TestLotEditor::failingIndicatorInsertRollsBackLot()
{
    const qint64 land = addLandCategory();
    QVERIFY(land > 0);
    // The trigger lets the lot row go in and fails the first indicator row, which puts the error
    // in the middle of the transaction.
    exec(QStringLiteral("Create trigger NoPara before insert on TResPara begin select raise(abort, 'no'); end"));
    TfrmEditARes dlg;
    fillNewLot(dlg, QStringLiteral("P-1"));
    // Applied after fillNewLot, whose ReadyData would blank the grid again.
    QVERIFY(dlg.indicatorGrid()->applyTemplate(land));
    QList<IndicatorRow> rows = dlg.indicatorGrid()->rows();
    // Without a value the required 用途 would be refused by the check, and the write would not be
    // reached.
    rows[1].value = QStringLiteral("工业");
    dlg.indicatorGrid()->setRows(rows);
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where ResCode='P-1'")), QStringLiteral("0"));
    // The dialog must still take the lot for a new one; with the ID of the rolled-back row the
    // second save would update a row that is not there.
    QCOMPARE(dlg.record().id, qint64(-1));

    exec(QStringLiteral("Drop trigger NoPara"));
    QVERIFY2(dlg.SaveData(), qPrintable(Prompt::lastText()));
    QCOMPARE(sql(QStringLiteral("Select count(*) from TResPara p join TRes r on r.ID=p.ResID where r.ResCode='P-1'")),
             QStringLiteral("2"));
}

void TestLotEditor::amountDisplay_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("deposit");
    QTest::addColumn<QString>("reserve");

    QTest::newRow("万元") << 0 << 5.8 << QStringLiteral("5.8000") << QStringLiteral("5.8000")
                          << QStringLiteral("5.8000") << QStringLiteral("5.80000");
    // In 万元 the stored figure is shown unconverted, with four decimals and for the reserve with
    // five: 1.234567 gives 1.2346 and 1.23457.
    QTest::newRow("万元 places") << 0 << 1.234567 << QStringLiteral("1.2346") << QStringLiteral("1.2346")
                                 << QStringLiteral("1.2346") << QStringLiteral("1.23457");
    // In 元 the stored figure is multiplied by 10000: 5.8 becomes 58000.00. The step has no
    // decimals, so in the next row 0.00506 gives 50.60 for the start but 51 for the step.
    QTest::newRow("元") << 1 << 5.8 << QStringLiteral("58000.00") << QStringLiteral("58000")
                        << QStringLiteral("58000.00") << QStringLiteral("58000.00");
    QTest::newRow("元 fraction") << 1 << 0.00506 << QStringLiteral("50.60") << QStringLiteral("51")
                                 << QStringLiteral("50.60") << QStringLiteral("50.60");
    QTest::newRow("zero") << 1 << 0.0 << QStringLiteral("0.00") << QStringLiteral("0") << QStringLiteral("0.00")
                          << QStringLiteral("0.00");
}

// The formats of an existing lot's amounts in each bidding unit, as the dialog shows them.
void TestLotEditor::amountDisplay()
{
    QFETCH(int, unit);
    QFETCH(double, stored);
    // All four columns get the same number, so differences between the texts come from each
    // field's format alone.
    exec(QStringLiteral("Update TRes set MoneyUnit=?, MoneyStart=?, MoneyStep=?, ErnMoney=?, MoneyLimit=? where ID=1"),
         {unit, stored, stored, stored, stored});
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(1, 1, QStringLiteral("GG-1")));
    QTEST(text(dlg, "EditMoneyStart"), "start");
    QTEST(text(dlg, "EditMoneyStep"), "step");
    QTEST(text(dlg, "EditErnMoney"), "deposit");
    QTEST(text(dlg, "EditMoneyLimit"), "reserve");
    QCOMPARE(child<QComboBox>(dlg, "cmbMoneyUnit")->currentIndex(), unit);
}

// 58000 typed is read in the unit chosen when saving, stored in 万元 and shown again in 元.
void TestLotEditor::yuanAmountsAreStoredInWan()
{
    {
        TfrmEditARes dlg;
        QVERIFY(dlg.ReadyData(1, 1, QStringLiteral("GG-1")));
        setText(dlg, "EditMoneyStart", QStringLiteral("58000"));
        setText(dlg, "EditMoneyStep", QStringLiteral("500"));
        setText(dlg, "EditErnMoney", QStringLiteral("10000"));
        setText(dlg, "EditMoneyLimit", QStringLiteral("60000.5"));
        // The unit is changed after typing: the figures are not converted, the save reads them in 元.
        child<QComboBox>(dlg, "cmbMoneyUnit")->setCurrentIndex(Lot::MoneyYuan);
        QCOMPARE(text(dlg, "EditMoneyStart"), QStringLiteral("58000"));
        QVERIFY2(dlg.SaveData(), qPrintable(Prompt::lastText()));
    }
    QCOMPARE(sql(QStringLiteral("Select MoneyUnit from TRes where ID=1")), QStringLiteral("1"));
    // Each text is divided by 10000 on saving: 58000 gives 5.8, 500 gives 0.05, 10000 gives 1 and
    // 60000.5 gives 6.00005. QCOMPARE allows doubles a small relative error.
    QCOMPARE(sql(QStringLiteral("Select MoneyStart from TRes where ID=1")).toDouble(), 5.8);
    QCOMPARE(sql(QStringLiteral("Select MoneyStep from TRes where ID=1")).toDouble(), 0.05);
    QCOMPARE(sql(QStringLiteral("Select ErnMoney from TRes where ID=1")).toDouble(), 1.0);
    QCOMPARE(sql(QStringLiteral("Select MoneyLimit from TRes where ID=1")).toDouble(), 6.00005);

    TfrmEditARes again;
    QVERIFY(again.ReadyData(1, 1, QStringLiteral("GG-1")));
    // Shown again, 5.8 times 10000 is 58000.00; the typed 58000 has gained the two decimals of
    // this field, while the step stays 500.
    QCOMPARE(text(again, "EditMoneyStart"), QStringLiteral("58000.00"));
    QCOMPARE(text(again, "EditMoneyStep"), QStringLiteral("500"));
    QCOMPARE(text(again, "EditMoneyLimit"), QStringLiteral("60000.50"));

    // Back in 万元 the same texts are stored as typed.
    child<QComboBox>(again, "cmbMoneyUnit")->setCurrentIndex(Lot::MoneyWan);
    QVERIFY(again.SaveData());
    // The shown text 58000.00 is now read as 万元, so the stored value grows from 5.8 to 58000; the
    // unit decides at save time.
    QCOMPARE(sql(QStringLiteral("Select MoneyStart from TRes where ID=1")).toDouble(), 58000.0);
}

void TestLotEditor::duplicateCodeRefusedButSameLotSavesAgain()
{
    // The lot keeps its own code: saving it unchanged is fine.
    TfrmEditARes same;
    // The duplicate check has to leave out the lot's own row, or saving lot 3 unchanged would be
    // refused over its own B-1.
    QVERIFY(same.ReadyData(3, 2, QStringLiteral("GG-2")));
    QVERIFY2(same.SaveData(), qPrintable(Prompt::lastText()));
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where ResCode='B-1'")), QStringLiteral("1"));

    // Taking a code used in another announcement is refused, blanks around it included.
    TfrmEditARes other;
    QVERIFY(other.ReadyData(1, 1, QStringLiteral("GG-1")));
    // The blanks are cut off before the comparison, as the message names B-1 without them.
    setText(other, "EditResCode", QStringLiteral(" B-1 "));
    QVERIFY(!other.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("编码为：B-1的拍品已经存在，请注意避免重复输入！"));
    QCOMPARE(sql(QStringLiteral("Select ResCode from TRes where ID=1")), QStringLiteral("A-1"));
}

void TestLotEditor::newLotProposesSortAndDefaultTemplates()
{
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(-1, 1, QStringLiteral("GG-1")));
    QCOMPARE(text(dlg, "EditPubCode"), QStringLiteral("GG-1"));
    QCOMPARE(text(dlg, "EditPMSort"), QStringLiteral("5")); // after the largest, not the count
    // The first bound row of each stage, whatever the template IDs.
    QCOMPARE(text(dlg, "EditJJModelName"), QStringLiteral("标准竞价显示"));
    QCOMPARE(text(dlg, "EditCJModelName"), QStringLiteral("交易成功"));
    QCOMPARE(text(dlg, "EditLPModelName"), QStringLiteral("流拍显示"));
    // No type is preset, so the user has to choose one, while price style and unit start with a
    // default.
    QCOMPARE(child<QComboBox>(dlg, "cmbResType")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(dlg, "cmbPriceStyle")->currentText(), QStringLiteral("总价"));
    QCOMPARE(child<QComboBox>(dlg, "cmbMoneyUnit")->currentText(), QStringLiteral("万元"));
    QVERIFY(text(dlg, "cmbProv").isEmpty());

    setText(dlg, "EditResCode", QStringLiteral("A-5"));
    setText(dlg, "EditResName", QStringLiteral("五号地块"));
    // Entry 13 is stored as ResType 13, the combo index being the type number.
    child<QComboBox>(dlg, "cmbResType")->setCurrentIndex(13);
    setText(dlg, "EditQty", QStringLiteral("3"));
    child<QComboBox>(dlg, "cmbUnit")->setCurrentText(QStringLiteral("自定单位"));
    setText(dlg, "EditMoneyStart", QStringLiteral("20"));
    setText(dlg, "EditMoneyStep", QStringLiteral("1"));
    QVERIFY2(dlg.SaveData(), qPrintable(Prompt::lastText()));
    // Sort number 5 and templates 5, 4 and 3 are the proposals from above; ProvID -1 means that no
    // consignor was chosen and SaleStu 0 that the lot is still to be traded.
    QCOMPARE(
        sql(QStringLiteral("Select PMSort || '|' || JJModelID || '|' || CJModelID || '|' || LPModelID || '|' || "
                           "ResType || '|' || Unit || '|' || ProvID || '|' || SaleStu from TRes where ResCode='A-5'")),
        QStringLiteral("5|5|4|3|13|自定单位|-1|0"));

    // The first lot of an announcement is number 1; without bound templates none is proposed.
    TfrmEditARes first;
    QVERIFY(first.ReadyData(-1, 3, QStringLiteral("GG-3")));
    QCOMPARE(text(first, "EditPMSort"), QStringLiteral("1"));
    QVERIFY(text(first, "EditJJModelName").isEmpty());
    // -1 stands for no template, which the check refuses until one is picked.
    QCOMPARE(first.record().jjModelId, qint64(-1));
}

// A new house takes the shipped templates as offered first, by the announcement's "默认选择" or
// the first of each picker, and saves its first lot before it has any picture.
void TestLotEditor::firstLotSavesWithShippedTemplates_data()
{
    QTest::addColumn<bool>("announcementDefault");
    QTest::newRow("announcement's default choice") << true;
    QTest::newRow("first template of each picker") << false;
}

void TestLotEditor::firstLotSavesWithShippedTemplates()
{
    QFETCH(bool, announcementDefault);
    if (announcementDefault) {
        // The choice is written to TPubModel before the lot editor opens, because ReadyData takes
        // its proposals from there. models only collects the rows; write stores them under
        // announcement 3.
        ChildBatch models;
        TfrmModelSelect choice(models);
        QVERIFY(choice.ReadyData());
        QTest::mouseClick(choice.findChild<QPushButton*>(QStringLiteral("cmdDefault")), Qt::LeftButton);
        QTest::mouseClick(choice.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(models.write(QStringLiteral("TPubModel"), QStringLiteral("MainID"), 3));
    }
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(-1, 3, QStringLiteral("GG-3")));
    if (!announcementDefault) {
        pickFirstTemplate(dlg, "cmdSelJJModel");
        pickFirstTemplate(dlg, "cmdSelCJModel");
        pickFirstTemplate(dlg, "cmdSelLPModel");
    }
    setText(dlg, "EditResCode", QStringLiteral("C-1"));
    setText(dlg, "EditResName", QStringLiteral("首件拍品"));
    child<QComboBox>(dlg, "cmbResType")->setCurrentIndex(13);
    setText(dlg, "EditQty", QStringLiteral("1"));
    child<QComboBox>(dlg, "cmbUnit")->setCurrentText(QStringLiteral("件"));
    setText(dlg, "EditMoneyStart", QStringLiteral("10"));
    setText(dlg, "EditMoneyStep", QStringLiteral("1"));
    // No attachment exists, so the save only passes when the first bidding template shows no main
    // picture.
    QCOMPARE(dlg.attachmentPanel()->attachments().rowCount(), 0);
    clickSave(dlg);
    QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Looks up the template behind the stored ID, so the check names the template and its picture
    // flag instead of a bare number.
    QCOMPARE(sql(QStringLiteral("Select f.ModelName || '|' || f.IncludePIC from TRes r join TFaceModel f "
                                "on f.ID=r.JJModelID where r.ResCode='C-1'")),
             QStringLiteral("标准竞价显示|0"));
}

void TestLotEditor::existingLotFillsEveryControl()
{
    // The values differ from a new lot's defaults, such as price style 1 and sort number 9, so a
    // control left at its default would show.
    exec(QStringLiteral("Update TRes set ResType=12, PriceStyle=1, Qty=2.5, ServerCust=1500, ProvID=7, PMSort=9 "
                        "where ID=3"));
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(3, 2, QStringLiteral("ignored")));
    QCOMPARE(text(dlg, "EditPubCode"), QStringLiteral("GG-2")); // the lot's own announcement
    QCOMPARE(text(dlg, "EditPMSort"), QStringLiteral("9"));
    QCOMPARE(child<QComboBox>(dlg, "cmbResType")->currentText(), QStringLiteral("知识产权"));
    QCOMPARE(child<QComboBox>(dlg, "cmbPriceStyle")->currentText(), QStringLiteral("单价"));
    // The quantity is shown with five decimals, 2.5 as 2.50000, and ServerCust with two.
    QCOMPARE(text(dlg, "EditQty"), QStringLiteral("2.50000"));
    QCOMPARE(child<QComboBox>(dlg, "cmbUnit")->currentText(), QStringLiteral("套"));
    QCOMPARE(text(dlg, "EditServerCust"), QStringLiteral("1500.00"));
    QCOMPARE(text(dlg, "cmbProv"), QStringLiteral("某某委托方"));
    QCOMPARE(text(dlg, "EditJJModelName"), QStringLiteral("竞价显示"));

    // A save keeps what was not touched, the consignor included.
    QVERIFY(dlg.SaveData());
    QCOMPARE(sql(QStringLiteral("Select ProvID || '|' || ServerCust || '|' || PriceStyle || '|' || PubID from TRes "
                                "where ID=3")),
             QStringLiteral("7|1500.0|1|2"));
    // The full label of type 0 differs from the short 土地 used in the message of the template
    // button.
    QCOMPARE(LotTypes::name(0, LotTypes::Labels::Full), QStringLiteral("国有建设用地使用权"));
    QCOMPARE(Lot::unitNames().size(), 21);
}

void TestLotEditor::readOnlyVariantHidesSave()
{
    // The handler only notes what it sees. A failed check inside it would return before the close
    // click and leave the modal dialog open, so the checks follow after Execute.
    struct Seen
    {
        bool opened = false;
        bool saveHidden = false;
        bool exdHidden = false;
        bool closeVisible = false;
        bool nameReadOnly = false;
        QString name;
    } seen;
    QTimer::singleShot(0, this, [&seen] {
        auto* dlg = qobject_cast<TfrmEditARes*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen.opened = true;
        seen.saveHidden = dlg->findChild<QPushButton*>(QStringLiteral("cmdSave"))->isHidden();
        seen.exdHidden = dlg->findChild<QPushButton*>(QStringLiteral("cmdExdModel"))->isHidden();
        seen.closeVisible = dlg->findChild<QPushButton*>(QStringLiteral("cmdClose"))->isVisible();
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("EditResName"));
        seen.name = name->text();
        seen.nameReadOnly = name->isReadOnly();
        QTest::keyClick(dlg, Qt::Key_S, Qt::AltModifier); // the save accelerator does nothing
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    // Execute gives false for a view that was merely closed, as nothing was saved.
    QVERIFY(!TfrmEditARes::Execute(nullptr, 1, 1, QStringLiteral("GG-1"), true));
    QVERIFY(seen.opened);
    QVERIFY(seen.saveHidden);
    QVERIFY(seen.exdHidden);
    QVERIFY(seen.closeVisible);
    QVERIFY(seen.nameReadOnly);
    QCOMPARE(seen.name, QStringLiteral("一号地块"));

    TfrmEditARes editable;
    // isHidden is asked here because this dialog is not shown: isVisible would be false for its
    // buttons either way.
    QVERIFY(!editable.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isHidden());
    QVERIFY(!editable.findChild<QPushButton*>(QStringLiteral("cmdExdModel"))->isHidden());
}

void TestLotEditor::escapeAsksBeforeDroppingChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing changed") << QString() << false;
    QTest::newRow("name typed") << QStringLiteral("name") << true;
    // Ends with the value it began with, so the question depends on a comparison with the loaded
    // state and not on whether a control was touched.
    QTest::newRow("unit changed back") << QStringLiteral("unit back") << false;
    QTest::newRow("indicator value") << QStringLiteral("indicator") << true;
    QTest::newRow("template picked") << QStringLiteral("template") << true;
}

// Esc on a lot with changes asks first (No keeps the editor and what was typed); an untouched lot
// closes at once.
void TestLotEditor::escapeAsksBeforeDroppingChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(3, 2, QStringLiteral("GG-2")));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* money = child<QComboBox>(dlg, "cmbMoneyUnit");
    if (change == u"name") {
        setText(dlg, "EditResName", QStringLiteral("商铺一间（改）"));
    } else if (change == u"unit back") {
        money->setCurrentIndex(1);
        money->setCurrentIndex(0);
    } else if (change == u"indicator") {
        // Lot 3 has no indicator rows, so one row already counts as a change; no template has to
        // be applied for it.
        IndicatorRow area;
        area.name = QStringLiteral("面积");
        area.kind = QStringLiteral("数值");
        area.value = QStringLiteral("3");
        dlg.indicatorGrid()->setRows({area});
    } else if (change == u"template") {
        pickFirstTemplate(dlg, "cmdSelJJModel"); // 5 in place of 2
        QVERIFY(dlg.isVisible());
    }

    Prompt::clear();
    // Queued in every row; an untouched lot closes without using it.
    Prompt::queueAnswer(QMessageBox::No);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    if (!asks) {
        QVERIFY(Prompt::shown().isEmpty());
        QVERIFY(!dlg.isVisible());
        return;
    }
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认退出吗，可能有数据还没有保存？"));
    QCOMPARE(Prompt::shown().constLast().kind, Prompt::Kind::Question);
    QVERIFY(dlg.isVisible());
    if (change == u"name")
        QCOMPARE(text(dlg, "EditResName"), QStringLiteral("商铺一间（改）"));

    // The second Esc asks again, as answering No kept the changes pending.
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // Leaving with Yes stores nothing: name and bidding template are those of the fixture.
    QCOMPARE(sql(QStringLiteral("Select ResName || '|' || JJModelID from TRes where ID=3")),
             QStringLiteral("商铺一间|2"));
}

void TestLotEditor::readErrorDoesNotOpen()
{
    // No lot has ID 99, so loading fails; Execute has to return false without opening the dialog,
    // as nothing here would close it.
    QVERIFY(!TfrmEditARes::Execute(nullptr, 99, 1, QStringLiteral("GG-1")));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据库发生错误！"));
    // A new lot reads its template proposals from TPubModel, so dropping the table makes that read
    // fail even with no lot row to load.
    exec(QStringLiteral("Drop table TPubModel"));
    Prompt::clear();
    QVERIFY(!TfrmEditARes::Execute(nullptr, -1, 1, QStringLiteral("GG-1")));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据库发生错误！"));
}

// A failing write leaves the database as it was and the dialog open with what was typed; a child
// write failing after the lot row rolls the lot row back too.
void TestLotEditor::saveErrorKeepsDialogAndInput()
{
    // The trigger refuses updates only, so the fixture row can be read while the save of lot 1
    // fails.
    exec(QStringLiteral("Create trigger NoResUpdate before update on TRes begin select raise(abort, 'locked'); end"));
    TfrmEditARes dlg;
    QVERIFY(dlg.ReadyData(1, 1, QStringLiteral("GG-1")));
    dlg.show();
    setText(dlg, "EditResName", QStringLiteral("新名称"));
    clickSave(dlg);
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QVERIFY(dlg.isVisible());
    QCOMPARE(text(dlg, "EditResName"), QStringLiteral("新名称"));

    LotRecord rec;
    QVERIFY(LotEditor::load(-1, 3, QStringLiteral("GG-3"), rec));
    rec.resCode = QStringLiteral("X-1");
    qint64 childSaw = -1;
    // Takes the place of the indicator and attachment writers: it notes the lot ID it is given and
    // then fails with its own error text.
    const LotEditor::ChildWriter failing = [&childSaw](qint64 resId, QString* error) {
        childSaw = resId;
        *error = QStringLiteral("child failed");
        return false;
    };
    QString error;
    // By the time the writer fails, the lot row has been inserted and must be undone; the writer's
    // error text is passed back unchanged.
    QVERIFY(!LotEditor::save(rec, {failing}, &error));
    QCOMPARE(error, QStringLiteral("child failed"));
    QVERIFY(childSaw > 0); // the children were given the new lot's ID
    // The caller's record keeps -1, so the lot can be saved once more as a new one.
    QCOMPARE(rec.id, qint64(-1));
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where ResCode='X-1'")), QStringLiteral("0"));
}

// The test class is declared in this .cpp, so its moc output is included below; Q_OBJECT would not
// link without it.
QTEST_MAIN(TestLotEditor)
#include "tst_loteditor.moc"
