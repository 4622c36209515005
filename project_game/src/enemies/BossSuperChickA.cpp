// BossSuperChickA: the entry flight, the attack cycle and its five attacks.
#include "BossSuperChickA.h"

#include <cmath>

#include "BossMoves.h"
#include "BulletBolt1C.h"
#include "BulletTaperRings.h"
#include "ClientEffects.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "EffectWarningBeam.h"
#include "EffectWarningCone.h"
#include "Egg.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(BossSuperChickA, L"_9be2f0e9", 0x9be2f0e9, BossSuperChick::staticClass(),
                    (qelFactory<BossSuperChickA, BasicLink>))

using RpcBossSuperChickAConstruct = GameCall<0xcac48911, 3, &Enemy::local_constructCall>;
namespace {
// The attack kind of a call: one the boss has, or the peer's data is refused.
struct SuperChickAttackWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossSuperChickA::acceptsAttack(v); }
};
}  // namespace

using RpcBossSuperChickAAttack =
    GameCall<0xb86c5904, 3, &Enemy::local_attackCall, gamecall::Vector2, SuperChickAttackWire>;
using RpcBossSuperChickAState = GameCall<0xd0358450, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossSuperChickAConstruct)
GAME_REGISTER_CALL(RpcBossSuperChickAAttack)
GAME_REGISTER_CALL(RpcBossSuperChickAState)

namespace {
constexpr float kSuperChickAPi = 3.14159265358979323846f;
}  // namespace

// Starts the boss with 60000 hit points and a 25000 score, taken from the class constants.
BossSuperChickA::BossSuperChickA() {
    baseHitPoints = HIT_POINTS;
    points = POINTS;
}

// Every peer receiving this call runs it through Enemy::local_constructCall.
void BossSuperChickA::construct() { RpcBossSuperChickAConstruct::send(this); }

// The call takes the point before the kind, the reverse of this method's order. The point goes out
// as a Vector2, so only x and y reach the peers.
void BossSuperChickA::sendAttack(int32_t kind, Vector where) { RpcBossSuperChickAAttack::send(this, where, kind); }

// Accepts kinds 0 to 4 inclusive (ATTACK_WARNING to LAST_ATTACK). For example, 5 or -1 writes the
// log line and returns false.
bool BossSuperChickA::acceptsAttack(int32_t kind) {
    if (kind >= ATTACK_WARNING && kind <= LAST_ATTACK) return true;
    QEL_LOG(L"Refusing a super chick attack of kind %d: its attacks run 0 to %d.", kind, LAST_ATTACK);
    return false;
}

// NUMSTATES itself is out of range, so valid states are 0 to 7.
bool BossSuperChickA::acceptsState(int32_t value) {
    if (value >= 0 && value < NUMSTATES) return true;
    QEL_LOG(L"Refusing a super chick state %d: its states run 0 to %d.", value, NUMSTATES - 1);
    return false;
}

// The reader must take the fields in the same order the writer wrote them: base data, then the
// state machine, then repeatCount. repeatOrMoveOn resets the count once it reaches its limit, so a
// stored count never exceeds EGGS - 1 (6), the largest repeat. A state, goto state or count out of
// range marks the whole packet broken.
void BossSuperChickA::netSerializeChildren(Packet* packet) {
    BossSuperChick::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doInt(&repeatCount);
    if (packet->isReading() && !packet->isBroken()) {
        const bool bRepeatOk = repeatCount >= 0 && repeatCount < EGGS;
        if (!bRepeatOk) QEL_LOG(L"Refusing a super chick repeat count of %d.", repeatCount);
        if (!acceptsState(state) || !acceptsState(stateGoto) || !bRepeatOk) packet->markBroken();
    }
}

