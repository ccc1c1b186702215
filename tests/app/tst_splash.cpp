/*
 * Checks the splash window TfrmInitSys on three counts: its size does not follow the picture file,
 * its opacity builds up with a counter, and it ends its own modal run. Qt Test calls each _data
 * slot first and then runs the slot of the same base name once per row. The size test writes the
 * file into a TestAppFolder before it builds the splash, because the picture is checked right
 * after construction.
 */
#include "../support/AppTestSupport.h"

#include "app/TfrmInitSys.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void keepsBuiltInSizeWhateverThePicture_data();
    void keepsBuiltInSizeWhateverThePicture();
    void fadesByTheCounterLowestByte_data();
    void fadesByTheCounterLowestByte();
    void closesItselfWhenShownModally();
};

namespace {
QByteArray bmp(const QSize& size, const QColor& color)
{
    // RGB32 has no alpha and BMP stores pixels without loss, so a grabbed pixel can be compared
    // exactly.
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}
} // namespace

void TestSplash::keepsBuiltInSizeWhateverThePicture_data()
{
    QTest::addColumn<QByteArray>("file");    // Img/Spash.BMP; empty: none
    QTest::addColumn<QSize>("pictureSize");  // invalid: the built-in one
    QTest::addColumn<QColor>("bottomRight"); // colour at the window's last pixel
    const QColor red(200, 20, 20);
    QTest::newRow("no file") << QByteArray() << QSize() << QColor();
    QTest::newRow("larger: cropped") << bmp(QSize(1200, 900), red) << QSize(1200, 900) << red;
    QTest::newRow("smaller: padded") << bmp(QSize(120, 80), red) << QSize(120, 80) << QColor(Qt::white);
    QTest::newRow("unreadable: built-in kept") << QByteArray("BM not really a bitmap") << QSize() << QColor();
}

void TestSplash::keepsBuiltInSizeWhateverThePicture()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, pictureSize);
    QFETCH(QColor, bottomRight);
    TestAppFolder folder;
    if (!file.isEmpty())
        QVERIFY(folder.writeFile(QStringLiteral("Img/Spash.BMP"), file));

    TfrmInitSys splash(nullptr, {60000, 60000});
    const QSize builtIn = TfrmInitSys::builtInPicture().size();
    QVERIFY(builtIn.width() > 100 && builtIn.height() > 100);
    QCOMPARE(splash.windowTitle(), QStringLiteral("企业形象展示终端"));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.picture().size(), pictureSize.isValid() ? pictureSize : builtIn);

    splash.show();
    splash.tmrShowBitmapTimer();
    // One pixel short of the built-in picture each way, for every row: the 1200 x 900 file does
    // not enlarge the window and the 120 x 80 one does not shrink it.
    QCOMPARE(splash.size(), builtIn - QSize(1, 1));
    if (bottomRight.isValid()) {
        const QImage shot = splash.grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), bottomRight);
    }
}

void TestSplash::fadesByTheCounterLowestByte_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("alpha");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("first tick") << 1 << 1;
    // The product leaves 763/65025, about 2.99/255, which rounds to 3.
    QTest::newRow("second tick blends over the first") << 2 << 3; // 1 - (254/255)(253/255)
    QTest::newRow("nearly opaque well before the close") << 60 << 255;
    // The lowest byte of 257 is 1, yet 255 is expected: earlier ticks still count.
    QTest::newRow("stays opaque after the byte wraps") << 257 << 255;
}

void TestSplash::fadesByTheCounterLowestByte()
{
    QFETCH(int, counter);
    QFETCH(int, alpha);
    QCOMPARE(qRound(TfrmInitSys::opacityFor(counter) * 255), alpha);
}

void TestSplash::closesItselfWhenShownModally()
{
    TestAppFolder folder;
    TfrmInitSys splash(nullptr, {30, 1});
    // Nothing here closes the dialog, so exec() returns only once the splash ends itself.
    QCOMPARE(splash.exec(), int(QDialog::Accepted));
    QVERIFY(!splash.isVisible());
}

ARV_GUI_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
