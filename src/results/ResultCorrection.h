#pragma once

#include "common/Money.h"
#include "data/CurrentResult.h"

#include <QString>

#include <optional>

// The correction of a result record ("核对校正"): its hammer total and five fees, recomputed from the
// rate bands on request and written back together.
namespace ResultCorrection {

struct Figures
{
    Money total;        // 成交总额, 万元 stored
    Money buyerFee;     // 竞买人佣金 (DVPCustTotal), yuan
    Money consignorFee; // 委托方佣金 (PRVCustTotal)
    Money insurance;    // 保险费 (BXCust)
    Money catalogue;    // 图录费 (TLCust)
    Money other;        // 其他费 (OtherCust)
};

Figures fromRecord(const SaleResult& record);

// "自动计算": the fees of `total` for the lot type by the system's fee method, the catalogue fee from
// the parameters. The lot's own fixed fee is not consulted. Nullopt when the bands cannot be read.
std::optional<Figures> autoFees(int resType, Money total);

// Writes the total and the fees, and the unit price Total / Qty (Total when Qty is not above 0); the
// rate columns stay. False (nothing written) on a failure or when the record is gone.
bool save(qint64 resultId, double qty, const Figures& figures, QString* error = nullptr);

} // namespace ResultCorrection
