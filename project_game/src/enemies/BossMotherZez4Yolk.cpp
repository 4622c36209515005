// BossMotherZez4Yolk: the swim, the wobble, the volleys, the egg's drawing and the death of the egg.
#include "BossMotherZez4Yolk.h"

#include "BossMotherZez4A.h"
#include "BossMotherZez4Chip.h"
#include "BulletBolt4A.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectFlash.h"
#include "EffectRing.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "GridWarp.h"
#include "Logger.h"
#include "Quad.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Satellite.h"
#include "Sound.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4Yolk, L"_c8e512f4", 0xc8e512f4, Enemy::staticClass(),
                    (qelFactory<BossMotherZez4Yolk, BasicLink>))

using RpcMotherZez4YolkConstruct = GameCall<0xce6e7a5c, 3, &BossMotherZez4Yolk::local_constructCall,
                                            gamecall::Pointer<BossMotherZez4A>, gamecall::NonNegativeFloat16>;
using RpcMotherZez4YolkDamage = GameCall<0x46522606, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                         gamecall::Vector2, gamecall::Bool>;
using RpcMotherZez4YolkDeath = GameCall<0x3b9c8d3a, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcMotherZez4YolkAttack = GameCall<0x7cd3d62f, 3, &Enemy::local_attackCall, gamecall::Vector2, gamecall::Varint>;
GAME_REGISTER_CALL(RpcMotherZez4YolkConstruct)
GAME_REGISTER_CALL(RpcMotherZez4YolkDamage)
GAME_REGISTER_CALL(RpcMotherZez4YolkDeath)
GAME_REGISTER_CALL(RpcMotherZez4YolkAttack)

namespace {
constexpr float kYolkPi = 3.14159265358979323846f;
}  // namespace

// The yolk, back and front structure skins are shared resources. The egg white is a GridWarp made
// here, so only it is marked owned.
BossMotherZez4Yolk::BossMotherZez4Yolk() {
    pSkin = findResource<Skin>(L"bossMotherZez4Yolk:0");
    structureBack.pSkin = findResource<Skin>(L"bossMotherZez4StructureBack:0");
    eggWhite.pSkin = new GridWarp(findResource<Quad>(L"bossMotherZez4EggWhite:0"), 8, 8);
    eggWhite.bOwnsSkin = true;
    structureFront.pSkin = findResource<Skin>(L"bossMotherZez4StructureFront:0");
    // The first volley comes 7 seconds in. The minimum and maximum intervals are both 1.0, so
    // volleys then follow exactly a second apart.
    firstAttackDelay = 7.0;
    attackIntervalMin = 1.0;
    attackIntervalMax = 1.0;
    points = 50000;
    setCarried(CARRY_POWERUP, 1, 1.0f);
}

BossMotherZez4Yolk::~BossMotherZez4Yolk() = default;

void BossMotherZez4Yolk::construct(BossMotherZez4A* frame, float newScale) {
    // The scale passes through gamecall::notNegativeOrZero before sending, and the call carries it
    // as a NonNegativeFloat16.
    RpcMotherZez4YolkConstruct::send(this, frame, gamecall::notNegativeOrZero(newScale));
}

