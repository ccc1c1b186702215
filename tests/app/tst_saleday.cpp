// A whole sale day through the main window, as a clerk lives it: parameters, catalogue, registration,
// the floor with the room screen, results, letters, statements and the backup. The steps run in order
// on one application folder; each names what it does and what must hold after it.
#include "../imports/ImportTestSupport.h"
#include "../support/AppTestSupport.h"
#include "../support/ModalDriver.h"
#include "../support/PdfText.h"
#include "../support/Seed.h"

#include "admin/TfrmPassInput.h"
#include "admin/TfrmReBulid.h"
#include "admin/Tfrmpara.h"
#include "app/ImportTemplates.h"
#include "app/TfrmMainPM.h"
#include "catalogue/CataloguePage.h"
#include "catalogue/TfrmEditAPub.h"
#include "catalogue/TfrmEditARes.h"
#include "catalogue/TfrmPPLoadIn.h"
#include "catalogue/TfrmProvider.h"
#include "catalogue/TfrmProviderList.h"
#include "catalogue/TfrmPubSelect.h"
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "display/DisplayUpdate.h"
#include "display/ProjectionLink.h"
#include "documents/LetterWindow.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "documents/TfrmWordModel.h"
#include "floor/FloorPage.h"
#include "floor/TfrmCJEnsure.h"
#include "projection/TfrmModelSelect.h"
#include "projection/TfrmSHowModel.h"
#include "registration/RegistrationsPage.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmClient.h"
#include "registration/TfrmEditALinker.h"
#include "registration/TfrmHP.h"
#include "registration/TfrmHPEdit.h"
#include "registration/TfrmRegisterEdit.h"
#include "results/ResultsPage.h"
#include "results/SettlementWindow.h"
#include "results/TfrmJSQuery.h"
#include "results/TfrmJSQueryB.h"
#include "results/TfrmSucDataRepair.h"
#include "widgets/DataGrid.h"
#include "widgets/ListDialog.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Ends every open modal dialog, so that a failed check inside a driven dialog does not leave the
// test waiting in its event loop.
void rejectModals()
{
    // hide() ends exec() even where reject() asks first.
    while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        d->hide();
}

// Runs `open` (which shows a modal dialog of type T) and drives that dialog with `drive`. True when
// the dialog appeared.
template <typename T> bool withModal(const std::function<void()>& open, const std::function<void(T*)>& drive)
{
    // The driver must exist before `open` is called: `open` returns only after the modal dialog
    // has ended, so the drive has to run from within that dialog's own event loop.
    ModalDriver<T> driver([&drive](T* dlg) {
        // A drive usually ends the dialog, and the dialog may be deleted with it. The QPointer
        // turns null in that case, so the visibility test below does not touch a dead object.
        QPointer<T> alive(dlg);
        drive(dlg);
        // Every drive ends its dialog; one still open stopped at a message.
        if (!QTest::currentTestFailed() && alive && alive->isVisible())
            QTest::qFail(qPrintable(u"%1 is still open; the last message: %2"_s.arg(
                             QString::fromLatin1(T::staticMetaObject.className()), Prompt::lastText())),
                         __FILE__, __LINE__);
        // Covers both a failed check inside the drive and the failure raised just above. Hiding
        // the open dialogs lets the nested event loops return, so control gets back to the step
        // and the failure is reported.
        if (QTest::currentTestFailed())
            rejectModals();
    });
    // Blocks until the dialog has been driven and closed.
    open();
    // False means that `open` came back without a dialog of type T, for instance because a message
    // was shown instead. Callers that need the dialog wrap the call in QVERIFY.
    return driver.ran();
}

// Drives the modal dialog of type T once `ready` holds for it (a window that fills itself after
// showing, e.g. a letter that is generated on opening).
template <typename T> class ModalWhen
{
public:
    // Polls from construction on, so an object must be created before the click that opens its
    // dialog and must outlive that click. Two of them with different types can wait side by side:
    // one click can then bring up a template list and a letter window, and each object picks out
    // its own dialog.
    ModalWhen(std::function<bool(T*)> ready, std::function<void(T*)> drive)
        : m_ready(std::move(ready)), m_drive(std::move(drive))
    {
        // The timer also fires inside the nested event loop of a modal dialog, which is what lets
        // the drive run while the opening click is still blocked.
        m_timer.setInterval(5);
        // The timer is the context object of the connection, so the lambda with its captured
        // `this` is disconnected as soon as the timer is destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // A dialog of another type on top makes the cast null; the tick is then skipped and
            // the next one tries again.
            auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dlg || !m_ready(dlg))
                return;
            // Stopped before the drive runs: a drive may open further modal dialogs, and their
            // event loops would otherwise let the timer tick and start the same drive a second
            // time.
            m_timer.stop();
            m_ran = true;
            m_drive(dlg);
            // As in withModal, a failed check must not leave the opening click waiting in a dialog
            // that nobody closes.
            if (QTest::currentTestFailed())
                rejectModals();
        });
        m_timer.start();
    }
    // Tells the caller, once the opening click has returned, whether the dialog came up and became
    // ready. If it did not, the drive was not run and its checks were not made.
    bool ran() const { return m_ran; }

private:
    std::function<bool(T*)> m_ready;
    std::function<void(T*)> m_drive;
    QTimer m_timer;
    bool m_ran = false;
};

// Searches the whole tree below `parent` by object name. A wrong name or a wrong type gives a
// warning and null; click() and type() then do nothing, so the warning in the log is the first
// hint to look for.
template <typename T> T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// Sends a real mouse press and release, so a disabled button does not react. If the button opens a
// modal dialog, the call returns after that dialog has ended.
void click(const QObject* parent, const QString& name)
{
    if (auto* b = child<QAbstractButton>(parent, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the whole text at once, without key events: textChanged is emitted, textEdited is not.
// Where the key handling itself matters, typeKeys() is used instead.
void type(const QObject* parent, const QString& name, const QString& text)
{
    if (auto* e = child<QLineEdit>(parent, name))
        e->setText(text);
}

// In a list dialog: makes the row whose `field` is `value` current and presses "选中(&S)".
bool choose(QDialog* list, const QString& field, const QVariant& value)
{
    // Relies on the list dialogs sharing the object names DBGridEh1 and cmdSelect. The row must be
    // current before the button is pressed, and a value that is not in the list returns false with
    // the list still open.
    auto* grid = child<DataGrid>(list, u"DBGridEh1"_s);
    if (!grid || !grid->locate(field, value))
        return false;
    click(list, u"cmdSelect"_s);
    return true;
}

// The result comes back as text, so numbers are compared as strings ("1") or converted by the
// caller. Queries that can match several rows sort them so that the wanted one comes first.
QString sqlValue(const QString& sql, const SqlParams& params = {})
{
    return TDM::GetDataBySQL(sql, params);
}

// The result is qint64, so the expected value in QCOMPARE has to be written as qint64(1); QCOMPARE
// wants the same type on both sides.
qint64 sqlCount(const QString& sql, const SqlParams& params = {})
{
    return TDM::GetDataBySQL(sql, params).toLongLong();
}

// Takes the value of the first line that begins with the bracketed name. The line "[<起拍价>]10,000"
// asked for 起拍价 gives "10,000".
QString paramOf(const QStringList& lines, const QString& name)
{
    // The closing bracket is part of the key, so a name that is merely the beginning of a longer
    // one does not match.
    const QString key = u"[<"_s + name + u">]="_s;
    for (const QString& line : lines)
        if (line.startsWith(key))
            return line.mid(key.size());
    // A visible marker rather than an empty string, so that a failed comparison shows the
    // difference between an absent parameter and one without a value.
    return u"<missing>"_s;
}

// Every row of every table, as text: what a backup must bring back.
QStringList databaseDump()
{
    // One string per row, in the form "table: a|b|c". Two dumps are compared index by index, so
    // both the tables and the rows need a stable order.
    QStringList out;
    RowSet tables;
    // SQLite's own tables have names beginning with "sqlite" and are left out, since they hold
    // bookkeeping and not sale data. Sorting by name makes the order independent of the order in
    // which the tables were created.
    Db::load(tables, u"select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"_s);
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = tables.value(t, 0).toString();
        RowSet rows;
        // Table names come from the database itself.
        Db::load(rows, u"select * from "_s + table + u" order by 1"_s);
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            // Cells are compared as text, so a null and an empty string look the same in the dump.
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << rows.value(r, c).toString();
            out << table + u": "_s + cells.join(u'|');
        }
    }
    return out;
}

// pdftotext spreads a table cell by cell; blanks say nothing about the content.
QString squeezed(QString text)
{
    // Removes line breaks as well as blanks. A text that is looked up in the result must contain
    // no blanks itself or be squeezed in the same way, as is done with the bidder's name.
    text.remove(QRegularExpression(u"\\s+"_s));
    return text;
}

} // namespace

