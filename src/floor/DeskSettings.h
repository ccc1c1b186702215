#pragma once

#include "display/DeskPlace.h"
#include "floor/FloorSession.h"

// What the clerk's desk keeps between runs, in "ArvFloor.ini" of the application folder (the room
// screen's place is in display/DeskPlace.h): the floor's people fields, so a bid is never stored
// without its auctioneer after a restart.
namespace Desk {

// The people and place last used for a lot or a bid; empty texts when none were kept.
FloorPeople lastPeople();
void rememberPeople(const FloorPeople& people);

} // namespace Desk
