// The audience window: opening on the two screens, applying display updates from DisplayWork/,
// the lot picture rule, hand-off files, closing and the screenshot.

#include "../support/ScreenConfigMain.h"

#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "display/DeskPlace.h"
#include "display/DisplayUpdate.h"
#include "display/FloorTypes.h"
#include "display/HandOffFiles.h"
#include "display/ProjectionLink.h"
#include "display/ShippedTemplates.h"
#include "floor/FloorDisplay.h"
#include "platform/Screens.h"
#include "platform/Shell.h"
#include "projection/LabelPainter.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmSHowModel.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A laid-out application folder (shipped templates with their files) and an open database.
struct AppFolder
{
    // The destructor body runs before the members go, so the database inside this folder is closed
    // by the time the folder is removed from disk.
    QTemporaryDir dir;
    bool ok = false;
    AppFolder()
    {
        QString error;
        // The application folder is set before the chain below because TDM::open() is given no
        // path, and path() and the display files resolve against this folder too.
        Arv::setAppDir(dir.path());
        // The chain stops at the first step that fails, so the database is opened only in a folder
        // that was laid out, and error keeps the text from that step for the warning.
        ok = dir.isValid() && layoutAppFolder(dir.path(), {}, false, &error, writeShippedDisplayFiles) &&
             TDM::open(&error);
        if (!ok)
            qWarning("fixture: %s", qPrintable(error));
        Para::load();
    }
    ~AppFolder() { TDM::close(); }
    QString path(const QString& rel) const { return Arv::appPath(rel); }
};

// Takes the bare name of a hand-off file. The names are written out here instead of taken from the
// program's constants, so a test also notices when a constant changes.
QString work(const char* name)
{
    return QDir(displayWorkFolder()).filePath(QLatin1String(name));
}

// Writes the bytes exactly as given, with no line end added, which lets a test leave a hand-off
// file in the state of a writer that has not finished. QVERIFY here ends this helper only; a
// failed open is recorded and the calling test goes on to its next line.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One flat colour over the whole picture lets a test tell which picture is in use from the single
// pixel at 0, 0. The file format follows from the suffix of the path.
QString picture(const QString& path, const QSize& size, const QColor& color)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    img.save(path);
    return path;
}

// Searches by the start of the text because the tag after it has already been replaced: "当前号牌"
// finds "当前号牌：11" as well as "当前号牌：99". The result points into the window's label list, so look it
// up again after each poll.
const TDisplayText* labelWith(TfrmSHowModel& w, const QString& start)
{
    for (const TDisplayText& l : w.labels())
        if (l.Text.startsWith(start))
            return &l;
    return nullptr;
}

} // namespace

class TestProjectionWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every test function and, for the functions with a
    // _data partner, around every row, so no row sees the files or the window of the one before.
    void init();
    void cleanup();

    void openModes_data();
    void openModes();
    void smallWindowClickAsksToLeave();
    void smallWindowIsDraggedAndKeepsItsPlace();
    void lotPictureKeptForSameLot();
    void smallWindowScale();
    void halfWrittenUpdateIsRetried_data();
    void halfWrittenUpdateIsRetried();
    void attachmentsAndResults();
    void screenshotOnRequest();
    void grabScreen2();

private:
    // Declared before the link so that, even without cleanup(), the link would be destroyed while
    // the folder and database still exist.
    std::unique_ptr<AppFolder> m_app;
    std::unique_ptr<ProjectionLink> m_link; // the main window's
};

