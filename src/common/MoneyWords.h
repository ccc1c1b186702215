#pragma once

#include <QString>

// Amounts and numbers in Chinese financial capitals (壹贰叁…), as contracts, confirmations and
// settlement bills write them.

// Yuan, 0 to 999,999,999.99, as "…元…角…分整": 123.45 -> 壹佰贰拾叁元肆角伍分整, 0 -> 元整.
// Empty text for an amount outside that range.
QString AmountToUpperWords(double yuan);

// A number given as text, with place units and 角/分 but without "元": 1005000 -> 壹佰万零伍仟,
// 12.05 -> 壹拾贰零伍分, -12 -> 欠壹拾贰. Empty text for zero, for text that is not a number and for
// numbers of 10^13 and above.
QString NumberToUpperDigits(const QString& number);

// An amount kept in 万元, written as the whole yuan amount in capitals without "元":
// 500 -> 伍佰万, 500.5 -> 伍佰万伍仟, 12345 -> 壹亿贰仟叁佰肆拾伍万, 0.05 -> 伍佰, 0 -> empty.
// At most four decimals count; empty text for negative amounts and from 10^8 万元 on.
QString WanAmountToUpperWords(double wan);
