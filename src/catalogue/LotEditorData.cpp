/*
 * Prepares, validates and stores a single lot for editing. load fills a LotRecord either from the
 * database or, for a negative id, with a proposed sale number and the announcement's default
 * templates. check reports the first problem together with the field it concerns, and save writes
 * the lot and its dependent rows in one transaction. save does not call check, so the caller must
 * do that first. Throughout, a negative id means "none" or "not stored yet".
 */
#include "catalogue/LotEditorData.h"

#include "data/RowSet.h"

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Maps a null reference to -1, the value that check treats as "not chosen".
qint64 idOr(const QVariant& v, qint64 fallback = -1)
{
    return v.isNull() ? fallback : v.toLongLong();
}

// The field lets the caller lead the user to the input at fault; LotField::None is used when the
// database failed and no input is to blame.
LotCheckResult failed(const QString& message, LotField field)
{
    return {false, message, field};
}

} // namespace

namespace LotEditor {

// One more than the highest number in use: 7 gives 8. An announcement without lots yields one row
// holding null, which gives 1. The -1 stands for a failed read, so it cannot be mistaken for a
// number.
int proposeSort(qint64 pubId)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select max(PMSort) from TRes where PubID=?"), {pubId}) || rs.isEmpty())
        return -1;
    const QVariant top = rs.value(0, 0);
    return top.isNull() ? 1 : top.toInt() + 1;
}

// Fills the three templates of a lot from those bound to the announcement. A step without a
// binding leaves its fields in rec unchanged.
bool applyDefaultTemplates(qint64 pubId, LotRecord& rec, QString* error)
{
    // The name is the template's own when it still exists, else the one copied at binding time.
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select m.UseStep, m.ModelID, coalesce(f.ModelName, m.ModelName) as ModelName "
                                 "from TPubModel m left join TFaceModel f on f.ID=m.ModelID "
                                 "where m.MainID=? and m.UseStep in (5, 6, 7) order by m.ID"),
                  {pubId}, error))
        return false;
    // The first row of each step wins, in the order of m.ID. With rows (5, 11), (5, 12) and (6,
    // 20), jj gets 11, lp gets 20 and cj is not touched. Flags are used instead of testing the ids
    // because a bound row may hold a null id, which becomes -1 and still counts as the first.
    bool jj = false, cj = false, lp = false;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int step = rs.value(r, 0).toInt();
        const qint64 id = idOr(rs.value(r, 1));
        const QString name = rs.value(r, 2).toString();
        if (step == 5 && !jj) {
            rec.jjModelId = id;
            rec.jjModelName = name;
            jj = true;
        } else if (step == 7 && !cj) {
            rec.cjModelId = id;
            rec.cjModelName = name;
            cj = true;
        } else if (step == 6 && !lp) {
            rec.lpModelId = id;
            rec.lpModelName = name;
            lp = true;
        }
    }
    return true;
}

