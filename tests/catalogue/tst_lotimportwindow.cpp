/*
 * Drives the lot and consignor import windows on workbooks written on the spot or loaded from
 * fixtures, then compares the database, the recorded prompts and the opened report with what the
 * sheet should give. Each scenario creates its own FreshAppFolder, seeds rows by SQL, opens a
 * workbook in the window and calls cmdImportClick. Prompts are read back from Prompt, and files
 * the program wants opened are caught by a Shell hook that fills m_opened, so nothing waits for a
 * user. Both are global and are therefore reset around every test.
 */
#include "../imports/ImportTestSupport.h"

#include "catalogue/TfrmPPLoadIn.h"
#include "catalogue/TfrmWTRLoadIn.h"
#include "common/AnsiText.h"
#include "imports/MappingGrid.h"
#include "platform/Shell.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace ImportTest;

class TestLotImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Prompt::clear();
        // Tests read messages back through Prompt::lastText(), so a prompt must not stop and wait
        // for a click.
        Prompt::setNonInteractive(true);
        m_opened.clear();
        // Returning true reports the request as handled; the target is only noted for later
        // comparison.
        Shell::setHook([this](const Shell::Request& r) {
            m_opened << r.target;
            return true;
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it is removed before the object can go away.
        Shell::setHook({});
        Prompt::clear();
    }

    // The window maps the sheet by itself, runs with its progress bar (the window's other controls
    // disabled, closing refused), and can be cancelled, keeping the lots that came in.
    void mapsRunsAndCancels()
    {
        // Declared before the window, so the window is destroyed first and the folder outlives it.
        FreshAppFolder app;
        QVERIFY(app.ok);
        QVariant pub;
        sql(QStringLiteral("Insert into TPubMain (PubCode, PubTitle) values ('P2024-01', '春季艺术品拍卖会')"), {});
        // The table held no rows before, so the highest ID is the sale just added.
        pub = TDM::GetDataBySQL(QStringLiteral("Select max(ID) from TPubMain"));
        int id = 900;
        // The IDs become 901, 902 and 903 for steps 5, 7 and 6. The first pair fixes the element
        // type, which lets the others be bare braces.
        for (const auto& [step, name] : {std::pair{5, "竞价-古玩"}, {7, "成交-古玩"}, {6, "流拍-古玩"}}) {
            sql(QStringLiteral("Insert into TFaceModel (ID, ModelName, ModelType) values (?, ?, ?)"),
                {++id, QString::fromUtf8(name), step});
            sql(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values (?, ?, ?, ?)"),
                {pub, step, id, QString::fromUtf8(name)});
        }
        sql(QStringLiteral("Insert into TExdPara (ID, UseForType, Title) values (1, 5, '古玩')"));
        int sort = 0;
        for (const auto& [name, type] : {std::pair{"面积", 1}, {"用途", 0}, {"评估日期", 2}, {"作者", 0}})
            sql(QStringLiteral("Insert into TExdParaDetail (MainID, SortIdx, PropertyName, PropertyType) "
                               "values (1, ?, ?, ?)"),
                {++sort, QString::fromUtf8(name), type});

        // A sheet long enough for the progress bar to be seen.
        QList<QVariantList> rows{{QStringLiteral("拍品编号"), QStringLiteral("拍品名称"), QStringLiteral("委托人"),
                                  QStringLiteral("竞价方式"), QStringLiteral("竞价单位"), QStringLiteral("拍品数量"),
                                  QStringLiteral("拍品单位"), QStringLiteral("起拍价"), QStringLiteral("增价幅度"),
                                  QStringLiteral("保证金"), QStringLiteral("保留价"), QStringLiteral("面积"),
                                  QStringLiteral("用途"), QStringLiteral("评估日期")}};
        // Codes are padded to four digits, G0001 to G4000, and are all different, so the second
        // run can tell which lots exist. The start price varies too: row 1 has 13.5 and row 4000
        // has 4012.5.
        for (int i = 1; i <= 4000; ++i)
            rows << QVariantList{QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("清代青花瓷瓶%1号").arg(i),
                                 QStringLiteral("杭州文物公司"),
                                 QStringLiteral("总价"),
                                 QStringLiteral("万元"),
                                 1,
                                 QStringLiteral("件"),
                                 12.5 + i,
                                 0.5,
                                 2,
                                 15,
                                 3.25,
                                 QStringLiteral("收藏"),
                                 QDate(2024, 5, 1)};
        const QString path = app.dir.filePath(QStringLiteral("春拍拍品.xlsx"));
        QVERIFY(
            writeXlsx(path, {{QStringLiteral("拍品表"), rows}, {QStringLiteral("说明"), {{QStringLiteral("说明")}}}}));

        TfrmPPLoadIn dlg(pub.toLongLong());
        dlg.show();
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cmbResType"))->currentText(), QStringLiteral("古玩字画"));
        // The template name comes from the row stored for step 5, found through the sale's ID
        // alone.
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("EditJJModelName"))->text(), QStringLiteral("竞价-古玩"));
        QVERIFY(dlg.openWorkbook(path));
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cmbTables"))->count(), 2);
        // -1 means that every basic field found its column, which the import requires.
        QCOMPARE(dlg.basicGrid()->mapping().firstUnmapped(), -1);
        const ColumnMapping& paras = dlg.indicatorGrid()->mapping();
        // The grid lists the four properties stored for the type, not the three that have a
        // heading in the sheet. 作者 stays unmapped, and unlike a basic field it does not stop the
        // import.
        QCOMPARE(paras.rowCount(), 4);
        QCOMPARE(paras.columnOf(QStringLiteral("评估日期")), QStringLiteral("评估日期"));
        QVERIFY(paras.columnOf(QStringLiteral("作者")).isEmpty());
        // Rows count from 0, so row 7 is the eighth field, and 起拍价 is also the eighth heading of
        // the sheet.
        QCOMPARE(dlg.basicGrid()->table()->item(7, 3)->text(), QStringLiteral("起拍价"));

        // Mid-run: look, try to close, then cancel.
        const QString shots = qEnvironmentVariable("ARV_GRAB_DIR");
        bool sawRun = false;
        QTimer during;
        during.setInterval(5);
        // The import runs inside cmdImportClick, so this handler gets its turn only when the
        // import lets events through.
        connect(&during, &QTimer::timeout, this, [&] {
            auto* bar = dlg.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
            // Waiting for 1000 makes sure that lots are already stored when the cancel comes,
            // which gives the lower bound checked after the run.
            if (sawRun || !bar->isVisible() || bar->value() < 1000)
                return;
            // Set before the checks, so later ticks return at once. A failing QVERIFY here leaves
            // only the lambda, not the test.
            sawRun = true;
            QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
            QVERIFY(!dlg.basicGrid()->isEnabled());
            // Pictures are saved only when ARV_GRAB_DIR is set; an ordinary run writes none.
            if (!shots.isEmpty())
                dlg.grab().save(shots + QStringLiteral("/lot-import-running.png"));
            // Both ways out are tried, the dialog's reject and the window's close, and neither may
            // hide it during a run.
            dlg.reject();
            dlg.close();
            QVERIFY(dlg.isVisible());
            dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        // The timer must be started first, because cmdImportClick returns only when the run is
        // over. It is stopped afterwards so that the second import is not cancelled.
        during.start();
        dlg.cmdImportClick();
        during.stop();
        QVERIFY(sawRun);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
        const int kept = TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRes")).toInt();
        // The exact number depends on timing, so only the range is fixed; later checks use the
        // number found.
        QVERIFY(kept >= 1000 && kept < 4000);
        // Three of the four properties have a column, so 1200 lots, for example, need 3600
        // property rows. A lot cut off halfway would break this ratio.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TResPara")).toInt(), kept * 3);
        QVERIFY2(Prompt::lastText().startsWith(QStringLiteral("导入已取消")), qPrintable(Prompt::lastText()));
        QVERIFY(Prompt::lastText().contains(QStringLiteral("导入 %1 条").arg(kept)));

        // Importing the sheet again skips what is there and brings in the rest, with the report opened.
        Prompt::clear();
        dlg.cmdImportClick();
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRes")).toInt(), 4000);
        // The list was not emptied between the runs, so a single entry also shows that the
        // cancelled run opened no report.
        QCOMPARE(m_opened, QStringList{Import::reportPath()});
        QVERIFY(Prompt::lastText().startsWith(QStringLiteral("数据导入完成！")));
        QVERIFY(Prompt::lastText().contains(QStringLiteral("跳过 %1 条").arg(kept)));
        QVERIFY(dlg.importedAny());
    }

    // Each row gets past the checks before the one it names, so the message shows which check
    // stopped the import.
    void checksInOrder_data()
    {
        QTest::addColumn<bool>("openSheet");
        QTest::addColumn<bool>("templates");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sheet") << false << true << QStringLiteral("请选择要导入的拍品数据表！");
        QTest::newRow("no template") << true << false << QStringLiteral("请选择用于交易的竞价模板！");
        QTest::newRow("key field unmapped")
            << true << true
            << QStringLiteral("第11个关键数据 保留价 没有指定对应列！\r关键数据必须指定对应列，即便是空列或0数值列！");
    }
    void checksInOrder()
    {
        QFETCH(bool, openSheet);
        QFETCH(bool, templates);
        QFETCH(QString, message);
        FreshAppFolder app;
        QVERIFY(app.ok);
        sql(QStringLiteral("Insert into TPubMain (ID, PubCode) values (1, 'P1')"));
        // The template IDs are simply the step numbers, with no TFaceModel rows behind them; that
        // is enough to get past the template check.
        if (templates)
            for (int step : {5, 6, 7})
                sql(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID) values (1, ?, ?)"), {step, step});
        TfrmPPLoadIn dlg(1);
        if (openSheet) {
            QVERIFY(dlg.openWorkbook(fixture(QStringLiteral("import.xls"))));
            // The "no template" row uses this sheet as well and still gets the template message,
            // so templates are checked before the column mapping.
            dlg.findChild<QComboBox*>(QStringLiteral("cmbTables"))->setCurrentIndex(5); // 缺列
        }
        dlg.cmdImportClick();
        QCOMPARE(Prompt::lastText(), message);
        // A refused import must leave no lot behind.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRes")), QStringLiteral("0"));
    }

    // The consignor window: a name that a bidder has is skipped and reported in tmp.txt.
    void consignorWindow()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        // UserType 0 marks the bidder; imported consignors are stored with 1.
        sql(QStringLiteral("Insert into TBuy (UserType, Name) values (0, '张三')"));
        TfrmWTRLoadIn dlg;
        QVERIFY(dlg.openWorkbook(fixture(QStringLiteral("import.ods"))));
        dlg.cmdImportClick();
        // Columns are joined with a bar, so empty fields show as adjacent bars: the five between
        // 李四's city and contact are address, postcode, bank, account and home page.
        QCOMPARE(rows(QStringLiteral("Select Name, Code, City, Address, PostCode, Bank, BankNo, HomePage, LinkName, "
                                     "SFCode, Tel, Mobile, Email from TBuy where UserType=1 order by ID")),
                 S({"杭州文物公司|WW001|浙江\\杭州|西湖路1号|310000|工商银行|6222020200112233|www.wenwu.cn|王经理|"
                    "330102198001011234|0571-88886666|13800138000|ww@wenwu.cn",
                    "李四|LS|江苏\\南京||||||李四||025-1234567||"}));
        QString report;
        QVERIFY(readAnsiTextFile(Import::reportPath(), &report));
        QCOMPARE(report, QStringLiteral("名称为：张三的委托人已经存在，该资料已经跳过！\n"));
        QCOMPARE(m_opened, QStringList{Import::reportPath()});
        QCOMPARE(Prompt::lastText(), QStringLiteral("数据导入完成！\r导入 2 条，跳过 1 条。"));
    }

    // A workbook without the template's sheet, or without one of its columns, names what is missing.
    void consignorTemplateFaults()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        const QString path = app.dir.filePath(QStringLiteral("wt.xlsx"));
        // The heading is a valid one, so only the sheet's name can cause the refusal.
        QVERIFY(writeXlsx(path, {{QStringLiteral("其他"), {{QStringLiteral("委托人名称")}}}}));
        TfrmWTRLoadIn dlg;
        QVERIFY(!dlg.openWorkbook(path));
        // Only the beginning is compared; the text after the line break is left open.
        QVERIFY(Prompt::lastText().startsWith(
            QStringLiteral("读取数据表 [委托人] 发生错误，请确认选择的文件是根据我方提供的模板编辑的！\r")));
        QVERIFY(writeXlsx(path, {{QStringLiteral("委托人"),
                                  {{QStringLiteral("委托人编码"), QStringLiteral("委托人名称")},
                                   {QStringLiteral("A"), QStringLiteral("甲")}}}}));
        // The sheet's name is enough to open the file. The missing column is noticed only when the
        // import starts, and then the complete-looking row 甲 is not stored either.
        QVERIFY(dlg.openWorkbook(path));
        dlg.cmdImportClick();
        QCOMPARE(Prompt::lastText(), QStringLiteral("没有找到关键字段：所在地区\r所在地区"));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TBuy")), QStringLiteral("0"));
        QFile bad(app.dir.filePath(QStringLiteral("bad.xls")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a workbook");
        // Closing writes the buffered bytes out before the window reads the file.
        bad.close();
        QVERIFY(!dlg.openWorkbook(bad.fileName()));
        QCOMPARE(Prompt::lastText(), QStringLiteral("确认选择的数据文件是正确的数据文件！"));
        QCOMPARE(Prompt::lastFileRequest().filter, Sheet::fileFilter());
    }

private:
    QStringList m_opened;
};

// The window classes need the QApplication that this macro creates.
QTEST_MAIN(TestLotImportWindow)
#include "tst_lotimportwindow.moc"
