// ArvFloor started on the demo house as a newcomer meets it: the four pages show the house, a sold
// lot's letter and a buyer's statement go through the print preview, and a lot of the half-sold
// announcement runs on the floor with the room's window on the second screen. With ARV_SHOT_DIR set,
// every stop is saved there as a picture and the printed documents as PDFs.

#include "../support/AppTestSupport.h"
#include "../support/ModalDriver.h"
#include "../support/PdfText.h"

#include "admin/TfrmPassInput.h"
#include "app/Startup.h"
#include "app/TfrmMainPM.h"
#include "catalogue/TfrmPPLoadIn.h"
#include "catalogue/TfrmProviderList.h"
#include "catalogue/TfrmPubSelect.h"
#include "common/AppPaths.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "demo/DemoHouse.h"
#include "documents/LetterValues.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "documents/TfrmSaleEnsureEdit.h"
#include "floor/FloorPage.h"
#include "messaging/TfrmTgtMobileEdit.h"
#include "messaging/TfrmUserCfg.h"
#include "projection/TfrmSHowModel.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmClient.h"
#include "registration/TfrmEditALinker.h"
#include "registration/TfrmExcelLoadIn.h"
#include "registration/TfrmHP.h"
#include "registration/TfrmHPEdit.h"
#include "registration/TfrmPubResSelect.h"
#include "registration/TfrmRegisterEdit.h"
#include "results/TfrmCustEditProv.h"
#include "results/TfrmJSQuery.h"
#include "results/TfrmJSQueryB.h"
#include "results/TfrmSucDataRepair.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

void shot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("ARV_SHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(QDir(dir).filePath(name));
}

qint64 pubId(const QString& code)
{
    return TDM::GetDataBySQL(QStringLiteral("Select ID from TPubMain where PubCode=?"), {code}).toLongLong();
}

// The preview on screen, then its "保存为PDF" into `pdf`; the PDF's text without blanks.
QString previewAndSave(TfrmPreviewDoc* preview, const QString& pdf, const QString& picture)
{
    QTest::qWait(50);
    shot(preview->grab().toImage(), picture);
    Prompt::queueFile(pdf);
    preview->cmdSavePdf->click();
    preview->reject();
    const QString dir = qEnvironmentVariable("ARV_SHOT_DIR");
    if (!dir.isEmpty()) {
        const QString kept = QDir(dir).filePath(QFileInfo(pdf).fileName());
        QFile::remove(kept);
        QFile::copy(pdf, kept);
    }
    QString text = pdfText(pdf);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The cells of a grid's column whose text is wider than the column shows.
QStringList cutCells(const DataGrid* grid, const char* field)
{
    QStringList out;
    const int c = grid->model()->columnOf(QLatin1String(field));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString text = grid->model()->index(r, c).data().toString();
        if (grid->view()->fontMetrics().horizontalAdvance(text) + 8 > grid->columnWidth(c))
            out << text;
    }
    return out;
}

// The titles of the grid's columns that do not end inside its viewport.
QStringList columnsOutOfView(const DataGrid* grid)
{
    QStringList out;
    const QHeaderView* header = grid->view()->horizontalHeader();
    for (int c : grid->visibleColumns())
        if (header->sectionViewportPosition(c) + header->sectionSize(c) > grid->view()->viewport()->width())
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Whether the window manager's title bar, beside its buttons, has room for the caption the platform
// shows (the window's title, " — " and the house's name).
bool titleFits(const QWidget* window)
{
    const QString caption =
        window->windowTitle() + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
    return window->fontMetrics().horizontalAdvance(caption) + 60 <= window->width();
}

} // namespace

class TestDemoTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesShowTheHouse();
    void aSoldLotsLetterInThePreview();
    void aBuyersStatementInThePreview();
    void resultAndAdminWindowsShowWholeTexts();
    void aLotRunsWithTheRoomWatching();
    void listsAndEditorsShowTheHouse();
    void choosersShowWholeNames();
    void greyedControlsSayWhatEnablesThem();
    void aMessageBoxShowsItsWholeCaption();

private:
    void showPage(const char* button);
    DataGrid* grid(QWidget* page, const char* name) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TfrmMainPM> m_window;
    QString m_year;
};

