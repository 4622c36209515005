// BulletRocket: launch, flight and animation with its trail, and the explosion.
#include "BulletRocket.h"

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

QEL_IMPLEMENT_CLASS(BulletRocket, L"_49c615f0", 0x49c615f0, Bullet::staticClass(), (qelFactory<BulletRocket, BasicLink>))

using RpcRocketLaunch = GameCall<0xd3976d58, 3, &BulletRocket::local_launchCall, gamecall::Pointer<PlayerInfo>,
                                 gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
// Registered so that every peer's registry holds the same entries; hits come through the base's calls.
using RpcRocketCollideAt = GameCall<0x9ade1821, 3, &BulletRocket::local_onCollideAtCall,
                                    gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
// The launch call carries the owner, the position with the depth in z, then the angle and the
// speed as 16-bit floats.
GAME_REGISTER_CALL(RpcRocketLaunch)
GAME_REGISTER_CALL(RpcRocketCollideAt)

namespace {
// A float π, used to turn the exhaust to face backwards from the flight direction.
constexpr float kBulletRocketPi = 3.14159265358979323846f;
}

BulletRocket::BulletRocket() {
    // Kept so tick can step through its skins as animation frames; it may be null, and tick and
    // the next lines allow for that.
    texture = ClientEffects::texture(L"satelliteRocket");
    // A random starting point in the animation, so rockets launched together do not flip frames in
    // step.
    phase = EffectRandom::unit();
    damage = 5000;
    damageKind = 2;
    // Frame 0 is shown only when the texture exists and has skins; otherwise the rocket keeps its
    // base look.
    if (texture && !texture->skins.empty()) setTransform(texture->skins[0], nullptr, nullptr, nullptr, nullptr);
    exhaust.width = 16.0f;
    exhaust.speed = 256.0f;
    exhaust.tint = 0xff0040ffu;
}

BulletRocket::~BulletRocket() = default;

void BulletRocket::launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    RpcRocketLaunch::send(this, owner, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletRocket::local_launch(PlayerInfo* owner, Vector where, float depth, float angle, float newSpeed) {
    launchAt(owner, where, depth, angle);
    // A damaged speed would fling the rocket to nowhere: it stands here, and the server's copy ends it.
    speed = std::isfinite(newSpeed) ? newSpeed : 0.0f;
}

void BulletRocket::tick(double, double dt) {
    // The hit test widens the rocket's path by 20.
    flyStraight(speed, 20.0f, dt, "BulletRocket");
    clientOnly([&] {
        // The phase advances 4 per second, so the animation loops every 0.25 s; fmod keeps the
        // sign of a negative phase, which the next line wraps back into [0, 1).
        phase = std::fmod(phase + 4.0f * static_cast<float>(dt), 1.0f);
        if (phase < 0.0f) phase += 1.0f;
        const int32_t n = texture ? static_cast<int32_t>(texture->skins.size()) : 0;
        if (n > 0) {
            // With 8 frames and phase 0.6, 8 × 0.6 = 4.8 gives frame 4; the clamp to n−1 handles a
            // phase that rounds to 1.
            const int32_t frame = std::min(n - 1, static_cast<int32_t>(static_cast<float>(n) * phase));
            Skin* wanted = texture->skins[static_cast<size_t>(frame)];
            // The skin is swapped only when the frame changes.
            if (wanted != pSkin) setTransform(wanted, nullptr, nullptr, nullptr, nullptr);
        }
        // The nozzle sits 20 units behind the centre in the rocket's own frame.
        const Vector nozzle = local2world(Vector(-20.0f, 0.0f, 0.0f));
        exhaust.position = Vector(nozzle.x, nozzle.y, 0.0f);
        exhaust.z = nozzle.z;
        // The exhaust points opposite to the flight direction.
        exhaust.angle = direction + kBulletRocketPi;
        // The exhaust gets only dt; its total time is passed as 0.
        exhaust.tick(0.0, dt);
    });
}

void BulletRocket::render() {
    // The trail is drawn first, so the rocket sprite goes on top of it.
    exhaust.render();
    GameObject::render();
}

void BulletRocket::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // speed follows the base fields; the reader has to use the same order.
    packet->doFloat16(&speed);
    // Only a read is checked: a non-finite speed breaks the packet, so a damaged value never
    // drives flyStraight.
    if (packet->isReading() && !std::isfinite(speed)) packet->markBroken();
}

void BulletRocket::local_onCollideAt(CollisionCircle* circle, Vector where, float depth) {
    const int32_t before = hitsApplied;
    Bullet::local_onCollideAt(circle, where, depth);
    if (hitsApplied == before) return;   // a hit this peer already had
    GameController* gc = GameController::find();
    // Every applied rocket hit deletes all children of the enemy-shots layer, provided a
    // GameController is found.
    if (gc) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    serverOnly([&] {
        // The shockwave is created only for a rocket with a player owner.
        if (PlayerInfo* owner = playerOwner.get())
            Shockwave::create(owner, 1000, 100, 2, position, position.z, 1000.0f, 0.5, "local_onCollideAt", "BulletRocket");
    });
    clientOnly([&] {
        struct Ring {
            UColor colour;
            double rate;
        };
        // Three rings, each sized 1000 with the same 0.5, from cyan to blue, each slower than the
        // one before (0.5, 0.375, 0.25).
        const Ring rings[] = {{0xff00ffffu, 0.5}, {0xff0080ffu, 0.375}, {0xff0000ffu, 0.25}};
        for (const Ring& r : rings)
            ClientEffects::add(ClientEffects::topLayer(), new EffectRing(ClientEffects::skin(L"ringC:0"), r.colour, position.x,
                                                                          position.y, position.z, 1000.0f, 0.5, r.rate));
        if (gc) gc->local_shakeScreen(0.1f, 3.0f);   // this peer only: the shake is a look
        // The explosion sound plays at the rocket's position.
        playSoundAt(ClientEffects::sound(L"explosionMissile"), position, position.z, 0.0f, 0.25f);
    });
}
