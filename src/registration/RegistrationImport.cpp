/*
 * Turns the rows of a sheet into registrations in two stages. run first checks the column titles
 * and all announcement codes, and writes nothing if one fails. Then each row goes through lookups
 * that may skip it with a report line, and only after these opens its own transaction for the
 * bidder, the paddle and the registration. The prepared queries are shared by all rows, and out
 * gathers report, counts and error. Rows are stored one after the other, so a later row is checked
 * against what earlier ones left in the database.
 */
#include "registration/RegistrationImport.h"

#include "common/Money.h"
#include "common/Pinyin.h"
#include "registration/PaddleData.h"
#include "registration/RegistrationData.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace RegistrationImport {

QString sheetName()
{
    return QStringLiteral("报名表");
}

QStringList columns()
{
    return {QStringLiteral("报名编号"), QStringLiteral("竞买人名称"), QStringLiteral("公告号"),
            QStringLiteral("缴纳保证金_万"), QStringLiteral("竞价号牌")};
}

QString missingColumn(const Sheet::Table& table)
{
    for (const QString& c : columns())
        if (table.column(c) < 0)
            return c;
    return {};
}

namespace {

// The values index both columns() and the col array in run, so all three must keep the same order
// and length.
enum Col
{
    BillID,
    Name,
    PubNo,
    Deposit,
    Paddle,
};

// Announcement IDs by code; a code shared by several announcements maps to all of them.
bool loadAnnouncements(QHash<QString, QList<qint64>>& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select ID, PubCode from TPubMain order by ID"), {}, error))
        return false;
    // Keeping a list for each code lets check tell a shared code from a unique one: two
    // announcements with the same PubCode give a list of two.
    for (int i = 0; i < rs.rowCount(); ++i)
        out[rs.value(i, 1).toString()].append(rs.value(i, 0).toLongLong());
    return true;
}

// Rows are counted from 1 in the report, so r = 0 becomes 第1行. A code that is not in the hash
// yields an empty list and thus 0 matches.
QStringList check(const Sheet::Table& table, const QHash<QString, QList<qint64>>& pubs)
{
    QStringList lines;
    const int col = table.column(columns()[PubNo]);
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString code = table.text(r, col).trimmed();
        const int matches = int(pubs.value(code).size());
        if (matches == 0)
            lines << QStringLiteral("第") + QString::number(r + 1) + QStringLiteral("行 公告号") + code +
                         QStringLiteral("在本系统中不存在，请首先建立公告/批次！");
        else if (matches > 1)
            lines << QStringLiteral("第") + QString::number(r + 1) + QStringLiteral("行 公告号") + code +
                         QStringLiteral("对应%1个公告/批次，无法确定报名的公告，请先修改重复的公告号！").arg(matches);
    }
    return lines;
}

} // namespace

QStringList checkAnnouncements(const Sheet::Table& table, QString* error)
{
    QHash<QString, QList<qint64>> pubs;
    // An empty result also comes back when the announcements could not be read, so the caller has
    // to look at error as well.
    if (!loadAnnouncements(pubs, error))
        return {};
    return check(table, pubs);
}

