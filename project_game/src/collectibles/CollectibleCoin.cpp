// CollectibleCoin: kinds, the burst and bounce, the spin animation on clients and the pick-up.
#include "CollectibleCoin.h"

#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "Qel.h"

QEL_IMPLEMENT_CLASS(CollectibleCoin, L"_e75df90b", 0xe75df90b, Collectible::staticClass(),
                    (qelFactory<CollectibleCoin, BasicLink>))

using RpcCoinSpawn = GameCall<0x87f9a3b3, 3, &CollectibleCoin::local_spawnAt, gamecall::Int, gamecall::Vector2>;
using RpcCoinCollect = GameCall<0x199bf191, 3, &CollectibleCoin::local_collectCall, gamecall::Pointer<CollisionCircle>>;
using RpcCoinMotion = GameCall<0x5ce818aa, 3, &CollectibleCoin::local_setMotion, gamecall::Vector2, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcCoinSpawn)
GAME_REGISTER_CALL(RpcCoinCollect)
GAME_REGISTER_CALL(RpcCoinMotion)

CollectibleCoin::CollectibleCoin() {
    // Constant pull of kDropGravity on y only; x and z get no acceleration.
    dropAcceleration = Vector(0.0f, kDropGravity, 0.0f);
    animTexture = EffectResources::texture(L"coin");
    // Random starting point in the spin, so coins spawned together do not turn in step; a draw of
    // 32768 starts halfway through the cycle.
    animPhase = static_cast<float>(nextRandom()) / 65536.0f;
    // Shows the first spin frame at once, before any tick has run; it is skipped when the texture
    // has no frame 0.
    if (Skin* first = EffectResources::frame(animTexture, 0)) setTransform(first, nullptr, nullptr, nullptr, nullptr);
}

void CollectibleCoin::spawnAt(int32_t kind, Vector where, float depth) {
    // pendingDepth holds the depth only around the send. A local_spawnAt run inside the send reads
    // it; any other run reads 0. The depth itself is not part of the call.
    pendingDepth = depth;
    RpcCoinSpawn::send(this, kind, where);
    pendingDepth = 0.0f;
}

void CollectibleCoin::local_spawnAt(int32_t kind, Vector where) {
    // Kinds outside 0 to 2 are refused and leave coinKind as it was.
    if (!acceptKind(L"coin kind", kind, 0, 2)) return;
    coinKind = kind;
    startBurst(where, pendingDepth);
    countStat(COINS_SPAWNED, 1);
}

void CollectibleCoin::sendMotion(Vector where, Vector speed) { RpcCoinMotion::send(this, where, speed); }

void CollectibleCoin::tick(double, double dt) {
    Collectible::tick(0.0, dt);
    bounceStep(dt);
    animateFrames(dt);
}

// Writer and reader must handle the fields in this same order. Only x and y of velocity travel,
// and a reader's z becomes 0.
void CollectibleCoin::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    packet->doInt(&coinKind);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectibleCoin::netPostReplicate() {
    color = kTint;
    // The kind picks points and size: kind 0 is 100 points at 0.6 scale, and kind 2 keeps its
    // scale. Any other kind, including the default 3, goes to unknownType and skips updateVisuals.
    switch (coinKind) {
    case 0: points = 100; setScaleXY(0.6f); break;
    case 1: points = 1000; setScaleXY(0.8f); break;
    case 2: points = 10000; break;
    default: unknownType(); return;
    }
    updateVisuals();
}

void CollectibleCoin::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    playSoundAt(EffectResources::sound(L"coinSound"), position, position.z, 0.0f, 0.3f);
    countStat(COINS_COLLECTED, 1);
}