void TestProjectionWindow::init()
{
    m_app = std::make_unique<AppFolder>();
    QVERIFY(m_app->ok);
    m_link = std::make_unique<ProjectionLink>();
    // With no one at the desk, a question has to take its answer from queueAnswer(). The clear()
    // after it makes the checks on Prompt::shown() start from an empty list.
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestProjectionWindow::cleanup()
{
    // A test that stops at a failed check can leave the window from openProjection() behind. It
    // goes first because it works with the link and the database, which are taken down after it.
    // Windows made on the stack are already gone here.
    if (TfrmSHowModel* w = TfrmSHowModel::current())
        delete w;
    // The hook from screenshotOnRequest() refers to local variables of that test, which no longer
    // exist once it has returned.
    Shell::setHook({});
    m_link.reset();
    m_app.reset();
}

void TestProjectionWindow::openModes_data()
{
    QTest::addColumn<ProjectionMode>("mode");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("k");
    // The small window is a third of a 1024 × 768 page in whole pixels: 1024 / 3 = 341 and 768 / 3
    // = 256. Against the right edge of a 1280 wide main screen its left side is at 939. The last
    // column is the divisor, so 3 goes with the small window and 1 with full size.
    QTest::newRow("small window") << ProjectionMode::SmallWindow << QRect(1280 - 341, 0, 341, 256) << u"MAIN"_s << 3;
    QTest::newRow("screen 2") << ProjectionMode::Screen2 << QRect(1280, 0, 1024, 768) << u"PROJ"_s << 1;
}

void TestProjectionWindow::openModes()
{
    QFETCH(ProjectionMode, mode);
    QFETCH(QRect, place);
    QFETCH(QString, screen);
    QFETCH(int, k);
    bool captured = false;
    // Asked for before there is a window to serve it. The callback must not run at any time in
    // this test, which is why captured is checked only after the window has closed.
    m_link->requestCapture(m_app->path(u"Catch.BMP"_s), [&captured](bool) { captured = true; });
    // Set up before the opening so that the first signal, shown = true, is counted; closing then
    // makes it two.
    QSignalSpy shown(m_link.get(), &ProjectionLink::shownChanged);

    QVERIFY(openProjection(nullptr, *m_link, mode));
    // The window deletes itself some time after a close request. QPointer turns null at that
    // moment, which is what the QTRY_VERIFY after requestClose() waits for.
    QPointer<TfrmSHowModel> w = TfrmSHowModel::current();
    QVERIFY(w);
    QVERIFY(m_link->projectionShown());
    QVERIFY(!m_link->capturePending()); // a request from before the window is dropped
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    QCOMPARE(w->scale(), k);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->geometry(), place);
    QCOMPARE(w->windowHandle()->screen()->name(), screen);

    // The opening update: the first template by category, no lot.
    QTRY_COMPARE(w->appliedUpdates(), quint64(1));
    // Nobody calls pollDisplayWork() in this test: the wait above runs the event loop, and the
    // window picks up the opening update by itself.
    QCOMPARE(w->currentModelId(), qint64(1));
    QCOMPARE(w->currentLotId(), qint64(0));
    // An applied update takes its ModelID.txt with it; a file left here would be applied a second
    // time.
    QVERIFY(!QFile::exists(work("ModelID.txt")));

    m_link->requestClose();
    QTRY_VERIFY(w.isNull());
    QVERIFY(!m_link->projectionShown());
    QVERIFY(!captured);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).at(0).toBool(), false);
}

void TestProjectionWindow::smallWindowClickAsksToLeave()
{
    QVERIFY(openProjection(nullptr, *m_link, ProjectionMode::SmallWindow));
    QPointer<TfrmSHowModel> w = TfrmSHowModel::current();
    QWidget* page = w->findChild<QWidget*>(u"PageView"_s);
    QVERIFY(page);

    // Only the left button asks. With no answer queued yet, the right click has to pass without
    // any question.
    QTest::mouseClick(page, Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(Prompt::shown().isEmpty());
    // The answer is queued before the click because the question is put and answered while
    // mouseClick() is still running.
    Prompt::queueAnswer(QMessageBox::No);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(Prompt::lastText(), u"您确认退出拍卖显示吗？"_s);
    // After No the same window must still be there, so the null check comes before the visibility
    // check.
    QVERIFY(!w.isNull() && w->isVisible());
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(50, 50));
    QTRY_VERIFY(w.isNull());
    QVERIFY(!m_link->projectionShown());
}

