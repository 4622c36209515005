// Wingman: construction on every peer, the tick (fire requests on the server, banking on clients),
// the cycle of states, the curved move to a station and the four-bullet shot.
#include "Wingman.h"

#include <cmath>

#include "BulletZezVaza.h"
#include "ClientEffects.h"
#include "EffectFlash.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "MyRootObject.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

// Runs the wingman through a state cycle in local_onStateChange. STATE_ENTER places it outside the
// playfield behind the players. STATE_REPOSITION has the server send a curved move to a random
// station behind the owner's ship, and STATE_SHOOT repeats until its burst count runs out, then
// returns to repositioning. The server decides moves and shots and sends them through the three
// registered calls, whose handlers build the navigator curve or the four bullets on each peer.
// tick runs the state machine before the navigator, latches fire requests on the server, banks the
// model on clients and copies the navigator's position into the transform.
QEL_IMPLEMENT_CLASS(Wingman, L"_25f92eb1", 0x25f92eb1, Enemy::staticClass(), (qelFactory<Wingman, BasicLink>))

using namespace gamecall;
using RpcWingmanConstruct = GameCall<0x31afe90a, 3, &Wingman::local_constructCall, Pointer<PlayerInfo>>;
using RpcWingmanMoveTo = GameCall<0x38046809, 3, &Wingman::local_moveToCall, gamecall::Vector2, gamecall::Vector2>;
using RpcWingmanFire = GameCall<0xe7968295, 3, &Wingman::local_fireCall, gamecall::Vector2, Float16>;
GAME_REGISTER_CALL(RpcWingmanConstruct)
GAME_REGISTER_CALL(RpcWingmanMoveTo)
GAME_REGISTER_CALL(RpcWingmanFire)

namespace {
constexpr float kWingmanPi = 3.1415927f;

Vector wingmanRotateZ(Vector v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}  // namespace

Wingman::Wingman() {
    // No wave waits for it and it counts in no statistic.
    bEssential = false;
    bStatistics = false;
    model.setSkin(2);
    model.setOwner(this);
    model.setPlayerColour(2, 0xff0080ffu);
    model.setBank(0.0f);
}

Wingman::~Wingman() = default;

float Wingman::travelDirection() {
    GameController* gc = GameController::find();
    return gc ? gc->travelAngle.value : kWingmanPi / 2.0f;
}

// 2.7488935 * u + 1.7671459 spans travel + 9pi/16 to travel + 23pi/16. u = 0.5 gives travel + pi,
// straight behind.
float Wingman::stationAngle(float u, float travel) { return u * 2.7488935f + 1.7671459f + travel; }

void Wingman::shotOffsets(int32_t shotsLeftNow, Vector out[4]) {
    // The double modulo maps negative counts to 0 or 1 as well, so j is 0 for an even count and 4
    // for an odd one. Even counts place the front pair at ±8 and the rear pair at ±16; odd counts
    // place them at ±12 and ±20.
    const float j = 4.0f * static_cast<float>(((shotsLeftNow % 2) + 2) % 2);
    out[0] = Vector(10.0f, 8.0f + j, 0.0f);
    out[1] = Vector(10.0f, -8.0f - j, 0.0f);
    out[2] = Vector(-15.0f, 16.0f + j, 0.0f);
    out[3] = Vector(-15.0f, -16.0f - j, 0.0f);
}

float Wingman::nextBank(float b, float heading, double dt) {
    // s is this frame's bank change. With dt = 0.1, s = 0.4, so a bank of 0.8 under a heading with
    // positive cosine becomes 1.2 and is clamped to 1. Inside the ±0.001 band the bank moves 0.4
    // towards zero without crossing it.
    const float c = std::cos(heading), s = static_cast<float>(4.0 * dt);
    if (c > 0.001f) b += s;
    else if (c < -0.001f) b -= s;
    else if (b > 0.0f) b = b > s ? b - s : 0.0f;
    else if (b < 0.0f) b = b < -s ? b + s : 0.0f;
    return b < -1.0f ? -1.0f : (b > 1.0f ? 1.0f : b);
}

// ---- Calls

void Wingman::construct(PlayerInfo* owner) { RpcWingmanConstruct::send(this, owner); }
void Wingman::moveTo(Vector from, float fromDepth, Vector to, float toDepth) {
    RpcWingmanMoveTo::send(this, Vector(from.x, from.y, fromDepth), Vector(to.x, to.y, toDepth));
}
void Wingman::fire(Vector at, float depth, float angle) { RpcWingmanFire::send(this, Vector(at.x, at.y, depth), angle); }

void Wingman::local_construct(PlayerInfo* owner) {
    Enemy::local_construct();
    setPlayerOwner(owner);
    // This parks the wingman five screen heights below the origin (-2400 with no graphics, from
    // the 480 fallback) until STATE_ENTER moves it.
    const float h = static_cast<float>(theEngine->graphics ? theEngine->graphics->screenHeight : 480);
    if (Navigator* n = navigator.get()) n->jumpTo(nullptr, Vector(0.0f, -5.0f * h, 0.0f), 0.0f, 0.0f);
    requestState(STATE_ENTER, 3.0);
}

// ---- The frame

void Wingman::tick(double total, double dt) {
    // The state changes (which send the moves and shots) come before the navigator's step.
    Enemy::tick(total, dt);
    Navigator* n = navigator.get();
    if (n) n->tick(total, dt);
    serverOnly([&] {
        PlayerInfo* p = playerOwner.get();
        // The request is latched, not copied: one held frame between moves is enough, and only
        // STATE_REPOSITION clears it.
        if (p && p->bFireHeld) bFireRequested = true;
    });
    clientOnly([&] {
        bank = nextBank(bank, n ? n->heading : 0.0f, dt);
        model.setBank(bank);
        model.tick(total, dt);
    });
    const Vector at = n ? Vector(n->pos.x, n->pos.y, n->z) : position;
    // The wingman faces the travel direction rather than the navigator's heading; the heading only
    // feeds the bank.
    const Vector turn(0.0f, 0.0f, travelDirection());
    setTransform(nullptr, &at, &turn, nullptr, nullptr);
    model.setTransform(nullptr, &position, &rotation, nullptr, nullptr);
}

void Wingman::render() {
    Enemy::render();
    model.render();
}

void Wingman::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    // shotsLeft travels with the object because local_fire on each peer reads it for the burst's
    // offsets.
    packet->doInt(&shotsLeft);
}