bool load(qint64 resId, qint64 pubId, const QString& pubCode, LotRecord& out, QString* error)
{
    // Everything is collected in a local record and copied at the end, so out keeps its old
    // content on each failure path.
    LotRecord rec;
    rec.pubId = pubId;
    rec.pubCode = pubCode;
    // A new lot. Nothing is written or reserved here: the sale number is only a proposal until
    // save, and two editors opened together may be offered the same one.
    if (resId < 0) {
        rec.pmSort = proposeSort(pubId);
        if (rec.pmSort < 0)
            return fail(error, QStringLiteral("cannot read the sale numbers"));
        if (!applyDefaultTemplates(pubId, rec, error))
            return false;
        out = rec;
        return true;
    }

    RowSet rs;
    // Left joins keep the lot readable when its announcement, consignor or a template no longer
    // exists; the name is then empty while the id stays. TFaceModel is joined three times because
    // each of the three templates is a separate reference, and the aliases keep their names apart.
    if (!Db::load(rs,
                  QStringLiteral("Select r.*, p.PubCode as PubCodeOfLot, b.Name as ProvName, "
                                 "j.ModelName as JJModelName, c.ModelName as CJModelName, "
                                 "l.ModelName as LPModelName "
                                 "from TRes r left join TPubMain p on p.ID=r.PubID "
                                 "left join TBuy b on b.ID=r.ProvID "
                                 "left join TFaceModel j on j.ID=r.JJModelID "
                                 "left join TFaceModel c on c.ID=r.CJModelID "
                                 "left join TFaceModel l on l.ID=r.LPModelID where r.ID=?"),
                  {resId}, error))
        return false;
    if (rs.isEmpty())
        return fail(error, QStringLiteral("lot %1 not found").arg(resId));

    // Reads row 0 by column name, so it may only be used after the empty check above.
    auto v = [&rs](const char* column) { return rs.value(0, QLatin1String(column)); };
    rec.id = resId;
    // The stored announcement takes precedence; the arguments are only a fallback for a null PubID
    // or one that finds no announcement.
    rec.pubId = idOr(v("PubID"), pubId);
    if (!v("PubCodeOfLot").isNull())
        rec.pubCode = v("PubCodeOfLot").toString();
    rec.pmSort = v("PMSort").toInt();
    rec.resCode = v("ResCode").toString();
    rec.resName = v("ResName").toString();
    // Type 0 is valid, so null must not turn into 0. As -1 it makes check ask for a type.
    // PriceStyle and MoneyUnit have no such distinction: null reads as 0 there.
    rec.resType = v("ResType").isNull() ? -1 : v("ResType").toInt();
    rec.priceStyle = v("PriceStyle").toInt();
    rec.qty = v("Qty").toDouble();
    rec.unit = v("Unit").toString();
    rec.moneyUnit = v("MoneyUnit").toInt();
    // These four amounts are stored in wan (10,000 yuan), while ServerCust is stored in yuan. save
    // converts back with the matching toWan and toYuan; mixing them up would be wrong by a factor
    // of 10,000.
    rec.moneyStart = Money::wanOrZero(v("MoneyStart").toDouble());
    rec.moneyStep = Money::wanOrZero(v("MoneyStep").toDouble());
    rec.ernMoney = Money::wanOrZero(v("ErnMoney").toDouble());
    rec.moneyLimit = Money::wanOrZero(v("MoneyLimit").toDouble());
    rec.serverCust = Money::yuanOrZero(v("ServerCust").toDouble());
    rec.provId = idOr(v("ProvID"));
    rec.provName = v("ProvName").toString();
    rec.jjModelId = idOr(v("JJModelID"));
    rec.jjModelName = v("JJModelName").toString();
    rec.cjModelId = idOr(v("CJModelID"));
    rec.cjModelName = v("CJModelName").toString();
    rec.lpModelId = idOr(v("LPModelID"));
    rec.lpModelName = v("LPModelName").toString();
    rec.saleStu = v("SaleStu").toInt();
    out = rec;
    return true;
}

