// BossSuperChickB: the entry flight and the warning, arcs and move cycle.
#include "BossSuperChickB.h"

#include <cmath>

#include "BossMoves.h"
#include "BulletElectricityArcC.h"
#include "ClientEffects.h"
#include "EffectWarningBeam.h"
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

QEL_IMPLEMENT_CLASS(BossSuperChickB, L"_9be2f0ea", 0x9be2f0ea, BossSuperChick::staticClass(),
                    (qelFactory<BossSuperChickB, BasicLink>))

namespace {
constexpr float kSuperChickBPi = 3.14159265358979323846f;

// The attack kind of a call: one the boss has, or the peer's data is refused.
struct SuperChickBAttackWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossSuperChickB::acceptsAttack(v); }
};
}  // namespace

using RpcBossSuperChickBConstruct = GameCall<0x50213e52, 3, &Enemy::local_constructCall>;
using RpcBossSuperChickBAttack = GameCall<0xa4ae2de5, 3, &Enemy::local_attackCall, gamecall::Vector2, SuperChickBAttackWire>;
using RpcBossSuperChickBState = GameCall<0x737cf211, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcBossSuperChickBConstruct)
GAME_REGISTER_CALL(RpcBossSuperChickBAttack)
GAME_REGISTER_CALL(RpcBossSuperChickBState)

BossSuperChickB::BossSuperChickB() {
    baseHitPoints = HIT_POINTS;
    points = POINTS;
}

void BossSuperChickB::construct() { RpcBossSuperChickBConstruct::send(this); }
void BossSuperChickB::sendAttack(int32_t kind, Vector where) { RpcBossSuperChickBAttack::send(this, where, kind); }
// The call is routed to GameObject::local_onStateChangeCall on each peer.
void BossSuperChickB::sendStateChange() { RpcBossSuperChickBState::send(this); }

// Arc i sits i quarter turns from base. For example, i = 2 with base 0.5 gives 0.5 + pi, about
// 3.64.
float BossSuperChickB::arcDirection(int32_t i, float base) { return static_cast<float>(i) * kSuperChickBPi / 2.0f + base; }

// Only -1 (the warning) and 0 (the arcs) are kinds. Any other logs and returns false.
bool BossSuperChickB::acceptsAttack(int32_t kind) {
    if (kind == ATTACK_WARNING || kind == ATTACK_ARCS) return true;
    QEL_LOG(
        L"Refusing a brood super chick attack of kind %d: its attacks are -1 "
        L"and 0.",
        kind);
    return false;
}

bool BossSuperChickB::acceptsState(int32_t value) {
    if (value >= 0 && value < NUMSTATES) return true;
    QEL_LOG(L"Refusing a brood super chick state %d: its states run 0 to %d.", value, NUMSTATES - 1);
    return false;
}

// Order on the wire: base data, state machine, then arcAngle as a 16-bit float. After reading,
// only the state and goto state are range-checked.
void BossSuperChickB::netSerializeChildren(Packet* packet) {
    BossSuperChick::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doFloat16(&arcAngle);
    if (packet->isReading() && !packet->isBroken() && !(acceptsState(state) && acceptsState(stateGoto))) packet->markBroken();
}

