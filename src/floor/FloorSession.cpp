#include "floor/FloorSession.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "floor/LadderData.h"
#include "floor/SaleEnding.h"

#include <QFont>
#include <QFontMetrics>
#include <QSqlError>

#include <cmath>

namespace {

// Prices compared the way the floor shows them: to four decimals of the bidding unit, so a stored
// 0.2 read back as 1999.9999999 does not let a second bid of 2000 through.
qint64 ticks(double price)
{
    return qint64(std::llround(price * 10000.0));
}

double roundedPrice(double price)
{
    return double(ticks(price)) / 10000.0;
}

// The latest bid's price in the bidding unit: the unit price for unit-price bidding, else the total.
double bidPriceOf(const FloorLot& lot, const FloorBid& bid)
{
    const double v = lot.unitPriceBidding() ? bid.Price : bid.Total;
    return roundedPrice(lot.yuanLot() ? v * 10000 : v);
}

QString databaseError()
{
    return Db::connection().lastError().text();
}

} // namespace

QStringList buildProgressLines(int pmSort, const QStringList& lotNames)
{
    QStringList lines;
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

int paddleGridSide(int paddleCount)
{
    int n = 1;
    while (n * n < paddleCount)
        ++n;
    return n;
}

PaddleGridLayout paddleGridLayout(int paddleCount, int gridWidth, int gridHeight)
{
    PaddleGridLayout l;
    l.side = paddleGridSide(paddleCount);
    l.rowHeight = gridHeight / l.side - 5;
    l.columnWidth = gridWidth / l.side - 5;
    l.fontSize = std::max(12, l.rowHeight - 34);
    return l;
}

int GetFontSize(const QFont& font, const QString& text, int s)
{
    // Width and height grow with the size, so the largest fitting size is found by halving the range
    // instead of trying every size from 200 down.
    QFont f = font;
    const auto fits = [&](int size) {
        f.setPointSize(size);
        const QFontMetrics fm(f);
        return fm.horizontalAdvance(text) <= s && fm.height() <= s;
    };
    int lo = 8, hi = 200;
    if (fits(hi))
        return hi;
    if (!fits(lo))
        return lo;
    while (hi - lo > 1) { // fits(lo), !fits(hi)
        const int mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// ---------------------------------------------------------------------------------------------
// Announcement and queue

bool FloorSession::choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle)
{
    m_pubId = pubId;
    m_link->setCurrentPubId(pubId);
    m_pubCode = pubCode;
    m_pubTitle = pubTitle;
    m_saleAddress = TDM::GetDataBySQL(QStringLiteral("Select SaleAddress from TPubMain where ID=?"), {pubId});
    m_pmhName = TDM::GetDataBySQL(QStringLiteral("Select PMHName from TPubMain where ID=?"), {pubId});

    const bool ok = RreadyPubResListForSale(pubId);
    loadPickLists();
    m_link->requestLotInfoClose();

    Rates::loadFloorRates(m_rates);
    Ladder::loadChoices(m_ladderNames, m_ladderIds);
    m_ladderActive = false;
    m_ladderSteps.clear();
    return ok;
}

bool FloorSession::RreadyPubResListForSale(qint64 pubId)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select * from TRes where PubID=? Order by PMSort Asc"), {pubId}))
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
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct ZCR from TSaleDetailed Order by ZCR"), m_pickLists.ZCR);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct PMZC from TSaleDetailed Order by PMZC"), m_pickLists.PMZC);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct JDR from TSaleDetailed Order by JDR"), m_pickLists.JDR);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct JDJG from TSaleDetailed Order by JDJG"), m_pickLists.JDJG);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct PMAddress from TSaleDetailed Order by PMAddress"),
                             m_pickLists.PMAddress);
    TDM::GetDataBySQLToItems(QStringLiteral("Select Distinct HPCode from THP Order by HPCode"), m_allPaddles);
    m_allPaddleSet = QSet<QString>(m_allPaddles.cbegin(), m_allPaddles.cend());
}

