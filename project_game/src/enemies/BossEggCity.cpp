// BossEggCity: the city's construction, its rhythm, its four attacks, its hits and its death.
#include "BossEggCity.h"

#include <cmath>

#include "BulletBolt2B.h"
#include "BulletTaperElectro.h"
#include "ChickUncounted.h"
#include "BossParts.h"
#include "ClientEffects.h"
#include "CollectibleGift.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "EffectWarningCone.h"
#include "ExplosionBurst.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "NavMotionCurveWave.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Texture.h"

// The class id is given twice, once as a string and once as a number. The factory builds a
// BossEggCity through BasicLink, and the class sits under EnemyGroup in the class table.
QEL_IMPLEMENT_CLASS(BossEggCity, L"_4f192cc3", 0x4f192cc3, EnemyGroup::staticClass(), (qelFactory<BossEggCity, BasicLink>))

namespace {
// The wire form of an attack kind is a plain int. Its ok check is acceptsAttack, so a kind read
// from a packet that lies outside ATTACK_CHICKS..LAST_ATTACK fails with a log line.
struct EggCityAttackWire {
    using Value = int32_t;
    static void io(Packet* p, Value& v, bool&) { p->doInt(&v); }
    static bool ok(const Value& v) { return BossEggCity::acceptsAttack(v); }
};
// Pi as a float, kept local; every angle in the file is built from it.
constexpr float kEggCityPi = 3.14159265358979323846f;
}  // namespace

using RpcEggCityConstruct = GameCall<0x28a80b6b, 3, &Enemy::local_constructCall>;
using RpcEggCityAttack = GameCall<0x19d5699e, 3, &Enemy::local_attackCall, gamecall::Vector2, EggCityAttackWire>;
// Hits, deaths and state changes reach the city through the enemy's and the object's own calls;
// these are registered for their places in the class table.
using RpcEggCityDamage = GameCall<0x55fba695, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                  gamecall::Vector2, gamecall::Bool>;
using RpcEggCityDeath = GameCall<0x78d08e89, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcEggCityState = GameCall<0x9e66a3aa, 3, &GameObject::local_onStateChangeCall>;
GAME_REGISTER_CALL(RpcEggCityConstruct)
GAME_REGISTER_CALL(RpcEggCityAttack)
GAME_REGISTER_CALL(RpcEggCityDamage)
GAME_REGISTER_CALL(RpcEggCityDeath)
GAME_REGISTER_CALL(RpcEggCityState)

BossEggCity::BossEggCity() {
    cityFrames = findResource<Texture>(L"bossEggCity");
    // The skin is frame 0 of the city's texture.
    pSkin = EffectResources::frame(cityFrames, 0);
    bChildrenBehind = true;
    bRemoveWhenEmpty = false;
    // The group clears both: the city counts in the statistics and holds its wave open.
    bStatistics = true;
    bEssential = true;
    resistantDamageMask = 16;
    weakDamageMask = 2;
    points = POINTS;
    if (theEngine && (theEngine->debugLevel & 0x100)) color = (color & 0x00ffffffu) | 0x40000000u;
    updateVisuals();
}

// Every size and speed below is multiplied by this: the controller's playfield scale, or 1 when no
// controller exists.
float BossEggCity::zoom() {
    GameController* gc = GameController::find();
    return gc ? gc->playfieldScale : 1.0f;
}

// The range is inclusive: kind 3 (ATTACK_BOLT) passes, while kind 4 or -1 logs and returns false.
bool BossEggCity::acceptsAttack(int32_t kind) {
    if (kind >= ATTACK_CHICKS && kind <= LAST_ATTACK) return true;
    QEL_LOG(L"Refusing an egg city attack of kind %d: its attacks run 0 to %d.", kind, LAST_ATTACK);
    return false;
}

float BossEggCity::fanRay(float centre, int32_t i) {
    return centre - kEggCityPi / 4.0f + static_cast<float>(i) * kEggCityPi / 14.0f;
}

void BossEggCity::construct() { RpcEggCityConstruct::send(this); }
// The depth is folded into the sent vector's z.
void BossEggCity::sendAttack(int32_t kind, Vector where, float depth) {
    RpcEggCityAttack::send(this, Vector(where.x, where.y, depth), kind);
}

