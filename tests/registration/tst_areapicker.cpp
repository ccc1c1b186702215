/*
 * Drives the province and city picker through its own buttons and keys, then checks the result in
 * the database and in the grids. A modal box holds up the click or PickArea call that opens it, so
 * the tests first arm onNextModal with what to do in the box and then trigger it. Questions and
 * error messages go through Prompt instead: their answers are queued beforehand and their texts
 * read back afterwards. A new FreshAppFolder is built for each test, which lets the tests empty,
 * rename or block tables without disturbing one another.
 */
#include "../support/RegistrationTestSupport.h"

#include "registration/AreaData.h"
#include "registration/TfrmCustAreaSelect.h"
#include "widgets/DataGrid.h"

#include <QInputDialog>
#include <QTableView>

#include <memory>

using namespace RegTest;

namespace {
// Answers the next input box with `text` (or cancels it) and records the text it offered.
void answerInputBox(const QString& text, bool ok = true, QString* offered = nullptr)
{
    // The handler runs after this function has returned, so text, ok and the pointer are captured
    // by copy. The string behind offered belongs to the caller and must outlive the click that
    // opens the box.
    onNextModal([=](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        QVERIFY(box);
        QCOMPARE(box->labelText(), QStringLiteral("请输入新的地区名称："));
        // Must come before setTextValue, which would replace the offered text with the answer.
        if (offered)
            *offered = box->textValue();
        box->setTextValue(text);
        if (ok)
            box->accept();
        else
            box->reject();
    });
}
} // namespace

