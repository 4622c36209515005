// Collectible: the pick-up test, the collect and assign calls, the drop motions and the frame
// animation shared by the pick-ups.
#include "Collectible.h"

#include <cmath>

#include "CircleReference.h"
#include "CollisionCircle.h"
#include "EffectResources.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NetRole.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RoleBlocks.h"
#include "StatCounter.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Collectible, L"_c634e482", 0xc634e482, GameObject::staticClass(), (qelFactory<Collectible, BasicLink>))

using RpcCollect = GameCall<0xd4e20bc8, 3, &Collectible::local_collectCall, gamecall::Pointer<CollisionCircle>>;
using RpcAssign = GameCall<0x3de645cd, 3, &Collectible::local_setAssignedPlayer, gamecall::Pointer<PlayerInfo>>;
GAME_REGISTER_CALL(RpcCollect)
GAME_REGISTER_CALL(RpcAssign)

namespace {
// One full turn in radians, the range of the burst's random direction.
constexpr float kCollectibleTwoPi = 6.2831855f;

// countStat adds to the wave record's plain integer counters through this overload.
void addStat(int32_t& counter, int32_t n) { counter += n; }
// For when the wave record becomes the profile's statistics record.
[[maybe_unused]] void addStat(StatCounter& counter, int32_t n) { counter.add(n); }
}  // namespace

// Does nothing without a controller, or for a value outside the listed counters.
void Collectible::countStat(Counter which, int32_t n) {
    GameController* gc = GameController::find();
    if (!gc) return;
    auto& s = gc->waveStats;
    switch (which) {
    case COINS_SPAWNED: addStat(s.coinsSpawned, n); break;
    case COINS_COLLECTED: addStat(s.coinsCollected, n); break;
    case FOOD_SPAWNED: addStat(s.foodSpawned, n); break;
    case FOOD_COLLECTED: addStat(s.foodCollected, n); break;
    case POWERUPS_SPAWNED: addStat(s.powerupsSpawned, n); break;
    case POWERUPS_COLLECTED: addStat(s.powerupsCollected, n); break;
    case KEYS_SPAWNED: addStat(s.keysSpawned, n); break;
    case KEYS_COLLECTED: addStat(s.keysCollected, n); break;
    }
}

// The pick-up reach is three quarters of the item's bounds radius, scaled by the playfield.
Collectible::Collectible() { collisionSensitivity = 0.75f; }

// Clears the link so the item no longer refers to its player.
Collectible::~Collectible() { assignedPlayer.set(nullptr); }

// Null when the circle, its owning object or that object's player is missing.
PlayerInfo* Collectible::collectorPlayer(CollisionCircle* collector) {
    if (!collector || !collector->owner) return nullptr;
    return collector->owner->playerOwner.get();
}

// Only the server looks for a collector. The reach is boundsRadius × 0.75 × playfieldScale, so a
// radius of 20 at scale 1.5 gives 22.5. Circles are tried in registry order and the first match
// sends one collect call and ends the tick. An item already marked for deletion is never collected
// again.
void Collectible::tick(double, double) {
    serverOnly([&] {
        NetRole* role = THEROLE;
        if (role && !role->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", __func__, __FILE__, __LINE__);
        GameController* gc = GameController::find();
        if (!gc || bMarkedForDeletion) return;
        const float reach = boundsRadius * collisionSensitivity * gc->playfieldScale;
        const Vector here = position;
        for (BasicLink* link = gc->playerCircles.firstChild; link; link = link->next) {
            if (!link->isActive()) continue;
            CollisionCircle* c = static_cast<CircleReference*>(link)->circle.get();
            if (!c || !c->bEnabled || !c->bOnScreen || !c->bPrimary) continue;
            if (!c->owner || c->owner->bDormant) continue;
            // An assigned item skips the circles of every other player's ships.
            if (assignedPlayer && c->owner->playerOwner.get() != assignedPlayer.get()) continue;
            if (c->containsPoint(here, reach)) {
                collect(c);
                return;
            }
        }
    });
}

// The assigned player travels as a pointer after the base data. When reading, a non-null pointer
// that is not a PlayerInfo leaves the link empty and marks the packet broken.
void Collectible::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    QelBase* player = assignedPlayer.get();
    packet->doPointer2(&player);
    if (packet->isReading()) {
        assignedPlayer.set(dynamic_cast<PlayerInfo*>(player));
        if (player && !assignedPlayer) packet->markBroken();
    }
}

void Collectible::local_collectCall(CollisionCircle* collector) {
    // The circle may have died on the way (its ship exploded): the item still goes.
    local_onCollected(collector);
}

// Points are added only when a player is found and the value is positive. The server marks the
// item for deletion even when nobody scores.
void Collectible::local_onCollected(CollisionCircle* collector) {
    if (PlayerInfo* p = collectorPlayer(collector))
        if (points > 0) p->addScore(points);
    serverOnly([&] { bMarkedForDeletion = 1; });
}

// Both go through the remote calls; neither changes the item directly here.
void Collectible::collect(CollisionCircle* collector) { RpcCollect::send(this, collector); }
void Collectible::setAssignedPlayer(PlayerInfo* player) { RpcAssign::send(this, player); }

