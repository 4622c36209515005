// BossEggCannon: the shared body: backdrop, hit circles, hit reaction, the death explosion and the
// slide in from the right edge.
#include "BossEggCannon.h"

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectFlash.h"
#include "ExplosionBurst.h"
#include "EffectRing.h"
#include "EggCannonSprite.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionPoint.h"
#include "Packet.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(BossEggCannon, L"_79833b27", 0x79833b27, EnemyGroupDamageStage::staticClass(),
                    (qelFactory<BossEggCannon, BasicLink>))

// The hit and death that reach the cannon in play are the enemy's own calls; these are registered
// all the same, for their places in the class table.
using RpcEggCannonConstruct = GameCall<0x179cafcf, 3, &Enemy::local_constructCall>;
using RpcEggCannonDamage = GameCall<0x3db3dcf9, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                    gamecall::Vector2, gamecall::Bool>;
using RpcEggCannonDeath = GameCall<0x88c8c9ed, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcEggCannonConstruct)
GAME_REGISTER_CALL(RpcEggCannonDamage)
GAME_REGISTER_CALL(RpcEggCannonDeath)

namespace {
constexpr float kEggCannonPi = 3.14159265358979323846f;
struct EggCannonCircle {
    float x, y, radius;
};
// Hit circle centres and radii are in the cannon's own unscaled units. Three circles sit at x 84
// (the centre and ±300), and two wider ones sit at x 160, y ±180.
constexpr EggCannonCircle kEggCannonCircles[] = {
    {84.0f, 0.0f, 140.0f}, {84.0f, 300.0f, 100.0f}, {84.0f, -300.0f, 100.0f}, {160.0f, 180.0f, 150.0f}, {160.0f, -180.0f, 150.0f},
};
}  // namespace

BossEggCannon::BossEggCannon() {
    // cannonSkin stops with an error if the picture has fewer skins than this index needs.
    pSkin = cannonSkin(SKIN_BODY);
    bChildrenBehind = true;
    bRemoveWhenEmpty = false;
    // The group clears both; the cannon is a counted enemy of its own.
    bStatistics = true;
    bEssential = true;
    // Five damage stages drive the stage skin and, in the attacking variant, the stage drops.
    classprop_numDamageStages = NUMSTAGES;
    weakDamageMask = WEAKMASK;
    points = POINTS;
    updateVisuals();
}

BossEggCannon::~BossEggCannon() {
    // Only the server marks the backdrop sprite for deletion. Every peer then clears its link, so
    // the cannon no longer points at the sprite.
    serverOnly([&] {
        if (EggCannonSprite* sprite = cannonSprite.get()) sprite->bMarkedForDeletion = 1;
    });
    cannonSprite.set(nullptr);
}

Skin* BossEggCannon::cannonSkin(int32_t index) {
    Texture* t = findResource<Texture>(L"bossEggCannon");
    // A negative index, or one past the last skin, reports the error before the vector is indexed.
    if (index < 0 || index >= static_cast<int32_t>(t->skins.size())) QEL_ERROR(L"Could not find resource 'bossEggCannon'.");
    return t->skins[static_cast<size_t>(index)];
}

void BossEggCannon::playfieldHalves(float& halfWidth, float& halfHeight) {
    GameController* gc = GameController::find();
    // Without a controller both halves are 0, so every point derived from them falls on the
    // centre. For example, a playfield from -400 to 400 wide and -300 to 300 high gives 400 and
    // 300.
    if (!gc) {
        halfWidth = halfHeight = 0.0f;
        return;
    }
    const PlayRect r = gc->getPlayfieldRect();
    halfWidth = (r.right - r.left) * 0.5f;
    halfHeight = (r.top - r.bottom) * 0.5f;
}

float BossEggCannon::zoom() {
    GameController* gc = GameController::find();
    return gc ? gc->playfieldScale : 1.0f;
}

void BossEggCannon::construct() { RpcEggCannonConstruct::send(this); }

