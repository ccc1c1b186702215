// The paddle self-selection screen: the editor's requests, the free paddles, the grid for few and
// many paddles, the draw and the choice handed back, driven from the registration editor; and the
// editor's button without a projector.
#include "../support/FreshAppFolder.h"
#include "../support/ScreenConfigMain.h"
#include "../support/Seed.h"

#include "common/AnsiText.h"
#include "common/GuiUtil.h"
#include "data/SysParams.h"
#include "display/DisplayUpdate.h"
#include "display/HandOffFiles.h"
#include "display/ProjectionLink.h"
#include "platform/CursorConfine.h"
#include "platform/Screens.h"
#include "projection/ProjectionLauncher.h"
#include "projection/SelfSelect.h"
#include "projection/SelfSelectGrid.h"
#include "projection/TfrmAutoSelectHP.h"
#include "registration/RegistrationLinks.h"
#include "registration/TfrmRegisterEdit.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Path of a hand-off file in the folder through which the editor and the screen exchange requests
// and choices.
QString work(const char* name)
{
    return QDir(displayWorkFolder()).filePath(QLatin1String(name));
}

// A file that is missing or not yet complete gives an empty string, so comparing it with a paddle
// number fails.
QString readLine(const char* name)
{
    QString line;
    return readHandOffLine(work(name), line) ? line : QString();
}

// The returned ID serves as PubID of registrations and as the number written into a request.
qint64 addPub(const QString& code)
{
    return Seed::insert(u"Insert into TPubMain (PubCode) values (?)"_s, {code});
}

// Both ends are included: 11 to 16 makes six paddles. A useStu of 0 makes them disabled.
void addPaddles(int from, int to, int useStu = 1)
{
    for (int code = from; code <= to; ++code)
        Seed::insert(u"Insert into THP (HPCode, UseStu) values (?, ?)"_s, {code, useStu});
}

// hp is a QVariant so that a test can store a number, an empty text or NULL. The returned ID is
// what the editor is opened with.
qint64 addRegistration(qint64 pub, const QVariant& hp)
{
    return Seed::insert(
        u"Insert into TRegisterMain (BillID, PubID, PubNo, HPCode, AllPP) values ('BM', ?, 'P', ?, 1)"_s, {pub, hp});
}

// Asks the link first: once it reports no screen the answer is null, even if a window of this type
// is still among the top-level widgets.
TfrmAutoSelectHP* screenOf(const ProjectionLink& link)
{
    if (!link.selfSelectionShown())
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TfrmAutoSelectHP*>(w))
            return s;
    return nullptr;
}

