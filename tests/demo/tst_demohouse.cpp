/*
 * Builds the demo application folder once from the house description and checks its database,
 * pictures and letters against one another. initTestCase lays the folder out, makes it the
 * program's application folder and opens the connection that the reading tests share. Those tests
 * change nothing, so they look at the same data. The last two functions close the connection and
 * call the layout again: first on folders that already exist, then with a house file damaged in
 * one place per data row.
 */
#include "common/AppPaths.h"
#include "data/CurrentResult.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "demo/DemoHouse.h"
#include "documents/LetterFiles.h"
#include "documents/LetterValues.h"
#include "documents/RichTextDocument.h"
#include "results/FeeCalculator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Given to the layout in place of the clock, so sale times and letter dates come out the same on
// each run. Dates written out in the checks below depend on it.
const QDate kToday(2025, 10, 18);

QString houseFile()
{
    // The macro has to be defined by the build as a string literal, as QStringLiteral accepts
    // nothing else; the same goes for the one in distDir.
    return QStringLiteral(ARV_DEMO_HOUSE);
}

QString distDir()
{
    return QStringLiteral(ARV_DIST_DIR);
}

// Reads any whole number, and is used for IDs and paddle numbers as well as counts. No row and a
// failed query both end as 0, which is why looked-up IDs are checked to be above 0 before use.
qint64 count(const QString& sql, const SqlParams& params = {})
{
    return TDM::GetDataBySQL(sql, params).toLongLong();
}

QByteArray fileHash(const QString& path)
{
    // An unreadable file gives an empty array, so it can never pass for a file with content.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

using Kind = LetterTemplates::Kind;

// The text of a record's letter, spaces and line breaks dropped; empty unless the file is there, is a
// stored document and carries this very row's stamp (an unstamped file would open for any row).
QString letterText(Kind kind, qint64 id)
{
    QFile file(LetterFiles::path(kind, id));
    const QString stamp = LetterFiles::recordStamp(kind, id);
    // The stamp is searched in the raw file, in the escaped form it has inside an attribute, so a
    // stamp with a quote or an ampersand still matches.
    if (stamp.isEmpty() || !file.open(QIODevice::ReadOnly) ||
        !QString::fromUtf8(file.readAll()).contains(QStringLiteral("content=\"") + stamp.toHtmlEscaped() + u'"'))
        return {};
    QTextDocument doc;
    if (LetterFiles::load(doc, kind, id, stamp) != LetterFiles::Load::Loaded)
        return {};
    QString text = doc.toPlainText();
    // With all white space gone, a label and its value can be matched as one string even when the
    // letter sets them in different cells or lines.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

qint64 filesIn(Kind kind)
{
    // Counts files under any name, so a letter written for the wrong row shows up as a surplus. A
    // folder that does not exist counts as 0.
    return QDir(LetterFiles::folder(kind)).entryList(QDir::Files).size();
}

} // namespace

class TestDemoHouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void houseHasItsParts();
    void picturesAndDocumentsExist();
    void halfSoldAnnouncementHasFloorResults();
    void soldLotsHaveTheirLetters();
    void registrationsOfTheSaleHaveTheirNotices();
    void registrationsCarryDeposits();
    void existingFolderIsKept();
    void faultyHouseFileLeavesNothing_data();
    void faultyHouseFileLeavesNothing();

private:
    // Holds the demo and the folders the tests put beside it; it is deleted with the test object,
    // after cleanupTestCase has closed the database.
    QTemporaryDir m_dir;
    // Path of the demo without a trailing slash. The folder must not exist before the first layout
    // call, or the result would not be Built.
    QString m_demo;
};

void TestDemoHouse::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_demo = m_dir.filePath(QStringLiteral("demo"));
    QString error;
    QCOMPARE(Demo::layoutDemoFolder(m_demo, distDir(), houseFile(), kToday, &error), Demo::FolderResult::Built);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The working folder beside the target has to be gone after a success, just as after the
    // failures tested further down.
    QVERIFY(!QFileInfo::exists(m_demo + QStringLiteral(".building")));
    // The folder is an application folder of its own: what the build lays out is there too.
    for (const char* f : {"Img/Skin.Skn", "Help/Help.htm", "DB/ModelFile/1.TXT", "DB/HPSelectBack/HPSelectBack.JPG"})
        QVERIFY2(QFileInfo::exists(m_demo + QLatin1Char('/') + QLatin1String(f)), f);
    // The database path is resolved against the application folder, so this has to come before the
    // open.
    Arv::setAppDir(m_demo);
    QVERIFY2(TDM::open(&error), qPrintable(error));
}

