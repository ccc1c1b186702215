/*
 * Keeps the state of a running auction floor and applies its rules, from choosing an announcement
 * to hammering a lot, passing it or picking the record for a letter. An announcement has to be
 * chosen first and a lot prepared with ReadyResSale; starting, bidding and ending then act on that
 * lot. The loaded bids are held newest first, once as records and once as grid rows in the same
 * order, and m_lastBidPrice is the price a new bid must exceed. Bid and sale changes go to the
 * store before the display update is built, so a failed display write is reported separately and
 * undoes nothing stored.
 */
#include "floor/FloorSession.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/GuiUtil.h"
#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/SysParams.h"
#include "floor/LadderData.h"
#include "floor/SaleEnding.h"

namespace {

// The latest bid's price as the floor compares and shows it: the unit price for unit-price bidding,
// else the total, to the four decimals of the bidding unit.
Money bidPriceOf(const FloorLot& lot, const FloorBid& bid)
{
    // Rounding puts the stored amount on the same footing as a typed price: 12.345678 becomes
    // 12.3457 before it is compared or shown.
    const Money v = lot.unitPriceBidding() ? bid.Price : bid.Total;
    return v.rounded(lot.bidUnit(), 4);
}

} // namespace

QStringList buildProgressLines(int pmSort, const QStringList& lotNames)
{
    QStringList lines;
    // pmSort counts from 1 and is taken as the lot's place in lotNames. The window runs from four
    // lots before to eight after and drops what lies outside the list: for lot 2 of 6 it covers -2
    // to 10 and keeps 1 to 6, with lot 1 as sold, 2 as current and 3 to 6 as waiting.
    for (int p = pmSort - 4; p <= pmSort + 8; ++p) {
        if (p < 1 || p > lotNames.size())
            continue;
        // Earlier lots read as sold whatever their real result.
        const QString state = p < pmSort    ? QStringLiteral("已成交  ")
                              : p == pmSort ? QStringLiteral("拍卖中  ")
                                            : QStringLiteral("待交易  ");
        lines << QStringLiteral("第") + QString::number(p) + QStringLiteral("宗 ") + state + lotNames.at(p - 1);
    }
    return lines;
}

PaddleGridLayout paddleGridLayout(int paddleCount, int gridWidth, int gridHeight)
{
    PaddleGridLayout l;
    // The side divides both measures below, so it must be at least 1, also for a lot without
    // paddles.
    l.side = SquareGridSide(paddleCount);
    l.rowHeight = gridHeight / l.side - 5;
    l.columnWidth = gridWidth / l.side - 5;
    // For a side of 5 in a grid 600 wide and 400 high, rows are 400 / 5 - 5 = 75 high, columns 600
    // / 5 - 5 = 115 wide, and the font size is 75 - 34 = 41. Rows under 46 pixels stay at size 12.
    l.fontSize = std::max(12, l.rowHeight - 34);
    return l;
}

// ---------------------------------------------------------------------------------------------
// Announcement and queue

bool FloorSession::choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle)
{
    m_pubId = pubId;
    m_link->setCurrentPubId(pubId);
    m_pubCode = pubCode;
    m_pubTitle = pubTitle;
    const FloorStore::PubInfo pub = FloorStore::loadPub(pubId);
    m_saleAddress = pub.saleAddress;
    m_pmhName = pub.pmhName;

    // The result is held back to the end, so a failed queue read does not keep the lists, rates
    // and ladders from being loaded. The announcement has been switched by then in either case.
    const bool ok = RreadyPubResListForSale(pubId);
    loadPickLists();
    m_link->requestLotInfoClose();

    Rates::loadFloorRates(m_rates);
    Ladder::loadChoices(m_ladderNames, m_ladderIds);
    // The ladder choice belonged to the previous list of names, so it is dropped; the page sets
    // its combo back to index 0 to match.
    m_ladderActive = false;
    m_ladderSteps.clear();
    return ok;
}

