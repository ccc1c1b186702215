#pragma once

#include <QRect>
#include <QString>

// Run-time state of the shell that neither the floor nor the projection keeps (theirs is in
// the projection link and the floor page's session), at the values it has when nothing has happened yet.
struct FloorIdleState
{
    bool SecondScreenSet = false;
    bool ScreenModeSet = false;
    bool RegistrationsChanged = false;
    bool HPSelectShown = false;
    int ApplauseChoice = 0;
    int PaddleGridColor = 0x5AD1A4; // Windows colour value
};

// Where the online update looks.
struct UpdateTarget
{
    QString site;
    QString folder; // "PMUpdateFiles", remote-site edition "PMUpdateFilesYD"
};