void TestDemoTour::initTestCase()
{
    Prompt::setNonInteractive(true);
    QVERIFY(m_dir.isValid());
    const QString demo = m_dir.filePath(QStringLiteral("demo"));
    QString error;
    QCOMPARE(Demo::layoutDemoFolder(demo, QStringLiteral(ARV_DIST_DIR), QStringLiteral(ARV_DEMO_HOUSE),
                                    QDate::currentDate(), &error),
             Demo::FolderResult::Built);
    m_year = QString::number(QDate::currentDate().year());
    Arv::setAppDir(demo);
    QCOMPARE(RunArvFloor({{1, 1}, false}, &m_window), 0);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDemoTour::cleanupTestCase()
{
    if (TfrmSHowModel* room = TfrmSHowModel::current())
        room->close();
    m_window.reset();
    TDM::close();
}

void TestDemoTour::showPage(const char* button)
{
    auto* b = m_window->findChild<QToolButton*>(QLatin1String(button));
    QVERIFY(b);
    b->click();
    QTest::qWait(50);
}

DataGrid* TestDemoTour::grid(QWidget* page, const char* name) const
{
    return page ? page->findChild<DataGrid*>(QLatin1String(name)) : nullptr;
}

void TestDemoTour::pagesShowTheHouse()
{
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("钱塘嘉诚拍卖有限公司")));
    showPage("cmdPMInput");
    DataGrid* pubs = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    DataGrid* lots = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh2"));
    QVERIFY(pubs && lots);
    QCOMPARE(pubs->rowCount(), 2);
    QVERIFY(lots->rowCount() >= 18);
    shot(m_window->grab().toImage(), QStringLiteral("page0-catalogue.png"));
    // Maximised on a 1280 × 800 screen, every lot column is in view, a quantity such as "33350.00" and
    // a unit such as "平方米" whole.
    const QSize before = m_window->size();
    m_window->resize(1280, 770);
    QTest::qWait(50);
    QCOMPARE(columnsOutOfView(lots), QStringList());
    for (const char* field : {"Qty", "Unit"})
        QCOMPARE(cutCells(lots, field), QStringList());
    m_window->resize(before);

    showPage("SpeedButton5");
    QWidget* results = m_window->findChild<QWidget*>(QStringLiteral("TabSheet7"));
    DataGrid* sales = grid(results ? results : m_window.get(), "DBGridEh3");
    QVERIFY(sales);
    QVERIFY2(sales->rowCount() >= 8, qPrintable(QString::number(sales->rowCount())));
    QCOMPARE(cutCells(sales, "ResCode"), QStringList());
    shot(m_window->grab().toImage(), QStringLiteral("page2-results.png"));
    // Maximised at 1280 × 800, the whole result row is in view down to "成交时间", also with the
    // vertical scroll bar a longer list brings; the bill number, lot code and time show whole.
    m_window->resize(1280, 770);
    sales->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTest::qWait(50);
    QCOMPARE(columnsOutOfView(sales), QStringList());
    for (const char* field : {"BillID", "PubCode", "ResCode", "Total", "OcrTime"})
        QCOMPARE(cutCells(sales, field), QStringList());
    // Below it, the selected lot's bids name the supervising office whole.
    DataGrid* bids = grid(results ? results : m_window.get(), "DBGridEh4");
    QVERIFY(bids && bids->rowCount() >= 1);
    QCOMPARE(columnsOutOfView(bids), QStringList());
    for (const char* field : {"OcrTime", "JDJG"})
        QCOMPARE(cutCells(bids, field), QStringList());
    sales->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_window->resize(before);

    showPage("SpeedButton3");
    DataGrid* regs = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh6"));
    QVERIFY(regs);
    QVERIFY(regs->rowCount() >= 25); // the deposits not yet refunded
    shot(m_window->grab().toImage(), QStringLiteral("page3-registrations.png"));
}

