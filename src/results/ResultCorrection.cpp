/*
 * Takes the money figures out of a result record, recomputes them from the rate bands, or writes
 * an edited set back in one Update; only save() changes the stored record.
 */
#include "results/ResultCorrection.h"

#include "data/RowSet.h"
#include "results/FeeCalculator.h"

namespace ResultCorrection {

Figures fromRecord(const SaleResult& record)
{
    // Filled by position, so the order must follow the members of Figures, which are all Money.
    return {record.Total, record.DVPCustTotal, record.PRVCustTotal, record.BXCust, record.TLCust, record.OtherCust};
}

std::optional<Figures> autoFees(int resType, Money total)
{
    const ServiceFees service = ComputeServiceFees(resType, total);
    const OtherFees other = GetOtherCust(resType, total);
    if (!service.ok || !other.ok)
        return std::nullopt;
    Figures f;
    f.total = total;
    f.buyerFee = service.buyerFee;
    f.consignorFee = service.consignorFee;
    f.insurance = other.insurance;
    f.catalogue = other.catalogue;
    f.other = other.other;
    return f;
}

bool save(qint64 resultId, double qty, const Figures& f, QString* error)
{
    const double total = f.total.toWan();
    // A total of 12 万元 for a Qty of 4 gives a Price of 3.
    const double price = qty > 0 ? total / qty : total;
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TSaleSuccess set Total=?, Price=?, DVPCustTotal=?, PRVCustTotal=?, "
                                 "BXCust=?, TLCust=?, OtherCust=? where ID=?"),
                  {total, price, f.buyerFee.toYuan(), f.consignorFee.toYuan(), f.insurance.toYuan(),
                   f.catalogue.toYuan(), f.other.toYuan(), resultId},
                  error, nullptr, &affected))
        return false;
    // An Update that matches no row still succeeds as a statement; only the count shows that the
    // record is gone.
    if (affected != 1) {
        if (error)
            *error = QStringLiteral("TSaleSuccess: no record with ID %1").arg(resultId);
        return false;
    }
    return true;
}

} // namespace ResultCorrection