bool FloorSession::RreadyPubResListForSale(qint64 pubId)
{
    // Read into a local set and moved over at the end: on failure the old queue and the old names
    // stay together, and on success name i belongs to queue row i.
    RowSet rs;
    if (!FloorStore::loadQueue(pubId, rs))
        return false;
    const int cName = rs.columnIndex(QStringLiteral("ResName"));
    QStringList names;
    names.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.value(r, cName).toString();
    m_queue = std::move(rs);
    m_lotNames = names;
    return true;
}

void FloorSession::loadPickLists()
{
    FloorStore::loadPickLists(m_pickLists, m_allPaddles);
    // The set repeats the list for lookups, so the two have to be rebuilt together.
    m_allPaddleSet = QSet<QString>(m_allPaddles.cbegin(), m_allPaddles.cend());
}

qint64 FloorSession::lotIdAt(int row) const
{
    // A row outside the queue gives -1, the value the letter functions also take as "no lot".
    if (row < 0 || row >= m_queue.rowCount())
        return -1;
    return m_queue.value(row, QStringLiteral("ID")).toLongLong();
}

int FloorSession::rowOfLot(qint64 lotId) const
{
    const int c = m_queue.columnIndex(QStringLiteral("ID"));
    for (int r = 0; r < m_queue.rowCount(); ++r)
        if (m_queue.value(r, c).toLongLong() == lotId)
            return r;
    // The lot is not in the loaded queue, which can differ from what the table holds now.
    return -1;
}

int FloorSession::findLotRow(const QString& code) const
{
    const int c = m_queue.columnIndex(QStringLiteral("ResCode"));
    for (int r = 0; r < m_queue.rowCount(); ++r)
        if (m_queue.value(r, c).toString() == code)
            return r;
    return -1;
}

void FloorSession::chooseLadder(int index)
{
    // Entry 0 is the "no ladder" choice, so a real ladder starts at 1. A negative index, which an
    // empty combo gives, also switches the ladder off.
    if (index <= 0 || index >= m_ladderIds.size()) {
        m_ladderActive = false;
        return;
    }
    QList<TLadderStep> steps;
    Ladder::loadSteps(m_ladderIds.at(index), steps);
    m_ladderSteps = steps;
    m_ladderActive = true;
}

// ---------------------------------------------------------------------------------------------
// The prepared lot

bool FloorSession::ReadyResSale(qint64 lotId)
{
    // Loaded into a local lot, so a failed read leaves the previously prepared lot untouched.
    FloorLot lot;
    if (!loadFloorLot(lotId, lot))
        return false;
    m_lot = lot;
    m_hasLot = true;

    QStringList paddles;
    if (FloorStore::loadLotPaddles(m_pubId, lotId, paddles)) { // a read failure keeps the previous list
        m_lotPaddles = paddles;
        m_lotPaddleSet = QSet<QString>(paddles.cbegin(), paddles.cend());
    }

    // Both are emptied first because ReadySaleDetailed changes nothing on a failed read and leaves
    // the last price alone when there are no bids. Without this the new lot could show the
    // previous lot's bids or refuse prices below its last one.
    m_lastBidPrice = Money();
    setBids({});
    ReadySaleDetailed();

    const QString file = FloorStore::mainPictureFile(lotId);
    // A lot without a picture passes on an empty name, which replaces the previous lot's picture.
    m_link->setMainMapFile(file.isEmpty() ? QString() : Arv::appPath(QStringLiteral("DB/FJImage/") + file));

    m_nextPriceTaken = false;
    return true;
}

bool FloorSession::ReadySaleDetailed()
{
    QList<FloorBid> bids;
    if (!loadFloorBids(m_pubId, m_lot.ID, bids))
        return false;
    setBids(std::move(bids));
    // The first bid is the latest one. Without bids m_lastBidPrice keeps its value, so callers
    // that drop the bids have to set it to zero themselves.
    if (!m_bids.isEmpty())
        m_lastBidPrice = bidPriceOf(m_lot, m_bids.first());
    return true;
}

