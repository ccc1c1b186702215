/*
 * Works three dialogs the way a user would and checks the results where they land: in a
 * TDisplayText, in the TFaceModel table with its template files, or in the DisplayWork folder.
 * Answers, fonts and colours are queued in Prompt before the click that asks for them.
 * ProjectionLink carries the current announcement, lot and picture path to the key-information
 * dialog, which also follows it for lot changes and the request to close. init builds the folder
 * before the link, and cleanup takes them down in reverse, after deleting a key-information dialog
 * that is still open.
 */
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "common/AnsiText.h"
#include "common/Clock.h"
#include "data/LotTypes.h"
#include "data/SysParams.h"
#include "display/DisplayUpdate.h"
#include "display/FloorTypes.h"
#include "display/HandOffFiles.h"
#include "display/ProjectionLink.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmFaceModelEdit.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmModelShowForPub.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The label dialog, the template manager's delete and the key-information dialog.
class TestProjectionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelDialogStores_data();
    void labelDialogStores();
    void labelDialogCancelKeepsLabel();
    void centringIsExclusive(); // and the text stays one field
    void manageDelete_data();
    void manageDelete();
    void manageButtons();
    void keyInfoNeedsAnnouncement();
    void keyInfoWritesUpdatesAndFollowsLot();

private:
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    static TDisplayText sampleLabel();
    // A file that cannot be read gives "<missing>", which cannot be mistaken for an empty file.
    // The line end stays in the text, so callers can check that the line was finished.
    static QString readWhole(const QString& path)
    {
        QString text;
        return readAnsiTextFile(path, &text) ? text : QStringLiteral("<missing>");
    }

    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<ProjectionLink> m_link; // the main window's, as the floor fills it
};

void TestProjectionDialogs::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    Prompt::clear();
    // Set before any dialog is used: a real message box would wait for a user and block the run.
    Prompt::setNonInteractive(true);
    m_link = std::make_unique<ProjectionLink>();
}

void TestProjectionDialogs::cleanup()
{
    // The key-information dialog is modeless and owned by no variable here, so a test that stops
    // at a failed check leaves it open. It goes before m_link, which it was given by reference.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmModelShowForPub*>(w))
            delete w;
    // One test sets the clock to a chosen time; the following tests must not inherit it.
    Clock::reset();
    m_link.reset();
    m_app.reset();
}

// The label spans 100 to 273 across and 50 to 94 down. The data rows of labelDialogStores are
// chosen around the right edge 273 and the bottom 94.
TDisplayText TestProjectionDialogs::sampleLabel()
{
    TDisplayText l;
    l.Left = 100;
    l.Top = 50;
    l.Right = 273;
    l.Bottom = 94;
    l.Text = QStringLiteral("号牌：");
    l.FontName = QStringLiteral("宋体");
    l.FontSize = 32;
    l.FontColor = 255;
    l.LabelType = 0;
    l.ID = 4;
    return l;
}

void TestProjectionDialogs::labelDialogStores_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QRect>("stored"); // left, top, right, bottom as the rectangle's corners

    // Left and top are typed, right and bottom stay at 273 and 94 unless an edge is passed.
    QTest::newRow("inside") << QStringLiteral("120") << QStringLiteral("60") << QRect(QPoint(120, 60), QPoint(273, 94));
    // 300 lies beyond the right edge 273, so the two are swapped: left 273, right 300. The top
    // edge is treated the same way in the next row, 200 against 94.
    QTest::newRow("left past right") << QStringLiteral("300") << QStringLiteral("60")
                                     << QRect(QPoint(273, 60), QPoint(300, 94));
    QTest::newRow("top past bottom") << QStringLiteral("120") << QStringLiteral("200")
                                     << QRect(QPoint(120, 94), QPoint(273, 200));
    // Only the left edge is swapped here. The top equals the bottom, 94, and a label whose two
    // edges coincide is stored as it is.
    QTest::newRow("both past") << QStringLiteral("9999") << QStringLiteral("94")
                               << QRect(QPoint(273, 94), QPoint(9999, 94));
}

