// The advert loop: the picture list and its order, the remembered folder, the setup dialog's checks,
// the slide show's place, interval, order and transitions, and closing by a click.
#include "../support/ScreenConfigMain.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "platform/Screens.h"
#include "projection/AdvertLoop.h"
#include "projection/TfrmShowGG.h"
#include "projection/TfrmShowGGFlash.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Saves a plain picture in the named format, whatever the file name ends in, so the tests can pair
// a JPEG with a suffix such as .Jpg. QVERIFY in a helper returns from the helper only: a failed
// save is recorded as a failure, but the calling test runs on.
void writePicture(const QString& path, QColor colour, const char* format, QSize size = QSize(160, 120))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, format));
}

// The file closes when f goes out of scope, so the bytes are on disk before the caller lets the
// code under test read them.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array both for a file that cannot be opened and for an empty one; a comparison
// with non-empty bytes fails in either case.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the slide show's transition to its end, one frame at a time.
void finishTransition(TfrmShowGGFlash* show)
{
    // The frame count bounds the loop, so a transition that never ends shows up as a failed check
    // in the caller and not as a hang. The frame slot is called directly, so no time is spent
    // waiting for the timer.
    for (int i = 0; i < TransitionRenderer::frameCount() && show->transitionRunning(); ++i)
        show->TimerFrameTimer();
}