namespace {

const QStringList& bidColumns()
{
    // Built once and shared. The order is tied to bidRow below: a column added or moved here needs
    // the same change there.
    static const QStringList columns = {
        QStringLiteral("ID"),     QStringLiteral("PubID"),    QStringLiteral("PubNo"),   QStringLiteral("ResID"),
        QStringLiteral("PMSort"), QStringLiteral("OcrOrder"), QStringLiteral("HPCode"),  QStringLiteral("Total"),
        QStringLiteral("Price"),  QStringLiteral("OcrTime"),  QStringLiteral("JPTimes"), QStringLiteral("ZCR"),
        QStringLiteral("JDR")};
    return columns;
}

QList<QVariant> bidRow(const FloorBid& b)
{
    // Values stand in the order of bidColumns. Amounts go in as plain numbers in units of 10,000
    // yuan, whatever unit the lot is bid in.
    return {b.ID,      b.PubID,   b.PubNo, b.ResID, b.PMSort, b.OcrOrder, b.HPCode, b.Total.toWan(), b.Price.toWan(),
            b.OcrTime, b.JPTimes, b.ZCR,   b.JDR};
}

} // namespace

void FloorSession::setBids(QList<FloorBid> bids)
{
    // Records and grid rows are replaced together, so row i of the grid is bid i of the list.
    m_bids = std::move(bids);
    RowSet rs;
    rs.columns = bidColumns();
    rs.rows.reserve(m_bids.size());
    for (const FloorBid& b : m_bids)
        rs.rows.append(bidRow(b));
    m_bidRows = std::move(rs);
}

// A bid just stored is the lot's new latest: it goes on top of what is loaded instead of reading every
// bid of the lot back after each confirmation.
void FloorSession::prependStoredBid(const FloorBid& stored)
{
    m_bids.prepend(stored);
    // The columns are still empty only if setBids has not run yet; rows without columns could not
    // be looked up by name.
    if (m_bidRows.columns.isEmpty())
        m_bidRows.columns = bidColumns();
    m_bidRows.rows.prepend(bidRow(stored));
    m_lastBidPrice = bidPriceOf(m_lot, stored);
}

// ---------------------------------------------------------------------------------------------
// Starting

FloorSession::StartResult FloorSession::startLot(const FloorPeople& people, const FloorOptions& options)
{
    // When the setting is 1, four names are required, while the sale address is not. This check
    // comes before any change, so a refused start leaves session, link and display as they were.
    if (Para::current().CheckZCRInfo == 1 &&
        (people.ZCR.isEmpty() || people.PMZC.isEmpty() || people.JDR.isEmpty() || people.JDJG.isEmpty()))
        return StartResult::MissingPeople;

    m_nextPriceTaken = false;
    // The link receives the lot's place and the progress lines before the start update is written.
    m_link->setCurrentLotSort(m_lot.PMSort);
    m_link->setProgressLines(buildProgressLines(m_lot.PMSort, m_lotNames));

    // The unit is chosen anew from the start price, so nothing is carried over from the previous
    // lot's price level.
    m_unit2580 = SetNew2580Unit(m_lot.startPrice(), m_lot.bidUnit());
    if (!writeDisplayUpdate(buildStartUpdate(displayContext(options))))
        return StartResult::DisplayFailed;
    return StartResult::Started;
}

// ---------------------------------------------------------------------------------------------
// Bids