// h is half the playfield height, or 240 without a controller. With h 300 the boss drops from y
// 600 to y 150 at speed 200, starting in STATE_ENTRY.
void BossSuperChickB::local_construct() {
    BossSuperChick::local_construct();
    float h = 240.0f;
    if (GameController* gc = GameController::find()) {
        const auto rect = gc->getPlayfieldRect();
        h = (rect.top - rect.bottom) / 2.0f;
    }
    NavMotionCurve* entry = registerNew(new NavMotionCurve(), __func__, __FILE__, __LINE__);
    entry->setSpeed(false, 200.0f);
    QelBase::rpcNetConstruct(entry);
    QelBase::rpcNetPostConstruct(entry);
    entry->setEaseStyle(6);
    entry->addPoint(Vector(0.0f, 2.0f * h, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    entry->addPoint(Vector(0.0f, h / 2.0f, 0.0f), 0.0f, Vector(0.0f, -200.0f, 0.0f), 0.0f);
    navigator->addMotion(entry);
    QelBase::rpcSetState(this, STATE_ENTRY, 0.0);
}

// Unlike the other script there is no branch. Once the navigator's motion ends after the entry or
// a move, the server always starts the warning.
void BossSuperChickB::tick(double total, double dt) {
    BossSuperChick::tick(total, dt);
    if (bMarkedForDeletion || isDead() || !navigator) return;
    serverOnly([&] {
        if (!navigator->firstChild && (state == STATE_ENTRY || state == STATE_MOVE))
            QelBase::rpcSetState(this, STATE_WARNING, 0.0);
    });
}

void BossSuperChickB::attackFromHere(int32_t kind) {
    if (isDead() || bMarkedForDeletion) return;
    serverOnly([&] { sendAttack(kind, Vector(position.x, position.y, 0.0f)); });
}

void BossSuperChickB::local_onStateChange() {
    BossSuperChick::local_onStateChange();
    switch (state) {
    case STATE_WARNING:
        // The angle is drawn before the warning is sent because both showWarning and the arcs one
        // second later read arcAngle. The arcs reuse this same angle, so they land where the beams
        // pointed.
        arcAngle = THEROLE->netRandom.getF(2.0f * kSuperChickBPi);
        attackFromHere(ATTACK_WARNING);
        requestState(STATE_ARCS, 1.0);
        break;
    case STATE_ARCS:
        attackFromHere(ATTACK_ARCS);
        requestState(STATE_MOVE, 3.0);
        break;
    // Only the server starts the move. Its end is picked up by tick.
    case STATE_MOVE: serverOnly([&] { BossMoves::wander(*this); }); break;
    default: break;  // the start and the entry: the tick moves on
    }
}

// Draws one beam per arc along arcDirection. Each is 1.414 times the screen height (480 without
// graphics), about the diagonal, so it reaches past the field from any point. Each lives 1 second,
// as long as the wait before STATE_ARCS.
void BossSuperChickB::showWarning(Vector where, float depth) {
    GameController* gc = GameController::find();
    const float s = gc ? gc->playfieldScale : 1.0f;
    const Vector scaled(s, s, 1.0f), at(where.x, where.y, depth);
    const float height = static_cast<float>(theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : 480);
    for (int32_t i = 0; i < ARCS; ++i) {
        EffectWarningBeam* beam = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
        beam->follow(this);
        beam->setLength(1.414f * height);
        const Vector turned(0.0f, 0.0f, arcDirection(i, arcAngle));
        beam->setTransform(nullptr, &at, &turned, &scaled, nullptr);
        beam->life = 1.0;
        beam->color = 0xff0080ffu;
        ClientEffects::add(ClientEffects::bottomLayer(), beam);
    }
}

void BossSuperChickB::local_attack(int32_t kind, Vector where, float depth) {
    const Vector p(where.x, where.y, 0.0f);
    switch (kind) {
    case ATTACK_WARNING: clientOnly([&] { showWarning(p, depth); }); break;
    case ATTACK_ARCS:
        // Each arc sweeps a quarter turn from its own direction to the next one. With base 0 they
        // start at 0, pi/2, pi and 3pi/2, so together they cover a full turn.
        for (int32_t i = 0; i < ARCS; ++i) {
            const float a = arcDirection(i, arcAngle);
            BulletElectricityArcC* arc = registerNew(new BulletElectricityArcC(), __func__, __FILE__, __LINE__);
            arc->launchSweep(this, p, depth, a, a + kSuperChickBPi / 2.0f, 0.33, 0.125);
            BossMoves::fire(arc);
        }
        break;
    default: acceptsAttack(kind); break;  // refused with a log line
    }
}