void BossMotherZez4Yolk::local_construct(BossMotherZez4A* frame, float newScale) {
    Enemy::local_construct();
    zezFrame.set(frame);
    baseScale = newScale;
    // fullHitPoints defaults to FULLHITPOINTS, 40000, and also serves as the reference for the
    // worn tint.
    setHitPoints(fullHitPoints, -1);
    navigator->setLoop(1);
    navigator->setOrientationMode(0);
    // The Lissajous swim is anchored to the frame, so the figure is traced around the frame
    // wherever the frame is.
    NavMotionLissajous* swim = WaveSpawn::lissajous("local_construct", 60.0f, 0.05f, 0.0f, 0.0f);
    swim->setAnchor(frame);
    navigator->addMotion(swim);
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    // The yolk has one hit circle of radius 70 at its centre, and it is network-constructed before
    // joining collisionCircles.
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, 70.0f);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void BossMotherZez4Yolk::tick(double total, double dt) {
    navigator->tick(total, dt);
    wobble.update(total, dt);
    // Worked example: a wobble of 0.5 gives sin(16) ≈ -0.288, so s ≈ 0.986. With baseScale 2, x ≈
    // 1.97 and y ≈ 2.03, keeping the area. At a wobble of 0 s is 1 and the yolk is unsquashed.
    const float s = squash(wobble.value);
    const Vector where(navigator->pos.x, navigator->pos.y, navigator->z);
    // Orientation mode 0: the yolk stays upright while its figure turns with the egg.
    const Vector turned(0.0f, 0.0f, navigator->getSpriteAngle());
    const Vector squashed(baseScale * s, baseScale / s, 1.0f);
    setTransform(nullptr, &where, &turned, &squashed, nullptr);
    clientOnly([&] {
        // The egg white ripples only on clients, with the same phase rate as the egg white slide:
        // eight units per second.
        if (auto* jelly = dynamic_cast<GridWarp*>(eggWhite.pSkin)) jelly->warp(total * 8.0, 4.0f, 4.0f * kYolkPi, 2.0f * kYolkPi);
        // The egg is drawn on the frame, not on the swimming yolk.
        if (BossMotherZez4A* frame = zezFrame.get())
            for (Renderable* part : {&structureBack, &eggWhite, &structureFront}) {
                // The frame's Xform goes in as each part's post-transform. The egg stays fixed
                // around the frame while the yolk swims inside it.
                part->setPostXform(frame->Xform);
                part->updateVisuals();
            }
        // The yolk tints from white toward the second colour by the share of the 40000 hit points
        // lost.
        color = BossMotherZez4Chip::wornTint(hitPoints, fullHitPoints, 0xffffffffu, 0xff0000ffu);
    });
    Enemy::tick(total, dt);
}

void BossMotherZez4Yolk::render() {
    // The draw order is back structure, yolk, egg white, then front structure, so the yolk shows
    // inside the egg white.
    structureBack.render();
    Enemy::render();
    eggWhite.render();
    structureFront.render();
}

void BossMotherZez4Yolk::local_attack(int32_t, Vector where, float depth) {
    GameController* gc = GameController::find();
    // The offsets scale by scale.x, which is the squashed x. At scale 2, one bolt starts 100 units
    // left of `where` and the others 100 above and below. All fly at angle π, leftward, at 256.
    const float h = scale.x;
    const Vector offsets[3] = {Vector(-50.0f, 0.0f, 0.0f), Vector(0.0f, 50.0f, 0.0f), Vector(0.0f, -50.0f, 0.0f)};
    for (const Vector& o : offsets) {
        BulletBolt4A* bolt = registerNew(new BulletBolt4A(), "local_attack", __FILE__, __LINE__);
        bolt->launch(Vector(where.x + h * o.x, where.y + h * o.y, 0.0f), depth + h * o.z, kYolkPi, 256.0f);
        QelBase::rpcNetConstruct(bolt);
        QelBase::rpcNetPostConstruct(bolt);
        // Each bolt is network-constructed before being added to the enemy shots layer.
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), bolt);
    }
    clientOnly([&] { playSoundAt(findResource<Sound>(L"zap4"), where, depth, 0.0f, 0.0f); });
}

void BossMotherZez4Yolk::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    // The wobble restarts at 1 on every hit and eases back to 0 over one unit, which drives squash
    // in tick.
    wobble.set(1.0f);
    wobble.setTarget(0.0f, 1.0f);
    clientOnly([&] { playSoundAt(findResource<Sound>(L"bubbleGlop"), where, depth, -0.25f, 0.0f); });
}

bool BossMotherZez4Yolk::isShellGone() {
    BossMotherZez4A* frame = zezFrame.get();
    // With no frame there is no shell to count, so the shell counts as gone.
    if (!frame) return true;
    bool gone = true;
    frame->forEachMember([&](Enemy* member) {
        // A member blocks "gone" only if it is not the yolk, is not marked for deletion and has
        // hit points left.
        if (member != this && !member->bMarkedForDeletion && member->hitPoints > 0) gone = false;
    });
    return gone;
}

