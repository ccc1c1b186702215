// Batch BMP to JPEG conversion and the about box.
#include "../support/FreshAppFolder.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "platform/Shell.h"
#include "platform/VendorSettings.h"
#include "tools/BmpBatch.h"
#include "tools/TfrmAbout.h"
#include "tools/TfrmBMPToJPG.h"
#include "widgets/Prompt.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Saves a solid picture with the BMP format named explicitly, so the case of the extension in the
// path doesn't matter. A failing QVERIFY marks the test as failed but returns from this helper
// only, so the caller carries on.
void writeBitmap(const QString& path, QColor colour, int w = 64, int h = 48)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QVERIFY(img.save(path, "BMP"));
}

// Writes raw content, used for files whose extension promises a picture that the bytes don't hold.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Takes a copy and sorts it, so that file lists can be compared without relying on the order in
// which the folder is read.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Each slot builds its own temporary folders, so the tests share no files; the prompt state is
// what they have in common, and init resets it.
class TestTools : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bitmapsOfAnyCaseBecomeJpegs();
    void converterWindowListsAndReports();
    void aboutBoxShowsTheHouseAndLinksTheVendor();
};

// Qt Test calls this before each test function. Clearing the prompts keeps a queued answer or a
// last message from leaking out of the previous test.
void TestTools::init()
{
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestTools::bitmapsOfAnyCaseBecomeJpegs()
{
    QTemporaryDir dir;
    // The size differs from the helper's default of 64x48, so the later size check can only match
    // this picture.
    writeBitmap(dir.filePath(QStringLiteral("a.BMP")), Qt::red, 80, 60);
    writeBitmap(dir.filePath(QStringLiteral("b.bmp")), Qt::green);
    writeBitmap(dir.filePath(QStringLiteral("拍品图片.Bmp")), Qt::blue);
    // Listed as a bitmap because of its name, yet impossible to decode; it serves the failure case
    // below.
    writeBytes(dir.filePath(QStringLiteral("broken.bmp")), "BM not a bitmap");
    writeBytes(dir.filePath(QStringLiteral("notes.txt")), "x");
    // Already occupies the target name of a.BMP, so the conversion has to replace an existing
    // file.
    writeBytes(dir.filePath(QStringLiteral("a.JPG")), "an older picture");

    // Listing goes by extension in any case: the broken bitmap is in, while the text file and the
    // JPEG are out.
    QCOMPARE(sorted(BmpBatch::listBitmaps(dir.path())),
             sorted({QStringLiteral("a.BMP"), QStringLiteral("b.bmp"), QStringLiteral("拍品图片.Bmp"),
                     QStringLiteral("broken.bmp")}));
    // Only the extension changes, and it comes out as upper-case JPG whatever the case of the
    // source.
    QCOMPARE(BmpBatch::jpegNameFor(QStringLiteral("a.bmp")), QStringLiteral("a.JPG"));
    QCOMPARE(BmpBatch::jpegNameFor(QStringLiteral("拍品图片.Bmp")), QStringLiteral("拍品图片.JPG"));

    QVERIFY(BmpBatch::convert(dir.filePath(QStringLiteral("a.BMP")), dir.filePath(QStringLiteral("a.JPG"))));
    // Reading the result back shows that the old text is gone: the format is JPEG and the size is
    // the 80x60 of the source.
    QImageReader jpeg(dir.filePath(QStringLiteral("a.JPG")));
    QCOMPARE(jpeg.format(), QByteArray("jpeg"));
    QCOMPARE(jpeg.size(), QSize(80, 60));
    // A failed conversion leaves an existing JPEG alone and nothing half-written.
    writeBytes(dir.filePath(QStringLiteral("broken.JPG")), "kept");
    QVERIFY(!BmpBatch::convert(dir.filePath(QStringLiteral("broken.bmp")), dir.filePath(QStringLiteral("broken.JPG"))));
    QFile kept(dir.filePath(QStringLiteral("broken.JPG")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
    // The full listing, hidden files included, would expose a temporary file left by either
    // conversion. Seven names are expected: the six written at the start, with a.JPG replaced,
    // plus broken.JPG.
    QCOMPARE(sorted(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)),
             sorted({QStringLiteral("a.BMP"), QStringLiteral("b.bmp"), QStringLiteral("拍品图片.Bmp"),
                     QStringLiteral("broken.bmp"), QStringLiteral("notes.txt"), QStringLiteral("a.JPG"),
                     QStringLiteral("broken.JPG")}));
}

void TestTools::converterWindowListsAndReports()
{
    QTemporaryDir first, second, empty;
    writeBitmap(first.filePath(QStringLiteral("a.BMP")), Qt::red);
    writeBitmap(first.filePath(QStringLiteral("b.bmp")), Qt::green);
    // Counted in the list like the other two, but it can't be converted, which gives the closing
    // message its one failure.
    writeBytes(first.filePath(QStringLiteral("c.bmp")), "garbage");
    writeBitmap(second.filePath(QStringLiteral("z.bmp")), Qt::blue);

    TfrmBMPToJPG dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("BMP位图文件批量转换为JPG文件"));
    QVERIFY(dlg.EditPath->isReadOnly());
    QCOMPARE(dlg.GroupBox1->title(), QStringLiteral("位图文件列举"));
    QCOMPARE(dlg.cmdStart->text(), QStringLiteral("开始转换(&S)"));

    // Queues the answer to the folder choice; it must be in place before the click that asks for
    // it.
    Prompt::queueFile(first.path());
    dlg.cmdSelectDir->click();
    QCOMPARE(dlg.EditPath->text(), QDir::toNativeSeparators(first.path()));
    QCOMPARE(dlg.lstFiles->count(), 3);
    dlg.cmdStart->click();
    // Three files were listed: a.BMP and b.bmp convert, c.bmp fails, hence 2 and 1.
    QCOMPARE(Prompt::lastText(), QStringLiteral("批量转换结束！\r共转换成功 2 个文件，转换失败 1 个文件。"));
    QVERIFY(QFileInfo::exists(first.filePath(QStringLiteral("a.JPG"))));
    QVERIFY(QFileInfo::exists(first.filePath(QStringLiteral("b.JPG"))));
    QVERIFY(QFileInfo::exists(first.filePath(QStringLiteral("a.BMP")))); // the bitmaps stay

    // Another folder replaces the list; a folder without bitmaps gives only the closing message.
    Prompt::queueFile(second.path());
    dlg.cmdSelectDir->click();
    // A count of 1 rather than 4 shows that the earlier three entries were dropped, not added to.
    QCOMPARE(dlg.lstFiles->count(), 1);
    QCOMPARE(dlg.lstFiles->item(0)->text(), QStringLiteral("z.bmp"));
    Prompt::queueFile(empty.path());
    dlg.cmdSelectDir->click();
    QCOMPARE(dlg.lstFiles->count(), 0);
    dlg.cmdStart->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("批量转换结束！\r共转换成功 0 个文件，转换失败 0 个文件。"));
    // A cancelled folder choice keeps what is shown.
    Prompt::queueFile(QString());
    // The empty path queued above stands for the cancelled choice, so the path from the previous
    // selection must still be shown.
    dlg.cmdSelectDir->click();
    QCOMPARE(dlg.EditPath->text(), QDir::toNativeSeparators(empty.path()));
}