// The province/city picker: choosing, and adding, renaming and deleting cities.
class TestAreaPicker : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
    }
    void cleanup() { m_app.reset(); }

    void addRenameAndDeleteACity()
    {
        // Taken before anything is added, because the new city is expected under the next number,
        // largest + 1.
        const qint64 largest = TDM::GetDataBySQL(QStringLiteral("Select max(ID) from TCustcity")).toLongLong();
        QVERIFY(largest > 0);
        const QString before = count(QStringLiteral("TCustcity where father='130000'"));

        TfrmCustAreaSelect dlg;
        QVERIFY(dlg.ReadyData());
        auto* provinces = dlg.findChild<DataGrid*>(QStringLiteral("DBGridProvince"));
        auto* cities = dlg.findChild<DataGrid*>(QStringLiteral("DBGridCity"));
        // Names in pinyin order, not in code-point order.
        QCOMPARE(provinces->model()->value(0, QStringLiteral("province")).toString(), QStringLiteral("安徽省"));
        // Moving to a province refills the city grid. The row count below must equal the number of
        // cities whose father is 130000, the code of this province.
        QVERIFY(provinces->locate(QStringLiteral("province"), QStringLiteral("河北省")));
        QCOMPARE(QString::number(cities->rowCount()), before);

        answerInputBox(QStringLiteral("  "));
        click(&dlg, "cmdAdd"); // a blank answer adds nothing
        // The name itself would be acceptable here, so an unchanged count shows that rejecting the
        // box is what stops the insert.
        answerInputBox(QStringLiteral("新区"), false);
        click(&dlg, "cmdAdd"); // nor does a cancelled one
        QCOMPARE(count(QStringLiteral("TCustcity where father='130000'")), before);

        answerInputBox(QStringLiteral("雄安新区"));
        click(&dlg, "cmdAdd");
        RowSet rs;
        QVERIFY(Db::load(rs, QStringLiteral("Select ID, cityID, father from TCustcity where city='雄安新区'")));
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.value(0, 0).toLongLong(), largest + 1);
        QCOMPARE(rs.value(0, 1).toString(), QStringLiteral("000111"));
        QCOMPARE(rs.value(0, 2).toString(), QStringLiteral("130000"));
        // The grid must stand on the new city, since the rename and delete steps below act on the
        // current row.
        QCOMPARE(cities->currentValue(QStringLiteral("city")).toString(), QStringLiteral("雄安新区"));

        QString offered;
        answerInputBox(QStringLiteral("雄安"), true, &offered);
        click(&dlg, "cmdEdit");
        QCOMPARE(offered, QStringLiteral("雄安新区"));
        // Looked up by ID, so this also proves that renaming changes the existing row and keeps
        // its number.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select city from TCustcity where ID=?"), {largest + 1}),
                 QStringLiteral("雄安"));
        QCOMPARE(cities->currentValue(QStringLiteral("city")).toString(), QStringLiteral("雄安"));

        // Queued before the click, because the question is asked while the click is still being
        // handled.
        Prompt::queueAnswer(QMessageBox::No);
        click(&dlg, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定地区信息吗？"));
        QCOMPARE(count(QStringLiteral("TCustcity where ID=") + QString::number(largest + 1)), QStringLiteral("1"));
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&dlg, "cmdDel");
        QCOMPARE(count(QStringLiteral("TCustcity where ID=") + QString::number(largest + 1)), QStringLiteral("0"));
        QCOMPARE(QString::number(cities->rowCount()), before);
    }

    void firstCityOfAnEmptyTableGetsIdOne()
    {
        // With no rows, max(ID) is null. Numbering must then start at 1, and the second city gets
        // 1 + 1 = 2.
        sql(QStringLiteral("Delete from TCustcity"));
        qint64 id = 0;
        QVERIFY(Area::addCity(QStringLiteral("110000"), QStringLiteral("朝阳区"), &id));
        QCOMPARE(id, qint64(1));
        QVERIFY(Area::addCity(QStringLiteral("110000"), QStringLiteral("海淀区"), &id));
        QCOMPARE(id, qint64(2));
    }

    void failingWriteShowsStoreError()
    {
        // Blocks inserts but not reads: the window still loads, and the failure appears when the
        // new city is written.
        sql(QStringLiteral("Create trigger refuse_city before insert on TCustcity "
                           "begin select raise(abort, 'refused'); end"));
        TfrmCustAreaSelect dlg;
        QVERIFY(dlg.ReadyData());
        answerInputBox(QStringLiteral("新区"));
        click(&dlg, "cmdAdd");
        QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    }

    void pickReturnsProvinceBackslashCity()
    {
        onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("全国区县选择"));
            auto* provinces = w->findChild<DataGrid*>(QStringLiteral("DBGridProvince"));
            QVERIFY(provinces->locate(QStringLiteral("province"), QStringLiteral("江苏省")));
            auto* cities = w->findChild<DataGrid*>(QStringLiteral("DBGridCity"));
            QVERIFY(cities->locate(QStringLiteral("city"), QStringLiteral("无锡市")));
            // Enter in the city grid confirms the choice like a button would. The result holds one
            // backslash, doubled below only as a C++ escape.
            QTest::keyClick(cities->view(), Qt::Key_Return);
        });
        QCOMPARE(TfrmCustAreaSelect::PickArea(nullptr), QStringLiteral("江苏省\\无锡市"));

        onNextModal([](QWidget* w) { click(w, "cmdCancel"); });
        QCOMPARE(TfrmCustAreaSelect::PickArea(nullptr), QString());
    }

    void confirmWithoutCitiesDoesNothing()
    {
        sql(QStringLiteral("Delete from TCustcity"));
        onNextModal([](QWidget* w) {
            click(w, "cmdOK");
            QVERIFY(w->isVisible());
            // Confirming left the window open, so it has to be cancelled here or PickArea would
            // never return.
            click(w, "cmdCancel");
        });
        QCOMPARE(TfrmCustAreaSelect::PickArea(nullptr), QString());
    }

    void unreadableProvincesDoNotOpen()
    {
        sql(QStringLiteral("Alter table TCustprovince rename to TGone"));
        bool opened = false;
        // A guard against hanging: should the picker open after all, its event loop runs this
        // timer, which notes the fact and closes the window, so the test fails instead of
        // blocking.
        QTimer::singleShot(0, qApp, [&opened] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        QCOMPARE(TfrmCustAreaSelect::PickArea(nullptr), QString());
        QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
        QVERIFY(!opened);
        // The timer refers to the local variable opened, so it must not stay pending after this
        // test returns.
        QCoreApplication::processEvents(); // let the guard timer run now
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

QTEST_MAIN(TestAreaPicker)
#include "tst_areapicker.moc"
