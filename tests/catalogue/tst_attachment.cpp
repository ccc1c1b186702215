/*
 * Tests the attachments of a lot from the bottom up: the scaling and naming helpers, the row list
 * LotAttachments, the picture and document dialogs, and finally the lot editor that ties them
 * together. Each test starts from the data built in init(), with the clock frozen so that file
 * names can be predicted. Modal dialogs are driven by onModal(), and questions and file choices
 * are answered from Prompt's queue, so an answer has to be queued before the click that needs it.
 * Results are checked in three places: the rows held in memory, the TResFJ table and the files in
 * Attachment::folder().
 */
#include "../support/FreshAppFolder.h"

#include "catalogue/AttachmentData.h"
#include "catalogue/AttachmentPanel.h"
#include "catalogue/TfrmEditARes.h"
#include "catalogue/TfrmResFJ.h"
#include "catalogue/TfrmResFJDocEdit.h"
#include "common/Clock.h"
#include "documents/RichTextEditor.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

// Lot attachments: the rows and their files, the picture dialog, the document editor and the lot
// editor's attachment grid with its save and cancel.
class TestAttachment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewScaling_data();
    void previewScaling();
    void newFileNamesAreUniqueAndPlain();
    void mainPictureStaysUnique();
    void pictureDialogChecksAndCopies();
    void pictureCopyErrorKeepsDialog();
    void documentSavedAndReopenedIsTheSame();
    void cancelRemovesFilesMadeMeanwhile();
    void saveWritesRowsInLotTransaction();
    void failedAttachmentInsertRollsBackLot();

private:
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        // QVERIFY2 returns from this helper only. A failed statement marks the test as failed, but
        // the calling test carries on with its next line.
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    // Meant for queries that give one value; tests use group_concat to fold several rows into one
    // string such as "1,2,3".
    static QString sql(const QString& query) { return TDM::GetDataBySQL(query); }
    // Sorted by name, so a whole listing can be compared with an expected list.
    static QStringList folderFiles() { return QDir(Attachment::folder()).entryList(QDir::Files, QDir::Name); }
    QString makeJpeg(const QString& name, const QSize& size, const QColor& color) const;
    static QString fileText(const QString& path);

    // Runs `drive` on the modal dialog of type T that `open` shows; false when none showed.
    template <typename T> static bool onModal(const std::function<void(T*)>& drive, const std::function<void()>& open)
    {
        bool seen = false;
        // The timer must be set before open(), because open() blocks in the dialog's own event
        // loop and the timer fires inside that loop. For the same reason `drive` has to close the
        // dialog, or open() does not return.
        QTimer::singleShot(0, qApp, [&seen, &drive] {
            if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
                seen = true;
                drive(dlg);
            }
        });
        open();
        return seen;
    }
    // "新增(&A)" in the lot editor, choosing `picture` in the picture dialog and confirming.
    static bool addPicture(TfrmEditARes& lot, const QString& picture, bool asMain);
    // A new lot of announcement 1 with every field the save checks need.
    static void fillNewLot(TfrmEditARes& lot, const QString& code);

    // Built anew by init() for each test function and each data row, so no test sees the files or
    // rows of another.
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<QTemporaryDir> m_pictures; // chosen pictures live outside the application folder
};