// The colour in the middle of what the slide show shows.
QColor centreColour(const TfrmShowGGFlash* show)
{
    // On a 1024 x 768 page this is the pixel (512, 384), which lies inside the picture for the
    // proportions used here, clear of frame and bars.
    const QImage shown = show->shownImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// JPEG keeps a plain colour only nearly.
bool near(QColor a, QColor b)
{
    // Each channel may differ by up to 8: (250, 3, 0) still passes for pure red, while black
    // against red differs by 255 and fails.
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

// Each test, and each data row, works on its own application folder and its own picture folder.
// Most tests write pictures, store their folder as the remembered one, open the dialog and start
// the show through play(), then drive the show by calling its timer slots.
class TestAdvertLoop : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void picturesOfAnyCaseSortedByName();
    void pagesKeepTheProportions();
    void folderChosenAndRemembered();
    void playChecks_data();
    void playChecks();
    void showPlacedOnItsScreen_data();
    void showPlacedOnItsScreen();
    void startsWithTheSecondPictureAndLoops();
    void onePictureShownAtEveryInterval();
    void unreadablePictureKeepsThePreviousOne();
    void clickCloses();
    void grabTransitions();

private:
    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<QTemporaryDir> m_pictures;
    // The shows started through play(). A show that has deleted itself after a click turns its
    // entry into null, so cleanup() cannot delete it a second time.
    QList<QPointer<TfrmShowGGFlash>> m_shows;

    TfrmShowGGFlash* play(TfrmShowGG& dlg, QPushButton* button);
    QString pictures(const QString& name) const { return m_pictures->filePath(name); }
};

// Runs before every test function and data row. Assigning the new temporary folders deletes those
// left from the test before, and clearing the prompts keeps old messages out of the counts the
// tests make.
void TestAdvertLoop::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    m_pictures = std::make_unique<QTemporaryDir>();
    Arv::setAppDir(m_app->path());
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

// Runs even when a test stopped early at a failed check. The shows do not belong to the dialog
// that started them, so they must be deleted here or they would stay on screen during the next
// test.
void TestAdvertLoop::cleanup()
{
    // as_const keeps the loop from detaching the list. Deleting the null of a show already closed
    // does nothing.
    for (const QPointer<TfrmShowGGFlash>& s : std::as_const(m_shows))
        delete s.data();
    m_shows.clear();
}

// Presses one of the two play buttons and returns the show, or null when the dialog refused to
// play. A show returned from here belongs to the test class, and callers must not delete it.
TfrmShowGGFlash* TestAdvertLoop::play(TfrmShowGG& dlg, QPushButton* button)
{
    // click() runs the button's handler before it returns, so the show can be asked for on the
    // next line.
    button->click();
    TfrmShowGGFlash* show = dlg.lastShow();
    if (show) {
        m_shows << show;
        // A fixed seed makes the random effects the same in each run. It is set before the test
        // goes back to the event loop, ahead of the show's first timer tick.
        show->setRandomSeed(7);
    }
    return show;
}

void TestAdvertLoop::picturesOfAnyCaseSortedByName()
{
    writePicture(pictures(u"b.bmp"_s), Qt::red, "BMP");
    writePicture(pictures(u"a.jpg"_s), Qt::green, "JPEG");
    writePicture(pictures(u"C.BMP"_s), Qt::blue, "BMP");
    writePicture(pictures(u"d.JPG"_s), Qt::yellow, "JPEG");
    writePicture(pictures(u"拍品.Jpg"_s), Qt::cyan, "JPEG");
    writePicture(pictures(u"春季.bmp"_s), Qt::cyan, "BMP");
    // This file and the next three entries must stay out of the list: a .jpeg and a .png although
    // both are readable pictures, a name with .bmp only in the middle, and a folder named like a
    // picture.
    writePicture(pictures(u"e.jpeg"_s), Qt::cyan, "JPEG");
    writePicture(pictures(u"f.png"_s), Qt::cyan, "PNG");
    writeBytes(pictures(u"g.bmp.txt"_s), "x");
    QVERIFY(QDir(m_pictures->path()).mkdir(u"h.jpg"_s));

    // Chinese names by pronunciation: chun before pai.
    const QStringList expected{u"a.jpg"_s, u"b.bmp"_s, u"C.BMP"_s, u"d.JPG"_s, u"春季.bmp"_s, u"拍品.Jpg"_s};
    // Case does not count in the order: C.BMP stands between b.bmp and d.JPG, where a comparison
    // by character code would put it first.
    QCOMPARE(AdvertLoop::listPictures(m_pictures->path()), expected);
    // The folder as the dialog shows it, with its trailing separator, lists the same.
    QCOMPARE(AdvertLoop::listPictures(AdvertLoop::folderText(m_pictures->path())), expected);
    // QDir takes an empty path for the current directory, so having no folder needs an answer of
    // its own: an empty list, not the pictures that happen to lie where the program runs.
    QVERIFY(AdvertLoop::listPictures(QString()).isEmpty());
    QVERIFY(AdvertLoop::listPictures(pictures(u"missing"_s)).isEmpty());
}

void TestAdvertLoop::pagesKeepTheProportions()
{
    // A wide picture fills the width inside the grey frame, centred, with black above and below.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QImage page = AdvertLoop::composePage(wide);
    QCOMPARE(page.size(), QSize(1024, 768));
    // The frame is one pixel wide. Columns 0 and 1023 are grey, and the picture area is the 1022 x
    // 766 pixels inside.
    QCOMPARE(page.pixelColor(0, 0), QColor(128, 128, 128));
    QCOMPARE(page.pixelColor(1023, 767), QColor(128, 128, 128));
    QCOMPARE(page.pixelColor(512, 10), QColor(Qt::black));
    // Columns 1 and 1022 are the first and last inside the frame, so red in both proves that the
    // picture uses the full width.
    QCOMPARE(page.pixelColor(1, 384), QColor(Qt::red));
    QCOMPARE(page.pixelColor(1022, 384), QColor(Qt::red));
    // At 4:1 the picture is 1022 / 4 = 255 rows high, which leaves 766 - 255 = 511 rows, 255 of
    // them above. With the frame row added, the picture starts at row 256. Rows 255 and 257 are
    // checked, which leaves one row of play for rounding and smoothing at the edge.
    const int top = 1 + (766 - 1022 / 4) / 2;
    QCOMPARE(page.pixelColor(512, top - 1), QColor(Qt::black));
    QCOMPARE(page.pixelColor(512, top + 1), QColor(Qt::red));
    // A large picture file is decoded at the shown size and laid out the same way.
    writePicture(pictures(u"big.jpg"_s), Qt::blue, "JPEG", QSize(3000, 750));
    const QImage loaded = AdvertLoop::loadPage(pictures(u"big.jpg"_s));
    QCOMPARE(loaded.size(), QSize(1024, 768));
    // Only the blue channel is tested, and loosely, since JPEG does not return the exact colour.
    QCOMPARE(loaded.pixelColor(512, 384).blue() > 200, true);
    // 3000 x 750 is 4:1 as well, so row 100 lies in the black bar above row 256.
    QCOMPARE(loaded.pixelColor(512, 100), QColor(Qt::black));
    // A file that cannot be loaded gives a null image and not an empty page, which lets the caller
    // tell a failure from a dark picture.
    QVERIFY(AdvertLoop::loadPage(pictures(u"none.jpg"_s)).isNull());
}

void TestAdvertLoop::folderChosenAndRemembered()
{
    const QString folder = m_pictures->filePath(u"广告图片"_s);
    QVERIFY(QDir().mkpath(folder));
    writePicture(folder + u"/b.bmp"_s, Qt::red, "BMP");
    writePicture(folder + u"/a.JPG"_s, Qt::green, "JPEG");
    const QString empty = m_pictures->filePath(u"empty"_s);
    QVERIFY(QDir().mkpath(empty));
    // The text the dialog is expected to show: native separators and one separator at the end.
    const QString shownFolder = QDir::toNativeSeparators(folder) + QDir::separator();

    {
        // The dialog lives in a block of its own, so it is gone before the second one is built.
        // What the second one shows can then come only from what was stored.
        TfrmShowGG dlg;
        QCOMPARE(dlg.windowTitle(), u"广告轮播设置"_s);
        QCOMPARE(dlg.EditPath->text(), QString()); // nothing remembered yet
        QCOMPARE(dlg.EditInterval->value(), 8);
        QCOMPARE(dlg.EditInterval->minimum(), 1);
        QCOMPARE(dlg.EditInterval->maximum(), 30);

        // The answer must be queued before the click, because the chooser is asked for while
        // click() is still running.
        Prompt::queueFile(folder);
        dlg.cmdSelectPath->click();
        QCOMPARE(Prompt::lastFileRequest().title, u"选择图片文件所在路径"_s);
        QCOMPARE(dlg.EditPath->text(), shownFolder);
        QCOMPARE(dlg.lstFiles->count(), 2);
        QCOMPARE(dlg.lstFiles->item(0)->text(), u"a.JPG"_s);
        // A folder with pictures is accepted without any message.
        QVERIFY(Prompt::shown().isEmpty());
        // One line, the folder with its separator, in the system's text encoding.
        QCOMPARE(readBytes(AdvertLoop::lastFolderFile()), encodeGb18030(QString(shownFolder + u"\r\n"_s)));

        // A folder without pictures is shown with the message and not remembered; a double click on
        // the folder field opens the chooser too.
        Prompt::queueFile(empty);
        QTest::mouseDClick(dlg.EditPath, Qt::LeftButton);
        QCOMPARE(Prompt::lastText(), u"没有可以播放的图片文件文件！"_s);
        QCOMPARE(dlg.EditPath->text(), QDir::toNativeSeparators(empty) + QDir::separator());
        QCOMPARE(dlg.lstFiles->count(), 0);
        // The field shows the empty folder while the stored one is still the folder before it:
        // display and memory part ways here on purpose.
        QCOMPARE(AdvertLoop::readLastFolder(), shownFolder);

        // A cancelled choice changes nothing.
        Prompt::clear();
        // An empty answer stands for a cancelled chooser. The prompts were cleared just before, so
        // the check for no message below concerns this choice alone.
        Prompt::queueFile(QString());
        dlg.cmdSelectPath->click();
        QCOMPARE(dlg.EditPath->text(), QDir::toNativeSeparators(empty) + QDir::separator());
        QVERIFY(Prompt::shown().isEmpty());
    }

    // The next time the dialog opens on the remembered folder and its pictures.
    TfrmShowGG again;
    // Reading the stored folder and listing its pictures happens while the dialog is built, with
    // no click needed. The other tests rely on this when they store a folder first and then create
    // the dialog.
    QCOMPARE(again.EditPath->text(), shownFolder);
    QCOMPARE(again.lstFiles->count(), 2);
}

void TestAdvertLoop::playChecks_data()
{
    QTest::addColumn<QString>("folderFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << QString() << u"请指定播放目录！"_s;
    QTest::newRow("no pictures") << u"empty"_s << u"没有可播放的文件！"_s;
    // This folder is stored but never created, as if it had been deleted since the last run. It
    // gets the same message as a folder without pictures.
    QTest::newRow("remembered folder gone") << u"gone"_s << u"没有可播放的文件！"_s;
}

void TestAdvertLoop::playChecks()
{
    QFETCH(QString, folderFile);
    QFETCH(QString, message);
    // Without a folder name nothing is stored, so the dialog starts with an empty path and has to
    // give the first of the messages.
    if (!folderFile.isEmpty()) {
        if (folderFile == u"empty"_s)
            QVERIFY(QDir().mkpath(pictures(folderFile)));
        QVERIFY(AdvertLoop::writeLastFolder(pictures(folderFile)));
    }
    TfrmShowGG dlg;
    // Both buttons must make the same checks. Clearing the prompts on each round makes the count
    // of one belong to this click and not to the button before.
    for (QPushButton* button : {dlg.cmdPlayBig, dlg.cmdPlayHere}) {
        Prompt::clear();
        QVERIFY(!play(dlg, button));
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::lastText(), message);
    }
}

void TestAdvertLoop::showPlacedOnItsScreen_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("screen");
    // The places are desktop coordinates, so the big screen's show starts at x = 1280. Both
    // rectangles are 1024 x 768, the size of a composed page.
    QTest::newRow("big screen") << true << QRect(1280, 0, 1024, 768) << u"PROJ"_s;
    QTest::newRow("this screen") << false << QRect(0, 0, 1024, 768) << u"MAIN"_s;
}

