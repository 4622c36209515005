// BossCrab: the shared body: its look by stage, its circle, the stage drops and effects, the death.
#include "BossCrab.h"

#include <cmath>

#include "BossParts.h"
#include "ClientEffects.h"
#include "CollectibleGift.h"
#include "CollectiblePowerUp.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectSparks.h"
#include "EffectVent.h"
#include "ErrorManager.h"
#include "ExplosionBurst.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "NavMotionCurve.h"
#include "NavMotionPoint.h"
#include "Navigator.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SoundGroup.h"
#include "TextUtils.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(BossCrab, L"_5e022b2f", 0x5e022b2f, EnemyGroupDamageStage::staticClass(), (qelFactory<BossCrab, BasicLink>))

// The scripts send their own construct calls and the enemy sends its own hit and death calls:
// these are registered for their places in the class table.
using RpcBossCrabConstruct = GameCall<0x9a564b57, 3, &Enemy::local_constructCall>;
using RpcBossCrabDamage = GameCall<0x735ffc81, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                   gamecall::Vector2, gamecall::Bool>;
using RpcBossCrabDeath = GameCall<0x13d5e375, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossCrabConstruct)
GAME_REGISTER_CALL(RpcBossCrabDamage)
GAME_REGISTER_CALL(RpcBossCrabDeath)

namespace {
constexpr float kBossCrabPi = 3.14159265358979323846f;

// Body skins share one name with an index: 0 is the plain body, 1 to 4 are the panels and 5 to 8
// their cracked forms, as panelSkinAt picks them.
Skin* crabBodySkin(int32_t index) { return findResource<Skin>(formatString(L"bossCrabBody:%d", index)); }
}  // namespace

BossCrab::BossCrab() {
    // The group clears it: the body's damage and hit points count in the statistics.
    bStatistics = true;
    // The group is kept once it has no members.
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = NUMSTAGES;
    setCarried(CARRY_POWERUP, 1, 1.0f);
    bodySprite.pSkin = crabBodySkin(0);
    // With debug bit 0x100 the body keeps its colour but takes alpha 0x40, leaving what is behind
    // it visible.
    if (theEngine && (theEngine->debugLevel & 0x100)) bodySprite.color = (bodySprite.color & 0x00ffffffu) | 0x40000000u;
    bodySprite.updateVisuals();
}

// Panels outside 1..4 give 0. Example: panel 2 at stage 2 reaches its threshold of 2 and gives
// skin 6; at stage 1 it gives 2.
int32_t BossCrab::panelSkinAt(int32_t panel, int32_t stage) {
    // The stage from which each panel (1..4) shows its cracks.
    static const int32_t crackedFrom[NUMPANELS] = {3, 2, 1, 4};
    if (panel < 1 || panel > NUMPANELS) return 0;
    return stage >= crackedFrom[panel - 1] ? panel + 4 : panel;
}

// Stage 0 has no offset and stages 1 to 4 each have their own. Entries past those are default
// vectors, and so is any stage out of range.
Vector BossCrab::stageOffset(int32_t stage) {
    static const Vector offsets[NUMSTAGES] = {Vector(), Vector(-90.0f, 65.0f, 0.0f), Vector(70.0f, 80.0f, 0.0f),
                                              Vector(-70.0f, 80.0f, 0.0f), Vector(90.0f, 65.0f, 0.0f)};
    return stage >= 0 && stage < NUMSTAGES ? offsets[stage] : Vector();
}

void BossCrab::local_construct() {
    EnemyGroupDamageStage::local_construct();
    // One circle of radius 100, 20 above the centre, covers the body.
    addBossCircle(*this, "local_construct", __FILE__, Vector(0.0f, 20.0f, 0.0f), 100.0f);
}

void BossCrab::setUpHitPoints(int32_t full) {
    fullHitPoints = full;
    setHitPoints(full, -1);
}

