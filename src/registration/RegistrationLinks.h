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
};

void setRegistrationLinks(RegistrationLinks links);
const RegistrationLinks& registrationLinks();
