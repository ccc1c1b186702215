/*
 * Reads, checks and saves one registration without any window. load fills a Record and two row
 * sets; check judges the edited Record against the lot batch, and save writes the row, the
 * pictures and both child batches in one transaction, without calling check itself. Files lie
 * outside the database's rollback, so PictureWrites remembers what it replaced and save calls undo
 * when a later step fails. Other functions fill the child batches, place a picture in its box and
 * pass single lines through the hand-off files.
 */
#include "registration/RegistrationEditData.h"

#include "display/HandOffFiles.h"
#include "registration/RegistrationData.h"
#include "widgets/ChildBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Registration {

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Returns false in every case, so a caller can set the text and leave in one statement; a null
// error drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Picture files written by one save, with what they replaced, so that a save that is rolled back
// leaves the folder as it found it.
class PictureWrites
{
public:
    // Puts one picture in place and records what was there before. Empty bytes count as success
    // without a write, so a file already at path stays as it is.
    bool write(const QString& path, const QByteArray& bytes, QString* error)
    {
        if (bytes.isEmpty())
            return true;
        // The old contents have to be read before the new file is committed over them. An old file
        // that cannot be read stops the save, because undo could not bring it back.
        Previous prev{path, QFile::exists(path), {}};
        if (prev.existed) {
            QFile old(path);
            if (!old.open(QIODevice::ReadOnly))
                return fail(error, QStringLiteral("cannot read ") + path);
            prev.bytes = old.readAll();
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        // QSaveFile replaces path only in commit, so a failed open or a short write leaves the old
        // picture intact.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return fail(error, QStringLiteral("cannot write ") + path);
        // Recorded only after the commit, so undo touches just the files that were really
        // replaced.
        m_written.append(prev);
        return true;
    }

    void undo()
    {
        for (const Previous& p : std::as_const(m_written)) {
            // A file this save created is removed; one it replaced is written again from the kept
            // bytes.
            if (!p.existed) {
                QFile::remove(p.path);
                continue;
            }
            QSaveFile back(p.path);
            if (back.open(QIODevice::WriteOnly) && back.write(p.bytes) == p.bytes.size())
                back.commit();
        }
        m_written.clear();
    }

private:
    struct Previous
    {
        QString path;
        // Tells a new file from an old one of zero length, as both have empty bytes.
        bool existed = false;
        QByteArray bytes;
    };
    QList<Previous> m_written;
};
} // namespace

LoadResult load(qint64 id, Record& out, RowSet& lots, RowSet& unions)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select R.ID, R.BillID, R.DvpID, B.Name as DvpName, R.PubID, R.PubNo, R.RegTime, "
                                 "R.HPCode, R.Earnestmoney, R.AllPP from TRegisterMain R "
                                 "left join TBuy B on B.ID=R.DvpID where R.ID=?"),
                  {id}))
        return LoadResult::Error;
    // A key of -1 loads both child sets without rows but with their columns, so they can be shown
    // even when the registration is not there.
    const qint64 key = rs.isEmpty() ? -1 : id;
    if (!loadLots(key, lots) || !loadUnions(key, unions))
        return LoadResult::Error;
    if (rs.isEmpty())
        return LoadResult::NotFound;
    const auto v = [&rs](const char* column) { return rs.value(0, QLatin1String(column)); };
    out.ID = v("ID").toLongLong();
    out.BillID = v("BillID").toString();
    // A NULL becomes -1, not the 0 that toLongLong would give, because check takes only negative
    // IDs as missing.
    out.DvpID = v("DvpID").isNull() ? -1 : v("DvpID").toLongLong();
    out.DvpName = v("DvpName").toString();
    out.PubID = v("PubID").isNull() ? -1 : v("PubID").toLongLong();
    out.PubNo = v("PubNo").toString();
    out.RegTime = QDateTime::fromString(v("RegTime").toString(), kTimeFormat);
    out.HPCode = v("HPCode").toInt();
    out.Earnestmoney = Money::wanOrZero(v("Earnestmoney").toDouble());
    out.AllPP = v("AllPP").toInt() == 1;
    return LoadResult::Found;
}