void BossEggCity::local_construct() {
    EnemyGroup::local_construct();
    setHitPoints(HIT_POINTS, -1);
    // The scale is set before updateVisuals, so the first visuals already use the playfield zoom.
    const float p = zoom();
    scale = Vector(p, p, p);
    updateVisuals();
    // When no controller exists, the half-width falls back to 320.
    float hw = 320.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect r = gc->getPlayfieldRect();
        hw = (r.right - r.left) / 2.0f;
    }
    navigator->setLoop(2);
    navigator->setOrientationMode(1);
    // The city starts 1.6 half-widths left of the origin, for example x = −512 when hw is 320, and
    // the random-point motion then carries it in.
    navigator->jumpTo(nullptr, Vector(-1.6f * hw, 0.0f, 0.0f), 0.0f, 0.0f);
    NavMotionRandomPoint* in = registerNew(new NavMotionRandomPoint(), "local_construct", __FILE__, __LINE__);
    in->setTargetArea(false, 100.0f, -0.9f, 0.5f, -0.5f, -0.5f, 400.0f);
    // The motion goes through the net construct and post-construct calls before it joins the
    // navigator; every spawned object in this file follows that same order.
    QelBase::rpcNetConstruct(in);
    QelBase::rpcNetPostConstruct(in);
    navigator->addMotion(in);
    const struct {
        float y, radius;
    } circles[2] = {{-40.0f, 200.0f}, {70.0f, 180.0f}};
    for (const auto& c : circles)
        addBossCircle(*this, "local_construct", __FILE__, Vector(0.0f, c.y, 0.0f), c.radius);
    // The first volley of chicks comes four seconds after construction.
    QelBase::rpcSetState(this, STATE_CHICKS, 4.0);
}

void BossEggCity::tick(double total, double dt) {
    EnemyGroup::tick(total, dt);
    faceAsNavigatorShows(*this);
}

// With times 6, calls 1 to 5 each set STATE_START at once and re-request `again` after `gap`;
// STATE_START does nothing in the switch. Call 6 resets the count to 0 and returns true. The chick
// and bolt runs share repeatCount, and this works because each run ends at 0.
bool BossEggCity::repeat(int32_t again, int32_t times, double gap) {
    repeatCount += 1;
    if (repeatCount < times) {
        requestState(STATE_START, 0.0);
        requestState(again, gap);
        return false;
    }
    repeatCount = 0;
    return true;
}

void BossEggCity::local_onStateChange() {
    // The state bookkeeping below runs on every peer; only the attack calls are sent from the
    // server.
    EnemyGroup::local_onStateChange();
    switch (state) {
    case STATE_CHICKS:
        serverOnly([&] { sendAttack(ATTACK_CHICKS, position, position.z); });
        // A run is six chick volleys 0.25 s apart. After each run cycleCount rises by one: runs 1
        // to 3 lead to bolts and run 4 leads to the fan, then the pattern repeats from run 5. The
        // next state comes 3 s after the run ends.
        if (repeat(STATE_CHICKS, CHICK_LAUNCHES, 0.25)) {
            cycleCount += 1;
            requestState(cycleCount % FAN_EVERY == 0 ? STATE_WARNING : STATE_BOLTS, 3.0);
        }
        break;
    case STATE_WARNING:
        // Every peer sets the angle, because showWarning and fireBeams read fanAngle locally
        // instead of receiving it in the call.
        fanAngle = FANANGLE;
        serverOnly([&] {
            // The server stores the fan's origin here. The beams a second later then fire from
            // where the warning stood, even after the city has moved.
            fanPosition = Vector(position.x, position.y, 0.0f);
            fanDepth = position.z;
            sendAttack(ATTACK_WARNING, fanPosition, fanDepth);
        });
        requestState(STATE_BEAMS, 1.0);
        break;
    case STATE_BEAMS:
        serverOnly([&] { sendAttack(ATTACK_BEAMS, fanPosition, fanDepth); });
        // After a fan the cycle goes straight back to the chicks, so that cycle has no bolts.
        requestState(STATE_CHICKS, 3.0);
        break;
    case STATE_BOLTS:
        serverOnly([&] { sendAttack(ATTACK_BOLT, position, position.z); });
        // A run is four bolts 0.25 s apart, followed 3 s later by the chicks.
        if (repeat(STATE_BOLTS, BOLTS, 0.25)) requestState(STATE_CHICKS, 3.0);
        break;
    default: break;   // the start, or a state the city has not: nothing
    }
}