// The position is in the widget's own coordinates, which equal image pixels as long as the device
// pixel ratio is 1.
QColor pixel(QWidget* w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

// Grabs the whole screen window with what it shows, for a person to look at.
void keepShot(QWidget* w, const QString& name)
{
    // Without this variable no picture is written, and grabScreens still runs its checks.
    const QString dir = qEnvironmentVariable("ARV_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(QDir(dir).filePath(name)));
}

// A fresh application folder with the house's name and a grid colour of its own.
struct SelfSelectFixture
{
    // Declared first and so destroyed last: the folder outlives the link, and both outlive the
    // windows, which the destructor's body deletes.
    FreshAppFolder app;
    ProjectionLink link; // the main window's
    qint64 pub = -1;

    SelfSelectFixture()
    {
        // The update has to come before Para::load, so that the loaded parameters carry this name
        // and colour when a screen opens.
        Db::exec(u"Update TPara set EntName=?, HPSelectGridColor=?"_s, {u"西湖拍卖有限公司"_s, 0x8B4513});
        Para::load();
        // No one can answer a message box in a test run. Prompts are recorded instead, and the
        // record is emptied so that tests can count what they caused.
        Prompt::setNonInteractive(true);
        Prompt::clear();
        pub = addPub(u"2024-07"_s);
        // The lambda keeps a pointer to this fixture, which is why the destructor replaces the
        // links before the fixture is gone.
        setRegistrationLinks({.pickAnnouncement = {}, .showSelfSelection = [this] { showSelfSelection(link); }});
    }
    ~SelfSelectFixture()
    {
        setRegistrationLinks({});
        // The confinement is not owned by the fixture; tests and the editor's button change it, so
        // it is put back here for the next test.
        ConfineCursor({});
        // Windows that a test left open are deleted while the link and the application folder
        // still exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmAutoSelectHP*>(w) || qobject_cast<TfrmRegisterEdit*>(w))
                delete w;
    }

    // Null when no screen came up or it was not exposed in time, so callers check the pointer
    // before they click or grab.
    TfrmAutoSelectHP* open()
    {
        showSelfSelection(link);
        TfrmAutoSelectHP* s = screenOf(link);
        if (s && !QTest::qWaitForWindowExposed(s))
            return nullptr;
        return s;
    }
    // What the registration editor's button writes: the screen shows the free paddles of `pubId`.
    static bool ask(TfrmAutoSelectHP* s, qint64 pubId)
    {
        if (!writeHandOffLine(QLatin1String(kSelfSelectionFile), QString::number(pubId)))
            return false;
        // Waits until the screen's own poll has taken the file. Checking idle() alone would pass
        // at once on a screen that already shows another announcement, hence the comparison of the
        // ID.
        return QTest::qWaitFor([&] { return !s->idle() && s->pubId() == pubId; });
    }
    // An ID of -1 opens an editor for a new registration, which has no announcement yet.
    TfrmRegisterEdit* editor(qint64 registrationId)
    {
        auto* e = TfrmRegisterEdit::EditRegistration(nullptr, registrationId);
        if (e && !QTest::qWaitForWindowExposed(e))
            return nullptr;
        return e;
    }
};

} // namespace

// These tests need a second screen: one of them expects it under the name PROJ, at x = 1280 and
// 1024 × 768 in size.
class TestSelfSelect : public QObject
{
    Q_OBJECT
private slots:
    // A new fixture for each test function and data row, so paddles, registrations and hand-off
    // files do not carry over.
    void init() { m_f = std::make_unique<SelfSelectFixture>(); }
    void cleanup() { m_f.reset(); }

    void requests_data();
    void requests();
    void requestFileTakenOnlyWhenComplete();
    void freePaddlesIgnoreRegistrationsWithoutPaddle();
    void gridLayout_data();
    void gridLayout();
    void opensOnTheProjectorAtIdle();
    void fivePaddlesChosenByTouchOrDraw();
    void noFreePaddle();
    void editorDrivesTheScreen();
    void grabScreens();

private:
    std::unique_ptr<SelfSelectFixture> m_f;
};

// Only a line that is wholly a positive number, with blanks around it allowed, asks for paddles.
// In all other rows pubId stays -1.
void TestSelfSelect::requests_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("pubId");
    QTest::newRow("idle") << u"INIT"_s << int(SelfSelect::Request::Idle) << qint64(-1);
    QTest::newRow("announcement") << u"12"_s << int(SelfSelect::Request::Show) << qint64(12);
    QTest::newRow("blanks") << u" 7 "_s << int(SelfSelect::Request::Show) << qint64(7);
    QTest::newRow("zero") << u"0"_s << int(SelfSelect::Request::Ignored) << qint64(-1);
    QTest::newRow("negative") << u"-3"_s << int(SelfSelect::Request::Ignored) << qint64(-1);
    // Reading just the leading digits would accept this line as announcement 12; the whole line
    // has to be the number.
    QTest::newRow("SQL after the number") << u"12) or (1=1"_s << int(SelfSelect::Request::Ignored) << qint64(-1);
    QTest::newRow("statement") << u"1; delete from THP"_s << int(SelfSelect::Request::Ignored) << qint64(-1);
    QTest::newRow("empty line") << QString() << int(SelfSelect::Request::Ignored) << qint64(-1);
}

