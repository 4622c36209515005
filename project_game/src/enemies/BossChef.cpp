// BossChef: the chef's body, its stages, its flights and its death.
#include "BossChef.h"

#include <cmath>

#include "BossParts.h"
#include "ClientEffects.h"
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "ExplosionBurst.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SoundGroup.h"
#include "Texture.h"

// The chef registers under EnemyGroupDamageStage, not under Enemy.
QEL_IMPLEMENT_CLASS(BossChef, L"_5e02012d", 0x5e02012d, EnemyGroupDamageStage::staticClass(), (qelFactory<BossChef, BasicLink>))

// BossChefA sends its own construct call and the enemy sends its own hit and death calls: these
// are registered for their places in the class table.
using RpcBossChefConstruct = GameCall<0x59e036d5, 3, &Enemy::local_constructCall>;
using RpcBossChefDamage = GameCall<0x74cf76ff, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                   gamecall::Vector2, gamecall::Bool>;
using RpcBossChefDeath = GameCall<0xc052d773, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossChefConstruct)
GAME_REGISTER_CALL(RpcBossChefDamage)
GAME_REGISTER_CALL(RpcBossChefDeath)

namespace {
constexpr float kBossChefPi = 3.14159265358979323846f;
}

BossChef::BossChef() {
    // The group clears both: the chef counts in the statistics and holds its wave open.
    bStatistics = true;
    bEssential = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = NUMSTAGES;
    points = 500000;
    // Resists the damage kind in mask 0x10 and is weak to the one in 0x80.
    resistantDamageMask = 0x10;
    weakDamageMask = 0x80;
    setCarried(CARRY_GIFT, 1, 1.0f);
    apronTexture = findResource<Texture>(L"ironchefApron");
    // The apron sits 2 units above the chef's origin and starts on its first frame.
    apron.position = Vector(0.0f, 2.0f, 0.0f);
    apron.pSkin = EffectResources::frame(apronTexture, 0);
    body.pSkin = findResource<Skin>(L"ironchefBody:0");
    // When debug bit 0x100 is set, the body's colour keeps its low three bytes and takes 0x40 as
    // its top byte.
    if (theEngine && (theEngine->debugLevel & 0x100)) body.color = (body.color & 0x00ffffffu) | 0x40000000u;
    // Both sprites are refreshed once their skins are set.
    apron.updateVisuals();
    body.updateVisuals();
}

// The same rule as the apple core's frameAt. With 4 frames, phase 0.6 gives 2.4, truncated to 2;
// phase 1.0 gives 4, held at 3.
int32_t BossChef::apronFrameAt(float phase, int32_t frames) {
    if (frames < 1) return 0;
    const int32_t f = static_cast<int32_t>(static_cast<float>(frames) * phase);
    return f < 0 ? 0 : f > frames - 1 ? frames - 1 : f;
}

void BossChef::local_construct() {
    EnemyGroupDamageStage::local_construct();
    const struct {
        float y, radius;
    } circles[2] = {{-60.0f, 70.0f}, {55.0f, 35.0f}};
    // Two circles on the vertical axis: the lower one, radius 70, spans y from -130 to 10; the
    // upper one, radius 35, spans 20 to 90.
    for (const auto& c : circles)
        addBossCircle(*this, "local_construct", __FILE__, Vector(0.0f, c.y, 0.0f), c.radius);
    // The engine loop starts at the chef's position; tick keeps moving it on clients.
    engineSound.play(ClientEffects::sound(L"engineChef"), position, position.z, 1.0f, 1.0f, 1.0);
}

void BossChef::moveToRandomPoint(float speed) {
    // Four numbers are drawn in the same order on every call, before any branch, so each move uses
    // exactly four.
    const float r1 = THEROLE->netRandom.getF(1.5f);
    const float r2 = THEROLE->netRandom.getF(0.25f);
    const float r3 = THEROLE->netRandom.getF(1.5f);
    const float r4 = THEROLE->netRandom.getF(0.75f);
    // These are half-sizes of the playfield: 320 by 240 with no controller, otherwise half its
    // width and half its height (top minus bottom).
    float w = 320.0f, h = 240.0f;
    if (GameController* gc = GameController::find()) {
        const PlayRect r = gc->getPlayfieldRect();
        w = (r.right - r.left) / 2.0f;
        h = (r.top - r.bottom) / 2.0f;
    }
    const Vector a = destinationOf(r1, r2, w, h), b = viaPointOf(r3, r4, w, h);
    // The curve starts where the navigator is now, depth included.
    const Vector now(navigator->pos.x, navigator->pos.y, 0.0f);
    const float nowZ = navigator->z;
    NavMotionCurve* swoop = registerNew(new NavMotionCurve(), "moveToRandomPoint", __FILE__, __LINE__);
    // The speed is set before the curve is net-constructed; its points are added after.
    swoop->setSpeed(true, speed);
    QelBase::rpcNetConstruct(swoop);
    QelBase::rpcNetPostConstruct(swoop);
    swoop->addPoint(now, nowZ, Vector(0.0f, 100.0f, 0.0f), 0.0f);
    // The middle point b sits at depth 0 and takes a - now and -nowZ; both end points take (0,
    // 100) and 0.
    swoop->addPoint(b, 0.0f, a - now, -nowZ);
    swoop->addPoint(a, 0.0f, Vector(0.0f, 100.0f, 0.0f), 0.0f);
    navigator->addMotion(swoop);
}