void TestDemoHouse::cleanupTestCase()
{
    TDM::close();
}

void TestDemoHouse::houseHasItsParts()
{
    RowSet check;
    // SQLite answers with the single row "ok" when the file is sound, and with a list of problems
    // otherwise.
    QVERIFY(Db::load(check, QStringLiteral("PRAGMA integrity_check")));
    QCOMPARE(check.value(0, 0).toString(), QStringLiteral("ok"));

    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select EntName from TPara")), QStringLiteral("钱塘嘉诚拍卖有限公司"));
    QCOMPARE(count(QStringLiteral("Select count(*) from TPubMain")), 2);
    QCOMPARE(count(QStringLiteral("Select count(*) from TRes")), 40);
    QVERIFY(count(QStringLiteral("Select count(distinct ResType) from TRes")) >= 6);
    // UserType divides TBuy: 0 marks the bidders, 1 the consignors that a lot's ProvID refers to.
    QCOMPARE(count(QStringLiteral("Select count(*) from TBuy where UserType=0")), 30);
    QVERIFY(count(QStringLiteral("Select count(*) from TBuy where UserType=1")) >= 5);
    // Every bidder has a contact; every lot names a consignor.
    QCOMPARE(count(QStringLiteral("Select count(*) from TBuy B where UserType=0 and not exists "
                                  "(Select 1 from TBuyLinker L where L.MainID=B.ID)")),
             0);
    QCOMPARE(count(QStringLiteral("Select count(*) from TRes R where not exists "
                                  "(Select 1 from TBuy B where B.ID=R.ProvID and B.UserType=1)")),
             0);
    QVERIFY(count(QStringLiteral("Select count(*) from THP where UseStu=1")) >= 30);
    // Fee bands for every type a lot has, a ladder with bands, the exchange rates.
    QCOMPARE(count(QStringLiteral("Select count(*) from (Select distinct ResType from TRes) T where not exists "
                                  "(Select 1 from TCastRate C where C.ResType=T.ResType)")),
             0);
    QVERIFY(count(QStringLiteral("Select count(*) from TDTJJJT")) >= 2);
    // The helper returns 0 for a failed query, so a value above 0 also shows that the table, the
    // column and a row are there.
    QVERIFY(TDM::GetFltDataBySQL(QStringLiteral("USD from TWHBL")) > 0);
    // Indicators: categories with definitions, lots with values, the formula filled in.
    QVERIFY(count(QStringLiteral("Select count(*) from TExdParaDetail")) >= 10);
    QVERIFY(count(QStringLiteral("Select count(*) from TCalcField")) >= 1);
    // Compared as text, so the two decimals count: a value stored as 99507.1 would fail.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select P.ParaValue from TResPara P join TRes R on R.ID=P.ResID "
                                              "where R.ResCode='JC2025-19-001' and P.ParaName='计容建筑面积'")),
             QStringLiteral("99507.10"));
    // A template for every stage of both announcements, the lots on their stage templates.
    QCOMPARE(count(QStringLiteral("Select count(*) from (Select MainID from TPubModel group by MainID "
                                  "having count(distinct UseStep)=9)")),
             2);
    // Matches on announcement as well as stage, so a lot that points to the other announcement's
    // template is counted as an error.
    QCOMPARE(count(QStringLiteral("Select count(*) from TRes R where not exists (Select 1 from TPubModel M where "
                                  "M.MainID=R.PubID and M.UseStep=5 and M.ModelID=R.JJModelID)")),
             0);
    for (const QString& stage : {QStringLiteral("1"), QStringLiteral("8")}) {
        // Both announcements have a template for the stage but only one value comes back, so one
        // template per stage is sampled, with its text and its picture.
        const QString id = TDM::GetDataBySQL(QStringLiteral("Select ModelID from TPubModel where UseStep=") + stage);
        QVERIFY(QFileInfo::exists(Arv::appPath(QStringLiteral("DB/ModelFile/") + id + QStringLiteral(".TXT"))));
        QVERIFY(QFileInfo::exists(Arv::appPath(QStringLiteral("DB/ModelFile/") + id + QStringLiteral(".JPG"))));
    }
    // The sale of the past leaves no hand-off file for the room.
    QVERIFY(QDir(Arv::appPath(QStringLiteral("DisplayWork"))).entryList(QDir::Files).isEmpty());
}

