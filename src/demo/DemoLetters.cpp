// The letters of a sale that already ran, made as the desk makes them: each from the first template
// the letter window offers, with the values the window proposes, and saved with its record's stamp.
// The clock stands where the clerk would have printed it: a notice just after its registration, the
// two confirmations just after the hammer.
#include "demo/DemoSteps.h"

#include "common/Clock.h"
#include "data/CurrentResult.h"
#include "data/RowSet.h"
#include "documents/LetterMaking.h"
#include "registration/PaddleData.h"
#include "results/ResultsRegister.h"

#include <QStringList>

#include <algorithm>

namespace Demo {

namespace {

using Kind = LetterTemplates::Kind;

bool make(Context& c, Kind kind, qint64 id, const QDateTime& printed, const QString& where)
{
    Clock::set(printed);
    LetterValues::Record record;
    QString error;
    if (!LetterValues::readRecord(kind, id, record, &error) || !record.found)
        return c.fail(where + QStringLiteral(": the record cannot be read ") + error);
    if (!LetterMaking::makeAndSave(kind, id, LetterMaking::proposedInputs(record), &error))
        return c.fail(where + QStringLiteral(": ") + error);
    return true;
}

// The lot's hand-kept paddle list (TResHP) with the paddles that bid and their bidders' names, as the
// clerk keeps it while the lot runs: the highest-bid letter names its bidder from there.
bool keepLotPaddles(Context& c, qint64 lotId, const QString& where)
{
    RowSet bidders;
    QList<Paddle::LotRow> rows;
    if (!Db::load(bidders,
                  QStringLiteral("Select distinct D.HPCode, B.Name from TSaleDetailed D join TBuy B on "
                                 "B.ID=D.DvpID where D.ResID=?"),
                  {lotId}) ||
        !Paddle::loadLotRows(lotId, rows))
        return c.fail(where + QStringLiteral(": the lot's paddles cannot be read"));
    QHash<int, QString> names;
    for (int r = 0; r < bidders.rowCount(); ++r)
        names.insert(bidders.value(r, 0).toInt(), bidders.value(r, 1).toString());
    for (Paddle::LotRow& row : rows) {
        row.ticked = names.contains(row.HPCode);
        row.name = names.value(row.HPCode);
    }
    if (Paddle::checkLotRows(rows).kind != Paddle::LotCheck::Ok || !Paddle::saveLotRows(lotId, rows))
        return c.fail(where + QStringLiteral(": the lot's paddle list cannot be written"));
    return true;
}

bool writeSaleLetters(Context& c, const PubRef& pub, bool sale, bool highestBid)
{
    QStringList codes = pub.lots.keys();
    std::sort(codes.begin(), codes.end());
    for (const QString& code : codes) {
        const QString where = QStringLiteral("letters of lot ") + code;
        const qint64 lotId = pub.lots.value(code).id;
        if (highestBid && !keepLotPaddles(c, lotId, where))
            return false;
        std::optional<SaleResult> result;
        if (!CurrentResult::currentSale(lotId, result))
            return c.fail(where + QStringLiteral(": the result cannot be read"));
        if (!result)
            continue;
        const QDateTime hammer = QDateTime::fromString(result->OcrTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (highestBid) {
            // The results page's letter: the latest bid of the lot's history.
            RowSet bids;
            if (!Results::loadBids(pub.id, lotId, bids) || bids.isEmpty())
                return c.fail(where + QStringLiteral(": the bids cannot be read"));
            if (!make(c, Kind::HighestBid, bids.value(0, QStringLiteral("ID")).toLongLong(), hammer.addSecs(120),
                      where))
                return false;
        }
        if (sale && !make(c, Kind::Sale, result->ID, hammer.addSecs(300), where))
            return false;
    }
    return true;
}

bool writeNotices(Context& c, const PubRef& pub)
{
    RowSet regs;
    if (!Db::load(regs, QStringLiteral("Select ID, HPCode, RegTime from TRegisterMain where PubID=? order by ID"),
                  {pub.id}))
        return c.fail(QStringLiteral("notices of %1: the registrations cannot be read").arg(pub.code));
    for (int r = 0; r < regs.rowCount(); ++r) {
        const qint64 id = regs.value(r, 0).toLongLong();
        const QString where = QStringLiteral("notice of paddle %1 for %2").arg(regs.value(r, 1).toInt()).arg(pub.code);
        const QDateTime taken =
            QDateTime::fromString(regs.value(r, 2).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!make(c, Kind::Qualification, id, taken.addSecs(300), where))
            return false;
        // Handed over through the print preview, which marks the notice printed.
        QString error;
        if (!LetterMaking::markNoticePrinted(id, &error))
            return c.fail(where + QStringLiteral(": ") + error);
    }
    return true;
}

} // namespace

bool writeLetters(Context& c, const PubRef& pub, const QJsonArray& letters)
{
    const QStringList names = LetterTemplates::kindNames();
    bool sale = false, highestBid = false, notices = false;
    for (const QJsonValue& v : letters) {
        switch (Kind(names.indexOf(v.toString()))) {
        case Kind::Sale:
            sale = true;
            break;
        case Kind::HighestBid:
            highestBid = true;
            break;
        case Kind::Qualification:
            notices = true;
            break;
        default:
            return c.fail(QStringLiteral("letters of %1: the demo makes %2, not \"%3\"")
                              .arg(pub.code, names.mid(0, 3).join(QStringLiteral("、")), v.toString()));
        }
    }
    return (!notices || writeNotices(c, pub)) && writeSaleLetters(c, pub, sale, highestBid);
}

} // namespace Demo