void TestSelfSelect::requests()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(qint64, pubId);
    const SelfSelect::Request r = SelfSelect::parseRequest(line);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.pubId, pubId);
}

void TestSelfSelect::requestFileTakenOnlyWhenComplete()
{
    // None means that there is nothing to take, with no file or an unfinished line. Ignored stands
    // for a complete line that is no request.
    QCOMPARE(int(SelfSelect::takeRequest().kind), int(SelfSelect::Request::None));
    // Half written: no line break yet. It stays for the next poll.
    QVERIFY(Seed::writeFile(work(kSelfSelectionFile), "12"));
    QCOMPARE(int(SelfSelect::takeRequest().kind), int(SelfSelect::Request::None));
    QVERIFY(QFile::exists(work(kSelfSelectionFile)));
    // The line break marks the line as complete. Now the request is returned and the file removed,
    // so it cannot be taken twice.
    QVERIFY(Seed::writeFile(work(kSelfSelectionFile), "12\r\n"));
    const SelfSelect::Request r = SelfSelect::takeRequest();
    QCOMPARE(int(r.kind), int(SelfSelect::Request::Show));
    QCOMPARE(r.pubId, qint64(12));
    QVERIFY(!QFile::exists(work(kSelfSelectionFile)));

    // A line that is no request is dropped, and the screen stays as it was.
    addPaddles(1, 3);
    // The screen is opened only at this point, because it polls the same file and would compete
    // with the direct takeRequest calls above.
    TfrmAutoSelectHP* s = m_f->open();
    QVERIFY(s);
    QVERIFY(writeHandOffLine(QLatin1String(kSelfSelectionFile), u"0 or 1=1; delete from THP"_s));
    QTRY_VERIFY(!QFile::exists(work(kSelfSelectionFile)));
    QVERIFY(s->idle());
    // All three paddles are still there, so the text was not run as SQL.
    QCOMPARE(TDM::GetDataBySQL(u"Select count(*) from THP"_s), u"3"_s);
}

// A paddle is free when it is enabled and not registered for the same announcement. Paddle 2 is
// taken in the first announcement and 3 in the other, so each is still free in the opposite list;
// 5 is in neither.
void TestSelfSelect::freePaddlesIgnoreRegistrationsWithoutPaddle()
{
    const qint64 other = addPub(u"2024-08"_s);
    addPaddles(1, 4);
    addPaddles(5, 5, 0); // disabled
    addPaddles(6, 6);
    addRegistration(m_f->pub, 2);
    // Registrations saved before their paddle was given: NULL and an empty text.
    addRegistration(m_f->pub, QVariant());
    addRegistration(m_f->pub, u""_s);
    addRegistration(other, 3);
    QStringList free;
    // In SQL a "not in" list containing NULL is true for no value, so a plain query over these
    // registrations would find no free paddle at all.
    QVERIFY(SelfSelect::loadFreePaddles(m_f->pub, free));
    QCOMPARE(free, (QStringList{u"1"_s, u"3"_s, u"4"_s, u"6"_s}));
    QVERIFY(SelfSelect::loadFreePaddles(other, free));
    QCOMPARE(free, (QStringList{u"1"_s, u"2"_s, u"4"_s, u"6"_s}));
}

// side is the smallest square that holds the paddles: five need 3 because 2 × 2 = 4 is too few, a
// thousand need 32 because 31 × 31 = 961. No paddles still give one cell.
void TestSelfSelect::gridLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("fitsItsPlace");
    QTest::newRow("none") << 0 << 1 << true;
    QTest::newRow("one") << 1 << 1 << true;
    QTest::newRow("five") << 5 << 3 << true;
    QTest::newRow("thirty") << 30 << 6 << true;
    QTest::newRow("a hundred") << 100 << 10 << true;
    // Shared out, a cell would be 20 pixels with a font of 20 − 34 points.
    QTest::newRow("a thousand") << 1000 << 32 << false;
    QTest::newRow("five thousand") << 5000 << 71 << false;
}