Import::Outcome run(const Sheet::Table& table, const Import::Progress& progress)
{
    Import::Outcome out;
    if (const QString missing = missingColumn(table); !missing.isEmpty()) {
        out.error = QStringLiteral("没有找到关键字段：") + missing + u'\r' + missing;
        return out;
    }
    QHash<QString, QList<qint64>> pubs;
    if (!loadAnnouncements(pubs, &out.error))
        return out;
    out.report = check(table, pubs);
    // One bad code rejects the whole sheet before anything is written, so all its rows count as
    // skipped.
    if (!out.report.isEmpty()) {
        out.report << QStringLiteral("请将数据文件重新整理后再导入！");
        out.skipped = table.rowCount();
        out.rejected = true;
        return out;
    }
    int col[5];
    for (int i = 0; i < 5; ++i)
        col[i] = table.column(columns()[i]);

    QSqlDatabase db = Db::connection();
    QSqlQuery findBidder(db), registered(db), paddleHeld(db), paddleInStock(db), billUsed(db);
    QSqlQuery addBidder(db), addPaddle(db), addRegistration(db);
    // Of several bidders with the same name, the one with the lowest ID is taken.
    findBidder.prepare(QStringLiteral("Select ID from TBuy where Name=? order by ID limit 1"));
    registered.prepare(QStringLiteral("Select 1 from TRegisterMain where DvpID=? and PubNo=? limit 1"));
    paddleHeld.prepare(QStringLiteral("Select 1 from TRegisterMain where PubID=? and HPCode=? limit 1"));
    paddleInStock.prepare(QStringLiteral("Select 1 from THP where HPCode=? limit 1"));
    billUsed.prepare(QStringLiteral("Select 1 from TRegisterMain where BillID=? limit 1"));
    addBidder.prepare(QStringLiteral("Insert into TBuy (UserType, Name, Code) values (0, ?, ?)"));
    addPaddle.prepare(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, ?)"));
    addRegistration.prepare(QStringLiteral("Insert into TRegisterMain (BillID, PubID, DvpID, AllPP, PubNo, HPCode, "
                                           "Earnestmoney) values (?, ?, ?, 1, ?, ?, ?)"));
    // One answer of a lookup: found, not found, or (nullopt) the query failed.
    auto lookup = [&](QSqlQuery& q, const QVariantList& params) -> std::optional<QVariant> {
        // Values are bound by position, so params must follow the order of the question marks.
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec()) {
            out.error = q.lastError().text();
            return std::nullopt;
        }
        // An invalid QVariant stands for no row; callers test it with isValid() after they have
        // ruled out nullopt.
        const QVariant v = q.next() ? q.value(0) : QVariant();
        // Frees the result so that the prepared query can be run again for the next row.
        q.finish();
        return v;
    };

    Import::RowTransaction tx(db);
    const int total = table.rowCount();
    for (int r = 0; r < total; ++r) {
        const QString row = QStringLiteral("第") + QString::number(r + 1) + QStringLiteral("行 ");
        auto skip = [&](const QString& why) {
            out.report << row + why;
            ++out.skipped;
        };
        // The row runs in a lambda so that a return ends this row only; nextRow below is still
        // reached after a skip or an error.
        [&] {
            const QString name = table.text(r, col[Name]).trimmed();
            const QString pubNo = table.text(r, col[PubNo]).trimmed();
            // The announcement check has made sure that each code has exactly one ID, so the first
            // entry is the right one.
            const qint64 pubId = pubs.value(pubNo).value(0);
            if (name.isEmpty())
                return skip(QStringLiteral("竞买人名称为空，该报名信息已经跳过！"));
            const auto bidder = lookup(findBidder, {name});
            if (!bidder)
                return;
            // A bidder who is not in TBuy yet has no ID to search registrations by; he is added
            // further down, once the other checks have passed.
            if (bidder->isValid()) {
                const auto exists = lookup(registered, {*bidder, pubNo});
                if (!exists)
                    return;
                if (exists->isValid())
                    return skip(QStringLiteral("指定竞买人对应公告") + pubNo + QStringLiteral("的报名信息已经存在！"));
            }
            const Sheet::Cell& paddleCell = table.cell(r, col[Paddle]);
            const int paddle = Import::paddleNumber(paddleCell);
            // Tested before the number, so that a blank cell gets its own message instead of the
            // one for an invalid paddle.
            if (paddleCell.kind == Sheet::Kind::Empty)
                return skip(QStringLiteral("竞价号牌为空，该报名信息已经跳过！"));
            if (paddle <= 0)
                return skip(QStringLiteral("竞价号牌“") + paddleCell.text +
                            QStringLiteral("”不是有效的号牌号码，该报名信息已经跳过！"));
            // Only this announcement counts: the same number may be in use for another one. A
            // paddle that an earlier row of the sheet took is found here too.
            const auto held = lookup(paddleHeld, {pubId, paddle});
            if (!held)
                return;
            if (held->isValid())
                return skip(QStringLiteral("竞价号牌%1已经被公告%2的其他报名使用，该报名信息已经跳过！")
                                .arg(paddle)
                                .arg(pubNo));
            const Sheet::Cell& depositCell = table.cell(r, col[Deposit]);
            // A blank cell counts as a zero deposit. A cell of a kind not handled below, or text
            // without a valid amount, leaves the optional empty and the row is skipped.
            std::optional<Money> deposit;
            if (depositCell.kind == Sheet::Kind::Empty)
                deposit = Money();
            else if (depositCell.kind == Sheet::Kind::Number)
                deposit = Money::fromWan(depositCell.number);
            else if (depositCell.kind == Sheet::Kind::Text)
                deposit = Money::parse(depositCell.text, MoneyUnit::Wan);
            if (!deposit)
                return skip(QStringLiteral("缴纳保证金_万“") + depositCell.text +
                            QStringLiteral("”不是有效的金额，该报名信息已经跳过！"));
            QString billId = table.text(r, col[BillID]).trimmed();
            if (!billId.isEmpty()) {
                const auto used = lookup(billUsed, {billId});
                if (!used)
                    return;
                if (used->isValid())
                    return skip(QStringLiteral("报名编号") + billId + QStringLiteral("已经存在，该报名信息已经跳过！"));
            }

            // Every check passed: the bidder, the paddle and the registration go in together.
            QString error;
            if (!tx.beginRow(&error)) {
                out.error = error;
                return;
            }
            // Takes the text of the failed query, then drops everything the row has written so
            // far.
            auto failed = [&](QSqlQuery& q) {
                out.error = q.lastError().text();
                tx.rollbackRow();
            };
            QVariant bidderId = *bidder;
            if (!bidderId.isValid()) {
                addBidder.addBindValue(name);
                addBidder.addBindValue(HanziInitials(name));
                if (!addBidder.exec())
                    return failed(addBidder);
                bidderId = addBidder.lastInsertId();
            }
            // Runs inside the transaction, so a failed lookup must roll back as well, or a bidder
            // added just above would be left in an open transaction.
            const auto inStock = lookup(paddleInStock, {paddle});
            if (!inStock) {
                tx.rollbackRow();
                return;
            }
            if (!inStock->isValid()) {
                addPaddle.addBindValue(paddle);
                addPaddle.addBindValue(Paddle::kEnabled);
                if (!addPaddle.exec())
                    return failed(addPaddle);
            }
            if (billId.isEmpty()) {
                // Asked for only after the checks, so a skipped row uses up no number, and row by
                // row, so that numbers stored by earlier rows are counted.
                billId = Registration::GetNewRegCode();
                if (billId.isEmpty()) {
                    out.error = QStringLiteral("读取数据发生错误！");
                    tx.rollbackRow();
                    return;
                }
            }
            // The order is that of the question marks in addRegistration; AllPP has none, as the
            // statement sets it to 1.
            for (const QVariant& v : {QVariant(billId), QVariant(pubId), bidderId, QVariant(pubNo), QVariant(paddle),
                                      QVariant(deposit->toWan())})
                addRegistration.addBindValue(v);
            if (!addRegistration.exec())
                return failed(addRegistration);
            if (!tx.commitRow(&error))
                out.error = error;
        }();
        // Called for skipped and failed rows too; a false result ends the loop, and the rows after
        // it are not looked at.
        if (!Import::nextRow(out, progress, r + 1, total))
            break;
    }
    Import::close(out, tx);
    // Makes the registration page reload, which is needless when no row was stored.
    if (out.imported > 0)
        Registration::setRegistrationsChanged();
    return out;
}

} // namespace RegistrationImport
