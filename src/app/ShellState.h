#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// Run-time state that the floor, the projection and the registration page keep on the main window,
// at the values it has when nothing has happened yet.
struct FloorIdleState
{
    int CurrentPubID = -1; // announcement chosen for the floor
    int CurrentLotID = -1; // lot selected in the floor's grid
    int CurrentLotSort = 0;
    double LastBidPrice = 0;
    bool NextPriceTaken = false;
    bool FillingLotList = false;
    bool LotInfoCloseRequested = false;
    bool ProjectionShown = false;
    bool ProjectionCloseRequested = false;
    bool SecondScreenSet = false;
    bool ScreenModeSet = false;
    bool RegistrationsChanged = false;
    bool HPSelectShown = false;
    bool LadderActive = false;
    int BidCount = 0;
    int ApplauseChoice = 0;
    int PaddleGridColor = 0x5AD1A4; // Windows colour value
    QStringList LadderTemplateIDs;  // parallel to cmbDyJJGZ's items
    QStringList ProgressLines;      // projection's progress table
};

// Where the online update looks.
struct UpdateTarget
{
    QString site;
    QString folder; // "PMUpdateFiles", remote-site edition "PMUpdateFilesYD"
};
