// CollectibleFloatingCoin: kinds, the straight drift, its end and the pick-up.
#include "CollectibleFloatingCoin.h"

#include "CollectibleCoin.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "Qel.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(CollectibleFloatingCoin, L"_d8cecbdf", 0xd8cecbdf, Collectible::staticClass(),
                    (qelFactory<CollectibleFloatingCoin, BasicLink>))

using RpcFloatingSpawn = GameCall<0x8dbfb387, 3, &CollectibleFloatingCoin::local_spawnAt, gamecall::Int,
                                  gamecall::Vector2, gamecall::Vector2>;
using RpcFloatingCollect = GameCall<0x1f620165, 3, &CollectibleFloatingCoin::local_collectCall,
                                    gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcFloatingSpawn)
GAME_REGISTER_CALL(RpcFloatingCollect)

namespace {
constexpr float kCollectibleFloatingCoinTwoPi = 6.2831855f;
}

// No drop acceleration is set here, unlike the bursting coin, so this coin keeps to a straight
// line.
CollectibleFloatingCoin::CollectibleFloatingCoin() {
    animTexture = EffectResources::texture(L"coin");
    animPhase = static_cast<float>(nextRandom()) / 65536.0f;
    if (Skin* first = EffectResources::frame(animTexture, 0)) setTransform(first, nullptr, nullptr, nullptr, nullptr);
}

void CollectibleFloatingCoin::spawnAt(int32_t kind, Vector where, float depth, Vector speed, float depthSpeed) {
    // Depth and depth speed hold only around the send. A local_spawnAt run inside the send reads
    // them; any other run reads 0.
    pendingDepth = depth;
    pendingDepthSpeed = depthSpeed;
    RpcFloatingSpawn::send(this, kind, where, speed);
    pendingDepth = pendingDepthSpeed = 0.0f;
}

void CollectibleFloatingCoin::local_spawnAt(int32_t kind, Vector where, Vector speed) {
    // Accepts kinds 1 to 3 only, one above the bursting coin's kinds.
    if (!acceptKind(L"floating coin kind", kind, 1, 3)) return;
    coinKind = kind;
    position = Vector(where.x, where.y, pendingDepth);
    updateVisuals();
    // Depth speed becomes velocity z, which netSerializeChildren does not send.
    velocity = Vector(speed.x, speed.y, pendingDepthSpeed);
    // Random facing: a draw of 16384 gives a quarter turn, π/2.
    rotation.z = static_cast<float>(nextRandom()) / 65536.0f * kCollectibleFloatingCoinTwoPi;
    updateVisuals();
    countStat(COINS_SPAWNED, 1);
}

void CollectibleFloatingCoin::tick(double, double dt) {
    Collectible::tick(0.0, dt);
    // Plain straight-line step with no acceleration.
    position = position + velocity * static_cast<float>(dt);
    updateVisuals();
    serverOnly([&] {
        GameController* gc = GameController::find();
        // Removal is decided on the server only, and only once the coin is not visible.
        if (gc && !isVisible()) {
            const PlayRect& b = gc->playfieldRect;
            // A coin goes only when it is beyond an edge it is moving away from or along. With x
            // past right and vx at 0 or more it goes; with x past right and vx at -5 it is heading
            // back in and stays.
            if ((position.x > b.right && velocity.x >= 0.0f) || (position.x < b.left && velocity.x <= 0.0f) ||
                (position.y > b.top && velocity.y >= 0.0f) || (position.y < b.bottom && velocity.y <= 0.0f))
                bMarkedForDeletion = 1;
        }
        // Counts down from kLife, so after 60 seconds of ticks the coin goes even while on screen.
        lifeLeft -= dt;
        if (lifeLeft < 0.0) bMarkedForDeletion = 1;
    });
    animateFrames(dt);
    clientOnly([&] {
        // Only clients turn the coin, at 2 radians a second; the server keeps the spawn angle.
        rotation.z += 2.0f * static_cast<float>(dt);
        updateVisuals();
    });
}

void CollectibleFloatingCoin::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    packet->doInt(&coinKind);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectibleFloatingCoin::netPostReplicate() {
    color = CollectibleCoin::kTint;
    switch (coinKind) {
    // Kind 1 is 100 points at 0.6 scale, and kind 3 keeps its scale. The default 4 or any other
    // kind goes to unknownType without updateVisuals.
    case 1: points = 100; setScaleXY(0.6f); break;
    case 2: points = 1000; setScaleXY(0.8f); break;
    case 3: points = 10000; break;
    default: unknownType(); return;
    }
    updateVisuals();
}

void CollectibleFloatingCoin::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    playSoundAt(EffectResources::sound(L"coinSound"), position, position.z, 0.0f, 0.3f);
    countStat(COINS_COLLECTED, 1);
}