void TestProjectionWindow::smallWindowIsDraggedAndKeepsItsPlace()
{
    const QPoint topRight(Screens::primaryRect().width() - 341, 0);
    QVERIFY(openProjection(nullptr, *m_link, ProjectionMode::SmallWindow));
    QPointer<TfrmSHowModel> w = TfrmSHowModel::current();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_COMPARE(w->pos(), topRight);

    // Dragged by its page off the main window's caption buttons; a drag is not a click, so no question.
    QWidget* page = w->findChild<QWidget*>(u"PageView"_s);
    // With the top right at 939, 0 this gives 389, 300. The press and the move below differ by the
    // same -550, 300, so the window has to follow the mouse pixel for pixel.
    const QPoint put = topRight + QPoint(-550, 300);
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(page, QPoint(50 - 550, 50 + 300));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(50 - 550, 50 + 300));
    QVERIFY(Prompt::shown().isEmpty());
    QTRY_COMPARE(w->pos(), put);

    // While the results table fills it, its title bar drags it.
    QVariant pub;
    // The last argument receives the ID of the new row, and that ID is what the results hand-off
    // file carries.
    QVERIFY(Db::exec(u"insert into TPubMain (PubCode, PubTitle, PMHName) values ('G1', '公告', '春季拍卖会')"_s, {},
                     nullptr, &pub));
    QVERIFY(writeHandOffLine(QLatin1String(kResultsTableFile), pub.toString()));
    // Polling by hand applies the file at once, so the title can be checked on the next lines
    // without waiting.
    w->pollDisplayWork();
    auto* title = w->findChild<QLabel*>(u"LabelResultTitle"_s);
    QVERIFY(title->isVisible());
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseMove(title, QPoint(20 - 100, 5 + 40));
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(20 - 100, 5 + 40));
    QVERIFY(Prompt::shown().isEmpty());
    QTRY_COMPARE(w->pos(), put + QPoint(-100, 40));
    // Its titles read whole: "起始|单价" as a title over its subtitle, every line within its column.
    auto* grid = w->findChild<QTableWidget*>(u"GridResult"_s);
    // Measured with the header's own font, since the column widths have to fit the titles as they
    // are drawn there.
    const QFontMetrics fm(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString text = grid->horizontalHeaderItem(c)->text();
        QVERIFY2(!text.contains(u'|'), qPrintable(text));
        for (const QString& line : text.split(u'\n'))
            QVERIFY2(fm.horizontalAdvance(line) <= grid->columnWidth(c), qPrintable(text));
    }
    QCOMPARE(grid->horizontalHeaderItem(5)->text(), u"起始\n单价"_s);

    // The next opening comes back there.
    m_link->requestClose();
    QTRY_VERIFY(w.isNull());
    // The second drag started from 389, 300, so the remembered place is 289, 340. It has to
    // outlast the window, because the next one is a new object that reads it when opening.
    QCOMPARE(Desk::smallProjectionPos(), std::optional<QPoint>(put + QPoint(-100, 40)));
    QVERIFY(openProjection(nullptr, *m_link, ProjectionMode::SmallWindow));
    w = TfrmSHowModel::current();
    QTRY_COMPARE(w->pos(), put + QPoint(-100, 40));
    m_link->requestClose();
    QTRY_VERIFY(w.isNull());

    // A place on no screen any more (the projector is gone): the top right again.
    Desk::rememberSmallProjectionPos(QPoint(5000, 100));
    // The two screens together end at x = 2304 (1280 + 1024), so x = 5000 lies on neither and the
    // remembered place must be passed over.
    QVERIFY(openProjection(nullptr, *m_link, ProjectionMode::SmallWindow));
    w = TfrmSHowModel::current();
    QTRY_COMPARE(w->pos(), topRight);
}