// Takes the largest deposit, not the sum: lots with 5, 20 and 10 give 20.
Money expectedDeposit(const ChildBatch& lots)
{
    Money best;
    for (int r = 0; r < lots.rowCount(); ++r) {
        const Money deposit = Money::wanOrZero(lots.value(r, QStringLiteral("EarnestMoney")).toDouble());
        best = r == 0 ? deposit : qMax(best, deposit);
    }
    return best;
}

// Rounding both sides drops differences past the fourth decimal: 5.00001 and 5.00004 both compare
// as 5.0000, while 5.0001 differs from 5.0000.
bool sameDeposit(Money a, Money b)
{
    return a.rounded(MoneyUnit::Wan, 4) == b.rounded(MoneyUnit::Wan, 4);
}

Check check(const Record& rec, const ChildBatch& lots, bool depositAccepted)
{
    if (rec.DvpID < 0)
        return Check::NoBidder;
    if (rec.PubID < 0)
        return Check::NoAnnouncement;
    if (!rec.AllPP && lots.rowCount() == 0)
        return Check::NoLots;
    // With AllPP set and no lots listed the expected deposit is zero, so a deposit of 5 raises the
    // question.
    if (!depositAccepted && !sameDeposit(rec.Earnestmoney, expectedDeposit(lots)))
        return Check::DepositDiffers;
    // Comes after the deposit question, so a missing paddle shows only when the caller checks
    // again with the deposit accepted.
    if (rec.HPCode <= 0)
        return Check::NoPaddle;
    return Check::Ok;
}