void TestDemoHouse::picturesAndDocumentsExist()
{
    RowSet files;
    QVERIFY(Db::load(files, QStringLiteral("Select FileName, FJType from TResFJ")));
    // The same figure as the number of lots; that each lot really has its main picture is checked
    // separately below.
    QVERIFY(files.rowCount() >= 40);
    int documents = 0;
    for (int r = 0; r < files.rowCount(); ++r) {
        const QString path = Arv::appPath(QStringLiteral("DB/FJImage/") + files.value(r, 0).toString());
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // FJType 0 is a picture, anything else a rich text document.
        if (files.value(r, 1).toInt() == 0) {
            const QImage picture(path);
            // A file that cannot be decoded gives a null image of size 0 x 0, so this covers
            // damaged pictures as well as wrong sizes.
            QCOMPARE(picture.size(), QSize(1024, 768));
        } else {
            ++documents;
            QTextDocument doc;
            QVERIFY(RichDocument::loadFile(doc, path));
            // Either word will do, because the stored documents have different subjects.
            QVERIFY(doc.toPlainText().contains(QStringLiteral("须知")) ||
                    doc.toPlainText().contains(QStringLiteral("赏瓶")));
            QFile stored(path);
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QVERIFY(stored.readAll().contains("data:image/")); // one file is the whole document
        }
    }
    QVERIFY(documents >= 1);
    // Exactly one main picture per lot.
    QCOMPARE(count(QStringLiteral("Select count(*) from TRes R where (Select count(*) from TResFJ F where "
                                  "F.MainID=R.ID and F.AsMainMap=1) <> 1")),
             0);
    // The pictures differ: drawn per lot, not one picture copied.
    QSet<QByteArray> distinct;
    for (int r = 0; r < files.rowCount(); ++r)
        distinct.insert(fileHash(Arv::appPath(QStringLiteral("DB/FJImage/") + files.value(r, 0).toString())));
    // The documents are in the set too, so no two attachments of either sort may have the same
    // bytes. Unreadable files would all share the empty hash and lower the count.
    QCOMPARE(distinct.size(), files.rowCount());
}