void TestProjectionWindow::lotPictureKeptForSameLot()
{
    const QString red = picture(m_app->path(u"red.png"_s), {200, 100}, Qt::red);
    const QString blue = picture(m_app->path(u"blue.png"_s), {100, 200}, Qt::blue);
    TfrmSHowModel w(ProjectionMode::Screen2, 2, m_link.get());
    // Sends one update and polls once. Comparing with before + 1 shows that this poll applied
    // exactly one update, so the checks after each call concern that update and no other.
    auto show = [&](qint64 model, qint64 lot, const QString& map) {
        DisplayUpdate u{model, lot, {}};
        u.add(u"号牌"_s, QString::number(lot)).add(u"MainMapFile"_s, map);
        QVERIFY(writeDisplayUpdate(u));
        const quint64 before = w.appliedUpdates();
        w.pollDisplayWork();
        QCOMPARE(w.appliedUpdates(), before + 1);
    };
    // The window in this test is never shown, so isVisible() would be false for every child.
    // isHidden() tells whether the area itself was hidden.
    QFrame* area = w.pictureArea();

    show(2, 7, red);
    QCOMPARE(w.lotPicture().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!area->isHidden());
    // Fitted at no more than full size, centred in 88, 208, 313 × 441.
    QCOMPARE(area->geometry(), QRect(88 + (313 - 200) / 2, 208 + (441 - 100) / 2, 200, 100));
    // Both files go once the update is applied, which leaves the folder free for the next one.
    QVERIFY(!QFile::exists(work("ModelID.txt")) && !QFile::exists(work("Paras.txt")));

    show(2, 7, blue); // a price update: same template, same lot
    // The update did name blue.png, but the picture is tied to template and lot: as long as both
    // stay the same, a new path is not taken up. The bid number in the same update still changes.
    QCOMPARE(w.lotPicture().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!area->isHidden());

    show(2, 8, blue); // the next lot
    QCOMPARE(w.lotPicture().pixelColor(0, 0), QColor(Qt::blue));
    // The tall picture lands at 194, 328: (313 - 100) / 2 = 106 and (441 - 200) / 2 = 120, halves
    // rounded down, added to 88 and 208.
    QCOMPARE(area->geometry(), QRect(88 + (313 - 100) / 2, 208 + (441 - 200) / 2, 100, 200));

    show(2, 9, m_app->path(u"missing.png"_s)); // a picture that is not there keeps the previous one
    QCOMPARE(w.lotPicture().pixelColor(0, 0), QColor(Qt::blue));

    show(3, 9, red); // the no-sale template has no picture area
    QVERIFY(area->isHidden());
    // An empty path differs from a path to a missing file: the missing file above left the old
    // picture standing, while here the area stays hidden although template 2 has a picture area.
    show(2, 10, QString()); // no picture for this lot
    QVERIFY(area->isHidden());
}

void TestProjectionWindow::smallWindowScale()
{
    TDisplayText big;
    big.Left = 300;
    big.Top = 450;
    big.Text = u"当前号牌：[<号牌>]"_s;
    big.FontName = u"宋体"_s;
    big.FontSize = 32;
    // Replaces the labels of template 2 before the window is made, so the sizes below depend on
    // this one label alone.
    QVERIFY(saveLabelFile(m_app->path(u"DB/ModelFile/2.TXT"_s), {big}));
    const QString pic = picture(m_app->path(u"lot.png"_s), {200, 100}, Qt::green);

    TfrmSHowModel w(ProjectionMode::SmallWindow, 2, m_link.get());
    QCOMPARE(w.size(), QSize(341, 256));
    DisplayUpdate u{2, 5, {}};
    u.add(u"号牌"_s, u"88"_s).add(u"MainMapFile"_s, pic);
    QVERIFY(writeDisplayUpdate(u));
    w.pollDisplayWork();
    // One label only, so first() below is certain to be the one saved above.
    QCOMPARE(w.labels().size(), 1);
    const TDisplayText& l = w.labels().first();
    // The tag [<号牌>] is replaced by the value of the same name from the update, and the text
    // around it stays.
    QCOMPARE(l.Text, u"当前号牌：88"_s);
    // Drawn at 10 points, a third of the way in.
    QCOMPARE(LabelPainter::scaledPointSize(l, w.scale()), 10);
    // Point size 32 divided by 3 gives 10 in whole numbers. The right and bottom edges are
    // measured with this smaller font, not by dividing full-size measures.
    const QFontMetrics fm(LabelPainter::labelFont(l, 3));
    QCOMPARE(l.Bottom, 450 / 3 + 1 + fm.height());
    QCOMPARE(l.Right, 300 / 3 + 1 + fm.horizontalAdvance(l.Text));
    // The picture area at a third: 29, 69, 104 × 147, the picture fitted into it.
    QCOMPARE(w.pictureArea()->geometry(), QRect(29, 69 + (147 - 52) / 2, 104, 52));
}

void TestProjectionWindow::halfWrittenUpdateIsRetried_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("paras");
    const QByteArray paras = "[<\xba\xc5\xc5\xc6>]=99\r\n"; // [<号牌>]=99 in GB18030
    // Without a lot line the update could be taken for one with no lot.
    QTest::newRow("template line only") << QByteArray("2\r\n") << paras;
    // An 8 with no line end may be the beginning of 85, so the line counts only once its end is
    // there.
    QTest::newRow("lot line unterminated") << QByteArray("2\r\n8") << paras;
    QTest::newRow("empty model file") << QByteArray() << paras;
    // The same rule for the values: 99 with no line end could still grow into 998.
    QTest::newRow("paras unterminated") << QByteArray("2\r\n8\r\n") << QByteArray("[<\xba\xc5\xc5\xc6>]=99");
    QTest::newRow("paras empty") << QByteArray("2\r\n8\r\n") << QByteArray();
    // The dash is a mark for the test below, which then writes no Paras.txt at all.
    QTest::newRow("paras missing") << QByteArray("2\r\n8\r\n") << QByteArray("-");
}

