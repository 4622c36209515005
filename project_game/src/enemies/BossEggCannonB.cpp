// BossEggCannonB: construction, the attack cycle by damage stage, the attacks and the stage drops.
#include "BossEggCannonB.h"

#include <cmath>

#include "BossMotherZez4B.h"
#include "BulletBolt2C.h"
#include "BulletElectricityArcA.h"
#include "BulletThickLaser.h"
#include "ClientEffects.h"
#include "CollectibleGift.h"
#include "CollectiblePowerUp.h"
#include "EffectDebris.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "EffectWarningBeam.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "NavMotionCurveWave.h"
#include "NavMotionLissajous.h"
#include "NavMotionRemove.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "ZoravarUncounted.h"

QEL_IMPLEMENT_CLASS(BossEggCannonB, L"_a9eaa049", 0xa9eaa049, BossEggCannon::staticClass(),
                    (qelFactory<BossEggCannonB, BasicLink>))

namespace {
constexpr float kEggCannonBPi = 3.14159265358979323846f;

// An attack kind from a peer outside the cannon's attacks is bad data: refused, never run.
struct EggCannonAttackWire {
    using Value = int32_t;
    // The attack kind travels as a plain int. ok then checks the value, and a kind outside 0 to
    // MAXATTACK is logged and refused.
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) {
        if (v >= 0 && v <= BossEggCannonB::MAXATTACK) return true;
        QEL_LOG(L"Refusing egg cannon attack %d from a peer: its attacks are 0 to %d.", v, BossEggCannonB::MAXATTACK);
        return false;
    }
};

// Muzzle offsets are measured from the cannon's point, in unscaled units: one at the centre, two
// 110 left at y ±200, and one 118 left on the centre line.
const Vector kEggCannonMuzzles[BossEggCannonB::NUMMUZZLES] = {
    Vector(-8.0f, 0.0f, 0.0f), Vector(-110.0f, 200.0f, 0.0f), Vector(-110.0f, -200.0f, 0.0f), Vector(-118.0f, 0.0f, 0.0f)};
}  // namespace

using RpcEggCannonBConstruct = GameCall<0xd2dee3f1, 3, &Enemy::local_constructCall>;
using RpcEggCannonBAttack = GameCall<0xdac99fe4, 3, &BossEggCannonB::local_attackCall, gamecall::Vector2, EggCannonAttackWire>;
using RpcEggCannonBState = GameCall<0xc1c24f30, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcEggCannonBConstruct)
GAME_REGISTER_CALL(RpcEggCannonBAttack)
GAME_REGISTER_CALL(RpcEggCannonBState)

BossEggCannonB::BossEggCannonB() {
    points = POINTS;
    // Both masks are set to 0 here, replacing what the base constructor set.
    resistantDamageMask = 0;
    weakDamageMask = 0;
}

Vector BossEggCannonB::muzzleOffset(int32_t muzzle) {
    // An index outside the table gives the zero offset, which is the cannon's own point.
    return muzzle >= 0 && muzzle < NUMMUZZLES ? kEggCannonMuzzles[muzzle] : Vector();
}

int32_t BossEggCannonB::nextLane(int32_t last) {
    // The lane is drawn again until it differs from the last one, so two lasers in a row never
    // share a lane. A last lane of -1 matches no drawn lane.
    int32_t lane = THEROLE->netRandom.getI(NUMLANES);
    while (lane == last) lane = THEROLE->netRandom.getI(NUMLANES);
    return lane;
}

// The cannon's position is sent along with the kind, so every peer aims the attack from the same
// point.
void BossEggCannonB::sendAttack(int32_t kind) { RpcEggCannonBAttack::send(this, Vector(position.x, position.y, position.z), kind); }

void BossEggCannonB::local_construct() {
    BossEggCannon::local_construct();
    fullHitPoints = HITPOINTS;
    setHitPoints(HITPOINTS, -1);
    slideIn("local_construct");
    // The first state comes after 4 s, the length of the slide-in, so the first volley starts as
    // the cannon arrives.
    QelBase::rpcSetState(this, STATE_CHICKENS, 4.0);
}