// Stops at the first failure, so the order of the tests is the order in which the user is told.
// Earnest money, limit, service charge and consignor are not tested and may be left empty.
LotCheckResult check(const LotRecord& rec, const std::optional<bool>& mainPictureChosen)
{
    // Trimmed just as save stores it, so that "A1 " is recognised as a duplicate of "A1".
    const QString code = rec.resCode.trimmed();
    if (code.isEmpty())
        return failed(QStringLiteral("请输入拍品编号！"), LotField::ResCode);
    if (rec.resName.trimmed().isEmpty())
        return failed(QStringLiteral("请输入拍品名称！"), LotField::ResName);

    // Codes are unique over every announcement; the lot itself does not count.
    RowSet same;
    // For a new lot rec.id is negative and matches no stored row, so every lot with that code
    // counts. For an existing one the condition lets it keep its own code.
    if (!Db::load(same, QStringLiteral("Select count(*) from TRes where ResCode=? and ID<>?"), {code, rec.id}) ||
        same.isEmpty())
        return failed(QStringLiteral("存储数据发生错误！"), LotField::None);
    if (same.value(0, 0).toInt() > 0)
        return failed(QStringLiteral("编码为：") + code + QStringLiteral("的拍品已经存在，请注意避免重复输入！"),
                      LotField::ResCode);

    if (rec.resType < 0)
        return failed(QStringLiteral("请选择拍品类型！"), LotField::ResType);
    if (rec.qty == 0)
        return failed(QStringLiteral("请输入拍品数量！"), LotField::Qty);
    if (rec.unit.trimmed().isEmpty())
        return failed(QStringLiteral("请选择或输入拍品单位！"), LotField::Unit);
    if (rec.moneyStart.isZero())
        return failed(QStringLiteral("请输入拍卖起始价！"), LotField::MoneyStart);
    if (rec.moneyStep.isZero())
        return failed(QStringLiteral("请输入拍卖增价幅度！"), LotField::MoneyStep);
    // All three templates are required, although applyDefaultTemplates may have left some of them
    // unset.
    if (rec.jjModelId < 0)
        return failed(QStringLiteral("请选择用于交易的竞价模板！"), LotField::JJModel);
    if (rec.cjModelId < 0)
        return failed(QStringLiteral("请选择用于成交的竞价模板！"), LotField::CJModel);
    if (rec.lpModelId < 0)
        return failed(QStringLiteral("请选择用于流拍的竞价模板！"), LotField::LPModel);

    // Only an explicit "no picture chosen" leads to this test; an empty optional skips it. The
    // template is asked whether it shows a main picture, and a template that no longer exists
    // raises no objection.
    if (mainPictureChosen.has_value() && !*mainPictureChosen) {
        RowSet pic;
        if (!Db::load(pic, QStringLiteral("Select IncludePIC from TFaceModel where ID=?"), {rec.jjModelId}))
            return failed(QStringLiteral("存储数据发生错误！"), LotField::None);
        if (!pic.isEmpty() && pic.value(0, 0).toInt() == 1)
            return failed(QStringLiteral("您选择的竞价模板有拍品主图显示，但您没有在附件文件中选择图片作为主图！"),
                          LotField::JJModel);
    }
    return {};
}

// Inserts when rec.id is negative, otherwise updates. rec receives the new id only after the
// commit, so a failed insert leaves it marked as new and save can be tried again.
bool save(LotRecord& rec, const QList<ChildWriter>& children, QString* error)
{
    TransactionGuard tx;
    if (!tx.isActive())
        return fail(error, QStringLiteral("cannot start a transaction"));

    // Both statements below bind these 18 values by position, so a new column has to be added here
    // and in both column lists at the same place. SaleStu is left out on purpose of neither
    // statement: saving an edit does not write the sale status.
    const SqlParams values{rec.pubId,
                           rec.resCode.trimmed(),
                           rec.pmSort,
                           rec.resName.trimmed(),
                           rec.provId,
                           rec.resType,
                           rec.priceStyle,
                           rec.qty,
                           rec.serverCust.toYuan(),
                           rec.unit.trimmed(),
                           rec.moneyUnit,
                           rec.jjModelId,
                           rec.cjModelId,
                           rec.lpModelId,
                           rec.moneyStart.toWan(),
                           rec.moneyStep.toWan(),
                           rec.ernMoney.toWan(),
                           rec.moneyLimit.toWan()};
    qint64 id = rec.id;
    if (id < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into TRes (PubID, ResCode, PMSort, ResName, ProvID, ResType, PriceStyle, "
                                     "Qty, ServerCust, Unit, MoneyUnit, JJModelID, CJModelID, LPModelID, MoneyStart, "
                                     "MoneyStep, ErnMoney, MoneyLimit) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values, error, &newId))
            return false;
        id = newId.toLongLong();
    } else {
        // The id goes last, for the placeholder in the where clause.
        SqlParams params = values;
        params << id;
        if (!Db::exec(QStringLiteral("Update TRes set PubID=?, ResCode=?, PMSort=?, ResName=?, ProvID=?, ResType=?, "
                                     "PriceStyle=?, Qty=?, ServerCust=?, Unit=?, MoneyUnit=?, JJModelID=?, "
                                     "CJModelID=?, LPModelID=?, MoneyStart=?, MoneyStep=?, ErnMoney=?, MoneyLimit=? "
                                     "where ID=?"),
                      params, error))
            return false;
    }
    // The writers run after the lot's own row because a new lot has no id before that. They share
    // its transaction: the first one to return false ends the save without a commit, so a writer
    // must not commit on its own. Empty entries are skipped.
    for (const ChildWriter& write : children)
        if (write && !write(id, error))
            return false;
    if (!tx.commit())
        return fail(error, QStringLiteral("commit failed"));
    rec.id = id;
    return true;
}

} // namespace LotEditor