FloorSession::BidOutcome FloorSession::confirmBid(const QString& paddleText, const QString& priceText,
                                                  const FloorPeople& people, const FloorOptions& options)
{
    BidOutcome out;
    const QString paddle = paddleText.trimmed();
    // The checks go from paddle to price, and the first failure returns before anything is
    // changed. JJHPNoReg lifts the rule that the paddle must be registered for this lot; the check
    // against all known paddles below still applies.
    if (!Para::current().JJHPNoReg && !isLotPaddle(paddle)) {
        out.status = BidOutcome::NotLotPaddle;
        out.message = QStringLiteral("请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！");
        return out;
    }
    if (!isKnownPaddle(paddle)) {
        out.status = BidOutcome::UnknownPaddle;
        out.message = QStringLiteral("请输入正确的竞价牌号，输入的牌号未在基本信息中登记！");
        return out;
    }
    const std::optional<Money> typed = ParseAskingPrice(priceText, m_lot.yuanLot());
    // A bid must be strictly higher: after 105, another 105 is refused. With no bids the last
    // price is zero, so a price of zero is refused here as well. Unreadable text skips this test
    // and is caught below.
    if (typed && *typed <= m_lastBidPrice) {
        out.status = BidOutcome::PriceTooLow;
        out.message = QStringLiteral("输入价格错误！本次交易上次拍卖价是 ") +
                      FormatLotMoney(m_lastBidPrice, m_lot.yuanLot()) + QStringLiteral("！");
        return out;
    }
    // One result covers two failures: a typed text that gave no price, and a price whose amounts
    // cannot be computed for this quantity.
    const std::optional<BidAmounts> amounts =
        typed ? ComputeBidAmounts(*typed, m_lot.unitPriceBidding(), m_lot.Qty) : std::nullopt;
    if (!amounts) {
        out.status = BidOutcome::PriceOutOfRange;
        out.message = PriceOutOfRangeMessage();
        return out;
    }
    const Money a = *typed;

    FloorBid bid;
    bid.PubID = m_pubId;
    bid.PubNo = m_pubCode;
    bid.ResID = m_lot.ID;
    bid.PMSort = m_lot.PMSort;
    // Numbering goes on from the loaded bids: with three loaded, the new one is number 4.
    bid.OcrOrder = int(m_bids.size()) + 1;
    bid.OcrTime = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bid.HPCode = paddle.toInt();
    bid.ZCR = people.ZCR;
    bid.PMZC = people.PMZC;
    bid.JDR = people.JDR;
    bid.JDJG = people.JDJG;
    bid.PMAddress = people.PMAddress;
    bid.Price = amounts->Price;
    bid.Total = amounts->Total;

    QString error;
    // The same record then goes into the loaded list, and deleting it or changing its paddle goes
    // by its ID, so the insert has to leave the new ID in it.
    const bool stored = FloorStore::insertBid(bid, &error);
    if (!stored) {
        out.status = BidOutcome::StoreFailed;
        out.message = QStringLiteral("存储发生错误！\n") + error;
        return out;
    }

    // Only a stored bid becomes the last price.
    m_lastBidPrice = a;
    // Must come before writePriceUpdate, whose context takes the latest bid from the loaded list.
    // It also sets the last price again, this time from the stored amounts.
    prependStoredBid(bid);
    m_nextPriceTaken = false;

    out.status = BidOutcome::Stored;
    out.nextPrice = nextAskingPrice(a, options);
    // The status stays Stored even if this fails, because the bid is already in the table; the
    // caller sees the failure in displayWritten.
    out.displayWritten = writePriceUpdate(options);
    if (!out.displayWritten)
        out.message = QStringLiteral("存储临时数据文件发生错误！");
    return out;
}

AskingRules FloorSession::askingRules(const FloorOptions& options) const
{
    AskingRules r;
    r.bidUnit = m_lot.bidUnit();
    // Ladder, 2580 and fixed step are passed on side by side; which of them applies is decided by
    // the functions that receive the rules.
    r.ladderActive = m_ladderActive;
    r.ladderSteps = m_ladderSteps;
    r.use2580 = options.use2580;
    r.fixedStep = options.fixedStep;
    return r;
}

Money FloorSession::nextAskingPrice(Money price, const FloorOptions& options)
{
    // The session's 2580 unit takes part in the calculation, so the page reads unit2580() again
    // after calling this.
    return NextAskingPrice(askingRules(options), price, m_unit2580);
}

