// OutletContinuous: the continuous beam outlet: on the server each strike of its gun locks on to
// the nearest enemy circle inside a narrow cone and damages it once; on the clients each frame it
// lays its body from the muzzle to the target (or past the playfield's edge), flickers its flares,
// wobbles the locked beam and keeps its hum on the right sound. The kinds give it its looks and
// sounds; bodies, flares and hum exist only on clients. Owns its body and flares as children.
#pragma once

#include <cstdint>

#include "BulletOutlet.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"
#include "SoundLoop.h"

class EffectBeam;
class Renderable;
class Sound;
class VertexBuffer;

class OutletContinuous : public BulletOutlet {
    QEL_DECLARE_CLASS()
public:
    OutletContinuous();

    void tick(double total, double dt) override;
    // With the cone bit of the debug level, clients also draw the cone the beam locks on within.
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    // The server's strike: picks the target and, with applyHit, damages it.
    virtual void server_onFire(bool applyHit);
    virtual void local_setup(PlayerInfo* owner, int32_t newDamage, Vector mount, float z, float newAngleOffset,
                             float newBeamWidth, float newPower);

    // The remote calls (flags 3). A sent mount offset arrives at depth 0.
    void setup(PlayerInfo* owner, int32_t newDamage, Vector mount, float z, float newAngleOffset, float newBeamWidth,
               float newPower);
    void setTarget(CollisionCircle* circle);
    void setFiring(bool on);

    // Handlers.
    void local_setupCall(PlayerInfo* owner, Vector mount, float newAngleOffset, float newBeamWidth, int32_t newDamage,
                         float newPower) {
        local_setup(owner, newDamage, Vector(mount.x, mount.y, 0.0f), 0.0f, newAngleOffset, newBeamWidth, newPower);
    }
    void local_setTarget(CollisionCircle* circle);
    void local_setFiring(bool on);

    // The debug level bit that shows the lock-on cone.
    static constexpr int32_t DEBUG_CONE = 0x100;
    // The cone's triangle: apex at the muzzle, far corners 400 away at the aim +- half the beam width.
    void fillDebugCone(VertexBuffer& triangle) const;

    // The hum's pitch at a power: 0.85 + 0.3 x power.
    static float pitchFor(float power);

    EffectBeam* body = nullptr;       // children, clients only
    Renderable* muzzleFlare = nullptr;
    Renderable* hitFlare = nullptr;
    Sound* missSound = nullptr;
    Sound* hitSound = nullptr;
    float flareScale = 1.0f;
    float widthByPower = 1.0f;        // not 0: the body is as high as the power
    float power = 0.0f;
    InterpolatedValue wobble{1, true, false, 20.0f};
    ObjectLinkOf<CollisionCircle> target{this};
    SoundLoop hum;
    float beamWidth = 0.0f;           // full opening angle of the cone, radians
    bool bFiring = false;
    uint32_t glintColour = 0;         // the burst where a hit lands; 0 makes none
    // Strikes this outlet's server made (hit or miss).
    int32_t strikes = 0;

protected:
    // What a kind looks and sounds like.
    struct Looks {
        uint32_t damageKind;
        const wchar_t* missSound;
        const wchar_t* hitSound;
        const wchar_t* flareSkin;
        uint32_t flareTint;            // 0: untinted
        float flareScale;
        uint32_t glintColour;
        EffectBeam* (*makeBody)();
    };
    // Sets the kind's damage, sounds and flare size; on clients also makes body and flares.
    void dress(const Looks& looks);

private:
    void placeBeam(double dt);
};
