// Droid: the bob and flame, the damage stages' heads, the client-side bursts and sounds.
#include "Droid.h"

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectDebris.h"
#include "EffectVent.h"
#include "GameCall.h"
#include "GameController.h"
#include "Navigator.h"
#include "NetRole.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "ResourceManager.h"
#include "RoleBlocks.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Droid, L"_050eeb92", 0x050eeb92, EnemyDamageStage::staticClass(), (qelFactory<Droid, BasicLink>))

using RpcDroidConstruct = GameCall<0x80407dfa, 3, &Droid::local_constructCall>;
// The droid's own damage and death calls are registered; the enemy base's are the ones sent.
using RpcDroidDamageTaken = GameCall<0xd298c8a4, 3, &EnemyDamageStage::local_onDamageTakenCall,
                                     gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
using RpcDroidDeath = GameCall<0x833d1158, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcDroidConstruct)
GAME_REGISTER_CALL(RpcDroidDamageTaken)
GAME_REGISTER_CALL(RpcDroidDeath)

namespace {
// A quarter turn in radians: the bob is applied across the heading, and the debris and spark
// angles are built from it.
constexpr float kDroidHalfPi = 1.5707964f;
// Wraps a phase into [0, 1) by dropping its whole part. For example, 1.3 gives 0.3 and -0.2 gives
// 0.8.
float fraction(double v) { return static_cast<float>(v - std::floor(v)); }
}  // namespace

// Both phases start at a random point of their cycle so that droids do not flame and bob in step.
// On construction, bobPhase is drawn again from the role's netRandom.
Droid::Droid() {
    engineTexture = ClientEffects::texture(L"droidEngine");
    enginePhase = ClientEffects::random01();
    bobPhase = ClientEffects::random01();
    bCarriesKey = true;
    keyGlowSize = 250.0f;
    // Two stages, matching the two entries of stageSkins that updateStageSkin hands to
    // showStageSkin.
    classprop_numDamageStages = 2;
    points = 9000;
    resistantDamageMask = 0;
    weakDamageMask = 0x40;
    setCarried(CARRY_GIFT, 1, 0.2f);
    setCarried(CARRY_POWERUP, 1, 0.2f);
}

Droid::~Droid() = default;

void Droid::setHeads(const wchar_t* stage0, const wchar_t* stage1) {
    stageSkins[0] = ClientEffects::skin(stage0);
    stageSkins[1] = ClientEffects::skin(stage1);
}

void Droid::construct() { RpcDroidConstruct::send(this); }