void TestDemoHouse::halfSoldAnnouncementHasFloorResults()
{
    const qint64 pubId = count(QStringLiteral("Select ID from TPubMain where PubCode='JC2025-18'"));
    QVERIFY(pubId > 0);
    const qint64 lots = count(QStringLiteral("Select count(*) from TRes where PubID=?"), {pubId});
    // SaleStu 0 is a lot not yet called, 1 a sold lot and 2 a lot that ended without a sale.
    const qint64 ended =
        count(QStringLiteral("Select count(*) from TRes where PubID=? and SaleStu in (1, 2)"), {pubId});
    // Between one third and two thirds, in whole numbers to avoid rounding: of 20 lots, 7 to 13
    // may have ended, as 7 * 3 = 21 reaches 20 and 13 * 3 = 39 stays within 40.
    QVERIFY(ended * 3 >= lots && ended * 3 <= lots * 2); // about half
    QVERIFY(count(QStringLiteral("Select count(*) from TRes where PubID=? and SaleStu=0"), {pubId}) > 0);
    // The other announcement is still to come.
    QCOMPARE(count(QStringLiteral("Select count(*) from TSaleSuccess S join TPubMain P on P.ID=S.PubID "
                                  "where P.PubCode='JC2025-19'")),
             0);

    RowSet sold;
    // The order matters beyond the loop: the sale codes are collected in it and compared with
    // their sorted order at the end.
    QVERIFY(Db::load(sold,
                     QStringLiteral("Select ID, ResType, ServerCust, SaleStu from TRes where PubID=? and "
                                    "SaleStu in (1, 2) order by PMSort"),
                     {pubId}));
    QStringList billIds;
    int sales = 0;
    for (int r = 0; r < sold.rowCount(); ++r) {
        const qint64 lotId = sold.value(r, 0).toLongLong();
        std::optional<SaleResult> result;
        // The return value tells whether the read worked, the optional whether there is a result;
        // a read can succeed and find nothing, so both are checked.
        QVERIFY(CurrentResult::newest(lotId, result));
        QVERIFY(result);
        // Taken before the branch because a lot that ended without a sale uses up a number as
        // well.
        billIds << result->BillID;
        QVERIFY(QRegularExpression(QStringLiteral("^2025-\\d{4}$")).match(result->BillID).hasMatch());
        if (sold.value(r, 3).toInt() == 2) {
            QCOMPARE(result->SaleType, int(SaleKind::NoSale));
            continue;
        }
        ++sales;
        QCOMPARE(result->SaleType, int(SaleKind::Sold));
        // The winner is the lot's latest bid, and the fees are those of the fee bands.
        QCOMPARE(result->HpCode, int(count(QStringLiteral("Select HPCode from TSaleDetailed where ResID=? "
                                                          "order by OcrOrder desc limit 1"),
                                           {lotId})));
        QVERIFY(result->DvpID > 0);
        // Worked out again from the stored lot type, hammer total and the lot's own ServerCust,
        // then compared with what the build wrote into the result.
        const ResultFees fees =
            ComputeResultFees(sold.value(r, 1).toInt(), result->Total, Money::yuanOrZero(sold.value(r, 2).toDouble()));
        // Without this, a lot type that no fee band matched could pass by comparing zero with
        // zero.
        QVERIFY(fees.DVPCustTotal > Money());
        QCOMPARE(result->DVPCustTotal, fees.DVPCustTotal);
        QCOMPARE(result->PRVCustTotal, fees.PRVCustTotal);
        QCOMPARE(result->BXCust, fees.BXCust);
        QCOMPARE(result->TLCust, fees.TLCust);
        // The first ten characters are the date, here 2025-10-18; the time of day is left open.
        QCOMPARE(result->OcrTime.left(10), kToday.toString(Qt::ISODate));
    }
    QVERIFY(sales >= 5);
    // Sale codes as the floor hands them out: one sequence, in the order the lots ended.
    QStringList sorted = billIds;
    // Sorting as text gives number order only because the serial always has four digits: 2025-0009
    // comes before 2025-0010.
    sorted.sort();
    QCOMPARE(billIds, sorted);
    // Sorting leaves duplicates side by side and would not show them, so uniqueness needs a check
    // of its own.
    QCOMPARE(QSet<QString>(billIds.begin(), billIds.end()).size(), billIds.size());
    QCOMPARE(billIds.first(), QStringLiteral("2025-0001"));
    // Every bid came from a paddle registered for the announcement.
    QCOMPARE(count(QStringLiteral("Select count(*) from TSaleDetailed D where not exists (Select 1 from "
                                  "TRegisterMain R where R.PubID=D.PubID and R.HPCode=D.HPCode and R.DvpID=D.DvpID)")),
             0);
}

