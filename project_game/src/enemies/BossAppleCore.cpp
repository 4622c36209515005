// BossAppleCore: the core's frames, its aimed volleys, its death and the satellites it leaves.
#include "BossAppleCore.h"

#include <algorithm>
#include <cmath>

#include "BossMoves.h"
#include "BulletBolt2.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "EnemyGroup.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Satellite.h"
#include "Skin.h"
#include "Texture.h"

// Registers BossAppleCore directly under Enemy.
QEL_IMPLEMENT_CLASS(BossAppleCore, L"_0a8269f2", 0x0a8269f2, Enemy::staticClass(), (qelFactory<BossAppleCore, BasicLink>))

using RpcBossAppleCoreConstruct = GameCall<0x9c71185a, 3, &Enemy::local_constructCall>;
using RpcBossAppleCoreDeath = GameCall<0x63c393b8, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
// Every kind fires the same volley shot: the kind is carried and never read.
using RpcBossAppleCoreAttack = GameCall<0xa4d504ed, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Int>;
GAME_REGISTER_CALL(RpcBossAppleCoreConstruct)
GAME_REGISTER_CALL(RpcBossAppleCoreDeath)
GAME_REGISTER_CALL(RpcBossAppleCoreAttack)

namespace {
constexpr float kAppleCorePi = 3.14159265358979323846f;

// The playfield scale sizes both the core and its bolts' speed; without a controller it is 1.
float appleCoreScale() {
    GameController* gc = GameController::find();
    return gc ? gc->playfieldScale : 1.0f;
}
}  // namespace

BossAppleCore::BossAppleCore() {
    frames = EffectResources::texture(L"appleCore");
    attackIntervalMin = 3.0;
    // Equal bounds make the gap between volleys a steady 3 seconds; the first volley comes after
    // 20.
    attackIntervalMax = 3.0;
    firstAttackDelay = 20.0;
    // Three shots 0.25 seconds apart, so a volley runs half a second from its first shot to its
    // last.
    burstCount = 3;
    burstInterval = 0.25;
    // No single hit removes more than 5000 of the 50000 hit points, so at least ten hits are
    // needed.
    damageCap = DAMAGE_CAP;
    points = POINTS;
    resistantDamageMask = 0;
    // Weak only to the damage kind in mask 64, and resistant to none.
    weakDamageMask = 64;
    setCarried(CARRY_POWERUP, 1, 1.0f);
}

void BossAppleCore::construct() { RpcBossAppleCoreConstruct::send(this); }
void BossAppleCore::sendDeath(GameObject* killer) { RpcBossAppleCoreDeath::send(this, killer); }
void BossAppleCore::sendAttack(int32_t kind, Vector where) { RpcBossAppleCoreAttack::send(this, where, kind); }

// With 8 frames, phase 0.5 gives frame 4, and phase 1.0 gives 8, clamped to 7. A negative phase
// such as -0.5 gives -4, clamped to 0.
int32_t BossAppleCore::frameAt(float phase, int32_t count) {
    if (count <= 0) return 0;
    return std::clamp(static_cast<int32_t>(static_cast<float>(count) * phase), 0, count - 1);
}

void BossAppleCore::local_construct() {
    Enemy::local_construct();
    setHitPoints(HIT_POINTS, -1);
    const float s = appleCoreScale();
    // A uniform scale from the playfield; showDeath later reads only scale.x for the same factor.
    scale = Vector(s, s, s);
    CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 20.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
    // Redrawn last so the new scale shows.
    updateVisuals();
}

void BossAppleCore::tick(double total, double dt) {
    followNavigator(total, dt);
    // The group's glide-in ends when its blend into the resting point is whole: said once, for watchers.
    if (!bInPlace && group && group->navigator && group->navigator->currentMotion &&
        (bInPlace = group->navigator->currentMotion->blendWeight >= 1.0f))
        QEL_LOG(L"The apple core is in place.");
    updateVisuals();
    clientOnly([&] {
        // The phase wraps into 0 to 1 on each tick (0.9 + 0.3 gives 0.2), so the animation loops
        // once a second whatever its frame count.
        framePhase += static_cast<float>(dt);
        framePhase -= std::floor(framePhase);
        const int32_t frame = frameAt(framePhase, EffectResources::frameCount(frames));
        Skin* wanted = EffectResources::frame(frames, frame);
        // Only a new frame triggers another redraw.
        if (wanted != pSkin) {
            pSkin = wanted;
            updateVisuals();
        }
    });
    Enemy::tick(total, dt);
}