void TestAdvertLoop::showPlacedOnItsScreen()
{
    QFETCH(bool, big);
    QFETCH(QRect, place);
    QFETCH(QString, screen);
    writePicture(pictures(u"a.jpg"_s), Qt::green, "JPEG");
    // Has to be stored before the dialog is created, since the dialog reads the folder while it is
    // being built.
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    TfrmShowGG dlg;
    TfrmShowGGFlash* show = play(dlg, big ? dlg.cmdPlayBig : dlg.cmdPlayHere);
    QVERIFY(show);
    QVERIFY(Prompt::shown().isEmpty());
    QCOMPARE(show->windowTitle(), u"广告动画循环播放"_s);
    QCOMPARE(show->target(), big ? AdvertTarget::BigScreen : AdvertTarget::ThisScreen);
    QVERIFY(show->windowFlags() & Qt::FramelessWindowHint);
    // The place and the screen are asked for only once the window is really up; before that there
    // may be no native window behind windowHandle().
    QVERIFY(QTest::qWaitForWindowExposed(show));
    QCOMPARE(show->geometry(), place);
    QCOMPARE(show->windowHandle()->screen()->name(), screen);
    // Black inside the grey frame until the first picture arrives.
    QCOMPARE(show->shownImage().pixelColor(512, 384), QColor(Qt::black));
    QCOMPARE(show->shownImage().pixelColor(0, 0), QColor(128, 128, 128));
}