void BossEggCannonB::shake(float radius, float rate) {
    NavMotionLissajous* m = registerNew(new NavMotionLissajous(), "local_onStateChange", __FILE__, __LINE__);
    // A Lissajous motion with the given radius and rate is added to the navigator. The egg state
    // uses a wide, slow one, and the laser state a small, fast one.
    m->setShape(radius, 2.0f * kEggCannonBPi, rate, 0.0f);
    QelBase::rpcNetConstruct(m);
    QelBase::rpcNetPostConstruct(m);
    navigator->addMotion(m);
}

void BossEggCannonB::local_onStateChange() {
    BossEggCannon::local_onStateChange();
    // entered is held so that againIn can request state 0 at once and then this same state again
    // after the delay.
    const int32_t entered = state;
    // Attacks are the server's decision; the call then runs them on every peer.
    auto attack = [&](int32_t kind) { serverOnly([&] { sendAttack(kind); }); };
    auto againIn = [&](double delay) {
        requestState(0, 0.0);
        requestState(entered, delay);
    };
    // The damage stage decides how far the cycle goes. At stage 0 only chickens appear. Stage 1
    // adds the warning and the arcs, stage 2 the bolts, stage 3 the egg and stage 4 the lasers.
    switch (entered) {
    case STATE_CHICKENS:
        // The shake starts only on the first of the six volleys.
        if (shotCount == 0) shake(9.0f, 1.0f);
        attack(ATTACK_CHICKENS);
        // shotCount counts repeats of this one state: six chicken volleys 0.5 s apart, then it
        // resets to 0. At stage 0 the chickens come again after 4 s; from stage 1 the warning
        // follows after 3 s.
        if (++shotCount < 6) {
            againIn(0.5);
        } else {
            shotCount = 0;
            if (damageStage >= 1) requestState(STATE_WARNING, 3.0);
            else againIn(4.0);
        }
        break;
    case STATE_WARNING:
        attack(ATTACK_WARNING);
        clientOnly([&] { playSoundAt(ClientEffects::sound(L"chargeWarning"), position, position.z, 1.0f, 1.0f); });
        // The arcs follow 1 s after the warning beams appear, while the beams last 1.5 s.
        requestState(STATE_ARCS, 1.0);
        break;
    case STATE_ARCS:
        attack(ATTACK_ARCS);
        // The arcs lead back to the chickens below stage 2, and to the bolts from stage 2.
        requestState(damageStage < 2 ? STATE_CHICKENS : STATE_BOLTS, 4.0);
        break;
    case STATE_BOLTS:
        attack(ATTACK_BOLTS);
        // Four bolt volleys 0.5 s apart. Above stage 2 the egg follows after 3 s; otherwise the
        // chickens follow after 1 s.
        if (++shotCount < 4) {
            againIn(0.5);
        } else {
            shotCount = 0;
            if (damageStage > 2) requestState(STATE_EGG, 3.0);
            else requestState(STATE_CHICKENS, 1.0);
        }
        break;
    case STATE_EGG:
        shake(15.0f, 0.1333333f);
        attack(ATTACK_EGG);
        clientOnly([&] { playSoundAt(ClientEffects::sound(L"chargeWarning"), position, position.z, 0.0f, 0.0f); });
        // From stage 4 the lasers follow after 10 s; below that, the chickens return after 7.5 s.
        requestState(damageStage > 3 ? STATE_LASERS : STATE_CHICKENS, damageStage > 3 ? 10.0 : 7.5);
        break;
    case STATE_LASERS:
        shake(6.0f, 2.0f);
        attack(ATTACK_LASER);
        // Fifteen lasers fire 0.5 s apart, so shotCount stays within 0 to 14, the range
        // netSerializeChildren accepts.
        if (++shotCount < 15) {
            againIn(0.5);
        } else {
            shotCount = 0;
            requestState(STATE_CHICKENS, 2.0);
        }
        break;
    default:
        break;
    }
}