qint64 FloorSession::lotIdAt(int row) const
{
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
    FloorLot lot;
    if (!loadFloorLot(lotId, lot))
        return false;
    m_lot = lot;
    m_hasLot = true;

    RowSet rs;
    if (Db::load(rs,
                 QStringLiteral("select HPCode from TRegisterMain where PubID=? and (AllPP=1 Or ID in "
                                "(Select MainID from TRegisterResDetail where ResID=?)) Order by HPCode Asc"),
                 {m_pubId, lotId})) {
        QStringList paddles;
        for (int r = 0; r < rs.rowCount(); ++r)
            paddles << rs.value(r, 0).toString();
        m_lotPaddles = paddles;
        m_lotPaddleSet = QSet<QString>(paddles.cbegin(), paddles.cend());
    }

    m_lastBidPrice = 0;
    setBids({});
    ReadySaleDetailed();

    const QString file = TDM::GetDataBySQL(
        QStringLiteral("Select FileName from TResFJ where MainID=? and AsMainMap=1 Order by ID Limit 1"), {lotId});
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
    if (!m_bids.isEmpty())
        m_lastBidPrice = bidPriceOf(m_lot, m_bids.first());
    return true;
}

namespace {

const QStringList& bidColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID"),     QStringLiteral("PubID"),    QStringLiteral("PubNo"),   QStringLiteral("ResID"),
        QStringLiteral("PMSort"), QStringLiteral("OcrOrder"), QStringLiteral("HPCode"),  QStringLiteral("Total"),
        QStringLiteral("Price"),  QStringLiteral("OcrTime"),  QStringLiteral("JPTimes"), QStringLiteral("ZCR"),
        QStringLiteral("JDR")};
    return columns;
}

QList<QVariant> bidRow(const FloorBid& b)
{
    return {b.ID,    b.PubID, b.PubNo,   b.ResID,   b.PMSort, b.OcrOrder, b.HPCode,
            b.Total, b.Price, b.OcrTime, b.JPTimes, b.ZCR,    b.JDR};
}

} // namespace

void FloorSession::setBids(QList<FloorBid> bids)
{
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
    if (m_bidRows.columns.isEmpty())
        m_bidRows.columns = bidColumns();
    m_bidRows.rows.prepend(bidRow(stored));
    m_lastBidPrice = bidPriceOf(m_lot, stored);
}

// ---------------------------------------------------------------------------------------------
// Starting