void TestDemoTour::aSoldLotsLetterInThePreview()
{
    QVERIFY2(!pdfToTextTool().isEmpty(), "pdftotext missing: scripts/install-deps installs poppler-utils");
    showPage("SpeedButton5");
    auto* sales = m_window->findChild<DataGrid*>(QStringLiteral("DBGridEh3"));
    QVERIFY(sales);
    // The morning's first lot, the Qianlong vase, sold to paddle 3.
    QVERIFY(
        sales->locate(QStringLiteral("ResCode"), QString(QStringLiteral("JC") + m_year + QStringLiteral("-18-001"))));
    const QString billId = sales->currentValue(QStringLiteral("BillID")).toString();
    const Money total = Money::wanOrZero(sales->currentValue(QStringLiteral("Total")).toDouble());

    QString window, text;
    ModalDriver<TfrmPreviewDoc> previewDriver([&](TfrmPreviewDoc* preview) {
        text = previewAndSave(preview, m_dir.filePath(QStringLiteral("sale-letter.pdf")),
                              QStringLiteral("letter-preview.png"));
    });
    // The results page opens the saved letter as it is; nothing is generated.
    ModalDriver<TfrmSaleEnsureEdit> letterDriver([&](TfrmSaleEnsureEdit* letter) {
        QTest::qWait(50);
        window = letter->editor()->document()->toPlainText();
        shot(letter->grab().toImage(), QStringLiteral("letter-window.png"));
        letter->cmdPreview->click();
        letter->reject();
    });
    auto* open = m_window->findChild<QPushButton*>(QStringLiteral("cmdPrintCJQR"));
    QVERIFY(open);
    open->click();
    QVERIFY(letterDriver.ran());
    QVERIFY2(window.contains(QStringLiteral("交易单号：") + billId), qPrintable(window));
    QVERIFY(previewDriver.ran());
    QVERIFY2(text.contains(QStringLiteral("成交确认书")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("（竞买号牌：3）")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("大写总价") + LetterValues::capitalYuan(total)), qPrintable(text));
}

void TestDemoTour::aBuyersStatementInThePreview()
{
    const QString code = QStringLiteral("JC") + m_year + QStringLiteral("-18");
    const qint64 pub = pubId(code);
    // The buyer with the most lots of the morning.
    RowSet best;
    QVERIFY(Db::load(best,
                     QStringLiteral("Select S.HpCode, B.Name, count(*) from TSaleSuccess S join TBuy B on B.ID=S.DvpID "
                                    "where S.PubID=? and S.SaleType=1 group by S.HpCode, B.Name "
                                    "order by count(*) desc, S.HpCode limit 1"),
                     {pub}));
    QVERIFY(!best.isEmpty());
    const int paddle = best.value(0, 0).toInt();
    const QString buyer = best.value(0, 1).toString();

    QString text;
    int lots = 0;
    QStringList cut; // lot codes and buyer names (a company's is long) are read whole
    ModalDriver<TfrmPreviewDoc> previewDriver([&](TfrmPreviewDoc* preview) {
        text = previewAndSave(preview, m_dir.filePath(QStringLiteral("buyer-statement.pdf")),
                              QStringLiteral("statement-preview.png"));
    });
    ModalDriver<TfrmJSQuery> statementDriver([&](TfrmJSQuery* w) {
        w->choosePub(pub, code, QStringLiteral("钱塘嘉诚") + m_year + QStringLiteral("秋季艺术品及机动车拍卖会"));
        if (w->DBGridEh1->locate(QStringLiteral("HPCode"), paddle)) {
            lots = w->DBGridEh2->rowCount();
            cut << cutCells(w->DBGridEh1, "DvpName") << cutCells(w->DBGridEh2, "ResCode")
                << cutCells(w->DBGridEh2, "DvpName");
            QTest::qWait(50);
            shot(w->grab().toImage(), QStringLiteral("statement-window.png"));
            w->cmdPrint->click();
        }
        w->reject();
    });
    showPage("SpeedButton10");
    QVERIFY(statementDriver.ran());
    QCOMPARE(lots, best.value(0, 2).toInt());
    QCOMPARE(cut, QStringList());
    QVERIFY(previewDriver.ran());
    QVERIFY2(text.contains(QStringLiteral("买受人结算单")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("买受人：") + buyer), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("竞买号牌：") + QString::number(paddle)), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("[<")));
    // Each lot code stands on one line of the statement, not broken over two.
    RowSet codes;
    QVERIFY(Db::load(codes,
                     QStringLiteral("Select R.ResCode from TSaleSuccess S join TRes R on R.ID=S.ResID "
                                    "where S.PubID=? and S.SaleType=1 and S.HpCode=?"),
                     {pub, paddle}));
    const QString raw = pdfText(m_dir.filePath(QStringLiteral("buyer-statement.pdf")));
    for (int r = 0; r < codes.rowCount(); ++r)
        QVERIFY2(raw.contains(codes.value(r, 0).toString()), qPrintable(raw));
}