// Everything the dialog shows goes back into the label on "确认(&E)".
void TestProjectionDialogs::labelDialogStores()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    TDisplayText label = sampleLabel();
    // A stored count of 0 comes up as 10 in the edit field, as checked below.
    label.WorWarpWZCount = 0;

    // Execute blocks until the dialog closes, so the driver that operates it has to exist
    // beforehand.
    ModalDriver<TfrmFaceModelEdit> driver([&](TfrmFaceModelEdit* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("修改文字（数据）属性"));
        auto* text = dlg->findChild<QLineEdit*>(QStringLiteral("EditText"));
        // The text field wears the label's own font and so doubles as a preview.
        QCOMPARE(text->font().family(), QStringLiteral("宋体"));
        QCOMPARE(text->maxLength(), 200);
        // These two edges cannot be typed; they change only through the swap on confirmation.
        QVERIFY(dlg->findChild<QLineEdit*>(QStringLiteral("EditRight"))->isReadOnly());
        QVERIFY(dlg->findChild<QLineEdit*>(QStringLiteral("EditBottom"))->isReadOnly());
        QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("EditWZCount"))->text(), QStringLiteral("10"));

        // Placeholders at the caret; a function at the start.
        text->setCursorPosition(3);
        auto* menu = dlg->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        QStringList captions;
        // The loop goes on after the trigger, because it also collects the captions counted below.
        for (QAction* a : menu->actions()) {
            captions << a->text();
            if (a->text() == QStringLiteral("号牌"))
                a->trigger();
        }
        // The extra entry is 函数, which stands beside the indicators in the same menu.
        QCOMPARE(captions.size(), TfrmFaceModelEdit::commonIndicatorNames().size() + 1);
        QVERIFY(captions.contains(QStringLiteral("竟价单位")) && captions.contains(QStringLiteral("函数")));
        // The caret now stands behind the inserted placeholder, yet the function goes to the start
        // of the text.
        dlg->findChild<QMenu*>(QStringLiteral("N20"))->actions().at(0)->trigger();

        dlg->findChild<QLineEdit*>(QStringLiteral("EditLeft"))->setText(left);
        dlg->findChild<QLineEdit*>(QStringLiteral("EditTop"))->setText(top);
        dlg->findChild<QCheckBox*>(QStringLiteral("chkHAlign"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("chkWorWarp"))->setChecked(true);
        dlg->findChild<QLineEdit*>(QStringLiteral("EditWZCount"))->setText(QStringLiteral("8"));
        dlg->findChild<QCheckBox*>(QStringLiteral("chkShadow"))->setChecked(true);

        QFont bold(QStringLiteral("黑体"), 24);
        bold.setBold(true);
        Prompt::queueFont(bold);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdFont")), Qt::LeftButton);
        // The chosen font shows in the text field at once, before anything is confirmed.
        QCOMPARE(text->font().pointSize(), 24);
        Prompt::queueColor(QColor(0, 0, 255));
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdColor")), Qt::LeftButton);
        // The shadow colour opens on a double click of its sample too.
        Prompt::queueColor(QColor(0, 128, 0));
        QTest::mouseDClick(dlg->findChild<QLabel*>(QStringLiteral("ShadowColorBox")), Qt::LeftButton);

        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QVERIFY(TfrmFaceModelEdit::Execute(nullptr, label));
    QVERIFY(driver.ran());

    QFETCH(QRect, stored);
    // QRect keeps the two points as given, without putting them in order, so a missing swap would
    // show up as a difference.
    QCOMPARE(QRect(QPoint(label.Left, label.Top), QPoint(label.Right, label.Bottom)), stored);
    // Reads from left to right: the function put at the start, the original text, then the
    // placeholder inserted at the caret.
    QCOMPARE(label.Text, QStringLiteral("[<金额小写转大写>]号牌：[<号牌>]"));
    QCOMPARE(label.FontName, QStringLiteral("黑体"));
    QCOMPARE(label.FontSize, 24);
    QVERIFY(label.FontBold && !label.FontItalic);
    QCOMPARE(label.FontColor, 0xFF0000); // blue: Windows values keep red in the low byte
    // Green sits in the middle byte in either byte order, so 128 gives 0x008000; the blue above is
    // the value that tests the order.
    QCOMPARE(label.ShadowColor, 0x008000);
    QVERIFY(label.UseShadow && label.HAlign && !label.HShowCenter && label.WorWarp);
    QCOMPARE(label.WorWarpWZCount, 8);
    QCOMPARE(label.ID, 4); // what the dialog does not show stays
}

