#pragma once

#include <QStringList>

// Lot types 0 to 13 (`ResType`), shared by lots, indicator categories, fee bands and document
// templates. Two label lists name them; they differ only in type 0.
namespace LotTypes {

enum class Labels
{
    Short, // "土地": the type filters, the indicator screens, the fee screen and the results grid
    Full,  // "国有建设用地使用权": the lot editor, the lot grids, the floor, documents and statistics
};

inline constexpr int kCount = 14;

QStringList names(Labels labels);
// The name of one type; empty outside 0..13.
QString name(int type, Labels labels);
// The fee screen's list: the short labels, with "其它" for type 13.
QStringList feeNames();
// A type filter's items: the short labels and "全部" after them (index kCount: every type).
QStringList filterItems();

} // namespace LotTypes
