// BossInfiniChickA: the pair's entry loop, the double-shot volley and the wander, charge and burst
// cycle.
#include "BossInfiniChickA.h"

#include <cmath>

#include "BossMoves.h"
#include "BulletBolt1B.h"
#include "BulletBolt2A.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

// Runs the pair boss as a state machine that the server steers. The server picks each state, shot
// angle and attack and sends it as a call, and every peer replays it through local_onStateChange
// and local_attack, so all peers spawn the same bolts. The side call builds the body and starts
// the entry. tick advances entry and wander once the navigator has no motion left; timed
// requestState calls move every other state on. repeatCount, attackAngle and side are replicated,
// and out-of-range values from a peer break the packet.
QEL_IMPLEMENT_CLASS(BossInfiniChickA, L"_987e7377", 0x987e7377, BossInfiniChick::staticClass(),
                    (qelFactory<BossInfiniChickA, BasicLink>))

namespace {
// Used for the double-shot angles and for the opposite bolt of each pair.
constexpr float kInfiniAPi = 3.14159265358979323846f;

// A side or attack kind that the boss has, or the peer's data is refused.
struct InfiniChickSideWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossInfiniChickA::acceptsSide(v); }
};
// Kinds 0 to LAST_ATTACK pass; this is checked before local_attackCall is reached.
struct InfiniChickAttackWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossInfiniChickA::acceptsAttack(v); }
};
// The shot angle as its four bytes; a number only.
struct InfiniChickAngleWire {
    using Value = float;
    static void io(Packet* p, Value& v, bool&) { p->doFloat(&v); }
    // Rejects NaN and infinities, which would otherwise flow into the cos and sin that place the
    // bolts.
    static bool ok(const Value& v) { return std::isfinite(v); }
};
}  // namespace

using RpcBossInfiniChickASide = GameCall<0x1af0b19f, 3, &BossInfiniChickA::local_constructSide, InfiniChickSideWire>;
using RpcBossInfiniChickAAttack = GameCall<0x0a309c52, 3, &Enemy::local_attackCall, gamecall::Vector2, InfiniChickAttackWire>;
using RpcBossInfiniChickAState = GameCall<0x343f43de, 3, &GameObject::local_onStateChangeCall>;
using RpcBossInfiniChickAAngle = GameCall<0xdc7db345, 3, &BossInfiniChickA::local_setAttackAngle, InfiniChickAngleWire>;
GAME_REGISTER_CALL(RpcBossInfiniChickASide)
GAME_REGISTER_CALL(RpcBossInfiniChickAAttack)
GAME_REGISTER_CALL(RpcBossInfiniChickAState)
GAME_REGISTER_CALL(RpcBossInfiniChickAAngle)

BossInfiniChickA::BossInfiniChickA() { points = POINTS; }

void BossInfiniChickA::constructSide(int32_t newSide) { RpcBossInfiniChickASide::send(this, newSide); }
// where goes before kind to match the call's parameter order: Vector2, then the attack wire.
void BossInfiniChickA::sendAttack(int32_t kind, Vector where) { RpcBossInfiniChickAAttack::send(this, where, kind); }
void BossInfiniChickA::sendStateChange() { RpcBossInfiniChickAState::send(this); }
void BossInfiniChickA::setAttackAngle(float angle) { RpcBossInfiniChickAAngle::send(this, angle); }

// The default side of -1 fails here, so only netSerializeChildren lets it through.
bool BossInfiniChickA::acceptsSide(int32_t value) {
    if (value == 0 || value == 1) return true;
    QEL_LOG(L"Refusing an infini-chick side %d: it is 0 (left) or 1 (right).", value);
    return false;
}

bool BossInfiniChickA::acceptsAttack(int32_t kind) {
    // Adding an attack after ATTACK_DOUBLESHOT means moving LAST_ATTACK as well, or peers refuse
    // it.
    if (kind >= ATTACK_CHARGE && kind <= LAST_ATTACK) return true;
    QEL_LOG(L"Refusing an infini-chick attack of kind %d: its attacks run 0 to %d.", kind, LAST_ATTACK);
    return false;
}

bool BossInfiniChickA::acceptsState(int32_t value) {
    if (value >= 0 && value < NUMSTATES) return true;
    QEL_LOG(L"Refusing an infini-chick state %d: its states run 0 to %d.", value, NUMSTATES - 1);
    return false;
}

