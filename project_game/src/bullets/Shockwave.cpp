// Shockwave: construction on every peer, the server's choice of circles and its growth and hits.
#include "Shockwave.h"

#include <cmath>

#include "CircleReference.h"
#include "CollisionCircle.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(Shockwave, L"_0e5957eb", 0x0e5957eb, GameObject::staticClass(), (qelFactory<Shockwave, BasicLink>))

namespace {
// A rate as a half float; a wave must grow, so a received rate has to be finite and positive.
struct ShockwaveRate {
    using Value = double;
    static void io(Packet* p, Value& v, bool&) { p->doDouble16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v) && v > 0.0; }
};
// A radius as a half float, finite and not negative.
struct ShockwaveRadius {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v) && v >= 0.0f; }
};
}  // namespace

using RpcShockwaveConstruct = GameCall<0x94123f93, 3, &Shockwave::local_constructCall, gamecall::Pointer<PlayerInfo>,
                                       gamecall::Vector2, ShockwaveRadius, gamecall::Int, gamecall::Int, gamecall::Int,
                                       ShockwaveRate>;
using RpcShockwaveHit = GameCall<0xe624d386, 3, &Shockwave::local_hitCall, gamecall::Pointer<CollisionCircle>,
                                 gamecall::Int, gamecall::Vector2>;
// The construct call's arguments go owner, position, radius, start, end, kind, rate, the order
// local_constructCall takes them, which is not construct's own order.
GAME_REGISTER_CALL(RpcShockwaveConstruct)
GAME_REGISTER_CALL(RpcShockwaveHit)

Shockwave::Shockwave() = default;
Shockwave::~Shockwave() = default;

// The wave is checked and registered first, then its construct call sets its fields on the peers.
// After that it is net-constructed and put on the player-shots layer if a controller exists. The
// line passed with the caller's function and file is this file's own line.
Shockwave* Shockwave::create(PlayerInfo* owner, int32_t start, int32_t end, int32_t kind, Vector where, float z,
                             float radius, double newRate, const char* function, const char* file) {
    Shockwave* wave = registerNew(new Shockwave(), function, file, __LINE__);
    wave->construct(owner, start, end, kind, where, z, radius, newRate);
    QelBase::rpcNetConstruct(wave);
    QelBase::rpcNetPostConstruct(wave);
    if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_PLAYERSHOTS), wave);
    return wave;
}

void Shockwave::construct(PlayerInfo* owner, int32_t start, int32_t end, int32_t kind, Vector where, float z,
                          float radius, double newRate) {
    RpcShockwaveConstruct::send(this, owner, Vector(where.x, where.y, z), radius, start, end, kind, newRate);
}

void Shockwave::hitCircle(CollisionCircle* circle, int32_t amount, Vector centre) {
    RpcShockwaveHit::send(this, circle, amount, centre);
}

void Shockwave::local_construct(PlayerInfo* owner, int32_t start, int32_t end, int32_t kind, Vector where, float z,
                                float radius, double newRate) {
    // Every peer sets the wave's fields, but only the server builds its target list.
    setPlayerOwner(owner);
    position = Vector(where.x, where.y, z);
    updateVisuals();
    maxRadius = radius;
    startDamage = start;
    endDamage = end;
    damageKind = kind;
    rate = newRate;
    serverOnly([&] {
        if (THEROLE && !THEROLE->isServer())
            ErrorManager::assertFailed(L"THEROLE->isServer()", "local_construct", "Shockwave", __LINE__);
        GameController* gc = GameController::find();
        if (!gc) return;
        // Only what is on screen now: circles that come later or come on screen later are spared.
        for (BasicLink* e = gc->enemyCircles.firstChild; e; e = e->next) {
            if (!e->isActive()) continue;
            CollisionCircle* c = static_cast<CircleReference*>(e)->circle.get();
            if (!c || !c->bEnabled || !c->bOnScreen || (c->owner && c->owner->bDormant)) continue;
            targets.addTail(new CircleReference(c));
        }
    });
}

// A null circle is ignored. Damage lands at the centre's x and y with depth taken from its z, and
// the amount dealt is added to the owner's pending damage.
void Shockwave::local_hitCircle(CollisionCircle* circle, int32_t amount, Vector centre) {
    if (!circle) return;
    const int32_t done = circle->applyDamage(this, amount, static_cast<uint32_t>(damageKind), Vector(centre.x, centre.y, 0.0f), centre.z);
    if (PlayerInfo* owner = playerOwner.get()) owner->pendingDamage += done;
}

void Shockwave::tick(double, double dt) {
    // A client only shows what the server replicated.
    if (THEROLE && !THEROLE->isServer()) return;
    // Progress grows by dt x rate. For example, at rate 2 and dt 0.1 it reaches 1 after five
    // ticks.
    progress = static_cast<float>(static_cast<double>(progress) + dt * rate);
    // A wave reaching 1 is marked for deletion, yet on that tick it still hits at full radius.
    if (progress >= 1.0f) bMarkedForDeletion = 1;
    if (progress > 1.0f) progress = 1.0f;
    // Without an owner the wave still grows and ends, but hits nothing.
    if (!playerOwner.get()) return;
    const float r = maxRadius * progress;
    // Damage moves from start to end as the wave grows, truncated toward zero. For example, 100 to
    // 20 at progress 0.5 gives 60.
    const int32_t d = static_cast<int32_t>(static_cast<float>(startDamage) +
                                           static_cast<float>(endDamage - startDamage) * progress);
    targets.walk([&](BasicLink* link) {
        if (!link->isActive()) return;
        CollisionCircle* c = static_cast<CircleReference*>(link)->circle.get();
        // Gone, switched off or asleep: kept, it may be reached once it wakes.
        if (!c || !c->bEnabled || (c->owner && c->owner->bDormant)) return;
        // A circle is hit once it reaches within the current radius of the wave's centre.
        if (!c->containsPoint(position, r)) return;
        hitCircle(c, d, c->centre);
        // The reference is destroyed after its hit, so each circle is hit at most once.
        static_cast<QelBase*>(link)->destroy();
    });
}

// Fields follow the base class's and are read in the same order. A non-finite radius, rate or
// progress marks the packet broken instead of being replaced.
void Shockwave::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    packet->doFloat16(&maxRadius);
    packet->doInt(&startDamage);
    packet->doInt(&endDamage);
    packet->doInt(&damageKind);
    packet->doDouble16(&rate);
    packet->doFloat16(&progress);
    if (packet->isReading() && !(std::isfinite(maxRadius) && std::isfinite(rate) && std::isfinite(progress)))
        packet->markBroken();
}
