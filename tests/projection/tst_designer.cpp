// The template designer: adding, moving and saving labels, the page menu, broken templates and
// label files written by another installation.

#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "display/ShippedTemplates.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A complete application folder with an open database, for as long as the object lives. The
// destructor body runs before the members are destroyed, so the database is closed before the
// temporary folder under it is removed.
struct AppFolder
{
    QTemporaryDir dir;
    // A constructor has no return value, so the outcome is kept here for init() to check.
    bool ok = false;
    AppFolder()
    {
        QString error;
        // Comes first because TDM::open is given no path of its own, and modelFile() also builds
        // on the folder set here.
        Arv::setAppDir(dir.path());
        // The steps run from left to right and stop at the first failure, so the database is
        // opened only in a folder that was laid out completely.
        ok = dir.isValid() && layoutAppFolder(dir.path(), {}, false, &error, writeShippedDisplayFiles) &&
             TDM::open(&error);
        if (!ok)
            qWarning("fixture: %s", qPrintable(error));
        Para::load();
    }
    ~AppFolder() { TDM::close(); }
};

// Builds the path of one of a template's files: id 3 with ".TXT" gives DB/ModelFile/3.TXT, the
// labels, and with ".JPG" the background beside it.
QString modelFile(qint64 id, const char* ext)
{
    return Arv::appPath(u"DB/ModelFile/"_s + QString::number(id) + QLatin1String(ext));
}

// Replaces the whole file, so nothing of a longer shipped one is left behind the new bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A mouse event with the button state a real drag carries.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // A press and a move report the left button as held, a release reports none. The move itself
    // names no button, since it is not caused by one; a drag is recognised by the held state.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    // sendEvent delivers at once, so the widget has handled the event when the helper returns and
    // the tests can check the result without waiting.
    QApplication::sendEvent(w, &e);
}

// Press and release at the same point with no move between them, so nothing is dragged.
void click(QWidget* w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, mods);
}