bool FloorSession::lowerPrice(Money price, const FloorOptions& options, Money& out)
{
    // The start price and the last bid go along with the typed price. `out` is to be used only
    // when the result is true.
    return LowerByIncrement(askingRules(options), price, m_lot.startPrice(), m_lastBidPrice, m_unit2580, out);
}

FloorSession::DecreaseResult FloorSession::decreasePrice(Money price, const FloorOptions& options, Money& out)
{
    // A refusal returns before the display is touched. After DisplayFailed `out` still holds the
    // lowered price, which the page shows.
    if (!DecreasedPrice(askingRules(options), price, m_lastBidPrice, m_unit2580, out))
        return DecreaseResult::Refused;
    if (!writeDisplayUpdate(buildDecreaseUpdate(displayContext(options), out)))
        return DecreaseResult::DisplayFailed;
    return DecreaseResult::Decreased;
}

// ---------------------------------------------------------------------------------------------
// Hammer

FloorSession::HammerOutcome FloorSession::hammer(const QString& confirmedCode,
                                                 const std::function<bool(Money reserve)>& confirmBelowReserve,
                                                 const FloorOptions& options)
{
    HammerOutcome out;
    const FloorBid* latest = latestBid();
    if (!latest) {
        out.status = HammerOutcome::NoBids;
        out.message = QStringLiteral("没有竞价记录，无法成交！");
        return out;
    }
    // Going through a number drops leading zeros, so 008 is looked up as 8. Text that is no number
    // becomes 0.
    const int code = CleanNumberText(confirmedCode).toInt();
    if (!Para::current().JJHPNoReg && !isLotPaddle(QString::number(code))) {
        out.status = HammerOutcome::NotLotPaddle;
        out.message = QStringLiteral("请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！");
        return out;
    }
    FloorStore::setBidPaddle(latest->ID, code); // a failure keeps the bid's own paddle, which then wins
    // Read back so that the winner carries the paddle the table really holds. The list is replaced
    // here, so `latest` must not be used afterwards.
    ReadySaleDetailed();

    const FloorBid winner = m_bids.first();
    QString error;
    qint64 resultId = -1;
    switch (FInishASale(m_lot, FinishKind::Sold, &winner, confirmBelowReserve, &error, &resultId)) {
    case FinishResult::ReserveRefused:
        out.status = HammerOutcome::ReserveRefused;
        return out;
    case FinishResult::StoreFailed:
        out.status = HammerOutcome::StoreFailed;
        out.message = QStringLiteral("存储发生错误！\n") + error;
        return out;
    case FinishResult::Finished:
        break;
    }
    // Set before the update is written, because displayContext copies m_lot; the loaded lot would
    // otherwise go out in its old state.
    m_lot.SaleStu = 1;
    // The fee is read back from the result row just stored, found by the id that FInishASale
    // returned.
    out.displayWritten = writeHammerUpdate(options, FloorStore::hammerFeeOfResult(resultId));
    if (!out.displayWritten)
        out.message = QStringLiteral("存储临时数据文件发生错误！");
    return out;
}

// ---------------------------------------------------------------------------------------------
// No-sale and re-auction

FloorSession::NoSaleOutcome FloorSession::noSale()
{
    NoSaleOutcome out;
    QString error;
    // The latest bid may be null here, as a lot can pass without bids. The callback agrees without
    // asking, since a no-sale leaves no reserve to confirm.
    if (FInishASale(
            m_lot, FinishKind::NoSale, latestBid(), [](Money) { return true; }, &error) != FinishResult::Finished) {
        out.status = NoSaleOutcome::StoreFailed;
        out.message = QStringLiteral("存储发生错误！\n") + error;
    }
    return out;
}

void FloorSession::reauction()
{
    // Works on the table alone: the loaded lot and queue keep their old state until the caller
    // reloads them and prepares the lot again.
    FloorStore::reauctionLot(m_lot.ID);
}

// ---------------------------------------------------------------------------------------------
// Bid records