void BossEggCannon::local_construct() {
    EnemyGroupDamageStage::local_construct();
    GameController* gc = GameController::find();
    // The backdrop is put in the controller's back layer rather than under the cannon. Without a
    // controller it is still built and linked, but added to no layer.
    EggCannonSprite* sprite = registerNew(new EggCannonSprite(), "local_construct", __FILE__, __LINE__);
    if (gc) QelBase::rpcAddChild(gc->layer(GameController::LAYER_BACK), sprite);
    cannonSprite.set(sprite);
    const float s = zoom();
    // The cannon's scale follows the playfield zoom. The circle figures below are given unscaled.
    scale = Vector(s, s, s);
    updateVisuals();
    for (const EggCannonCircle& c : kEggCannonCircles) {
        CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
        // Each circle is attached at its offset from the cannon, networked, and placed under
        // collisionCircles, five in all.
        circle->attach(this, Vector(c.x, c.y, 0.0f), 0.0f, c.radius);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

void BossEggCannon::slideIn(const char* function) {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The cannon jumps at once to 1.5 half-widths right of centre, which is past the right edge. A
    // point motion then carries it in over 4 s.
    navigator->setOrientationMode(0);
    navigator->jumpTo(nullptr, Vector(1.5f * hw, 0.0f, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* in = registerNew(new NavMotionPoint(), function, __FILE__, __LINE__);
    // For example, with half-width 400 and zoom 1 the cannon starts at x 600 and stops at 400 -
    // 110 = 290.
    in->setPoint(Vector(hw - INSET * zoom(), 0.0f, 0.0f), 0.0f, 0.0f);
    QelBase::rpcNetConstruct(in);
    QelBase::rpcNetPostConstruct(in);
    in->setBlend(3, 0.25f);
    in->setDuration(4.0);
    navigator->addMotion(in);
}

void BossEggCannon::tick(double total, double dt) {
    EnemyGroupDamageStage::tick(total, dt);
    if (EggCannonSprite* sprite = cannonSprite.get()) {
        // After the base tick has moved the cannon, the backdrop takes the new position, so the
        // two move together.
        sprite->position = position;
        sprite->updateVisuals();
    }
}

void BossEggCannon::netSerializeChildren(Packet* packet) {
    EnemyGroupDamageStage::netSerializeChildren(packet);
    // The sprite link follows the base's data, and both sides must keep this order.
    cannonSprite.netSerialize(packet);
}

void BossEggCannon::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyGroupDamageStage::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        GameController* gc = GameController::find();
        // The burst appears only when client detail is above 0 and a controller exists.
        if (ClientEffects::detail() > 0 && gc)
            ClientEffects::add(gc->layer(GameController::LAYER_EFFECTSTOP),
                               new ExplosionBurst(1, 0xffffffffu, where.x, where.y, depth, 0.0f, 20.0f, 0.0f,
                                                  2.0f * kEggCannonPi, 1.0, 2.0, 0.5f, 1.0f));
        // The small explosion sounds only on hits that don't kill; the death plays its own sounds.
        if (!bKilled) playSoundAt(ClientEffects::sound(L"explosionSmall"), where, depth, -0.4f, 0.0f);
    });
}

void BossEggCannon::local_onDeath(GameObject* killer) {
    EnemyGroupDamageStage::local_onDeath(killer);
    GameController* gc = GameController::find();
    if (!gc) return;
    // Every peer: no enemy shot outlives the cannon.
    QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] {
        float hw = 0.0f, hh = 0.0f;
        playfieldHalves(hw, hh);
        // The death effects scale with the cannon's own scale, which was set from the zoom at
        // construction.
        const float s = scale.x;
        QelBase* top = gc->layer(GameController::LAYER_EFFECTSTOP);
        // Red, orange, yellow rings (0xAABBGGRR) from the right edge, where the cannon stands.
        const uint32_t rings[3] = {0xff0000ffu, 0xff0080ffu, 0xff00ffffu};
        // The rates 1.0, 0.8 and 0.6 pair in order with the three ring colours. Each ring is
        // centred at (hw, 0), the middle of the right edge, and grows to 1200 times the scale.
        const double ringRates[3] = {1.0, 0.8, 0.6};
        for (int32_t i = 0; i < 3; ++i)
            ClientEffects::add(top, new EffectRing(ClientEffects::skin(L"ringB:0"), rings[i], hw, 0.0f, 0.0f, 1200.0f * s,
                                                   0.25, ringRates[i]));
        // The death debris includes the panel streaks, when detail allows them.
        edgeDebris(top, hw, hh, s, true);
        // Two big flares appear at the cannon, a red one of size 16 and a yellow one of size 12,
        // both scaled and lasting 2 s.
        ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff0000ffu, position.x, position.y,
                                                position.z, 16.0f * s, 2.0));
        ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff00ffffu, position.x, position.y,
                                                position.z, 12.0f * s, 2.0));
        playSoundAt(ClientEffects::sound(L"explosionBoss"), position, position.z, -0.5f, -0.5f);
        playSoundAt(ClientEffects::sound(L"explosionMetalLarge"), position, position.z, -0.5f, -0.5f);
        gc->local_shakeScreen(0.12f, 2.5f);   // this peer only: the shake is a look
    });
}

void BossEggCannon::edgeDebris(QelBase* layer, float hw, float hh, float s, bool bWithBursts) {
    for (int32_t i = 0; i < 3; ++i) {
        // The three points lie on the right edge: i = 0, 1 and 2 give y = -0.75, 0 and +0.75 of
        // the half-height.
        const Vector at(hw, -0.75f * hh + static_cast<float>(i) * 0.75f * hh, 0.0f);
        // Debris flies at angle pi, leftward into the playfield, spread by pi/2, with speeds from
        // 300 to 600 times the scale.
        ClientEffects::add(layer, new EffectDebris(7, 20, false, at, 0.0f, kEggCannonPi, kEggCannonPi / 2.0f, 300.0f * s,
                                                   600.0f * s, 0.5f * s, 0.75f * s, 0.5, 0.0));
        // Panel streaks need both the flag and detail above 0. The stage change in BossEggCannonB
        // passes false.
        if (bWithBursts && ClientEffects::detail() > 0)
            ClientEffects::add(layer, new EffectBurst(findResource<Texture>(L"debrisPanel"), 7, 2, at, 0.0f, kEggCannonPi,
                                                      3.0f * kEggCannonPi / 4.0f, 400.0f * s, 800.0f * s, 0.4f * s,
                                                      0.8f * s, 0.5, 0.25));
    }
}
