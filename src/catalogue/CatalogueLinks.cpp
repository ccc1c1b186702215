/*
 * Passes three calls straight on to the dialogs of other screens, with arguments and results
 * unchanged, so that callers can include this small interface instead of the dialogs' headers.
 */
#include "catalogue/CatalogueLinks.h"

#include "catalogue/TfrmEditARes.h"
#include "catalogue/TfrmProviderList.h"
#include "projection/TfrmModelSelect.h"

bool CatalogueLinks::editLot(QWidget* parent, qint64 resId, qint64 pubId, const QString& pubCode)
{
    return TfrmEditARes::Execute(parent, resId, pubId, pubCode);
}

bool CatalogueLinks::pickConsignor(QWidget* parent, qint64& id, QString& name)
{
    return TfrmProviderList::Pick(parent, id, name);
}

bool CatalogueLinks::chooseModels(QWidget* parent, ChildBatch& pubModels)
{
    return TfrmModelSelect::Execute(parent, pubModels);
}