void TestAdvertLoop::startsWithTheSecondPictureAndLoops()
{
    writePicture(pictures(u"a.jpg"_s), Qt::green, "JPEG");
    writePicture(pictures(u"b.bmp"_s), Qt::red, "BMP");
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    TfrmShowGG dlg;
    QCOMPARE(dlg.lstFiles->item(0)->text(), u"a.jpg"_s);
    // The field counts seconds: 3 here becomes the interval of 3000 ms checked below.
    dlg.EditInterval->setValue(3);
    TfrmShowGGFlash* show = play(dlg, dlg.cmdPlayHere);
    QVERIFY(show);
    QVERIFY(QTest::qWaitForWindowExposed(show));
    // The first picture follows 100 ms after showing, the next ones every interval.
    QVERIFY(show->Timer1->isActive());
    QCOMPARE(show->Timer1->interval(), 100);
    QCOMPARE(show->TimerFrame->interval(), 30);
    QVERIFY(!show->transitionRunning());

    // Waits in the event loop, so this first picture comes from the real timer and not from a
    // direct call.
    QTRY_VERIFY(show->transitionRunning());
    QCOMPARE(show->Timer1->interval(), 3000);
    // The position moves on before a picture is loaded, so the show opens with index 1, the second
    // file, and a.jpg has its first turn after the wrap.
    QCOMPARE(show->position(), 1);
    QCOMPARE(show->currentFile(), u"b.bmp"_s);
    QVERIFY(show->currentEffect() >= 0 && show->currentEffect() < TransitionRenderer::effectCount());
    // The transition runs on its own timer to the new picture.
    QTRY_VERIFY(!show->transitionRunning());
    QVERIFY(near(centreColour(show), QColor(Qt::red)));

    const int firstEffect = show->currentEffect();
    QList<int> effects{firstEffect};
    const QStringList expected{u"a.jpg"_s, u"b.bmp"_s, u"a.jpg"_s, u"b.bmp"_s};
    // From b.bmp at index 1 the four ticks go to 0, 1, 0, 1. The slots are called directly and the
    // event loop does not run in between, so the real timers cannot add a tick of their own.
    for (const QString& name : expected) {
        show->Timer1Timer();
        QCOMPARE(show->currentFile(), name);
        QVERIFY(show->transitionRunning());
        effects << show->currentEffect();
        finishTransition(show);
        QVERIFY(near(centreColour(show), name == u"a.jpg"_s ? QColor(Qt::green) : QColor(Qt::red)));
    }
    // Chosen at random: five pictures did not all arrive with the same effect.
    QVERIFY(effects.count(firstEffect) < effects.size());

    // A new picture during a transition ends it and starts the next one from the finished picture.
    show->Timer1Timer();
    show->TimerFrameTimer();
    // The loop ended on b.bmp, so the tick before asked for a.jpg and drew a single frame of it.
    // This tick comes in the middle of that transition and must lead to b.bmp, red at the end.
    show->Timer1Timer();
    QCOMPARE(show->currentFile(), u"b.bmp"_s);
    finishTransition(show);
    QVERIFY(near(centreColour(show), QColor(Qt::red)));
}