// Runs the day as one QtTest slot that works through a table of steps. QtTest goes on to the next
// slot after a failed one, but here later steps need the records the earlier ones made, so
// saleDay() stops at the first failure. The main window, the application folder and the rebuild
// data are members because they pass from step to step, while the lookup helpers search the window
// anew on each call, since the restore step replaces it.
class TestSaleDay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void saleDay();

private:
    // Action and check are separate so that the log tells which half failed. Both return void
    // because QVERIFY and QCOMPARE leave the enclosing function with a plain return.
    struct Step
    {
        QString name;
        std::function<void()> action;
        std::function<void()> check;
    };
    QList<Step> steps();

    // The window and its parts.
    void openMainWindow();
    void closeRoomScreen();
    // Needs an open main window: the search starts at m_window.
    template <typename T> T* find(const QString& name) const { return child<T>(m_window.get(), name); }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    CataloguePage* catalogue() const { return find<CataloguePage>(u"CataloguePage"_s); }
    // Looked up by type, without the warning that find() gives. The pointer belongs to the current
    // window and must not be kept across a restart of it.
    FloorPage* floor() const { return m_window->findChild<FloorPage*>(); }
    ResultsPage* results() const { return m_window->findChild<ResultsPage*>(); }
    RegistrationsPage* registrations() const { return m_window->findChild<RegistrationsPage*>(); }

    // Floor helpers.
    void typeKeys(const QString& keys);
    void bidByKeys(const QString& paddle, const QString& keysInPrice);
    void hammer(const QString& paddle, bool acceptBelowReserve);
    // The update the floor just wrote, read as the room screen will read it; then the screen takes it.
    DisplayUpdateRead takeUpdate();
    qint64 lotId(const QString& code) const;
    qint64 resultId(const QString& code, int saleType) const;
    QString printToPdf(QPushButton* previewButton, const QString& name);

    // Letters and statements.
    static void pickFirstTemplate(TfrmWordModel* pick);
    // The statement of `party` (a buyer's name, or a consignor's) printed to PDF; its squeezed text.
    QString statement(bool buyer, const QString& party, const QString& pdfName);

    // Deleted with its content when the test object goes. Declared before m_window, so it is
    // destroyed after it, and the window does not outlive its folder.
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmMainPM> m_window;
    std::unique_ptr<ShellCapture> m_shell;
    // Filled in the backup step and compared in the restore step; the rebuild in between empties
    // the sale tables.
    QStringList m_dumpBeforeRebuild;
    // Full path of the archive, set in the backup step and handed to the restore step.
    QString m_backup;
    // The program's date for the whole run. Results do not depend on the day the test is started,
    // and the backup's file name carries the same date.
    QDateTime m_day{QDate(2024, 5, 18), QTime(9, 30)};
};

// The order matters: prompts and clock are set first, then the folder is laid out and made the
// application folder, then the database is opened, and the window comes last because it works on
// all of these.
void TestSaleDay::initTestCase()
{
    // Questions and file dialogs take their answers from the queue in Prompt instead of waiting
    // for a person. An answer therefore has to be queued before the click that leads to the
    // question.
    Prompt::setNonInteractive(true);
    Prompt::clear();
    Clock::set(m_day);
    QVERIFY(m_dir.isValid());
    QString error;
    // The folder as the build lays it out: database, display templates, import templates, shipped files.
    QVERIFY2(layoutAppFolder(m_dir.path(), QStringLiteral(ARV_DIST_DIR), false, &error, writeShippedAppFiles),
             qPrintable(error));
    // Must come before TDM::open(), which is given no path of its own.
    Arv::setAppDir(m_dir.path());
    QVERIFY2(TDM::open(&error), qPrintable(error));
    m_shell = std::make_unique<ShellCapture>();
    openMainWindow();
}

// The room screen is a top-level widget and can stay open on its own, so it is looked up among the
// application's windows. topLevelWidgets() returns a list of its own, which closing a window does
// not disturb.
void TestSaleDay::closeRoomScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmSHowModel*>(w))
            w->close();
}

// Takes things down in the reverse order of initTestCase(): the windows go before the database
// they read from is closed.
void TestSaleDay::cleanupTestCase()
{
    closeRoomScreen();
    m_window.reset();
    m_shell.reset();
    TDM::close();
    Clock::reset();
}