void Wingman::netPostReplicate() {
    Enemy::netPostReplicate();
    GameController* gc = GameController::find();
    // The player then flies the other ship.
    model.setSkin(gc && gc->unlockSwitches[12] ? 1 : 2);
    model.updateExhaust(0.5f);
}

// ---- The cycle

void Wingman::local_onStateChange() {
    const float travel = travelDirection();
    switch (state) {
    case STATE_ENTER: {
        // Just outside the playfield's edge behind the players.
        GameController* gc = GameController::find();
        // Without a controller no next state is requested, so the cycle does not start.
        if (!gc) break;
        const PlayRect r = gc->getPlayfieldRect();
        const float rect[4] = {r.left, r.top, r.right, r.bottom};
        // travel + pi points against travel. The edge point is pushed out by 1.2 from the origin
        // so that the ship starts outside, facing along travel.
        const Vector edge = Global::rectEdgeAtAngle(rect, Vector(0.0f, 0.0f, 0.0f), travel + kWingmanPi);
        if (Navigator* n = navigator.get()) n->jumpTo(nullptr, Vector(edge.x * 1.2f, edge.y * 1.2f, 0.0f), 0.0f, travel);
        requestState(STATE_REPOSITION, 1.0);
        break;
    }
    case STATE_REPOSITION:
        serverOnly([&] {
            bFireRequested = false;
            PlayerInfo* p = playerOwner.get();
            PlayerObject* ship = p ? p->ship.get() : nullptr;
            if (!ship) return;
            const Vector from = ship->position;
            const float u = static_cast<float>(nextRandom()) / 65536.0f;
            const float a = stationAngle(u, travel);
            const Vector to(from.x + kStationDistance * std::cos(a), from.y + kStationDistance * std::sin(a), 0.0f);
            moveTo(from, from.z, to, from.z);
        });
        // This runs on every peer outside serverOnly and draws from THEROLE->netRandom.
        shotsLeft = THEROLE->netRandom.getI(4) + 2;
        requestState(STATE_SHOOT, 1.0);
        break;
    case STATE_SHOOT:
        // Counted down before the shot: clients run the shot after this handler, so the server
        // must read the same count for the burst's width.
        shotsLeft -= 1;
        serverOnly([&] {
            if (bFireRequested) fire(position, position.z, rotation.z);
        });
        // For example, shotsLeft = 3 on entry gives shots at counts 2, 1 and 0, then a return to
        // repositioning with 0.2.
        if (shotsLeft <= 0) {
            requestState(STATE_REPOSITION, 0.2);
        } else {
            requestState(0, 0.0);
            requestState(STATE_SHOOT, 0.095);
        }
        break;
    default: break;
    }
}

