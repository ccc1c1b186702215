// An announcement's sale as the floor ran it: every lot started, every bid confirmed at the asking
// price the floor proposed, and the hammer or the no-sale, through the floor's own session, so that
// bid numbering, result rows, sale codes and fees are exactly what a real sale leaves behind.
#include "demo/DemoSteps.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "display/ProjectionLink.h"
#include "floor/FloorSession.h"
#include "floor/PriceLadder.h"

#include <QDir>

namespace Demo {

bool runFloor(Context& c, const PubRef& pub, const QJsonObject& floor, const QJsonArray& lots)
{
    const QJsonObject who = floor.value(QStringLiteral("people")).toObject();
    FloorPeople people;
    people.ZCR = who.value(QStringLiteral("ZCR")).toString();
    people.PMZC = who.value(QStringLiteral("PMZC")).toString();
    people.JDR = who.value(QStringLiteral("JDR")).toString();
    people.JDJG = who.value(QStringLiteral("JDJG")).toString();
    people.PMAddress = pub.address;
    const int lotSeconds = floor.value(QStringLiteral("lotMinutes")).toInt(5) * 60;
    const int bidSeconds = floor.value(QStringLiteral("bidSeconds")).toInt(30);

    ProjectionLink link;
    FloorSession session(link);
    if (!session.choosePub(pub.id, pub.code, pub.title))
        return c.fail(QStringLiteral("floor of %1: the lot queue cannot be read").arg(pub.code));
    const QString ladder = c.text(floor.value(QStringLiteral("ladder")));
    if (!ladder.isEmpty()) {
        const qsizetype index = session.ladderNames().indexOf(ladder);
        if (index <= 0)
            return c.fail(QStringLiteral("floor of %1: no ladder named %2").arg(pub.code, ladder));
        session.chooseLadder(int(index));
    }

    QDateTime now = pub.saleStart;
    for (const QJsonValue& v : lots) {
        const QJsonObject o = v.toObject();
        const QJsonObject sale = o.value(QStringLiteral("sale")).toObject();
        if (sale.isEmpty())
            continue;
        const QString code = c.text(o.value(QStringLiteral("code")));
        const QString where = QStringLiteral("sale of lot ") + code;
        const LotRef lot = pub.lots.value(code);
        Clock::set(now);
        if (!session.ReadyResSale(lot.id))
            return c.fail(where + QStringLiteral(": the lot cannot be read"));
        FloorOptions options;
        options.use2580 = false;
        options.fixedStep = session.lot().MoneyStep;
        if (session.startLot(people, options) != FloorSession::StartResult::Started)
            return c.fail(where + QStringLiteral(": the lot did not start"));

        // The floor proposes the start price plus one increment for the first bid.
        Money asking = session.lot().startPrice() + session.lot().MoneyStep;
        QDateTime bidTime = now;
        int paddle = 0;
        for (const QJsonValue& b : sale.value(QStringLiteral("bids")).toArray()) {
            bidTime = bidTime.addSecs(bidSeconds + (b.toInt() * 7) % 11);
            Clock::set(bidTime);
            paddle = b.toInt();
            const FloorSession::BidOutcome out = session.confirmBid(
                QString::number(paddle), FormatAskingPrice(asking, session.lot().yuanLot()), people, options);
            if (out.status != FloorSession::BidOutcome::Stored)
                return c.fail(where + QStringLiteral(", paddle %1: %2").arg(paddle).arg(out.message));
            asking = out.nextPrice;
        }
        Clock::set(bidTime.addSecs(20));
        const QString end = sale.value(QStringLiteral("end")).toString();
        if (end == u"sold") {
            // A sale in the house file reaches its reserve; one that does not is a fault of the file.
            const FloorSession::HammerOutcome out = session.hammer(
                QString::number(paddle), [](Money) { return false; }, options);
            if (out.status != FloorSession::HammerOutcome::Sold)
                return c.fail(where + QStringLiteral(": no sale (%1)")
                                          .arg(out.status == FloorSession::HammerOutcome::ReserveRefused
                                                   ? QStringLiteral("below the reserve")
                                                   : out.message));
        } else if (end == u"passed") {
            if (session.noSale().status != FloorSession::NoSaleOutcome::Passed)
                return c.fail(where + QStringLiteral(": the no-sale was not stored"));
        } else {
            return c.fail(where + QStringLiteral(": a sale ends \"sold\" or \"passed\""));
        }
        now = qMax(now.addSecs(lotSeconds), bidTime.addSecs(60));
    }

    // The room's last hand-off files belong to a sale that is over.
    QDir work(Arv::appPath(QStringLiteral("DisplayWork")));
    for (const QString& f : work.entryList(QDir::Files))
        work.remove(f);
    return true;
}

} // namespace Demo