void BossAppleCore::local_attack(int32_t, Vector where, float depth) {
    // Z is dropped here and the depth kept apart, matching the two-dimensional point that the
    // attack call carries.
    const Vector p(where.x, where.y, 0.0f);
    serverOnly([&] {
        MyRootObject* root = MyRootObject::find();
        // Only the server aims, at a random player's ship. With no player or no ship there is no
        // bolt, but the sound below still plays.
        PlayerInfo* target = root ? root->findRandomPlayerInfo_local() : nullptr;
        PlayerObject* ship = target ? target->ship.get() : nullptr;
        if (!ship) return;
        const Vector to = ship->position - Vector(p.x, p.y, depth);
        BulletBolt2* bolt = registerNew(new BulletBolt2(), __func__, __FILE__, __LINE__);
        // The angle points from the attack point to the ship: a ship 100 to the right and 100 up
        // gives pi/4. The speed is 512 at scale 1 and 256 at scale 0.5.
        bolt->launch(p, depth, std::atan2(to.y, to.x), 512.0f * appleCoreScale());
        BossMoves::fire(bolt);
    });
    playSoundAt(EffectResources::sound(L"zap3"), p, depth, 0.0f, 0.0f);
}

void BossAppleCore::dropSatellites() {
    // The core still counts among its group's members: any other is a shield block left standing.
    EnemyGroup* g = group.get();
    // A core alone in its group counts 1 and drops nothing. With even one block left the count is
    // 2, and three satellites drop.
    if (!g || g->countMembers() < 2) return;
    for (int32_t i = 0; i < SATELLITES; ++i) BossMoves::dropSatellite(*this);
}

void BossAppleCore::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // Runs on every peer, outside the role blocks, so each peer clears its own enemy-shot layer.
    if (GameController* gc = GameController::find()) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    serverOnly([&] { dropSatellites(); });
    clientOnly([&] { showDeath(); });
}

void BossAppleCore::showDeath() {
    // Every effect size below is multiplied by this one scale factor.
    const float s = scale.x;
    const Vector at(position.x, position.y, 0.0f);
    const float z = position.z;
    QelBase* top = ClientEffects::topLayer();
    // The burst shows only with detail on; the rings, flashes, sound and shake always show.
    if (ClientEffects::detailOn())
        ClientEffects::add(top, new EffectBurst(nullptr, 10, 1, at, z, kAppleCorePi / 2, 2.0f * kAppleCorePi, 200.0f * s,
                                                600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25));
    struct Ring {
        uint32_t colour;
        float size;
        double rate;
    };
    // Sizes 1000, 750 and 500 pair with rates 1.0, 0.75 and 0.5; each ring below gets a random
    // turn.
    static const Ring rings[3] = {{0xff0080ffu, 1000.0f, 1.0}, {0xff00ccffu, 750.0f, 0.75}, {0xff00ffffu, 500.0f, 0.5}};
    for (const Ring& r : rings) {
        EffectRing* ring = new EffectRing(ClientEffects::skin(L"ringC:0"), r.colour, at.x, at.y, z, r.size * s, 0.5, r.rate);
        ring->rotation.z = ClientEffects::random01() * 2.0f * kAppleCorePi;
        ClientEffects::add(top, ring);
    }
    // Two flares at the centre, sized 16 and 12 times the scale.
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff0000ffu, at.x, at.y, z, 16.0f * s, 2.0));
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff00ffffu, at.x, at.y, z, 12.0f * s, 2.0));
    playSoundAt(EffectResources::sound(L"explosionBoss"), position, z, 0.0f, 0.0f);
    if (GameController* gc = GameController::find()) gc->local_shakeScreen(0.12f, 2.5f);  // this peer only: a look
}
