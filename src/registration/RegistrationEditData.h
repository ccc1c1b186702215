#pragma once

#include "common/Money.h"

#include "data/RowSet.h"
#include "platform/Scanner.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

class ChildBatch;

// The registration editor's logic: reading a registration, the save checks, the one-transaction
// save with its lots, joint bidders and identity pictures, the lot chooser's list, the picture fit
// and the hand-off files of the paddle self-selection screen.
namespace Registration {

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    QString BillID;
    qint64 DvpID = -1;
    QString DvpName;
    qint64 PubID = -1;
    QString PubNo;
    QDateTime RegTime;
    int HPCode = 0;     // 0: no paddle yet
    Money Earnestmoney; // the column holds 万元
    bool AllPP = true;
};

enum class LoadResult
{
    Found,
    NotFound,
    Error
};
// The registration with its lots and joint bidders (their column sets also when not found).
LoadResult load(qint64 id, Record& out, RowSet& lots, RowSet& unions);

// The deposit a registration should carry: the largest deposit of its listed lots, 0 without any.
Money expectedDeposit(const ChildBatch& lots);
// Deposits compare in the four decimals of 万元 they are entered with.
bool sameDeposit(Money a, Money b);

enum class Check
{
    Ok,
    NoBidder,
    NoAnnouncement,
    NoLots,         // not for all lots, and none listed
    DepositDiffers, // a question: the caller asks and checks again with depositAccepted
    NoPaddle,
};
Check check(const Record& rec, const ChildBatch& lots, bool depositAccepted);

// The identity-document pictures as JPEG bytes (as chosen or scanned); empty: none.
struct Pictures
{
    QByteArray front; // picture 1: ID.JPG
    QByteArray back;  // picture 2: IDA.JPG
};

// Writes the registration row (a new one gets its ID; BZJStu, ZGQRPrinted and CanBuy are left to
// the database), the present pictures, and the lot and joint-bidder rows with MainID = the ID, all
// in one transaction. On any failure nothing is kept: the rows are rolled back, picture files are
// put back as they were, `rec` keeps its ID, and the save can be tried again.
bool save(Record& rec, ChildBatch& lots, ChildBatch& unions, const Pictures& pictures, QString* error = nullptr);

// Joint bidders: appends one, refusing the main bidder himself (the same joint bidder may come twice).
enum class UnionAdd
{
    Added,
    NoMainBidder,
    IsMainBidder
};
UnionAdd addUnion(ChildBatch& unions, qint64 mainBidderId, qint64 bidderId, const QString& bidderName);

// The lot chooser: the announcement's lots by PMSort, then ResCode. Columns: ID, PMSort, ResCode,
// ResName, ErnMoney, MoneyUnit, MoneyStart, MoneyStep.
bool loadPubLots(qint64 pubId, RowSet& out, QString* error = nullptr);
// IDs of the lots the registration lists now (they start ticked).
QSet<qint64> listedLotIds(const ChildBatch& lots);
// Replaces the registration's lot list with the ticked lots of `pubLots`, in list order, each with
// its deposit ErnMoney.
void replaceLots(ChildBatch& lots, const RowSet& pubLots, const QList<int>& tickedRows);

// Where a picture of `picture` pixels shows in a box of `box` pixels when fitted: shrunk (never
// enlarged) to the box less 10 pixels of width, rounded to whole pixels, centred.
QRect fitPicture(QSize picture, QSize box);

// The messages of a scan that did not bring a picture; empty when nothing is to be shown.
QString scanMessage(Scanner::Outcome outcome);

// Hand-off with the paddle self-selection screen in DisplayWork/.
QString selectedPaddlePath(); // HPSelected.txt
QString displayWorkPath();    // DisplayWork.Txt
void removeSelectedPaddle();  // a stale choice from an earlier editor
// The paddle of a complete HPSelected.txt, which is then removed; a file still being written is left
// for the next poll. A complete file without a paddle number is removed and brings nothing.
bool takeSelectedPaddle(int& paddle);
bool writeDisplayWork(const QString& line); // "INIT" or an announcement ID

} // namespace Registration
