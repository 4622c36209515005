// BossMoves: the moves and shots the chick bosses share: a shot put into the enemy shots layer, the
// wander to a random point of the upper playfield, the charge's shaking with its contracting ring,
// and a spray of bolts in random directions. Each runs where its caller runs it: the caller decides
// whether a step is the server's alone or every peer's.
#pragma once

#include <cmath>
#include <cstdint>

#include "BulletBolt.h"
#include "NetRandom.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "Vector.h"

class Enemy;
class GameObject;

class BossMoves {
public:
    // Constructs the shot on every peer and adds it to the enemy shots layer.
    static void fire(GameObject* shot);
    // Appends a move to a random point (most of the width, the upper part of the height) at 200
    // units a second, eased.
    static void wander(Enemy& boss);
    // Appends a second of shaking on a small figure; clients show a contracting ring of the colour
    // around the boss and play the warning sound.
    static void charge(Enemy& boss, float scale, uint32_t ringColour);
    // A satellite of a random type set drifting from where the boss is, among the free satellites.
    static void dropSatellite(const GameObject& from);
    // `count` bolts of the class, each at a shared random angle, starting `distance` out from the
    // point.
    template <class Bolt>
    static void spray(int32_t count, Vector at, float depth, float distance, const char* function) {
        for (int32_t i = 0; i < count; ++i) {
            const float a = THEROLE->netRandom.getF(2.0f * 3.14159265358979323846f);
            Bolt* bolt = registerNew(new Bolt(), function, __FILE__, __LINE__);
            bolt->launch(at + Vector(std::cos(a), std::sin(a), 0.0f) * distance, depth, a, 256.0f);
            fire(bolt);
        }
    }
};