void TestDemoHouse::soldLotsHaveTheirLetters()
{
    const qint64 pubId = count(QStringLiteral("Select ID from TPubMain where PubCode='JC2025-18'"));
    RowSet lots;
    // Takes all lots of the announcement, ended or not, and lets currentSale decide which ones
    // count as sold.
    QVERIFY(Db::load(lots, QStringLiteral("Select ID from TRes where PubID=? order by PMSort"), {pubId}));
    int sold = 0;
    for (int r = 0; r < lots.rowCount(); ++r) {
        std::optional<SaleResult> sale;
        QVERIFY(CurrentResult::currentSale(lots.value(r, 0).toLongLong(), sale));
        if (!sale)
            continue;
        ++sold;
        const QString paddle = QString::number(sale->HpCode);
        const QString buyer = TDM::GetDataBySQL(QStringLiteral("Select Name from TBuy where ID=?"), {sale->DvpID});

        // Sale letters are filed under the ID of the sale row, not that of the lot.
        const QString letter = letterText(Kind::Sale, sale->ID);
        QVERIFY2(!letter.isEmpty(), qPrintable(sale->ResCode));
        // "[<" opens a field mark of the template; one left in the text means that a field was not
        // filled.
        QVERIFY2(!letter.contains(QStringLiteral("[<")), qPrintable(letter));
        QVERIFY2(letter.contains(QStringLiteral("交易单号：") + sale->BillID), qPrintable(letter));
        QVERIFY2(letter.contains(buyer + QStringLiteral("（竞买号牌：") + paddle + u'）'), qPrintable(letter));
        QVERIFY2(letter.contains(QStringLiteral("大写总价") + LetterValues::capitalYuan(sale->Total)),
                 qPrintable(letter));
        // Printed at the desk after the hammer, the contract due ten days on, as the window proposes.
        QVERIFY(letter.contains(QStringLiteral("竞得人应于2025年10月28日前")));

        // The results page's highest-bid letter is the latest bid's: the winner's paddle and amount.
        RowSet bids;
        // Row 0 is the latest bid, with the higher ID deciding between equal OcrOrder values. The
        // loop at the end relies on this when it treats the rows from 1 on as outbid.
        QVERIFY(Db::load(bids,
                         QStringLiteral("Select ID, HPCode, Total from TSaleDetailed where ResID=? "
                                        "order by OcrOrder desc, ID desc"),
                         {sale->ResID}));
        QVERIFY(bids.rowCount() > 0);
        // Ties the two letters together: the paddle of the latest bid has to be the one in the
        // sale result.
        QCOMPARE(bids.value(0, 1).toInt(), sale->HpCode);
        const QString bid = letterText(Kind::HighestBid, bids.value(0, 0).toLongLong());
        QVERIFY2(!bid.isEmpty(), qPrintable(sale->ResCode));
        QVERIFY2(!bid.contains(QStringLiteral("[<")), qPrintable(bid));
        QVERIFY2(bid.contains(QStringLiteral("竞买号牌为") + paddle + QStringLiteral("的竞买人") + buyer),
                 qPrintable(bid));
        QVERIFY2(bid.contains(sale->ResCode), qPrintable(bid));
        // Only the latest bid has a letter.
        for (int b = 1; b < bids.rowCount(); ++b)
            QVERIFY(!QFileInfo::exists(LetterFiles::path(Kind::HighestBid, bids.value(b, 0).toLongLong())));
    }
    // Guards against a loop that skipped each lot and so checked nothing.
    QVERIFY(sold >= 5);
    // Exactly the sold lots have letters: none for a passed lot, none for the sale still to come.
    QCOMPARE(filesIn(Kind::Sale), sold);
    QCOMPARE(filesIn(Kind::HighestBid), sold);
    // Service fee letters are not among the three kinds the demo makes.
    QCOMPARE(filesIn(Kind::ServiceFee), 0);
}