bool save(Record& rec, ChildBatch& lots, ChildBatch& unions, const Pictures& pictures, QString* error)
{
    TransactionGuard tx;
    if (!tx.isActive())
        return fail(error, QStringLiteral("cannot start a transaction"));
    // The order follows the column lists of both statements; the update appends the ID for its
    // where clause.
    SqlParams values{rec.BillID,
                     rec.DvpID,
                     rec.PubID,
                     rec.PubNo,
                     rec.RegTime.toString(kTimeFormat),
                     rec.HPCode,
                     rec.Earnestmoney.toWan(),
                     rec.AllPP ? 1 : 0};
    // A local copy: rec gets the ID only after the commit, so a new registration whose save failed
    // still has -1 and is inserted again on the next try.
    qint64 id = rec.ID;
    if (id < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into TRegisterMain (BillID, DvpID, PubID, PubNo, RegTime, HPCode, "
                                     "Earnestmoney, AllPP) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      values, error, &newId))
            return false;
        id = newId.toLongLong();
    } else {
        values << id;
        if (!Db::exec(QStringLiteral("Update TRegisterMain set BillID=?, DvpID=?, PubID=?, PubNo=?, RegTime=?, "
                                     "HPCode=?, Earnestmoney=?, AllPP=? where ID=?"),
                      values, error))
            return false;
    }

    PictureWrites files;
    // These steps need the ID, which names the files and fills MainID, so they follow the row. The
    // chain stops at the first failure.
    const bool written = files.write(picturePath(id, 1), pictures.front, error) &&
                         files.write(picturePath(id, 2), pictures.back, error) &&
                         lots.write(QStringLiteral("TRegisterResDetail"), QStringLiteral("MainID"), id, error) &&
                         unions.write(QStringLiteral("TRegisterUnionDetail"), QStringLiteral("MainID"), id, error);
    if (!written || !tx.commit()) {
        // A failed step was given error to fill; only a failed commit needs its text set here.
        if (written)
            fail(error, QStringLiteral("commit failed"));
        files.undo();
        return false;
    }
    // Comes after the commit, so that after a failure the batches still hold their changes for
    // another try.
    lots.acceptChanges();
    unions.acceptChanges();
    rec.ID = id;
    return true;
}

UnionAdd addUnion(ChildBatch& unions, qint64 mainBidderId, qint64 bidderId, const QString& bidderName)
{
    if (mainBidderId < 0)
        return UnionAdd::NoMainBidder;
    if (bidderId == mainBidderId)
        return UnionAdd::IsMainBidder;
    unions.append({{QStringLiteral("DvpID"), bidderId}, {QStringLiteral("DvpName"), bidderName}});
    return UnionAdd::Added;
}

bool loadPubLots(qint64 pubId, RowSet& out, QString* error)
{
    return Db::load(out,
                    QStringLiteral("Select ID, PMSort, ResCode, ResName, ErnMoney, MoneyUnit, MoneyStart, MoneyStep "
                                   "from TRes where PubID=? order by PMSort, ResCode"),
                    {pubId}, error);
}

QSet<qint64> listedLotIds(const ChildBatch& lots)
{
    QSet<qint64> ids;
    for (int r = 0; r < lots.rowCount(); ++r)
        ids.insert(lots.value(r, QStringLiteral("ResID")).toLongLong());
    return ids;
}

// tickedRows holds row indexes into pubLots, not lot IDs.
void replaceLots(ChildBatch& lots, const RowSet& pubLots, const QList<int>& tickedRows)
{
    // Runs from the last row down, so that a removal does not shift the rows still to be removed.
    for (int r = lots.rowCount() - 1; r >= 0; --r)
        lots.remove(r);
    for (int row : tickedRows) {
        lots.append({{QStringLiteral("ResID"), pubLots.value(row, QStringLiteral("ID"))},
                     {QStringLiteral("PMSort"), pubLots.value(row, QStringLiteral("PMSort"))},
                     {QStringLiteral("ResCode"), pubLots.value(row, QStringLiteral("ResCode"))},
                     {QStringLiteral("ResName"), pubLots.value(row, QStringLiteral("ResName"))},
                     {QStringLiteral("EarnestMoney"), pubLots.value(row, QStringLiteral("ErnMoney")).toDouble()}});
    }
}

// One scale serves both directions, so the proportions stay. A picture of 800 x 600 in a box of
// 210 x 300 has 200 pixels of width: sx is 0.25, sy 0.5, and the result is 200 x 150 at (0, 75).
QRect fitPicture(QSize picture, QSize box)
{
    if (picture.isEmpty())
        return {};
    const int width = box.width() - 10;
    // qMax keeps a box narrower than 10 pixels from giving a negative scale.
    const double sx = picture.width() > width ? double(qMax(width, 0)) / picture.width() : 1.0;
    const double sy = picture.height() > box.height() ? double(qMax(box.height(), 0)) / picture.height() : 1.0;
    const double s = qMin(sx, sy);
    const int w = qRound(picture.width() * s);
    const int h = qRound(picture.height() * s);
    return {(width - w) / 2, (box.height() - h) / 2, w, h};
}

QString scanMessage(Scanner::Outcome outcome)
{
    switch (outcome) {
    case Scanner::Outcome::TransferFailed:
        return QStringLiteral("图像传输失败");
    case Scanner::Outcome::Cancelled:
        return QStringLiteral("传输被中止。");
    case Scanner::Outcome::EndTransferFailed:
        return QStringLiteral("DG_CONTROL/DAT_PENDINGXFERS/MSG_ENDXFER操作失败");
    case Scanner::Outcome::MemoryLockFailed:
        return QStringLiteral("锁定内存失败。");
    case Scanner::Outcome::DeviceEvent:
        return QStringLiteral("驱动消息。");
    case Scanner::Outcome::OtherError:
        return QStringLiteral("其他未知错误。");
    case Scanner::Outcome::Acquired:
    case Scanner::Outcome::NoSource:
        break;
    }
    return {};
}

QString selectedPaddlePath()
{
    return QDir(displayWorkFolder()).filePath(QLatin1String(kSelectedPaddleFile));
}

QString displayWorkPath()
{
    return QDir(displayWorkFolder()).filePath(QLatin1String(kSelfSelectionFile));
}

void removeSelectedPaddle()
{
    QFile::remove(selectedPaddlePath());
}

bool takeSelectedPaddle(int& paddle)
{
    QString line;
    if (!takeHandOffLine(QLatin1String(kSelectedPaddleFile), line))
        return false;
    bool ok = false;
    const int n = line.trimmed().toInt(&ok);
    // The line has already been taken from the file here, so text such as "0" or "abc" is used up;
    // paddle keeps its former value.
    if (!ok || n <= 0)
        return false;
    paddle = n;
    return true;
}

bool writeDisplayWork(const QString& line)
{
    return writeHandOffLine(QLatin1String(kSelfSelectionFile), line);
}

} // namespace Registration
