// ShipAttachment: a networked object that belongs to one player's ship, lives in the ship's
// attachment holder and follows it. The ship reads its two switches: draw it behind the ship's
// model, and while it is there, protect the ship from damage and crashes.
#pragma once

#include "GameObject.h"

class PlayerObject;

class ShipAttachment : public GameObject {
    QEL_DECLARE_CLASS()
public:
    virtual void attach(PlayerInfo* owner);

    void sendAttach(PlayerInfo* owner);
    void local_attachCall(PlayerInfo* owner) { attach(owner); }

    // The ship of the owning player, or null.
    PlayerObject* ownerShip() const;

    bool bDrawBehindShip = false;
    bool bProtectsShip = false;
};