void Wingman::local_moveTo(Vector from, float fromDepth, Vector to, float toDepth) {
    (void)fromDepth;
    Navigator* n = navigator.get();
    if (!n) return;
    const Vector o = position;
    // a points from the wingman towards from, the ship's position. The start tangent is turned by
    // pi away from the ship, and both tangents have the straight-line length d, so the curve
    // leaves away from the ship and arrives along travel.
    const float a = std::atan2(from.y - o.y, from.x - o.x);
    const float dx = to.x - o.x, dy = to.y - o.y, dz = toDepth - o.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float travel = travelDirection();
    NavMotionCurve* curve = registerNew(new NavMotionCurve(), "local_moveTo", "Wingman", __LINE__);
    curve->setSpeed(true, 1.0f);
    QelBase::rpcNetConstruct(curve);
    QelBase::rpcNetPostConstruct(curve);
    curve->setEaseStyle(6);
    curve->addPoint(Vector(o.x, o.y, 0.0f), o.z, Vector(d * std::cos(a + kWingmanPi), d * std::sin(a + kWingmanPi), 0.0f), 0.0f);
    curve->addPoint(Vector(to.x, to.y, 0.0f), toDepth, Vector(d * std::cos(travel), d * std::sin(travel), 0.0f), 0.0f);
    n->addMotion(curve);
}

void Wingman::local_fire(Vector at, float depth, float angle) {
    Vector offsets[4];
    shotOffsets(shotsLeft, offsets);
    PlayerInfo* owner = playerOwner.get();
    GameController* gc = GameController::find();
    QelBase* shots = gc ? gc->layer(GameController::LAYER_PLAYERSHOTS) : nullptr;
    for (const Vector& offset : offsets) {
        BulletZezVaza* bullet = registerNew(new BulletZezVaza(), "local_fire", "Wingman", __LINE__);
        const Vector turned = wingmanRotateZ(offset, angle);
        bullet->launch(owner, Vector(at.x + turned.x, at.y + turned.y, 0.0f), depth + turned.z, angle, kBulletSpeed);
        QelBase::rpcNetConstruct(bullet);
        QelBase::rpcNetPostConstruct(bullet);
        // Without the player-shots layer, the bullet, already constructed over the network, is
        // destroyed instead of being left unattached.
        if (shots) QelBase::rpcAddChild(shots, bullet);
        else bullet->destroy();
    }
    clientOnly([&] {
        // The sound and flare colour are the machine gun's pair swapped, keyed on the same
        // revAridShip switch.
        const bool alternative = ClientEffects::revAridShip();
        if (alternative) playSoundAt(ClientEffects::sound(L"machinegunSound"), at, depth, -0.25f, -0.25f);
        else playSoundAt(ClientEffects::sound(L"bulletZezVazaSound"), at, depth, 0.0f, 0.0f);
        const Vector flare = at + wingmanRotateZ(Vector(10.0f, 0.0f, 0.0f), angle);
        ClientEffects::add(gc ? gc->layer(GameController::LAYER_EFFECTSLOW) : nullptr,
                           new EffectFlash(ClientEffects::skin(L"flareMy:0"), alternative ? 0xff80ffffu : 0xff0040ffu,
                                           flare.x, flare.y, depth, alternative ? 1.0f : 2.0f, 12.0));
    });
}