// hh is half the playfield's height, or 240 when no controller exists. With top 300 and bottom
// -300, hh is 300, so the curve runs from y 900 down to y 150 at speed 200. The boss stays in
// STATE_ENTRY until tick sees the navigator empty.
void BossSuperChickA::local_construct() {
    BossSuperChick::local_construct();
    float hh = 240.0f;
    if (GameController* gc = GameController::find()) {
        const auto rect = gc->getPlayfieldRect();
        hh = (rect.top - rect.bottom) / 2.0f;
    }
    NavMotionCurve* entry = registerNew(new NavMotionCurve(), __func__, __FILE__, __LINE__);
    entry->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(entry);
    QelBase::rpcNetPostConstruct(entry);
    entry->setEaseStyle(6);
    entry->addPoint(Vector(0.0f, 3.0f * hh, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    entry->addPoint(Vector(0.0f, hh / 2.0f, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    navigator->addMotion(entry);
    QelBase::rpcSetState(this, STATE_ENTRY, 0.0);
}

// At or below y 0 the boss always charges. Above it, roll 6 gives 6 % 3 = 0 and so the warning,
// while roll 7 gives the eggs, so about one move in three leads to the beam.
int32_t BossSuperChickA::stateAfterMove(float y, uint32_t roll) {
    if (y <= 0.0f) return STATE_CHARGE;
    return roll % 3u == 0u ? STATE_WARNING : STATE_EGGS;
}

// While the navigator still holds a motion (firstChild set), nothing changes. The other states
// return -1 because local_onStateChange already queues their successors with timed requestState
// calls.
int32_t BossSuperChickA::nextStateWhenIdle() const {
    if (navigator->firstChild) return -1;
    if (state == STATE_ENTRY) return STATE_WARNING;
    if (state == STATE_MOVE) return stateAfterMove(position.y, nextRandom());
    return -1;
}

// The server alone picks the state and sends it with rpcSetState, so every peer switches the same
// way. A dead or deleted boss, or one with no navigator, is left alone.
void BossSuperChickA::tick(double total, double dt) {
    BossSuperChick::tick(total, dt);
    if (bMarkedForDeletion || isDead() || !navigator) return;
    serverOnly([&] {
        const int32_t next = nextStateWhenIdle();
        if (next >= 0) QelBase::rpcSetState(this, next, 0.0);
    });
}

// For volleys (times 3): fires 1 and 2 go through STATE_TRANSIT, which does nothing, and come back
// to the same state after the gap, so the state change runs again. Fire 3 resets the count to 0
// and moves on after 0.5 seconds. A state has to be entered again for local_onStateChange to fire
// once more.
void BossSuperChickA::repeatOrMoveOn(int32_t again, int32_t times, double gap) {
    repeatCount += 1;
    if (repeatCount < times) {
        requestState(STATE_TRANSIT, 0.0);
        requestState(again, gap);
    } else {
        repeatCount = 0;
        requestState(STATE_MOVE, 0.5);
    }
}

void BossSuperChickA::attackFromHere(int32_t kind) {
    // A boss already killed sends nothing more: its shots went with it.
    if (isDead() || bMarkedForDeletion) return;
    // The server's current x and y travel in the call, so each peer fires from the same point even
    // if its own copy of the boss has drifted.
    serverOnly([&] { sendAttack(kind, Vector(position.x, position.y, 0.0f)); });
}

void BossSuperChickA::local_onStateChange() {
    BossSuperChick::local_onStateChange();
    // A state outside 0 to 7 does nothing here.
    if (!acceptsState(state)) return;
    switch (state) {
    case STATE_MOVE:
        // Only the server starts the wander. When its motion ends, tick and stateAfterMove pick
        // the next attack.
        serverOnly([&] { BossMoves::wander(*this); });
        break;
    case STATE_WARNING:
        // The warning lasts 1 second, which matches the one-second life of the warning effects.
        // Then comes the beam, and 3 seconds later the next move.
        attackFromHere(ATTACK_WARNING);
        requestState(STATE_BEAM, 1.0);
        break;
    case STATE_BEAM:
        attackFromHere(ATTACK_BEAM);
        requestState(STATE_MOVE, 3.0);
        break;
    case STATE_CHARGE:
        // After the charge comes a 1-second pause, then three volleys 0.25 seconds apart, then a
        // move 0.5 seconds after the last volley.
        attackFromHere(ATTACK_CHARGE);
        requestState(STATE_VOLLEY, 1.0);
        break;
    case STATE_VOLLEY:
        attackFromHere(ATTACK_VOLLEY);
        repeatOrMoveOn(STATE_VOLLEY, VOLLEYS, 0.25);
        break;
    case STATE_EGGS:
        // Seven eggs 0.05 seconds apart, so the string lasts about 0.3 seconds before the move is
        // queued.
        attackFromHere(ATTACK_EGG);
        repeatOrMoveOn(STATE_EGGS, EGGS, 0.05);
        break;
    default: break;   // the transit and the entry: the tick moves on
    }
}

// Draws two beams at pi/16 either side of straight down (-pi/2), plus a downward cone pi/8 wide,
// the same angle and width the beam attack uses. Their length is the screen height, or 480 without
// graphics. They are scaled by the playfield scale and follow the boss.
void BossSuperChickA::showWarning(Vector where, float depth) {
    GameController* gc = GameController::find();
    const float s = gc ? gc->playfieldScale : 1.0f;
    const Vector scaled(s, s, 1.0f), at(where.x, where.y, depth);
    const float length = static_cast<float>(theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : 480);
    QelBase* back = ClientEffects::bottomLayer();
    for (float angle : {-7.0f * kSuperChickAPi / 16.0f, -9.0f * kSuperChickAPi / 16.0f}) {
        EffectWarningBeam* beam = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
        beam->follow(this);
        beam->setLength(length);
        const Vector turned(0.0f, 0.0f, angle);
        beam->setTransform(nullptr, &at, &turned, &scaled, nullptr);
        beam->life = 1.0;
        beam->color = 0xff0000ffu;
        ClientEffects::add(back, beam);
    }
    EffectWarningCone* cone = new EffectWarningCone(ClientEffects::quad(L"warningBeam:1"), length, kSuperChickAPi / 8.0f);
    cone->follow(this);
    const Vector down(0.0f, 0.0f, -kSuperChickAPi / 2.0f);
    cone->setTransform(nullptr, &at, &down, &scaled, nullptr);
    cone->life = 1.0;
    cone->color = 0xff0000ffu;
    ClientEffects::add(back, cone);
}

// Runs on every peer with the server's point. s is the body scale, which sizes both the charge and
// the egg's scatter offset.
void BossSuperChickA::local_attack(int32_t kind, Vector where, float depth) {
    const Vector p(where.x, where.y, 0.0f);
    const float s = bodyScale;
    switch (kind) {
    case ATTACK_WARNING: clientOnly([&] { showWarning(p, depth); }); break;
    case ATTACK_BEAM: {
        BulletTaperRings* beam = registerNew(new BulletTaperRings(), __func__, __FILE__, __LINE__);
        // Launches downward (-pi/2) with a width of pi/8, matching the cone the warning showed.
        beam->launch(this, p, depth, -kSuperChickAPi / 2.0f, kSuperChickAPi / 8.0f, 0.25, 0.125);
        BossMoves::fire(beam);
        break;
    }
    case ATTACK_CHARGE: BossMoves::charge(*this, s, 0xff0000ffu); break;
    case ATTACK_VOLLEY:
        BossMoves::spray<BulletBolt1C>(BOLTS_PER_VOLLEY, p, depth, 100.0f, __func__);
        playSoundAt(EffectResources::sound(L"zap4"), p, depth, -0.5f, -0.5f);
        break;
    case ATTACK_EGG: {
        // The three draws (x offset, y offset, speed) come from the shared net random stream in a
        // fixed order. Changing their order or count changes every egg that follows. With r1 = 50
        // and r2 = 100 the offset is zero and the egg starts on the boss's point.
        const float r1 = THEROLE->netRandom.getF(100.0f);
        const float r2 = THEROLE->netRandom.getF(100.0f);
        Egg* egg = registerNew(new Egg(), __func__, __FILE__, __LINE__);
        const float speed = THEROLE->netRandom.getF(200.0f) + 50.0f;
        egg->launch(true, true, p + Vector(r1 - 50.0f, r2 - 100.0f, 0.0f) * s, depth, -kSuperChickAPi / 2.0f, speed);
        BossMoves::fire(egg);
        playSoundAt(EffectResources::sound(L"eggDrop"), p, depth, -0.25f, 0.25f);
        break;
    }
    default: acceptsAttack(kind); break;   // refused with a log line
    }
}