void TestSelfSelect::gridLayout()
{
    QFETCH(int, count);
    QFETCH(int, side);
    QFETCH(bool, fitsItsPlace);
    const int height = 748;
    QStringList paddles;
    // Steps of seven give 1, 8, 15 and so on, up to 34994 for five thousand, so one grid mixes
    // numbers of one to five digits.
    for (int i = 0; i < count; ++i)
        paddles << QString::number(1 + i * 7); // numbers of several lengths
    QFont font(u"WenQuanYi Micro Hei"_s);
    font.setBold(true);
    const SelfSelect::GridLayout l = SelfSelect::layoutGrid(paddles, height, font);
    QCOMPARE(l.side, side);
    QCOMPARE(l.fontSizes.size(), paddles.size());
    // When the grid fits, the height less 3 pixels a row is shared out in whole pixels: five
    // paddles get (748 − 9) / 3 = 246, a hundred get (748 − 30) / 10 = 71. In the two large rows
    // the lower limit on the cell wins and the grid grows past its place.
    QCOMPARE(l.extent() <= height, fitsItsPlace);
    if (fitsItsPlace)
        QCOMPARE(l.cell, (height - 3 * side) / side);
    QVERIFY(l.cell >= SelfSelect::kMinCell);
    QVERIFY(l.fontSize >= SelfSelect::kMinFontSize && l.fontSize <= SelfSelect::kMaxFontSize);

    // Every number fits its square at its size, and one point more would not fit the widest number
    // of its length.
    const int s = l.cell - SelfSelect::kTextMargin;
    // Keyed by the number of digits. An entry becomes true as soon as one number of that length
    // leaves no room for a larger font.
    QHash<qsizetype, bool> widestTight;
    for (int i = 0; i < paddles.size(); ++i) {
        QFont f = font;
        f.setPointSize(l.fontSizes.at(i));
        const QFontMetrics fm(f);
        QVERIFY2(fm.horizontalAdvance(paddles.at(i)) <= s && fm.height() <= s, qPrintable(paddles.at(i)));
        f.setPointSize(l.fontSizes.at(i) + 1);
        const QFontMetrics bigger(f);
        const bool overflows = bigger.horizontalAdvance(paddles.at(i)) > s || bigger.height() > s;
        // Digits can differ in width, so a narrow number may have room to spare at the size its
        // length gets; only one of each length has to be tight. At kMaxFontSize spare room is
        // allowed.
        widestTight[paddles.at(i).size()] |= overflows || l.fontSizes.at(i) == SelfSelect::kMaxFontSize;
    }
    for (auto it = widestTight.cbegin(); it != widestTight.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(u"length %1"_s.arg(it.key())));
}