// The caption must match exactly, including a shortcut written into it as in "删除选定项(Del)". The
// result is null when no entry has it.
QAction* menuItem(TfrmSHowModel& dlg, const QString& caption)
{
    for (QAction* a : dlg.findChild<QMenu*>(u"PopupMenu1"_s)->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

class TestDesigner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addMoveSaveRoundTrip();
    void saveNeedsName();
    void brokenTemplateDoesNotOpen_data();
    void brokenTemplateDoesNotOpen();
    void labelFileFromAnotherInstallation();
    void pageMenu();
    void readOnlyHidesSaving();
    void grabDesigner();

private:
    // Built anew for each test, because the tests save templates and overwrite label files.
    std::unique_ptr<AppFolder> m_app;
};

void TestDesigner::init()
{
    m_app = std::make_unique<AppFolder>();
    // A failure here makes Qt Test skip the test function, so no test runs on a half-built folder.
    QVERIFY(m_app->ok);
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestDesigner::cleanup()
{
    // Must happen before the next init(). Otherwise the new fixture would open its database first,
    // and the old one, destroyed by the assignment, would then close it again.
    m_app.reset();
}

void TestDesigner::addMoveSaveRoundTrip()
{
    // The id -1 asks for a new template; the tests below open existing ones by their id.
    TfrmSHowModel dlg(ProjectionMode::Design, -1);
    QVERIFY(dlg.ReadyData());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QWidget* page = dlg.findChild<QWidget*>(u"PageView"_s);

    // Add text: a cross until the next release, then a red 32-point label at the pointer.
    dlg.findChild<QToolButton*>(u"btnAddText"_s)->click();
    QCOMPARE(page->cursor().shape(), Qt::CrossCursor);
    click(page, {100, 120});
    QCOMPARE(page->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(dlg.labels().size(), 1);
    // The reference is used only until the next label is added, since the list may then move its
    // items. Later checks ask the dialog again.
    const TDisplayText& added = dlg.labels().first();
    QCOMPARE(added.Text, u"文本标签"_s);
    QCOMPARE(QPoint(added.Left, added.Top), QPoint(100, 120));
    QCOMPARE(added.FontSize, 32);
    QVERIFY(added.Selected);
    QCOMPARE(dlg.currentLabel(), 0);

    // Drag by (50, 60), then Ctrl+Right moves the selection one pixel.
    mouse(page, QEvent::MouseButtonPress, {110, 130}, Qt::LeftButton);
    // The press was 10 pixels inside the label, so the label has to follow the pointer's movement
    // and not jump to the pointer. The two moves, first (20, 20) and then (30, 40), add up to the
    // (50, 60) wanted.
    mouse(page, QEvent::MouseMove, {130, 150}, Qt::LeftButton);
    mouse(page, QEvent::MouseMove, {160, 190}, Qt::LeftButton);
    mouse(page, QEvent::MouseButtonRelease, {160, 190}, Qt::LeftButton);
    QCOMPARE(QPoint(dlg.labels().first().Left, dlg.labels().first().Top), QPoint(150, 180));
    // Takes Left from 150 to 151, the value expected again after saving and reloading.
    QTest::keyClick(page, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(dlg.labels().first().Left, 151);

    // A second label takes the selection; Ctrl+click adds the first back, a plain click leaves one.
    dlg.findChild<QToolButton*>(u"btnAddText"_s)->click();
    click(page, {400, 500});
    QVERIFY(!dlg.labels().at(0).Selected);
    QVERIFY(dlg.labels().at(1).Selected);
    // (160, 190) hits the first label where it now stands, at (151, 180); (410, 510) further down
    // hits the second, at (400, 500).
    click(page, {160, 190}, Qt::ControlModifier);
    QVERIFY(dlg.labels().at(0).Selected && dlg.labels().at(1).Selected);
    click(page, {410, 510});
    QVERIFY(!dlg.labels().at(0).Selected);
    QVERIFY(!dlg.labels().at(1).Selected); // the click toggled it off
    // A QDialog normally closes on Escape, which here would throw away the work on the page.
    QTest::keyClick(page, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());

    // Background from the picture dialog, name, category, picture area; then "保存".
    const QString back = Arv::appPath(u"BasicBackImg/back.png"_s);
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(30, 60, 90));
    QVERIFY(img.save(back));
    // Queued before the click, which asks for the picture while it runs.
    Prompt::queueFile(back);
    dlg.findChild<QToolButton*>(u"btnSetBack"_s)->click();
    QCOMPARE(dlg.background().size(), QSize(800, 600));
    dlg.findChild<QLineEdit*>(u"EditModelName"_s)->setText(u"竞价大屏"_s);
    dlg.findChild<QComboBox*>(u"ComboModelType"_s)->setCurrentIndex(5);
    dlg.findChild<QToolButton*>(u"btnShowPic"_s)->setChecked(true);
    // This button and the next change the picture area. The rectangle expected below is the one
    // after both, and the reopened template must show the same.
    dlg.findChild<QPushButton*>(u"整体右移"_s)->click();
    dlg.findChild<QPushButton*>(u"边线下移"_s)->click();
    dlg.findChild<QToolButton*>(u"btnSave"_s)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.wasSaved());
    const qint64 id = dlg.currentModelId();
    // The new template gets an id of its own, beyond the templates 2 to 4 that the other tests
    // open.
    QVERIFY(id > 4);

    RowSet row;
    QVERIFY(Db::load(row, u"select * from TFaceModel where ID=?"_s, {id}));
    QCOMPARE(row.value(0, u"ModelName"_s).toString(), u"竞价大屏"_s);
    QCOMPARE(row.value(0, u"ModelType"_s).toInt(), 5);
    QCOMPARE(row.value(0, u"IncludePIC"_s).toInt(), 1);
    QCOMPARE(QRect(row.value(0, u"PICLeft"_s).toInt(), row.value(0, u"PICTop"_s).toInt(),
                   row.value(0, u"PICWidth"_s).toInt(), row.value(0, u"PICHeight"_s).toInt()),
             QRect(89, 208, 313, 442));
    // The picture chosen was a PNG, so this proves that saving converts it to JPEG and does not
    // just copy the file under another name.
    QCOMPARE(QImageReader(modelFile(id, ".JPG")).format(), QByteArray("jpeg"));

    // A second dialog is filled from the database and the files alone, so what it shows must have
    // been stored.
    TfrmSHowModel again(ProjectionMode::Design, id);
    QVERIFY(again.ReadyData());
    QCOMPARE(again.labels().size(), 2);
    QCOMPARE(QPoint(again.labels().at(0).Left, again.labels().at(0).Top), QPoint(151, 180));
    QCOMPARE(QPoint(again.labels().at(1).Left, again.labels().at(1).Top), QPoint(400, 500));
    QCOMPARE(again.labels().at(1).Text, u"文本标签"_s);
    QCOMPARE(again.findChild<QLineEdit*>(u"EditModelName"_s)->text(), u"竞价大屏"_s);
    QCOMPARE(again.findChild<QComboBox*>(u"ComboModelType"_s)->currentIndex(), 5);
    QVERIFY(again.findChild<QToolButton*>(u"btnShowPic"_s)->isChecked());
    QCOMPARE(again.pictureArea()->geometry(), QRect(89, 208, 313, 442));
    QCOMPARE(again.background().size(), QSize(800, 600));
}

void TestDesigner::saveNeedsName()
{
    TfrmSHowModel dlg(ProjectionMode::Design, -1);
    QVERIFY(dlg.ReadyData());
    dlg.show();
    RowSet before;
    QVERIFY(Db::load(before, u"select ID from TFaceModel"_s));
    // Blanks alone count as no name.
    dlg.findChild<QLineEdit*>(u"EditModelName"_s)->setText(u"  "_s);
    dlg.findChild<QToolButton*>(u"btnSave"_s)->click();
    QCOMPARE(Prompt::lastText(), u"请输入模板名称！"_s);
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.wasSaved());
    RowSet after;
    QVERIFY(Db::load(after, u"select ID from TFaceModel"_s));
    // The row count shows that the refused save left no half-made template in the table.
    QCOMPARE(after.rowCount(), before.rowCount());
}

void TestDesigner::brokenTemplateDoesNotOpen_data()
{
    QTest::addColumn<QByteArray>("labels");
    QTest::addColumn<QByteArray>("background");
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::white);
    QByteArray pngBytes;
    {
        // The buffer is closed at the end of this block, before the bytes are used in the rows
        // below.
        QBuffer buf(&pngBytes);
        buf.open(QIODevice::WriteOnly);
        png.save(&buf, "PNG");
    }
    // An empty background means that no picture file is written, so only the labels can be at
    // fault.
    QTest::newRow("a word where a number belongs") << QByteArray("Left=abc\tTop=5\tText=x\t\r\n") << QByteArray();
    // The labels are valid in this row, so the refusal has to come from the background, a real PNG
    // stored under the .JPG name.
    QTest::newRow("background that is not a JPEG") << QByteArray("Left=1\tTop=5\tText=x\t\r\n") << pngBytes;
}

