#pragma once

class ProjectionLink;

// Hands each subsystem the windows of the others that it opens (the catalogue's template pickers,
// the registration editor's announcement picker and paddle self-selection screen). Called by the
// main window before it builds its pages, with the projection link it owns; calling it again hands
// over the windows of the newer link.
void LinkSubsystems(ProjectionLink& link);
