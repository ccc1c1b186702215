/*
 * Works out the buyer's, consignor's and other fees of a sale from the rate bands in TCastRate,
 * and reads and edits those bands. computeServiceFees and computeOtherFees work on bands handed
 * in, without the database; ComputeServiceFees and GetOtherCust load the bands and settings first
 * and report a failed load through ok, and ComputeResultFees joins the two. Bands must be in
 * ascending MinMoney order, as loadFeeBands returns them, because the walk stops at the first band
 * that does not lie below the amount.
 */
#include "results/FeeCalculator.h"

#include "common/NumberFormat.h"
#include "data/SysParams.h"

namespace {

// A band bound (whole 万元) as money. Bounds stop at half the range, so the width of a band, or the
// part of an amount above a bound, is always a difference that fits.
Money boundOf(qint64 wan)
{
    constexpr qint64 limit = Money::kMaxUnits / 2 / Money::kUnitsPerWan;
    // The clamp comes before the multiplication, so even a huge stored bound cannot overflow when
    // turned into money units.
    return Money::fromUnits(qBound(-limit, wan, limit) * Money::kUnitsPerWan);
}

// A percentage of an amount, to 1/10000 yuan (two-decimal percentages of whole yuan come out exact).
Money percentOf(Money amount, double percent)
{
    // The percentage is given as 2.5 for 2.5%; a product outside the money range becomes zero.
    return amount.times(percent / 100.0).value_or(Money());
}

// The bands walked for an amount: those whose MinMoney lies below it. -1 when none.
qsizetype lastWalkedBand(const QList<FeeBand>& bands, Money amount)
{
    qsizetype last = -1;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        // The comparison is strict: with lower bounds 0, 100 and 500, an amount of exactly 100万
        // still belongs to the first band, and an amount of zero reaches none.
        if (!(boundOf(bands[i].MinMoney) < amount))
            break;
        last = i;
    }
    return last;
}

double effectiveRate(Money fee, Money amount)
{
    // Avoids dividing by zero. The result is a fraction, not a percentage: a fee of 5 on 100 gives
    // 0.05.
    if (fee.isZero() || amount.isZero())
        return 0;
    return fee.toYuan() / amount.toYuan();
}

} // namespace

ServiceFees computeServiceFees(const QList<FeeBand>& bands, Money amount, ServiceFeeMethod method)
{
    ServiceFees r;
    const qsizetype last = lastWalkedBand(bands, amount);
    // No band reached, or no bands at all, means no fees: the result goes back as constructed.
    if (last < 0)
        return r;
    Money buyer;
    Money consignor;
    if (method == ServiceFeeMethod::Progressive) {
        for (qsizetype i = 0; i <= last; ++i) {
            const FeeBand& b = bands[i];
            const Money min = boundOf(b.MinMoney), max = boundOf(b.MaxMoney);
            // A band that ends at or below the amount is charged over its full width, the last one
            // only up to the amount. With 0 to 100 at 5% and 100 to 500 at 3%, an amount of 300
            // pays 5 on the first 100 and 6 on the other 200, together 11.
            const Money part = max <= amount ? max - min : amount - min;
            // If a sum would overflow, the part is left out and the sum so far stays.
            buyer = checkedSum(buyer, percentOf(part, b.Rate)).value_or(buyer);
            consignor = checkedSum(consignor, percentOf(part, b.RateZR)).value_or(consignor);
        }
    } else {
        // The flat method charges the whole amount at the rate of the last band reached: in the
        // same example 3% of 300, which is 9.
        buyer = percentOf(amount, bands[last].Rate);
        consignor = percentOf(amount, bands[last].RateZR);
    }
    r.buyerFee = buyer;
    r.consignorFee = consignor;
    r.buyerRate = effectiveRate(r.buyerFee, amount);
    r.consignorRate = effectiveRate(r.consignorFee, amount);
    return r;
}

OtherFees computeOtherFees(const QList<FeeBand>& bands, Money amount, Money catalogueFee)
{
    OtherFees r;
    // Set before the band lookup, so the catalogue fee applies even when the amount reaches no
    // band.
    r.catalogue = catalogueFee;
    const qsizetype last = lastWalkedBand(bands, amount);
    if (last < 0)
        return r;
    // Insurance and other costs are taken flat on the whole amount, whichever method the service
    // fee uses.
    r.insurance = percentOf(amount, bands[last].BXCust);
    r.other = percentOf(amount, bands[last].OtherCust);
    return r;
}

bool loadFeeBands(int resType, QList<FeeBand>& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("select MinMoney, MaxMoney, Rate, RateZR, BXCust, OtherCust from TCastRate "
                                 "where ResType=? and MarketType=0 order by MinMoney, ID"),
                  {resType}, error))
        return false;
    // Cleared only after the query succeeded, so on failure the caller keeps its old bands.
    out.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        FeeBand b;
        b.MinMoney = WholeNumber(rs.value(r, 0).toDouble());
        b.MaxMoney = WholeNumber(rs.value(r, 1).toDouble());
        b.Rate = rs.value(r, 2).toDouble();
        b.RateZR = rs.value(r, 3).toDouble();
        b.BXCust = rs.value(r, 4).toDouble();
        b.OtherCust = rs.value(r, 5).toDouble();
        out.append(b);
    }
    return true;
}

ServiceFees ComputeServiceFees(int resType, Money amount)
{
    QList<FeeBand> bands;
    if (!loadFeeBands(resType, bands)) {
        ServiceFees failed;
        failed.ok = false;
        return failed;
    }
    // Only the setting 1 selects the flat method; every other value means progressive.
    const auto method =
        Para::current().ServerCustStyle == 1 ? ServiceFeeMethod::FlatBand : ServiceFeeMethod::Progressive;
    return computeServiceFees(bands, amount, method);
}