void TestTools::aboutBoxShowsTheHouseAndLinksTheVendor()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Puts known values into the parameter row; the house name, address and version expected below
    // are these three. They are loaded again before the dialog is constructed, so that it is built
    // from the new values.
    QVERIFY(
        Db::exec(QStringLiteral("update TPara set EntName=?, EntAddress=?, ClientVerExd=?"),
                 {QStringLiteral("华东拍卖行"), QStringLiteral("上海市中山东一路1号"), QStringLiteral("2024061501")}));
    QVERIFY(Para::load());
    QList<Shell::Request> requests;
    // Records each request instead of starting a program, and returns true to report it as
    // handled. The list is captured by reference.
    const Shell::Hook previous = Shell::setHook([&requests](const Shell::Request& r) {
        requests << r;
        return true;
    });

    TfrmAbout dlg;
    // The texts are composed from the parameters: a fixed prefix plus the house name here, and "版本
    // V " plus 2024061501 for the version.
    QCOMPARE(dlg.windowTitle(), QStringLiteral("关于华东拍卖行"));
    QCOMPARE(dlg.lblTitle->text(), QStringLiteral("华东拍卖行拍卖系统"));
    QCOMPARE(dlg.lblVersion->text(), QStringLiteral("版本 V 2024061501"));
    QCOMPARE(dlg.lblEntName->text(), QStringLiteral("华东拍卖行"));
    QCOMPARE(dlg.lblAddress->text(), QStringLiteral("上海市中山东一路1号"));
    QCOMPARE(dlg.lblOther->text(), QString());
    QVERIFY(!dlg.imgLogo->pixmap().isNull());
    QCOMPARE(dlg.cmdClose->text(), QStringLiteral("关闭(&X)"));
    // The dialog is shown without exec, so the test keeps control and can click the labels itself.
    dlg.show();
    QTest::mouseClick(dlg.lblEntName, Qt::LeftButton);
    QTest::mouseClick(dlg.lblAddress, Qt::LeftButton);
    QTest::mouseClick(dlg.lblVersion, Qt::LeftButton);
    // Put back before the requests are checked, since a failing check returns from the function at
    // once.
    Shell::setHook(previous);
    // Three labels were clicked but two requests are expected, so one click must open nothing.
    QCOMPARE(requests.size(), 2);
    for (const Shell::Request& r : requests) {
        QCOMPARE(r.action, Shell::Action::Browser);
        // Both requests must lead to the same vendor address, taken from Vendor rather than
        // spelled out here.
        QCOMPARE(r.target, Vendor::siteBase());
    }
    dlg.cmdClose->click();
    // The dialog was visible after show, so this proves that the button closed it.
    QVERIFY(!dlg.isVisible());
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
