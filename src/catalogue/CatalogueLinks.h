#pragma once

#include <QtGlobal>

#include <functional>

class ChildBatch;
class QString;
class QWidget;

// The windows of other subsystems that catalogue windows open. The main window sets them once, before
// any catalogue window exists, so the catalogue does not depend on the folders that provide them. A
// link left empty makes its button do nothing.
struct CatalogueLinks
{
    // The lot editor's template buttons: a display template of category `modelType` (5 bidding, 7
    // sold, 6 no sale); true with its ID and name when one was chosen.
    std::function<bool(QWidget* parent, int modelType, qint64& id, QString& name)> pickDisplayTemplate;
    // The announcement editor's template choice: true when confirmed, `pubModels` then follows it.
    std::function<bool(QWidget* parent, ChildBatch& pubModels)> chooseDisplayTemplates;
};

void setCatalogueLinks(CatalogueLinks links);
const CatalogueLinks& catalogueLinks();
