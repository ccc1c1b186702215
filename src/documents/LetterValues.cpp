/*
 * Turns a stored bid, result or registration into the ordered placeholder values of its letter and
 * fills them into a template. generate reads the template, loads it into the document, lets build
 * choose the builder for the letter's kind and hands the finished list to PlaceholderFill. Each
 * builder reads its sources first and appends values only when the required ones are there;
 * amounts stay Money until they are formatted. readRecord and payerOf come before that and give a
 * caller the stamp, the lot type and the payer it needs for the inputs.
 */
#include "documents/LetterValues.h"

#include "common/Clock.h"
#include "common/MoneyWords.h"
#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "documents/LetterFiles.h"
#include "documents/RichTextDocument.h"

#include <QTextDocument>

namespace LetterValues {

namespace {

using LetterTemplates::printedLotTypeName;

const QString kWan = QStringLiteral("万元");
const QString kYuan = QStringLiteral("元");

// Stores the reason if the caller asked for one and returns false, so a failure can be reported
// and returned in one statement.
bool failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// One row of `sql`; false on a read error or (with `required`) when there is none.
bool readRow(RowSet& rs, const QString& sql, const SqlParams& params, QString* error, bool required = true)
{
    if (!Db::load(rs, sql, params, error))
        return false;
    // The message carries the first 60 characters of the query, enough to tell which source had no
    // row.
    if (required && rs.isEmpty())
        return failed(error, QStringLiteral("no row: ") + sql.left(60));
    return true;
}

// First row's column as text. An empty row set gives an empty string, so optional sources such as
// the buyer need no check of their own.
QString text(const RowSet& rs, const char* column)
{
    return rs.isEmpty() ? QString() : rs.value(0, QLatin1String(column)).toString();
}

// The column holds an amount in 万元. Unlike text, this has no check for an empty row set, so it is
// used on rows that were read as required.
Money wan(const RowSet& rs, const char* column)
{
    return Money::wanOrZero(rs.value(0, QLatin1String(column)).toDouble());
}

Money yuan(const RowSet& rs, const char* column)
{
    return Money::yuanOrZero(rs.value(0, QLatin1String(column)).toDouble());
}

// The name is what stands between "[<" and ">]" in a template, as UTF-8.
void add(Values& out, const char* name, const QString& value)
{
    out.append({QString::fromUtf8(name), value});
}

// "[<当前日期>]" (and the contract date after it where there is one), then the six parameter values.
void addCommon(Values& out, const QDate* contractDate = nullptr)
{
    add(out, "当前日期", shortDate(Clock::today()));
    if (contractDate)
        add(out, "合同签订日期", shortDate(*contractDate));
    const SysParams& p = Para::current();
    add(out, "主办单位名称", p.EntName);
    add(out, "主办单位地址", p.EntAddress);
    add(out, "开户银行", p.BankName);
    add(out, "银行帐号", p.BankNo);
    add(out, "所属地市", p.OrderCity);
    add(out, "地市简称", p.OrderCitySmp);
}

void addAnnouncement(Values& out, const RowSet& pub)
{
    add(out, "公告号", text(pub, "PubCode"));
    add(out, "公告标题", text(pub, "PubTitle"));
    add(out, "公告日期", longDate(text(pub, "PubDate")));
    add(out, "拍卖日期", longDate(text(pub, "SaleDate")));
    add(out, "拍卖地点", text(pub, "SaleAddress"));
}

void addLot(Values& out, const RowSet& lot)
{
    // The letters print the full type name; a type number outside the list gives an empty value.
    add(out, "拍品类型", printedLotTypeName(lot.value(0, QStringLiteral("ResType")).toInt()));
    add(out, "拍品编码", text(lot, "ResCode"));
    add(out, "拍卖序号", text(lot, "PMSort"));
    add(out, "拍品名称", text(lot, "ResName"));
}

void addQuantity(Values& out, const RowSet& lot)
{
    add(out, "数量", FormatFloat(QStringLiteral("0.0000"), lot.value(0, QStringLiteral("Qty")).toDouble()));
    add(out, "单位", text(lot, "Unit"));
}

// The lot's parameters, in the order they were written. A read error leaves them out.
void addParameters(Values& out, qint64 lotId)
{
    // The columns are read by position, so the select must keep the name before the value. No
    // error pointer is passed, so a caller is not told when the parameters are left out.
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select ParaName, ParaValue from TResPara where ResID=? order by ID"), {lotId}))
        return;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.append({rs.value(r, 0).toString(), rs.value(r, 1).toString()});
}

// How a lot writes its amounts: in 万元 with four decimals, or in yuan.
struct Amounts
{
    // Taken from TRes.MoneyUnit by the builders: 0 means 万元, any other number yuan.
    bool inYuan = false;

