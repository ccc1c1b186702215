#pragma once

#include "common/GuiUtil.h"
#include "data/RowSet.h"
#include "display/FloorTypes.h"
#include "display/ProjectionLink.h"
#include "floor/FloorDisplay.h"
#include "floor/FloorStore.h"
#include "floor/PriceLadder.h"
#include "floor/RatesData.h"

#include <QSet>
#include <QStringList>
#include <functional>

// The live floor's state and rules: the chosen announcement, its lot queue, the prepared lot with its
// registered paddles and bids, and the asking price. The page (FloorPage) shows this state and asks
// the user; the rules and the display updates live here, every query in FloorStore.

// Lines of the auction progress table for the lot at `pmSort`: lots pmSort − 4 … pmSort + 8 that
// exist, "第" p "宗 " + state + name. `lotNames` holds the lot names by position (index 0 = lot 1).
QStringList buildProgressLines(int pmSort, const QStringList& lotNames);

// The paddle grid for k paddles: n × n cells, n the smallest whole number with n² ≥ k, at least 1.
struct PaddleGridLayout
{
    int side = 1;
    int rowHeight = 0;
    int columnWidth = 0;
    int fontSize = 12; // the grid's own font (row height − 34, at least 12)
    int cellSize() const { return rowHeight < columnWidth ? rowHeight : columnWidth; }
};
PaddleGridLayout paddleGridLayout(int paddleCount, int gridWidth, int gridHeight);

// The people and place copied into every bid.
struct FloorPeople
{
    QString ZCR, PMZC, JDR, JDJG, PMAddress;
    bool operator==(const FloorPeople&) const = default;
};

// The floor's settings that live in its controls.
struct FloorOptions
{
    bool use2580 = true;        // chk2580
    Money fixedStep;            // EditStep
    bool showStartTotal = true; // chkPMStartTotal
};

class FloorSession
{
public:
    // The floor tells the room through `link` (announcement, lot, main picture, progress lines).
    explicit FloorSession(ProjectionLink& link) : m_link(&link) {}
    ProjectionLink& link() const { return *m_link; }

    // --- announcement and lot queue ---