// Announcement 1 with its templates bound (bidding template 5 shows no picture); lot 1 has two
// stored pictures, the second one its main picture, and a document.
void TestAttachment::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    m_pictures = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pictures->isValid());
    Prompt::clear();
    Prompt::setNonInteractive(true);
    // New file names are made from this time, which is why 20240301093000 turns up in the expected
    // names below. Tests that make several files in this one frozen second see the name step on to
    // 20240301093001.
    Clock::set(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0)));

    exec(QStringLiteral("Insert into TPubMain (ID, PubCode, PubTitle) values (1, 'GG-1', '一号公告')"));
    // The ModelIDs 5, 3 and 4 are the same ones that the lot inserted next carries as JJModelID,
    // LPModelID and CJModelID.
    exec(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values "
                        "(1, 5, 5, '标准竞价显示'), (1, 6, 3, '流拍显示'), (1, 7, 4, '交易成功')"));
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, MoneyStart, "
                        "MoneyStep, JJModelID, CJModelID, LPModelID) values "
                        "(1, 1, 1, 'A-1', '一号地块', 0, 1, '亩', 100, 5, 5, 4, 3)"));
    // FJType is 0 for the two pictures and 1 for the document. The IDs are fixed at 1 to 3, so a
    // later query can pick out added rows with ID>3. The file names date from 2023, so they do not
    // clash with names made from the frozen clock and sort ahead of them.
    exec(QStringLiteral("Insert into TResFJ (ID, MainID, FJName, FJType, FileName, AsMainMap) values "
                        "(1, 1, '远景', 0, '20230101080000.JPG', 0), (2, 1, '近景', 0, '20230101080001.JPG', 1), "
                        "(3, 1, '说明', 1, '20230101080002.RVF', 0)"));
    QDir().mkpath(Attachment::folder());
    // makeJpeg() writes into the temporary picture folder; the image is then read back and saved a
    // second time under its stored name. Appending the name directly works because folder() ends
    // with a separator.
    QVERIFY(QImage(makeJpeg(QStringLiteral("a.jpg"), {40, 30}, Qt::red))
                .save(Attachment::folder() + QStringLiteral("20230101080000.JPG")));
    QVERIFY(QImage(makeJpeg(QStringLiteral("b.jpg"), {40, 30}, Qt::blue))
                .save(Attachment::folder() + QStringLiteral("20230101080001.JPG")));
    QFile doc(Attachment::folder() + QStringLiteral("20230101080002.RVF"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("<html><body><p>说明</p></body></html>");
}

void TestAttachment::cleanup()
{
    // The frozen time is shared state outside this object, so it has to be undone after each test.
    Clock::reset();
    m_app.reset();
    m_pictures.reset();
}

QString TestAttachment::makeJpeg(const QString& name, const QSize& size, const QColor& color) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_pictures->filePath(name);
    // QVERIFY cannot be used in a function that returns a value, so a failed write aborts the
    // whole run instead.
    if (!image.save(path, "JPEG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestAttachment::fileText(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty string, the same as an empty file, so compare
    // the result with text that is not empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool TestAttachment::addPicture(TfrmEditARes& lot, const QString& picture, bool asMain)
{
    // The result only says that the picture dialog appeared. A refused picture also gives true,
    // since the dialog is then rejected below; callers look at the rows, the files or the last
    // message to learn whether it was taken.
    return onModal<TfrmResFJ>(
        [&picture, asMain](TfrmResFJ* dlg) {
            // Queued before the click, because the click on cmdSelImage asks for a file at once
            // and takes this path as the answer.
            Prompt::queueFile(picture);
            QTest::mouseClick(dlg->findChild<QToolButton*>(QStringLiteral("cmdSelImage")), Qt::LeftButton);
            dlg->findChild<QCheckBox*>(QStringLiteral("chkAsMainMap"))->setChecked(asMain);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            if (dlg->isVisible()) // refused: the test reads the message
                dlg->reject();
        },
        [&lot] { QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdFJAdd")), Qt::LeftButton); });
}

void TestAttachment::fillNewLot(TfrmEditARes& lot, const QString& code)
{
    // The ID -1 stands for a lot that is not stored yet; 1 is the announcement it will belong to.
    // A failed QVERIFY leaves only this helper, not the calling test.
    QVERIFY(lot.ReadyData(-1, 1, QStringLiteral("GG-1")));
    lot.findChild<QLineEdit*>(QStringLiteral("EditResCode"))->setText(code);
    lot.findChild<QLineEdit*>(QStringLiteral("EditResName"))->setText(QStringLiteral("新地块"));
    lot.findChild<QComboBox*>(QStringLiteral("cmbResType"))->setCurrentIndex(3);
    lot.findChild<QLineEdit*>(QStringLiteral("EditQty"))->setText(QStringLiteral("1"));
    lot.findChild<QComboBox*>(QStringLiteral("cmbUnit"))->setCurrentText(QStringLiteral("套"));
    lot.findChild<QLineEdit*>(QStringLiteral("EditMoneyStart"))->setText(QStringLiteral("10"));
    lot.findChild<QLineEdit*>(QStringLiteral("EditMoneyStep"))->setText(QStringLiteral("1"));
}

void TestAttachment::previewScaling_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");

    // No enlarging: the 100 x 50 picture keeps its size, and the space left over is halved, (400 -
    // 100) / 2 = 150 and (300 - 50) / 2 = 125.
    QTest::newRow("smaller: own size, centred") << QSize(400, 300) << QSize(100, 50) << QRect(150, 125, 100, 50);
    // The factor is 400 / 1024 = 0.390625, and 768 times that is exactly 300, so the picture fills
    // the panel.
    QTest::newRow("wider: width decides") << QSize(400, 300) << QSize(1024, 768) << QRect(0, 0, 400, 300);
    // The height gives the smaller factor, 300 / 600 = 0.5. The width becomes 150, which leaves
    // (400 - 150) / 2 = 125 on the left.
    QTest::newRow("taller: height decides") << QSize(400, 300) << QSize(300, 600) << QRect(125, 0, 150, 300);
    // The factor 0.4 turns 333 into 133.2, drawn as 133. The remaining 167 pixels are halved to
    // 83.5, and the top edge is expected at 83.
    QTest::newRow("rounded to pixels") << QSize(400, 300) << QSize(1000, 333) << QRect(0, 83, 400, 133);
    QTest::newRow("exact fit") << QSize(400, 300) << QSize(400, 300) << QRect(0, 0, 400, 300);
    // A default QSize is invalid, and the answer is then a null rectangle rather than one centred
    // in the panel.
    QTest::newRow("no picture") << QSize(400, 300) << QSize() << QRect();
}

void TestAttachment::previewScaling()
{
    QFETCH(QSize, panel);
    QFETCH(QSize, picture);
    // QTEST fetches the "drawn" column itself, so it needs no QFETCH above.
    QTEST(Attachment::previewRect(panel, picture), "drawn");
}

// Names come from the clock, step to the next free second, and a stored name is never a path.
void TestAttachment::newFileNamesAreUniqueAndPlain()
{
    QCOMPARE(Attachment::newFileName(QStringLiteral(".JPG")), QStringLiteral("20240301093000.JPG"));
    // An empty file is enough to occupy a name. The .RVF check below still gets second 00, so a
    // name counts as taken only together with its extension.
    QFile taken(Attachment::folder() + QStringLiteral("20240301093000.JPG"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QCOMPARE(Attachment::newFileName(QStringLiteral(".JPG")), QStringLiteral("20240301093001.JPG"));
    QCOMPARE(Attachment::newFileName(QStringLiteral(".RVF")), QStringLiteral("20240301093000.RVF"));

    // An empty result is how filePath() refuses a name: one with a slash, a drive colon or "..",
    // and also an empty one.
    for (const QString& bad : {QStringLiteral("../ZYDB.dat"), QStringLiteral("a/b.JPG"), QStringLiteral("C:x.JPG"),
                               QStringLiteral(".."), QString()})
        QVERIFY2(Attachment::filePath(bad).isEmpty(), qPrintable(bad));
    // The folder is dropped and the name is cut at its first dot, so "门面.正面.jpg" gives "门面" and
    // not "门面.正面".
    QCOMPARE(Attachment::displayNameOf(QStringLiteral("/tmp/门面.正面.jpg")), QStringLiteral("门面"));
}

// Whichever row is marked, at most one row of the lot is the main picture, also once stored.
void TestAttachment::mainPictureStaysUnique()
{
    LotAttachments fj;
    QVERIFY(fj.load(1));
    QCOMPARE(fj.rowCount(), 3);
    QVERIFY(fj.hasMainPicture());

    // addPicture() returns the index of the new row. Marking it has to take the mark off row 1,
    // which was stored as the main picture.
    const int added = fj.addPicture(QStringLiteral("新图"), QStringLiteral("n.JPG"), true);
    QVERIFY(fj.isMainPicture(added));
    QVERIFY(!fj.isMainPicture(1));
    fj.updatePicture(0, QStringLiteral("远景"), QStringLiteral("20230101080000.JPG"), true);
    QVERIFY(fj.isMainPicture(0));
    QVERIFY(!fj.isMainPicture(added));
    // Taking the mark off leaves the lot without a main picture; documents never count.
    fj.updatePicture(0, QStringLiteral("远景"), QStringLiteral("20230101080000.JPG"), false);
    QVERIFY(!fj.hasMainPicture());
    // Puts the mark back on row 1, so that exactly one name is expected from the table after the
    // write.
    fj.updatePicture(1, QStringLiteral("近景"), QStringLiteral("20230101080001.JPG"), true);

    {
        // write() works inside a transaction that the caller opens and commits. committed() is
        // called only after commit() has succeeded, so the list does not treat rows as stored
        // before they are.
        TransactionGuard tx;
        QString error;
        QVERIFY2(fj.write(1, &error), qPrintable(error));
        QVERIFY(tx.commit());
    }
    fj.committed();
    // A second marked row would show up here as a second name after a comma.
    QCOMPARE(sql(QStringLiteral("Select group_concat(FJName) from TResFJ where MainID=1 and AsMainMap=1")),
             QStringLiteral("近景"));

    // The same through the lot editor's grid and the real picture dialog.
    TfrmEditARes lot;
    QVERIFY(lot.ReadyData(1, 1, QStringLiteral("GG-1")));
    lot.show();
    QVERIFY(addPicture(lot, makeJpeg(QStringLiteral("c.jpg"), {20, 20}, Qt::green), true));
    // The grid's rows are counted rather than the list behind them, so the check covers what the
    // user sees. The new picture is the last row and must hold the only mark.
    const RowSet shown = lot.attachmentPanel()->grid()->model()->rowSet();
    int marked = 0;
    for (int r = 0; r < shown.rowCount(); ++r)
        marked += shown.value(r, QStringLiteral("AsMainMap")).toInt();
    QCOMPARE(marked, 1);
    QCOMPARE(shown.value(shown.rowCount() - 1, QStringLiteral("AsMainMap")).toInt(), 1);
}

void TestAttachment::pictureDialogChecksAndCopies()
{
    TfrmResFJ dlg;
    dlg.ReadyData(-1, QString(), QString(), false);
    // The file name is already settled by ReadyData(), before any picture has been chosen.
    QCOMPARE(dlg.fileName(), QStringLiteral("20240301093000.JPG"));
    dlg.resize(600, 560);
    dlg.show();
    // The preview gets its real size from the layout, so the window has to be on screen before
    // pictureRect() is compared further down.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // The picture is checked before the name: with both missing, the message asks for the picture.
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("请选择附件图片！"));

    // A file that is no picture: the message, and the preview stays empty.
    const QString broken = m_pictures->filePath(QStringLiteral("broken.jpg"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Starts with the two bytes that open a JPEG, so neither the extension nor the start of the
    // content gives it away; only decoding fails.
    f.write("\xff\xd8 not really a jpeg");
    f.close();
    QVERIFY(!dlg.loadChosenPicture(broken));
    QCOMPARE(Prompt::lastText(), QStringLiteral("选定的文件可能不是完整的图片文件，不能打开查看！"));
    QVERIFY(dlg.preview()->image().isNull());

    // A picture larger than the panel is shown scaled down with its proportions.
    const QString big = makeJpeg(QStringLiteral("门面 正面.jpg"), {2000, 1000}, Qt::darkCyan);
    QVERIFY(dlg.loadChosenPicture(big));
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("EditPath"))->text(), QStringLiteral("门面 正面"));
    const QRect drawn = dlg.preview()->pictureRect();
    // The panel's size depends on the layout, so the expected rectangle is worked out from the
    // actual size instead of fixed numbers.
    QCOMPARE(drawn, Attachment::previewRect(dlg.preview()->size(), {2000, 1000}));
    QVERIFY(drawn.width() < 2000);

    dlg.findChild<QLineEdit*>(QStringLiteral("EditPath"))->clear();
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("请输入附件名称。"));
    dlg.findChild<QLineEdit*>(QStringLiteral("EditPath"))->setText(QStringLiteral("门面"));
    QVERIFY(dlg.SaveData());
    // Copied under the program's own name; the chosen file's name goes nowhere near the path.
    QCOMPARE(folderFiles(), QStringList({QStringLiteral("20230101080000.JPG"), QStringLiteral("20230101080001.JPG"),
                                         QStringLiteral("20230101080002.RVF"), QStringLiteral("20240301093000.JPG")}));
    // The stored copy keeps the full 2000 x 1000 pixels; scaling affects the preview only.
    QCOMPARE(QImage(Attachment::filePath(dlg.fileName())).size(), QSize(2000, 1000));
}

// DB/FJImage being a file, not a folder: the copy fails, the dialog stays with its input.
void TestAttachment::pictureCopyErrorKeepsDialog()
{
    QVERIFY(QDir(Attachment::folder()).removeRecursively());
    // folder() ends with a separator, and chopping it off gives the bare folder name. The real
    // folder has to be removed first, since a file cannot be created where a folder of that name
    // exists.
    QFile blocker(Attachment::folder().chopped(1));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TfrmResFJ dlg;
    dlg.ReadyData(-1, QString(), QString(), true);
    // Loading succeeds because the picture lies in the temporary folder; the fault shows only when
    // SaveData() copies it.
    QVERIFY(dlg.loadChosenPicture(makeJpeg(QStringLiteral("p.jpg"), {10, 10}, Qt::red)));
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("从您选择的位置复制文件发生错误！"));
    QCOMPARE(dlg.name(), QStringLiteral("p"));
    QVERIFY(dlg.asMainMap());
}

// A document with text, a table and a picture comes back as the same stored document.
void TestAttachment::documentSavedAndReopenedIsTheSame()
{
    // Both values are declared outside the block so that they outlive the first dialog. The second
    // dialog can then get the document only from the file.
    QString html;
    QString fileName;
    {
        TfrmResFJDocEdit dlg;
        dlg.ReadyData(-1, QString(), QString());
        QCOMPARE(dlg.fileName(), QStringLiteral("20240301093000.RVF"));
        RichTextEditor* ed = dlg.editor();
        ed->insertTextAtCaret(QStringLiteral("宗地现状说明"));
        ed->insertTable();
        // Moves the caret out of the table, so the picture follows it instead of landing in a
        // cell.
        ed->textEdit()->moveCursor(QTextCursor::End);
        QVERIFY(ed->insertImageFile(makeJpeg(QStringLiteral("d.jpg"), {64, 48}, Qt::magenta)));

        QVERIFY(!dlg.SaveData());
        QCOMPARE(Prompt::lastText(), QStringLiteral("请输入附件名称。"));
        dlg.findChild<QLineEdit*>(QStringLiteral("EditPath"))->setText(QStringLiteral("现状说明"));
        QVERIFY(dlg.SaveData());
        html = ed->storedHtml();
        fileName = dlg.fileName();
    }
    QVERIFY(html.contains(QStringLiteral("<table")));
    // The picture is embedded in the HTML as a data URI, so the document stays a single file and
    // does not depend on the chosen picture.
    QVERIFY(html.contains(QStringLiteral("data:image/")));
    QCOMPARE(fileText(Attachment::filePath(fileName)), html);

    TfrmResFJDocEdit again;
    // With an ID other than -1 the dialog keeps the file name it is given and loads that file.
    again.ReadyData(7, QStringLiteral("现状说明"), fileName);
    QCOMPARE(again.fileName(), fileName);
    QCOMPARE(again.editor()->storedHtml(), html);
    // Loading the stored text must not count as an edit by the user.
    QVERIFY(!again.editor()->isModified());
}

// Files copied or written while the lot dialog is open go again when it closes without saving; a
// removed attachment keeps its row and file.
void TestAttachment::cancelRemovesFilesMadeMeanwhile()
{
    // Taken before the editor opens, this listing is what the folder must return to. Its 2023
    // names sort first, so the new files can simply be appended to it in the check below.
    const QStringList before = folderFiles();
    {
        TfrmEditARes lot;
        QVERIFY(lot.ReadyData(1, 1, QStringLiteral("GG-1")));
        lot.show();
        QVERIFY(addPicture(lot, makeJpeg(QStringLiteral("1.jpg"), {30, 20}, Qt::red), false));
        QVERIFY(addPicture(lot, makeJpeg(QStringLiteral("2.jpg"), {30, 20}, Qt::blue), true));
        QVERIFY(onModal<TfrmResFJDocEdit>(
            [](TfrmResFJDocEdit* doc) {
                doc->findChild<QLineEdit*>(QStringLiteral("EditPath"))->setText(QStringLiteral("补充"));
                doc->editor()->insertTextAtCaret(QStringLiteral("补充说明"));
                QTest::mouseClick(doc->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
            },
            [&lot] { QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdFJAddDoc")), Qt::LeftButton); }));
        // Same clock second: each file took the next free one.
        QCOMPARE(folderFiles(),
                 before + QStringList({QStringLiteral("20240301093000.JPG"), QStringLiteral("20240301093000.RVF"),
                                       QStringLiteral("20240301093001.JPG")}));
        // Three stored rows plus two pictures and one document.
        QCOMPARE(lot.attachmentPanel()->attachments().rowCount(), 6);

        // Removing the first stored picture, after the question.
        DataGrid* grid = lot.attachmentPanel()->grid();
        QVERIFY(grid->setCurrentRow(0));
        Prompt::queueAnswer(QMessageBox::Yes);
        QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdFJDel")), Qt::LeftButton);
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定的附件吗？"));
        // The row leaves the list at once, but its database row and file are still untouched; the
        // checks after the block rely on that.
        QCOMPARE(lot.attachmentPanel()->attachments().rowCount(), 5);

        Prompt::queueAnswer(QMessageBox::Yes);
        QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认退出吗，可能有数据还没有保存？"));
        QCOMPARE(lot.result(), int(QDialog::Rejected));
    }
    // Checked after the block, when the editor has been both closed and destroyed.
    QCOMPARE(folderFiles(), before);
    QCOMPARE(sql(QStringLiteral("Select group_concat(ID) from TResFJ where MainID=1")), QStringLiteral("1,2,3"));
    // The second added picture was marked as main and took the mark from row 2 in memory only; the
    // table must still show the old mark.
    QCOMPARE(sql(QStringLiteral("Select AsMainMap from TResFJ where ID=2")), QStringLiteral("1"));
}

// The rows go in with the new lot's ID, in the lot's transaction; removed files go after the commit.
void TestAttachment::saveWritesRowsInLotTransaction()
{
    {
        TfrmEditARes lot;
        QVERIFY(lot.ReadyData(1, 1, QStringLiteral("GG-1")));
        lot.show();
        QVERIFY(lot.attachmentPanel()->grid()->setCurrentRow(0));
        Prompt::queueAnswer(QMessageBox::Yes);
        QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdFJDel")), Qt::LeftButton);
        QVERIFY(QFile::exists(Attachment::filePath(QStringLiteral("20230101080000.JPG")))); // until saved
        QVERIFY2(lot.SaveData(), qPrintable(Prompt::lastText()));
    }
    QVERIFY(!QFile::exists(Attachment::filePath(QStringLiteral("20230101080000.JPG"))));
    // Row 1 is gone and the others keep their IDs, so saving does not delete and insert the whole
    // list again.
    QCOMPARE(sql(QStringLiteral("Select group_concat(ID) from TResFJ")), QStringLiteral("2,3"));

    TfrmEditARes lot;
    fillNewLot(lot, QStringLiteral("N-1"));
    lot.show();
    QVERIFY(addPicture(lot, makeJpeg(QStringLiteral("n.jpg"), {30, 20}, Qt::red), true));
    QVERIFY2(lot.SaveData(), qPrintable(Prompt::lastText()));
    // The ID exists only once the lot has been inserted. The attachment row must carry this same
    // value as its MainID.
    const QString id = sql(QStringLiteral("Select ID from TRes where ResCode='N-1'"));
    QVERIFY(!id.isEmpty());
    QCOMPARE(sql(QStringLiteral("Select MainID || '|' || FJName || '|' || FJType || '|' || FileName || '|' || "
                                "AsMainMap from TResFJ where ID>3")),
             id + QStringLiteral("|n|0|20240301093000.JPG|1"));
    // Saved files stay when the dialog goes.
    lot.reject();
    QVERIFY(QFile::exists(Attachment::filePath(QStringLiteral("20240301093000.JPG"))));
}

// An attachment row that cannot be written takes the lot row with it, and the copied file goes when
// the dialog is closed.
void TestAttachment::failedAttachmentInsertRollsBackLot()
{
    // The trigger makes each insert into TResFJ fail while TRes still accepts rows, so the fault
    // comes after the lot itself could be written.
    exec(QStringLiteral("Create trigger NoFJ before insert on TResFJ begin select raise(abort, 'no'); end"));
    TfrmEditARes lot;
    fillNewLot(lot, QStringLiteral("F-1"));
    lot.show();
    QVERIFY(addPicture(lot, makeJpeg(QStringLiteral("f.jpg"), {30, 20}, Qt::red), false));
    QVERIFY(QFile::exists(Attachment::filePath(QStringLiteral("20240301093000.JPG"))));

    // Clicks the button instead of calling SaveData(), to show that the dialog also stays open
    // after a failed save.
    QTest::mouseClick(lot.findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QVERIFY(lot.isVisible());
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where ResCode='F-1'")), QStringLiteral("0"));
    QCOMPARE(lot.attachmentPanel()->attachments().rowCount(), 1); // still held for another try

    // With the fault gone the same dialog saves what it holds.
    exec(QStringLiteral("Drop trigger NoFJ"));
    QVERIFY2(lot.SaveData(), qPrintable(Prompt::lastText()));
    // The join finds a row only if the attachment points to the ID of the lot from the second
    // attempt, not to one that was rolled back.
    QCOMPARE(sql(QStringLiteral("Select count(*) from TResFJ r join TRes l on l.ID=r.MainID where l.ResCode='F-1'")),
             QStringLiteral("1"));

    exec(QStringLiteral("Create trigger NoFJ before insert on TResFJ begin select raise(abort, 'no'); end"));
    TfrmEditARes other;
    fillNewLot(other, QStringLiteral("F-2"));
    other.show();
    QVERIFY(addPicture(other, makeJpeg(QStringLiteral("g.jpg"), {30, 20}, Qt::red), false));
    QVERIFY(!other.SaveData());
    // Second 01, because the first lot's picture was saved in the end and still holds
    // 20240301093000.JPG.
    QVERIFY(QFile::exists(Attachment::filePath(QStringLiteral("20240301093001.JPG"))));
    // Closing after a failed save asks the same question as any close with unsaved data; Yes lets
    // the dialog go and takes its copied file along.
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    QVERIFY(!QFile::exists(Attachment::filePath(QStringLiteral("20240301093001.JPG"))));
    QCOMPARE(sql(QStringLiteral("Select count(*) from TRes where ResCode='F-2'")), QStringLiteral("0"));
}

QTEST_MAIN(TestAttachment)
#include "tst_attachment.moc"