void TestSelfSelect::opensOnTheProjectorAtIdle()
{
    // The window is destroyed after closing; QPointer turns null then, which the end of this test
    // waits for.
    QPointer<TfrmAutoSelectHP> s = m_f->open();
    QVERIFY(s);
    QVERIFY(m_f->link.selfSelectionShown());
    QCOMPARE(s->windowTitle(), u"竞买人主动选号窗口"_s);
    QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s->geometry(), QRect(1280, 0, 1024, 768));
    QCOMPARE(s->windowHandle()->screen()->name(), u"PROJ"_s);
    QCOMPARE(s->TimerWork->interval(), 200);
    QVERIFY(s->TimerWork->isActive());
    // The idle screen: the house and the system's name, nothing to press.
    QVERIFY(s->idle());
    QVERIFY(s->LabelTitle->isVisible() && s->LabelSubTitle->isVisible());
    QCOMPARE(s->LabelTitle->text(), u"西湖拍卖有限公司"_s);
    QCOMPARE(s->LabelSubTitle->text(), u"竞买人自主选号系统"_s);
    // The casts give the braced list a single element type, since the widgets are of different
    // classes.
    for (QWidget* hidden :
         {static_cast<QWidget*>(s->ScrollGrid), static_cast<QWidget*>(s->LabelHint),
          static_cast<QWidget*>(s->LabelNumber), static_cast<QWidget*>(s->cmdSelf), static_cast<QWidget*>(s->cmdRandom),
          static_cast<QWidget*>(s->cmdStop), static_cast<QWidget*>(s->cmdOK)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));

    // Asked again, the one screen stays.
    showSelfSelection(m_f->link);
    int screens = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        screens += qobject_cast<TfrmAutoSelectHP*>(w) ? 1 : 0;
    QCOMPARE(screens, 1);

    s->close();
    // The deletion comes through the event loop, so it is waited for and not expected straight
    // after close().
    QTRY_VERIFY(s.isNull());
    QVERIFY(!m_f->link.selfSelectionShown());
}

void TestSelfSelect::fivePaddlesChosenByTouchOrDraw()
{
    addPaddles(11, 16);
    addRegistration(m_f->pub, 13);
    TfrmAutoSelectHP* s = m_f->open();
    QVERIFY(s);
    // A fixed seed repeats the same draws in every run, so the check that 40 of them reach all
    // five paddles does not depend on luck.
    s->setRandomSeed(7);
    QVERIFY(SelfSelectFixture::ask(s, m_f->pub));
    QVERIFY(!QFile::exists(work(kSelfSelectionFile)));
    QCOMPARE(s->paddleCount(), 5);
    SelfSelectGrid* g = s->GridHP;
    QCOMPARE(g->side(), 3);
    // Six paddles less the registered 13 leave five, filled in row by row. The sixth cell and the
    // third row stay empty.
    QCOMPARE((QStringList{g->text(0, 0), g->text(0, 1), g->text(0, 2)}), (QStringList{u"11"_s, u"12"_s, u"14"_s}));
    QCOMPARE((QStringList{g->text(1, 0), g->text(1, 1), g->text(1, 2)}), (QStringList{u"15"_s, u"16"_s, QString()}));
    QVERIFY(g->text(2, 0).isEmpty());
    for (QWidget* shown :
         {static_cast<QWidget*>(s->ScrollGrid), static_cast<QWidget*>(s->LabelHint), static_cast<QWidget*>(s->cmdSelf),
          static_cast<QWidget*>(s->cmdRandom), static_cast<QWidget*>(s->cmdStop), static_cast<QWidget*>(s->cmdOK)})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QVERIFY(!s->LabelTitle->isVisible() && !s->LabelSubTitle->isVisible() && !s->LabelNumber->isVisible());
    // The first cell is the current one.
    QCOMPARE(s->LabelHint->text(), u"已选中[11]号"_s);
    // Cells in the house's grid colour, the current one in money green.
    QCOMPARE(pixel(g, g->cellRect(0, 1).topLeft() + QPoint(2, 2)), colorFromWin(0x8B4513));
    // Two pixels in from the corner the grab shows the cell's background, not the digits.
    QCOMPARE(pixel(g, g->cellRect(0, 0).topLeft() + QPoint(2, 2)), QColor(192, 220, 192));

    // A touch on a number chooses it; one on an empty cell shows no hint.
    QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(1, 1).center());
    QCOMPARE(s->LabelHint->text(), u"已选中[16]号"_s);
    QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(2, 2).center());
    QVERIFY(!s->LabelHint->isVisible());
    // With an empty cell current, OK hands nothing back, and the screen keeps waiting for a
    // choice.
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    QVERIFY(!QFile::exists(work(kSelectedPaddleFile)));
    QVERIFY(!s->idle());

    // The draw: the big number runs through the free paddles until it is stopped.
    QTest::mouseClick(s->cmdRandom, Qt::LeftButton);
    QVERIFY(s->drawing());
    QCOMPARE(s->TimerRandom->interval(), 250);
    QVERIFY(!s->ScrollGrid->isVisible() && !s->LabelHint->isVisible() && s->LabelNumber->isVisible());
    QVERIFY(s->cmdStop->isEnabled() && !s->cmdRandom->isEnabled());
    QSet<QString> drawn;
    // The timer's slot is called directly; at 250 ms a step, forty real ticks would take ten
    // seconds.
    for (int i = 0; i < 40; ++i) {
        s->TimerRandomTimer();
        // The draw moves the grid's current cell along with the big number, and that cell is what
        // counts as chosen once the draw stops.
        QCOMPARE(s->LabelNumber->text(), g->currentText());
        drawn << s->LabelNumber->text();
    }
    // Equality of the sets also proves that none of the four empty cells of the 3 × 3 grid was
    // drawn.
    QCOMPARE(drawn, (QSet<QString>{u"11"_s, u"12"_s, u"14"_s, u"15"_s, u"16"_s}));
    // Back to touching and again to the draw, which then stops on its number.
    QTest::mouseClick(s->cmdSelf, Qt::LeftButton);
    QVERIFY(!s->drawing() && s->ScrollGrid->isVisible() && !s->LabelNumber->isVisible());
    QVERIFY(!s->cmdStop->isEnabled() && s->cmdRandom->isEnabled());
    QTest::mouseClick(s->cmdRandom, Qt::LeftButton);
    s->TimerRandomTimer();
    // Read before the stop, to show that stopping keeps the number on display and does not draw
    // another.
    const QString chosen = s->LabelNumber->text();
    QTest::mouseClick(s->cmdStop, Qt::LeftButton);
    QVERIFY(!s->drawing());
    QVERIFY(!s->cmdStop->isEnabled() && s->cmdRandom->isEnabled());
    QVERIFY(s->LabelHint->isVisible());
    QCOMPARE(s->LabelHint->text(), u"已选中[%1]号"_s.arg(chosen));

    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    // A confirmed choice is written for the editor, and the screen goes back to idle by itself.
    QCOMPARE(readLine(kSelectedPaddleFile), chosen);
    QVERIFY(s->idle());
    QVERIFY(s->LabelTitle->isVisible() && !s->ScrollGrid->isVisible() && !s->cmdSelf->isVisible());
}

