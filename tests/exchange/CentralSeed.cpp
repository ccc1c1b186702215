/*
 * Fills a central database with a fixed, interlinked set of auction rows for exchange tests. All
 * rows go through insert, which prepares one statement per row and reports failure as false plus a
 * message in the caller's string; the chain in seed stops at the first failure. The picture, label
 * and document builders supply the binary columns. Nothing here creates tables or opens a
 * transaction, so the schema must exist beforehand and rows written before a failure stay unless
 * the caller rolls back. Further announcements can be added after seeding, with IDs clear of the
 * seeded ones.
 */
#include "CentralSeed.h"

#include "common/AnsiText.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// Inserts one row. The values must match the comma-separated column list in number and order,
// since they are bound by position. Table and column names are pasted into the statement because
// placeholders can stand for values only, so they have to be names fixed in the code. The error
// pointer is written through without a null check on failure, and left alone on success.
bool insert(const QSqlDatabase& db, const QString& table, const QString& columns, const QVariantList& values,
            QString* error)
{
    // Builds one placeholder per value, with a comma before each except the first: three values
    // give ?,?,?.
    QString marks;
    for (int i = 0; i < values.size(); ++i)
        marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    // Bound to the connection passed in, not to Qt's default connection.
    QSqlQuery q(db);
    // The three-argument form of arg replaces all markers in one pass, so a percent sign within
    // one of the texts is not taken for a marker. Depending on the driver, a missing table or
    // column is reported here or only at exec, which is why both steps fill the error.
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks))) {
        *error = table + QStringLiteral(": ") + q.lastError().text();
        return false;
    }
    // Positions count from 0 in the order of the question marks.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        *error = table + QStringLiteral(": ") + q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

// Makes a small JPEG whose colour and printed number follow from the seed. The callers pass the ID
// of the row that holds the picture, so pictures of different rows can be told apart both by eye
// and by their bytes.
QByteArray CentralSeed::jpeg(int seed)
{
    QImage img(64, 48, QImage::Format_RGB32);
    // The remainder keeps the hue within 0 to 359 for seeds that are not negative: seed 7 gives
    // 259, and 501 gives 18537 % 360 = 177.
    img.fill(QColor::fromHsv((seed * 37) % 360, 200, 220));
    QPainter p(&img);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(seed));
    // Painting has to be finished before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    // The buffer must be open for writing before the image can be saved into it; the encoded bytes
    // end up in the array it wraps.
    buf.open(QIODevice::WriteOnly);
    // The format is named explicitly because a buffer has no file extension to derive it from.
    img.save(&buf, "JPG");
    return bytes;
}

// A label layout in INI style, with CRLF line ends and encoded as GB18030, so a reader that
// assumes UTF-8 gets the Chinese section name and text wrong. The field marks have the form
// [<name>], as in the calculation formula of the TCalcField row.
QByteArray CentralSeed::labelFile()
{
    return encodeGb18030(
        QStringLiteral("[拍品名称]\r\nLeft=120\r\nTop=80\r\nText=[<拍品名称>] 当前价：[<当前价格>]万元\r\n"));
}

// A short HTML page in UTF-8, unlike the GB18030 label file. The same bytes serve attachment 502
// and the TWordModel row 41, so a change here alters both.
QByteArray CentralSeed::document()
{
    return QStringLiteral("<html><body><p>拍卖须知：竞买人须遵守拍卖规则。</p></body></html>").toUtf8();
}

