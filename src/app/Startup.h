#pragma once

#include "app/TfrmInitSys.h"

#include <memory>

class TfrmMainPM;

struct StartOptions
{
    TfrmInitSys::Timing splash;
    bool runEventLoop = true; // tests stop once the main window exists
};

// The start of ArvFloor after the application object exists: splash, database, main window, message
// loop. Returns the process exit code; a database that cannot be opened ends the program with 0
// after its message. Without the message loop the main window is handed to `mainWindow`.
int RunArvFloor(const StartOptions& options = {}, std::unique_ptr<TfrmMainPM>* mainWindow = nullptr);
