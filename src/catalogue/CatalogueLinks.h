#pragma once

#include <QString>

class ChildBatch;
class QWidget;

// The windows of page 0 that live in other screens' files, each behind one small function.
namespace CatalogueLinks {

// The lot editor; returns whether it saved.
bool editLot(QWidget* parent, qint64 resId, qint64 pubId, const QString& pubCode);
// The consignor list as a picker; returns whether one was chosen.
bool pickConsignor(QWidget* parent, qint64& id, QString& name);
// The display template picker on an announcement's template batch; returns whether it confirmed.
bool chooseModels(QWidget* parent, ChildBatch& pubModels);

} // namespace CatalogueLinks
