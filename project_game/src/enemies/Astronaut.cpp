// Astronaut: the suit rig, its stages, hits, bursts of bolts and the death.
#include "Astronaut.h"

#include <cmath>

#include "BulletBolt3A.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectFeathers.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "Navigator.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "QuadStrip.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

// Registers Astronaut with the class system as an EnemyDamageStage, made through qelFactory.
QEL_IMPLEMENT_CLASS(Astronaut, L"_a8918f41", 0xa8918f41, EnemyDamageStage::staticClass(),
                    (qelFactory<Astronaut, BasicLink>))

using RpcAstronautConstruct = GameCall<0x0c601a69, 3, &Enemy::local_constructCall>;
using RpcAstronautDamage = GameCall<0x64ff0493, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                    gamecall::Vector2, gamecall::Bool>;
using RpcAstronautDeath = GameCall<0x389cc607, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcAstronautAttack = GameCall<0xf119a95c, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
// Each call wraps one Enemy handler together with the argument kinds listed after it.
GAME_REGISTER_CALL(RpcAstronautConstruct)
GAME_REGISTER_CALL(RpcAstronautDamage)
GAME_REGISTER_CALL(RpcAstronautDeath)
GAME_REGISTER_CALL(RpcAstronautAttack)

namespace {
constexpr float kAstronautPi = 3.14159265358979323846f;
// Every part skin comes from the astronaut texture by index; an index outside its skins raises an
// error.
Skin* astronautSkin(int32_t index) {
    Texture* t = findResource<Texture>(L"astronaut");
    if (index < 0 || index >= static_cast<int32_t>(t->skins.size())) QEL_ERROR(L"Could not find resource 'astronaut'.");
    return t->skins[static_cast<size_t>(index)];
}
}  // namespace

Astronaut::Astronaut() {
    body.pSkin = astronautSkin(0);
    // Each strip holder gets its own bendable QuadStrip over skin 8, which the holder owns.
    for (Renderable* holder : {&stripA, &stripB}) {
        QuadStrip* s = new QuadStrip();
        s->setSkin(static_cast<Quad*>(astronautSkin(8)));
        s->setBentOrigin(4);
        holder->pSkin = s;
        holder->bOwnsSkin = true;
    }
    // Mirroring stripA along x makes the two strips a left and right pair.
    stripA.scale = Vector(-1.0f, 1.0f, 1.0f);
    lowerLeftPart.pSkin = astronautSkin(3);
    lowerRightPart.pSkin = astronautSkin(4);
    flail = 0.0f;
    // This is only a local start value: local_construct replaces it with a draw from netRandom.
    floatPhase = ClientEffects::random01();
    bCarriesKey = true;
    keyGlowSize = 300.0f;
    // Five damage stages, 0 to 4, match the five entries of onStageChange's table and the steps of
    // skinsAt.
    classprop_numDamageStages = 5;
    damageCap = DAMAGE_CAP;
    attackIntervalMin = 1.0;
    attackIntervalMax = 5.0;
    burstCount = 3;
    burstInterval = 0.25;
    firstAttackDelay = 0.0;
    points = 20000;
    resistantDamageMask = 0x80;
    setCarried(CARRY_POWERUP, 1, 0.1f);
    setCarried(CARRY_GIFT, 1, 0.1f);
    setCarried(CARRY_FOOD9, 1, 0.025f);
    setCarried(CARRY_FOOD8, 1, 1.0f / 30.0f);
    setCarried(CARRY_FOOD7, 1, 0.05f);
    setCarried(CARRY_FOODRANDOM, 1, 0.1f);
    setCarried(CARRY_FOOD0, 5, 1.0f);
}

Astronaut::~Astronaut() = default;

Astronaut::StageSkins Astronaut::skinsAt(int32_t stage) {
    // Changes pile up by stage: stage 0 uses skins 0, 3 and 4, stage 2 gives 1, 5 and 4, and stage
    // 4 and above give 2, 5 and 6.
    StageSkins s{0, 3, 4};
    if (stage >= 1) s.body = 1;
    if (stage >= 2) s.lowerLeft = 5;
    if (stage >= 3) s.lowerRight = 6;
    if (stage >= 4) s.body = 2;
    return s;
}

float Astronaut::swingAt(float phase, float amount, double t) {
    // A fast jitter of up to 0.25 times the flail, plus a slow swing with the float phase from
    // 5pi/16 at phase 0 to -pi/4 at phase 0.5.
    return 0.25f * amount * static_cast<float>(std::cos(64.0 * t)) +
           (0.5f + 0.5f * std::cos(2.0f * kAstronautPi * phase)) * 9.0f * kAstronautPi / 16.0f - kAstronautPi / 4.0f;
}

