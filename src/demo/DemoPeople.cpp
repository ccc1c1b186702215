// The house's people: consignors, bidders with their contacts, the paddle stock and the registrations
// of each announcement with their deposits.
#include "demo/DemoSteps.h"

#include "catalogue/ProviderData.h"
#include "common/Clock.h"
#include "registration/BidderData.h"
#include "registration/PaddleData.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationEditData.h"
#include "widgets/ChildBatch.h"

#include <QVariantMap>

#include <algorithm>

namespace Demo {

namespace {

// A missing key, or a value that is not a JSON string, gives an empty string without an error, so
// a telephone written as a bare number in the data reads as empty.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

} // namespace

// Checks and saves the consignors one at a time and stops at the first that fails, when the
// earlier ones have already been saved. The code goes into the error text so that the entry can be
// found in the data.
bool writeConsignors(Context& c, const QJsonArray& consignors)
{
    for (const QJsonValue& v : consignors) {
        const QJsonObject o = v.toObject();
        Provider::Record rec;
        rec.Code = str(o, "code");
        rec.Name = c.text(o.value(QStringLiteral("name")));
        rec.LinkName = str(o, "linkName");
        rec.Address = str(o, "address");
        rec.PostCode = str(o, "postCode");
        rec.Tel = str(o, "tel");
        rec.Mobile = str(o, "mobile");
        rec.Email = str(o, "email");
        rec.HomePage = str(o, "homePage");
        rec.Bank = str(o, "bank");
        rec.BankNo = str(o, "bankNo");
        rec.SFCode = str(o, "sfCode");
        const QString where = QStringLiteral("consignor ") + rec.Code;
        if (Provider::check(rec) != Provider::Check::Ok)
            return c.fail(where + QStringLiteral(": name, contact person and a telephone are required"));
        QString error;
        if (!Provider::save(rec, &error))
            return c.fail(where + QStringLiteral(": ") + error);
        // The ID is read only after save has succeeded, so the map gets no consignor whose save
        // failed.
        c.consignors.insert(rec.Code, rec.ID);
    }
    return true;
}

// A bidder and its contacts go to a single save call: the record holds the bidder's own fields,
// the batch one row for each contact entry. The first failure ends the run.
bool writeBidders(Context& c, const QJsonArray& bidders)
{
    for (const QJsonValue& v : bidders) {
        const QJsonObject o = v.toObject();
        Bidder::Record rec;
        rec.Code = str(o, "code");
        rec.Name = c.text(o.value(QStringLiteral("name")));
        rec.City = str(o, "city");
        rec.AreaClass = o.value(QStringLiteral("area")).toInt();
        rec.Address = str(o, "address");
        rec.PostCode = str(o, "postCode");
        rec.HomePage = str(o, "homePage");
        RowSet empty;
        // The batch is first loaded from the row set of ID -1, and the contacts from the data are
        // appended after that. writeRegistration prepares its lots and joint bidders in the same
        // way.
        Bidder::loadContacts(-1, empty);
        ChildBatch contacts;
        contacts.load(empty);
        for (const QJsonValue& cv : o.value(QStringLiteral("contacts")).toArray()) {
            const QJsonObject co = cv.toObject();
            contacts.append({{QStringLiteral("Name"), str(co, "name")},
                             {QStringLiteral("Duty"), str(co, "duty")},
                             {QStringLiteral("Email"), str(co, "email")},
                             {QStringLiteral("WorkTel"), str(co, "workTel")},
                             {QStringLiteral("Mobile"), str(co, "mobile")},
                             {QStringLiteral("Fax"), str(co, "fax")},
                             {QStringLiteral("SFCode"), str(co, "sfCode")}});
        }
        const QString where = QStringLiteral("bidder ") + rec.Code;
        // The record has no contacts in it, so the count comes from the batch, and the check has
        // to wait until the loop above has appended them.
        if (Bidder::check(rec, contacts.rowCount()) != Bidder::Check::Ok)
            return c.fail(where + QStringLiteral(": a name and at least one contact are required"));
        QString error;
        if (!Bidder::save(rec, contacts, &error))
            return c.fail(where + QStringLiteral(": ") + error);
        // Registrations refer to bidders by code and need both the ID and the name, so the two
        // maps are filled together, and bidders must be written before registrations.
        c.bidders.insert(rec.Code, rec.ID);
        c.bidderNames.insert(rec.Code, rec.Name);
    }
    return true;
}

// Writes one paddle for each number from first to last, both included. With first 1, last 3 and
// disabled [2], paddles 1 and 3 are enabled and 2 is disabled. Disabled numbers outside the range
// create nothing.
bool writePaddles(Context& c, const QJsonObject& paddles)
{
    QSet<int> disabled;
    for (const QJsonValue& v : paddles.value(QStringLiteral("disabled")).toArray())
        disabled.insert(v.toInt());
    // Without first the range starts at 1, and without last it ends at first, so an empty object
    // writes just paddle 1. A last below first writes none.
    const int first = paddles.value(QStringLiteral("first")).toInt(1);
    const int last = paddles.value(QStringLiteral("last")).toInt(first);
    for (int code = first; code <= last; ++code) {
        Paddle::Record rec;
        rec.HPCode = code;
        rec.UseStu = disabled.contains(code) ? Paddle::kDisabled : Paddle::kEnabled;
        QString error;
        if (!Paddle::save(rec, &error))
            return c.fail(QStringLiteral("paddle %1: %2").arg(code).arg(error));
    }
    return true;
}

namespace {

// Turns one JSON registration into a record with its lots and joint bidders, saves it and notes
// its ID in pub, which is why pub is not const. Bidders and lots are found through the maps in c
// and pub, so these must be filled beforehand.
bool writeRegistration(Context& c, PubRef& pub, const QJsonObject& o)
{
    RowSet pubLots;
    QString error;
    if (!Registration::loadPubLots(pub.id, pubLots, &error))
        return c.fail(QStringLiteral("registrations of %1: %2").arg(pub.code, error));
    const QString bidder = str(o, "bidder");
    Registration::Record rec;
    rec.HPCode = o.value(QStringLiteral("paddle")).toInt();
    const QString where =
        QStringLiteral("registration of %1 (paddle %2) for %3").arg(bidder).arg(rec.HPCode).arg(pub.code);
    if (!c.bidders.contains(bidder))
        return c.fail(where + QStringLiteral(": no such bidder"));
    rec.DvpID = c.bidders.value(bidder);
    rec.DvpName = c.bidderNames.value(bidder);
    rec.PubID = pub.id;
    rec.PubNo = pub.code;
    rec.RegTime = c.at(o.value(QStringLiteral("day")).toInt(), str(o, "time"));
    // The registration number counts within the month of the moment it is taken.
    Clock::set(rec.RegTime);
    rec.BillID = Registration::GetNewRegCode();

    RowSet lotRows, unionRows;
    Registration::Record unused;
    Registration::load(-1, unused, lotRows, unionRows);
    ChildBatch lots, unions;
    lots.load(lotRows);
    unions.load(unionRows);
    const QJsonValue listed = o.value(QStringLiteral("lots"));
    // Only the string "all" covers every lot. Anything else is read as an array, so a missing
    // value or another string gives an empty list and ticks no lot.
    rec.AllPP = listed.isString() && listed.toString() == u"all";
    if (!rec.AllPP) {
        QList<int> ticked;
        for (const QJsonValue& code : listed.toArray()) {
            // replaceLots is given row numbers of pubLots, so a code takes two steps: it gives the
            // lot ID, and the ID is searched for in the loaded rows. The search stops at the first
            // match, and row stays -1 if there is none.
            const qint64 lotId = pub.lots.value(c.text(code)).id;
            int row = -1;
            for (int r = 0; r < pubLots.rowCount() && row < 0; ++r)
                if (pubLots.value(r, QStringLiteral("ID")).toLongLong() == lotId)
                    row = r;
            if (row < 0)
                return c.fail(where + QStringLiteral(": no lot ") + c.text(code));
            ticked << row;
        }
        Registration::replaceLots(lots, pubLots, ticked);
    }
    for (const QJsonValue& joint : o.value(QStringLiteral("joint")).toArray()) {
        const QString code = joint.toString();
        // The lookup comes first, so addUnion is not called for an unknown code. Any answer other
        // than Added fails the registration before it is saved.
        if (!c.bidders.contains(code) ||
            Registration::addUnion(unions, rec.DvpID, c.bidders.value(code), c.bidderNames.value(code)) !=
                Registration::UnionAdd::Added)
            return c.fail(where + QStringLiteral(": joint bidder ") + code + QStringLiteral(" cannot be added"));
    }
    // Listed lots carry their own deposits; a registration for every lot states its deposit.
    if (o.contains(QStringLiteral("deposit"))) {
        if (!c.money(o.value(QStringLiteral("deposit")), MoneyUnit::Wan, rec.Earnestmoney, where))
            return false;
    } else {
        // The amount is worked out from the batch, so this has to come after replaceLots has
        // filled it.
        rec.Earnestmoney = Registration::expectedDeposit(lots);
    }
    if (Registration::check(rec, lots, true) != Registration::Check::Ok)
        return c.fail(where + QStringLiteral(": incomplete"));
    if (!Registration::save(rec, lots, unions, {}, &error))
        return c.fail(where + QStringLiteral(": ") + error);
    // Stored by paddle because writeRefunds looks registrations up by paddle number. A cancelled
    // registration is first saved like the others, since setCanBuy needs its ID.
    pub.registrations.insert(rec.HPCode, rec.ID);
    if (o.value(QStringLiteral("cancelled")).toBool() && !Registration::setCanBuy(rec.ID, 0))
        return c.fail(where + QStringLiteral(": cannot be cancelled"));
    return true;
}

} // namespace

// Gathers the registrations of all announcements before writing the first, because
// writeRegistration sets the clock to the moment of each. If the first announcement has one on day
// 5 and the second one on day 3, day 3 is written first and the clock does not jump back.
// Announcements are matched to c.pubs by position, so both must be in the same order; those beyond
// the end of c.pubs are left out.
bool writeRegistrations(Context& c, const QJsonArray& announcements)
{
    struct Pending
    {
        QDateTime when;
        int pub = 0;
        QJsonObject registration;
    };
    QList<Pending> all;
    for (int p = 0; p < announcements.size() && p < c.pubs.size(); ++p)
        for (const QJsonValue& v : announcements.at(p).toObject().value(QStringLiteral("registrations")).toArray()) {
            const QJsonObject o = v.toObject();
            all.append({c.at(o.value(QStringLiteral("day")).toInt(), str(o, "time")), p, o});
        }
    // Equal times keep the order in which they were gathered: by announcement, then by place in
    // its list.
    std::stable_sort(all.begin(), all.end(), [](const Pending& a, const Pending& b) { return a.when < b.when; });
    for (const Pending& r : all)
        if (!writeRegistration(c, c.pubs[r.pub], r.registration))
            return false;
    return true;
}

// Confirms the refund for entries marked refunded. It needs the IDs that writeRegistration put
// into pub.registrations, so it must run after writeRegistrations; a paddle not found there is
// passed on as -1.
bool writeRefunds(Context& c, const PubRef& pub, const QJsonArray& registrations)
{
    for (const QJsonValue& v : registrations) {
        const QJsonObject o = v.toObject();
        if (!o.value(QStringLiteral("refunded")).toBool())
            continue;
        const int paddle = o.value(QStringLiteral("paddle")).toInt();
        if (!Registration::confirmDepositRefund(pub.registrations.value(paddle, -1)))
            return c.fail(QStringLiteral("deposit refund of paddle %1 for %2 failed").arg(paddle).arg(pub.code));
    }
    return true;
}

} // namespace Demo