// h is the full playfield height, or 480 without a controller. The crab jumps to y = h, drops to
// h/4 over two seconds, then loops a closed curve between (swayX, y) and (-swayX, y). Example:
// swayYOfHalfHeight 0.5 and h 480 give y = 0.5 · 240 = 120.
void BossCrab::setUpFlight(float swayX, float swayYOfHalfHeight) {
    float h = 480.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect r = gc->getPlayfieldRect();
        h = r.top - r.bottom;
    }
    const float y = swayYOfHalfHeight * h / 2.0f;
    navigator->setLoop(3);
    navigator->setOrientationMode(4);
    navigator->jumpTo(nullptr, Vector(0.0f, h, 0.0f), 0.0f, -kBossCrabPi / 2.0f);
    // The drop and the sway are each network-constructed before the navigator takes them.
    NavMotionPoint* drop = registerNew(new NavMotionPoint(), "local_construct", __FILE__, __LINE__);
    QelBase::rpcNetConstruct(drop);
    QelBase::rpcNetPostConstruct(drop);
    drop->setPoint(Vector(0.0f, h / 4.0f, 0.0f), 0.0f, -kBossCrabPi / 2.0f);
    drop->setBlend(6, 0.5f);
    drop->setDuration(2.0);
    navigator->addMotion(drop);
    NavMotionCurve* sway = registerNew(new NavMotionCurve(), "local_construct", __FILE__, __LINE__);
    QelBase::rpcNetConstruct(sway);
    QelBase::rpcNetPostConstruct(sway);
    sway->setSpeed(true, 0.125f);
    sway->addPoint(Vector(swayX, y, 0.0f), 0.0f, Vector(0.0f, -swayX, 0.0f), 0.0f);
    sway->addPoint(Vector(-swayX, y, 0.0f), 0.0f, Vector(0.0f, -swayX, 0.0f), 0.0f);
    sway->closePath();
    sway->setBlend(6, 0.5f);
    navigator->addMotion(sway);
}

void BossCrab::tick(double total, double dt) {
    // Active members take the body's transform as their post transform before the group ticks.
    // Inactive ones are left as they are.
    forEachMember([&](Enemy* member) {
        if (member->isActive()) member->setPostXform(Xform);
    });
    EnemyGroupDamageStage::tick(total, dt);
    faceAsNavigatorShows(*this);
    // Every peer places the sprites (cheap), so the body is where its circle is wherever it is drawn.
    bodySprite.setPostXform(Xform);
    for (Renderable& panel : bodyPanel) panel.setPostXform(Xform);
    // Only clients hear the engine, so only they move it.
    clientOnly([&] { engineSound.setPosition(true, position, position.z); });
}

void BossCrab::render() {
    EnemyGroupDamageStage::render();
    bodySprite.render();
    // Panels with no skin yet are skipped; updateStageSkin fills them.
    for (Renderable& panel : bodyPanel)
        if (panel.pSkin) panel.render();
}

void BossCrab::netPostReplicate() {
    EnemyGroupDamageStage::netPostReplicate();
    // Run again after every replication: the loop starts once.
    if (!engineSound.isPlaying())
        engineSound.play(ClientEffects::sound(L"engineCrab"), position, position.z, 1.0f, 1.0f, 1.0);
}

// Only a changed skin is reassigned and refreshed. Example: at stage 3, panels 1 to 3 have reached
// their crack stages and panel 4 has not, giving skins 5, 6, 7 and 4.
void BossCrab::updateStageSkin() {
    for (int32_t i = 0; i < NUMPANELS; ++i) {
        Skin* wanted = crabBodySkin(panelSkinAt(i + 1, damageStage));
        if (bodyPanel[i].pSkin == wanted) continue;
        bodyPanel[i].pSkin = wanted;
        bodyPanel[i].updateVisuals();
    }
}