FloorSession::StartResult FloorSession::startLot(const FloorPeople& people, const FloorOptions& options)
{
    if (Para::current().CheckZCRInfo == 1 &&
        (people.ZCR.isEmpty() || people.PMZC.isEmpty() || people.JDR.isEmpty() || people.JDJG.isEmpty()))
        return StartResult::MissingPeople;

    m_nextPriceTaken = false;
    m_link->setCurrentLotSort(m_lot.PMSort);
    m_link->setProgressLines(buildProgressLines(m_lot.PMSort, m_lotNames));

    m_unit2580 = SetNew2580Unit(m_lot.startPrice());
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
    const double a = roundedPrice(CleanNumberText(priceText).toDouble());
    if (ticks(a) <= ticks(m_lastBidPrice)) {
        out.status = BidOutcome::PriceTooLow;
        out.message = QStringLiteral("输入价格错误！本次交易上次拍卖价是 ") +
                      FormatLotMoney(m_lastBidPrice, m_lot.yuanLot()) + QStringLiteral("！");
        return out;
    }

    const BidAmounts amounts = ComputeBidAmounts(a, m_lot.yuanLot(), m_lot.unitPriceBidding(), m_lot.Qty);
    FloorBid bid;
    bid.PubID = m_pubId;
    bid.PubNo = m_pubCode;
    bid.ResID = m_lot.ID;
    bid.PMSort = m_lot.PMSort;
    bid.OcrOrder = int(m_bids.size()) + 1;
    bid.OcrTime = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bid.HPCode = paddle.toInt();
    bid.ZCR = people.ZCR;
    bid.PMZC = people.PMZC;
    bid.JDR = people.JDR;
    bid.JDJG = people.JDJG;
    bid.PMAddress = people.PMAddress;
    bid.Price = amounts.Price;
    bid.Total = amounts.Total;

    // The row and the counts it is numbered from land together or not at all.
    QString error;
    bool stored = false;
    {
        TransactionGuard tx;
        if (!tx.isActive()) {
            error = databaseError();
        } else {
            RowSet times, dvp;
            if (Db::load(times,
                         QStringLiteral("Select Count(*) from TSaleDetailed where ResID=? and PubID=? and HPCode=?"),
                         {bid.ResID, bid.PubID, bid.HPCode}, &error) &&
                Db::load(dvp, QStringLiteral("Select DvpID from TRegisterMain where PubID=? and HPCode=? Limit 1"),
                         {bid.PubID, bid.HPCode}, &error)) {
                bid.JPTimes = times.value(0, 0).toInt() + 1;
                const QVariant d = dvp.isEmpty() ? QVariant() : dvp.value(0, 0);
                bid.DvpID = d.isNull() || d.toString().isEmpty() ? -1 : d.toLongLong();
                QVariant newId;
                if (Db::exec(
                        QStringLiteral("Insert into TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, JPTimes, "
                                       "OcrTime, HPCode, DvpID, ZCR, PMZC, JDR, JDJG, PMAddress, Price, Total) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {bid.PubID, bid.PubNo, bid.ResID, bid.PMSort, bid.OcrOrder, bid.JPTimes, bid.OcrTime,
                         bid.HPCode, bid.DvpID, bid.ZCR, bid.PMZC, bid.JDR, bid.JDJG, bid.PMAddress, bid.Price,
                         bid.Total},
                        &error, &newId)) {
                    bid.ID = newId.toLongLong();
                    stored = tx.commit();
                    if (!stored)
                        error = databaseError();
                }
            }
        }
    }
    if (!stored) {
        out.status = BidOutcome::StoreFailed;
        out.message = QStringLiteral("存储发生错误！\n") + error;
        return out;
    }

    // Only a stored bid becomes the last price.
    m_lastBidPrice = a;
    prependStoredBid(bid);
    m_nextPriceTaken = false;

    out.status = BidOutcome::Stored;
    out.nextPrice = nextAskingPrice(a, options);
    out.displayWritten = writePriceUpdate(options);
    if (!out.displayWritten)
        out.message = QStringLiteral("存储临时数据文件发生错误！");
    return out;
}

AskingRules FloorSession::askingRules(const FloorOptions& options) const
{
    AskingRules r;
    r.ladderActive = m_ladderActive;
    r.ladderSteps = m_ladderSteps;
    r.use2580 = options.use2580;
    r.fixedStep = options.fixedStep;
    return r;
}

double FloorSession::nextAskingPrice(double price, const FloorOptions& options)
{
    return NextAskingPrice(askingRules(options), price, m_unit2580);
}

bool FloorSession::lowerPrice(double price, const FloorOptions& options, double& out)
{
    return LowerByIncrement(askingRules(options), price, m_lot.startPrice(), m_lastBidPrice, m_unit2580, out);
}

FloorSession::DecreaseResult FloorSession::decreasePrice(double price, const FloorOptions& options, double& out)
{
    if (!DecreasedPrice(askingRules(options), price, m_lastBidPrice, m_unit2580, out))
        return DecreaseResult::Refused;
    if (!writeDisplayUpdate(buildDecreaseUpdate(displayContext(options), out)))
        return DecreaseResult::DisplayFailed;
    return DecreaseResult::Decreased;
}