void BossEggCity::launchChicks(Vector where, float depth) {
    float hw = 320.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect r = gc->getPlayfieldRect();
        hw = (r.right - r.left) / 2.0f;
    }
    const float s = scale.x;
    for (int32_t i = 0; i < CHICKS_PER_LAUNCH; ++i) {
        // The angle is π/2 plus a value up to π, so cos(a) ≤ 0 and the chick starts on the city's
        // left half-circle. For example, a = π puts it 180·s left of the centre.
        const float a = THEROLE->netRandom.getF(kEggCityPi) + kEggCityPi / 2.0f;
        ChickUncounted* chick = registerNew(new ChickUncounted(), "local_attack", __FILE__, __LINE__);
        chick->construct();
        QelBase::rpcNetConstruct(chick);
        QelBase::rpcNetPostConstruct(chick);
        QelBase::rpcAddChild(this, chick);
        NavMotionCurveWave* path = registerNew(new NavMotionCurveWave(), "local_attack", __FILE__, __LINE__);
        path->setWave(false, 300.0f, 20.0f, kEggCityPi, THEROLE->netRandom.getF(2.0f * kEggCityPi), 0.25f);
        QelBase::rpcNetConstruct(path);
        QelBase::rpcNetPostConstruct(path);
        path->setPathStyle(1);
        const Vector p0 = Vector(where.x, where.y, 0.0f) + Vector(std::cos(a), std::sin(a), 0.0f) * (180.0f * s);
        path->addPoint(p0, depth, Vector(), 0.0f);
        // The path ends at 1.1 half-widths, at the start point's height, with depth 0. The start
        // point keeps the attack's depth.
        path->addPoint(Vector(1.1f * hw, p0.y, 0.0f), 0.0f, Vector(), 0.0f);
        chick->navigator->addMotion(path);
        // This is queued after the wave on the chick's navigator, so the chick is removed once its
        // path is done.
        NavMotionRemove* gone = registerNew(new NavMotionRemove(), "local_attack", __FILE__, __LINE__);
        QelBase::rpcNetConstruct(gone);
        QelBase::rpcNetPostConstruct(gone);
        chick->navigator->addMotion(gone);
    }
    playSoundAt(ClientEffects::sound(L"zap5"), where, depth, 0.0f, 0.0f);
}

void BossEggCity::showWarning(Vector where, float depth) {
    const float p = zoom();
    // The cones are √2 screen widths long, about 905 with the 640 fallback.
    const float length = 1.414f * static_cast<float>(theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 640);
    const Vector at(where.x, where.y, depth), scaled(p, p, p);
    for (int32_t i = 0; i < FAN; ++i) {
        // The cone width π/32 matches the beam width in fireBeams, so each warning covers its
        // beam.
        EffectWarningCone* cone = new EffectWarningCone(ClientEffects::quad(L"warningBeam:1"), length, kEggCityPi / 32.0f);
        cone->follow(this);
        // The ray angle goes in as a rotation about z.
        const Vector turned(0.0f, 0.0f, fanRay(fanAngle, i));
        cone->setTransform(nullptr, &at, &turned, &scaled, nullptr);
        // A life of 1.0 matches the 1.0 s delay from STATE_WARNING to STATE_BEAMS.
        cone->life = 1.0;
        cone->color = 0xff0000ffu;
        ClientEffects::add(ClientEffects::bottomLayer(), cone);
    }
}

void BossEggCity::fireBeams(Vector where, float depth) {
    GameController* gc = GameController::find();
    for (int32_t i = 0; i < FAN; ++i) {
        BulletTaperElectro* beam = registerNew(new BulletTaperElectro(), "local_attack", __FILE__, __LINE__);
        // Each beam uses the same ray as its cone (fanRay with the same fanAngle and i).
        beam->launch(this, Vector(where.x, where.y, 0.0f), depth, fanRay(fanAngle, i), kEggCityPi / 32.0f, 0.5, 0.125);
        QelBase::rpcNetConstruct(beam);
        QelBase::rpcNetPostConstruct(beam);
        // Beams go on the enemy-shot layer, which local_onDeath clears.
        if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), beam);
    }
}

void BossEggCity::fireBolt(Vector where, float depth) {
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
        PlayerObject* ship = player ? player->ship.get() : nullptr;
        // Nobody to aim at (between lives, gone): no bolt; the sound still plays.
        if (!ship) return;
        const Vector from(where.x, where.y, depth);
        // This is the unit vector to the chosen ship. If the ship is straight to the right, d =
        // (1,0,0), the heading from atan2 is 0, and the bolt starts at from + (100·s, 0, 0).
        const Vector d = unitOrZero(ship->position - from);
        const float s = scale.x, p = zoom();
        BulletBolt2B* bolt = registerNew(new BulletBolt2B(), "local_attack", __FILE__, __LINE__);
        const Vector start = from + d * (100.0f * s);
        // The speed is 384 scaled by the playfield zoom.
        bolt->launch(Vector(start.x, start.y, 0.0f), start.z, std::atan2(d.y, d.x), 384.0f * p);
        QelBase::rpcNetConstruct(bolt);
        QelBase::rpcNetPostConstruct(bolt);
        if (GameController* gc = GameController::find()) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    });
    playSoundAt(ClientEffects::sound(L"zap6"), where, depth, 0.0f, 0.0f);
}