// Every paddle is registered: the grid keeps one empty cell, and the draw and OK must both cope
// with having no number.
void TestSelfSelect::noFreePaddle()
{
    addPaddles(1, 2);
    addRegistration(m_f->pub, 1);
    addRegistration(m_f->pub, 2);
    TfrmAutoSelectHP* s = m_f->open();
    QVERIFY(s);
    QVERIFY(SelfSelectFixture::ask(s, m_f->pub));
    QCOMPARE(s->paddleCount(), 0);
    QCOMPARE(s->GridHP->side(), 1);
    QVERIFY(s->GridHP->currentText().isEmpty());
    QVERIFY(!s->LabelHint->isVisible());
    QTest::mouseClick(s->cmdRandom, Qt::LeftButton);
    // A draw step with nothing to draw from leaves the big number empty.
    s->TimerRandomTimer();
    QVERIFY(s->LabelNumber->text().isEmpty());
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    QVERIFY(!QFile::exists(work(kSelectedPaddleFile)));
    // Without a choice the screen does not fall back to idle; it still shows the announcement.
    QVERIFY(!s->idle());
}

void TestSelfSelect::editorDrivesTheScreen()
{
    addPaddles(21, 29);
    // Without an announcement the screen is not bothered.
    TfrmRegisterEdit* fresh = m_f->editor(-1);
    QVERIFY(fresh);
    QVERIFY(fresh->cmdSelfSelect->isEnabled());
    QTest::mouseClick(fresh->cmdSelfSelect, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), u"请首先选择公告号，然后再指定竞价牌号！"_s);
    QVERIFY(!m_f->link.selfSelectionShown());
    QVERIFY(!QFile::exists(work(kSelfSelectionFile)));
    // The answer has to be queued before close(), because the question is answered within that
    // call.
    Prompt::queueAnswer(QMessageBox::Yes);
    fresh->close();

    // This registration has an announcement but paddle 0, so it takes none. With 22 taken by the
    // next one, eight of the nine paddles are free.
    const qint64 reg = addRegistration(m_f->pub, 0);
    addRegistration(m_f->pub, 22);
    TfrmRegisterEdit* e = m_f->editor(reg);
    QVERIFY(e);
    Prompt::clear();
    QTest::mouseClick(e->cmdSelfSelect, Qt::LeftButton);
    QVERIFY(Prompt::shown().isEmpty());
    // The one click opened the screen and wrote the request. The screen may still be idle here,
    // until its next poll takes the file.
    TfrmAutoSelectHP* s = screenOf(m_f->link);
    QVERIFY(s);
    QTRY_VERIFY(!s->idle());
    QCOMPARE(s->pubId(), m_f->pub);
    QCOMPARE(s->paddleCount(), 8);
    // The clerk's pointer may reach the projector now.
    QCOMPARE(CursorConfinement(), Screens::extendedRect());

    // The bidder touches 25 and confirms; the editor has it at its next poll.
    QTest::mouseClick(s->GridHP, Qt::LeftButton, {}, s->GridHP->cellRect(1, 0).center());
    // The free paddles run 21, 23, 24 in the first row, as 22 is missing, so the second row starts
    // with 25.
    QCOMPARE(s->GridHP->currentText(), u"25"_s);
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    QTRY_COMPARE(e->EditHPCode->text(), u"25"_s);
    // The record is checked along with the text field, so the choice is known to have reached the
    // data and not just the display.
    QCOMPARE(e->record().HPCode, 25);
    QCOMPARE(e->LabelHint->text(), u"竞买人已经成功选择号牌：25"_s);
    QVERIFY(!QFile::exists(work(kSelectedPaddleFile)));

    // The next registration brings the screen back; closing the editor sends it to idle.
    QTest::mouseClick(e->cmdSelfSelect, Qt::LeftButton);
    // The button reuses the window of the first request; the pointer would differ if a second one
    // had been opened.
    QCOMPARE(screenOf(m_f->link), s);
    QTRY_VERIFY(!s->idle());
    e->close();
    QTRY_VERIFY(s->idle());
    // The screen has taken the idle request as well, so no file is left for a later screen to
    // read.
    QVERIFY(!QFile::exists(work(kSelfSelectionFile)));
}

