#pragma once

// Hands each subsystem the windows of the others that it opens (the catalogue's template pickers,
// the registration editor's announcement picker). Called by the main window before it builds its
// pages; calling it again changes nothing.
void LinkSubsystems();
