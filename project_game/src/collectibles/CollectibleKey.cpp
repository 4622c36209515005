// CollectibleKey: the bounce with its frame animation, the corona, and the profile's key count.
#include "CollectibleKey.h"

#include <algorithm>
#include <cmath>

#include "Corona.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(CollectibleKey, L"_0702f9cb", 0x0702f9cb, Collectible::staticClass(),
                    (qelFactory<CollectibleKey, BasicLink>))

using RpcKeySpawn = GameCall<0x620e87f3, 3, &CollectibleKey::local_spawnAt, gamecall::Vector2>;
using RpcKeyMotion = GameCall<0x6b4d64ea, 3, &CollectibleKey::local_setMotion, gamecall::Vector2, gamecall::Vector2>;
using RpcKeyCollect = GameCall<0xf3b0d5d1, 3, &CollectibleKey::local_collectCall, gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcKeySpawn)
GAME_REGISTER_CALL(RpcKeyMotion)
GAME_REGISTER_CALL(RpcKeyCollect)

CollectibleKey::CollectibleKey() {
    dropAcceleration = Vector(0.0f, kDropGravity, 0.0f);
    animTexture = EffectResources::texture(L"key");
    animPhase = static_cast<float>(nextRandom()) / 65536.0f;
    // A fixed 11111 points, set here rather than from a kind.
    points = kPoints;
    // The corona is created and owned here and deleted in the destructor. It is not a child
    // object, so the key ticks and draws it itself.
    keyCorona = new Corona(EffectResources::skin(L"godcorona2:0"), 0.0f, 4.0);
    keyCorona->color = 0xffa0ffffu;
    keyCorona->scale = Vector(0.4f, 0.4f, 1.0f);
    keyCorona->updateVisuals();
}

CollectibleKey::~CollectibleKey() { delete keyCorona; }

void CollectibleKey::spawnAt(Vector where, float depth) {
    pendingDepth = depth;
    RpcKeySpawn::send(this, where);
    pendingDepth = 0.0f;
}

void CollectibleKey::local_spawnAt(Vector where) {
    startBurst(where, pendingDepth);
    countStat(KEYS_SPAWNED, 1);
}

void CollectibleKey::sendMotion(Vector where, Vector speed) { RpcKeyMotion::send(this, where, speed); }

void CollectibleKey::tick(double total, double dt) {
    Collectible::tick(total, dt);
    keyCorona->tick(total, dt);
    // Keeps the phase in 0 to 1: 0.9 plus 0.25 gives 0.15. The check after it covers a negative
    // fmod result.
    double phase = std::fmod(animPhase + dt, 1.0);
    if (phase < 0.0) phase += 1.0;
    animPhase = static_cast<float>(phase);
    // Runs before gravity and the step, so a velocity change from it counts in this frame.
    bounceOffEdges();
    const float t = static_cast<float>(dt);
    velocity = velocity + dropAcceleration * t;
    const Vector newPosition = position + velocity * t;
    const int32_t n = EffectResources::frameCount(animTexture);
    // Frame index from the phase: with 8 frames, a phase of 0.99 gives 7. min keeps the index in
    // range, and a texture with no frames gives a null skin.
    Skin* frame = n > 0 ? EffectResources::frame(animTexture, std::min(static_cast<int32_t>(animPhase * n), n - 1))
                        : nullptr;
    setTransform(frame, &newPosition, nullptr, nullptr, nullptr);
}

void CollectibleKey::render() {
    // The corona is moved to the key just before drawing and drawn first, so it lies behind the
    // key.
    keyCorona->position = position;
    keyCorona->updateVisuals();
    keyCorona->render();
    GameObject::render();
}

void CollectibleKey::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectibleKey::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    PlayerInfo* p = collectorPlayer(collector);
    // Without a collecting player nothing more happens, not even the statistic.
    if (!p) return;
    ProfileAccess* profile = ProfileAccess::current();
    clientOnly([&] {
        // Only the local player's client adds to the profile, and not when that player is out.
        if (p->isLocal() && !p->bOut) profile->addCollectedKey();
    });
    // Bonus 12 carries the profile's key count, read after the add on that client.
    p->giveBonus(12, profile->getCollectedKeys());
    clientOnly([&] { playSound(EffectResources::sound(L"keyCollect"), 1.0f); });
    countStat(KEYS_COLLECTED, 1);
}
