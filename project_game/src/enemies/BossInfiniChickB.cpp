// BossInfiniChickB: the brood's infini-chick: bursts, rest and wander.
#include "BossInfiniChickB.h"

#include "BossMoves.h"
#include "BulletBolt2.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Logger.h"
#include "Navigator.h"
#include "Packet.h"
#include "RoleBlocks.h"

// Runs the brood boss as a three-state loop: start, burst and wander. The server adds the wander
// motions and sends the burst attacks; every peer runs local_onStateChange, so repeatCount and the
// timed state requests match across peers. tick starts a burst when the boss is idle in start or
// wander, with no motion and no change pending.
QEL_IMPLEMENT_CLASS(BossInfiniChickB, L"_987e7378", 0x987e7378, BossInfiniChick::staticClass(),
                    (qelFactory<BossInfiniChickB, BasicLink>))

// Every kind fires the same bolts: the kind is carried and never read.
using RpcBossInfiniChickBAttack = GameCall<0xf6727133, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
using RpcBossInfiniChickBState = GameCall<0xd786b19f, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossInfiniChickBAttack)
GAME_REGISTER_CALL(RpcBossInfiniChickBState)

BossInfiniChickB::BossInfiniChickB() { points = POINTS; }

void BossInfiniChickB::sendAttack(int32_t kind, Vector where) { RpcBossInfiniChickBAttack::send(this, where, kind); }
void BossInfiniChickB::sendStateChange() { RpcBossInfiniChickBState::send(this); }

bool BossInfiniChickB::acceptsState(int32_t value) {
    if (value >= 0 && value < NUMSTATES) return true;
    QEL_LOG(L"Refusing a brood infini-chick state %d: its states run 0 to %d.", value, NUMSTATES - 1);
    return false;
}

void BossInfiniChickB::netSerializeChildren(Packet* packet) {
    BossInfiniChick::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doInt(&repeatCount);
    if (packet->isReading() && !packet->isBroken()) {
        const bool bRepeatOk = repeatCount >= 0 && repeatCount < BURSTS;
        if (!bRepeatOk) QEL_LOG(L"Refusing a brood infini-chick repeat count of %d.", repeatCount);
        if (!acceptsState(state) || !acceptsState(stateGoto) || !bRepeatOk) packet->markBroken();
    }
}

void BossInfiniChickB::tick(double total, double dt) {
    BossInfiniChick::tick(total, dt);
    if (bMarkedForDeletion || isDead() || !navigator) return;
    // A burst repeats through the start state: a change still due is no idle boss.
    serverOnly([&] {
        // A finished wander motion leaves the navigator empty in STATE_WANDER, which starts the
        // next round of bursts.
        if (!navigator->firstChild && (state == STATE_START || state == STATE_WANDER) && stateLeft <= 0.0)
            QelBase::rpcSetState(this, STATE_BURST, 0.0);
    });
}

void BossInfiniChickB::local_onStateChange() {
    BossInfiniChick::local_onStateChange();
    switch (state) {
    case STATE_WANDER:
        // Each wander clears the count, so every round fires three bursts again.
        repeatCount = 0;
        serverOnly([&] { BossMoves::wander(*this); });
        break;
    case STATE_BURST:
        // Counted on every peer, not only the server, so each peer makes the same requests below.
        repeatCount += 1;
        serverOnly([&] {
            if (!isDead() && !bMarkedForDeletion) sendAttack(0, Vector(position.x, position.y, 0.0f));
        });
        // Counts 1 and 2 pass through start and burst again 0.5 s later. Count 3 rests 1.0 s
        // before wandering.
        if (repeatCount < BURSTS) {
            requestState(STATE_START, 0.0);
            requestState(STATE_BURST, 0.5);
        } else {
            requestState(STATE_WANDER, 1.0);
        }
        break;
    default: break;  // the start: the group's motions run
    }
}

// The spray radius is a fixed 50, not scaled by bodyScale as the pair's is.
void BossInfiniChickB::local_attack(int32_t, Vector where, float depth) {
    const Vector p(where.x, where.y, 0.0f);
    BossMoves::spray<BulletBolt2>(BOLTS_PER_BURST, p, depth, 50.0f, __func__);
    playSoundAt(EffectResources::sound(L"zap4"), p, depth, -0.5f, -0.5f);
}