// n runs 0 to 11 because repeatCount is read before repeatOr bumps it. For n=4, a = 4π/8 = π/2.
// For n=8, a = π + π/16. Each shot also fires at a+π, so without the extra sixteenth n=8 would
// repeat the pair of n=0. Side 1 gives -π/2 for n=4.
float BossInfiniChickA::doubleShotAngle(int32_t n, int32_t side) {
    float a = static_cast<float>(n) * kInfiniAPi / 8.0f;
    if (n > 7) a += kInfiniAPi / 16.0f;
    return side == 1 ? -a : a;
}

// With a half width of 320, side 0 enters at x=-240 and side 1 at x=240.
float BossInfiniChickA::entryX(int32_t side, float halfWidth) { return -0.75f * halfWidth + 1.5f * halfWidth * side; }

// Fields are read in the order they are written. The checks run only after a read that is not
// already broken.
void BossInfiniChickA::netSerializeChildren(Packet* packet) {
    BossInfiniChick::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doInt(&repeatCount);
    packet->doFloat(&attackAngle);
    packet->doInt(&side);
    if (packet->isReading() && !packet->isBroken()) {
        const bool bRepeatOk = repeatCount >= 0 && repeatCount < DOUBLE_SHOTS;
        if (!bRepeatOk) QEL_LOG(L"Refusing an infini-chick repeat count of %d.", repeatCount);
        // -1 is the default of a boss whose side call has not run yet.
        const bool bSideOk = side == -1 || acceptsSide(side);
        if (!acceptsState(state) || !acceptsState(stateGoto) || !bRepeatOk || !bSideOk || !std::isfinite(attackAngle))
            packet->markBroken();
    }
}

// The side is checked before the body is built, so refused data builds nothing. side is set before
// the entry state because buildEntry reads it.
void BossInfiniChickA::local_constructSide(int32_t newSide) {
    if (!acceptsSide(newSide)) return;
    BossInfiniChick::local_construct();
    side = newSide;
    QelBase::rpcSetState(this, STATE_ENTRY, 0.0);
}

void BossInfiniChickA::local_setAttackAngle(float angle) { attackAngle = angle; }

void BossInfiniChickA::tick(double total, double dt) {
    BossInfiniChick::tick(total, dt);
    if (bMarkedForDeletion || isDead() || !navigator) return;
    serverOnly([&] {
        // An empty navigator means the current motions are used up. Only entry and wander end this
        // way; the other states end on their timed requests.
        if (navigator->firstChild) return;
        if (state == STATE_ENTRY)
            QelBase::rpcSetState(this, STATE_DOUBLESHOTS, 0.0);
        else if (state == STATE_WANDER)
            QelBase::rpcSetState(this, STATE_CHARGE, 0.0);
    });
}

void BossInfiniChickA::buildEntry() {
    // These halves are used when no controller is found.
    float hw = 320.0f, hh = 240.0f;
    if (GameController* gc = GameController::find()) {
        const auto rect = gc->getPlayfieldRect();
        hw = (rect.right - rect.left) / 2.0f;
        // top minus bottom: y grows upward here.
        hh = (rect.top - rect.bottom) / 2.0f;
    }
    const float x0 = entryX(side, hw);
    // Flips the loop's tangents so the two bosses circle in mirrored directions.
    const float k = side == 0 ? -1.0f : 1.0f;
    NavMotionCurve* drop = registerNew(new NavMotionCurve(), "local_onStateChange", __FILE__, __LINE__);
    drop->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(drop);
    QelBase::rpcNetPostConstruct(drop);
    drop->setEaseStyle(6);
    // The drop falls from twice the half height down to y=0, at the boss's own entry x.
    drop->addPoint(Vector(x0, 2.0f * hh, 0.0f), 0.0f, Vector(0.0f, -hh, 0.0f), 0.0f);
    drop->addPoint(Vector(x0, 0.0f, 0.0f), 0.0f, Vector(0.0f, -hh, 0.0f), 0.0f);
    navigator->addMotion(drop);
    NavMotionCurve* loop = registerNew(new NavMotionCurve(), "local_onStateChange", __FILE__, __LINE__);
    loop->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(loop);
    QelBase::rpcNetPostConstruct(loop);
    loop->setEaseStyle(6);
    // The loop runs from the boss's x to the mirrored x and closes back, so the two bosses swap
    // sides and return.
    loop->addPoint(Vector(x0, 0.0f, 0.0f), 0.0f, Vector(0.0f, -500.0f * k, 0.0f), 0.0f);
    loop->addPoint(Vector(-x0, 0.0f, 0.0f), 0.0f, Vector(0.0f, 500.0f * k, 0.0f), 0.0f);
    loop->closePath();
    navigator->addMotion(loop);
}