void TestProjectionDialogs::labelDialogCancelKeepsLabel()
{
    TDisplayText label = sampleLabel();
    // A copy of the whole struct, so the last comparison covers fields that the dialog does not
    // show as well.
    const TDisplayText before = label;
    ModalDriver<TfrmFaceModelEdit> driver([](TfrmFaceModelEdit* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("EditText"))->setText(QStringLiteral("改"));
        dlg->findChild<QLineEdit*>(QStringLiteral("EditLeft"))->setText(QStringLiteral("1"));
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    QVERIFY(!TfrmFaceModelEdit::Execute(nullptr, label));
    QVERIFY(driver.ran());
    QCOMPARE(label, before);
}

void TestProjectionDialogs::centringIsExclusive()
{
    TDisplayText label = sampleLabel();
    label.HShowCenter = true;
    label.HAlign = true; // a file may hold both; the screen centring wins
    // The dialog is never shown: check boxes react to setChecked without a window, and editedLabel
    // reads the controls as they stand.
    TfrmFaceModelEdit dlg(label);
    auto* screen = dlg.findChild<QCheckBox*>(QStringLiteral("chkHShowCenter"));
    auto* area = dlg.findChild<QCheckBox*>(QStringLiteral("chkHAlign"));
    QVERIFY(screen->isChecked() && !area->isChecked());
    area->setChecked(true);
    QVERIFY(!screen->isChecked());
    screen->setChecked(true);
    QVERIFY(!area->isChecked());
    screen->setChecked(false);
    QVERIFY(!screen->isChecked() && !area->isChecked()); // neither is allowed
    QVERIFY(!dlg.editedLabel().HShowCenter && !dlg.editedLabel().HAlign);
    // A pasted TAB would split the label's line in the file.
    dlg.findChild<QLineEdit*>(QStringLiteral("EditText"))->setText(QStringLiteral("a\tb"));
    QCOMPARE(dlg.editedLabel().Text, QStringLiteral("a b"));
}

void TestProjectionDialogs::manageDelete_data()
{
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("rowFails");
    QTest::addColumn<bool>("rowGone");
    QTest::addColumn<bool>("filesGone");
    QTest::addColumn<QString>("message");

    // The columns after rowFails are expectations: whether the row is gone, whether the files are
    // gone, and which message follows the question.
    QTest::newRow("row and files") << true << true << false << true << true << QString();
    // Missing files are no error. filesGone is not checked in this case, as there were none to
    // begin with.
    QTest::newRow("files missing: only the row") << false << true << false << true << true << QString();
    QTest::newRow("answer no") << true << false << false << false << false << QString();
    // The row goes first and the files only after it. A template whose row survives therefore
    // still has its picture and labels.
    QTest::newRow("row cannot be deleted: files stay")
        << true << true << true << false << false << QStringLiteral("删除数据发生错误！");
}

void TestProjectionDialogs::manageDelete()
{
    QFETCH(bool, withFiles);
    QFETCH(bool, confirm);
    QFETCH(bool, rowFails);
    // The template's ID is also the base name of its two files, 50.JPG and 50.TXT.
    exec(QStringLiteral("Insert into TFaceModel (ID, ModelName, ModelType) values (50, '删我', 1)"));
    const QString jpg = Arv::appPath(QStringLiteral("DB/ModelFile/50.JPG"));
    const QString txt = Arv::appPath(QStringLiteral("DB/ModelFile/50.TXT"));
    QVERIFY(QDir().mkpath(QFileInfo(jpg).path()));
    if (withFiles) {
        QImage(4, 4, QImage::Format_RGB32).save(jpg, "JPG");
        QVERIFY(saveLabelFile(txt, {sampleLabel()}));
    }
    // The trigger makes SQLite refuse the delete while the table stays readable, so the grid and
    // the row count can still be checked afterwards.
    if (rowFails)
        exec(QStringLiteral("Create trigger KeepModel before delete on TFaceModel begin select raise(abort, 'kept'); "
                            "end"));

    TfrmFaceModelList dlg(TfrmFaceModelList::Mode::Manage);
    QVERIFY(dlg.ReadyData());
    auto* grid = dlg.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    // Counted before the click, so the test does not depend on how many templates are shipped.
    const int listed = grid->rowCount();
    QVERIFY(grid->locate(QStringLiteral("ID"), 50));
    // Queued ahead of the click, because the question is asked and answered while the click is
    // being handled.
    Prompt::queueAnswer(confirm ? QMessageBox::Yes : QMessageBox::No);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdDel")), Qt::LeftButton);

    QCOMPARE(Prompt::shown().first().text, QStringLiteral("您确认删除选定的模板吗？"));
    QFETCH(bool, rowGone);
    QFETCH(bool, filesGone);
    QFETCH(QString, message);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TFaceModel where ID=50")),
             rowGone ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(grid->rowCount(), rowGone ? listed - 1 : listed);
    if (withFiles) {
        QCOMPARE(QFile::exists(jpg), !filesGone);
        QCOMPARE(QFile::exists(txt), !filesGone);
    }
    // The first prompt is the question itself. Only a second one is an error message, and without
    // this test lastText would return the question.
    QCOMPARE(Prompt::shown().size() > 1 ? Prompt::lastText() : QString(), message);
}

void TestProjectionDialogs::manageButtons()
{
    // ReadyData is not called for this dialog: captions and hidden buttons are already settled by
    // the constructor.
    TfrmFaceModelList manage(TfrmFaceModelList::Mode::Manage);
    QCOMPARE(manage.windowTitle(), QStringLiteral("拍卖显示模板管理"));
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDel"})
        QVERIFY(!manage.findChild<QPushButton*>(QLatin1String(name))->isHidden());
    QVERIFY(manage.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isHidden());
    QCOMPARE(manage.findChild<QPushButton*>(QStringLiteral("cmdEdit"))->text(), QStringLiteral("修改(&E)"));

    // The category picker views a template in the designer.
    TfrmFaceModelList pick(TfrmFaceModelList::Mode::PickOfType, 5);
    QVERIFY(pick.ReadyData());
    auto* view = pick.findChild<QPushButton*>(QStringLiteral("cmdEdit"));
    QCOMPARE(view->text(), QStringLiteral("查看模板"));
    QVERIFY(view->isEnabled());
    QString opened;
    ModalDriver<QDialog> driver([&opened](QDialog* d) {
        opened = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(driver.ran());
    QCOMPARE(opened, QStringLiteral("TfrmSHowModel"));
    // 0 is both the starting value and QDialog::Rejected, so the picker was neither accepted nor
    // closed with a choice.
    QCOMPARE(pick.result(), 0); // viewing does not choose
}

void TestProjectionDialogs::keyInfoNeedsAnnouncement()
{
    // A new link has no current announcement, which is the case under test.
    showLotInfoDialog(nullptr, *m_link);
    QCOMPARE(Prompt::lastText(), QStringLiteral("请首先选择用于交易的公告/批次！"));
    // showLotInfoDialog is not asked for a result here, so a dialog that opened anyway is looked
    // for among the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfrmModelShowForPub*>(w));
}

// Announcement 3 binds templates of categories 0, 5 and 8; lot 30 has a picture and a document.
void TestProjectionDialogs::keyInfoWritesUpdatesAndFollowsLot()
{
    // The date appears in the written lines as 2024年03月9日: the month is padded to two digits, the
    // day is not.
    Clock::set(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
    SysParams& p = Para::current();
    p.EntName = QStringLiteral("拍卖行");
    p.EntAddress = QStringLiteral("中山路1号");
    p.BankName = QStringLiteral("工行");
    p.BankNo = QStringLiteral("6222");
    p.OrderCity = QStringLiteral("杭州市");
    p.OrderCitySmp = QStringLiteral("杭");
    exec(QStringLiteral("Insert into TPubMain (ID, PubCode, PubTitle, PMHName) values (3, 'G-3', '土地公告', '春拍')"));
    // PMSort is the number that later appears as [<交易序号>]: 2 for lot 30 and 3 for lot 31.
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit) values "
                        "(30, 3, 2, 'L-2', '地块', 0, 12.5, '亩'), (31, 3, 3, 'L-3', '房屋', 1, 1, '套')"));
    // The last row belongs to announcement 4 and must not be listed. With the bidding template
    // left out as well, two rows remain.
    exec(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values (3, 0, 1, '系统名称'), "
                        "(3, 5, 2, '竞价显示'), (3, 8, 6, '中场'), (4, 1, 7, '别的公告')"));
    // FJType decides the target file: 0 is handled as a picture, 1 as a document. Lot 31 has one
    // attachment, which tells the two lots apart by row count.
    exec(QStringLiteral("Insert into TResFJ (MainID, FJName, FJType, FileName) values (30, '照片', 0, 'p 30.jpg'), "
                        "(30, '说明', 1, 'd30.RVF'), (31, '外观', 0, 'p31.jpg')"));

    ProjectionLink& link = *m_link;
    link.setCurrentPubId(3);
    link.setCurrentLotId(30);
    link.setMainMapFile(QStringLiteral("/img/30.jpg"));
    link.requestLotInfoClose(); // before the dialog opens: nothing to close
    showLotInfoDialog(nullptr, link);
    // Turns null by itself when the dialog is deleted, which the last check of this test relies
    // on.
    QPointer<TfrmModelShowForPub> dlg;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmModelShowForPub*>(w))
            dlg = d;
    QVERIFY(dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("显示模板实时显示选择"));
    QVERIFY(dlg->isVisible() && !dlg->isModal());
    // The window stays in front, since it is used beside others rather than instead of them.
    QVERIFY(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
    showLotInfoDialog(nullptr, link); // one at a time
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<TfrmModelShowForPub*>(w) ? 1 : 0;
    QCOMPARE(open, 1);

    auto* models = dlg->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(models->rowCount(), 2); // the bidding template is not offered
    QCOMPARE(models->model()->displayText(1, 0), QStringLiteral("8:中场提示"));
    // Row 1 is template 6 of category 8, the ID expected in the update below.
    models->setCurrentRow(1);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdShowModel")), Qt::LeftButton);
    DisplayUpdateRead read;
    QVERIFY(readDisplayUpdate(displayWorkFolder(), read));
    QCOMPARE(read.modelId, qint64(6));
    QCOMPARE(read.lotId, qint64(30));
    // The whole list is compared, so the order of the lines counts too. The quantity 12.5 is
    // written with four decimals, and the lot type by its full name from LotTypes.
    QCOMPARE(read.lines,
             (QStringList{QStringLiteral("[<当前日期>]=2024年03月9日"), QStringLiteral("[<主办单位名称>]=拍卖行"),
                          QStringLiteral("[<主办单位地址>]=中山路1号"), QStringLiteral("[<开户银行>]=工行"),
                          QStringLiteral("[<银行帐号>]=6222"), QStringLiteral("[<所属地市>]=杭州市"),
                          QStringLiteral("[<地市简称>]=杭"), QStringLiteral("[<交易序号>]=2"),
                          QStringLiteral("[<MainMapFile>]=/img/30.jpg"), QStringLiteral("[<拍卖会名称>]=春拍"),
                          QStringLiteral("[<公告编号>]=G-3"), QStringLiteral("[<公告标题>]=土地公告"),
                          QStringLiteral("[<拍品编码>]=L-2"), QStringLiteral("[<拍品名称>]=地块"),
                          QStringLiteral("[<拍品类型>]=") + LotTypes::name(0, LotTypes::Labels::Full),
                          QStringLiteral("[<数量>]=12.5000"), QStringLiteral("[<单位>]=亩")}));
    // Clears away the first update, so the later read can see only what the second click writes.
    removeDisplayUpdate(displayWorkFolder());

    // Attachments: a picture goes to FJID.txt, a document to FJDocID.txt, each one whole line.
    auto* attachments = dlg->findChild<DataGrid*>(QStringLiteral("DBGridEh2"));
    QCOMPARE(attachments->rowCount(), 2);
    const QString pic = QDir(displayWorkFolder()).filePath(QStringLiteral("FJID.txt"));
    const QString doc = QDir(displayWorkFolder()).filePath(QStringLiteral("FJDocID.txt"));
    attachments->setCurrentRow(0);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdShowFJ")), Qt::LeftButton);
    QCOMPARE(readWhole(pic), QStringLiteral("p 30.jpg\n"));
    // A picture must not create the document file, or its reader would act as well.
    QVERIFY(!QFile::exists(doc));
    attachments->setCurrentRow(1);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdShowFJ")), Qt::LeftButton);
    QCOMPARE(readWhole(doc), QStringLiteral("d30.RVF\n"));

    // The floor moves to lot 31: the dialog follows with that lot's sequence number and picture.
    link.setMainMapFile(QStringLiteral("/img/31.jpg"));
    link.setCurrentLotId(31);
    // No button was pressed in between: setting the ID on the link is enough to move the dialog to
    // the other lot and reload its attachments.
    QCOMPARE(dlg->lotId(), qint64(31));
    QCOMPARE(dlg->lotSort(), 3);
    QCOMPARE(attachments->rowCount(), 1);
    models->setCurrentRow(0);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdShowModel")), Qt::LeftButton);
    QVERIFY(readDisplayUpdate(displayWorkFolder(), read));
    QCOMPARE(read.modelId, qint64(1));
    QCOMPARE(read.lotId, qint64(31));
    QVERIFY(read.lines.contains(QStringLiteral("[<MainMapFile>]=/img/31.jpg")));
    QVERIFY(read.lines.contains(QStringLiteral("[<交易序号>]=3")));

    // A write that cannot land is reported.
    QDir(displayWorkFolder()).removeRecursively();
    QFile blocker(Arv::appPath(QStringLiteral("DisplayWork")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdShowFJ")), Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储临时数据文件发生错误！"));

    // The floor asks it to close.
    link.requestLotInfoClose();
    // The closing dialog is deleted through a posted event. No event loop runs inside the test, so
    // the event is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dlg);
}

// The dialogs are real widgets, one of them actually shown, so a full QApplication is needed.
QTEST_MAIN(TestProjectionDialogs)
#include "tst_projectiondialogs.moc"