FloorSession::RecordOutcome FloorSession::deleteLatestBid(const FloorOptions& options)
{
    RecordOutcome out;
    const FloorBid* latest = latestBid();
    if (!latest)
        return out;
    out.done = true;
    // Errors of the delete and the reload are not reported; what is on screen follows the table.
    FloorStore::deleteBid(latest->ID);
    // Emptied first, so that a failed reload does not leave the deleted bid in the list.
    setBids({});
    ReadySaleDetailed();
    // With bids of 110 and 105, deleting 110 makes 105 the base of the next price. If the only bid
    // is deleted, the base is the start price.
    Money last = m_bids.isEmpty() ? Money() : bidPriceOf(m_lot, m_bids.first());
    if (last.isZero())
        last = m_lot.startPrice();
    m_lastBidPrice = last;
    out.nextText = FormatAskingPrice(nextAskingPrice(last, options), m_lot.yuanLot());
    // The start price served only as the base for the next price. Back at zero, the last price
    // again lets a first bid come in at the start price itself.
    if (m_bids.isEmpty())
        m_lastBidPrice = Money();
    out.displayWritten = writePriceUpdate(options);
    return out;
}

FloorSession::RecordOutcome FloorSession::latestBidEdited(const FloorBid& saved, const FloorOptions& options)
{
    RecordOutcome out;
    out.done = true;
    // Taken from the edited record before the reload, so the last price is right even if the
    // reload fails.
    m_lastBidPrice = bidPriceOf(m_lot, saved);
    // Always the fixed increment here, whatever ladder is on.
    out.nextText = FormatAskingPrice(m_lastBidPrice + options.fixedStep, m_lot.yuanLot());
    ReadySaleDetailed();
    out.displayWritten = writePriceUpdate(options);
    return out;
}

FloorSession::RecordOutcome FloorSession::clearAllBids(const FloorOptions& options)
{
    RecordOutcome out;
    // Without loaded bids nothing is deleted and no display update is written.
    if (m_bids.isEmpty())
        return out;
    out.done = true;
    FloorStore::clearBids(m_pubId, m_lot.ID);
    // The next price restarts from the start price: 100 with a fixed step of 5 gives 105, whatever
    // ladder is on.
    out.nextText = FormatAskingPrice(m_lot.startPrice() + options.fixedStep, m_lot.yuanLot());
    m_lastBidPrice = Money();
    setBids({});
    // If the table still holds bids, this read brings them back together with their last price, so
    // the session follows the table.
    ReadySaleDetailed();
    out.displayWritten = writePriceUpdate(options);
    return out;
}

void FloorSession::setLatestPaddle(const QString& paddleText)
{
    const FloorBid* latest = latestBid();
    if (!latest)
        return;
    FloorStore::setBidPaddle(latest->ID, CleanNumberText(paddleText).toInt());
    // The reload fills the list and its grid rows with the paddle as stored, whether or not the
    // write worked.
    ReadySaleDetailed();
}

// ---------------------------------------------------------------------------------------------
// Display updates

DisplayContext FloorSession::displayContext(const FloorOptions& options) const
{
    const SysParams& p = Para::current();
    // A snapshot of the session at this moment: lot, bids and picture must be up to date before an
    // update is built from it.
    DisplayContext c;
    c.today = Clock::today();
    c.EntName = p.EntName;
    c.EntAddress = p.EntAddress;
    c.BankName = p.BankName;
    c.BankNo = p.BankNo;
    c.OrderCity = p.OrderCity;
    c.OrderCitySmp = p.OrderCitySmp;
    c.lotCount = lotCount();
    c.pubCode = m_pubCode;
    c.pubTitle = m_pubTitle;
    c.pmhName = m_pmhName;
    c.lot = m_lot;
    c.mainMapFile = m_link->mainMapFile();
    // With no bids `latest` keeps its default value, so the update carries no bid of an earlier
    // lot.
    if (const FloorBid* b = latestBid())
        c.latest = *b;
    c.rates = m_rates;
    c.use2580 = options.use2580;
    c.stepValue = options.fixedStep;
    c.showStartTotal = options.showStartTotal;
    return c;
}

