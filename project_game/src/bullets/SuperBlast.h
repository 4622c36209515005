// SuperBlast: what the super weapon's payloads do when they go off, the same for both: enemy
// shots gone, every awake enemy on screen damaged once, and the ring, burst, shake and bang that
// clients see.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "Vector.h"

class GameObject;

class SuperBlast {
public:
    static constexpr int32_t DAMAGE = 10000;

    // Runs on every peer inside the payload's explode handler.
    static void go(GameObject* payload, UColor ringColour, bool bBurst);
    // Every peer, in the payload's construction: one more missile used this wave.
    static void countLaunch();
};
