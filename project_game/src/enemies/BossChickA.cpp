// BossChickA: the copy index, its tint and the egg it lays.
#include "BossChickA.h"

#include "BossMoves.h"
#include "EffectResources.h"
#include "Egg.h"
#include "GameCall.h"
#include "Logger.h"
#include "NetRandom.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"

QEL_IMPLEMENT_CLASS(BossChickA, L"_e689333a", 0xe689333a, BossChick::staticClass(), (qelFactory<BossChickA, BasicLink>))

// Every kind lays the same egg: the kind is carried and never read.
using RpcBossChickAConstruct = GameCall<0x282a0622, 3, &BossChickA::local_constructCall, gamecall::Int>;
using RpcBossChickAAttack = GameCall<0x981787b5, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
GAME_REGISTER_CALL(RpcBossChickAConstruct)
GAME_REGISTER_CALL(RpcBossChickAAttack)

BossChickA::BossChickA() = default;

void BossChickA::construct(int32_t index) { RpcBossChickAConstruct::send(this, index); }
void BossChickA::sendAttack(int32_t kind, Vector where) { RpcBossChickAAttack::send(this, where, kind); }

// Negative indices are caught first, since % would give a negative slot. Otherwise index 5 gives 5
// % 4 = 1, the second tint, and index 4 wraps back to the first.
uint32_t BossChickA::tintFor(int32_t index) {
    static const uint32_t tints[4] = {0xffffc000u, 0xff0040ffu, 0xff00ff80u, 0xffff0080u};
    return index < 0 ? 0xffffffffu : tints[index % 4];
}

bool BossChickA::acceptsState(int32_t value) {
    // The boss chick has no script: it only ever holds the first state.
    if (value == 0) return true;
    QEL_LOG(L"Refusing a boss chick state %d: it has none but 0.", value);
    return false;
}

// The base set-up runs first. The index is only stored here; netPostReplicate paints it.
void BossChickA::local_construct(int32_t index) {
    BossChick::local_construct();
    colourIndex = index;
}

void BossChickA::netSerializeChildren(Packet* packet) {
    BossChick::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doInt(&colourIndex);
    // A read is refused unless both the current and the pending state are 0.
    if (packet->isReading() && !packet->isBroken() && !(acceptsState(state) && acceptsState(stateGoto))) packet->markBroken();
}

void BossChickA::netPostReplicate() {
    BossChick::netPostReplicate();
    // The tint is set after every replication from whatever index the packet carried.
    rig.bodyOverlay.color = tintFor(colourIndex);
}

// The kind is ignored. Three shared draws, in this order, place and speed the egg: an x offset of
// r1 - 50 (from -50 to 50) and a y offset of r2 - 50 (from -50 to 0), both scaled by bodyScale,
// then a speed of 100 to 200. The egg leaves at angle -π/2.
void BossChickA::local_attack(int32_t, Vector where, float depth) {
    const Vector p(where.x, where.y, 0.0f);
    const float r1 = THEROLE->netRandom.getF(100.0f);
    const float r2 = THEROLE->netRandom.getF(50.0f);
    Egg* egg = registerNew(new Egg(), __func__, __FILE__, __LINE__);
    const float speed = THEROLE->netRandom.getF(100.0f) + 100.0f;
    egg->launch(true, false, p + Vector(r1 - 50.0f, r2 - 50.0f, 0.0f) * bodyScale, depth, -1.5707964f, speed);
    BossMoves::fire(egg);
    playSoundAt(EffectResources::sound(L"eggDrop"), p, depth, -0.25f, 0.25f);
}