    QString wan4(Money m) const { return m.format(QStringLiteral("0.0000"), MoneyUnit::Wan) + kWan; }
    QString yuanText(Money m, const char* pattern) const
    {
        return m.format(QString::fromLatin1(pattern), MoneyUnit::Yuan) + kYuan;
    }
    // The lot's own unit: "0.0000" 万元, or `yuanPattern` 元.
    QString either(Money m, const char* yuanPattern) const { return inYuan ? yuanText(m, yuanPattern) : wan4(m); }
    // An increment in whole units of the lot's unit, keeping a fraction where there is one (0.5万元).
    QString step(Money s) const
    {
        // An increment of 0.5 万元 gives "0.5万元" and one of 2 万元 gives "2万元", while 5000 yuan on a
        // yuan lot gives "5000元".
        return inYuan ? yuanText(s, "0") : s.format(QStringLiteral("0.####"), MoneyUnit::Wan) + kWan;
    }
};

// Quantity as a divisor: a lot without a quantity has its total as its unit price.
double divisor(double qty)
{
    // Keeps per from dividing by zero and times from wiping out a total: with a quantity of 0 or
    // less both work with 1 and leave the amount as it is.
    return qty > 0 ? qty : 1;
}

Money per(Money amount, double qty)
{
    // 500 万元 over a quantity of 20 gives 25 万元. If the multiplication yields no value, the result
    // is a zero amount, not an error.
    return amount.times(1.0 / divisor(qty)).value_or(Money());
}

Money times(Money amount, double qty)
{
    return amount.times(divisor(qty)).value_or(Money());
}

// Rates are stored as fractions: 0.05 gives "5.00%".
QString rate(double fraction)
{
    return FormatFloat(QStringLiteral("0.00"), fraction * 100) + QStringLiteral("%");
}

bool buildHighestBid(qint64 bidId, Values& out, QString* error)
{
    RowSet bid, lot, pub;
    // The bid has to be read first, because its ResID and PubID find the lot and the announcement.
    // The chain stops at the first failure, so the later queries do not run without a bid row.
    if (!readRow(bid, QStringLiteral("select TSaleDetailed.* from TSaleDetailed Where ID=?"), {bidId}, error) ||
        !readRow(lot, QStringLiteral("Select * from TRes where ID=?"), {bid.value(0, QStringLiteral("ResID"))},
                 error) ||
        !readRow(pub, QStringLiteral("Select * from TPubMain where ID=?"), {bid.value(0, QStringLiteral("PubID"))},
                 error))
        return false;
    // Optional, unlike the three sources above: without a row the name is looked for again further
    // down. Where several rows match, the one with the lowest ID counts.
    RowSet holder;
    if (!readRow(holder, QStringLiteral("Select ClientName from TResHP where ResID=? and HPCode=? order by ID"),
                 {bid.value(0, QStringLiteral("ResID")), bid.value(0, QStringLiteral("HPCode"))}, error, false))
        return false;

    addCommon(out);
    add(out, "交易序号", text(bid, "PMSort"));
    addAnnouncement(out, pub);
    addLot(out, lot);
    addQuantity(out, lot);

    const Amounts a{lot.value(0, QStringLiteral("MoneyUnit")).toInt() != 0};
    const Money m = wan(lot, "MoneyStart");
    const Money s = wan(lot, "MoneyStep");
    const Money p = wan(bid, "Price");
    const Money t = wan(bid, "Total");
    // A PriceStyle other than 0 means the lot is bid by unit price, so the highest offer is the
    // bid's price; otherwise it is the bid's total.
    const bool unitPrice = lot.value(0, QStringLiteral("PriceStyle")).toInt() != 0;
    const Money h = unitPrice ? p : t;
    add(out, "起拍价", a.either(m, "#,0"));
    // Added for yuan lots only; for a 万元 lot this builder supplies no value under that name.
    if (a.inYuan)
        add(out, "起始价", a.yuanText(m, "#,0"));
    // Total and unit price go out twice under different names. On a yuan lot these two use the
    // pattern "#,0" and the 最高 ones below use "0.00"; on a 万元 lot both forms come out the same,
    // with four decimals.
    add(out, "总价", a.either(t, "#,0"));
    add(out, "单价", a.either(p, "#,0"));
    add(out, "增价幅度", a.step(s));
    add(out, "最高应价", a.either(h, "0.00"));
    add(out, "最高单价", a.either(p, "0.00"));
    add(out, "最高总价", a.either(t, "0.00"));

    add(out, "号牌", text(bid, "HPCode"));
    add(out, "最高应价号牌", text(bid, "HPCode"));
    add(out, "监督机构", text(bid, "JDJG"));
    add(out, "监督人", text(bid, "JDR"));
    add(out, "拍卖会主持人", text(bid, "PMZC"));
    add(out, "拍卖主持人", text(bid, "ZCR"));
    // The per-lot paddle list names the holder; a house that does not keep it still gets the bidder the
    // paddle was registered to (the bid's own, else the announcement's registration of that paddle).
    QString holderName = text(holder, "ClientName").trimmed();
    if (holderName.isEmpty()) {
        RowSet buyer;
        // NullIf turns a DvpID of -1 into NULL, and Coalesce then falls back to the first
        // registration of the paddle in this announcement. If that finds nobody either, the name
        // stays empty and the letter is still built.
        if (!readRow(buyer,
                     QStringLiteral("Select Name from TBuy where ID=Coalesce(NullIf(?, -1), (Select DvpID from "
                                    "TRegisterMain where PubID=? and HPCode=? order by ID limit 1))"),
                     {bid.value(0, QStringLiteral("DvpID")), bid.value(0, QStringLiteral("PubID")),
                      bid.value(0, QStringLiteral("HPCode"))},
                     error, false))
            return false;
        holderName = text(buyer, "Name");
    }
    add(out, "最高应价人", holderName);
    addParameters(out, lot.value(0, QStringLiteral("ID")).toLongLong());
    return true;
}

// The result (through the one result lookup) with its buyer, its lot with the consignor, and the
// announcement.
struct SaleSources
{
    SaleResult sale;
    QString buyer;
    RowSet lot;
    RowSet pub;
};

bool readSaleSources(qint64 resultId, SaleSources& out, QString* error)
{
    std::optional<SaleResult> sale;
    if (!CurrentResult::byId(resultId, sale, error))
        return false;
    // The lookup can succeed without finding a result, so an empty optional is reported apart from
    // a read error.
    if (!sale)
        return failed(error, QStringLiteral("no result %1").arg(resultId));
    out.sale = *sale;
    RowSet buyer;
    // The chain stops at the first failure. The comma expression stores the buyer's name between
    // two reads and yields true so that the chain goes on. A missing buyer only leaves the name
    // empty, and the left join keeps a lot that has no consignor, but the lot and the announcement
    // must exist.
    return readRow(buyer, QStringLiteral("Select Name from TBuy where ID=?"), {sale->DvpID}, error, false) &&
           (out.buyer = text(buyer, "Name"), true) &&
           readRow(out.lot,
                   QStringLiteral("Select R.*, P.Name as ProvName from TRes R left join TBuy P on P.ID=R.ProvID "
                                  "where R.ID=?"),
                   {sale->ResID}, error) &&
           readRow(out.pub, QStringLiteral("Select * from TPubMain where ID=?"), {sale->PubID}, error);
}

bool buildSale(qint64 resultId, const QDate& contractDate, Values& out, QString* error)
{
    SaleSources src;
    if (!readSaleSources(resultId, src, error))
        return false;
    const SaleResult& sale = src.sale;
    const RowSet& lot = src.lot;
    const RowSet& pub = src.pub;

    // The contract date is passed on here only; the other letters call addCommon without it and
    // get no 合同签订日期 value.
    addCommon(out, &contractDate);
    add(out, "交易序号", QString::number(sale.PMSort));
    add(out, "交易单号", sale.BillID);
    addAnnouncement(out, pub);
    addLot(out, lot);
    add(out, "提供方", text(lot, "ProvName"));
    addQuantity(out, lot);

    const Amounts a{lot.value(0, QStringLiteral("MoneyUnit")).toInt() != 0};
    const double q = lot.value(0, QStringLiteral("Qty")).toDouble();
    const Money m = wan(lot, "MoneyStart");
    const Money s = wan(lot, "MoneyStep");
    // Price and total come from the result as Money, while the start price and the increment above
    // are 万元 numbers of the lot row.
    const Money p = sale.Price;
    const Money t = sale.Total;
    const bool unitPrice = lot.value(0, QStringLiteral("PriceStyle")).toInt() != 0;

    add(out, "起拍价", a.either(m, "#,0"));
    add(out, "总价", a.either(t, "0.00"));
    add(out, "单价", a.either(p, "0.00"));
    add(out, "增价幅度", a.step(s));
    add(out, "最高应价", a.either(unitPrice ? p : t, "0.00"));

    // Unit prices under total-price bidding: a start unit price below one 万元 writes both unit prices
    // in yuan on a 万元 lot.
    const Money startUnit = unitPrice ? m : per(m, q);
    const Money saleUnit = unitPrice ? p : per(t, q);
    // Take a 万元 lot bid by total, starting at 50 万元 with a quantity of 100. Its start unit price
    // is 0.5 万元, below one 万元, so it prints as "5000.00元", and a sale total of 60 万元 gives a unit
    // price of "6000.0000元". The start price alone decides, so both unit prices share one unit. A
    // lot bid by unit price keeps its own unit, however small the price.
    const bool unitsInYuan = a.inYuan || (!unitPrice && startUnit < Money::fromUnits(Money::kUnitsPerWan));
    add(out, "起始单价", unitsInYuan ? a.yuanText(startUnit, "0.00") : a.wan4(startUnit));
    add(out, "起始单价大写", capitalYuan(startUnit));
    // Under unit-price bidding the total has to be derived: 2 万元 at a quantity of 30 gives 60 万元.
    // Otherwise the start price already is the total.
    const Money startTotal = unitPrice ? times(m, q) : m;
    add(out, "起始总价", a.either(startTotal, "0.00"));
    add(out, "起始总价大写", capitalYuan(startTotal));
    add(out, "成交单价", unitsInYuan ? a.yuanText(saleUnit, a.inYuan ? "0.00" : "0.0000") : a.wan4(saleUnit));
    add(out, "成交单价大写", capitalYuan(saleUnit));
    add(out, "最高单价", a.either(p, "0.00"));
    add(out, "最高总价", a.either(t, "0.00"));
    add(out, "成交总价", a.either(t, "0.00"));
    add(out, "成交总价大写", capitalYuan(t));

    add(out, "号牌", QString::number(sale.HpCode));
    add(out, "最高应价号牌", QString::number(sale.HpCode));
    add(out, "竞得人", src.buyer);
    const Money buyerFee = sale.DVPCustTotal;
    const Money consignorFee = sale.PRVCustTotal;
    add(out, "竞买人佣金比例", rate(sale.DVPCustRate));
    // Written as a bare number, without the 元 that buildServiceFee appends to its fee, so the
    // template's own text has to name the unit.
    add(out, "竞买人佣金金额", buyerFee.format(QStringLiteral("0.00"), MoneyUnit::Yuan));
    add(out, "竞买人佣金金额大写", capitalYuan(buyerFee));
    add(out, "提供方佣金比例", rate(sale.PRVCustRate));
    add(out, "提供方佣金金额", consignorFee.format(QStringLiteral("0.00"), MoneyUnit::Yuan));
    add(out, "提供方佣金金额大写", capitalYuan(consignorFee));
    addParameters(out, lot.value(0, QStringLiteral("ID")).toLongLong());
    return true;
}

bool buildServiceFee(qint64 resultId, Payer payer, Values& out, QString* error)
{
    SaleSources src;
    if (!readSaleSources(resultId, src, error))
        return false;
    const RowSet& lot = src.lot;
    // Any payer other than Consignor gets the buyer's name and fee, so Payer::Ask has to be
    // settled before the letter is built.
    const bool consignorPays = payer == Payer::Consignor;
    const Money paid = consignorPays ? src.sale.PRVCustTotal : src.sale.DVPCustTotal;
    const Money total = src.sale.Total;
    const Amounts a{lot.value(0, QStringLiteral("MoneyUnit")).toInt() != 0};

    addCommon(out);
    add(out, "缴款单位", consignorPays ? text(lot, "ProvName") : src.buyer);
    add(out, "拍品编码", text(lot, "ResCode"));
    add(out, "拍品名称", text(lot, "ResName"));
    add(out, "拍品类型", printedLotTypeName(lot.value(0, QStringLiteral("ResType")).toInt()));
    addAnnouncement(out, src.pub);
    add(out, "号牌", QString::number(src.sale.HpCode));
    add(out, "成交金额", a.either(total, "0.00"));
    add(out, "成交金额大写", capitalYuan(total));
    // The fee is in yuan whatever the lot's unit is, while the sale total above follows the lot.
    add(out, "缴纳金额", paid.format(QStringLiteral("0.00"), MoneyUnit::Yuan) + kYuan);
    add(out, "缴纳金额大写", capitalYuan(paid));
    addParameters(out, lot.value(0, QStringLiteral("ID")).toLongLong());
    return true;
}

bool buildQualification(qint64 registrationId, const QString& saleAddress, Values& out, QString* error)
{
    RowSet reg, pub, lots, joint;
    // The registration comes first, as its PubID finds the announcement. The listed lots and the
    // joint bidders may both be empty; only the registration and the announcement are required.
    if (!readRow(reg,
                 QStringLiteral("Select R.*, B.Name as DvpName from TRegisterMain R left join TBuy B on B.ID=R.DvpID "
                                "where R.ID=?"),
                 {registrationId}, error) ||
        !readRow(pub, QStringLiteral("Select * from TPubMain where ID=?"), {reg.value(0, QStringLiteral("PubID"))},
                 error) ||
        !readRow(lots, QStringLiteral("Select ResCode, ResName from TRegisterResDetail where MainID=? order by ID"),
                 {registrationId}, error, false) ||
        !readRow(joint, QStringLiteral("Select DvpName from TRegisterUnionDetail where MainID=? order by ID"),
                 {registrationId}, error, false))
        return false;
    int resType = 5;
    if (!qualificationLotType(registrationId, resType, error))
        return false;

    QString bidders = text(reg, "DvpName");
    // Joint bidders follow the registered one in ID order, joined by a plain comma, while lot
    // codes and names are joined by the full-width one.
    for (int r = 0; r < joint.rowCount(); ++r)
        bidders += QLatin1Char(',') + joint.value(r, 0).toString();
    QStringList codes, names;
    for (int r = 0; r < lots.rowCount(); ++r) {
        codes << lots.value(r, 0).toString();
        names << lots.value(r, 1).toString();
    }

    addCommon(out);
    add(out, "报名人", bidders);
    // A registration that lists no lots covers them all, so the code reads 全部 and the name stays
    // empty.
    add(out, "拍品编码", codes.isEmpty() ? QStringLiteral("全部") : codes.join(QStringLiteral("，")));
    add(out, "拍品名称", names.join(QStringLiteral("，")));
    add(out, "拍品类型", printedLotTypeName(resType));
    add(out, "公告号", text(pub, "PubCode"));
    add(out, "公告标题", text(pub, "PubTitle"));
    add(out, "公告日期", longDate(text(pub, "PubDate")));
    add(out, "拍卖日期", longDate(text(pub, "SaleDate")));
    // The address comes from the inputs and not from the announcement row. addAnnouncement would
    // add the row's own SaleAddress, which is why the announcement values are written out here.
    add(out, "拍卖地点", saleAddress);
    add(out, "号牌", text(reg, "HPCode"));
    return true;
}

} // namespace

bool readRecord(Kind kind, qint64 id, Record& out, QString* error)
{
    // Clears what an earlier read left behind, so found stays false unless this call finds a row.
    out = Record();
    RowSet rs;
    switch (kind) {
    case Kind::HighestBid:
        if (!Db::load(rs, QStringLiteral("select TSaleDetailed.* from TSaleDetailed Where ID=?"), {id}, error))
            return false;
        break;
    case Kind::Sale:
    case Kind::ServiceFee:
        if (!Db::load(rs,
                      QStringLiteral("Select S.*, B.Name as DvpName2, R.ResName, R.ProvID, P.Name as ProvName "
                                     "from TSaleSuccess S left join TBuy B on B.ID=S.DvpID left join TRes R on "
                                     "R.ID=S.ResID left join TBuy P on P.ID=R.ProvID where S.ID=?"),
                      {id}, error))
            return false;
        break;
    case Kind::Qualification:
        if (!Db::load(rs,
                      QStringLiteral("Select R.*, B.Name as DvpName, P.SaleAddress from TRegisterMain R left join "
                                     "TBuy B on B.ID=R.DvpID left join TPubMain P on P.ID=R.PubID where R.ID=?"),
                      {id}, error))
            return false;
        break;
    }
    if (rs.isEmpty())
        return true;
    out.found = true;
    out.stamp = LetterFiles::recordStamp(kind, id);
    // A registration is not tied to a single lot, so lotId stays -1 and resType 0 here; the type
    // for its templates comes from qualificationLotType.
    if (kind == Kind::Qualification) {
        out.billId = text(rs, "BillID");
        out.buyer = text(rs, "DvpName");
        out.saleAddress = text(rs, "SaleAddress");
        return true;
    }
    out.lotId = rs.value(0, QStringLiteral("ResID")).toLongLong();
    RowSet lot;
    // found and the stamp are already set at this point, so a caller must test the return value
    // before it looks at found.
    if (!readRow(lot, QStringLiteral("Select ResType from TRes where ID=?"), {out.lotId}, error))
        return false;
    out.resType = lot.value(0, 0).toInt();
    // For a bid only the lot, its type and the stamp are filled; the remaining fields keep their
    // defaults.
    if (kind == Kind::HighestBid)
        return true;
    out.billId = text(rs, "BillID");
    out.resCode = text(rs, "ResCode");
    out.resName = text(rs, "ResName");
    out.buyer = text(rs, "DvpName2");
    out.consignor = text(rs, "ProvName");
    out.ocrTime = QDateTime::fromString(text(rs, "OcrTime"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The fee columns are in yuan, unlike the lot's price columns, which are in 万元.
    out.buyerFee = yuan(rs, "DVPCustTotal");
    out.consignorFee = yuan(rs, "PRVCustTotal");
    return true;
}

Payer payerOf(Money buyerFee, Money consignorFee)
{
    // Rounding to whole yuan comes first, so fees of 0.30 and 500 yuan give Consignor, as the
    // buyer's counts as zero. Two zero fees fall through to Buyer.
    const bool buyerPays = !buyerFee.rounded(MoneyUnit::Yuan, 0).isZero();
    const bool consignorPays = !consignorFee.rounded(MoneyUnit::Yuan, 0).isZero();
    if (buyerPays && consignorPays)
        return Payer::Ask;
    if (!buyerPays && consignorPays)
        return Payer::Consignor;
    return Payer::Buyer;
}

bool build(Kind kind, qint64 id, const Inputs& inputs, Values& out, QString* error)
{
    // The builders only append, so values from an earlier call would otherwise stay in front of
    // the new ones.
    out.clear();
    switch (kind) {
    case Kind::HighestBid:
        return buildHighestBid(id, out, error);
    case Kind::Sale:
        return buildSale(id, inputs.contractDate, out, error);
    case Kind::Qualification:
        return buildQualification(id, inputs.saleAddress, out, error);
    case Kind::ServiceFee:
        return buildServiceFee(id, inputs.payer, out, error);
    }
    return false;
}

Generated generate(QTextDocument& doc, qint64 templateId, Kind kind, qint64 id, const Inputs& inputs, QString* error)
{
    LetterTemplates::Row row;
    if (!LetterTemplates::read(templateId, row, error))
        return Generated::TemplateUnreadable;
    // Checked before loading, so that a template that is no stored document (an old binary one) leaves
    // the letter as it was.
    if (row.ModelContent.size() > RichDocument::kEmptyContentLimit &&
        !Qt::mightBeRichText(QString::fromUtf8(row.ModelContent.left(4096)))) {
        if (error)
            *error = QStringLiteral("template %1 is not a stored document").arg(templateId);
        return Generated::TemplateUnreadable;
    }
    // The old text is replaced here, so the checks that must leave it untouched stand above. They
    // look at the first 4096 bytes only, and content no longer than kEmptyContentLimit gets here
    // without that test.
    RichDocument::fromBlob(doc, row.ModelContent);
    Values values;
    if (!build(kind, id, inputs, values, error))
        return Generated::SourcesUnreadable;
    PlaceholderFill::fill(doc, values);
    return Generated::Filled;
}

bool qualificationLotType(qint64 registrationId, int& resType, QString* error)
{
    // The inner join passes over listed lots that no longer have a row in TRes, and the descending
    // ID makes the last remaining one decide.
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select R.ResType from TRegisterResDetail D join TRes R on R.ID=D.ResID "
                                 "where D.MainID=? order by D.ID desc limit 1"),
                  {registrationId}, error))
        return false;
    if (!rs.isEmpty()) {
        resType = rs.value(0, 0).toInt();
        return true;
    }
    // Nothing usable is listed, so the announcement's lots decide: the lowest PMSort wins, and the
    // lowest ID among equals.
    if (!Db::load(rs,
                  QStringLiteral("Select ResType from TRes where PubID=(Select PubID from TRegisterMain where ID=?) "
                                 "order by PMSort, ID limit 1"),
                  {registrationId}, error))
        return false;
    resType = rs.isEmpty() ? 5 : rs.value(0, 0).toInt();
    return true;
}