// The draws come from the role's shared random source, so peers that draw in the same order get
// the same burst. getF(200) yields 0 to 200, giving a speed of 100 to 300. With no role the item
// goes right at 100.
void Collectible::startBurst(Vector where, float depth) {
    NetRole* role = THEROLE;
    const float a = role ? role->netRandom.getF(kCollectibleTwoPi) : 0.0f;
    const float s = 100.0f + (role ? role->netRandom.getF(200.0f) : 0.0f);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    velocity = Vector(s * std::cos(a), s * std::sin(a), 0.0f);
}

// With no role the fall speed is 50.
void Collectible::startFall(Vector where, float depth) {
    NetRole* role = THEROLE;
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    velocity = Vector(0.0f, -(50.0f + (role ? role->netRandom.getF(50.0f) : 0.0f)), 0.0f);
}

// The bounce comes first, then the acceleration is added to velocity before the move, so each step
// moves at the updated speed.
void Collectible::bounceStep(double dt) {
    bounceOffEdges();
    const float t = static_cast<float>(dt);
    velocity = velocity + dropAcceleration * t;
    position = position + velocity * t;
    updateVisuals();
}

// Each wall flips the sideways speed only while the item moves outward, so an item already heading
// back is not flipped again. At the floor, sideways and depth speeds are halved and the fall speed
// is reversed at half size: hitting the floor at -180 gives 90, and at -90 gives 45, which is
// below 50, so the item is deleted.
void Collectible::bounceOffEdges() {
    serverOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        const PlayRect& bounds = gc->playfieldRect;
        bool bounced = false;
        if (position.x < bounds.left && velocity.x < 0.0f) {
            velocity.x = std::fabs(velocity.x);
            bounced = true;
        }
        if (position.x > bounds.right && velocity.x > 0.0f) {
            velocity.x = -velocity.x;
            bounced = true;
        }
        if (position.y < gc->getFloorLevel() && velocity.y < 0.0f) {
            velocity.x *= 0.5f;
            velocity.z *= 0.5f;
            velocity.y = std::fabs(velocity.y) * 0.5f;
            if (velocity.y < kMinBounceSpeed) {
                bMarkedForDeletion = 1;
                return;
            }
            bounced = true;
        }
        if (bounced && !bMarkedForDeletion) {
            // The motion call carries only x and y, so the depth and its speed are parked here for
            // applyMotion and reset after the send.
            pendingDepth = position.z;
            pendingDepthSpeed = velocity.z;
            sendMotion(Vector(position.x, position.y, 0.0f), Vector(velocity.x, velocity.y, 0.0f));
            pendingDepth = pendingDepthSpeed = 0.0f;
        }
    });
}

// The item is deleted only when it is both below the window's lower edge (-240 with the fallback
// height of 480) and not visible.
void Collectible::fallStep(double dt) {
    position = position + velocity * static_cast<float>(dt);
    updateVisuals();
    serverOnly([&] {
        const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : 480;
        if (position.y < static_cast<float>(-(h / 2)) && !isVisible()) bMarkedForDeletion = 1;
    });
}

// One cycle a second. The frame index is the phase times (n - 1), truncated, so the last frame is
// never shown and a single-frame texture always shows frame 0.
void Collectible::animateFrames(double dt) {
    clientOnly([&] {
        animPhase = static_cast<float>(std::fmod(animPhase + dt, 1.0));
        const int32_t n = EffectResources::frameCount(animTexture);
        if (n < 1) return;
        Skin* s = EffectResources::frame(animTexture, static_cast<int32_t>(animPhase * static_cast<float>(n - 1)));
        if (s && s != pSkin) setTransform(s, nullptr, nullptr, nullptr, nullptr);
    });
}

// The base applies the motion only on this machine; a class that overrides it sends its own call.
void Collectible::sendMotion(Vector where, Vector speed) { applyMotion(where, speed); }

// Depth and depth speed come from the pending fields: the sender's values during its own bounce,
// and zero on a peer that never sets them.
void Collectible::applyMotion(Vector where, Vector speed) {
    position = Vector(where.x, where.y, pendingDepth);
    updateVisuals();
    velocity = Vector(speed.x, speed.y, pendingDepthSpeed);
}

// Both ends of the range are accepted.
bool Collectible::acceptKind(const wchar_t* what, int32_t value, int32_t lo, int32_t hi) {
    if (value >= lo && value <= hi) return true;
    QEL_LOG(L"Skipping a pick-up with %s %d (expected %d to %d).", what, value, lo, hi);
    return false;
}

// With no role or on the server this is reported as an error. Otherwise the item is hidden and its
// points set to zero, so collecting it adds no score.
void Collectible::unknownType() {
    NetRole* role = THEROLE;
    if (!role || role->isServer()) ErrorManager::error(L"Unknown type.");
    QEL_LOG(L"Skipping a pick-up of unknown type: it is hidden and worth nothing here.");
    bHidden = true;
    points = 0;
}