void TestDemoTour::resultAndAdminWindowsShowWholeTexts()
{
    const QString code = QStringLiteral("JC") + m_year + QStringLiteral("-18");
    TfrmJSQueryB seller(m_window.get());
    seller.choosePub(pubId(code), code,
                     QStringLiteral("钱塘嘉诚") + m_year + QStringLiteral("秋季艺术品及机动车拍卖会"));
    // At the size it opens with, and with the scroll bar of a consignor with many lots, the row reaches
    // "结算金额" and a company consignor's name is whole.
    seller.DBGridEh2->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    seller.show();
    QTest::qWait(50);
    QVERIFY(seller.DBGridEh1->rowCount() >= 2);
    QCOMPARE(cutCells(seller.DBGridEh1, "Name"), QStringList());
    QVERIFY(seller.DBGridEh2->rowCount() >= 1);
    QCOMPARE(columnsOutOfView(seller.DBGridEh2), QStringList());
    shot(seller.grab().toImage(), QStringLiteral("seller-settlement.png"));
    seller.close();

    // The small dialogs of correction, fees, SMS and password are wide enough for their whole caption.
    TfrmSucDataRepair repair(m_window.get());
    TfrmCustEditProv fees(m_window.get());
    TfrmUserCfg smsAccount(m_window.get());
    TfrmTgtMobileEdit mobiles(m_dir.filePath(QStringLiteral("mobiles.txt")), m_window.get());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&repair, &fees, &smsAccount, &mobiles}) {
        dialog->show();
        QVERIFY2(titleFits(dialog), qPrintable(dialog->windowTitle()));
        dialog->close();
    }
    bool passwordFits = false;
    ModalDriver<TfrmPassInput> password([&passwordFits](TfrmPassInput* dlg) {
        passwordFits = titleFits(dlg);
        dlg->reject();
    });
    QString typed;
    QVERIFY(!TfrmPassInput::Execute(m_window.get(), QStringLiteral("请输入管理密码"),
                                    QStringLiteral("请输入管理密码："), typed));
    QVERIFY(password.ran());
    QVERIFY(passwordFits);
}

void TestDemoTour::aLotRunsWithTheRoomWatching()
{
    showPage("SpeedButton4");
    auto* floor = m_window->findChild<FloorPage*>();
    QVERIFY(floor);
    const QString code = QStringLiteral("JC") + m_year + QStringLiteral("-18");
    floor->choosePub(pubId(code), code, QStringLiteral("秋季艺术品及机动车拍卖会"));
    // The first lot still waiting: the Mercedes, after the morning's eleven.
    const QString lotCode = code + QStringLiteral("-012");
    const qint64 lotId =
        TDM::GetDataBySQL(QStringLiteral("Select ID from TRes where ResCode=?"), {lotCode}).toLongLong();
    QVERIFY(floor->DBGridEh4->locate(QStringLiteral("ID"), lotId));
    QTest::qWait(20);
    shot(m_window->grab().toImage(), QStringLiteral("page1-floor.png"));

    QAction* toRoom = m_window->findChild<QAction*>(QStringLiteral("N12"));
    QVERIFY(toRoom);
    toRoom->trigger();
    QTRY_VERIFY(TfrmSHowModel::current());
    TfrmSHowModel* room = TfrmSHowModel::current();
    QCOMPARE(room->screen()->name(), QStringLiteral("PROJ"));

    // The people of the morning's sale come back from the pick lists; the vehicles' ladder steps the price.
    for (QComboBox* people : {floor->EditZCR, floor->EditPMZC, floor->EditJDR, floor->EditJDJG}) {
        QVERIFY(people->count() > 0);
        people->setCurrentIndex(0);
    }
    const int ladder = floor->cmbDyJJGZ->findText(QStringLiteral("机动车阶梯（元）"));
    QVERIFY(ladder > 0);
    floor->cmbDyJJGZ->setCurrentIndex(ladder);
    floor->cmbDyJJGZClick();
    QTest::mouseClick(floor->cmdStart, Qt::LeftButton);
    for (const char* paddle : {"19", "7", "19", "12"}) {
        floor->cmbHP->setEditText(QLatin1String(paddle));
        floor->EditPrice->setText(floor->EditNext->text());
        floor->sbPubClick();
    }
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TSaleDetailed where ResID=?"), {lotId}),
             QStringLiteral("4"));
    QCOMPARE(
        TDM::GetDataBySQL(QStringLiteral("Select Max(Total) from TSaleDetailed where ResID=?"), {lotId}).toDouble(),
        19.4); // the first at 186,000 + 2,000 yuan, then three steps of 2,000
    // The room shows the latest paddle once its poll has taken the update.
    QTRY_VERIFY(room->paraList().contains(QStringLiteral("[<号牌>]=12")));
    QTRY_VERIFY(QDir(Arv::appPath(QStringLiteral("DisplayWork"))).entryList(QDir::Files).isEmpty());
    QTest::qWait(100);

    const QImage desk = m_window->grab().toImage();
    const QImage projection = room->grab().toImage();
    shot(desk, QStringLiteral("page1-floor-running.png"));
    shot(projection, QStringLiteral("projection.png"));
    // The two screens as they stand side by side.
    QImage both(desk.width() + projection.width(), qMax(desk.height(), projection.height()), QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter p(&both);
    p.drawImage(0, 0, desk);
    p.drawImage(desk.width(), 0, projection);
    p.end();
    shot(both, QStringLiteral("floor-and-projection.png"));
}

