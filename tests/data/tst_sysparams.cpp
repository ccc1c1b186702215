/*
 * Drives the parameter dialog and the in-memory parameter copy against a real TPara table. Each
 * test gets its own temporary application folder and freshly built database, so it may empty, drop
 * or lock the table without affecting the next one. A test shapes the table with plain SQL, opens
 * the dialog through ReadyData, works its widgets by object name, saves, and reads the row back
 * through Para::load. File, colour and message dialogs go through Prompt, whose answers have to be
 * queued before the click that asks for them.
 */
#include "admin/Tfrmpara.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The parameter dialog and the program-wide copy of the parameter row.
class TestSysParams : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, not once for the class.
    void init();
    void cleanup();
    void loadCopiesRowAndKeepsValuesOnEmptyTable();
    void emptyTableShowsDesignDefaultsAndSaveAppendsRow();
    void existingRowRoundTrips();
    void readErrorRefusesToOpen();
    void saveErrorKeepsDialogOpenAndPictureUntouched();

private:
    // A failing QVERIFY2 leaves only the function it stands in, so after a bad statement the
    // calling test is marked failed but continues with its next line.
    static void exec(const QString& sql)
    {
        QString error;
        QVERIFY2(Db::exec(sql, {}, &error), qPrintable(error));
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSysParams::init()
{
    // Replacing the pointer deletes the previous test's folder; cleanup has closed its database by
    // then.
    m_dir = std::make_unique<QTemporaryDir>();
    Arv::setAppDir(m_dir->path());
    QString error;
    // The file has to be built before TDM::open, which fails on a missing database instead of
    // creating one.
    QVERIFY2(buildFreshDatabase(Arv::appPath(QStringLiteral("DB/ZYDB.dat")), &error), qPrintable(error));
    QVERIFY2(TDM::open(&error), qPrintable(error));
    // Prompt and Para hold program-wide state, so a queued answer, a last message or loaded values
    // would otherwise carry over from the test before.
    Prompt::clear();
    Prompt::setNonInteractive(true);
    Para::current() = SysParams();
}

void TestSysParams::cleanup()
{
    TDM::close();
}

void TestSysParams::loadCopiesRowAndKeepsValuesOnEmptyTable()
{
    // CheckZCRInfo is set to 2 to show that load copies the number as it is; only the dialog turns
    // it into 1.
    exec(QStringLiteral("Update TPara set EntName='远东拍卖', CanUseDec=1, CheckZCRInfo=2, DefaultTLCust=150"));
    QVERIFY(Para::load());
    QCOMPARE(Para::current().EntName, QStringLiteral("远东拍卖"));
    QVERIFY(Para::current().CanUseDec);
    QCOMPARE(Para::current().CheckZCRInfo, 2);
    QCOMPARE(Para::current().DefaultTLCust, 150.0);

    // An empty table leaves whatever was loaded before.
    exec(QStringLiteral("Delete from TPara"));
    QVERIFY(!Para::load());
    QCOMPARE(Para::current().EntName, QStringLiteral("远东拍卖"));
}

void TestSysParams::emptyTableShowsDesignDefaultsAndSaveAppendsRow()
{
    exec(QStringLiteral("Delete from TPara"));
    // The shipped skins give every combo box a small minimum width of their own.
    qApp->setStyleSheet(QStringLiteral("QComboBox { min-width: 64px; }"));
    // Put back by a guard because a failing check returns early, and the style sheet belongs to
    // the whole application.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Tfrmpara dlg;
    // A missing row is no error here: the dialog opens with its defaults, whereas a missing table
    // makes it refuse.
    QVERIFY(dlg.ReadyData());
    QVERIFY(dlg.findChild<QCheckBox*>(QStringLiteral("chkSHowHisPubOnStart"))->isChecked());
    QVERIFY(dlg.findChild<QCheckBox*>(QStringLiteral("chkHintAutoBakOnClose"))->isChecked());
    auto* feeStyle = dlg.findChild<QComboBox*>(QStringLiteral("cmbServerCustStyle"));
    QCOMPARE(feeStyle->currentIndex(), 0);
    dlg.show();
    // Widths are only final once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(feeStyle->width() >= feeStyle->sizeHint().width()); // the example is not cut

    dlg.findChild<QLineEdit*>(QStringLiteral("EditEntName"))->setText(QStringLiteral("新华拍卖"));
    dlg.findChild<QLineEdit*>(QStringLiteral("EditTLCust"))->setText(QString()); // empty fee stores 0
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));

    // With no row to update, saving has to insert one; a bare update would leave the count at 0.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TPara")), QStringLiteral("1"));
    QVERIFY(Para::load());
    QCOMPARE(Para::current().EntName, QStringLiteral("新华拍卖"));
    QCOMPARE(Para::current().DefaultTLCust, 0.0);
    // Neither check box was touched, so the defaults that were merely shown are stored as well.
    QCOMPARE(Para::current().SHowHisPubOnStart, 1);
    QCOMPARE(Para::current().HintAutoBakOnClose, 1);
}