void BossEggCannonB::local_attack(int32_t kind, Vector at, float depth) {
    (void)depth;
    switch (kind) {
    case ATTACK_CHICKENS: releaseChickens(); break;
    case ATTACK_BOLTS: fireBolts(); break;
    case ATTACK_LASER: fireLaser(); break;
    case ATTACK_EGG: launchEgg(); break;
    case ATTACK_WARNING: showWarnings(at); break;
    case ATTACK_ARCS: fireArcs(at); break;
    default: break;
    }
    // Only the chickens and the bolts get a sound here; the laser plays its own sound in
    // fireLaser.
    if (kind == ATTACK_CHICKENS) playSoundAt(ClientEffects::sound(L"zap5"), at, 0.0f, 0.0f, 0.0f);
    if (kind == ATTACK_BOLTS) playSoundAt(ClientEffects::sound(L"zap6"), at, 0.0f, 0.0f, 0.0f);
}

void BossEggCannonB::releaseChickens() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Each volley releases four chickens, each at its own height between -0.9 and +0.9 of the
    // half-height.
    for (int32_t i = 0; i < 4; ++i) {
        // The draws in this order on every peer.
        const float y = -0.9f * hh + THEROLE->netRandom.getF(1.8f * hh);
        ZoravarUncounted* chicken = registerNew(new ZoravarUncounted(), "local_attack", __FILE__, __LINE__);
        chicken->construct();
        QelBase::rpcNetConstruct(chicken);
        QelBase::rpcNetPostConstruct(chicken);
        QelBase::rpcAddChild(this, chicken);
        chicken->setGazeMode(2);
        chicken->setSkinStyle(0, THEROLE->netRandom.getI(17) - 32);
        const float phase = THEROLE->netRandom.getF(2.0f * kEggCannonBPi);
        NavMotionCurveWave* across = registerNew(new NavMotionCurveWave(), "local_attack", __FILE__, __LINE__);
        // The wave phase is drawn for each chicken. It flies from the right edge to 1.1
        // half-widths past the left edge, and the remove motion then deletes it.
        across->setWave(false, 300.0f, 20.0f, kEggCannonBPi, phase, 0.25f);
        QelBase::rpcNetConstruct(across);
        QelBase::rpcNetPostConstruct(across);
        across->setPathStyle(1);
        across->addPoint(Vector(hw, y, 0.0f), 0.0f, Vector(), 0.0f);
        across->addPoint(Vector(-1.1f * hw, y, 0.0f), 0.0f, Vector(), 0.0f);
        chicken->navigator->addMotion(across);
        chicken->navigator->addMotion(registerNew(new NavMotionRemove(), "local_attack", __FILE__, __LINE__));
    }
}

void BossEggCannonB::fireBolts() {
    GameController* gc = GameController::find();
    MyRootObject* root = MyRootObject::find();
    // Without a controller or a root object, no bolts are fired.
    if (!gc || !root) return;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const float s = zoom();
    // The targets are the server's own picks: its bolts reach the clients as created objects.
    serverOnly([&] {
        for (int32_t i = 0; i < 3; ++i) {
            // Three bolts start on the right edge: i = 0, 1 and 2 give y = -0.75, 0 and +0.75 of
            // the half-height.
            const Vector from(hw, static_cast<float>(i - 1) * 0.75f * hh, 0.0f);
            // Each row picks its own random player, so two bolts can aim at the same ship. A
            // player without a ship gets no bolt from that row.
            PlayerInfo* player = root->findRandomPlayerInfo_local();
            PlayerObject* ship = player ? player->ship.get() : nullptr;
            if (!ship) continue;
            const Vector aim = unitDirection(from, ship->position);
            BulletBolt2C* bolt = registerNew(new BulletBolt2C(), "local_attack", __FILE__, __LINE__);
            // The angle comes from atan2 of the unit direction toward the ship, and the speed is
            // 384 times the zoom.
            bolt->launch(from, 0.0f, std::atan2(aim.y, aim.x), 384.0f * s);
            QelBase::rpcNetConstruct(bolt);
            QelBase::rpcNetPostConstruct(bolt);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
        }
    });
}