// When a window already exists, reset m_window first. The assignment builds the new window before
// it destroys the old one, so two main windows would otherwise live side by side for a moment.
void TestSaleDay::openMainWindow()
{
    m_window = std::make_unique<TfrmMainPM>();
    m_window->show();
    // Mouse clicks and focus changes need a window that is really on the screen, so the wait comes
    // before any step uses it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// A failed QVERIFY inside a step leaves just that lambda and does not stop this loop. That is why
// currentTestFailed() is asked after the action and again after the check.
void TestSaleDay::saleDay()
{
    // The whole table is built before the first step runs. Code in steps() outside the lambdas
    // therefore sees the state before the sale day and must not read records that a step creates.
    const QList<Step> table = steps();
    for (const Step& step : table) {
        // Cleared before the action and not between action and check, so a check sees the messages
        // of its own step: an empty Prompt::shown() means the action went through without a
        // question or an error.
        Prompt::clear();
        qInfo("step: %s", qPrintable(step.name));
        step.action();
        if (QTest::currentTestFailed()) {
            qWarning("the step \"%s\" failed in its action", qPrintable(step.name));
            return;
        }
        step.check();
        if (QTest::currentTestFailed()) {
            qWarning("the step \"%s\" failed in its check", qPrintable(step.name));
            return;
        }
    }
}

// Database ids are looked up through the lot code, so the steps do not depend on the order in
// which ids were handed out.
qint64 TestSaleDay::lotId(const QString& code) const
{
    return sqlValue(u"select ID from TRes where ResCode=?"_s, {code}).toLongLong();
}

// Picks the newest result of that kind when a lot has several. In this day's data 1 is a sale, 2 a
// no-sale and 3 a sale that was given up. No matching record gives 0, which the abandon step uses
// to show that L003 has no sale left.
qint64 TestSaleDay::resultId(const QString& code, int saleType) const
{
    return sqlValue(u"select s.ID from TSaleSuccess s join TRes r on r.ID=s.ResID where r.ResCode=? and s.SaleType=? "
                    "order by s.ID desc"_s,
                    {code, saleType})
        .toLongLong();
}

// Sends the text key by key to whatever has the focus, as a keyboard would. "\n" becomes Return
// and a blank the space bar; "+" and "-" go out as keypad keys, because the price box is driven
// from the keypad.
void TestSaleDay::typeKeys(const QString& keys)
{
    for (QChar c : keys) {
        // Asked again for each character, since a key such as Return can move the focus to another
        // box.
        QWidget* w = QApplication::focusWidget();
        QVERIFY2(w, "nothing has the focus");
        // QVERIFY2 above leaves just this function, so a caller that needs the keys to have
        // arrived has to check the outcome itself.
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == u' ')
            QTest::keyClick(w, Qt::Key_Space);
        else if (c == u'+')
            QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
        else if (c == u'-')
            QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}

// The paddle typed into the paddle box, Enter to the price, then the price keys and Enter to confirm.
void TestSaleDay::bidByKeys(const QString& paddle, const QString& keysInPrice)
{
    // For example bidByKeys("18", " +") types 18 and Return in the paddle box, then the space bar,
    // keypad plus and Return in the price box.
    FloorPage* f = floor();
    // The clerk's keys go to the main window (a closed dialog may have left the room screen active).
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Focus first, then an empty box: a paddle left from the bid before would otherwise run
    // together with the new one, so that 18 typed after 8 would read 818.
    f->cmbHP->setFocus();
    f->cmbHP->lineEdit()->clear();
    typeKeys(paddle + u'\n');
    // Return in the paddle box must have moved the focus to the price. Checked before typing on,
    // because the price keys would otherwise land in another widget.
    QCOMPARE(QApplication::focusWidget(), f->EditPrice);
    typeKeys(keysInPrice + u'\n');
}

// Knocks the running lot down to the highest bidder through the confirmation dialog.
// `acceptBelowReserve` must be true exactly when the highest bid lies under the reserve, as with
// L001 (15,000 against 20,000); L002 and L003 have no reserve to miss.
void TestSaleDay::hammer(const QString& paddle, bool acceptBelowReserve)
{
    // Queued before the click because the question is asked while the click is being handled.
    if (acceptBelowReserve)
        Prompt::queueAnswer(QMessageBox::Yes);
    const bool shown = withModal<TfrmCJEnsure>([this] { QTest::mouseClick(floor()->cmdCJ, Qt::LeftButton); },
                                               [&paddle](TfrmCJEnsure* d) {
                                                   // The dialog comes up with the winning paddle
                                                   // already filled in. This checks that value and does
                                                   // not type one.
                                                   QCOMPARE(child<QLineEdit>(d, u"EditCode"_s)->text(), paddle);
                                                   click(d, u"cmdOK"_s);
                                               });
    QVERIFY2(shown, "no hammer confirmation");
}

// Called after each floor action that writes an update. The screen's own folder watch is switched
// off, so the update is still there to be read here before the screen is told to take it.
DisplayUpdateRead TestSaleDay::takeUpdate()
{
    DisplayUpdateRead read;
    const bool complete = readDisplayUpdate(displayWorkFolder(), read);
    // Just a warning: the caller's comparisons decide whether the step fails.
    if (!complete)
        qWarning("no complete display update in DisplayWork/");
    // Without an open room screen the update is read and returned, and nothing else happens.
    if (TfrmSHowModel* room = TfrmSHowModel::current())
        room->pollDisplayWork();
    return read;
}

// Opens the preview from the given button, saves it as a PDF and returns the text without blanks.
// An empty result means that no preview came up or no text could be read from the file, so callers
// test for the texts they expect.
QString TestSaleDay::printToPdf(QPushButton* previewButton, const QString& name)
{
    const QString out = m_dir.filePath(name);
    // A file left under the same name must not pass for the new output.
    QFile::remove(out);
    const bool shown = withModal<TfrmPreviewDoc>([previewButton] { previewButton->click(); },
                                                 [&out](TfrmPreviewDoc* preview) {
                                                     // The file name has to wait in the queue before the
                                                     // save button asks for it.
                                                     Prompt::queueFile(out);
                                                     preview->cmdSavePdf->click();
                                                     // Saving leaves the preview open; withModal reports
                                                     // a dialog that its drive did not end.
                                                     preview->reject();
                                                 });
    if (!shown)
        return {};
    // Optional: with ARV_SHOTS_DIR set, a copy of each PDF is kept there, since the temporary
    // folder disappears after the run. QFile::copy does not overwrite, hence the removal first.
    if (const QString shots = qEnvironmentVariable("ARV_SHOTS_DIR"); !shots.isEmpty()) {
        QFile::remove(shots + u'/' + name);
        QFile::copy(out, shots + u'/' + name);
    }
    return squeezed(pdfText(out));
}

// Static, so that its address can be given directly to withModal and ModalWhen as the drive.
void TestSaleDay::pickFirstTemplate(TfrmWordModel* pick)
{
    auto* grid = child<DataGrid>(pick, u"DBGridEh1"_s);
    // An empty template list ends the drive here, with a failure that names the cause, before a
    // row is made current that does not exist.
    QVERIFY(grid && grid->rowCount() > 0);
    grid->setCurrentRow(0);
    click(pick, u"cmdSelect"_s);
}

// Works for both settlement windows: the drive takes the common base SettlementWindow, and
// withModal passes it a TfrmJSQuery or a TfrmJSQueryB. If a check inside fails, or the window does
// not appear, the text stays empty, which is why the callers look at it first.
QString TestSaleDay::statement(bool buyer, const QString& party, const QString& pdfName)
{
    QString text;
    const auto drive = [&](SettlementWindow* w) {
        // The announcement is chosen before a party is looked for, as the grid lists the parties
        // of the chosen announcement.
        QVERIFY(
            withModal<TfrmPubSelect>([w] { QTest::mouseClick(w->cmdSelectPub, Qt::LeftButton); },
                                     [](TfrmPubSelect* list) { QVERIFY(choose(list, u"PubCode"_s, u"2024-05"_s)); }));
        // The two windows name the party column differently: DvpName for buyers, Name for
        // consignors. The row found here is the one that cmdPrint takes.
        QVERIFY(w->DBGridEh1->locate(buyer ? u"DvpName"_s : u"Name"_s, party));
        text = printToPdf(w->cmdPrint, pdfName);
        w->reject();
    };
    const QString button = buyer ? u"SpeedButton10"_s : u"SpeedButton11"_s;
    const auto open = [this, button] { QTest::mouseClick(find<QToolButton>(button), Qt::LeftButton); };
    // Two calls, because the template argument of withModal is fixed at compile time and cannot
    // follow the `buyer` flag.
    if (buyer)
        withModal<TfrmJSQuery>(open, drive);
    else
        withModal<TfrmJSQueryB>(open, drive);
    return text;
}

// Builds the table and does not run anything. The lambdas are called after this function has
// returned, so they capture loop values by copy; references are used just inside an action, where
// the driven dialog ends before the variable does.
QList<TestSaleDay::Step> TestSaleDay::steps()
{
    QList<Step> s;

    s << Step{u"system parameters: the house's name and settings"_s,
              [this] {
                  QVERIFY(withModal<Tfrmpara>([this] { action(u"MenuItem1"_s)->trigger(); },
                                              [](Tfrmpara* d) {
                                                  type(d, u"EditEntName"_s, u"西泠拍卖有限公司"_s);
                                                  type(d, u"EditAddress"_s, u"杭州市南山路1号"_s);
                                                  type(d, u"EditBankName"_s, u"工商银行杭州分行"_s);
                                                  type(d, u"EditBankNo"_s, u"1202020209900012345"_s);
                                                  click(d, u"cmdSave"_s);
                                              }));
              },
              [this] {
                  // Read without a condition: the parameters are one record for the whole house.
                  QCOMPARE(sqlValue(u"select EntName from TPara"_s), u"西泠拍卖有限公司"_s);
                  QCOMPARE(sqlValue(u"select BankNo from TPara"_s), u"1202020209900012345"_s);
                  // The title is the house's name followed by 拍卖管理系统. The open window has to take
                  // up the new name on saving, without a restart.
                  QCOMPARE(m_window->windowTitle(), u"西泠拍卖有限公司拍卖管理系统"_s);
              }};

    s << Step{u"consignor: added through the consignor list"_s,
              [this] {
                  QVERIFY(withModal<TfrmProviderList>(
                      [this] { action(u"N19"_s)->trigger(); },
                      [](TfrmProviderList* list) {
                          // The editor opens on top of the list, so one withModal sits inside the
                          // other: the inner one returns when the editor is closed, and the outer
                          // drive then goes on with the list.
                          QVERIFY(withModal<TfrmProvider>([list] { click(list, u"cmdAdd"_s); },
                                                          [](TfrmProvider* d) {
                                                              type(d, u"EditName"_s, u"杭州文物公司"_s);
                                                              type(d, u"EditLinkName"_s, u"王经理"_s);
                                                              type(d, u"EditMobile"_s, u"13800138000"_s);
                                                              click(d, u"cmdSave"_s);
                                                          }));
                          // The list must have refreshed itself after the editor saved. One row is
                          // right because the day starts without consignors.
                          QCOMPARE(child<DataGrid>(list, u"DBGridEh1"_s)->rowCount(), 1);
                          list->reject();
                      }));
              },
              [] {
                  QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                  // The code is made from the initials of the name's syllables: 杭州文物公司, Hang Zhou
                  // Wen Wu Gong Si, gives HZWWGS. UserType 1 marks a consignor, 0 a bidder, in the
                  // same table.
                  QCOMPARE(sqlValue(u"select Code from TBuy where UserType=1 and Name='杭州文物公司'"_s), u"HZWWGS"_s);
              }};

    s << Step{u"announcement: added on the catalogue page"_s,
              [this] {
                  QVERIFY(withModal<TfrmEditAPub>(
                      [this] { QTest::mouseClick(catalogue()->cmdAddPub, Qt::LeftButton); },
                      [](TfrmEditAPub* d) {
                          type(d, u"EditPubCode"_s, u"2024-05"_s);
                          type(d, u"EditPubTitle"_s, u"2024年春季艺术品拍卖公告"_s);
                          type(d, u"EditPMHName"_s, u"2024年春季艺术品拍卖会"_s);
                          child<QComboBox>(d, u"cmdSaleAddress"_s)->setEditText(u"西湖国宾馆拍卖厅"_s);
                          // The room screen's templates: the default choice.
                          QVERIFY(withModal<TfrmModelSelect>([d] { click(d, u"cmdSelModel"_s); },
                                                             [](TfrmModelSelect* m) {
                                                                 // The default choice fills in the templates and
                                                                 // cmdOK takes them over; the announcement is saved
                                                                 // afterwards, so that the bindings go with it.
                                                                 click(m, u"cmdDefault"_s);
                                                                 click(m, u"cmdOK"_s);
                                                             }));
                          click(d, u"cmdSave"_s);
                      }));
              },
              [this] {
                  QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                  QCOMPARE(sqlCount(u"select count(*) from TPubMain where PubCode='2024-05'"_s), qint64(1));
                  // Bidding, no-sale and sale templates bound.
                  QCOMPARE(sqlValue(u"select group_concat(UseStep) from (select distinct UseStep from TPubModel "
                                    "where UseStep in (5, 6, 7) order by UseStep)"_s),
                           u"5,6,7"_s);
                  QCOMPARE(catalogue()->DBGridEh1->rowCount(), 1);
                  // The lot steps that follow add and import without choosing an announcement, so
                  // they depend on the new one being current here.
                  QCOMPARE(catalogue()->currentPubCode(), u"2024-05"_s);
              }};

    // Money as a clerk types it, in yuan and as text. The check converts it to the stored unit.
    struct LotInput
    {
        QString code, name, start, step, deposit, reserve;
    };
    // Chosen for the floor steps: L001 has a reserve of 20,000 that its bids do not reach, so the
    // reserve question comes up; L002 has none and can be sold without it.
    const LotInput typed[] = {
        {u"L001"_s, u"清乾隆青花缠枝莲纹瓶"_s, u"10000"_s, u"1000"_s, u"2000"_s, u"20000"_s},
        {u"L002"_s, u"张大千山水立轴"_s, u"50000"_s, u"5000"_s, u"10000"_s, QString()},
    };
    for (const LotInput& lot : typed) {
        // `lot` is copied into both lambdas, because the loop variable and the array are gone by
        // the time the step runs.
        s << Step{u"lot %1: typed in the lot editor, consignor picked"_s.arg(lot.code),
                  [this, lot] {
                      QVERIFY(withModal<TfrmEditARes>(
                          [this] { QTest::mouseClick(catalogue()->cmdAddRes, Qt::LeftButton); },
                          [lot](TfrmEditARes* d) {
                              type(d, u"EditResCode"_s, lot.code);
                              type(d, u"EditResName"_s, lot.name);
                              // Chosen by position, so the order of the entries in the type list
                              // matters here.
                              child<QComboBox>(d, u"cmbResType"_s)->setCurrentIndex(5);
                              child<QComboBox>(d, u"cmbMoneyUnit"_s)->setCurrentIndex(1); // yuan
                              type(d, u"EditQty"_s, u"1"_s);
                              child<QComboBox>(d, u"cmbUnit"_s)->setCurrentText(u"件"_s);
                              type(d, u"EditMoneyStart"_s, lot.start);
                              type(d, u"EditMoneyStep"_s, lot.step);
                              type(d, u"EditErnMoney"_s, lot.deposit);
                              type(d, u"EditMoneyLimit"_s, lot.reserve);
                              QVERIFY(withModal<TfrmProviderList>(
                                  [d] { click(d, u"cmdSelProv"_s); },
                                  [](TfrmProviderList* list) { QVERIFY(choose(list, u"Name"_s, u"杭州文物公司"_s)); }));
                              // The picked consignor must show up in the editor before saving.
                              // Despite its name, cmbProv is a line edit.
                              QCOMPARE(child<QLineEdit>(d, u"cmbProv"_s)->text(), u"杭州文物公司"_s);
                              click(d, u"cmdSave"_s);
                          }));
                  },
                  [this, lot] {
                      QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                      RowSet rs;
                      // With the left join, a lot saved without its consignor still gives a row,
                      // and the check then fails at the name instead of at the row count.
                      QVERIFY(Db::load(rs,
                                       u"select r.MoneyUnit, r.MoneyStart, r.MoneyStep, r.ErnMoney, r.MoneyLimit, "
                                       "b.Name, r.SaleStu, r.JJModelID from TRes r left join TBuy b on b.ID=r.ProvID "
                                       "where r.ResCode=?"_s,
                                       {lot.code}));
                      QCOMPARE(rs.rowCount(), 1);
                      QCOMPARE(rs.value(0, 0).toInt(), 1);
                      // Stored in 万元 whatever the bidding unit.
                      QCOMPARE(rs.value(0, 1).toDouble(), lot.start.toDouble() / 10000);
                      QCOMPARE(rs.value(0, 2).toDouble(), lot.step.toDouble() / 10000);
                      QCOMPARE(rs.value(0, 3).toDouble(), lot.deposit.toDouble() / 10000);
                      QCOMPARE(rs.value(0, 4).toDouble(), lot.reserve.toDouble() / 10000);
                      QCOMPARE(rs.value(0, 5).toString(), u"杭州文物公司"_s);
                      // SaleStu 0 is a lot still waiting to be auctioned; the floor steps later
                      // see 1 after a sale and 2 after a no-sale.
                      QCOMPARE(rs.value(0, 6).toInt(), 0);
                      // No template was picked in the lot editor, yet the lot must have one, since
                      // the room screen needs it when the lot is started.
                      QVERIFY(rs.value(0, 7).toLongLong() > 0);
                      QVERIFY(catalogue()->DBGridEh2->locate(u"ResCode"_s, lot.code));
                  }};
    }

    s << Step{
        u"lot L003: imported from the consignor's workbook"_s,
        [this] {
            const QString book = m_dir.filePath(u"春拍补充拍品.xlsx"_s);
            // The first row holds the column headings, the second the single lot. Numbers are
            // written as number cells and the rest as text, so both kinds of cell pass through the
            // import.
            QVERIFY(ImportTest::writeXlsx(
                book, {{u"拍品表"_s,
                        {{u"拍品编号"_s, u"拍品名称"_s, u"委托人"_s, u"竞价方式"_s, u"竞价单位"_s, u"拍品数量"_s,
                          u"拍品单位"_s, u"起拍价"_s, u"增价幅度"_s, u"保证金"_s, u"保留价"_s},
                         {u"L003"_s, u"齐白石《墨虾》"_s, u"杭州文物公司"_s, u"总价"_s, u"元"_s, 1, u"幅"_s, 80000,
                          2000, 10000, 0}}}}));
            QVERIFY(withModal<TfrmPPLoadIn>([this] { QTest::mouseClick(catalogue()->SpeedButton7, Qt::LeftButton); },
                                            [&book](TfrmPPLoadIn* d) {
                                                // The workbook's path must be queued before cmdOpen
                                                // asks for a file. Opening and importing are
                                                // separate: the first reads the workbook, the second
                                                // stores the lots.
                                                Prompt::queueFile(book);
                                                click(d, u"cmdOpen"_s);
                                                click(d, u"cmdImport"_s);
                                                // Success is itself reported by a message, so this
                                                // step cannot ask for an empty Prompt::shown() as
                                                // the typed lots do. Just the beginning is compared,
                                                // because more text may follow.
                                                QVERIFY2(Prompt::lastText().startsWith(u"数据导入完成！"_s),
                                                         qPrintable(Prompt::lastText()));
                                                click(d, u"cmdExit"_s);
                                            }));
        },
        [this] {
            RowSet rs;
            QVERIFY(Db::load(rs, u"select r.ResName, r.MoneyUnit, r.MoneyStart, r.MoneyStep, b.Name, r.PMSort, "
                                 "r.JJModelID from TRes r left join TBuy b on b.ID=r.ProvID where r.ResCode='L003'"_s));
            QCOMPARE(rs.rowCount(), 1);
            QCOMPARE(rs.value(0, 0).toString(), u"齐白石《墨虾》"_s);
            QCOMPARE(rs.value(0, 1).toInt(), 1);
            // The import converts like the editor: 80000 yuan is stored as 8, the step of 2000 as
            // 0.2.
            QCOMPARE(rs.value(0, 2).toDouble(), 8.0);
            QCOMPARE(rs.value(0, 3).toDouble(), 0.2);
            QCOMPARE(rs.value(0, 4).toString(), u"杭州文物公司"_s);
            // The imported lot is placed behind the two typed ones.
            QCOMPARE(rs.value(0, 5).toInt(), 3);
            QVERIFY(rs.value(0, 6).toLongLong() > 0);
            QCOMPARE(catalogue()->DBGridEh2->rowCount(), 3);
        }};

    struct Party
    {
        QString name, contact, mobile;
    };
    // The list of parties exists for the loop alone, so each step takes its own copy.
    for (const Party& p : {Party{u"华东置业有限公司"_s, u"陈明"_s, u"13900001111"_s},
                           Party{u"西城投资集团"_s, u"李华"_s, u"13900002222"_s}}) {
        s << Step{u"bidder %1: added with a contact"_s.arg(p.name),
                  [this, p] {
                      QVERIFY(withModal<TfrmCLientList>([this] { action(u"N17"_s)->trigger(); },
                                                        [p](TfrmCLientList* list) {
                                                            // Three dialogs deep: the list opens the bidder
                                                            // editor, which opens the contact editor. They have
                                                            // to be closed from the inside out.
                                                            QVERIFY(withModal<TfrmClient>(
                                                                [list] { click(list, u"cmdAdd"_s); },
                                                                [p](TfrmClient* d) {
                                                                    type(d, u"EditName"_s, p.name);
                                                                    // The contact is entered before the bidder is saved
                                                                    // for the first time, so saving has to tie it to the
                                                                    // bidder's new id. The join on MainID in the check
                                                                    // looks at exactly this link.
                                                                    QVERIFY(withModal<TfrmEditALinker>(
                                                                        [d] { click(d, u"cmdAddLinker"_s); },
                                                                        [p](TfrmEditALinker* l) {
                                                                            type(l, u"EditName"_s, p.contact);
                                                                            type(l, u"EditMobile"_s, p.mobile);
                                                                            click(l, u"cmdSave"_s);
                                                                        }));
                                                                    click(d, u"cmdSave"_s);
                                                                }));
                                                            list->reject();
                                                        }));
                  },
                  [p] {
                      QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                      // A count of exactly one also catches a bidder or a contact that was stored
                      // twice.
                      QCOMPARE(sqlCount(u"select count(*) from TBuy b join TBuyLinker l on l.MainID=b.ID "
                                        "where b.UserType=0 and b.Name=? and l.Name=? and l.Mobile=?"_s,
                                        {p.name, p.contact, p.mobile}),
                               qint64(1));
                  }};
    }

    s << Step{u"paddles 8 and 18: added to the paddle list"_s,
              [this] {
                  QVERIFY(withModal<TfrmHP>([this] { action(u"N1"_s)->trigger(); },
                                            [](TfrmHP* list) {
                                                // Both paddles are added during one opening of the
                                                // list, so the list must be usable again after the
                                                // first editor closes.
                                                for (const QString& code : {u"8"_s, u"18"_s})
                                                    QVERIFY(withModal<TfrmHPEdit>([list] { click(list, u"cmdAdd"_s); },
                                                                                  [code](TfrmHPEdit* d) {
                                                                                      type(d, u"EditHPCode"_s, code);
                                                                                      click(d, u"cmdSave"_s);
                                                                                  }));
                                                list->reject();
                                            }));
              },
              [] {
                  QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                  // The expected order 8, 18 holds when the codes sort as numbers; sorted as text,
                  // 18 would come first.
                  QCOMPARE(sqlValue(u"select group_concat(HPCode) from (select HPCode from THP order by HPCode)"_s),
                           u"8,18"_s);
              }};

    struct Reg
    {
        QString bidder;
        int paddle;
        // Entered and stored in the same unit, so 3 stays 3. The lots ask for 0.2 + 1 + 1 = 2.2 as
        // stored, less than this, which brings up the deposit question on saving.
        QString deposit;
    };
    for (const Reg& r : {Reg{u"华东置业有限公司"_s, 8, u"3"_s}, Reg{u"西城投资集团"_s, 18, u"3"_s}}) {
        s << Step{u"registration of %1 with paddle %2, qualification notice printed"_s.arg(r.bidder).arg(r.paddle),
                  [this, r] {
                      QTest::mouseClick(find<QToolButton>(u"SpeedButton3"_s), Qt::LeftButton);
                      QCOMPARE(m_window->currentPage(), int(TfrmMainPM::PageRegister));
                      RegistrationsPage* page = registrations();
                      QTest::mouseClick(page->cmdAddReg, Qt::LeftButton);
                      // Saving may delete the editor. The QPointer then becomes null, and the test
                      // after the save accepts either a deleted or a hidden editor.
                      QPointer<TfrmRegisterEdit> e;
                      // The registration editor is not modal, so withModal cannot find it. The
                      // search takes a visible one, because an editor from the registration before
                      // may still exist as a hidden child of the window.
                      for (TfrmRegisterEdit* open : m_window->findChildren<TfrmRegisterEdit*>())
                          if (open->isVisible())
                              e = open;
                      QVERIFY2(e && e->isVisible(), "no registration editor");
                      QVERIFY(withModal<TfrmCLientList>(
                          [&e] { QTest::mouseClick(e->cmdSelDvp, Qt::LeftButton); },
                          [r](TfrmCLientList* list) { QVERIFY(choose(list, u"Name"_s, r.bidder)); }));
                      QVERIFY(withModal<TfrmPubSelect>(
                          [&e] { click(e, u"cmdSelPub"_s); },
                          [](TfrmPubSelect* list) { QVERIFY(choose(list, u"PubCode"_s, u"2024-05"_s)); }));
                      // The paddle is given as a number and is located in the HPCode column by
                      // that value.
                      QVERIFY(withModal<TfrmHP>([&e] { QTest::mouseClick(e->cmdSelHP, Qt::LeftButton); },
                                                [r](TfrmHP* list) { QVERIFY(choose(list, u"HPCode"_s, r.paddle)); }));
                      e->EditEarnestmoney->setText(r.deposit);
                      // The deposit question (the lots ask for less), then "是否立即打印报名资格确认通知书？": Yes,
                      // the notice is generated from its template.
                      Prompt::queueAnswer(QMessageBox::Yes);
                      // Answers are used up in the order they were queued: the first Yes goes to
                      // the deposit question, the second to the print question.
                      Prompt::queueAnswer(QMessageBox::Yes);
                      // Template list and letter window both come up within the single click on
                      // cmdSave below, so both watchers have to be in place before it. The list
                      // needs no preparation and can be driven as soon as it is active.
                      ModalWhen<TfrmWordModel> pick([](TfrmWordModel*) { return true; }, &pickFirstTemplate);
                      QString notice;
                      ModalWhen<LetterWindow> letter(
                          // Generated, or stopped at a message.
                          [](LetterWindow* w) {
                              return !w->editor()->document()->isEmpty() ||
                                     Prompt::lastText() != u"是否立即打印报名资格确认通知书？"_s;
                          },
                          [this, &notice, r](LetterWindow* w) {
                              // The watcher also lets a letter through that stopped at a message.
                              // This check tells the two cases apart and puts the message in the
                              // failure.
                              QVERIFY2(!w->editor()->document()->isEmpty(), qPrintable(Prompt::lastText()));
                              notice = printToPdf(w->cmdPreview, u"notice-%1.pdf"_s.arg(r.paddle));
                              click(w, u"cmdSave"_s);
                          });
                      // Returns after both dialogs have been driven and closed, so `notice` is
                      // filled from here on.
                      QTest::mouseClick(e->cmdSave, Qt::LeftButton);
                      QVERIFY2(pick.ran() && letter.ran(), qPrintable(Prompt::lastText()));
                      QVERIFY(!e || !e->isVisible());
                      // The PDF text has had its blanks removed, so the name is squeezed as well
                      // before it is looked up.
                      QVERIFY2(notice.contains(squeezed(r.bidder)), qPrintable(notice));
                      QVERIFY2(notice.contains(u"2024-05"_s), qPrintable(notice));
                  },
                  [this, r] {
                      RowSet rs;
                      QVERIFY(
                          Db::load(rs,
                                   u"select m.ID, m.HPCode, m.Earnestmoney, m.AllPP, p.PubCode from TRegisterMain m "
                                   "join TBuy b on b.ID=m.DvpID join TPubMain p on p.ID=m.PubID where b.Name=?"_s,
                                   {r.bidder}));
                      QCOMPARE(rs.rowCount(), 1);
                      QCOMPARE(rs.value(0, 1).toInt(), r.paddle);
                      QCOMPARE(rs.value(0, 2).toDouble(), r.deposit.toDouble());
                      QCOMPARE(rs.value(0, 3).toInt(), 1);
                      // The notice is kept as a file named after the registration's id and not as
                      // a database field.
                      const QString file = Arv::appPath(u"DB/RegisterEnDoc/%1.RVF"_s.arg(rs.value(0, 0).toLongLong()));
                      QVERIFY2(QFile::exists(file), qPrintable(file));
                      // The saved letter holds its text in a form that can be searched as UTF-8,
                      // so the bidder's name can be looked up without loading the document.
                      QVERIFY(QString::fromUtf8(Seed::readFile(file)).contains(r.bidder));
                      // The page shows the registration after a fresh query; without it the grid
                      // may still hold the rows from before.
                      QTest::mouseClick(registrations()->cmdQuery, Qt::LeftButton);
                      QVERIFY(registrations()->DBGridEh6->locate(u"HPCode"_s, r.paddle));
                  }};
    }

    s << Step{u"floor: the announcement chosen, the room screen shown on screen 2"_s,
              [this] {
                  QTest::mouseClick(find<QToolButton>(u"SpeedButton4"_s), Qt::LeftButton);
                  QCOMPARE(m_window->currentPage(), int(TfrmMainPM::PageLive));
                  FloorPage* f = floor();
                  QVERIFY(withModal<TfrmPubSelect>(
                      [f] { QTest::mouseClick(f->sbSelectPub, Qt::LeftButton); },
                      [](TfrmPubSelect* list) { QVERIFY(choose(list, u"PubCode"_s, u"2024-05"_s)); }));
                  f->EditZCR->setEditText(u"张主持"_s);
                  QTest::mouseClick(f->cmdSHowXC, Qt::LeftButton);
                  auto* menu = find<QMenu>(u"PopShowXC"_s);
                  // The click opens a popup menu, which does not block like a dialog. Its
                  // appearance is checked, then it is closed and the entry is triggered directly.
                  QVERIFY(menu && menu->isVisible());
                  menu->close();
                  child<QAction>(menu, u"N12"_s)->trigger();
                  TfrmSHowModel* room = TfrmSHowModel::current();
                  // current() is null when the screen did not open; the failure then carries the
                  // message the program gave.
                  QVERIFY2(room, qPrintable(Prompt::lastText()));
                  // The test hands each update to the screen itself, after reading it.
                  room->setFolderWatch(false);
                  // With the folder watch off, the screen has to be told once to take what was
                  // already written for it.
                  room->pollDisplayWork();
              },
              [this] {
                  FloorPage* f = floor();
                  QCOMPARE(f->EditPubNo->text(), u"2024-05"_s);
                  QCOMPARE(f->DBGridEh4->rowCount(), 3);
                  TfrmSHowModel* room = TfrmSHowModel::current();
                  QCOMPARE(room->mode(), ProjectionMode::Screen2);
                  // The expected name and rectangle describe the second screen of the test
                  // display, which starts to the right of a 1280 pixel wide main screen. A change
                  // to that display setup has to be followed here.
                  QCOMPARE(room->screen()->name(), u"PROJ"_s);
                  QCOMPARE(room->geometry(), QRect(1280, 0, 1024, 768));
                  QVERIFY(m_window->projectionLink().projectionShown());
                  // The same button shows and hides the room screen, so its caption must now offer
                  // hiding it.
                  QCOMPARE(f->cmdSHowXC->text(), u"隐藏拍卖现场"_s);
              }};

    s << Step{
        u"lot L001: started, two bids by keyboard, each price on the room screen"_s,
        [this] {
            FloorPage* f = floor();
            // cmdStart works on the current row of the lot grid, so the lot is located first.
            QVERIFY(f->DBGridEh4->locate(u"ResCode"_s, u"L001"_s));
            QTest::mouseClick(f->cmdStart, Qt::LeftButton);
            DisplayUpdateRead u = takeUpdate();
            QCOMPARE(u.lotId, lotId(u"L001"_s));
            // The update carries the price in the bidding unit with thousands separators: stored
            // as 1, shown as 10,000.
            QCOMPARE(paramOf(u.lines, u"起拍价"_s), u"10,000"_s);
            // Paddle 8 at the start price, typed.
            bidByKeys(u"8"_s, u"10000"_s);
            u = takeUpdate();
            QCOMPARE(paramOf(u.lines, u"号牌"_s), u"8"_s);
            QCOMPARE(paramOf(u.lines, u"总价"_s), u"10,000"_s);
            // takeUpdate() has already made the screen poll, so the screen must hold the same
            // price as the update just read.
            QCOMPARE(paramOf(TfrmSHowModel::current()->paraList(), u"总价"_s), u"10,000"_s);
            // Paddle 18: the proposed price with the space bar, then one step up on the keypad.
            bidByKeys(u"18"_s, u" +"_s);
            u = takeUpdate();
            QCOMPARE(paramOf(u.lines, u"号牌"_s), u"18"_s);
            // Later steps build on this amount: it is stored as 1.5 and stays under the reserve of
            // 20,000.
            QCOMPARE(paramOf(u.lines, u"总价"_s), u"15,000"_s);
            QCOMPARE(paramOf(TfrmSHowModel::current()->paraList(), u"总价"_s), u"15,000"_s);
        },
        [this] {
            QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
            // Bids are listed in the order they were made, as paddle and amount in the stored
            // unit: 10,000 gives 8:1 and 15,000 gives 18:1.5. The %g format drops trailing zeros.
            QCOMPARE(
                sqlValue(u"select group_concat(HPCode || ':' || printf('%g', Total)) from (select HPCode, Total from "
                         "TSaleDetailed where ResID=? order by ID)"_s,
                         {lotId(u"L001"_s)}),
                u"8:1,18:1.5"_s);
            QCOMPARE(TfrmSHowModel::current()->currentLotId(), lotId(u"L001"_s));
            QCOMPARE(floor()->DBGridEh5->rowCount(), 2);
        }};

    s << Step{u"lot L001: hammer below the reserve, confirmed on the question"_s,
              [this] {
                  // The highest bid is 15,000 and the reserve 20,000, so the program asks before
                  // it opens the confirmation; `true` queues the Yes.
                  hammer(u"18"_s, true);
                  const DisplayUpdateRead u = takeUpdate();
                  QCOMPARE(paramOf(u.lines, u"成交价"_s), u"15,000"_s);
                  QCOMPARE(paramOf(u.lines, u"号牌"_s), u"18"_s);
              },
              [this] {
                  // The question names the reserve in yuan, 20000.00, although it is stored as 2.
                  QCOMPARE(Prompt::lastText(), u"最高报价未达到设定的保留成交价：20000.00元\n是否继续确认成交？"_s);
                  RowSet rs;
                  QVERIFY(Db::load(rs, u"select SaleType, HpCode, Total from TSaleSuccess where ResID=?"_s,
                                   {lotId(u"L001"_s)}));
                  QCOMPARE(rs.rowCount(), 1);
                  QCOMPARE(rs.value(0, 0).toInt(), 1);
                  QCOMPARE(rs.value(0, 1).toInt(), 18);
                  QCOMPARE(rs.value(0, 2).toDouble(), 1.5);
                  QCOMPARE(sqlValue(u"select SaleStu from TRes where ResCode='L001'"_s), u"1"_s);
                  // After the hammer the room screen must have changed from the bidding template
                  // to the sale template bound to this lot.
                  QCOMPARE(TfrmSHowModel::current()->currentModelId(),
                           sqlValue(u"select CJModelID from TRes where ResCode='L001'"_s).toLongLong());
                  // The lot has to be closed on the floor, since the next step starts another one.
                  QVERIFY(!floor()->lotRunning());
              }};

    s << Step{
        u"lot L002: no bid, no sale, then auctioned again and sold to paddle 8"_s,
        [this] {
            FloorPage* f = floor();
            QVERIFY(f->DBGridEh4->locate(u"ResCode"_s, u"L002"_s));
            QTest::mouseClick(f->cmdStart, Qt::LeftButton);
            takeUpdate();
            Prompt::queueAnswer(QMessageBox::Yes);
            QTest::mouseClick(f->cmdLowPrice, Qt::LeftButton);
            // Compared here and not in the check, because the later question about auctioning the
            // lot again replaces the last message.
            QCOMPARE(Prompt::lastText(), u"您确认当前拍卖无人应价或未达到保留价（流拍）吗？"_s);
            DisplayUpdateRead u = takeUpdate();
            // A no-sale has its own template. The update must name the one bound to the lot, and
            // the screen must show it.
            QCOMPARE(u.modelId, sqlValue(u"select LPModelID from TRes where ResCode='L002'"_s).toLongLong());
            QCOMPARE(TfrmSHowModel::current()->currentModelId(), u.modelId);
            QCOMPARE(sqlValue(u"select SaleStu from TRes where ResCode='L002'"_s), u"2"_s);

            // The lot stays current; "重拍" puts it back in the queue.
            QCOMPARE(f->DBGridEh4->currentValue(u"ResCode"_s).toString(), u"L002"_s);
            Prompt::queueAnswer(QMessageBox::Yes);
            QTest::mouseClick(f->cmdLPHCP, Qt::LeftButton);
            QCOMPARE(Prompt::lastText(), u"您确认选定的拍品：张大千山水立轴 要重新拍卖吗"_s);
            // Back to 0, the state of a lot that waits for its turn; the lot can then be started a
            // second time.
            QCOMPARE(sqlValue(u"select SaleStu from TRes where ResCode='L002'"_s), u"0"_s);
            QTest::mouseClick(f->cmdStart, Qt::LeftButton);
            takeUpdate();
            bidByKeys(u"8"_s, u"50000"_s);
            // The last message is still the question from before, so the bid raised none of its
            // own.
            QVERIFY2(Prompt::lastText().startsWith(u"您确认选定的拍品"_s), qPrintable(Prompt::lastText()));
            u = takeUpdate();
            QCOMPARE(paramOf(u.lines, u"总价"_s), u"50,000"_s);
            // L002 has no reserve, so no answer is queued for a reserve question.
            hammer(u"8"_s, false);
            u = takeUpdate();
            QCOMPARE(paramOf(u.lines, u"成交价"_s), u"50,000"_s);
        },
        [this] {
            // The no-sale stays on record when the lot is auctioned again: first type 2 with a
            // total of 0, then type 1 with 50,000 stored as 5.
            QCOMPARE(
                sqlValue(
                    u"select group_concat(SaleType || ':' || printf('%g', Total)) from (select SaleType, Total from "
                    "TSaleSuccess where ResID=? order by ID)"_s,
                    {lotId(u"L002"_s)}),
                u"2:0,1:5"_s);
            QCOMPARE(sqlValue(u"select SaleStu from TRes where ResCode='L002'"_s), u"1"_s);
        }};

    s << Step{u"lot L003: sold to paddle 18 at the start price"_s,
              [this] {
                  FloorPage* f = floor();
                  QVERIFY(f->DBGridEh4->locate(u"ResCode"_s, u"L003"_s));
                  QTest::mouseClick(f->cmdStart, Qt::LeftButton);
                  takeUpdate();
                  bidByKeys(u"18"_s, u"80000"_s);
                  takeUpdate();
                  hammer(u"18"_s, false);
                  // Shown as 80,000, stored as 8. Prompt::shown() stays empty in this step because
                  // the imported lot has a reserve of 0.
                  QCOMPARE(paramOf(takeUpdate().lines, u"成交价"_s), u"80,000"_s);
              },
              [] {
                  QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                  QCOMPARE(sqlValue(u"select SaleStu from TRes where ResCode='L003'"_s), u"1"_s);
              }};

    s << Step{u"results page: every result of the day listed"_s,
              [this] {
                  QTest::mouseClick(find<QToolButton>(u"SpeedButton5"_s), Qt::LeftButton);
                  QCOMPARE(m_window->currentPage(), int(TfrmMainPM::PageResult));
                  QTest::mouseClick(results()->cmdQuery, Qt::LeftButton);
              },
              [this] {
                  QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
                  // Four records for three lots: one for L001, two for L002 (the no-sale and the
                  // later sale) and one for L003.
                  QCOMPARE(results()->DBGridEh3->rowCount(), 4);
                  // Located by the record's id and not by the lot code, since a lot can have more
                  // than one result.
                  QVERIFY(results()->DBGridEh3->locate(u"ID"_s, resultId(u"L001"_s, 1)));
                  // The bids of the current record below.
                  QCOMPARE(results()->DBGridEh4->rowCount(), 2);
              }};

    s << Step{
        u"correction: the fees of L001 set by hand"_s,
        [this] {
            QVERIFY(results()->DBGridEh3->locate(u"ID"_s, resultId(u"L001"_s, 1)));
            QVERIFY(withModal<TfrmSucDataRepair>([this] { QTest::mouseClick(results()->cmdRepair, Qt::LeftButton); },
                                                 [](TfrmSucDataRepair* d) {
                                                     // The total is shown in the stored unit with four
                                                     // decimals: 15,000 yuan reads 1.5000.
                                                     QCOMPARE(d->EditTotal->text(), u"1.5000"_s);
                                                     d->EditDvpCust->setText(u"750"_s);
                                                     d->EditPrvCust->setText(u"450"_s);
                                                     d->EditTLCust->setText(u"100"_s);
                                                     QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                                                 }));
        },
        [this] {
            QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
            RowSet rs;
            QVERIFY(Db::load(rs, u"select Total, DVPCustTotal, PRVCustTotal, TLCust from TSaleSuccess where ID=?"_s,
                             {resultId(u"L001"_s, 1)}));
            QCOMPARE(rs.value(0, 0).toDouble(), 1.5);
            // The fees are stored as typed, in yuan, unlike the total in the same record. The 750
            // of the buyer appears again on the fee sheet.
            QCOMPARE(rs.value(0, 1).toDouble(), 750.0);
            QCOMPARE(rs.value(0, 2).toDouble(), 450.0);
            QCOMPARE(rs.value(0, 3).toDouble(), 100.0);
        }};

    s << Step{u"abandon: the buyer of L003 gives the lot up"_s,
              [this] {
                  QVERIFY(results()->DBGridEh3->locate(u"ID"_s, resultId(u"L003"_s, 1)));
                  // Giving up a sale asks for confirmation, so the answer is queued before the
                  // click.
                  Prompt::queueAnswer(QMessageBox::Yes);
                  QTest::mouseClick(results()->cmdGiveUp, Qt::LeftButton);
              },
              [this] {
                  QVERIFY(Prompt::lastText().startsWith(u"您确认选定成交记录放弃成交吗？"_s));
                  // After giving up, the lot has a result of type 3 and none of type 1. Later
                  // steps depend on this: L003 must be missing from both statements.
                  QVERIFY(resultId(u"L003"_s, 3) > 0);
                  QCOMPARE(resultId(u"L003"_s, 1), qint64(0));
                  // The button now offers to restore the sale, as it works in both directions on
                  // the current record.
                  QVERIFY(results()->cmdGiveUp->text().contains(u"恢复"_s));
                  // No letter for an abandoned sale.
                  QVERIFY(!results()->cmdPrintCJQR->isEnabled());
              }};

    s << Step{u"sale letter of L001: generated, saved and printed to PDF"_s,
              [this] {
                  // The step before left L003 current, so L001 has to be selected again before its
                  // letter is asked for.
                  QVERIFY(results()->DBGridEh3->locate(u"ID"_s, resultId(u"L001"_s, 1)));
                  QString text;
                  QVERIFY(withModal<LetterWindow>(
                      [this] { QTest::mouseClick(results()->cmdPrintCJQR, Qt::LeftButton); },
                      [this, &text](LetterWindow* w) {
                          // Here the letter is generated on request: the button opens the template
                          // list, and its click returns when a template has been picked. The
                          // letter can then be printed at once, without the waiting that the
                          // notice needed.
                          QVERIFY(withModal<TfrmWordModel>([w] { w->sbAutoProduct->click(); }, &pickFirstTemplate));
                          text = printToPdf(w->cmdPreview, u"sale-letter-L001.pdf"_s);
                          click(w, u"cmdSave"_s);
                      }));
                  QVERIFY2(!text.isEmpty(), "no PDF text (pdftotext missing?)");
                  // The texts come from different steps: the buyer from the client list, the lot
                  // from the catalogue and the house from the parameters. 壹万伍仟 is the sale price
                  // of 15,000 written out in capital numerals.
                  for (const QString& part :
                       {u"西城投资集团"_s, u"清乾隆青花缠枝莲纹瓶"_s, u"L001"_s, u"壹万伍仟"_s, u"西泠拍卖有限公司"_s})
                      QVERIFY2(text.contains(part), qPrintable(part + u"\n---\n"_s + text));
              },
              [this] {
                  // The file is named after the result record, not after the lot, so a lot with
                  // several results does not mix up its letters.
                  const QString file = Arv::appPath(u"DB/SaleEnDoc/%1.RVF"_s.arg(resultId(u"L001"_s, 1)));
                  QVERIFY2(QFile::exists(file), qPrintable(file));
                  QVERIFY(QString::fromUtf8(Seed::readFile(file)).contains(u"西城投资集团"_s));
              }};

    s << Step{u"fee sheet of L001: generated for the buyer, printed to PDF"_s,
              [this] {
                  QVERIFY(results()->DBGridEh3->locate(u"ID"_s, resultId(u"L001"_s, 1)));
                  // Both sides pay a fee: the sheet of the buyer.
                  Prompt::queueAnswer(QMessageBox::Yes);
                  // As with the notice, the template list and the sheet open within one click, so
                  // both watchers are created before it.
                  ModalWhen<TfrmWordModel> pick([](TfrmWordModel*) { return true; }, &pickFirstTemplate);
                  QString text;
                  ModalWhen<LetterWindow> sheet(
                      [](LetterWindow* w) { return !w->editor()->document()->isEmpty() || !Prompt::shown().isEmpty(); },
                      [this, &text](LetterWindow* w) {
                          QVERIFY2(!w->editor()->document()->isEmpty(), qPrintable(Prompt::lastText()));
                          text = printToPdf(w->cmdPreview, u"fee-sheet-L001.pdf"_s);
                          click(w, u"cmdSave"_s);
                      });
                  QTest::mouseClick(results()->cmdPrintServerCust, Qt::LeftButton);
                  QVERIFY2(pick.ran() && sheet.ran(), qPrintable(Prompt::lastText()));
                  // 750 is the buyer's fee entered in the correction step, which shows that the
                  // sheet is made from the corrected record.
                  for (const QString& part : {u"西城投资集团"_s, u"清乾隆青花缠枝莲纹瓶"_s, u"750"_s})
                      QVERIFY2(text.contains(part), qPrintable(part + u"\n---\n"_s + text));
              },
              [this] {
                  const QString file = Arv::appPath(u"DB/ServerCustDoc/%1.RVF"_s.arg(resultId(u"L001"_s, 1)));
                  QVERIFY2(QFile::exists(file), qPrintable(file));
              }};

    s << Step{u"buyer statement of paddle 18: L001 only (L003 was given up), printed to PDF"_s,
              [this] {
                  // The whole test of this step is in the action, because the text exists there
                  // and nowhere else; the check is left empty.
                  const QString text = statement(true, u"西城投资集团"_s, u"buyer-statement-18.pdf"_s);
                  // Tested before the lot names: an empty text would satisfy the test that L003 is
                  // absent, and the failure would point to the wrong cause.
                  QVERIFY2(!text.isEmpty(), "no statement PDF");
                  QVERIFY2(text.contains(u"清乾隆青花缠枝莲纹瓶"_s), qPrintable(text));
                  QVERIFY2(!text.contains(u"齐白石"_s), qPrintable(text));
              },
              [] {}};

    s << Step{u"seller statement of the consignor: the two sold lots, printed to PDF"_s,
              [this] {
                  const QString text = statement(false, u"杭州文物公司"_s, u"seller-statement.pdf"_s);
                  QVERIFY2(!text.isEmpty(), "no statement PDF");
                  // Both sold lots belong to this consignor: L001 at 15,000 and L002, which was
                  // sold in its second round.
                  for (const QString& part : {u"杭州文物公司"_s, u"清乾隆青花缠枝莲纹瓶"_s, u"张大千山水立轴"_s})
                      QVERIFY2(text.contains(part), qPrintable(part + u"\n---\n"_s + text));
                  QVERIFY2(!text.contains(u"齐白石"_s), qPrintable(text));
              },
              [] {}};

    s << Step{u"backup: the day's data written to an archive"_s,
              [this] {
                  // Taken before the archive is written, so the dump and the archive describe the
                  // same state. A step put between this one and the restore must not rely on its
                  // own changes surviving.
                  m_dumpBeforeRebuild = databaseDump();
                  m_backup = m_dir.filePath(u"Bak/2024-05-18.PMBK"_s);
                  // The folder for the archive is created first, so that saving does not depend on
                  // it being there.
                  QDir().mkpath(QFileInfo(m_backup).absolutePath());
                  Prompt::queueFile(m_backup);
                  action(u"N7"_s)->trigger();
              },
              [this] {
                  QCOMPARE(Prompt::lastText(), u"数据文件备份成功！"_s);
                  // A zip archive begins with the letters PK, so this tells a real archive from an
                  // empty or a plain file.
                  QVERIFY(Seed::readFile(m_backup).startsWith("PK"));
              }};

    s << Step{u"rebuild: the sale data gone, the program ends"_s,
              [this] {
                  // The spy must be connected before the action is triggered, or the signal would
                  // be missed.
                  QSignalSpy ending(m_window.get(), &TfrmMainPM::programEndRequested);
                  // A second driver next to withModal, since the same action also brings up a
                  // password dialog. It is confirmed as it stands, without typing anything.
                  ModalDriver<TfrmPassInput> password([](TfrmPassInput* d) { d->cmdOK->click(); });
                  QVERIFY(withModal<TfrmReBulid>([this] { action(u"N14"_s)->trigger(); },
                                                 [](TfrmReBulid* d) {
                                                     // Ticks the choice of what to rebuild; the checks
                                                     // below look at the lots and the results.
                                                     d->cmkYW->click();
                                                     Prompt::queueAnswer(QMessageBox::Yes);
                                                     d->cmdReBuild->click();
                                                 }));
                  // The request to end the program must come exactly once. The test goes on
                  // running, so the next step carries out the restart itself.
                  QCOMPARE(ending.size(), 1);
              },
              [this] {
                  QCOMPARE(Prompt::lastText(), u"系统重建完成！系统将退出，请人工重新启动本系统。"_s);
                  // The rebuild may leave the database closed because the program is about to end.
                  // It is opened again here so that the tables can be counted.
                  if (!TDM::isOpen()) {
                      QString error;
                      QVERIFY2(TDM::open(&error), qPrintable(error));
                  }
                  QCOMPARE(sqlCount(u"select count(*) from TRes"_s), qint64(0));
                  QCOMPARE(sqlCount(u"select count(*) from TSaleSuccess"_s), qint64(0));
              }};

    s << Step{u"restore: started again, the archive brings everything back"_s,
              [this] {
                  // Imitates the restart: the room screen and the old window go first, then a new
                  // window is built on the rebuilt database.
                  closeRoomScreen();
                  m_window.reset();
                  openMainWindow();
                  QSignalSpy ending(m_window.get(), &TfrmMainPM::programEndRequested);
                  ModalDriver<TfrmPassInput> password([](TfrmPassInput* d) { d->cmdOK->click(); });
                  Prompt::queueFile(m_backup);
                  action(u"N8"_s)->trigger();
                  // Checked through ran(), as the action is triggered directly and not through
                  // withModal; without the password dialog the restore has not been asked for
                  // properly.
                  QVERIFY(password.ran());
                  QCOMPARE(ending.size(), 1);
              },
              [this] {
                  if (!TDM::isOpen()) {
                      QString error;
                      QVERIFY2(TDM::open(&error), qPrintable(error));
                  }
                  const QStringList after = databaseDump();
                  // Compared before the rows, so that the loop below does not run past the end of
                  // the shorter list.
                  QCOMPARE(after.size(), m_dumpBeforeRebuild.size());
                  for (int i = 0; i < after.size(); ++i)
                      QCOMPARE(after[i], m_dumpBeforeRebuild[i]);
                  // The letters are files and not rows, so the dump does not cover them. Their
                  // names are built from ids read out of the restored database, which ties files
                  // and records together.
                  for (const QString& letter : {u"DB/SaleEnDoc/%1.RVF"_s.arg(resultId(u"L001"_s, 1)),
                                                u"DB/ServerCustDoc/%1.RVF"_s.arg(resultId(u"L001"_s, 1))})
                      QVERIFY2(QFile::exists(Arv::appPath(letter)), qPrintable(letter));
                  // Started once more, the window shows the restored day.
                  m_window.reset();
                  openMainWindow();
                  // The house's name comes from the restored parameters, so the title shows that a
                  // newly built window reads them from the database again.
                  QCOMPARE(m_window->windowTitle(), u"西泠拍卖有限公司拍卖管理系统"_s);
                  QCOMPARE(catalogue()->DBGridEh1->rowCount(), 1);
              }};
    return s;
}

ARV_GUI_TEST_MAIN(TestSaleDay)
#include "tst_saleday.moc"
