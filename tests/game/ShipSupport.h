// ShipSupport: what the ship's tests share: a ship as each peer holds it, a hit the way a shot
// delivers it, a wave that stays in play, free satellites, and docks with bounds of a known size.
#pragma once

#include <cstdint>
#include <vector>

#include "GameHarness.h"
#include "Quad.h"

class PlayerObject;
class Satellite;
class SatelliteDock;

namespace gametest {

PlayerObject* shipOf(GameHarness& game, int32_t clientIndex, NetRole* peer);
// The server and every client, in that order.
std::vector<NetRole*> peers(GameHarness& game);
// Runs until the server's ship of the client flies without its spawn rings (and a little longer,
// so that every client has seen the rings go); false when that never came.
bool flyExposed(GameHarness& game, int32_t clientIndex);
// A hit on the ship's circle the way a shot delivers it: the damage call of the circle, sent by
// the server, runs on every peer. Returns what the server's ship reported.
int32_t hitShip(GameHarness& game, int32_t clientIndex, int32_t amount);
// Starts wave 0 with one object that counts itself as required every frame, so the controller
// stays in its playing state; true once it plays.
bool keepPlaying(GameHarness& game);
// A free satellite of dock kind 1 made on the server in the satellite layer at the point.
Satellite* dropSatellite(GameHarness& game, Vector where);
// The drop of a dying enemy for a satellite made by the caller: registered on the server,
// constructed at the point (its drift drawn alike on every peer) and put in the satellite layer.
Satellite* dropMade(GameHarness& game, Satellite* made, Vector where);
// Puts the free satellite at the point with the velocity on every peer, as if it had always been
// so (runs one frame, so that the clients hold it too).
void holdAt(GameHarness& game, Satellite* satellite, Vector where, Vector speed);
// Drops the satellite right on the ship's dock and runs until the dock holds it (docks need
// bounds: giveDocksSkins); null when it never docked.
Satellite* dockMade(GameHarness& game, int32_t clientIndex, int32_t dockIndex, Satellite* made);
// Gives every dock of the ship on every peer a square skin of the side (the art is not loaded in
// these tests), so that its collision bounds have a size.
void giveDocksSkins(GameHarness& game, int32_t clientIndex, float side);
// The text the peer's HUD last showed for the messenger (1, 2, 3 or 9).
UString hudMessage(GameHarness& game, NetRole* peer, int32_t messenger);
// The wave's count of lives lost on the peer, or -1 where the statistics have no such counter.
int32_t livesLostOf(GameHarness& game, NetRole* peer);
// The ship's docks as the peer holds them, in creation order.
std::vector<SatelliteDock*> docksOf(GameHarness& game, int32_t clientIndex, NetRole* peer);

}  // namespace gametest
