#include "app/SubsystemLinks.h"

#include "catalogue/CatalogueLinks.h"
#include "catalogue/TfrmPubSelect.h"
#include "display/ProjectionLink.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmModelSelect.h"
#include "registration/RegistrationLinks.h"

#include <QPointer>

void LinkSubsystems(ProjectionLink& link)
{
    setCatalogueLinks(
        {.pickDisplayTemplate = &TfrmFaceModelList::PickOfType, .chooseDisplayTemplates = &TfrmModelSelect::Execute});
    // An editor left open after its main window has gone finds no link and opens nothing.
    setRegistrationLinks(
        {.pickAnnouncement = &TfrmPubSelect::Execute, .showSelfSelection = [l = QPointer<ProjectionLink>(&link)] {
             if (l)
                 showSelfSelection(*l);
         }});
}