void BossEggCity::local_attack(int32_t kind, Vector where, float depth) {
    switch (kind) {
    case ATTACK_CHICKS: launchChicks(where, depth); break;
    // The warning is only a look, so only clients build it. The other attacks run on every peer
    // that receives the call.
    case ATTACK_WARNING: clientOnly([&] { showWarning(where, depth); }); break;
    case ATTACK_BEAMS: fireBeams(where, depth); break;
    case ATTACK_BOLT: fireBolt(where, depth); break;
    default: acceptsAttack(kind); break;   // refused with a log line
    }
}

void BossEggCity::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    // The group's handling comes first. The flash needs detail effects on, and the small hit sound
    // is skipped on the killing blow because death plays its own.
    EnemyGroup::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (gc && ClientEffects::detailOn())
            ClientEffects::add(gc->layer(GameController::LAYER_EFFECTSTOP),
                               new ExplosionBurst(1, 0xffffffffu, where.x, where.y, depth, 0.0f, 20.0f, 0.0f,
                                                  2.0f * kEggCityPi, 1.0, 2.0, 0.5f, 1.0f));
        if (!bKilled) playSoundAt(ClientEffects::sound(L"explosionSmall"), where, depth, -0.4f, 0.0f);
    });
}

void BossEggCity::local_onDeath(GameObject* killer) {
    EnemyGroup::local_onDeath(killer);
    GameController* gc = GameController::find();
    // Without a controller the death stops after the group's handling, with no clearing, gifts or
    // effects.
    if (!gc) return;
    // Every peer: no enemy shot outlives the city.
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    const float s = scale.x;
    serverOnly([&] {
        // Each of the five gifts lands within ±150·s on x and y around the city, and is put on the
        // debris layer after the enemy shots have already been cleared.
        for (int32_t i = 0; i < DEATHGIFTS; ++i) {
            CollectibleGift* g = registerNew(new CollectibleGift(), "local_onDeath", __FILE__, __LINE__);
            const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
            const Vector at = position + Vector(u1 * 300.0f - 150.0f, u2 * 300.0f - 150.0f, 0.0f) * s;
            g->spawnAt(pickRandomWeaponType(false), Vector(at.x, at.y, 0.0f), position.z);
            QelBase::rpcNetConstruct(g);
            QelBase::rpcNetPostConstruct(g);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), g);
        }
    });
    clientOnly([&] {
        QelBase* front = gc->layer(GameController::LAYER_EFFECTSTOP);
        const Vector at = position;
        if (ClientEffects::detailOn())
            ClientEffects::add(front, new EffectBurst(nullptr, 10, 4, at, at.z, kEggCityPi / 2.0f, 2.0f * kEggCityPi, 200.0f * s,
                                                      600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25));
        ClientEffects::add(front, new EffectRing(ClientEffects::skin(L"ringB:0"), 0xffff0000u, at.x, at.y, at.z, 1200.0f * s,
                                                 0.5, 1.0));
        ClientEffects::add(front, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xffff0000u, at.x, at.y, at.z, 16.0f * s, 2.0));
        ClientEffects::add(front, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xffffffffu, at.x, at.y, at.z, 12.0f * s, 2.0));
        playSoundAt(ClientEffects::sound(L"explosionBoss"), at, at.z, 0.0f, 0.0f);
        gc->local_shakeScreen(0.12f, 2.5f);   // this peer only: the shake is a look
    });
}

void BossEggCity::netSerializeChildren(Packet* packet) {
    // Reader and writer must take these fields in this exact order.
    EnemyGroup::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    packet->doInt(&repeatCount);
    packet->doInt(&cycleCount);
    packet->doBytes(&fanAngle, sizeof(fanAngle));
    if (packet->isReading() && !packet->isBroken()) {
        // After a read that is not broken, repeatCount must lie in 0..5 and cycleCount must be
        // non-negative. Bolt runs stay at 4 or below, so they pass. A non-finite fan angle, or a
        // count outside these ranges, marks the packet broken.
        const bool ok = repeatCount >= 0 && repeatCount < CHICK_LAUNCHES && cycleCount >= 0 && std::isfinite(fanAngle);
        if (!ok) {
            QEL_LOG(L"Refusing an egg city's counts %d and %d or fan angle.", repeatCount, cycleCount);
            packet->markBroken();
        }
    }
}