void TestAdvertLoop::onePictureShownAtEveryInterval()
{
    writePicture(pictures(u"only.BMP"_s), Qt::blue, "BMP");
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    TfrmShowGG dlg;
    TfrmShowGGFlash* show = play(dlg, dlg.cmdPlayHere);
    QVERIFY(show);
    // With a single file the next position wraps back to 0 each time. The picture is still loaded
    // and a transition still runs, from the picture to itself, instead of the tick being skipped.
    for (int i = 0; i < 3; ++i) {
        show->Timer1Timer();
        QCOMPARE(show->position(), 0);
        QCOMPARE(show->currentFile(), u"only.BMP"_s);
        QVERIFY(show->transitionRunning());
        finishTransition(show);
        QVERIFY(near(centreColour(show), QColor(Qt::blue)));
    }
}

void TestAdvertLoop::unreadablePictureKeepsThePreviousOne()
{
    writePicture(pictures(u"a.jpg"_s), Qt::green, "JPEG");
    // The suffix puts this file in the list, and the failure comes only when it is decoded.
    writeBytes(pictures(u"b.bmp"_s), "BM but not a bitmap");
    writePicture(pictures(u"c.bmp"_s), Qt::red, "BMP");
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    TfrmShowGG dlg;
    TfrmShowGGFlash* show = play(dlg, dlg.cmdPlayHere);
    QVERIFY(show);
    show->Timer1Timer(); // b.bmp cannot be read: the empty page stays, no transition
    // The position moves on even though nothing could be shown. If it stayed, the next tick would
    // try the same bad file again and the show would never get past it.
    QCOMPARE(show->currentFile(), u"b.bmp"_s);
    QVERIFY(!show->transitionRunning());
    QVERIFY(near(centreColour(show), QColor(Qt::black)));
    show->Timer1Timer();
    finishTransition(show);
    QVERIFY(near(centreColour(show), QColor(Qt::red)));
    // A picture deleted while the show runs leaves the one before.
    QVERIFY(QFile::remove(pictures(u"a.jpg"_s)));
    show->Timer1Timer();
    QVERIFY(!show->transitionRunning());
    QVERIFY(near(centreColour(show), QColor(Qt::red)));
}