void TestProjectionWindow::halfWrittenUpdateIsRetried()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, paras);
    TfrmSHowModel w(ProjectionMode::Screen2, 2, m_link.get());
    // A complete update first, so that there is a known lot and bid number on show that the
    // half-written one could wrongly replace.
    DisplayUpdate first{2, 7, {}};
    first.add(u"号牌"_s, u"11"_s);
    QVERIFY(writeDisplayUpdate(first));
    w.pollDisplayWork();
    QCOMPARE(w.appliedUpdates(), quint64(1));
    QCOMPARE(labelWith(w, u"当前号牌"_s)->Text, u"当前号牌：11"_s);

    writeBytes(work("ModelID.txt"), model);
    // The first update's Paras.txt went when it was applied, so skipping this write really leaves
    // ModelID.txt alone in the folder.
    if (paras != "-")
        writeBytes(work("Paras.txt"), paras);
    // More than one poll, because a file that is not ready must neither be applied nor removed on
    // a later try either.
    for (int i = 0; i < 3; ++i)
        w.pollDisplayWork();
    // Nothing of it shows and the files wait for the writer to finish.
    QCOMPARE(w.appliedUpdates(), quint64(1));
    // Lot 7 is still the current one, so even the readable part of the new ModelID.txt was not
    // taken over.
    QCOMPARE(w.currentLotId(), qint64(7));
    QCOMPARE(labelWith(w, u"当前号牌"_s)->Text, u"当前号牌：11"_s);
    QVERIFY(QFile::exists(work("ModelID.txt")));

    // The writer now finishes properly over the half-written files. The count moving from 1 to 2
    // shows that nothing was applied in between.
    DisplayUpdate done{2, 8, {}};
    done.add(u"号牌"_s, u"99"_s);
    QVERIFY(writeDisplayUpdate(done));
    w.pollDisplayWork();
    QCOMPARE(w.appliedUpdates(), quint64(2));
    QCOMPARE(w.currentLotId(), qint64(8));
    QCOMPARE(labelWith(w, u"当前号牌"_s)->Text, u"当前号牌：99"_s);
    QVERIFY(!QFile::exists(work("ModelID.txt")));
}

