#include "results/FeeCalculator.h"

#include "data/SysParams.h"

#include <cmath>

namespace {

// Fees are kept to 1/10000 yuan: a two-decimal percentage of an amount in whole yuan is exact there,
// and it keeps binary noise (3.5 % of 100 万 + 3 % of 20 万 → 41000.000000000007) out of the sums.
double roundFee(double yuan)
{
    return std::round(yuan * 10000.0) / 10000.0;
}

// The bands walked for an amount: those whose MinMoney lies below it. -1 when none.
qsizetype lastWalkedBand(const QList<FeeBand>& bands, double amount)
{
    qsizetype last = -1;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (!(double(bands[i].MinMoney) < amount))
            break;
        last = i;
    }
    return last;
}

double effectiveRate(double feeYuan, double amount)
{
    if (feeYuan == 0 || amount == 0)
        return 0;
    return feeYuan / (amount * 10000.0);
}

} // namespace

ServiceFees computeServiceFees(const QList<FeeBand>& bands, double amount, ServiceFeeMethod method)
{
    ServiceFees r;
    const qsizetype last = lastWalkedBand(bands, amount);
    if (last < 0)
        return r;
    // A percentage of an amount in 万元, in yuan: rate / 100 × 10000 = rate × 100.
    double buyer = 0;
    double consignor = 0;
    if (method == ServiceFeeMethod::Progressive) {
        for (qsizetype i = 0; i <= last; ++i) {
            const FeeBand& b = bands[i];
            const double part = double(b.MaxMoney) <= amount ? double(b.MaxMoney - b.MinMoney) : amount - b.MinMoney;
            buyer += b.Rate * part * 100.0;
            consignor += b.RateZR * part * 100.0;
        }
    } else {
        buyer = bands[last].Rate * amount * 100.0;
        consignor = bands[last].RateZR * amount * 100.0;
    }
    r.buyerFee = roundFee(buyer);
    r.consignorFee = roundFee(consignor);
    r.buyerRate = effectiveRate(r.buyerFee, amount);
    r.consignorRate = effectiveRate(r.consignorFee, amount);
    return r;
}

OtherFees computeOtherFees(const QList<FeeBand>& bands, double amount, double catalogueFee)
{
    OtherFees r;
    r.catalogue = catalogueFee;
    const qsizetype last = lastWalkedBand(bands, amount);
    if (last < 0)
        return r;
    r.insurance = roundFee(bands[last].BXCust * amount * 100.0);
    r.other = roundFee(bands[last].OtherCust * amount * 100.0);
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
    out.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        FeeBand b;
        b.MinMoney = std::llround(rs.value(r, 0).toDouble());
        b.MaxMoney = std::llround(rs.value(r, 1).toDouble());
        b.Rate = rs.value(r, 2).toDouble();
        b.RateZR = rs.value(r, 3).toDouble();
        b.BXCust = rs.value(r, 4).toDouble();
        b.OtherCust = rs.value(r, 5).toDouble();
        out.append(b);
    }
    return true;
}

ServiceFees ComputeServiceFees(int resType, double amount)
{
    QList<FeeBand> bands;
    if (!loadFeeBands(resType, bands)) {
        ServiceFees failed;
        failed.ok = false;
        return failed;
    }
    const auto method =
        Para::current().ServerCustStyle == 1 ? ServiceFeeMethod::FlatBand : ServiceFeeMethod::Progressive;
    return computeServiceFees(bands, amount, method);
}

OtherFees GetOtherCust(int resType, double amount)
{
    const double catalogue = Para::current().DefaultTLCust;
    QList<FeeBand> bands;
    if (!loadFeeBands(resType, bands)) {
        OtherFees failed;
        failed.ok = false;
        failed.catalogue = catalogue;
        return failed;
    }
    return computeOtherFees(bands, amount, catalogue);
}

ResultFees ComputeResultFees(int resType, double total, double fixedServiceFee)
{
    ResultFees r;
    if (fixedServiceFee > 0.001) {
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
    rs.columns << QStringLiteral("MaxText");
    for (auto& row : rs.rows) {
        const qint64 max = std::llround(row.at(maxCol).toDouble());
        row.append(max == kFeeNoUpperBound ? QStringLiteral("∞") : QString::number(max));
    }
    out = std::move(rs);
    return true;
}

bool read(qint64 id, Band& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("select ResType, MinMoney, MaxMoney, Rate, RateZR, BXCust, OtherCust "
                                 "from TCastRate where ID=?"),
                  {id}, error) ||
        rs.isEmpty())
        return false;
    out.id = id;
    out.resType = rs.value(0, 0).toInt();
    out.minMoney = std::llround(rs.value(0, 1).toDouble());
    out.maxMoney = std::llround(rs.value(0, 2).toDouble());
    out.rate = rs.value(0, 3).toDouble();
    out.rateZR = rs.value(0, 4).toDouble();
    out.bxCust = rs.value(0, 5).toDouble();
    out.otherCust = rs.value(0, 6).toDouble();
    return true;
}

bool save(Band& band, QString* error)
{
    SqlParams p{band.resType, band.minMoney, band.maxMoney, band.rate, band.rateZR, band.bxCust, band.otherCust};
    if (band.id >= 0) {
        p.append(band.id);
        int affected = 0;
        if (!Db::exec(QStringLiteral("update TCastRate set ResType=?, MarketType=0, MinMoney=?, MaxMoney=?, "
                                     "Rate=?, RateZR=?, BXCust=?, OtherCust=? where ID=?"),
                      p, error, nullptr, &affected))
            return false;
        return affected == 1;
    }
    QVariant id;
    if (!Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate, RateZR, "
                                 "BXCust, OtherCust) values (?, 0, ?, ?, ?, ?, ?, ?)"),
                  p, error, &id))
        return false;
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
    return std::llround(rs.value(0, 0).toDouble());
}

Check check(const Band& band)
{
    if (band.maxMoney != kFeeNoUpperBound && band.minMoney >= band.maxMoney)
        return Check::UpperNotAboveLower;
    if (band.rate <= 0 || band.rate >= 100)
        return Check::RateOutOfRange;
    return Check::Ok;
}

} // namespace FeeRates