// The rows are tied together by ID. Announcement 101 has lots 1001 to 1003, 102 has lot 2001, and
// 100 has lot 9001 with its own attachment 599 and registration 399. Registration 301 names buyer
// 901, lot 1001 in its detail row and buyer 904 in its union row. Paddles 8 and 9 in THP are the
// codes used by the registrations; 10 is used by none. Changing an ID means changing every row
// that repeats it.
bool CentralSeed::seed(const QSqlDatabase& db, QString* e)
{
    // Shared by the three announcement rows, each of which lists nine values in this order. The
    // last column is filled differently in each: 101 has a plain file name, while 102 has one with
    // parent-folder steps, written with doubled backslashes because of C++ escaping. Attachment
    // 501 has similar steps with forward slashes and a space in the name.
    const QString pub =
        QStringLiteral("ID,PubCode,PubTitle,PubContent,PubDate,SaleDate,SaleAddress,PMHName,FJFileName");
    // Shared by the five lot rows, each with 21 values in this order; a value left out or swapped
    // would shift those after it into the wrong columns. All lots point to face model 7 in the
    // three model columns, and only 1001 names a ProvID, 903, where the others have -1. Lot 1002
    // has the finest amounts, a start of 0.0125 and a step of 0.0005, so a column that kept two
    // decimals would turn the step into 0.
    const QString res =
        QStringLiteral("ID,PubID,PMSort,ResCode,ResName,ResType,PriceStyle,Qty,Unit,MoneyUnit,MoneyStart,"
                       "MoneyStep,ErnMoney,MoneyLimit,ServerCust,ProvID,JJModelID,CJModelID,LPModelID,"
                       "SaleStu,FaceStyle");
    // Shared by the four attachment rows, whose MainID is the ID of a lot. Rows with FJType 0
    // carry a picture and have AsMainMap set; row 502 has type 1, carries the HTML page and is not
    // the main one. Lots 1002 and 1003 have no attachment at all.
    const QString fj = QStringLiteral("ID,MainID,FJName,FJType,FileName,AsMainMap,ResFJ");
    // The && chain runs from top to bottom and ends at the first insert that fails, whose message
    // is then the one in e. Buyers are inserted after the lots and registrations that name them,
    // so this order would not satisfy enforced foreign keys to TBuy. TPara gets two rows without
    // an ID and with different names, so which one a reader picks is visible in its result. The
    // two TCastRate ranges, 0.5 to 1.5 and 2.5 upwards, leave a gap: an amount of 2.0 lies in
    // neither.
    return insert(db, QStringLiteral("TPara"),
                  QStringLiteral("EntName,EntAddress,OrderCity,OrderCitySmp,BankName,BankNo,ServerCustStyle,"
                                 "HPSelectGridColor,CheckZCRInfo,SetHPOnlyReg,SaleBillFormat,DefaultTLCust"),
                  {QStringLiteral("旧名称"), QString(), QString(), QString(), QString(), QString(), 0, 0, 0, 0,
                   QString(), 1},
                  e) &&
           insert(db, QStringLiteral("TPara"),
                  QStringLiteral("EntName,EntAddress,OrderCity,OrderCitySmp,BankName,BankNo,ServerCustStyle,"
                                 "HPSelectGridColor,CheckZCRInfo,SetHPOnlyReg,SaleBillFormat,DefaultTLCust"),
                  {QStringLiteral("华东拍卖行"), QStringLiteral("南京路1号"), QStringLiteral("上海市"),
                   QStringLiteral("沪"), QStringLiteral("工商银行"), QStringLiteral("6222-0001"), 1, 255, 1, 1,
                   QStringLiteral("YYYY-####"), 88},
                  e) &&
           insert(db, QStringLiteral("TPubMain"), pub,
                  {100, QStringLiteral("GG-2024-09"), QStringLiteral("旧公告"), QString(),
                   QStringLiteral("2024-09-01T00:00:00"), QStringLiteral("2024-09-20T09:30:00"), QStringLiteral("老馆"),
                   QStringLiteral("秋季拍卖会"), QString()},
                  e) &&
           insert(db, QStringLiteral("TPubMain"), pub,
                  {101, QStringLiteral("GG-2025-01"), QStringLiteral("土地使用权拍卖公告"),
                   QStringLiteral("备注：第一场"), QStringLiteral("2025-03-01T00:00:00"),
                   QStringLiteral("2025-03-20T09:30:00"), QStringLiteral("市民中心"), QStringLiteral("春季土地拍卖会"),
                   QStringLiteral("20250301093000.rvf")},
                  e) &&
           insert(db, QStringLiteral("TPubMain"), pub,
                  {102, QStringLiteral("GG-2025-02"), QStringLiteral("车辆拍卖公告"), QString(),
                   QStringLiteral("2025-03-02T00:00:00"), QStringLiteral("2025-03-21T14:00:00"),
                   QStringLiteral("二号厅"), QStringLiteral("机动车专场"), QStringLiteral("..\\..\\ArvFloor")},
                  e) &&
           insert(db, QStringLiteral("TPubModel"), QStringLiteral("ID,MainID,UseStep,ModelID,ModelName"),
                  {11, 101, 5, 7, QStringLiteral("竞价模板")}, e) &&
           insert(db, QStringLiteral("TPubModel"), QStringLiteral("ID,MainID,UseStep,ModelID,ModelName"),
                  {12, 100, 5, 7, QStringLiteral("旧模板")}, e) &&
           insert(db, QStringLiteral("TRes"), res,
                  {1001,
                   101,
                   1,
                   QStringLiteral("L-1001"),
                   QStringLiteral("一号地块"),
                   0,
                   0,
                   1200.5,
                   QStringLiteral("平方米"),
                   0,
                   500.0,
                   10.0,
                   50.0,
                   600.0,
                   0.0,
                   903,
                   7,
                   7,
                   7,
                   0,
                   1},
                  e) &&
           insert(db, QStringLiteral("TRes"), res,
                  {1002,
                   101,
                   2,
                   QStringLiteral("L-1002"),
                   QStringLiteral("二号地块"),
                   0,
                   1,
                   800.0,
                   QStringLiteral("平方米"),
                   1,
                   0.0125,
                   0.0005,
                   0.5,
                   0.0,
                   3000.0,
                   -1,
                   7,
                   7,
                   7,
                   0,
                   0},
                  e) &&
           insert(db, QStringLiteral("TRes"), res,
                  {1003,
                   101,
                   3,
                   QStringLiteral("L-1003"),
                   QStringLiteral("三号地块"),
                   0,
                   0,
                   1.0,
                   QStringLiteral("宗"),
                   0,
                   100.0,
                   5.0,
                   10.0,
                   0.0,
                   0.0,
                   -1,
                   7,
                   7,
                   7,
                   3,
                   0},
                  e) &&
           insert(db, QStringLiteral("TRes"), res,
                  {2001,
                   102,
                   1,
                   QStringLiteral("C-2001"),
                   QStringLiteral("轿车"),
                   10,
                   0,
                   1.0,
                   QStringLiteral("辆"),
                   1,
                   3.5,
                   0.1,
                   1.0,
                   0.0,
                   0.0,
                   -1,
                   7,
                   7,
                   7,
                   0,
                   0},
                  e) &&
           insert(db, QStringLiteral("TRes"), res,
                  {9001,
                   100,
                   1,
                   QStringLiteral("X-9001"),
                   QStringLiteral("旧拍品"),
                   0,
                   0,
                   1.0,
                   QStringLiteral("件"),
                   0,
                   1.0,
                   0.1,
                   0.1,
                   0.0,
                   0.0,
                   -1,
                   7,
                   7,
                   7,
                   1,
                   0},
                  e) &&
           insert(db, QStringLiteral("TResPara"),
                  QStringLiteral(
                      "ID,ResID,ParaName,ParaType,ParaValue,FormatStr,Unit,DefaultSelect,HisSelect,CalcStr,NoNull"),
                  {3101, 1001, QStringLiteral("容积率"), QStringLiteral("数值"), QStringLiteral("2.5"),
                   QStringLiteral("0.00"), QString(), QString(), QStringLiteral("0"), QString(), QStringLiteral("1")},
                  e) &&
           insert(db, QStringLiteral("TResPara"),
                  QStringLiteral(
                      "ID,ResID,ParaName,ParaType,ParaValue,FormatStr,Unit,DefaultSelect,HisSelect,CalcStr,NoNull"),
                  {3201, 2001, QStringLiteral("登记日期"), QStringLiteral("日期"), QStringLiteral("2019-05-01"),
                   QStringLiteral("yyyy-MM-dd"), QString(), QString(), QStringLiteral("1"), QString(),
                   QStringLiteral("0")},
                  e) &&
           insert(db, QStringLiteral("TResFJ"), fj,
                  {501, 1001, QStringLiteral("现场照片"), 0, QStringLiteral("../../photo one.jpg"), true, jpeg(501)},
                  e) &&
           insert(db, QStringLiteral("TResFJ"), fj,
                  {502, 1001, QStringLiteral("宗地说明"), 1, QStringLiteral("说明.rvf"), false, document()}, e) &&
           insert(db, QStringLiteral("TResFJ"), fj,
                  {503, 2001, QStringLiteral("车辆照片"), 0, QStringLiteral("car.jpg"), true, jpeg(503)}, e) &&
           insert(db, QStringLiteral("TResFJ"), fj,
                  {599, 9001, QStringLiteral("旧照片"), 0, QStringLiteral("old.jpg"), true, jpeg(599)}, e) &&
           insert(db, QStringLiteral("TRegisterMain"),
                  QStringLiteral(
                      "ID,BillID,DvpID,PubID,PubNo,RegTime,HPCode,EarnestMoney,AllPP,BZJStu,ZGQRPrinted,CanBuy"),
                  {301, QStringLiteral("BM202503-0001"), 901, 101, QStringLiteral("GG-2025-01"),
                   QStringLiteral("2025-03-10T10:15:30"), 8, 50.0, 0, 0, 1, 1},
                  e) &&
           insert(db, QStringLiteral("TRegisterMain"),
                  QStringLiteral(
                      "ID,BillID,DvpID,PubID,PubNo,RegTime,HPCode,EarnestMoney,AllPP,BZJStu,ZGQRPrinted,CanBuy"),
                  {302, QStringLiteral("BM202503-0002"), 902, 102, QStringLiteral("GG-2025-02"),
                   QStringLiteral("2025-03-11T16:00:00"), 9, 1.0, 1, 0, 0, 1},
                  e) &&
           insert(db, QStringLiteral("TRegisterMain"),
                  QStringLiteral(
                      "ID,BillID,DvpID,PubID,PubNo,RegTime,HPCode,EarnestMoney,AllPP,BZJStu,ZGQRPrinted,CanBuy"),
                  {399, QStringLiteral("BM202409-0001"), 901, 100, QStringLiteral("GG-2024-09"),
                   QStringLiteral("2024-09-10T10:00:00"), 8, 1.0, 1, 1, 1, 1},
                  e) &&
           insert(db, QStringLiteral("TRegisterResDetail"),
                  QStringLiteral("ID,MainID,ResID,PMSort,ResCode,ResName,EarnestMoney"),
                  {3011, 301, 1001, 1, QStringLiteral("L-1001"), QStringLiteral("一号地块"), 50.0}, e) &&
           insert(db, QStringLiteral("TRegisterUnionDetail"), QStringLiteral("ID,MainID,DvpID,DvpName"),
                  {3012, 301, 904, QStringLiteral("联合竞买人乙")}, e) &&
           insert(db, QStringLiteral("TBuy"),
                  QStringLiteral("ID,UserType,Name,Code,City,AreaClass,Address,PostCode,HomePage,LinkName,Tel,Mobile,"
                                 "Email,Bank,BankNo"),
                  {901, 0, QStringLiteral("张三"), QStringLiteral("ZS"), QStringLiteral("上海"), 0,
                   QStringLiteral("静安区"), QStringLiteral("200040"), QString(), QStringLiteral("张三"),
                   QStringLiteral("021-1234"), QStringLiteral("13800000001"), QStringLiteral("zs@example.com"),
                   QStringLiteral("农业银行"), QStringLiteral("6228-01")},
                  e) &&
           insert(db, QStringLiteral("TBuy"), QStringLiteral("ID,UserType,Name,Code"),
                  {902, 0, QStringLiteral("李四汽车贸易有限公司"), QStringLiteral("LSQC")}, e) &&
           insert(db, QStringLiteral("TBuy"), QStringLiteral("ID,UserType,Name,Code"),
                  {903, 1, QStringLiteral("市土地储备中心"), QStringLiteral("STDCB")}, e) &&
           insert(db, QStringLiteral("TBuy"), QStringLiteral("ID,UserType,Name,Code"),
                  {904, 0, QStringLiteral("联合竞买人乙"), QStringLiteral("LHJMRY")}, e) &&
           insert(db, QStringLiteral("TWordModel"), QStringLiteral("ID,ModelName,UseType,ResType,NowUse,ModelContent"),
                  {41, QStringLiteral("成交确认书"), 1, 13, 1, document()}, e) &&
           insert(db, QStringLiteral("TFaceModel"),
                  QStringLiteral("ID,ModelName,ModelType,IncludePIC,PICLeft,PICTop,PICWidth,PICHeight,UseStu,BackImage,"
                                 "ModelTxt"),
                  {7, QStringLiteral("竞价模板"), 5, 1, 10, 20, 300, 200, 1, jpeg(7), labelFile()}, e) &&
           insert(db, QStringLiteral("TFaceModel"),
                  QStringLiteral("ID,ModelName,ModelType,IncludePIC,PICLeft,PICTop,PICWidth,PICHeight,UseStu"),
                  {8, QStringLiteral("无图模板"), 7, 0, 0, 0, 0, 0, 1}, e) &&
           insert(db, QStringLiteral("TExdPara"), QStringLiteral("ID,UseForType,Title"),
                  {61, 0, QStringLiteral("土地指标")}, e) &&
           insert(db, QStringLiteral("TCalcField"),
                  QStringLiteral("ID,PropertyName,PropertyType,FormatStr,Unit,CalcStr"),
                  {71, QStringLiteral("楼面地价"), 1, QStringLiteral("0.00"), QStringLiteral("元"),
                   QStringLiteral("[<成交价>]/[<容积率>]")},
                  e) &&
           insert(db, QStringLiteral("TCastRate"),
                  QStringLiteral("ID,ResType,MarketType,MinMoney,MaxMoney,Rate,RateZR,BXCust,TLCust,OtherCust"),
                  {81, 0, 0, 0.5, 1.5, 5.0, 3.0, 0.2, 0.1, 0.05}, e) &&
           insert(db, QStringLiteral("TCastRate"),
                  QStringLiteral("ID,ResType,MarketType,MinMoney,MaxMoney,Rate,RateZR,BXCust,TLCust,OtherCust"),
                  {82, 0, 0, 2.5, 1000000000.0, 4.0, 2.0, 0.3, 0.0, 0.15}, e) &&
           insert(db, QStringLiteral("THP"), QStringLiteral("ID,HPCode,UseStu"), {1, 8, 1}, e) &&
           insert(db, QStringLiteral("THP"), QStringLiteral("ID,HPCode,UseStu"), {2, 9, 1}, e) &&
           insert(db, QStringLiteral("THP"), QStringLiteral("ID,HPCode,UseStu"), {3, 10, 0}, e);
}

// Adds count announcements with IDs from 200 upwards, clear of the seeded 100 to 102: a count of 3
// gives 200, 201 and 202, with codes GG-X-200 to GG-X-202 and names 加场0 to 加场2. Numbering starts
// at 200 on every call, so a second call on the same database repeats the IDs and fails where ID
// is unique.
bool CentralSeed::addAnnouncements(const QSqlDatabase& db, int count, QString* error)
{
    // A count of 0 or less inserts nothing and still returns true.
    for (int i = 0; i < count; ++i) {
        // Only three columns are given, so the others, dates included, take the table's defaults.
        // The first failure ends the loop, and rows already added stay.
        if (!insert(db, QStringLiteral("TPubMain"), QStringLiteral("ID,PubCode,PMHName"),
                    {200 + i, QStringLiteral("GG-X-%1").arg(200 + i), QStringLiteral("加场%1").arg(i)}, error))
            return false;
    }
    return true;
}
