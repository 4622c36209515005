// BulletFluGlop: launch, flight with its pulse, and the burst.
#include "BulletFluGlop.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "EffectRandom.h"
#include "EffectRing.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "RoleBlocks.h"
#include "Shockwave.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(BulletFluGlop, L"_e1009a01", 0xe1009a01, Bullet::staticClass(), (qelFactory<BulletFluGlop, BasicLink>))

using RpcFluGlopLaunch = GameCall<0x5ad9e729, 3, &BulletFluGlop::local_launchCall, gamecall::Pointer<PlayerInfo>,
                                  gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
// Registered so that every peer's registry holds the same entries; hits come through the base's calls.
using RpcFluGlopCollideAt = GameCall<0xfca64a32, 3, &BulletFluGlop::local_onCollideAtCall,
                                     gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcFluGlopLaunch)
GAME_REGISTER_CALL(RpcFluGlopCollideAt)

BulletFluGlop::BulletFluGlop() {
    texture = ClientEffects::texture(L"bulletFluGlop");
    // A random start phase keeps glops fired together from pulsing in step.
    phase = EffectRandom::unit();
    damage = 1000;
    damageKind = 0x80;
    // Shows the first frame until a client tick picks a frame by phase; a missing or empty texture
    // leaves the skin unset.
    if (texture && !texture->skins.empty()) setTransform(texture->skins[0], nullptr, nullptr, nullptr, nullptr);
}

int32_t BulletFluGlop::frameAt(float at, int32_t n) {
    if (n <= 0) return 0;
    const float t = at < 0.5f ? at : 1.0f - at;
    return std::max(0, std::min(n - 1, static_cast<int32_t>(2.0f * t * static_cast<float>(n))));
}

void BulletFluGlop::launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    RpcFluGlopLaunch::send(this, owner, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletFluGlop::local_launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    launchAt(owner, where, depth, angle);
    // A damaged speed would fling the glop to nowhere: it stands here, and the server's copy ends it.
    speed = std::isfinite(newSpeed) ? newSpeed : 0.0f;
}

void BulletFluGlop::tick(double, double dt) {
    // flyStraight moves the glop at speed and tests its way widened by 20.
    flyStraight(speed, 20.0f, dt, "BulletFluGlop");
    clientOnly([&] {
        // fmod keeps the sign of its first argument, so a negative sum is wrapped up into [0, 1)
        // before frameAt uses it.
        phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
        if (phase < 0.0f) phase += 1.0f;
        const int32_t n = texture ? static_cast<int32_t>(texture->skins.size()) : 0;
        if (n <= 0) return;
        Skin* wanted = texture->skins[static_cast<size_t>(frameAt(phase, n))];
        // The transform is reset only when the frame changes, not on every tick.
        if (wanted != pSkin) setTransform(wanted, nullptr, nullptr, nullptr, nullptr);
    });
}

void BulletFluGlop::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    packet->doFloat16(&speed);
    // A non-finite speed read from the wire marks the packet broken instead of being flown.
    if (packet->isReading() && !std::isfinite(speed)) packet->markBroken();
}

void BulletFluGlop::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    // The base counts each hit it applies in hitsApplied, so comparing the count before and after
    // tells a new hit from a repeated one.
    const int32_t before = hitsApplied;
    Bullet::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;   // a hit this peer already had
    serverOnly([&] {
        // Only a glop with a player owner makes a shockwave, since the shockwave takes that owner.
        // The 250 radius matches the ring that clients draw.
        if (PlayerInfo* owner = playerOwner.get())
            Shockwave::create(owner, 700, 100, 0x80, position, position.z, 250.0f, 1.0, "local_onCollideAt", "BulletFluGlop");
    });
    clientOnly([&] {
        // Each client draws the ring and plays the splash at the glop's own position, which the
        // base call has not moved.
        ClientEffects::add(ClientEffects::topLayer(), new EffectRing(ClientEffects::skin(L"ringC:0"), 0xff00ff80u, position.x,
                                                                      position.y, position.z, 250.0f, 0.5, 1.0));
        playSoundAt(ClientEffects::sound(L"bulletFluGlopSound"), position, position.z, -0.1f, 0.1f);
    });
}