// The cast holds because the constructor gave each strip holder a QuadStrip skin.
QuadStrip* Astronaut::strip(Renderable& holder) const { return static_cast<QuadStrip*>(holder.pSkin); }

void Astronaut::construct() { RpcAstronautConstruct::send(this); }

void Astronaut::local_construct() {
    Enemy::local_construct();
    // Hit points grow with the planet: planet 0 gives 2000 and planet 4 gives 3000.
    const int32_t h = hitPointsFor(GameController::find() ? GameController::find()->planet : 0);
    fullHitPoints = h;
    setHitPoints(h, -1);
    floatPhase = THEROLE->netRandom.getF(1.0f);
    const Vector offsets[2] = {Vector(0.0f, -10.0f, 0.0f), Vector(0.0f, 28.0f, 0.0f)};
    const float radii[2] = {25.0f, 16.0f};
    // Two circles are made: one of radius 25 at y -10 and one of radius 16 at y 28. Each is
    // registered, net-constructed and post-constructed before it joins collisionCircles.
    for (int32_t i = 0; i < 2; ++i) {
        CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
        circle->attach(this, offsets[i], 0.0f, radii[i]);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

void Astronaut::updateVisuals() {
    // The base computes Xform first; each part then takes it as its post transform, so the parts
    // move, turn and scale with the astronaut.
    EnemyDamageStage::updateVisuals();
    for (Renderable* part : {&body, &stripA, &stripB, &lowerLeftPart, &lowerRightPart}) {
        part->setPostXform(Xform);
        part->updateVisuals();
    }
}

void Astronaut::tick(double total, double dt) {
    navigator->tick(total, dt);
    floatPhase += static_cast<float>(dt);
    // Keeps floatPhase in [0, 1), one float cycle per second.
    floatPhase -= std::floor(floatPhase);
    // Squash and stretch: width is multiplied by c and height divided by it, with c between 31/32
    // and 33/32.
    const float c = 1.0f + std::cos(2.0f * kAstronautPi * floatPhase) / 32.0f;
    const Vector newScale(c, 1.0f / c, 1.0f);
    const float a = navigator->getSpriteAngle();
    // A 4-unit bob at right angles to the sprite's heading, added on top of the recoil offset.
    const float bob = -4.0f * std::cos(2.0f * kAstronautPi * floatPhase);
    const Vector moved = navigator->pos + recoil.value +
                         Vector(std::cos(a + kAstronautPi / 2), std::sin(a + kAstronautPi / 2), 0.0f) * bob;
    const Vector where(moved.x, moved.y, navigator->z + recoil.value.z);
    const Vector newRotation(0.0f, 0.0f, a);
    setTransform(nullptr, &where, &newRotation, &newScale, nullptr);
    clientOnly([&] {
        const float w = swingAt(floatPhase, flail, total);
        // Both strips bend alike, while the lower parts tilt by an eighth of the swing in opposite
        // directions.
        strip(stripA)->setBend(w);
        strip(stripB)->setBend(w);
        lowerLeftPart.rotation.z = -w / 8.0f;
        lowerRightPart.rotation.z = w / 8.0f;
        lowerLeftPart.updateVisuals();
        lowerRightPart.updateVisuals();
        // The flail set by a hit decays at 2 per second, from 1 to 0 in half a second.
        flail = std::max(0.0f, flail - 2.0f * static_cast<float>(dt));
    });
    // Recoil advances only after this frame's position has used it.
    recoil.update(total, dt);
    EnemyDamageStage::tick(total, dt);
}

void Astronaut::render() {
    // Strips and lower parts are drawn first, so the body is drawn over them before the base
    // draws.
    stripA.render();
    stripB.render();
    lowerLeftPart.render();
    lowerRightPart.render();
    body.render();
    EnemyDamageStage::render();
}

void Astronaut::setPartSkin(Renderable& part, int32_t index) {
    Skin* wanted = astronautSkin(index);
    // Skips the visuals update when the part already shows that skin.
    if (part.pSkin == wanted) return;
    part.pSkin = wanted;
    part.updateVisuals();
}

void Astronaut::updateStageSkin() {
    const StageSkins s = skinsAt(damageStage);
    setPartSkin(body, s.body);
    setPartSkin(lowerLeftPart, s.lowerLeft);
    setPartSkin(lowerRightPart, s.lowerRight);
}

void Astronaut::onStageChange() {
    clientOnly([&] {
        struct Throw {
            int32_t kind, count;
            Vector local;
            float direction, spread, scaleLo, scaleHi;
        };
        // Indexed by damage stage, with entry 0 blank. Stage 1 sprays 8 pieces from (0, 20) toward
        // pi/2; stages 2 and 3 throw 5 pieces from (-20, -40) and (20, -40) toward 5pi/4 and
        // -pi/4; stage 4 throws 10 all round.
        static const Throw throws[5] = {
            {0, 0, Vector(), 0, 0, 0, 0},
            {8, 8, Vector(0.0f, 20.0f, 0.0f), kAstronautPi / 2, kAstronautPi, 0.5f, 1.0f},
            {7, 5, Vector(-20.0f, -40.0f, 0.0f), 5 * kAstronautPi / 4, kAstronautPi, 0.35f, 0.75f},
            {7, 5, Vector(20.0f, -40.0f, 0.0f), -kAstronautPi / 4, kAstronautPi, 0.35f, 0.75f},
            {7, 10, Vector(), 0.0f, 2 * kAstronautPi, 0.5f, 1.0f},
        };
        const int32_t stage = damageStage;
        // Stages outside 1 to 4 throw and play nothing.
        if (stage < 1 || stage > 4) return;
        const Throw& t = throws[stage];
        GameController* gc = GameController::find();
        // Debris needs a controller and nonzero detail, but the sound below plays either way.
        if (gc && ClientEffects::detail() != 0) {
            const Vector at = local2world(t.local);
            gc->layer(GameController::LAYER_EFFECTSTOP)
                ->addTail(new EffectDebris(t.kind, t.count, true, at, at.z, t.direction, t.spread, 100.0f, 300.0f,
                                           t.scaleLo, t.scaleHi, 1.0, 0.0));
        }
        // Stage 1 plays the glass sound; stages 2 and 3 play a metal explosion with -0.1 and 0.1
        // as the last two arguments, and stage 4 passes -0.1 for both.
        if (stage == 1)
            playSoundAt(findResource<Sound>(L"glassShatterLight"), position, position.z, -0.1f, 0.1f);
        else if (stage < 4)
            playSoundAt(findResource<SoundGroup>(L"explosionMetals")->pick(), position, position.z, -0.1f, 0.1f);
        else
            playSoundAt(findResource<SoundGroup>(L"explosionMetals")->pick(), position, position.z, -0.1f, -0.1f);
    });
}

void Astronaut::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    // Recoil jumps to 8 units along the line from the hit point to the centre, then eases back to
    // zero.
    recoil.set(Enemy::unitOrZero(position - Vector(where.x, where.y, depth)) * 8.0f);
    recoil.setTarget(Vector());
    clientOnly([&] {
        flail = 1.0f;
        // The pluck plays only on a hit that does not kill, since the death has its own sound.
        if (!bKilled)
            playSoundAt(findResource<SoundGroup>(L"zoravarPlucks")->pick(), where, depth, -0.25f, -0.1f);
    });
}

void Astronaut::local_attack(int32_t, Vector where, float depth) {
    // The attack kind is ignored: each call fires one bolt at speed 256 in a direction drawn from
    // netRandom.
    const float angle = THEROLE->netRandom.getF(2.0f * kAstronautPi);
    BulletBolt3A* bolt = registerNew(new BulletBolt3A(), __func__, __FILE__, __LINE__);
    bolt->launch(Vector(where.x, where.y, 0.0f), depth, angle, 256.0f);
    QelBase::rpcNetConstruct(bolt);
    QelBase::rpcNetPostConstruct(bolt);
    // The bolt joins the enemy shots layer only when a controller exists.
    if (GameController* gc = GameController::find())
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    playSoundAt(findResource<Sound>(L"zap8"), where, depth, 0.0f, 0.0f);
}

void Astronaut::local_onDeath(GameObject* killer) {
    EnemyDamageStage::local_onDeath(killer);
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        QelBase* top = gc->layer(GameController::LAYER_EFFECTSTOP);
        top->addTail(new EffectBurst(findResource<Texture>(L"debrisPanel"), 5, 0, position, position.z, kAstronautPi / 2,
                                     3 * kAstronautPi / 2, 100.0f, 300.0f, 0.35f, 0.75f, 1.5, 0.25));
        // The panel burst always plays, but the five feather puffs, at random angles and 50 to 100
        // units out, need nonzero detail.
        if (ClientEffects::detail() != 0)
            for (int32_t i = 0; i < 5; ++i) {
                const float angle = ClientEffects::random01() * 2.0f * kAstronautPi, distance = 50.0f + ClientEffects::random01() * 50.0f;
                top->addTail(new EffectFeathers(3, position, position.z, angle, distance));
            }
        playSoundAt(findResource<Sound>(L"explosionMedium"), position, position.z, 0.0f, 0.0f);
        gc->local_shakeScreen(0.05f, 1.0f);   // this peer only: the shake is a look
    });
}