void BossInfiniChickA::attackFromHere(int32_t kind) {
    // A boss already killed sends nothing more: its shots went with it.
    if (isDead() || bMarkedForDeletion) return;
    sendAttack(kind, Vector(position.x, position.y, 0.0f));
}

// repeatCount changes on every peer, not only the server, so the schedule stays in step. Worked
// example with times 12: passes 1 to 11 go through the transit and come back after gap. The
// twelfth pass resets the count to 0 and moves to then after wait.
void BossInfiniChickA::repeatOr(int32_t again, int32_t times, double gap, int32_t then, double wait) {
    repeatCount += 1;
    if (repeatCount < times) {
        requestState(STATE_TRANSIT, 0.0);
        requestState(again, gap);
    } else {
        repeatCount = 0;
        requestState(then, wait);
    }
}

void BossInfiniChickA::local_onStateChange() {
    BossInfiniChick::local_onStateChange();
    // An unknown state builds nothing and fires nothing.
    if (!acceptsState(state)) return;
    switch (state) {
    case STATE_ENTRY: buildEntry(); break;
    case STATE_DOUBLESHOTS:
        serverOnly([&] {
            // The angle reaches the peers before the shot that uses it.
            setAttackAngle(doubleShotAngle(repeatCount, side));
            attackFromHere(ATTACK_DOUBLESHOT);
        });
        repeatOr(STATE_DOUBLESHOTS, DOUBLE_SHOTS, 0.1, STATE_WANDER, 1.0);
        break;
    // Only the server adds the wander motion; when it runs out, tick moves the boss to the charge.
    case STATE_WANDER: serverOnly([&] { BossMoves::wander(*this); }); break;
    case STATE_CHARGE:
        serverOnly([&] { attackFromHere(ATTACK_CHARGE); });
        // The charge lasts a second. Then come four bursts a quarter second apart and, half a
        // second after the last, a new wander.
        requestState(STATE_BURSTS, 1.0);
        break;
    case STATE_BURSTS:
        serverOnly([&] { attackFromHere(ATTACK_BURST); });
        repeatOr(STATE_BURSTS, BURSTS, 0.25, STATE_WANDER, 0.5);
        break;
    default: break;  // the transit: the next state follows
    }
}

// Runs on every peer when an attack call arrives; where carries only x and y.
void BossInfiniChickA::local_attack(int32_t kind, Vector where, float depth) {
    const Vector p(where.x, where.y, 0.0f);
    const float s = bodyScale;
    switch (kind) {
    case ATTACK_CHARGE: BossMoves::charge(*this, s, 0xff00ff80u); break;
    case ATTACK_BURST:
        BossMoves::spray<BulletBolt2A>(BOLTS_PER_BURST, p, depth, 50.0f * s, __func__);
        playSoundAt(EffectResources::sound(L"zap4"), p, depth, -0.5f, -0.5f);
        break;
    case ATTACK_DOUBLESHOT:
        // Two bolts fly in opposite directions at speed 256. Each starts 100·s along its direction
        // from the centre, 150 at the default scale of 1.5.
        for (const float a : {attackAngle, attackAngle + kInfiniAPi}) {
            BulletBolt1B* bolt = registerNew(new BulletBolt1B(), __func__, __FILE__, __LINE__);
            bolt->launch(p + Vector(std::cos(a), std::sin(a), 0.0f) * (100.0f * s), depth, a, 256.0f);
            BossMoves::fire(bolt);
        }
        playSoundAt(EffectResources::sound(L"zap4"), p, depth, -0.5f, -0.5f);
        break;
    // Logs the refused kind; the return value is not needed.
    default: acceptsAttack(kind); break;  // refused with a log line
    }
}
