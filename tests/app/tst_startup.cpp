/*
 * Runs the whole start sequence through RunArvFloor and looks at what it leaves behind: the window
 * handed back, the open or closed database, and the messages recorded by Prompt. A database that
 * cannot be used must give one message and no main window, while a good one must give a visible
 * window with the splash gone. The last test relies on the same start to have switched Qt's own
 * texts to Chinese.
 */
#include "../support/AppTestSupport.h"

#include "app/Startup.h"
#include "app/TfrmInitSys.h"
#include "app/TfrmMainPM.h"
#include "data/TDM.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unusableDatabaseEndsWithMessage_data();
    void unusableDatabaseEndsWithMessage();
    void startsMainWindowAfterSplash();
    void standardDialogsSpeakChinese();
};

namespace {
const StartOptions kQuick{{1, 1}, false};

int mainWindows()
{
    // Walks the application's top-level widgets, hidden ones included, so a main window that was
    // built but not shown would also count.
    int n = 0;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        n += qobject_cast<TfrmMainPM*>(w) ? 1 : 0;
    return n;
}
} // namespace

void TestStartup::init()
{
    Prompt::setNonInteractive(true);
    // Prompt keeps its messages in shared state. Without clearing, the message of one data row
    // would still be there in the next, and the check for exactly one would fail.
    Prompt::clear();
}

void TestStartup::unusableDatabaseEndsWithMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("database of another program") << "foreign";
}

void TestStartup::unusableDatabaseEndsWithMessage()
{
    QFETCH(QString, kind);
    TestAppFolder folder;
    // The "missing" row takes neither branch, so the folder stays as TestAppFolder made it.
    if (kind == QLatin1String("garbage")) {
        QVERIFY(folder.writeFile(TDM::databaseRelativePath(), QByteArray(4096, 'x')));
    } else if (kind == QLatin1String("foreign")) {
        {
            // The inner block ends the life of db before removeDatabase(), since Qt warns about a
            // connection that is still in use when a handle to it exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(folder.databaseFile());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (ID INTEGER)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    }

    std::unique_ptr<TfrmMainPM> window;
    // The return value is 0 here as well as after a good start, so only the window pointer tells
    // the two apart.
    QCOMPARE(RunArvFloor(kQuick, &window), 0);
    QVERIFY(!window);
    QCOMPARE(mainWindows(), 0);
    QVERIFY(!TDM::isOpen());
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Critical);
    QCOMPARE(Prompt::shown().first().text,
             QStringLiteral("请确认您的程序是否安装正确，或者没有安装MDAC数据访问组件！"));
}

void TestStartup::startsMainWindowAfterSplash()
{
    TestAppFolder folder;
    QString error;
    QVERIFY2(folder.createDatabase(&error), qPrintable(error));

    std::unique_ptr<TfrmMainPM> window;
    QCOMPARE(RunArvFloor(kQuick, &window), 0);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(TDM::isOpen());
    QVERIFY(Prompt::shown().isEmpty());
    // The splash has closed and freed itself before the main window appeared.
    const QWidgetList tops = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(tops.begin(), tops.end(), [](QWidget* w) { return qobject_cast<TfrmInitSys*>(w); }));
    // The window goes first, while the database is still open, and the connection is closed after
    // it.
    window.reset();
    TDM::close();
}

// Qt's own dialogs and buttons (file dialogs, message box buttons) are Chinese once ArvFloor starts.
void TestStartup::standardDialogsSpeakChinese()
{
    TestAppFolder folder;
    QString error;
    QVERIFY2(folder.createDatabase(&error), qPrintable(error));
    std::unique_ptr<TfrmMainPM> window;
    QCOMPARE(RunArvFloor(kQuick, &window), 0);

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Open | QDialogButtonBox::Save);
    QStringList buttons;
    // Buttons are fetched by role because the box arranges them in the platform's order, not in
    // the order given.
    for (auto b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes, QDialogButtonBox::No,
                   QDialogButtonBox::Open, QDialogButtonBox::Save})
        buttons << box.button(b)->text();
    QCOMPARE(buttons.join(u'|'), QStringLiteral("确定|取消|是(&Y)|否(&N)|打开|保存"));

    QFileDialog files(nullptr, QStringLiteral("保存Excel文件"));
    // Only Qt's own dialog has child labels to read; the names below are the object names inside
    // it.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        labels << files.findChild<QLabel*>(QLatin1String(name))->text();
    QCOMPARE(labels.join(u'|'), QStringLiteral("查找范围：|文件名称(&N)：|文件类型："));
    window.reset();
    TDM::close();
}

ARV_GUI_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