    // After the picker: the announcement's data, its lot queue ("读取数据库发生错误！" when false),
    // the pick lists, every paddle, the rates and the ladder choices (ladder off); tells the link, which
    // closes an open key-information dialog. The first lot is not prepared here.
    bool choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle);
    // The queue of the announcement by PMSort, with the lot names for the progress table.
    bool RreadyPubResListForSale(qint64 pubId);

    qint64 pubId() const { return m_pubId; }
    const QString& pubCode() const { return m_pubCode; }
    const QString& pubTitle() const { return m_pubTitle; }
    const QString& saleAddress() const { return m_saleAddress; }
    const QString& pmhName() const { return m_pmhName; }
    const FloorPickLists& pickLists() const { return m_pickLists; }
    const QStringList& allPaddles() const { return m_allPaddles; } // ListAllHP

    const RowSet& queue() const { return m_queue; }
    int lotCount() const { return m_queue.rowCount(); }
    const QStringList& lotNames() const { return m_lotNames; } // GridJD column 1
    qint64 lotIdAt(int row) const;
    int rowOfLot(qint64 lotId) const; // -1 when not in the queue
    // First row whose ResCode is exactly `code`; -1 when none.
    int findLotRow(const QString& code) const;

    // --- ladder and rates (chosen with the announcement) ---

    const QStringList& ladderNames() const { return m_ladderNames; }
    const QList<qint64>& ladderIds() const { return m_ladderIds; }
    bool ladderActive() const { return m_ladderActive; }
    // cmbDyJJGZClick: item 0 switches the ladder off; another loads its bands.
    void chooseLadder(int index);
    const Rates::ExchangeRates& rates() const { return m_rates; }
    int unit2580() const { return m_unit2580; }
    void setUnit2580(int unit) { m_unit2580 = unit; }

    // --- the prepared lot ---

    // ReadyResSale: the lot, its registered paddles, its bids, its main picture. False when there is
    // no such lot (the previous state stays).
    bool ReadyResSale(qint64 lotId);
    bool hasLot() const { return m_hasLot; }
    const FloorLot& lot() const { return m_lot; }
    const QStringList& lotPaddles() const { return m_lotPaddles; } // cmbHP items
    bool isLotPaddle(const QString& paddle) const { return m_lotPaddleSet.contains(paddle); }
    bool isKnownPaddle(const QString& paddle) const { return m_allPaddleSet.contains(paddle); }

    // The lot's bids, latest first; LastBidPrice from the latest. Read failures keep what was loaded.
    bool ReadySaleDetailed();
    const QList<FloorBid>& bids() const { return m_bids; }
    const FloorBid* latestBid() const { return m_bids.isEmpty() ? nullptr : &m_bids.first(); }
    const RowSet& bidRows() const { return m_bidRows; } // the bids for the grid, same order

    Money lastBidPrice() const { return m_lastBidPrice; }
    bool nextPriceTaken() const { return m_nextPriceTaken; }
    void setNextPriceTaken(bool on) { m_nextPriceTaken = on; }

    // --- starting a lot ---

    enum class StartResult
    {
        Started,
        MissingPeople, // CheckZCRInfo = 1 and a person is missing; nothing changed
        DisplayFailed, // running, but the start update could not be written
    };
    StartResult startLot(const FloorPeople& people, const FloorOptions& options);

    // --- bids ---

    struct BidOutcome
    {
        enum Status
        {
            Stored,
            NotLotPaddle,    // not registered for the lot
            UnknownPaddle,   // not in THP
            PriceTooLow,     // not above the last bid
            PriceOutOfRange, // a figure the money type cannot hold (or its total cannot)
            StoreFailed,
        } status = Stored;
        QString message;            // the message to show, empty when none
        Money nextPrice;            // Stored: the proposed next price
        bool displayWritten = true; // Stored: the price update landed
    };
    // sbPubClick: the three checks, the bid row in its own transaction, the bids reloaded, the next
    // price and the price update. LastBidPrice rises only once the row is stored.
    BidOutcome confirmBid(const QString& paddleText, const QString& priceText, const FloorPeople& people,
                          const FloorOptions& options);

    // Asking-price steps (the 2580 unit follows the rules of the ladder).
    AskingRules askingRules(const FloorOptions& options) const;
    Money nextAskingPrice(Money price, const FloorOptions& options);
    bool lowerPrice(Money price, const FloorOptions& options, Money& out);
    enum class DecreaseResult
    {
        Decreased,
        Refused,       // the previous ladder price is below the last bid
        DisplayFailed, // price changed, update not written
    };
    DecreaseResult decreasePrice(Money price, const FloorOptions& options, Money& out);

    // --- hammer ---

    struct HammerOutcome
    {
        enum Status
        {
            Sold,
            NoBids,
            NotLotPaddle,   // the confirmed paddle is not registered for the lot; nothing changed
            ReserveRefused, // below the reserve and the clerk said No; the bid keeps the confirmed paddle
            StoreFailed,    // the lot keeps running with its previous status
        } status = Sold;
        QString message;            // the message to show, empty when none
        bool displayWritten = true; // Sold: the hammer update landed
    };
    // cmdCJClick after its confirmation: `confirmedCode` is the paddle the clerk confirmed for the latest
    // bid. The check, the bid's paddle, the result row and the room's "[<号牌>]" all take that bid's
    // paddle; the paddle entry box plays no part. `confirmBelowReserve(reserve)` is asked when the latest
    // total is below the reserve.
    HammerOutcome hammer(const QString& confirmedCode, const std::function<bool(Money reserve)>& confirmBelowReserve,
                         const FloorOptions& options);

    // --- no-sale and re-auction ---

    struct NoSaleOutcome
    {
        enum Status
        {
            Passed,
            StoreFailed, // the lot keeps running with its previous status
        } status = Passed;
        QString message; // the message to show, empty when none
    };
    // cmdLowPriceClick after its confirmation: the no-sale row and the lot's status. The page then
    // reloads the queue and writes the room's update (writeNoSaleUpdate).
    NoSaleOutcome noSale();
    // cmdLPHCPClick after its confirmation: the lot waits again (errors are not reported; the lot is
    // prepared from what is stored).
    void reauction();

    // --- bid records (the latest bid) ---

    struct RecordOutcome
    {
        bool done = false;          // something was changed
        QString nextText;           // EditNext's new text
        bool displayWritten = true; // the price update landed
    };
    RecordOutcome deleteLatestBid(const FloorOptions& options);
    RecordOutcome latestBidEdited(const FloorBid& saved, const FloorOptions& options);
    RecordOutcome clearAllBids(const FloorOptions& options);
    void setLatestPaddle(const QString& paddleText);

    // --- display updates ---

    DisplayContext displayContext(const FloorOptions& options) const;
    bool writePriceUpdate(const FloorOptions& options); // ReadyNewPriceShow
    bool writeHammerUpdate(const FloorOptions& options, Money fee);
    bool writeNoSaleUpdate(const FloorOptions& options);

    // cmdEditStartPriceClick: the new MoneyStart of the prepared lot.
    bool updateStartPrice(Money moneyStart);

    // --- the print menu's letters ---

    // The record a letter of the print menu is for, or the message that refuses it.
    struct LetterTarget
    {
        QString message;         // not empty: show it, open nothing
        bool readFailed = false; // the message is the read error
        qint64 id = -1;          // the result (sale letter) or the bid (highest-bid letter)
        QString pubCode, resCode, resName;
    };
    // MenuItem2Click: the sale letter of the lot selected in the queue (-1: none), read as it stands now.
    // A lot passed or abandoned before it sold has older result rows; the letter is its current sale's.
    LetterTarget saleLetterTarget(qint64 lotId) const;
    // MenuItem3Click: the highest-bid letter of that lot's latest bid.
    LetterTarget highBidLetterTarget(qint64 lotId) const;

private:
    void loadPickLists();
    LetterTarget letterTarget(int queueRow, qint64 id) const;
    void setBids(QList<FloorBid> bids);
    void prependStoredBid(const FloorBid& stored);

    ProjectionLink* m_link;
    qint64 m_pubId = -1;
    QString m_pubCode, m_pubTitle, m_saleAddress, m_pmhName;
    FloorPickLists m_pickLists;
    QStringList m_allPaddles;
    QSet<QString> m_allPaddleSet;
    RowSet m_queue;
    QStringList m_lotNames;

    QStringList m_ladderNames;
    QList<qint64> m_ladderIds;
    bool m_ladderActive = false;
    QList<TLadderStep> m_ladderSteps;
    Rates::ExchangeRates m_rates;
    int m_unit2580 = 0;

    bool m_hasLot = false;
    FloorLot m_lot;
    QStringList m_lotPaddles;
    QSet<QString> m_lotPaddleSet;
    QList<FloorBid> m_bids;
    RowSet m_bidRows;
    Money m_lastBidPrice;
    bool m_nextPriceTaken = false;
};
