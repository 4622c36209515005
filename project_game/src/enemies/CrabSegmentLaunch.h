// CrabSegmentLaunch: the cargo launcher tip of a crab tentacle. It holds one chick or chicken on
// its end and throws it at its target player, as soon as that player's ship enters a narrow cone
// beside the tip or at the latest when the tentacle asks. The server decides the moment; every
// peer makes the same thrown bullet, and the tip is empty again after each throw.
#pragma once

#include <cstdint>

#include "CrabSegment.h"
#include "ObjectLinkOf.h"
#include "Renderable.h"

class PlayerInfo;
class CollisionCircle;

class CrabSegmentLaunch : public CrabSegment {
    QEL_DECLARE_CLASS()
public:
    // Cargo: 0 empty, 1 and 2 chicks, 3 and 4 chickens.
    static constexpr int32_t LASTCARGO = 4;

    CrabSegmentLaunch();
    ~CrabSegmentLaunch() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) override;
    using CrabSegment::local_construct;
    // Shows the current cargo on the tip; a cargo type the tip has not is fatal (the server's code
    // never makes one; a peer's is refused before it gets here).
    virtual void updateCargoSkin();

    // The calls (flags 3).
    void construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale);
    void setCargo(int32_t type);
    void setTarget(PlayerInfo* player);
    void launchCargo(Vector where, float depth, float aim);
    void requestLaunch(bool flag);

    void local_setCargo(int32_t type);
    void local_setTarget(PlayerInfo* player);
    void local_launchCargo(Vector where, float depth, float aim);
    void local_launchCargoCall(Vector where, float aim) { local_launchCargo(Vector(where.x, where.y, 0.0f), 0.0f, aim); }
    void local_requestLaunch(bool flag) { launchRequested = flag; }

    // A cargo type within 0..4; any other is refused with a log line.
    static bool acceptsCargo(int32_t type);
    // The launch speed of a cargo type (0 for none).
    static float cargoSpeed(int32_t type);
    // The aim of a tip facing `facing`: a quarter turn to its inner side; the cone runs from it
    // one cone width further towards that side.
    static float aimOf(float facing, bool bFlip) { return facing - (bFlip ? -1.0f : 1.0f) * 1.5707964f; }
    // The target's live flagged circle, or null (no player, no ship, between lives).
    CollisionCircle* targetCircle() const;

    float aimConeWidth = 0.19634955f;
    Renderable cargoSprite;
    int32_t cargoType = 0;
    ObjectLinkOf<PlayerInfo> launchTarget{this};
    bool launchRequested = false;

private:
    // Server: throws when asked or when the target crosses the cone.
    void server_tryThrow();
};