void BossEggCannonB::fireLaser() {
    GameController* gc = GameController::find();
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    laserLane = nextLane(laserLane);
    // The lane sets the laser's height: y = -0.8 hh + lane / 7 × 1.6 hh. Lane 0 sits at -0.8 of
    // the half-height, and each next lane is 1.6/7 (about 0.23) of it higher.
    const Vector from(hw, -0.8f * hh + static_cast<float>(laserLane) / 7.0f * 1.6f * hh, 0.0f);
    BulletThickLaser* laser = registerNew(new BulletThickLaser(), "local_attack", __FILE__, __LINE__);
    // The laser flies leftward at angle pi at speed 800, which is not scaled by the zoom, unlike
    // the bolts.
    laser->launch(nullptr, from, 0.0f, kEggCannonBPi, 800.0f);
    QelBase::rpcNetConstruct(laser);
    QelBase::rpcNetPostConstruct(laser);
    // Without a controller the laser is built but added to no layer.
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), laser);
    playSoundAt(ClientEffects::sound(L"zap2"), from, 0.0f, 0.0f, 0.1f);
}

void BossEggCannonB::launchEgg() {
    // The giant egg finds its own way across; as the cannon's child it goes when the cannon dies.
    BossMotherZez4B* egg = registerNew(new BossMotherZez4B(), "local_attack", __FILE__, __LINE__);
    egg->construct();
    QelBase::rpcNetConstruct(egg);
    QelBase::rpcNetPostConstruct(egg);
    QelBase::rpcAddChild(this, egg);
}

void BossEggCannonB::showWarnings(Vector at) {
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        const float s = zoom();
        // The beam length falls back to 640 when there is no graphics screen to measure.
        const int32_t screenWidth = theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 640;
        // Warnings mark only muzzles 0, 1 and 2, while the arcs fire from every muzzle.
        for (int32_t m = 0; m < 3; ++m) {
            EffectWarningBeam* warning = new EffectWarningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f);
            warning->follow(this);
            warning->setLength(static_cast<float>(screenWidth));
            const Vector offset = muzzleOffset(m);
            // Each beam sits at the sent point plus the zoomed muzzle offset, turned by -pi and
            // scaled by the zoom in x and y.
            const Vector where(at.x + offset.x * s, at.y + offset.y * s, 0.0f), turned(0.0f, 0.0f, -kEggCannonBPi),
                scaled(s, s, 1.0f);
            warning->setTransform(nullptr, &where, &turned, &scaled, nullptr);
            // The warning lasts 1.5 s, half a second longer than the gap before the arcs.
            warning->life = 1.5;
            warning->color = 0xff0080ffu;   // orange
            ClientEffects::add(gc->layer(GameController::LAYER_BACK), warning);
        }
    });
}

void BossEggCannonB::fireArcs(Vector at) {
    GameController* gc = GameController::find();
    const float s = zoom();
    for (int32_t m = 0; m < NUMMUZZLES; ++m) {
        const Vector offset = muzzleOffset(m);
        const Vector from(at.x + offset.x * s, at.y + offset.y * s, 0.0f);
        BulletElectricityArcA* arc = registerNew(new BulletElectricityArcA(), "local_attack", __FILE__, __LINE__);
        // Each arc starts at its muzzle and points leftward at angle pi, with the cannon passed as
        // its owner.
        arc->launch(this, from, 0.0f, kEggCannonBPi, 0.33, 0.1);
        QelBase::rpcNetConstruct(arc);
        QelBase::rpcNetPostConstruct(arc);
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), arc);
        clientOnly([&] {
            if (!gc) return;
            ClientEffects::add(gc->layer(GameController::LAYER_EFFECTSTOP),
                               new EffectFlash(ClientEffects::skin(L"flareMy:1"), 0xffffffffu, from.x, from.y, 0.0f,
                                               (m == 3 ? 3.0f : 2.0f) * s, 0.33));
        });
    }
}