void BossMotherZez4Yolk::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    GameController* gc = GameController::find();
    // The shots are cleared outside serverOnly, so the clearing runs on every peer.
    if (gc) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    serverOnly([&] {
        BossMotherZez4A* frame = zezFrame.get();
        // The shell check is taken before the frame is marked for deletion.
        const bool bShellGone = isShellGone();
        if (frame) frame->bMarkedForDeletion = 1;
        // The three satellites are a reward only when no shell piece was left alive, and only if a
        // controller exists.
        if (!bShellGone || !gc) return;
        for (int32_t i = 0; i < SATELLITES; ++i) {
            Satellite* satellite =
                registerNew(Satellite::createByType(Enemy::pickRandomSatelliteType(false)), "local_onDeath", __FILE__, __LINE__);
            // Each satellite starts at the yolk's position and goes into the boss front layer.
            satellite->construct(position, position.z);
            QelBase::rpcNetConstruct(satellite);
            QelBase::rpcNetPostConstruct(satellite);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_BOSSFRONT), satellite);
        }
    });
    clientOnly([&] {
        QelBase* top = ClientEffects::topLayer();
        const float s = scale.x;
        // The burst appears only with detail on, while debris, rings, flashes, sound and shake
        // always play. Every size scales by scale.x.
        if (ClientEffects::detailOn())
            ClientEffects::add(top, new EffectBurst(nullptr, 10, 1, position, position.z, kYolkPi / 2.0f, 2.0f * kYolkPi, 200.0f * s,
                                                    600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25));
        ClientEffects::add(top, new EffectDebris(5, 30, false, position, position.z, 0.0f, 2.0f * kYolkPi, 100.0f * s, 500.0f * s,
                                                 0.5f * s, s, 1.0, 0.125));
        struct RingLook {
            UColor tint;
            float size;
            double rate;
        };
        // The three rings shrink in size and rate together: 1000 at 1.0, 750 at 0.75 and 500 at
        // 0.5, each times s. Each gets a random turn.
        for (const RingLook& r : {RingLook{0xff0080ffu, 1000.0f, 1.0}, RingLook{0xff00ccffu, 750.0f, 0.75},
                                  RingLook{0xff00ffffu, 500.0f, 0.5}}) {
            auto* ring = new EffectRing(ClientEffects::skin(L"ringC:0"), r.tint, position.x, position.y, position.z, r.size * s, 0.5,
                                        r.rate);
            ring->rotation.z = ClientEffects::random01() * 2.0f * kYolkPi;
            ring->updateVisuals();
            ClientEffects::add(top, ring);
        }
        // Two flashes sit on the yolk, sized 16s and 12s, each lasting 2.0.
        ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff0000ffu, position.x, position.y, position.z,
                                                16.0f * s, 2.0));
        ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff00ffffu, position.x, position.y, position.z,
                                                12.0f * s, 2.0));
        playSoundAt(findResource<Sound>(L"explosionBoss"), position, position.z, 0.0f, 0.0f);
        if (gc) gc->local_shakeScreen(0.12f, 2.5f);
    });
}

void BossMotherZez4Yolk::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    QelBase* frame = zezFrame.get();
    // The frame pointer and a half-float scale are written or read in this order, so both sides
    // must keep it.
    packet->doPointer2(&frame);
    float s = baseScale;
    packet->doFloat16(&s);
    if (!packet->isReading()) return;
    // A scale that is infinite, NaN or negative breaks the packet and leaves the old link and
    // scale.
    if (!std::isfinite(s) || s < 0.0f) {
        QEL_LOG(L"Refusing a yolk whose scale is not a size.");
        packet->markBroken();
        return;
    }
    // The dynamic_cast makes the link null if the pointer names something other than a
    // BossMotherZez4A.
    zezFrame.set(dynamic_cast<BossMotherZez4A*>(frame));
    baseScale = s;
}