void TestProjectionWindow::attachmentsAndResults()
{
    TfrmSHowModel w(ProjectionMode::Screen2, 2, m_link.get());
    auto* doc = w.findChild<QTextBrowser*>(u"DocViewer"_s);
    auto* results = w.findChild<QWidget*>(u"PanelResult"_s);
    QVERIFY(doc && results);

    // An attachment picture becomes the background; a file still being written waits.
    picture(m_app->path(u"DB/FJImage/att.png"_s), {64, 48}, Qt::green);
    // The name is whole but has no line end, so the window cannot know that it is finished and
    // leaves the file where it is. writeHandOffLine() below writes the same name as a complete
    // line.
    writeBytes(work("FJID.txt"), "att.png");
    w.pollDisplayWork();
    QVERIFY(QFile::exists(work("FJID.txt")));
    QVERIFY(writeHandOffLine(QLatin1String(kAttachmentPictureFile), u"att.png"_s));
    w.pollDisplayWork();
    QVERIFY(!QFile::exists(work("FJID.txt")));
    // While an attachment fills the page no template is current, which -1 stands for, and the
    // labels of the earlier template are gone with it.
    QCOMPARE(w.currentModelId(), qint64(-1));
    QVERIFY(w.labels().isEmpty());
    QCOMPARE(w.background().pixelColor(0, 0), QColor(Qt::green));

    // A template without a background of its own keeps the attachment picture.
    QVariant id;
    // The new row gets a name and a type only, so no background belongs to it. Its ID comes back
    // in id and goes into the update below.
    QVERIFY(Db::exec(u"insert into TFaceModel (ModelName, ModelType) values ('无背景', 1)"_s, {}, nullptr, &id));
    QVERIFY(writeDisplayUpdate(DisplayUpdate{id.toLongLong(), 0, {{u"当前日期"_s, u"x"_s}}}));
    w.pollDisplayWork();
    QCOMPARE(w.currentModelId(), id.toLongLong());
    QCOMPARE(w.background().pixelColor(0, 0), QColor(Qt::green));

    // A document attachment fills the window.
    writeBytes(m_app->path(u"DB/FJImage/doc.html"_s), u"<html><body><p>拍品说明书</p></body></html>"_s.toUtf8());
    // Only the file name is handed over; the window looks for it in DB/FJImage, where the test has
    // put it.
    QVERIFY(writeHandOffLine(QLatin1String(kAttachmentDocumentFile), u"doc.html"_s));
    w.pollDisplayWork();
    QVERIFY(!doc->isHidden());
    QCOMPARE(doc->geometry(), QRect(0, 0, 1024, 768));
    QVERIFY(doc->toPlainText().contains(u"拍品说明书"_s));

    // The results table replaces the document.
    QVERIFY(Db::exec(u"insert into TPubMain (PubCode, PubTitle, PMHName) values ('G1', '公告', '春季拍卖会')"_s, {},
                     nullptr, &id));
    // id now holds the key of the sale row, no longer that of the template.
    QVERIFY(writeHandOffLine(QLatin1String(kResultsTableFile), id.toString()));
    w.pollDisplayWork();
    QVERIFY(!QFile::exists(work("PMCG.txt")));
    QVERIFY(doc->isHidden());
    QVERIFY(!results->isHidden());
    // The title is the sale's name from PMHName followed by fixed words.
    QCOMPARE(w.findChild<QLabel*>(u"LabelResultTitle"_s)->text(), u"春季拍卖会拍卖成果汇总表"_s);

    // The next display update hides the panels again.
    QVERIFY(writeDisplayUpdate(DisplayUpdate{2, 3, {{u"号牌"_s, u"5"_s}}}));
    // A display update takes the page back from both panels, so neither needs a message of its own
    // to close.
    w.pollDisplayWork();
    QVERIFY(results->isHidden() && doc->isHidden());
}

void TestProjectionWindow::screenshotOnRequest()
{
    QVERIFY(openProjection(nullptr, *m_link, ProjectionMode::SmallWindow));
    QString opened;
    // Stands in for the desktop's own viewer and notes which file was to be opened. It keeps a
    // reference to opened, so it must not outlive this test; cleanup() removes it.
    Shell::setHook([&](const Shell::Request& r) {
        opened = r.target;
        return true;
    });
    // These bytes are not a picture. Were they still there, the test could mistake an old file for
    // a new screenshot.
    writeBytes(m_app->path(u"Catch.BMP"_s), "stale");
    captureProjection(*m_link);
    QVERIFY(!QFile::exists(m_app->path(u"Catch.BMP"_s))); // the stale picture goes at once
    QTRY_COMPARE(opened, m_app->path(u"Catch.BMP"_s));    // the window's next redraw writes the new one
    QVERIFY(!m_link->capturePending());
    // The format is named instead of guessed from the content, so this also checks that the file
    // really is a BMP. Its size is that of the small window, not of the full page.
    QImage shot(opened, "BMP");
    QCOMPARE(shot.size(), QSize(341, 256));
}

