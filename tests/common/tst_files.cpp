/*
 * Checks stream copying, folder emptying, BMP to JPEG conversion and the ANSI text readers and
 * writers on real files. initTestCase points the application folder at one temporary folder, and
 * path() resolves relative names through Arv::appPath. The slots share that folder and leave their
 * files in it, so a new slot needs file names of its own. Nothing may create no/such/folder,
 * because the write-failure checks rely on it being absent.
 */
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "common/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Opening with WriteOnly empties an existing file but does not create a missing folder. The file
// closes on return, so its bytes are flushed before the caller goes on.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing the
// result proves something only when the expected content is not empty.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_appDir;
    QString path(const QString& relative) const { return Arv::appPath(relative); }

private slots:
    void initTestCase()
    {
        // If this fails, Qt Test skips the test slots, so none of them writes into another
        // application folder.
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    void copyFileOverwritesWithAllBytes()
    {
        QByteArray content;
        // Since 7 is odd, i * 7 passes through all 256 byte values before it repeats, including
        // the line-end bytes that a text-mode copy could change.
        for (int i = 0; i < 700 * 1024; ++i) // several chunks, with zero bytes
            content.append(char(i * 7));
        QVERIFY(writeBytes(path(u"src.bin"_s), content));
        QVERIFY(writeBytes(path(u"dst.bin"_s), QByteArray(900 * 1024, 'x'))); // longer: must be truncated

        QString error;
        QVERIFY(CopyFileByStream(path(u"src.bin"_s), path(u"dst.bin"_s), &error));
        QCOMPARE(readBytes(path(u"dst.bin"_s)), content);

        QVERIFY(writeBytes(path(u"empty.bin"_s), QByteArray()));
        // dst.bin still holds 700 KiB here, so copying nothing must still empty it.
        QVERIFY(CopyFileByStream(path(u"empty.bin"_s), path(u"dst.bin"_s)));
        QCOMPARE(QFileInfo(path(u"dst.bin"_s)).size(), 0);
    }

    void copyFileReportsFailures()
    {
        QVERIFY(writeBytes(path(u"keep.txt"_s), "keep"));
        QString error;
        // keep.txt exists, so the comparison below catches a copy that truncates its destination
        // before noticing that the source is missing.
        QVERIFY(!CopyFileByStream(path(u"missing.txt"_s), path(u"keep.txt"_s), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path(u"keep.txt"_s)), QByteArray("keep"));

        // A message left over from the previous failure would satisfy the next check.
        error.clear();
        QVERIFY(!CopyFileByStream(path(u"keep.txt"_s), path(u"no/such/folder/x.txt"_s), &error));
        QVERIFY(!error.isEmpty());

        // Copying a file onto itself must not truncate it.
        error.clear();
        QVERIFY(!CopyFileByStream(path(u"keep.txt"_s), path(u"./keep.txt"_s), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path(u"keep.txt"_s)), QByteArray("keep"));
    }

    void deleteFolderFilesKeepsFolders()
    {
        const QString root = path(u"DB/FJImage/"_s);
        QVERIFY(QDir().mkpath(root + u"a/b"_s));
        QVERIFY(QDir().mkpath(root + u"empty"_s));
        for (const QString& f : {u"1.jpg"_s, u".hidden"_s, u"a/2.jpg"_s, u"a/b/3.jpg"_s})
            QVERIFY(writeBytes(root + f, "x"));
        QVERIFY(writeBytes(path(u"DB/outside.txt"_s), "x"));

        QVERIFY(DeleteFolderFiles(root));
        // Without QDir::Hidden the listing would pass over a leftover .hidden on Unix.
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(root + u"a"_s).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(root + u"a/b"_s).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(QDir(root + u"a/b"_s).exists());
        QVERIFY(QDir(root + u"empty"_s).exists());
        QVERIFY(QFile::exists(path(u"DB/outside.txt"_s)));
    }

    void bmpToJpeg()
    {
        QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        QVERIFY(picture.save(path(u"scan.bmp"_s), "BMP"));

        QVERIFY(BmpToJpeg(path(u"scan.bmp"_s), path(u"scan.jpg"_s)));
        QImageReader reader(path(u"scan.jpg"_s));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage jpeg = reader.read();
        QCOMPARE(jpeg.size(), picture.size());
        const QColor centre = jpeg.pixelColor(32, 24);
        // JPEG is lossy, so each channel may be off by up to 9: red passes from 191 to 209.
        QVERIFY(qAbs(centre.red() - 200) < 10 && qAbs(centre.green() - 30) < 10 && qAbs(centre.blue() - 40) < 10);
    }

    void bmpToJpegFailures()
    {
        QVERIFY(!BmpToJpeg(path(u"none.bmp"_s), path(u"none.jpg"_s)));
        // The leading BM is the BMP signature, so a test of the first two bytes is not enough to
        // reject this file.
        QVERIFY(writeBytes(path(u"broken.bmp"_s), "BM not really a bitmap"));
        QVERIFY(!BmpToJpeg(path(u"broken.bmp"_s), path(u"broken.jpg"_s)));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(path(u"ok.bmp"_s), "BMP"));
        QVERIFY(!BmpToJpeg(path(u"ok.bmp"_s), path(u"no/such/folder/ok.jpg"_s)));
    }

    // Both writers: the synced one for kept files and the hand-off one for DisplayWork/.
    void ansiFileIsGb18030WithCrLf_data()
    {
        QTest::addColumn<bool>("handOff");
        QTest::newRow("kept file") << false;
        QTest::newRow("hand-off file") << true;
    }

    void ansiFileIsGb18030WithCrLf()
    {
        QFETCH(bool, handOff);
        const auto write = handOff ? writeAnsiHandOffFile : writeAnsiTextFile;
        const QString file = path(u"DisplayWork/Paras.txt"_s);
        QVERIFY(QDir().mkpath(path(u"DisplayWork"_s)));
        // A longer old file must be replaced whole, and no temporary file may stay behind.
        QVERIFY(writeBytes(file, QByteArray(4096, 'z')));
        // The input mixes a bare \n with a \r\n. Both must come out as one \r\n, so replacing
        // every \n blindly would fail with \r\r\n. Reading turns them back into \n, so the text
        // returned differs from the text written.
        QVERIFY(write(file, u"[<拍卖>]=第一行\n第二行\r\n"_s));
        QCOMPARE(readBytes(file),
                 QByteArray("[<\xC5\xC4\xC2\xF4>]=\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0\r\n"));
        QCOMPARE(QDir(path(u"DisplayWork"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"Paras.txt"_s});

        QString text;
        QVERIFY(readAnsiTextFile(file, &text));
        QCOMPARE(text, u"[<拍卖>]=第一行\n第二行\n"_s);
    }

    void ansiFileRoundTripsBeyondGbk()
    {
        // 😀 and 𠀀 lie beyond U+FFFF: each is a surrogate pair in the QString and four bytes in
        // GB18030, with no GBK code.
        const QString original = u"€ é 😀 𠀀 〇"_s;
        QVERIFY(writeAnsiTextFile(path(u"wide.txt"_s), original));
        QString text;
        QVERIFY(readAnsiTextFile(path(u"wide.txt"_s), &text));
        QCOMPARE(text, original);
    }

    void ansiFileReadsUtf8WithBom()
    {
        QVERIFY(writeBytes(path(u"utf8.txt"_s), "\xEF\xBB\xBF" + u"拍卖\r\n会"_s.toUtf8()));
        QString text;
        QVERIFY(readAnsiTextFile(path(u"utf8.txt"_s), &text));
        QCOMPARE(text, u"拍卖\n会"_s);
    }

    void ansiFileFailures()
    {
        // The marker serves twice: a failed read must leave it alone, and the later read of
        // empty.txt must replace it with an empty string.
        QString text = u"unchanged"_s;
        QVERIFY(!readAnsiTextFile(path(u"missing.txt"_s), &text));
        QCOMPARE(text, u"unchanged"_s);
        QVERIFY(!writeAnsiTextFile(path(u"no/such/folder/x.txt"_s), u"x"_s));
        QVERIFY(!writeAnsiHandOffFile(path(u"no/such/folder/x.txt"_s), u"x"_s));
        QVERIFY(writeAnsiTextFile(path(u"empty.txt"_s), QString()));
        QVERIFY(readAnsiTextFile(path(u"empty.txt"_s), &text));
        QCOMPARE(text, QString());
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
