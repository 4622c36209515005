// PlayerObject: the player's ship, one per PlayerInfo, living in the controller's ship layer.
// This is the least the player records need until the ship itself is built: construction with its
// player, the weapon installation, its part of a saved game and its speech bubble, each of which
// only logs what it would do.
#pragma once

#include <cstdint>

#include "GameObject.h"

class PlayerInfo;
class SavePacket;

class PlayerObject : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;

    void construct(PlayerInfo* player);
    void local_construct(PlayerInfo* player);
    void installWeapon(int32_t type, int32_t level);
    void saveRestore(int32_t kind, SavePacket* packet);
    void say(int32_t textId, const UString& text, double seconds);

    int32_t weaponType = -1;
    int32_t weaponLevel = 0;
    UString lastSaid;
};