void TestProjectionWindow::grabScreen2()
{
    QTemporaryDir own; // ARV_GRAB_DIR keeps the screenshot for a look
    // Without the variable the picture goes into the temporary folder and disappears with it at
    // the end of the test.
    const QString out = qEnvironmentVariable("ARV_GRAB_DIR", own.path());
    // A lot picture: a glazed vase on a plain ground.
    QImage lot(600, 800, QImage::Format_RGB32);
    lot.fill(QColor(236, 230, 220));
    {
        // The inner block ends the painter before the picture is saved, as QPainter must be
        // finished with an image before the image is used elsewhere.
        QPainter p(&lot);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glaze(260, 380, 300);
        glaze.setColorAt(0, QColor(120, 170, 200));
        glaze.setColorAt(1, QColor(20, 60, 110));
        p.setBrush(glaze);
        p.setPen(Qt::NoPen);
        QPainterPath vase;
        // The outline runs down the right side and back up the left, mirrored about x = 300 (500
        // against 100, 340 against 260), and ends at its starting point, so the shape is closed.
        vase.moveTo(250, 120);
        vase.lineTo(350, 120);
        vase.cubicTo(340, 220, 520, 300, 500, 520);
        vase.cubicTo(480, 700, 380, 720, 300, 720);
        vase.cubicTo(220, 720, 120, 700, 100, 520);
        vase.cubicTo(80, 300, 260, 220, 250, 120);
        p.drawPath(vase);
        p.setBrush(QColor(200, 160, 80));
        // The rim from x = 230 to 370 is wider than the neck (250 to 350) and reaches down to y =
        // 124, past the neck's top at 120, so no gap shows between them.
        p.drawRect(230, 100, 140, 24);
    }
    const QString lotFile = m_app->path(u"DB/FJImage/vase.jpg"_s);
    QVERIFY(lot.save(lotFile));

    TfrmSHowModel w(ProjectionMode::Screen2, 2, m_link.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // What the floor writes after a bid of 1,260,000 yuan on a yuan lot (shipped bidding template).
    DisplayContext c;
    // A fixed date keeps the picture the same from one run to the next.
    c.today = QDate(2024, 3, 15);
    c.EntName = u"西湖拍卖有限公司"_s;
    c.lotCount = 24;
    c.pubCode = u"HZ-01"_s;
    c.pmhName = u"2024春季艺术品拍卖会"_s;
    c.lot.ID = 12;
    c.lot.PMSort = 12;
    c.lot.ResCode = u"PM-0012"_s;
    c.lot.ResName = u"清乾隆 青花缠枝莲纹梅瓶"_s;
    c.lot.ResType = 5;
    c.lot.Qty = 1;
    c.lot.Unit = u"件"_s;
    c.lot.MoneyUnit = 1;
    // Amounts are given in units of 10,000 yuan here: a start of 800,000 and a step of 20,000. The
    // bid of 1,260,000 below is 23 steps above the start, and stepValue states the same 20,000 in
    // yuan.
    c.lot.MoneyStart = Money::wanOrZero(80);
    c.lot.MoneyStep = Money::wanOrZero(2);
    c.lot.JJModelID = 2;
    FloorBid bid;
    bid.HPCode = 168;
    bid.Total = Money::wanOrZero(126);
    // Price and total agree because the lot is a single piece.
    bid.Price = Money::wanOrZero(126);
    c.latest = bid;
    c.mainMapFile = lotFile;
    c.rates = {680, 87, 738};
    c.use2580 = false;
    c.stepValue = Money::yuanOrZero(20000);
    // Built by the program's own function, so the picture shows the tags and number forms of a
    // real price update, not ones made up for the test.
    const DisplayUpdate u = buildPriceUpdate(c);
    QVERIFY(writeDisplayUpdate(u));
    // No poll by hand here: the shown window has to find the update itself, and the grab must wait
    // until it is applied.
    QTRY_COMPARE(w.appliedUpdates(), quint64(1));
    QDir().mkpath(out);
    QVERIFY(w.findChild<QWidget*>(u"PageView"_s)->grab().save(QDir(out).filePath(u"screen2.png"_s)));
}

// Screen 2 asked for on a desk without a projector.
class TestProjectionWindowOneScreen : public QObject
{
    Q_OBJECT
private slots:
    // This class has no init() or cleanup(), so the test sets up everything itself. The link is
    // declared after the folder and is therefore destroyed before it.
    void screen2WithoutSecondScreen()
    {
        AppFolder app;
        QVERIFY(app.ok);
        ProjectionLink link;
        Prompt::setNonInteractive(true);
        Prompt::clear();
        // The refusal has to be complete: no window, no shown state on the link, one warning, and
        // no opening update left in DisplayWork for a later window to pick up.
        QVERIFY(!openProjection(nullptr, link, ProjectionMode::Screen2));
        QVERIFY(!TfrmSHowModel::current());
        QVERIFY(!link.projectionShown());
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Warning);
        QCOMPARE(Prompt::shown().first().title, u"友情提示"_s);
        QCOMPARE(Prompt::shown().first().text,
                 u"对不起无法启用您选择的显视设备，请确保相应的显视设备与显示器的\r\n正常连接后再启用"_s);
        QVERIFY(!QFile::exists(work("ModelID.txt")));
    }
};

// The two classes need different desks, the first with the screens MAIN and PROJ, the second with
// one screen only. The include below is needed because classes with Q_OBJECT are declared in this
// source file.
ARV_TEST_MAIN_BY_SCREENS(TestProjectionWindow, TestProjectionWindowOneScreen)
#include "tst_projectionwindow.moc"