void BossCrab::onDamageStageChanged() {
    // Drops are made on the server only and then network-constructed, and nothing drops without a
    // controller.
    serverOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        GameObject* drop = nullptr;
        // Odd stages drop a power-up and even ones a gift of a random weapon, both added to the
        // debris layer.
        if (damageStage % 2 == 1) {
            CollectiblePowerUp* p = registerNew(new CollectiblePowerUp(), "onDamageStageChanged", __FILE__, __LINE__);
            p->spawnAt(nullptr, position, position.z);
            drop = p;
        } else {
            CollectibleGift* g = registerNew(new CollectibleGift(), "onDamageStageChanged", __FILE__, __LINE__);
            g->spawnAt(pickRandomWeaponType(false), position, position.z);
            drop = g;
        }
        QelBase::rpcNetConstruct(drop);
        QelBase::rpcNetPostConstruct(drop);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), drop);
    });
    clientOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        if (ClientEffects::detailOn()) {
            // The offsets cover stages up to 4, so a higher stage is reported here before its vent
            // and debris are placed.
            if (!(damageStage <= 4)) ErrorManager::assertFailed(L"damageStage<=4", __func__, __FILE__, __LINE__);
            const Vector at = position + stageOffset(damageStage);
            QelBase* front = gc->layer(GameController::LAYER_EFFECTSTOP);
            ClientEffects::add(front, new EffectVent(20, 0xff00ff40u, at.x, at.y, at.z, 50.0f, 100.0f, kBossCrabPi / 2.0f,
                                                     kBossCrabPi, 1.0));
            ClientEffects::add(front, new EffectDebris(8, 20, false, at, at.z, kBossCrabPi / 2.0f, kBossCrabPi, 100.0f,
                                                       300.0f, 0.5f, 1.0f, 1.0, 0.0));
            playSoundAt(ClientEffects::sound(L"glassShatterHeavy"), position, position.z, -0.25f, 0.25f);
        }
        gc->local_shakeScreen(0.025f, 1.0f);   // this peer only: the shake is a look
    });
}

void BossCrab::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyGroupDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    if (bKilled) return;
    clientOnly([&] {
        // A missing ricochets group plays nothing. The sound is placed at the hit, with depth as
        // its z.
        if (SoundGroup* ricochets = findResource<SoundGroup>(L"ricochets"))
            playSoundAt(ricochets->pick(), Vector(where.x, where.y, depth), depth, -0.25f, 0.25f);
    });
}

void BossCrab::local_onDeath(GameObject* killer) {
    EnemyGroupDamageStage::local_onDeath(killer);
    // Without a controller the base death still runs, but no shots are cleared and no effects are
    // shown.
    GameController* gc = GameController::find();
    if (!gc) return;
    // Every peer: no enemy shot outlives the crab, cargo and beams included.
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] {
        QelBase* front = gc->layer(GameController::LAYER_EFFECTSTOP);
        const Vector at = position;
        // The burst and debris need detail on. The sparks, explosion, sound and shake play on
        // every client.
        if (ClientEffects::detailOn()) {
            ClientEffects::add(front, new EffectBurst(ClientEffects::texture(L"debrisPanel"), 7, 0, at, at.z, kBossCrabPi / 2.0f,
                                                      3.0f * kBossCrabPi / 2.0f, 300.0f, 600.0f, 0.75f, 1.5f, 0.5, 0.25));
            ClientEffects::add(front, new EffectDebris(7, 20, false, at, at.z, kBossCrabPi / 2.0f, 3.0f * kBossCrabPi / 2.0f,
                                                       200.0f, 400.0f, 1.0f, 1.25f, 0.5, 0.0));
        }
        ClientEffects::add(front, new EffectSparks(ClientEffects::skin(L"sparkB:0"), 20, at.x, at.y, at.z, 0.0f,
                                                   2.0f * kBossCrabPi, 400.0f, 800.0f, 1.0f, 1.0f, 1.0));
        ClientEffects::add(front, new ExplosionBurst(10, 0xffffffffu, at.x, at.y, at.z, 20.0f, 200.0f, 0.0f, 2.0f * kBossCrabPi,
                                                     0.3, 0.6, 3.0f, 4.0f));
        playSoundAt(ClientEffects::sound(L"explosionGlass"), at, at.z, -0.1f, 0.1f);
        gc->local_shakeScreen(0.12f, 2.5f);
    });
}