void TestSysParams::existingRowRoundTrips()
{
    exec(QStringLiteral("Update TPara set CheckZCRInfo=2, ServerCustStyle=1, UseCJZS=1, DefaultTLCust=80, "
                        "HPSelectGridColor=255, JJHPNoReg=1"));
    QImage pic(64, 48, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    const QString picFile = m_dir->filePath(QStringLiteral("back.png"));
    QVERIFY(pic.save(picFile));

    Tfrmpara dlg;
    QVERIFY(dlg.ReadyData());
    QVERIFY(dlg.findChild<QCheckBox*>(QStringLiteral("chkCheckZCRInfo"))->isChecked());
    QVERIFY(dlg.findChild<QCheckBox*>(QStringLiteral("chkJJHPNoReg"))->isChecked());
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cmbServerCustStyle"))->currentIndex(), 1);
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cmbUseCJZS"))->currentIndex(), 1);
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("EditTLCust"))->text(), QStringLiteral("80"));

    Prompt::queueFile(picFile);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSelectBack")), Qt::LeftButton);
    Prompt::queueColor(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdGridColor")), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(Tfrmpara::backgroundPath())); // nothing written before saving
    QVERIFY(dlg.SaveData());

    QVERIFY(Para::load());
    QCOMPARE(Para::current().CheckZCRInfo, 1); // a non-zero value is saved back as 1
    // The colour is stored with red in the lowest byte: 0x12 + 0x34 * 0x100 + 0x56 * 0x10000 =
    // 0x563412.
    QCOMPARE(Para::current().HPSelectGridColor, 0x563412);
    QCOMPARE(Para::current().DefaultTLCust, 80.0);
    // Loading the file proves that it decodes as a picture, not just that it exists.
    QImage saved(Tfrmpara::backgroundPath());
    QVERIFY(!saved.isNull());
}

void TestSysParams::readErrorRefusesToOpen()
{
    // Without the table the query itself fails, which is a different case from a table with no
    // rows.
    exec(QStringLiteral("Drop table TPara"));
    QVERIFY(!Tfrmpara::Execute(nullptr));
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据库发生错误！"));
}

void TestSysParams::saveErrorKeepsDialogOpenAndPictureUntouched()
{
    // The trigger aborts each update but leaves reads alone, so the dialog opens normally and only
    // the save fails.
    exec(QStringLiteral("Create trigger NoParaUpdate before update on TPara begin select raise(abort, 'locked'); end"));
    QImage pic(32, 32, QImage::Format_RGB32);
    pic.fill(Qt::red);
    const QString picFile = m_dir->filePath(QStringLiteral("red.png"));
    QVERIFY(pic.save(picFile));

    Tfrmpara dlg;
    QVERIFY(dlg.ReadyData());
    dlg.findChild<QLineEdit*>(QStringLiteral("EditEntName"))->setText(QStringLiteral("改名"));
    Prompt::queueFile(picFile);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSelectBack")), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QCOMPARE(dlg.result(), 0); // still open
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("EditEntName"))->text(), QStringLiteral("改名"));
    // The picked picture may reach its place only once the row is stored; otherwise the two would
    // disagree after a failed save.
    QVERIFY(!QFileInfo::exists(Tfrmpara::backgroundPath()));
}

QTEST_MAIN(TestSysParams)
#include "tst_sysparams.moc"
