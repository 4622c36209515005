// Eggshell: construction, the crack stages, the spin of off-centre hits and the release.
#include "Eggshell.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "CollectibleFloatingCoin.h"
#include "CollisionCircle.h"
#include "EffectDebris.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameCallTaking.h"
#include "GameController.h"
#include "Global.h"
#include "Navigator.h"
#include "NavMotionPoint.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Eggshell, L"_9f0bf06b", 0x9f0bf06b, EnemyDamageStage::staticClass(), (qelFactory<Eggshell, BasicLink>))

using RpcEggshellConstruct = GameCall<0x13d4cb93, 3, &Eggshell::local_constructCall, gamecall::Float16, gamecall::Int>;
using RpcEggshellDamage = GameCall<0x8c5c3abd, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                   gamecall::Vector2, gamecall::Bool>;
using RpcEggshellDeath = GameCall<0x5dff24b1, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcEggshellContained = GameCall<0x9603b8ed, 3, &Eggshell::local_setContainedEnemy, gamecall::Pointer<Enemy>>;
using RpcEggshellSpin = GameCall<0x277f7aeb, 2, &Eggshell::local_setSpin, gamecall::Float16, gamecall::Float16>;
GAME_REGISTER_CALL(RpcEggshellConstruct)
GAME_REGISTER_CALL(RpcEggshellDamage)
GAME_REGISTER_CALL(RpcEggshellDeath)
GAME_REGISTER_CALL(RpcEggshellContained)
GAME_REGISTER_CALL(RpcEggshellSpin)

namespace {
constexpr float kEggshellPi = 3.14159265358979323846f;
}  // namespace

Eggshell::Eggshell() {
    shellTexture = findResource<Texture>(L"eggShell");
    spinSpeed = 0.0f;
    coinKind = 0;
    // One damage stage per shell skin, so updateStageSkin can index the skins by stage directly.
    classprop_numDamageStages = static_cast<int32_t>(shellTexture->skins.size());
    weakDamageMask = 0x82;
    setCarried(CARRY_POWERUP, 1, 0.02f);
}

// A shell destroyed while still holding its enemy takes that enemy with it. A released enemy was
// already cleared in local_onDeath and survives.
Eggshell::~Eggshell() {
    if (Enemy* held = containedEnemy.get()) {
        containedEnemy.set(nullptr);
        held->destroy();
    }
}

// Pitch falls linearly from 1.15 at stage 1 to 0.75 at the last stage. With 5 stages, stage 1
// gives f = 0 (1.15) and stage 4 gives f = 1 (0.75). With 2 stages it stays at 1.15.
float Eggshell::crackPitch(int32_t stage, int32_t stages) {
    const float f = stages == 2 ? 0.0f : static_cast<float>(stage - 1) / static_cast<float>(stages - 2);
    return 1.0f + 0.15f - 0.4f * std::min(1.0f, std::max(0.0f, f));
}

// Adds n.x·sin a − n.y·cos a. A hit at n = (1, 0) from a shot heading a = π/2 adds +1. A centre
// hit (n = 0) adds nothing. The result is clamped to ±2π, applied per second in tick.
float Eggshell::spinAfterHit(float spin, Vector n, float a) {
    const float s = spin + n.x * std::sin(a) - n.y * std::cos(a);
    return std::min(2.0f * kEggshellPi, std::max(-2.0f * kEggshellPi, s));
}

// The call carries scale first, then coin kind, while local_construct takes them the other way
// round.
void Eggshell::construct(int32_t newCoinKind, float newScale) { RpcEggshellConstruct::send(this, newScale, newCoinKind); }
void Eggshell::setContainedEnemy(Enemy* enemy) { RpcEggshellContained::send(this, enemy); }
// The clients overwrite their turn with the half floats that arrive; the server goes on from them
// too, so that no peer's shell is a rounding ahead of another's. The turn goes as one within a
// circle, where the half float keeps it finest (after a minute of spinning it would lose degrees).
void Eggshell::sendSpin() {
    float turned = std::fmod(rotation.z, 2.0f * kEggshellPi), spin = spinSpeed;
    // fmod keeps the sign of its input, so a turn of -1 becomes 2π - 1.
    if (turned < 0.0f) turned += 2.0f * kEggshellPi;
    gamecall::sendTaking<RpcEggshellSpin>(this, turned, spin);
    local_setSpin(turned, spin);
}

