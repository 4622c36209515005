// BossInvaderChunk: armour, exposure, the invader shots, the fall and the last chunk's satellite.
#include "BossInvaderChunk.h"

#include "BossMoves.h"
#include "BulletBossInvaderChunk.h"
#include "BulletInvader.h"
#include "CollisionCircle.h"
#include "EffectResources.h"
#include "EnemyGroup.h"
#include "GameCall.h"
#include "GameController.h"
#include "Invader.h"
#include "Logger.h"
#include "Navigator.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Satellite.h"
#include "Texture.h"

// Runs each chunk as a group member. Its construct call picks an art frame and adds a collision
// circle that starts at damage factor 0. The server links each chunk to those beneath it. tick
// raises the circle's factor to 1 once all three links are empty, and clients tint chunks whose
// factor is 1. Attack calls do nothing while a chunk is armoured. On death the server launches a
// falling projectile of the same kind and, for the group's last member, a satellite.
QEL_IMPLEMENT_CLASS(BossInvaderChunk, L"_31cd6559", 0x31cd6559, Enemy::staticClass(), (qelFactory<BossInvaderChunk, BasicLink>))

namespace {
// A chunk kind the boss has, or the peer's data is refused.
struct ChunkKindWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossInvaderChunk::acceptsKind(v); }
};
using ChunkLink = gamecall::Pointer<BossInvaderChunk>;
}  // namespace

using RpcInvaderChunkConstruct = GameCall<0x3038e601, 3, &BossInvaderChunk::local_constructCall, ChunkKindWire>;
using RpcInvaderChunkDeath = GameCall<0x781dcb9f, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcInvaderChunkAttack = GameCall<0xeb445bf4, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
using RpcInvaderChunkBelow = GameCall<0xca182958, 3, &BossInvaderChunk::local_setChunksBelow, ChunkLink, ChunkLink, ChunkLink>;
GAME_REGISTER_CALL(RpcInvaderChunkConstruct)
GAME_REGISTER_CALL(RpcInvaderChunkDeath)
GAME_REGISTER_CALL(RpcInvaderChunkAttack)
GAME_REGISTER_CALL(RpcInvaderChunkBelow)

BossInvaderChunk::BossInvaderChunk() {
    points = POINTS;
    attackIntervalMin = 3.0;
    attackIntervalMax = 10.0;
    setCarried(CARRY_POWERUP, 1, 0.0333333f);
    setCarried(CARRY_GIFT, 1, 0.1f);
}

void BossInvaderChunk::construct(int32_t newKind) { RpcInvaderChunkConstruct::send(this, newKind); }
void BossInvaderChunk::setChunksBelow(BossInvaderChunk* below, BossInvaderChunk* belowLeft, BossInvaderChunk* belowRight) {
    RpcInvaderChunkBelow::send(this, below, belowLeft, belowRight);
}
void BossInvaderChunk::sendDeath(GameObject* killer) { RpcInvaderChunkDeath::send(this, killer); }
void BossInvaderChunk::sendAttack(int32_t attackKind_, Vector where) { RpcInvaderChunkAttack::send(this, where, attackKind_); }

bool BossInvaderChunk::acceptsKind(int32_t value) {
    if (value >= 0 && value < KINDS) return true;
    QEL_LOG(L"Refusing an invader chunk of kind %d: its kinds run 0 to %d.", value, KINDS - 1);
    return false;
}

CollisionCircle* BossInvaderChunk::circle() const {
    // The first child is the circle added in local_construct; before construction there is none,
    // and the result is null.
    return collisionCircles.firstChild ? static_cast<CollisionCircle*>(static_cast<QelBase*>(collisionCircles.firstChild))
                                       : nullptr;
}

// True while any of the three links still holds a chunk.
bool BossInvaderChunk::isArmoured() const { return chunkBelow || chunkBelowLeft || chunkBelowRight; }

bool BossInvaderChunk::isExposed() const {
    const CollisionCircle* c = circle();
    // The exact comparison holds because this code only ever sets the factor to 0 or 1.
    return c && c->damageFactor == 1.0f;
}

