#include "app/SubsystemLinks.h"

#include "catalogue/CatalogueLinks.h"
#include "catalogue/TfrmPubSelect.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmModelSelect.h"
#include "registration/RegistrationLinks.h"

void LinkSubsystems()
{
    setCatalogueLinks(
        {.pickDisplayTemplate = &TfrmFaceModelList::PickOfType, .chooseDisplayTemplates = &TfrmModelSelect::Execute});
    setRegistrationLinks({.pickAnnouncement = &TfrmPubSelect::Execute});
}