void TestDesigner::brokenTemplateDoesNotOpen()
{
    QFETCH(QByteArray, labels);
    QFETCH(QByteArray, background);
    // Removes the background that came with the template, so that each row starts from the files
    // it names and nothing else.
    QFile::remove(modelFile(3, ".JPG"));
    writeBytes(modelFile(3, ".TXT"), labels);
    if (!background.isEmpty())
        writeBytes(modelFile(3, ".JPG"), background);
    // Execute returns at once: the designer never opens.
    QVERIFY(!TfrmSHowModel::Execute(nullptr, 3, false));
    QCOMPARE(Prompt::lastText(), u"读取数据库发生错误！"_s);
    // No dialog may be left waiting behind the message.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDesigner::labelFileFromAnotherInstallation()
{
    // Written by the Chinese Windows edition: GB18030 bytes, CR LF.
    writeBytes(modelFile(4, ".TXT"),
               QByteArray("Left=120\tTop=300\tRight=400\tBottom=350\tText=\xb5\xb1\xc7\xb0\xba\xc5"
                          "\xc5\xc6\xa3\xba[<\xba\xc5\xc5\xc6>]\tFontName=\xcb\xce\xcc\xe5\tFontSize=32"
                          "\tFontColor=255\t\r\n"));
    // Only the label file of template 4 was replaced; its row in the database is as it was.
    TfrmSHowModel dlg(ProjectionMode::Design, 4);
    QVERIFY(dlg.ReadyData());
    QCOMPARE(dlg.labels().size(), 1);
    // The bytes above are two for each Chinese character. Read as UTF-8 or Latin-1 they would not
    // give this text, and the placeholder in brackets must come through unchanged.
    QCOMPARE(dlg.labels().first().Text, u"当前号牌：[<号牌>]"_s);
    QCOMPARE(dlg.labels().first().FontName, u"宋体"_s);
    // The name comes from the database row and not from the label file, so the foreign file does
    // not change it.
    QCOMPARE(dlg.findChild<QLineEdit*>(u"EditModelName"_s)->text(), u"交易成功"_s);
}

void TestDesigner::pageMenu()
{
    TfrmSHowModel dlg(ProjectionMode::Design, 2);
    QVERIFY(dlg.ReadyData());
    QStringList captions;
    // Separators are left out, so the comparison covers the entries and their order but not their
    // grouping.
    for (QAction* a : dlg.findChild<QMenu*>(u"PopupMenu1"_s)->actions())
        if (!a->isSeparator())
            captions << a->text();
    QCOMPARE(captions, (QStringList{u"删除选定项(Del)"_s, u"全部清除"_s, u"复制选定项"_s, u"统一文本色"_s, u"左对齐"_s,
                                    u"顶对齐"_s, u"垂直方向间距等分"_s, u"从其它模板导入"_s, u"显示对齐网格"_s,
                                    u"复位图象显示区到初始状态"_s, u"保存(不退出)"_s}));

    const int n = int(dlg.labels().size());
    // The steps below copy and delete labels, so the template must bring some of its own.
    QVERIFY(n > 2);
    menuItem(dlg, u"统一文本色"_s)->trigger();
    QCOMPARE(Prompt::lastText(), u"没有选择项目！"_s);

    dlg.setCurrentLabel(0);
    menuItem(dlg, u"复制选定项"_s)->trigger();
    QCOMPARE(dlg.labels().size(), n + 1);
    // The copy goes to the end of the list and 20 pixels to the right, so it does not hide the
    // label it was made from.
    QCOMPARE(dlg.labels().last().Left, dlg.labels().first().Left + 20);

    // The original labels have the indexes 0 to n - 1, so n is the copy, and deleting it brings
    // the count back to n.
    dlg.setCurrentLabel(n);
    QTest::keyClick(&dlg, Qt::Key_Delete);
    QCOMPARE(dlg.labels().size(), n);

    dlg.findChild<QPushButton*>(u"cmdSimulate"_s)->click();
    QCOMPARE(Prompt::lastText(), u"现场模拟之前，请首先选择测试图象！"_s);

    // The first answer refuses and must leave every label in place; only the second, queued for
    // the next question, clears the page.
    Prompt::queueAnswer(QMessageBox::No);
    menuItem(dlg, u"全部清除"_s)->trigger();
    QCOMPARE(dlg.labels().size(), n);
    Prompt::queueAnswer(QMessageBox::Yes);
    menuItem(dlg, u"全部清除"_s)->trigger();
    QCOMPARE(Prompt::lastText(), u"您确认清除全部项吗？"_s);
    QVERIFY(dlg.labels().isEmpty());
}

void TestDesigner::readOnlyHidesSaving()
{
    TfrmSHowModel dlg(ProjectionMode::Design, 2);
    // Set before ReadyData(), so the dialog is already read-only when it is filled.
    dlg.setReadOnly(true);
    QVERIFY(dlg.ReadyData());
    dlg.show();
    QVERIFY(dlg.findChild<QToolButton*>(u"btnSave"_s)->isHidden());
    QVERIFY(!menuItem(dlg, u"保存(不退出)"_s)->isVisible());
    QVERIFY(!dlg.findChild<QToolButton*>(u"btnExit"_s)->isHidden());
    // Hiding the button and the menu entry is not enough on its own: the keyboard shortcut must
    // not save either.
    QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!dlg.wasSaved());
}

void TestDesigner::grabDesigner()
{
    QTemporaryDir own; // ARV_GRAB_DIR keeps the screenshot for a look
    const QString out = qEnvironmentVariable("ARV_GRAB_DIR", own.path());
    TfrmSHowModel dlg(ProjectionMode::Design, 2);
    QVERIFY(dlg.ReadyData());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A test picture in the picture area, as the designer checks the fit.
    QImage test(300, 400, QImage::Format_RGB32);
    test.fill(QColor(150, 120, 90));
    const QString testFile = Arv::appPath(u"test.png"_s);
    QVERIFY(test.save(testFile));
    Prompt::queueFile(testFile);
    dlg.findChild<QPushButton*>(u"cmdTestPic"_s)->click();
    // Needs at least seven labels in template 2. The flag is set straight in the list, past the
    // mouse handling, so the page is redrawn below before the picture is taken.
    dlg.labels()[6].Selected = true;
    dlg.setCurrentLabel(6);
    dlg.redraw();
    // The folder named in the environment may not exist yet, and save() does not create it.
    QDir().mkpath(out);
    QVERIFY(dlg.grab().save(QDir(out).filePath(u"designer.png"_s)));
}

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