void BossEggCannonB::onDamageStageChanged() {
    GameController* gc = GameController::find();
    if (!gc) return;
    const PlayRect r = gc->getPlayfieldRect();
    // Drops fall from the top, spread over the left of the playfield and its middle.
    auto dropX = [&] { return 0.8f * r.left + THEROLE->netRandom.getF(0.5f * r.right - 0.8f * r.left); };
    for (int32_t i = 0; i < STAGEPOWERUPS; ++i) {
        CollectiblePowerUp* p = registerNew(new CollectiblePowerUp(), "onDamageStageChanged", __FILE__, __LINE__);
        // Each drop appears 50 units above the playfield's top edge and falls from there.
        p->spawnAt(nullptr, Vector(dropX(), r.top + 50.0f, 0.0f), 0.0f);
        QelBase::rpcNetConstruct(p);
        QelBase::rpcNetPostConstruct(p);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), p);
    }
    for (int32_t i = 0; i < STAGEGIFTS; ++i) {
        CollectibleGift* g = registerNew(new CollectibleGift(), "onDamageStageChanged", __FILE__, __LINE__);
        // The x position is drawn before the weapon pick, so its draw always comes first.
        const float x = dropX();
        g->spawnAt(pickRandomWeaponType(true), Vector(x, r.top + 50.0f, 0.0f), 0.0f);
        QelBase::rpcNetConstruct(g);
        QelBase::rpcNetPostConstruct(g);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), g);
    }
    clientOnly([&] {
        float hw = 0.0f, hh = 0.0f;
        playfieldHalves(hw, hh);
        QelBase* back = gc->layer(GameController::LAYER_BACK);
        // Blue, see-through pink, magenta (0xAABBGGRR).
        const uint32_t rings[3] = {0xffff0000u, 0x00ff80ffu, 0xffff00ffu};
        const double ringRates[3] = {1.0, 0.8, 0.6};
        for (int32_t i = 0; i < 3; ++i) {
            // The rings are centred on the right edge's middle and grow to four half-widths. Each
            // gets a random turn from the client-side random source, since it only affects the
            // look.
            EffectRing* ring = new EffectRing(ClientEffects::skin(L"ringC:0"), rings[i], hw, 0.0f, 0.0f, 4.0f * hw, 0.5,
                                              ringRates[i]);
            ring->rotation.z = ClientEffects::random01() * 2.0f * kEggCannonBPi;
            ring->updateVisuals();
            ClientEffects::add(back, ring);
        }
        // Unlike at death, the stage debris has no panel streaks.
        edgeDebris(back, hw, hh, scale.x, false);
        playSoundAt(ClientEffects::sound(L"explosionMetalLarge"), position, position.z, 0.0f, 0.0f);
        playStream(EffectResources::stream(L"soundSuspense"));
        gc->local_shakeScreen(0.05f, 1.0f);   // this peer only: the shake is a look
    });
}

void BossEggCannonB::netSerializeChildren(Packet* packet) {
    BossEggCannon::netSerializeChildren(packet);
    // The state fields are held here because StateBase::netSerialize writes straight into them
    // when reading. A refused packet can then restore them.
    const int32_t heldState = state, heldGoto = stateGoto;
    const double heldTime = timeInState;
    StateBase::netSerialize(packet);
    // Lane and shot count pass through locals, so a bad value never reaches the fields.
    int32_t lane = laserLane, shots = shotCount;
    packet->doInt(&lane);
    packet->doInt(&shots);
    // When writing, this returns here; only reads are checked.
    if (!packet->isReading()) return;
    // A state, lane or count the cycle never holds would index past its tables or never end.
    if (state < 0 || state > MAXSTATE || stateGoto < 0 || stateGoto > MAXSTATE || lane < -1 || lane >= NUMLANES ||
        shots < 0 || shots >= 15) {
        QEL_LOG(L"Refusing an egg cannon in state %d (pending %d), lane %d, shot %d.", state, stateGoto, lane, shots);
        state = heldState;
        stateGoto = heldGoto;
        timeInState = heldTime;
        // The packet is marked broken, and the cannon keeps its earlier state, pending state,
        // time, lane and count.
        packet->markBroken();
        return;
    }
    // For example, lane -1 with shots 14 is accepted, while shots 15 is refused, because the laser
    // state resets the count when it reaches 15.
    laserLane = lane;
    shotCount = shots;
}