void TestAdvertLoop::clickCloses()
{
    writePicture(pictures(u"a.jpg"_s), Qt::green, "JPEG");
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    // Declared outside the dialog's block so that it outlives the dialog, and guarded so that it
    // turns null when the show is deleted.
    QPointer<TfrmShowGGFlash> show;
    {
        TfrmShowGG dlg;
        show = play(dlg, dlg.cmdPlayHere);
        QVERIFY(show);
        // The show outlives the dialog that started it.
        dlg.cmdClose->click();
    }
    QVERIFY(QTest::qWaitForWindowExposed(show));
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(700, 500));
    // Keeps the event loop turning while it waits, so a deletion put off until after the click has
    // been handled is noticed too.
    QTRY_VERIFY(show.isNull());
}

void TestAdvertLoop::grabTransitions()
{
    // ARV_GRAB_DIR keeps the screenshots; without it they go to a temporary folder.
    QTemporaryDir scratch;
    const QString out =
        qEnvironmentVariableIsEmpty("ARV_GRAB_DIR") ? scratch.path() : qEnvironmentVariable("ARV_GRAB_DIR");
    // Two advert pictures: a sale poster and a lot photograph.
    QImage poster(1200, 800, QImage::Format_RGB32);
    {
        // The painter sits in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&poster);
        QLinearGradient g(0, 0, 0, 800);
        g.setColorAt(0, QColor(140, 20, 30));
        g.setColorAt(1, QColor(60, 5, 10));
        p.fillRect(poster.rect(), g);
        p.setPen(QColor(250, 215, 120));
        QFont f(u"WenQuanYi Micro Hei"_s, 80, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(0, 180, 1200, 200), Qt::AlignCenter, u"春季艺术品拍卖会"_s);
        f.setPointSize(40);
        p.setFont(f);
        p.drawText(QRect(0, 420, 1200, 120), Qt::AlignCenter, u"2024年3月15日 上午九时"_s);
        p.drawText(QRect(0, 560, 1200, 120), Qt::AlignCenter, u"西湖拍卖有限公司"_s);
    }
    QImage vase(900, 1000, QImage::Format_RGB32);
    vase.fill(QColor(236, 230, 220));
    {
        QPainter p(&vase);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glaze(400, 480, 380);
        glaze.setColorAt(0, QColor(120, 170, 200));
        glaze.setColorAt(1, QColor(20, 60, 110));
        p.setBrush(glaze);
        p.setPen(Qt::NoPen);
        QPainterPath body;
        body.moveTo(390, 150);
        body.lineTo(510, 150);
        body.cubicTo(500, 280, 760, 380, 730, 650);
        body.cubicTo(700, 880, 560, 900, 450, 900);
        body.cubicTo(340, 900, 200, 880, 170, 650);
        body.cubicTo(140, 380, 400, 280, 390, 150);
        p.drawPath(body);
        p.setBrush(QColor(200, 160, 80));
        p.drawRect(370, 120, 160, 30);
    }
    QVERIFY(poster.save(pictures(u"a.jpg"_s), "JPEG"));
    QVERIFY(vase.save(pictures(u"b.bmp"_s), "BMP"));
    QVERIFY(AdvertLoop::writeLastFolder(m_pictures->path()));
    TfrmShowGG dlg;
    TfrmShowGGFlash* show = play(dlg, dlg.cmdPlayBig);
    QVERIFY(show);
    QVERIFY(QTest::qWaitForWindowExposed(show));
    QCOMPARE(show->windowHandle()->screen()->name(), u"PROJ"_s);
    // Stops the tick set when the show began, so that from here on pictures change only when the
    // test calls the slot.
    show->Timer1->stop();
    show->Timer1Timer(); // b.bmp
    finishTransition(show);
    QDir().mkpath(out);
    for (const char* wanted : {"circles 64px", "checkerboard across 64px", "diagonal stripes / 64px"}) {
        // The effect is looked up by name, so the test does not depend on its place in the table.
        // The value stays at -1 when no name matches.
        int effect = -1;
        for (int e = 0; e < TransitionRenderer::effectCount(); ++e) {
            if (TransitionRenderer::effectName(e) == QLatin1String(wanted))
                effect = e;
        }
        // Must hold before the search below, which would never end for an effect that
        // pickTransition cannot return.
        QVERIFY(effect >= 0);
        // The seed whose first choice is the wanted effect.
        quint32 seed = 0;
        // Tries the seeds 0, 1, 2 and so on. Reseeding in each round means that only the first
        // choice after a seed is compared, which is the choice the show makes on its next tick.
        // When the loop ends, seed is the one that gave the match.
        for (QRandomGenerator r(seed); pickTransition(r) != effect; r.seed(++seed)) {
        }
        show->setRandomSeed(seed);
        const QImage old = show->shownImage();
        show->Timer1Timer(); // the other picture
        QCOMPARE(show->currentEffect(), effect);
        // Stops halfway through the frames, where parts of both pictures should be visible.
        for (int i = 0; i < TransitionRenderer::frameCount() / 2; ++i)
            show->TimerFrameTimer();
        const QImage before = show->shownImage();
        // Makes a file name of the effect's name: "diagonal stripes / 64px" loses the slash, the
        // double space left behind becomes one, and the result is diagonal-stripes-64px.
        const QString name = QString::fromLatin1(wanted).remove(u'/').simplified().replace(u' ', u'-');
        // Brought to RGB32 because images in different formats do not compare as equal even when
        // their pixels look the same.
        const QImage grabbed = show->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(grabbed.save(QDir(out).filePath(u"advert-"_s + name + u".png"_s)));
        QCOMPARE(grabbed, before); // the window shows the frame it drew
        QVERIFY(grabbed != old);
        finishTransition(show);
        QVERIFY(grabbed != show->shownImage()); // mid-way: neither picture yet
    }
}

