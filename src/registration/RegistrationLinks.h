#pragma once

#include <QtGlobal>

#include <functional>

class QString;
class QWidget;

// The windows of other subsystems that registration windows open, set once by the main window (see
// CatalogueLinks). A link left empty makes its button do nothing.
struct RegistrationLinks
{
    // The registration editor's announcement button: true with the chosen announcement's ID, code
    // and title.
    std::function<bool(QWidget* parent, qint64& id, QString& pubCode, QString& pubTitle)> pickAnnouncement;
    // The editor's "竞买人自主选号": brings up the paddle self-selection screen on the projector when it
    // is not up yet (the editor has checked that there is a projector). Left empty, the button is off.
    std::function<void()> showSelfSelection;
};

void setRegistrationLinks(RegistrationLinks links);
const RegistrationLinks& registrationLinks();