void TestDemoHouse::registrationsOfTheSaleHaveTheirNotices()
{
    RowSet regs;
    // The values are read by position below, so the order of the selected columns must stay in
    // step with the indexes 0 to 6.
    QVERIFY(Db::load(regs,
                     QStringLiteral("Select R.ID, R.BillID, R.HPCode, R.RegTime, R.ZGQRPrinted, P.PubCode, B.Name from "
                                    "TRegisterMain R join TPubMain P on P.ID=R.PubID join TBuy B on B.ID=R.DvpID")));
    int notices = 0;
    for (int r = 0; r < regs.rowCount(); ++r) {
        const qint64 id = regs.value(r, 0).toLongLong();
        if (regs.value(r, 5).toString() != u"JC2025-18") {
            // The land sale's notices are still to be printed at the desk.
            QVERIFY(!QFileInfo::exists(LetterFiles::path(Kind::Qualification, id)));
            // The printed flag and the file go together: no notice on disk, flag 0; notice on
            // disk, flag 1.
            QCOMPARE(regs.value(r, 4).toInt(), 0);
            continue;
        }
        ++notices;
        const QString notice = letterText(Kind::Qualification, id);
        QVERIFY2(!notice.isEmpty(), qPrintable(regs.value(r, 1).toString()));
        QVERIFY2(!notice.contains(QStringLiteral("[<")), qPrintable(notice));
        QVERIFY2(notice.startsWith(QStringLiteral("钱塘嘉诚拍卖有限公司")), qPrintable(notice));
        QVERIFY2(notice.contains(regs.value(r, 6).toString() + u'：'), qPrintable(notice));
        // The next label is part of the searched text to pin the whole number down; without it
        // paddle 1 would also be found in a notice for paddle 12.
        QVERIFY2(notice.contains(QStringLiteral("竞买号牌") + regs.value(r, 2).toString() + QStringLiteral("拍品类型")),
                 qPrintable(notice));
        QVERIFY(notice.contains(QStringLiteral("拍卖地点嘉诚大厦三楼拍卖厅")));
        // Dated the day it was handed over, right after the registration; printed through the preview.
        const QDate taken =
            QDateTime::fromString(regs.value(r, 3).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
        // The expected date is the registration's own day and not kToday, since bidders register
        // ahead of the sale.
        QVERIFY2(notice.endsWith(LetterValues::shortDate(taken)), qPrintable(notice));
        QCOMPARE(regs.value(r, 4).toInt(), 1);
    }
    // The number of registrations for JC2025-18 in the house file; adding one there means changing
    // it here.
    QCOMPARE(notices, 20);
    QCOMPARE(filesIn(Kind::Qualification), notices);
}

void TestDemoHouse::registrationsCarryDeposits()
{
    RowSet regs;
    QVERIFY(Db::load(regs, QStringLiteral("Select BillID, Earnestmoney, AllPP, ID from TRegisterMain")));
    QVERIFY(regs.rowCount() >= 30);
    const QRegularExpression number(QStringLiteral("^BM\\d{6}-\\d{4}$"));
    for (int r = 0; r < regs.rowCount(); ++r) {
        QVERIFY2(number.match(regs.value(r, 0).toString()).hasMatch(), qPrintable(regs.value(r, 0).toString()));
        QVERIFY(regs.value(r, 1).toDouble() > 0);
        // With AllPP at 0 a registration has to name its lots in TRegisterResDetail; with any
        // other value no such rows are asked for.
        if (regs.value(r, 2).toInt() == 0)
            QVERIFY(count(QStringLiteral("Select count(*) from TRegisterResDetail where MainID=?"),
                          {regs.value(r, 3)}) > 0);
    }
    // Numbers run with the calendar, across both announcements, as the desk hands them out.
    RowSet byTime;
    QVERIFY(Db::load(byTime, QStringLiteral("Select BillID from TRegisterMain order by RegTime, ID")));
    // Each number is compared with the one before it, as text, which works because the pattern
    // above fixes the length. The strict comparison also rules out duplicates.
    for (int r = 1; r < byTime.rowCount(); ++r)
        QVERIFY2(byTime.value(r - 1, 0).toString() < byTime.value(r, 0).toString(),
                 qPrintable(byTime.value(r, 0).toString()));
    // The next three checks ask for at least one row of each special case, so a house in which all
    // registrations look alike does not pass.
    QVERIFY(count(QStringLiteral("Select count(*) from TRegisterMain where BZJStu=1")) >= 1);
    QVERIFY(count(QStringLiteral("Select count(*) from TRegisterMain where CanBuy=0")) >= 1);
    QVERIFY(count(QStringLiteral("Select count(*) from TRegisterUnionDetail")) >= 1);
}

void TestDemoHouse::existingFolderIsKept()
{
    const QString db = m_demo + QStringLiteral("/DB/ZYDB.dat");
    // The layout needs the program's connection for itself, and the hash should be taken of a file
    // nobody has open.
    TDM::close();
    const QByteArray before = fileHash(db);
    QString error;
    // Same arguments as the first build, but the database is already there, so the answer is Kept
    // and the file stays identical to the byte.
    QCOMPARE(Demo::layoutDemoFolder(m_demo, distDir(), houseFile(), kToday, &error), Demo::FolderResult::Kept);
    QCOMPARE(fileHash(db), before);
    // The layout call does not stand in for this: the connection closed above is opened again here
    // for the rest of the run.
    QVERIFY(TDM::open(&error));

    // A folder without a database is not the demo's to fill: it is refused and left alone.
    const QString other = m_dir.filePath(QStringLiteral("other"));
    // Only a subfolder and no database: the folder counts as someone else's and has to survive the
    // refusal.
    QVERIFY(QDir().mkpath(other + QStringLiteral("/mine")));
    QCOMPARE(Demo::layoutDemoFolder(other, distDir(), houseFile(), kToday, &error), Demo::FolderResult::Failed);
    QVERIFY(error.contains(QStringLiteral("holds no database")));
    QVERIFY(QFileInfo::exists(other + QStringLiteral("/mine")));
}

void TestDemoHouse::faultyHouseFileLeavesNothing_data()
{
    // "fault" picks the change made to the house file, "message" is a part of the error text that
    // the change has to cause. The messages name the lot or entry concerned, so an error from some
    // other place does not pass.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("syntax") << "syntax"
                            << "at byte";
    QTest::newRow("unknown consignor") << "consignor"
                                       << "lot JC2025-18-001: no consignor WT99";
    QTest::newRow("unknown indicator") << "indicator"
                                       << "no indicator named 重量克数";
    QTest::newRow("sale below the reserve") << "reserve"
                                            << "sale of lot JC2025-18-002: no sale (below the reserve)";
    QTest::newRow("unregistered paddle") << "paddle"
                                         << "sale of lot JC2025-18-001, paddle 55";
    QTest::newRow("unknown letter")
        << "letter"
        << "letters of JC2025-18: the demo makes 最高报价确认书、成交确认书、竞买资格确认书, "
           "not \"中标通知书\"";
}

void TestDemoHouse::faultyHouseFileLeavesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TDM::close(); // the layout works on the program's connection
    QFile f(houseFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    if (fault == u"syntax") {
        // Done on the raw bytes, because a parsed document could not hold a syntax error. The
        // stray brace in front of the key closes the object too early.
        bytes.insert(bytes.indexOf("\"feeBands\""), "}");
    } else {
        // Qt's JSON getters return copies, so changes to these objects do not reach the house
        // until they are put back.
        QJsonObject house = QJsonDocument::fromJson(bytes).object();
        QJsonArray pubs = house.value(QStringLiteral("announcements")).toArray();
        QJsonObject pub = pubs.at(0).toObject();
        QJsonArray lots = pub.value(QStringLiteral("lots")).toArray();
        QJsonObject first = lots.at(0).toObject();
        QJsonObject second = lots.at(1).toObject();
        if (fault == u"consignor")
            first.insert(QStringLiteral("consignor"), QStringLiteral("WT99"));
        if (fault == u"indicator")
            first.insert(QStringLiteral("indicators"), QJsonObject{{QStringLiteral("重量克数"), QStringLiteral("1")}});
        // Lifts the reserve above what the lot's bids reach, so the sale described in the file can
        // no longer take place.
        if (fault == u"reserve")
            second.insert(QStringLiteral("reserve"), 900000);
        // The first name is valid and the second is not, so the check has to go through the list
        // and not stop at its first entry.
        if (fault == u"letter")
            pub.insert(QStringLiteral("letters"),
                       QJsonArray{QStringLiteral("成交确认书"), QStringLiteral("中标通知书")});
        // Replaces the lot's sale with two bids: paddle 3 comes first, and the build has to stop
        // at paddle 55, which is not registered.
        if (fault == u"paddle")
            first.insert(QStringLiteral("sale"), QJsonObject{{QStringLiteral("bids"), QJsonArray{3, 55}},
                                                             {QStringLiteral("end"), QStringLiteral("sold")}});
        // Written back from the inside out: lots into the array, the array into the announcement,
        // that into its list and the list into the house. Leaving out one step would lose the
        // fault, and the build would succeed.
        lots[0] = first;
        lots[1] = second;
        pub.insert(QStringLiteral("lots"), lots);
        pubs[0] = pub;
        house.insert(QStringLiteral("announcements"), pubs);
        bytes = QJsonDocument(house).toJson();
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("house.json"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    // Closing flushes the buffer; until then the layout might read an incomplete file.
    out.close();

    const QString demo = dir.filePath(QStringLiteral("demo"));
    QString error;
    QCOMPARE(Demo::layoutDemoFolder(demo, distDir(), file, kToday, &error), Demo::FolderResult::Failed);
    QVERIFY2(error.contains(message), qPrintable(error));
    // A failed build leaves neither the target nor the working folder, so a later attempt starts
    // from nothing.
    QVERIFY(!QFileInfo::exists(demo));
    QVERIFY(!QFileInfo::exists(demo + QStringLiteral(".building")));
    // The program-wide folder and connection are as they were.
    QCOMPARE(Arv::appDir(), m_demo + QLatin1Char('/'));
}

QTEST_MAIN(TestDemoHouse)
#include "tst_demohouse.moc"