// ---------------------------------------------------------------------------------------------
// Hammer

FloorSession::HammerOutcome FloorSession::hammer(const QString& confirmedCode,
                                                 const std::function<bool(double reserve)>& confirmBelowReserve,
                                                 const FloorOptions& options)
{
    HammerOutcome out;
    const FloorBid* latest = latestBid();
    if (!latest) {
        out.status = HammerOutcome::NoBids;
        out.message = QStringLiteral("没有竞价记录，无法成交！");
        return out;
    }
    const int code = CleanNumberText(confirmedCode).toInt();
    if (!Para::current().JJHPNoReg && !isLotPaddle(QString::number(code))) {
        out.status = HammerOutcome::NotLotPaddle;
        out.message = QStringLiteral("请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！");
        return out;
    }
    setBidPaddle(latest->ID, code); // a failure keeps the bid's own paddle, which then wins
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
    m_lot.SaleStu = 1;
    out.displayWritten = writeHammerUpdate(options, hammerFeeOfResult(resultId));
    if (!out.displayWritten)
        out.message = QStringLiteral("存储临时数据文件发生错误！");
    return out;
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
    deleteBid(latest->ID);
    setBids({});
    ReadySaleDetailed();
    double last = m_bids.isEmpty() ? 0 : bidPriceOf(m_lot, m_bids.first());
    if (last == 0)
        last = m_lot.startPrice();
    m_lastBidPrice = last;
    out.nextText = FormatAskingPrice(nextAskingPrice(last, options), m_lot.yuanLot());
    if (m_bids.isEmpty())
        m_lastBidPrice = 0;
    out.displayWritten = writePriceUpdate(options);
    return out;
}

FloorSession::RecordOutcome FloorSession::latestBidEdited(const FloorBid& saved, const FloorOptions& options)
{
    RecordOutcome out;
    out.done = true;
    const double v = m_lot.unitPriceBidding() ? saved.Price : saved.Total;
    m_lastBidPrice = roundedPrice(m_lot.yuanLot() ? v * 10000 : v);
    // Always the fixed increment here, whatever ladder is on.
    out.nextText = FormatAskingPrice(m_lastBidPrice + options.fixedStep, m_lot.yuanLot());
    ReadySaleDetailed();
    out.displayWritten = writePriceUpdate(options);
    return out;
}

FloorSession::RecordOutcome FloorSession::clearAllBids(const FloorOptions& options)
{
    RecordOutcome out;
    if (m_bids.isEmpty())
        return out;
    out.done = true;
    clearBids(m_pubId, m_lot.ID);
    out.nextText = FormatAskingPrice(m_lot.startPrice() + options.fixedStep, m_lot.yuanLot());
    m_lastBidPrice = 0;
    setBids({});
    ReadySaleDetailed();
    out.displayWritten = writePriceUpdate(options);
    return out;
}

void FloorSession::setLatestPaddle(const QString& paddleText)
{
    const FloorBid* latest = latestBid();
    if (!latest)
        return;
    setBidPaddle(latest->ID, CleanNumberText(paddleText).toInt());
    ReadySaleDetailed();
}

// ---------------------------------------------------------------------------------------------
// Display updates

DisplayContext FloorSession::displayContext(const FloorOptions& options) const
{
    const SysParams& p = Para::current();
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

bool FloorSession::writeHammerUpdate(const FloorOptions& options, double fee)
{
    return writeDisplayUpdate(buildHammerUpdate(displayContext(options), fee));
}

bool FloorSession::writeNoSaleUpdate(const FloorOptions& options)
{
    return writeDisplayUpdate(buildNoSaleUpdate(displayContext(options)));
}

bool FloorSession::updateStartPrice(double moneyStart)
{
    if (!m_hasLot)
        return false;
    return Db::exec(QStringLiteral("Update TRes set MoneyStart=? where ID=?"), {moneyStart, m_lot.ID});
}
