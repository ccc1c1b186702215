/*
 * Runs the imports of registrations, bidders and paddles on workbooks, most of them fixtures, and
 * compares the rows written and the report lines with fixed expectations. Some tests hand a sheet
 * straight to the import's run function and examine the Outcome; others go through the import
 * window, which adds the report file, the closing message and the state of its controls. Clock,
 * Prompt and Shell are global, so init fixes them before each test and cleanup restores the clock
 * and the shell hook afterwards.
 */
#include "../imports/ImportTestSupport.h"

#include "common/AnsiText.h"
#include "common/Clock.h"
#include "imports/MappingGrid.h"
#include "imports/PartyImport.h"
#include "platform/Shell.h"
#include "registration/PaddleImport.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationImport.h"
#include "registration/TfrmExcelLoadIn.h"
#include "registration/TfrmHP.h"
#include "registration/TfrmRegisterLoadIn.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QPushButton>

using namespace ImportTest;

class TestImportRegistration : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Fixes the month, which the expected registration numbers carry as 202401.
        Clock::set(QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // Takes requests to open something, such as the finished report, and claims success, so
        // that no outside program starts.
        Shell::setHook([](const Shell::Request&) { return true; });
    }
    void cleanup()
    {
        Clock::reset();
        Shell::setHook({});
        // Called for its effect, with the result dropped: a change flag raised in one test must
        // not be seen by the next.
        Registration::takeRegistrationsChanged();
    }

    void registrations_data()
    {
        QTest::addColumn<QString>("file");
        // The three formats hold the same data and must give identical results.
        for (const char* f : {"import.xls", "import.xlsx", "import.ods"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // Bidders and paddles are made with their registration; a row without a paddle or with a paddle
    // the announcement has given out already is skipped without making anything.
    void registrations()
    {
        QFETCH(QString, file);
        FreshAppFolder app;
        QVERIFY(app.ok);
        // The ID is set by hand so that PubID can be expected as 7.
        sql(QStringLiteral("Insert into TPubMain (ID, PubCode) values (7, 'P2024-01')"));
        const Sheet::Table t = table(fixture(file), RegistrationImport::sheetName());
        const Import::Outcome out = RegistrationImport::run(t);
        QVERIFY2(!out.failed(), qPrintable(out.error));
        QCOMPARE(out.imported, 2);
        QCOMPARE(out.report, S({"第3行 竞价号牌为空，该报名信息已经跳过！",
                                "第4行 竞价号牌101已经被公告P2024-01的其他报名使用，该报名信息已经跳过！"}));
        // The rows helper joins the columns with a bar. The two lines also show that an unknown
        // name gets its bidder made with UserType 0 and initials as code, 王五 giving WW.
        QCOMPARE(rows(QStringLiteral("Select R.BillID, R.PubID, B.Name, B.Code, B.UserType, R.PubNo, R.HPCode, "
                                     "R.Earnestmoney, R.AllPP, R.BZJStu, R.ZGQRPrinted, R.CanBuy from TRegisterMain R "
                                     "join TBuy B on B.ID=R.DvpID order by R.ID")),
                 S({"BM202401-0001|7|王五|WW|0|P2024-01|101|5|1|0|0|1",
                    "BM202401-0099|7|新客户|XKH|0|P2024-01|102|2.5|1|0|0|1"}));
        // Paddle 101 is listed once although a second row asked for it, and both paddles are
        // marked as used.
        QCOMPARE(rows(QStringLiteral("Select HPCode, UseStu from THP order by HPCode")), S({"101|1", "102|1"}));
        // The two skipped rows have left no bidder behind.
        QCOMPARE(rows(QStringLiteral("Select Name from TBuy order by ID")), S({"王五", "新客户"}));
        QVERIFY(Registration::takeRegistrationsChanged());

        // Again: nothing new, the imported rows reported as existing.
        const Import::Outcome again = RegistrationImport::run(t);
        QCOMPARE(again.imported, 0);
        // On the second run the rows imported before are themselves refused. Just the first two
        // report lines are compared here; the count below covers the rest.
        QCOMPARE(again.report.mid(0, 2), S({"第1行 指定竞买人对应公告P2024-01的报名信息已经存在！",
                                            "第2行 指定竞买人对应公告P2024-01的报名信息已经存在！"}));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRegisterMain")), QStringLiteral("2"));
    }

    void announcementCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("unknown") << QStringLiteral("P9")
                                 << S({"第2行 公告号P9在本系统中不存在，请首先建立公告/批次！",
                                       "请将数据文件重新整理后再导入！"});
        // The code is in TPubMain twice, hence the 2 in the message. Rows are counted without the
        // header, so the faulty second data row is 第2行.
        QTest::newRow("two announcements share it")
            << QStringLiteral("DUP")
            << S({"第2行 公告号DUP对应2个公告/批次，无法确定报名的公告，请先修改重复的公告号！",
                  "请将数据文件重新整理后再导入！"});
    }
    // One row naming no single announcement stops the import before anything is written.
    void announcementCheck()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, report);
        FreshAppFolder app;
        QVERIFY(app.ok);
        sql(QStringLiteral("Insert into TPubMain (PubCode) values ('P1'), ('DUP'), ('DUP')"));
        const QString path = app.dir.filePath(QStringLiteral("r.xlsx"));
        // The first row names the valid announcement P1. It has to stay unwritten too, which shows
        // that the whole sheet is checked before the first insert.
        QVERIFY(writeXlsx(path, {{QStringLiteral("报名表"),
                                  {{QStringLiteral("报名编号"), QStringLiteral("竞买人名称"), QStringLiteral("公告号"),
                                    QStringLiteral("缴纳保证金_万"), QStringLiteral("竞价号牌")},
                                   {QVariant(), QStringLiteral("甲"), QStringLiteral("P1"), 1, 1},
                                   {QVariant(), QStringLiteral("乙"), code, 1, 2}}}}));
        const Import::Outcome out = RegistrationImport::run(table(path, QStringLiteral("报名表")));
        QVERIFY(out.rejected);
        QCOMPARE(out.report, report);
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TBuy")), QStringLiteral("0"));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from THP")), QStringLiteral("0"));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRegisterMain")), QStringLiteral("0"));
    }

    // The window writes and opens the report, sets the page's flag and closes itself.
    void registrationWindow()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        sql(QStringLiteral("Insert into TPubMain (ID, PubCode) values (7, 'P2024-01')"));
        TfrmRegisterLoadIn dlg;
        dlg.show();
        QVERIFY(dlg.openWorkbook(fixture(QStringLiteral("import.xlsx"))));
        // Called directly in place of a button click. The import takes place inside the call, so
        // the window is already closed on return.
        dlg.cmdImportClick();
        QVERIFY(!dlg.isVisible());
        // The same four rows as in the registrations test: two imported and two skipped.
        QCOMPARE(Prompt::lastText(), QStringLiteral("数据导入完成！\r导入 2 条，跳过 2 条。"));
        QVERIFY(QFile::exists(Import::reportPath()));
        QVERIFY(Registration::registrationsChanged());
    }

    // Bidders come with one contact holding the contact columns; a consignor's name is an existing bidder.
    void bidders()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        sql(QStringLiteral("Insert into TBuy (UserType, Name) values (1, '赵六')"));
        const Import::Outcome out = PartyImport::run(
            table(fixture(QStringLiteral("import.xls")), QStringLiteral("竞买人")), PartyImport::bidders());
        // Of the two names in the sheet, 赵六 is already in TBuy. The lookup goes by name whatever
        // the UserType, so that row is skipped.
        QCOMPARE(out.imported, 1);
        QCOMPARE(out.report, S({"名称为：赵六的竞买人已经存在，该资料已经跳过！"}));
        QCOMPARE(
            rows(QStringLiteral("Select UserType, Code, City, Address, PostCode, Bank, BankNo, LinkName, SFCode, Tel, "
                                "Mobile, Email from TBuy where Name='王五'")),
            S({"0|WW|浙江\\杭州|解放路3号|310001|建设银行|6227001234567890|王五|330102199002023456|0571-12345678|"
               "13700000001|ww5@example.cn"}));
        // Joined through MainID, so the contact is found only if it was saved under the new
        // bidder's ID.
        QCOMPARE(
            rows(QStringLiteral("Select L.Name, L.Address, L.PostCode, L.SFCode, L.WorkTel, L.Mobile, L.Email from "
                                "TBuyLinker L join TBuy B on B.ID=L.MainID where B.Name='王五'")),
            S({"王五|解放路3号|310001|330102199002023456|0571-12345678|13700000001|ww5@example.cn"}));
    }

    // The paddle window is reached from the paddle list; stock numbers are passed over, a cell that is
    // no number is reported, the closing message counts both.
    void paddles()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        // Paddle 103 is in stock and unused. It must still be 103|0 after the import, so an
        // existing paddle is not overwritten.
        sql(QStringLiteral("Insert into THP (HPCode, UseStu) values (103, 0)"));
        TfrmHP list(TfrmHP::Mode::Manage);
        QVERIFY(list.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
        TfrmExcelLoadIn dlg;
        QVERIFY(dlg.openWorkbook(fixture(QStringLiteral("import.ods"))));
        dlg.findChild<QComboBox*>(QStringLiteral("cmbTables"))->setCurrentIndex(4); // 号牌
        // Choosing the sheet has already matched the column to HPCode, without any mapping by
        // hand.
        QCOMPARE(dlg.mappingGrid()->mapping().columnOf(QStringLiteral("HPCode")), QStringLiteral("广告牌编码"));
        dlg.cmdImportClick();
        QCOMPARE(rows(QStringLiteral("Select HPCode, UseStu from THP order by HPCode")),
                 S({"101|1", "102|1", "103|0"}));
        // Three rows are skipped, but the report below has one line: the unreadable number is
        // reported, while the other two are passed over silently.
        QCOMPARE(Prompt::lastText(),
                 QStringLiteral("导入数据结束，请在基本信息\\号牌管理中查看！\r导入 2 条，跳过 3 条。"));
        QString report;
        QVERIFY(readAnsiTextFile(Import::reportPath(), &report));
        QCOMPARE(report, QStringLiteral("第5行 广告牌编码“十”不是有效的号牌号码，该行已经跳过！\n"));
        // The button is disabled after a run, which is why the repeat below calls
        // PaddleImport::run directly with the same sheet, index 4, and the same mapping.
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
        // Twice adds nothing.
        const Import::Outcome again = PaddleImport::run(*dlg.workbook().sheet(4), dlg.mappingGrid()->mapping());
        QCOMPARE(again.imported, 0);
    }
};

QTEST_MAIN(TestImportRegistration)
#include "tst_importregistration.moc"