QString capitalYuan(Money amount)
{
    // Rounding has to come before the split, so that an amount that rounds up to 100,000,000.00
    // yuan is already treated as one 亿. A negative amount gives an empty string.
    const Money fen = amount.rounded(MoneyUnit::Yuan, 2);
    if (fen < Money())
        return {};
    constexpr qint64 kYi = qint64(100000000) * Money::kUnitsPerYuan;
    // 1,205,000,000 yuan splits into 12 亿 and a rest of 5,000,000 yuan. That rest lies between 1
    // and 10,000,000 yuan, so 零 is put between the two parts. Below 100,000,000 yuan there is no 亿
    // part, and AmountToUpperWords writes the whole text.
    const qint64 yi = fen.units() / kYi;
    if (yi == 0)
        return AmountToUpperWords(fen.toYuan());
    const Money rest = Money::fromUnits(fen.units() % kYi);
    QString out = NumberToUpperDigits(QString::number(yi)) + QStringLiteral("亿");
    // A gap below the 仟万 place is read as 零: 壹拾贰亿零伍佰万元整.
    if (rest >= Money::fromUnits(Money::kUnitsPerYuan) && rest < Money::fromUnits(10000000 * Money::kUnitsPerYuan))
        out += QStringLiteral("零");
    // A zero rest needs its own ending, so an even 300,000,000 yuan ends in 亿元整.
    return out + (rest.isZero() ? QStringLiteral("元整") : AmountToUpperWords(rest.toYuan()));
}

QString longDate(const QString& stored)
{
    // The first 19 characters hold date and time, so fractions of a second are cut off. A text
    // with a date only, such as "2024-03-05", fails here and is parsed again from its first 10
    // characters, giving "2024年03月05日".
    QDateTime at = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime(QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")), QTime());
    return at.isValid() ? at.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
}

QString shortDate(const QDate& date)
{
    // Unlike longDate, the day has no leading zero: 5 March 2024 gives "2024年03月5日".
    return date.isValid() ? date.toString(QStringLiteral("yyyy年MM月d日")) : QString();
}

} // namespace LetterValues