void BossChef::tick(double total, double dt) {
    EnemyGroupDamageStage::tick(total, dt);
    faceAsNavigatorShows(*this);
    clientOnly([&] {
        // Like the core's frames, the apron loops once a second as its phase wraps into 0 to 1.
        apronPhase += static_cast<float>(dt);
        apronPhase -= std::floor(apronPhase);
        Skin* wanted = EffectResources::frame(apronTexture, apronFrameAt(apronPhase, EffectResources::frameCount(apronTexture)));
        if (wanted != apron.pSkin) apron.pSkin = wanted;
        // The engine sound follows the chef on clients.
        engineSound.setPosition(true, position, position.z);
    });
    // Every peer places the sprites (cheap), so the body is where its circles are wherever it is drawn.
    body.setPostXform(Xform);
    apron.setPostXform(Xform);
}

void BossChef::render() {
    // Drawn back to front: the apron, then the enemy's own drawing, then the body on top.
    apron.render();
    EnemyGroupDamageStage::render();
    body.render();
}

void BossChef::onDamageStageChanged() {
    serverOnly([&] {
        GameController* gc = GameController::find();
        if (!gc) return;
        // The server drops a gift with a random weapon type into the debris layer; without a
        // controller no gift drops.
        CollectibleGift* g = registerNew(new CollectibleGift(), "onDamageStageChanged", __FILE__, __LINE__);
        g->spawnAt(pickRandomWeaponType(false), position, position.z);
        QelBase::rpcNetConstruct(g);
        QelBase::rpcNetPostConstruct(g);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), g);
    });
    clientOnly([&] { playSoundAt(ClientEffects::sound(L"whistle"), position, position.z, -0.25f, 0.25f); });
}

void BossChef::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyGroupDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    // A killing hit plays no ricochet; the death brings its own sounds.
    if (bKilled) return;
    clientOnly([&] {
        // With no ricochet group loaded, the hit is silent.
        if (SoundGroup* ricochets = findResource<SoundGroup>(L"ricochets"))
            playSoundAt(ricochets->pick(), Vector(where.x, where.y, depth), depth, -0.25f, 0.25f);
    });
}

void BossChef::local_onDeath(GameObject* killer) {
    EnemyGroupDamageStage::local_onDeath(killer);
    GameController* gc = GameController::find();
    // Without a controller nothing below runs: the shots stay, no food drops and no effects show.
    if (!gc) return;
    // Every peer: no food or other enemy shot outlives the chef.
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    serverOnly([&] {
        // DEATHFOODS foods are made, each spawned with 1, constructed over the net and put in the
        // debris layer.
        for (int32_t i = 0; i < DEATHFOODS; ++i) {
            CollectibleFood* food = registerNew(new CollectibleFood(), "local_onDeath", __FILE__, __LINE__);
            food->spawnAt(1, position, position.z);
            QelBase::rpcNetConstruct(food);
            QelBase::rpcNetPostConstruct(food);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), food);
        }
    });
    clientOnly([&] {
        QelBase* front = gc->layer(GameController::LAYER_EFFECTSTOP);
        const Vector at = position;
        // The ring, panel burst and debris show only with detail on; the explosion, both sounds
        // and the shake always show.
        if (ClientEffects::detailOn()) {
            ClientEffects::add(front, new EffectRing(ClientEffects::skin(L"ringB:0"), 0xff0080ffu, at.x, at.y, at.z, 800.0f, 0.25,
                                                     1.25));
            ClientEffects::add(front, new EffectBurst(ClientEffects::texture(L"debrisPanel"), 7, 0, at, at.z, kBossChefPi / 2.0f,
                                                      3.0f * kBossChefPi / 2.0f, 300.0f, 600.0f, 0.75f, 1.5f, 0.5, 0.25));
            ClientEffects::add(front, new EffectDebris(7, 20, false, at, at.z, kBossChefPi / 2.0f, 3.0f * kBossChefPi / 2.0f,
                                                       200.0f, 400.0f, 1.0f, 1.25f, 0.5, 0.0));
        }
        ClientEffects::add(front, new ExplosionBurst(10, 0xffffffffu, at.x, at.y, at.z, 20.0f, 200.0f, 0.0f, 2.0f * kBossChefPi,
                                                     0.3, 0.6, 3.0f, 4.0f));
        playSoundAt(ClientEffects::sound(L"explosionBoss"), at, at.z, 0.0f, 0.0f);
        playSoundAt(ClientEffects::sound(L"explosionMetalLarge"), at, at.z, 0.0f, 0.0f);
        gc->local_shakeScreen(0.12f, 2.5f);   // this peer only: the shake is a look
    });
}