bool FloorSession::writePriceUpdate(const FloorOptions& options)
{
    return writeDisplayUpdate(buildPriceUpdate(displayContext(options)));
}

bool FloorSession::writeHammerUpdate(const FloorOptions& options, Money fee)
{
    // The fee is passed separately because the context has no place for it; it is known only after
    // the sale is stored.
    return writeDisplayUpdate(buildHammerUpdate(displayContext(options), fee));
}

bool FloorSession::writeNoSaleUpdate(const FloorOptions& options)
{
    return writeDisplayUpdate(buildNoSaleUpdate(displayContext(options)));
}

bool FloorSession::updateStartPrice(Money moneyStart)
{
    if (!m_hasLot)
        return false;
    // Changes the table alone. m_lot keeps the old start price until the lot is prepared again,
    // which the page does right after this call.
    return FloorStore::updateStartPrice(m_lot.ID, moneyStart);
}

// ---------------------------------------------------------------------------------------------
// The print menu's letters

namespace {

FloorSession::LetterTarget refused(const QString& message, bool readFailed = false)
{
    FloorSession::LetterTarget t;
    // A message that is not empty is how the page recognises a refusal, so a refusal must not be
    // given an empty one.
    t.message = message;
    t.readFailed = readFailed;
    return t;
}

FloorSession::LetterTarget readFailed()
{
    // The flag makes the page show a warning instead of a notice.
    return refused(QStringLiteral("读取数据库发生错误！"), true);
}

} // namespace

FloorSession::LetterTarget FloorSession::letterTarget(int queueRow, qint64 id) const
{
    // The message stays empty, which tells the page to open the letter. The row must be a valid
    // one of the loaded queue.
    LetterTarget t;
    t.id = id;
    t.pubCode = m_pubCode;
    t.resCode = m_queue.value(queueRow, QStringLiteral("ResCode")).toString();
    t.resName = m_queue.value(queueRow, QStringLiteral("ResName")).toString();
    return t;
}

FloorSession::LetterTarget FloorSession::saleLetterTarget(qint64 lotId) const
{
    const int row = lotId < 0 ? -1 : rowOfLot(lotId);
    std::optional<int> saleStu; // read now: the queue may be older than the lot's ending
    // With no row the read is skipped and saleStu stays empty, so an unknown lot and a lot without
    // a state end in the same refusal below.
    if (row >= 0 && !FloorStore::lotSaleStu(lotId, saleStu))
        return readFailed();
    if (!saleStu)
        return refused(QStringLiteral("没有可打印的记录！"));
    if (*saleStu != 1)
        return refused(QStringLiteral("选定的拍品不是已成交状态！"));
    // Not the lot's first result row: a lot passed or abandoned before it sold has older ones.
    std::optional<SaleResult> sale;
    // A false result means the read failed, while an empty sale means there is no record; the two
    // give different messages.
    if (!CurrentResult::currentSale(lotId, sale))
        return readFailed();
    if (!sale)
        return refused(QStringLiteral("选定的拍品的成交记录不存在！"));
    return letterTarget(row, sale->ID);
}

FloorSession::LetterTarget FloorSession::highBidLetterTarget(qint64 lotId) const
{
    if (m_pubId < 0)
        return refused(QStringLiteral("您没有选择用于交易的公告！"));
    const int row = lotId < 0 ? -1 : rowOfLot(lotId);
    if (row < 0)
        return refused(QStringLiteral("没有交易的拍品！"));
    // Read again rather than taken from the page: the letter belongs to the latest bid stored.
    QList<FloorBid> bids;
    // Loaded into a local list, so asking for a letter does not disturb the bids of the prepared
    // lot, which need not be the selected one.
    if (!loadFloorBids(m_pubId, lotId, bids))
        return readFailed();
    if (bids.isEmpty())
        return refused(QStringLiteral("还没有竟价记录！"));
    return letterTarget(row, bids.first().ID);
}