// The big screen asked for on a desk without a projector.
class TestAdvertLoopOneScreen : public QObject
{
    Q_OBJECT
private slots:
    // Sets up by hand what init() does for the other class. Pressing the big screen button must
    // give one warning and no show, and the same dialog must still be able to play on this screen
    // afterwards.
    void bigScreenWithoutProjector()
    {
        QTemporaryDir app;
        QTemporaryDir pictures;
        Arv::setAppDir(app.path());
        Prompt::setNonInteractive(true);
        Prompt::clear();
        writePicture(pictures.filePath(u"a.jpg"_s), Qt::green, "JPEG");
        QVERIFY(AdvertLoop::writeLastFolder(pictures.path()));
        TfrmShowGG dlg;
        dlg.cmdPlayBig->click();
        QVERIFY(!dlg.lastShow());
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Warning);
        QCOMPARE(Prompt::shown().first().title, u"友情提示"_s);
        QCOMPARE(Prompt::shown().first().text, QString::fromUtf16(Screens::kScreen2Unavailable));
        // This screen still plays.
        dlg.cmdPlayHere->click();
        // The show does not belong to the dialog, so the test takes it over. Being declared after
        // dlg, it is deleted before the dialog is.
        const std::unique_ptr<TfrmShowGGFlash> here(dlg.lastShow());
        QVERIFY(here);
        QCOMPARE(here->target(), AdvertTarget::ThisScreen);
    }
};

ARV_TEST_MAIN_BY_SCREENS(TestAdvertLoop, TestAdvertLoopOneScreen)
#include "tst_advertloop.moc"