void TestDemoTour::listsAndEditorsShowTheHouse()
{
    // Maximised on a 1280 × 800 screen the consignor and bidder lists show every column, a mail
    // address, a Hong Kong seat ("香港特别行政区\\香港特别行政区") and a web address whole.
    TfrmProviderList providers(false, m_window.get());
    QVERIFY(providers.ReadyData());
    providers.resize(1280, 770);
    providers.show();
    QTest::qWait(50);
    auto* providerGrid = providers.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(columnsOutOfView(providerGrid), QStringList());
    for (const char* field : {"Name", "SFCode", "Address", "Tel", "Mobile", "Email"})
        QVERIFY2(cutCells(providerGrid, field).isEmpty(),
                 qPrintable(cutCells(providerGrid, field).join(QLatin1Char('|'))));
    shot(providers.grab().toImage(), QStringLiteral("consignors.png"));
    providers.close();

    TfrmCLientList bidders(TfrmCLientList::Mode::Manage, m_window.get());
    QVERIFY(bidders.ReadyData());
    bidders.resize(1280, 770);
    bidders.show();
    QTest::qWait(50);
    auto* bidderGrid = bidders.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QCOMPARE(columnsOutOfView(bidderGrid), QStringList());
    for (const char* field : {"Name", "City", "Address", "HomePage"})
        QVERIFY2(cutCells(bidderGrid, field).isEmpty(), qPrintable(cutCells(bidderGrid, field).join(QLatin1Char('|'))));
    bidders.close();

    // A company's contacts at the editor's own size: duty and mail address whole, every column in view.
    TfrmClient bidder(m_window.get());
    const qint64 company = TDM::GetDataBySQL(QStringLiteral("Select ID from TBuy where Name=?"),
                                             {QStringLiteral("杭州云栖文化投资有限公司")})
                               .toLongLong();
    QVERIFY(bidder.ReadyData(company));
    bidder.show();
    QTest::qWait(50);
    auto* contacts = bidder.findChild<DataGrid*>(QStringLiteral("DBGridLinker"));
    QVERIFY(contacts->rowCount() >= 2);
    QCOMPARE(columnsOutOfView(contacts), QStringList());
    for (const char* field : {"Name", "Duty", "SFCode", "Email", "WorkTel", "Mobile"})
        QVERIFY2(cutCells(contacts, field).isEmpty(), qPrintable(cutCells(contacts, field).join(QLatin1Char('|'))));
    shot(bidder.grab().toImage(), QStringLiteral("bidder-editor.png"));
    bidder.close();

    // The small editors are wide enough for their whole caption.
    TfrmHPEdit paddle(m_window.get());
    QVERIFY(paddle.ReadyData(TDM::GetDataBySQL(QStringLiteral("Select min(ID) from THP")).toLongLong()));
    QCOMPARE(paddle.windowTitle(), QStringLiteral("查看/修改竞价牌号信息"));
    paddle.show();
    QVERIFY(titleFits(&paddle));
    paddle.close();
    TfrmEditALinker contact(m_window.get());
    contact.show();
    QVERIFY(titleFits(&contact));
    contact.close();

    // The lot import's template pickers show their ellipsis, not a dot.
    TfrmPPLoadIn import(pubId(QStringLiteral("JC") + m_year + QStringLiteral("-19")));
    import.show();
    QTest::qWait(50);
    for (const char* name : {"EditJJModelNamePick", "EditCJModelNamePick", "EditLPModelNamePick"}) {
        auto* pick = import.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(pick && pick->width() >= pick->sizeHint().width(), name);
    }
}