OtherFees GetOtherCust(int resType, Money amount)
{
    const Money catalogue = Money::yuanOrZero(Para::current().DefaultTLCust);
    QList<FeeBand> bands;
    if (!loadFeeBands(resType, bands)) {
        OtherFees failed;
        failed.ok = false;
        // The catalogue fee comes from the settings, not from the bands, so it is still reported
        // when loading them fails.
        failed.catalogue = catalogue;
        return failed;
    }
    return computeOtherFees(bands, amount, catalogue);
}

ResultFees ComputeResultFees(int resType, Money total, Money fixedServiceFee)
{
    ResultFees r;
    // A fixed fee above a thousandth of a yuan replaces the calculated one and goes wholly to the
    // buyer; the rates and the consignor's fee then keep their initial values. Anything smaller
    // counts as not given.
    if (fixedServiceFee > *Money::fromYuan(0.001)) {
        r.DVPCustTotal = fixedServiceFee;
    } else {
        const ServiceFees s = ComputeServiceFees(resType, total);
        r.ok = s.ok;
        r.DVPCustRate = s.buyerRate;
        r.DVPCustTotal = s.buyerFee;
        r.PRVCustRate = s.consignorRate;
        r.PRVCustTotal = s.consignorFee;
    }
    const OtherFees o = GetOtherCust(resType, total);
    // One failed load is enough to mark the whole result as failed, though the parts that did work
    // are still filled in.
    r.ok = r.ok && o.ok;
    r.BXCust = o.insurance;
    r.TLCust = o.catalogue;
    r.OtherCust = o.other;
    return r;
}

namespace FeeRates {

bool loadForGrid(int resType, RowSet& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("select ID, ResType, MinMoney, MaxMoney, Rate, RateZR, BXCust, OtherCust "
                                 "from TCastRate where ResType=? and MarketType=0 order by ID"),
                  {resType}, error))
        return false;
    const int maxCol = rs.columnIndex(QStringLiteral("MaxMoney"));
    // The extra column name and the value appended to each row below must stay in step, or the
    // grid would read past the row's end.
    rs.columns << QStringLiteral("MaxText");
    for (auto& row : rs.rows) {
        const qint64 max = WholeNumber(row.at(maxCol).toDouble());
        row.append(max == kFeeNoUpperBound ? QStringLiteral("∞") : QString::number(max));
    }
    out = std::move(rs);
    return true;
}

bool read(qint64 id, Band& out, QString* error)
{
    RowSet rs;
    // An id that matches no row also returns false, and the caller's band is untouched in both
    // cases.
    if (!Db::load(rs,
                  QStringLiteral("select ResType, MinMoney, MaxMoney, Rate, RateZR, BXCust, OtherCust "
                                 "from TCastRate where ID=?"),
                  {id}, error) ||
        rs.isEmpty())
        return false;
    out.id = id;
    out.resType = rs.value(0, 0).toInt();
    out.minMoney = WholeNumber(rs.value(0, 1).toDouble());
    out.maxMoney = WholeNumber(rs.value(0, 2).toDouble());
    out.rate = rs.value(0, 3).toDouble();
    out.rateZR = rs.value(0, 4).toDouble();
    out.bxCust = rs.value(0, 5).toDouble();
    out.otherCust = rs.value(0, 6).toDouble();
    return true;
}

bool save(Band& band, QString* error)
{
    // The order matches the placeholders of both statements below; the update needs the id
    // appended last, for its where clause.
    SqlParams p{band.resType, band.minMoney, band.maxMoney, band.rate, band.rateZR, band.bxCust, band.otherCust};
    if (band.id >= 0) {
        p.append(band.id);
        int affected = 0;
        if (!Db::exec(QStringLiteral("update TCastRate set ResType=?, MarketType=0, MinMoney=?, MaxMoney=?, "
                                     "Rate=?, RateZR=?, BXCust=?, OtherCust=? where ID=?"),
                      p, error, nullptr, &affected))
            return false;
        // A statement that ran but did not affect exactly one row, such as for an id deleted
        // meanwhile, is not a successful save.
        return affected == 1;
    }
    QVariant id;
    if (!Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate, RateZR, "
                                 "BXCust, OtherCust) values (?, 0, ?, ?, ?, ?, ?, ?)"),
                  p, error, &id))
        return false;
    // The new id goes back into the band, so saving it again updates this row instead of inserting
    // another.
    band.id = id.toLongLong();
    return true;
}

bool remove(qint64 id, QString* error)
{
    return Db::exec(QStringLiteral("delete from TCastRate where ID=?"), {id}, error);
}

qint64 maxUpperBound(int resType)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("select Max(MaxMoney) from TCastRate where ResType=? and MarketType=0"),
                  {resType}))
        return 0;
    // Max over no rows still returns one row holding null, which reads as 0, the same answer as a
    // failed query.
    return WholeNumber(rs.value(0, 0).toDouble());
}

Check check(const Band& band)
{
    // An open-ended band skips the order check. Otherwise equal bounds are refused too, since such
    // a band would have no width.
    if (band.maxMoney != kFeeNoUpperBound && band.minMoney >= band.maxMoney)
        return Check::UpperNotAboveLower;
    if (band.rate <= 0 || band.rate >= 100)
        return Check::RateOutOfRange;
    return Check::Ok;
}

} // namespace FeeRates