// Walks through the idle, touched, drawn and scrolling states. Pictures are kept only on request,
// but the checks between them always apply.
void TestSelfSelect::grabScreens()
{
    // A background of the house's kind, 30 free paddles of 38.
    QImage back(1024, 768, QImage::Format_RGB32);
    {
        QPainter p(&back);
        QLinearGradient g(0, 0, 0, 768);
        g.setColorAt(0, QColor(255, 244, 214));
        g.setColorAt(1, QColor(236, 200, 140));
        p.fillRect(back.rect(), g);
    }
    QVERIFY(QDir().mkpath(Arv::appPath(u"DB/HPSelectBack"_s)));
    // JPEG changes pixel values, so the later comparison reads its expected colour back from this
    // file and not from the image in memory.
    QVERIFY(back.save(Arv::appPath(u"DB/HPSelectBack/HPSelectBack.jpg"_s)));
    // The fixture has already loaded the parameters, so a changed colour needs a second
    // Para::load.
    Db::exec(u"Update TPara set HPSelectGridColor=5951908"_s, {});
    Para::load();
    addPaddles(101, 138);
    // Eight of the 38 paddles are taken, which leaves the 30 that the screen must count.
    for (int hp : {103, 107, 111, 118, 120, 126, 131, 135})
        addRegistration(m_f->pub, hp);

    TfrmAutoSelectHP* s = m_f->open();
    QVERIFY(s);
    keepShot(s, u"selfselect-idle.png"_s);
    // The background is drawn under the titles.
    QCOMPARE(s->grab().toImage().pixelColor(5, 5),
             QImage(Arv::appPath(u"DB/HPSelectBack/HPSelectBack.jpg"_s)).pixelColor(5, 5));
    s->setRandomSeed(20240715);
    QVERIFY(SelfSelectFixture::ask(s, m_f->pub));
    QCOMPARE(s->paddleCount(), 30);
    QTest::mouseClick(s->GridHP, Qt::LeftButton, {}, s->GridHP->cellRect(2, 3).center());
    keepShot(s, u"selfselect-30-touched.png"_s);

    QTest::mouseClick(s->cmdRandom, Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        s->TimerRandomTimer();
    QTest::mouseClick(s->cmdStop, Qt::LeftButton);
    QVERIFY(!s->LabelNumber->text().isEmpty());
    keepShot(s, u"selfselect-30-drawn.png"_s);

    // A thousand free paddles: the grid keeps readable cells and scrolls.
    QVERIFY(Db::exec(u"Delete from TRegisterMain"_s, {}));
    // These 962 paddles join the 38 from before, all free again after the delete: exactly 1000.
    addPaddles(1000, 1961);
    QVERIFY(SelfSelectFixture::ask(s, addPub(u"2024-09"_s)));
    QCOMPARE(s->paddleCount(), 1000);
    // At 32 cells a side the smallest permitted cell size makes the grid larger than the scroll
    // area in both directions.
    QVERIFY(s->GridHP->width() > s->ScrollGrid->width());
    // The scroll bars appear once the event loop has laid out the resized grid, so the first of
    // them is waited for.
    QTRY_VERIFY(s->ScrollGrid->verticalScrollBar()->isVisible());
    QVERIFY(s->ScrollGrid->horizontalScrollBar()->isVisible());
    keepShot(s, u"selfselect-1000.png"_s);
}

// The editor's button on a desk without a projector.
class TestSelfSelectOneScreen : public QObject
{
    Q_OBJECT
private slots:
    // The fixture is a local here, so its destructor removes the editor and the links at the end
    // of the function.
    void editorWithoutProjector()
    {
        SelfSelectFixture f;
        const qint64 reg = addRegistration(f.pub, 0);
        TfrmRegisterEdit* e = f.editor(reg);
        QVERIFY(e);
        // Sets a known confinement first. With a projector the same click widens it to the
        // extended area; here it must stay as it was.
        ConfineCursor(Screens::primaryRect());
        QTest::mouseClick(e->cmdSelfSelect, Qt::LeftButton);
        // Exactly one warning, from the failed attempt to show the screen and not followed by a
        // second one.
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Warning);
        QCOMPARE(Prompt::shown().first().title, u"友情提示"_s);
        QCOMPARE(Prompt::shown().first().text, QString::fromUtf16(Screens::kScreen2Unavailable));
        QVERIFY(!f.link.selfSelectionShown());
        // A request left behind would be taken by the next screen that opens, so none may be
        // written when showing fails.
        QVERIFY(!QFile::exists(work(kSelfSelectionFile)));
        QCOMPARE(CursorConfinement(), Screens::primaryRect());
    }
};

// The two classes need different desks: the first a projector beside the primary screen, the
// second the primary screen alone.
ARV_TEST_MAIN_BY_SCREENS(TestSelfSelect, TestSelfSelectOneScreen)
#include "tst_selfselect.moc"