void TestDemoTour::choosersShowWholeNames()
{
    // The registration editor's announcement chooser: "…国有建设用地使用权及房产拍卖会公告" whole.
    TfrmPubSelect pubs(m_window.get());
    QVERIFY(pubs.ReadyData());
    pubs.show();
    QTest::qWait(50);
    auto* pubGrid = pubs.findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
    QVERIFY(pubGrid && pubGrid->rowCount() == 2);
    QCOMPARE(columnsOutOfView(pubGrid), QStringList());
    QCOMPARE(cutCells(pubGrid, "PubTitle"), QStringList());
    pubs.close();

    // Its lot chooser: a land lot's full name such as "下沙M1-12地块国有建设用地使用权（按单价竞价）".
    const QString landSale = QStringLiteral("JC") + m_year + QStringLiteral("-19");
    TfrmPubResSelect lots(landSale, m_window.get());
    QVERIFY(lots.ReadyData(pubId(landSale), {}));
    lots.show();
    QTest::qWait(50);
    QTableWidget* table = lots.DBGridEh1;
    QVERIFY(table->rowCount() >= 18);
    int nameColumn = -1;
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c)->text() == QStringLiteral("拍品名称"))
            nameColumn = c;
    QVERIFY(nameColumn >= 0);
    QStringList cut;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString name = table->item(r, nameColumn)->text();
        if (table->fontMetrics().horizontalAdvance(name) + 8 > table->columnWidth(nameColumn))
            cut << name;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('|'))));
}

void TestDemoTour::greyedControlsSayWhatEnablesThem()
{
    // Each greyed control carries a hint; once enabled the hint goes.
    TfrmClient bidder(m_window.get());
    QVERIFY(
        bidder.ReadyData(TDM::GetDataBySQL(QStringLiteral("Select min(ID) from TBuy where AreaClass=0")).toLongLong()));
    auto* area = bidder.findChild<QPushButton*>(QStringLiteral("cmdSelectArea"));
    QVERIFY(area && !area->isEnabled());
    QVERIFY(area->toolTip().contains(QStringLiteral("其他省市")));
    bidder.findChild<QComboBox*>(QStringLiteral("cmbAreaClass"))->setCurrentIndex(1);
    QVERIFY(area->isEnabled());
    QCOMPARE(area->toolTip(), QString());

    TfrmExcelLoadIn paddles(m_window.get());
    paddles.show();
    auto* import = paddles.findChild<QPushButton*>(QStringLiteral("cmdImport"));
    QVERIFY(import && !import->isEnabled());
    QVERIFY(import->toolTip().contains(QStringLiteral("选择来源Excel数据")));
    QVERIFY(paddles.openWorkbook(QDir(Arv::appDir()).filePath(QStringLiteral("BasicExcel/号牌导入模板.xlsx"))));
    QVERIFY(import->isEnabled());
    QCOMPARE(import->toolTip(), QString());

    TfrmHP picker(TfrmHP::Mode::Pick, pubId(QStringLiteral("JC") + m_year + QStringLiteral("-19")), m_window.get());
    auto* stockImport = picker.findChild<QPushButton*>(QStringLiteral("cmdImport"));
    QVERIFY(stockImport && !stockImport->isEnabled());
    QVERIFY(stockImport->toolTip().contains(QStringLiteral("号牌基本信息")));

    TfrmRegisterEdit registration(m_window.get());
    QVERIFY(registration.ReadyData(-1));
    auto* allLots = registration.findChild<QCheckBox*>(QStringLiteral("chkAllPP"));
    auto* lotBox = registration.findChild<QGroupBox*>(QStringLiteral("GroupBoxRes"));
    QVERIFY(allLots && lotBox);
    allLots->setChecked(true);
    QVERIFY(!lotBox->isEnabled());
    QVERIFY(lotBox->toolTip().contains(QStringLiteral("参与所有拍品竞价")));
    allLots->setChecked(false);
    QVERIFY(lotBox->isEnabled());
    QCOMPARE(lotBox->toolTip(), QString());
}

void TestDemoTour::aMessageBoxShowsItsWholeCaption()
{
    // A short question ("提示" plus the house's name in the title bar) is as wide as its caption.
    Prompt::setNonInteractive(false);
    int width = 0;
    int wanted = 0;
    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        QTest::qWait(20);
        width = box->width();
        wanted = Prompt::titleBarWidth(box);
        box->reject();
    });
    Prompt::question(m_window.get(), QStringLiteral("您确认退出吗，可能有数据还没有保存？"));
    Prompt::setNonInteractive(true);
    QVERIFY(driver.ran());
    QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
}

ARV_GUI_TEST_MAIN(TestDemoTour)
#include "tst_demotour.moc"