// Hit points follow the planet, using 0 without a controller. The start angle comes from the
// role's netRandom. Unlike the droid's, the radius-40 circle is also added to collisionCircles.
void Eggshell::local_construct(int32_t newCoinKind, float newScale) {
    Enemy::local_construct();
    GameController* gc = GameController::find();
    const int32_t h = hitPointsFor(gc ? gc->planet : 0);
    fullHitPoints = h;
    setHitPoints(h, -1);
    setScaleXY(newScale);
    coinKind = newCoinKind;
    rotation.z = THEROLE->netRandom.getF(2.0f * kEggshellPi);
    updateVisuals();
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 40.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Eggshell::local_setContainedEnemy(Enemy* enemy) {
    containedEnemy.set(enemy);
    // The held enemy is made dormant until the shell releases it. A null only clears the pointer.
    if (enemy) enemy->setDormant(true);
}

void Eggshell::local_setSpin(float newRotation, float newSpin) {
    rotation.z = newRotation;
    updateVisuals();
    spinSpeed = newSpin;
}

void Eggshell::netPostReplicate() {
    EnemyDamageStage::netPostReplicate();
    GameController* gc = GameController::find();
    // Points are recomputed from the planet after each replication.
    points = pointsFor(gc ? gc->planet : 0);
}

void Eggshell::tick(double total, double dt) {
    navigator->tick(total, dt);
    const Vector where(navigator->pos.x, navigator->pos.y, navigator->z);
    const Vector newRotation(rotation.x, rotation.y, rotation.z + spinSpeed * static_cast<float>(dt));
    setTransform(nullptr, &where, &newRotation, nullptr, nullptr);
    EnemyDamageStage::tick(total, dt);
}

void Eggshell::updateStageSkin() {
    // A stage outside the skin range leaves the current skin unchanged.
    if (damageStage < 0 || damageStage >= static_cast<int32_t>(shellTexture->skins.size())) return;
    Skin* wanted = shellTexture->skins[static_cast<size_t>(damageStage)];
    // Visuals are refreshed only when the skin actually changes.
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void Eggshell::onStageChange() {
    clientOnly([&] {
        cracks += 1;
        // crackPitch minus 1 gives an offset from +0.15 down to -0.25. It is passed as both
        // bounds, so each crack has a fixed pitch.
        const float pitch = crackPitch(damageStage, classprop_numDamageStages) - 1.0f;
        playSoundAt(findResource<Sound>(L"eggShellCrack"), position, position.z, pitch, pitch);
    });
}

void Eggshell::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    serverOnly([&] {
        // A hit without a source object has no flight direction and turns nothing.
        if (!source) return;
        // A unit vector from the shell's centre to the hit point. It is zero for a hit exactly at
        // the centre.
        const Vector n = Enemy::unitOrZero(Vector(where.x, where.y, depth) - position);
        spinSpeed = spinAfterHit(spinSpeed, n, source->direction);
        sendSpin();
    });
    if (!bKilled)
        clientOnly([&] { playSoundAt(findResource<SoundGroup>(L"yolkCracks")->pick(), where, depth, 0.0f, 0.1f); });
}

void Eggshell::local_onDeath(GameObject* killer) {
    EnemyDamageStage::local_onDeath(killer);
    serverOnly([&] {
        GameController* gc = GameController::find();
        // Release: the held enemy joins the first layer and starts its navigation from a point
        // motion at the shell's position, depth and direction. It is then cleared through the call
        // so every peer lets go of it.
        if (Enemy* held = containedEnemy.get()) {
            if (gc) gc->attachToFirstLayer(held);
            NavMotionPoint* start = registerNew(new NavMotionPoint(), __func__, __FILE__, __LINE__);
            start->setPoint(Vector(position.x, position.y, 0.0f), position.z, direction);
            QelBase::rpcNetConstruct(start);
            QelBase::rpcNetPostConstruct(start);
            held->navigator->setPreviousMotion(start);
            setContainedEnemy(nullptr);
        }
        if (coinKind != 0 && gc) {
            CollectibleFloatingCoin* coin = registerNew(new CollectibleFloatingCoin(), __func__, __FILE__, __LINE__);
            // The coin drifts at 50 units opposite the travel angle.
            const float theta = gc->travelAngle.value + kEggshellPi;
            coin->spawnAt(coinKind, position, position.z, Vector(std::cos(theta), std::sin(theta), 0.0f) * 50.0f, 0.0f);
            QelBase::rpcNetConstruct(coin);
            QelBase::rpcNetPostConstruct(coin);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), coin);
        }
    });
    clientOnly([&] {
        // At detail 0 the return skips both the debris and the break sound.
        if (ClientEffects::detail() == 0) return;
        if (GameController* gc = GameController::find())
            gc->layer(GameController::LAYER_EFFECTSTOP)
                ->addTail(new EffectDebris(5, 5, true, position, position.z, kEggshellPi / 2, kEggshellPi, 50.0f, 150.0f, 0.5f, 1.0f,
                                           2.0, 0.0));
        playSoundAt(findResource<Sound>(L"eggShellBreak"), position, position.z, -0.2f, 0.2f);
    });
}

void Eggshell::netSerializeChildren(Packet* packet) {
    EnemyDamageStage::netSerializeChildren(packet);
    QelBase* held = containedEnemy.get();
    // The order is contained enemy, spin, then coin kind, and it must match for reading and
    // writing. A replicated object that is not an Enemy becomes null.
    packet->doPointer2(&held);
    if (packet->isReading()) containedEnemy.set(dynamic_cast<Enemy*>(held));
    packet->doFloat16(&spinSpeed);
    packet->doInt(&coinKind);
}