// Full hit points are set before setHitPoints so the stage logic measures damage against this
// droid's own base value. The collision circle sits at the centre with radius 25.
void Droid::local_construct() {
    Enemy::local_construct();
    fullHitPoints = baseHitPoints;
    setHitPoints(baseHitPoints, -1);
    // Replaces the constructor's ClientEffects draw with the role's netRandom stream. Without a
    // role, the constructor's value stays.
    if (NetRole* role = THEROLE) bobPhase = role->netRandom.getF(1.0f);
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    circle->attach(this, Vector(0, 0, 0), 0.0f, 25.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
}

// The pose comes from the navigator after it has ticked. Without a navigator, the droid keeps its
// current position and rotation.z.
void Droid::tick(double total, double dt) {
    Navigator* nav = navigator.get();
    const Vector at = nav ? Vector(nav->pos.x, nav->pos.y, nav->z) : position;
    if (nav) nav->tick(total, dt);
    const Vector p = nav ? Vector(nav->pos.x, nav->pos.y, nav->z) : at;
    const float h = nav ? nav->displayAngle : rotation.z;
    // The bob advances one full cycle per second of dt, so bobOffset goes 0, -6, 0 each second.
    bobPhase = fraction(static_cast<double>(bobPhase) + dt);
    const float b = bobOffset(bobPhase);
    // The bob is applied at heading + 90°. At h = 0 and phase 0.5, b = -6, so placed = (p.x + 0,
    // p.y - 6): the droid swings to the side opposite the heading's left normal and back.
    const Vector placed(p.x + b * std::cos(h + kDroidHalfPi), p.y + b * std::sin(h + kDroidHalfPi), p.z);
    const Vector turned(0.0f, 0.0f, h);
    setTransform(nullptr, &placed, &turned, nullptr, nullptr);
    clientOnly([&] {
        // The flame runs two cycles per second. The frame is phase × skin count: with 4 skins and
        // phase 0.6, that is 2.4, so frame 2. The clamp and the min against n - 1 keep the index
        // inside the skins.
        enginePhase = fraction(static_cast<double>(enginePhase) + 2.0 * dt);
        const int32_t n = engineTexture ? static_cast<int32_t>(engineTexture->skins.size()) : 0;
        // Without an engine texture or with no skins, the sprite keeps no skin and render() skips
        // it.
        if (n <= 0) return;
        const float clamped = std::min(1.0f, std::max(0.0f, enginePhase));
        const int32_t frame = std::min(n - 1, static_cast<int32_t>(clamped * static_cast<float>(n)));
        // The flame is placed at the navigator position p, not at the bobbed position, and turned
        // with the droid.
        engineSprite.setTransform(engineTexture->skins[static_cast<size_t>(frame)], &p, &turned, nullptr, nullptr);
    });
    Enemy::tick(total, dt);
}

void Droid::render() {
    Enemy::render();
    // The flame is drawn only once tick has given it a skin, which happens on clients with engine
    // frames.
    if (engineSprite.pSkin) engineSprite.render();
}

void Droid::updateStageSkin() { showStageSkin(stageSkins, 2); }

void Droid::playFromGroup(const wchar_t* group, Vector where, float pitchLow, float pitchHigh) {
    NetRole* role = THEROLE;
    // No role, the server, or a role with output off plays nothing.
    if (!role || role->isServer() || role->bNoOutput) return;
    SoundGroup* sounds = dynamic_cast<SoundGroup*>(theEngine->resourceManager->find(group, false));
    // A missing or empty group plays nothing. Otherwise one sound is picked at random, with pitch
    // between the two bounds.
    if (sounds && sounds->getSoundCount() > 0) playSoundAt(sounds->pick(), where, where.z, pitchLow, pitchHigh);
}

void Droid::throwDebris() {
    // Six nuts, screws or panels thrown upwards, falling away and shrinking within a second or so.
    ClientEffects::add(ClientEffects::topLayer(),
                       new EffectDebris(7, 6, true, position, position.z, kDroidHalfPi, 2.0f * kDroidHalfPi, 100.0f,
                                        300.0f, 1.0f, 1.0f, 1.0, 0.0));
}

// Runs on clients only: debris and a metal impact with pitch jittered by ±0.1.
void Droid::onStageChange() {
    clientOnly([&] {
        throwDebris();
        playFromGroup(L"impactMetal2s", position, -0.1f, 0.1f);
    });
}

void Droid::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    // The ricochet plays only for a hit the droid survives; a killing hit gets the death explosion
    // instead. The sound sits at the hit's x, y with depth as z.
    if (!bKilled) clientOnly([&] { playFromGroup(L"ricochets", Vector(where.x, where.y, depth), -0.25f, 0.25f); });
}

void Droid::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        // Debris on death depends on the detail setting; the vent and the explosion sound do not.
        if (ClientEffects::detailOn()) throwDebris();
        Navigator* nav = navigator.get();
        const float h = nav ? nav->displayAngle : rotation.z;
        // Twenty sparks spread over a full circle, starting a quarter turn behind the heading.
        ClientEffects::add(ClientEffects::topLayer(), new EffectVent(20, 0xff00ff40u, position.x, position.y, position.z,
                                                                     10.0f, 60.0f, h - kDroidHalfPi, 6.2831853f, 1.0));
        playFromGroup(L"explosionMetals", position, -0.25f, 0.0f);
    });
}