void BossInvaderChunk::local_construct(int32_t newKind) {
    // A refused kind builds no circle and sets no hit points.
    if (!acceptsKind(newKind)) return;
    Enemy::local_construct();
    kind = newKind;
    setHitPoints(HIT_POINTS, -1);
    CollisionCircle* c = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    c->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 18.0f);
    QelBase::rpcNetConstruct(c);
    QelBase::rpcNetPostConstruct(c);
    // Starts at 0 so a new chunk takes no damage until tick finds it unarmoured.
    c->setDamageFactor(0.0f);
    QelBase::rpcAddChild(&collisionCircles, c);
}

void BossInvaderChunk::local_setChunksBelow(BossInvaderChunk* below, BossInvaderChunk* belowLeft, BossInvaderChunk* belowRight) {
    chunkBelow.set(below);
    chunkBelowLeft.set(belowLeft);
    chunkBelowRight.set(belowRight);
}

void BossInvaderChunk::tick(double total, double dt) {
    // The navigator is ticked first so the snap below uses this frame's position; Enemy::tick runs
    // after the transform is set.
    navigator->tick(total, dt);
    serverOnly([&] {
        CollisionCircle* c = circle();
        // Only changes 0 to 1; nothing here sets it back.
        if (c && c->damageFactor == 0.0f && !isArmoured()) c->setDamageFactor(1.0f);
    });
    // Clients work out the tint each tick from the replicated factor.
    clientOnly([&] { color = isExposed() ? EXPOSED_TINT : 0xffffffffu; });
    // The block steps in whole cells while its group glides; chunks stay upright.
    const Vector snapped = Invader::snapToGrid(GRID, navigator->pos);
    // Only x and y are snapped; z comes straight from the navigator.
    const Vector where(snapped.x, snapped.y, navigator->z);
    setTransform(nullptr, &where, nullptr, nullptr, nullptr);
    Enemy::tick(total, dt);
}

void BossInvaderChunk::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // The three links go in a fixed order that writer and reader share.
    for (ObjectLinkOf<BossInvaderChunk>* link : {&chunkBelow, &chunkBelowLeft, &chunkBelowRight}) {
        QelBase* o = link->get();
        packet->doPointer2(&o);
        if (packet->isReading()) {
            link->set(dynamic_cast<BossInvaderChunk*>(o));
            if (o && !link->get()) packet->markBroken();  // a reference to something else: bad data
        }
    }
    packet->doInt(&kind);
    // Checked only after an unbroken read, like the links above.
    if (packet->isReading() && !packet->isBroken() && !acceptsKind(kind)) packet->markBroken();
}

void BossInvaderChunk::netPostReplicate() {
    Enemy::netPostReplicate();
    Texture* pieces = EffectResources::texture(L"invaderBoss");
    // A bad kind falls back to frame 0. The skin is swapped and visuals rebuilt only when the
    // frame differs.
    Skin* wanted = EffectResources::frame(pieces, acceptsKind(kind) ? kind : 0);
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void BossInvaderChunk::local_attack(int32_t, Vector where, float depth) {
    // Armoured chunks drop attack calls, so only exposed ones shoot.
    if (isArmoured()) return;
    Invader::dropShot(*this, where, depth);
}

void BossInvaderChunk::dropSatelliteWhenLast() {
    // The dying chunk still counts among its group's members until the group lets it go.
    EnemyGroup* g = group.get();
    // A count of 1 is the dying chunk itself, so the satellite comes only with the last chunk.
    if (!g || g->countMembers() != 1) return;
    BossMoves::dropSatellite(*this);
}

void BossInvaderChunk::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    serverOnly([&] {
        dropSatelliteWhenLast();
        BulletBossInvaderChunk* fall = registerNew(new BulletBossInvaderChunk(), __func__, __FILE__, __LINE__);
        // The fall reuses the chunk's kind so it keeps its look, and starts at its position and
        // depth with speed 100.
        fall->launch(kind, Vector(position.x, position.y, 0.0f), position.z, 4.712389f, 100.0f);
        QelBase::rpcNetConstruct(fall);
        QelBase::rpcNetPostConstruct(fall);
        if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), fall);
    });
    // The explosion sound plays on clients only.
    clientOnly([&] { playSoundAt(EffectResources::sound(L"explosionInvader"), position, position.z, 0.0f, 0.0f); });
}
