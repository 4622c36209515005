// BossSuperChick: the chick rig's pose, its flinch, feathers and death.
#include "BossSuperChick.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectFeathers.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "Qel.h"
#include "GameCall.h"
#include "GameController.h"
#include "Navigator.h"
#include "NetRandom.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "QuadStrip.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "SoundGroup.h"
#include "Texture.h"
#include "TimeKeeper.h"

QEL_IMPLEMENT_CLASS(BossSuperChick, L"_ed737ba8", 0xed737ba8, Enemy::staticClass(), (qelFactory<BossSuperChick, BasicLink>))

using RpcBossSuperChickConstruct = GameCall<0xecdcc210, 3, &Enemy::local_constructCall>;
using RpcBossSuperChickDamage = GameCall<0xfd4527ba, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                         gamecall::Vector2, gamecall::Bool>;
using RpcBossSuperChickDeath = GameCall<0x52ad57ee, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcBossSuperChickConstruct)
GAME_REGISTER_CALL(RpcBossSuperChickDamage)
GAME_REGISTER_CALL(RpcBossSuperChickDeath)

namespace {
constexpr float kSuperChickPi = 3.14159265358979323846f;

double superChickClock() { return theEngine && theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0; }
}  // namespace

BossSuperChick::BossSuperChick() {
    body.pSkin = ClientEffects::skin(L"superchickBody:0");
    const int32_t segments = ClientEffects::detailOn() ? 16 : 8;
    for (Renderable* holder : {&limbStrip, &limbStripMirrored}) {
        QuadStrip* s = new QuadStrip();
        s->pairCount = segments + 1;
        s->setSkin(ClientEffects::quad(L"superchickLimbs:2"));
        s->setBentOrigin(4);
        holder->pSkin = s;
        holder->bOwnsSkin = true;
    }
    limbStripMirrored.scale = Vector(-1.0f, 1.0f, 1.0f);
    limb0.pSkin = ClientEffects::skin(L"superchickLimbs:0");
    limb1.pSkin = ClientEffects::skin(L"superchickLimbs:1");
    headFrames = EffectResources::texture(L"superchickHead");
    // Where the parts sit on the body (in the body's units): the wings at its shoulders, the legs at
    // its hips, the head on top.
    limbStrip.position = Vector(30.0f, 0.0f, 0.0f);
    limbStripMirrored.position = Vector(-30.0f, 0.0f, 0.0f);
    limb0.position = Vector(-18.0f, -46.0f, 0.0f);
    limb1.position = Vector(18.0f, -46.0f, 0.0f);
    head.position = Vector(0.0f, 40.0f, 0.0f);
    resistantDamageMask = 0;
    weakDamageMask = 4;
    setCarried(CARRY_GIFT, 1, 1.0f);
    setCarried(CARRY_FOOD9, 1, 1.0f);
    setCarried(CARRY_FOOD8, 1, 1.0f);
    setCarried(CARRY_FOOD7, 1, 1.0f);
    setCarried(CARRY_FOODRANDOM, 5, 1.0f);
    setCarried(CARRY_FOOD0, 10, 1.0f);
}

BossSuperChick::~BossSuperChick() = default;

void BossSuperChick::construct() { RpcBossSuperChickConstruct::send(this); }

QuadStrip* BossSuperChick::strip(Renderable& holder) const { return static_cast<QuadStrip*>(holder.pSkin); }

float BossSuperChick::squashAt(float phase, float flinch) {
    const float c = std::cos(2.0f * kSuperChickPi * phase);
    return 1.0f + c / 32.0f + std::sin(4.0f * kSuperChickPi * flinch) * flinch * 0.05f;
}

float BossSuperChick::bobOffsetAt(float phase) { return -16.0f * std::cos(2.0f * kSuperChickPi * phase); }

float BossSuperChick::bendAt(float phase, float flinch, double t) {
    const float c = std::cos(2.0f * kSuperChickPi * phase);
    return (c * 0.5f + 0.5f) * 9.0f * kSuperChickPi / 16.0f - kSuperChickPi / 4.0f +
           flinch * 0.25f * static_cast<float>(std::cos(64.0 * t));
}

int32_t BossSuperChick::headFrameAt(float flinch, int32_t frames) {
    const int32_t last = std::max(0, frames - 1);
    const float f = std::clamp(1.25f * flinch, 0.0f, 1.0f);
    return std::min(last, static_cast<int32_t>(f * static_cast<float>(last)));
}

void BossSuperChick::local_construct() {
    Enemy::local_construct();
    setHitPoints(baseHitPoints, -1);
    navigator->setOrientationMode(2);
    bobPhase = THEROLE->netRandom.getF(1.0f);
    struct Circle {
        Vector offset;
        float radius;
    };
    static const Circle circles[3] = {{Vector(0.0f, -32.0f, 0.0f), 60.0f},
                                      {Vector(64.0f, 0.0f, 0.0f), 35.0f},
                                      {Vector(-64.0f, 0.0f, 0.0f), 35.0f}};
    for (const Circle& c : circles) {
        CollisionCircle* circle = registerNew(new CollisionCircle(), __func__, __FILE__, __LINE__);
        circle->attach(this, c.offset, 0.0f, c.radius);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

void BossSuperChick::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doFloat16(&bobPhase);
}

void BossSuperChick::tick(double total, double dt) {
    navigator->tick(total, dt);
    const float oldPhase = bobPhase;
    bobPhase += BOB_RATE * static_cast<float>(dt);
    bobPhase -= std::floor(bobPhase);
    const float s = squashAt(bobPhase, hitReaction);
    const Vector where = navigator->pos + Vector(0.0f, bobOffsetAt(bobPhase), 0.0f);
    const Vector turned(0.0f, 0.0f, navigator->getSpriteAngle());
    const Vector scaled(bodyScale * s, bodyScale / s, 1.0f);
    setTransform(nullptr, &where, &turned, &scaled, nullptr);
    clientOnly([&] {
        const float bend = bendAt(bobPhase, hitReaction, total);
        strip(limbStrip)->setBend(bend);
        strip(limbStripMirrored)->setBend(bend);
        limb0.rotation.z = bend / 8.0f;
        limb1.rotation.z = -bend / 8.0f;
        limb0.updateVisuals();
        limb1.updateVisuals();
        if (oldPhase <= 0.1f && bobPhase > 0.1f)
            playSoundAt(EffectResources::sound(L"rubberSqueak1"), position, position.z, 0.0f, 0.0f);
        if (oldPhase <= 0.6f && bobPhase > 0.6f)
            playSoundAt(EffectResources::sound(L"rubberSqueak2"), position, position.z, 0.0f, 0.0f);
        const int32_t frame = headFrameAt(hitReaction, EffectResources::frameCount(headFrames));
        Skin* wanted = EffectResources::frame(headFrames, frame);
        if (head.pSkin != wanted) {
            head.pSkin = wanted;
            head.updateVisuals();
        }
        hitReaction = std::max(0.0f, hitReaction - FLINCH_FADE * static_cast<float>(dt));
    });
    Enemy::tick(total, dt);
}

void BossSuperChick::updateVisuals() {
    Enemy::updateVisuals();
    for (Renderable* part : {&body, &limbStrip, &limbStripMirrored, &limb0, &limb1, &head}) {
        part->setPostXform(Xform);
        part->updateVisuals();
    }
}

void BossSuperChick::render() {
    limbStrip.render();
    limbStripMirrored.render();
    limb0.render();
    limb1.render();
    body.render();
    if (head.pSkin) head.render();
    Enemy::render();
}

void BossSuperChick::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    clientOnly([&] {
        hitReaction = 1.0f;
        const double now = superChickClock();
        if (now > lastFeatherTime + FEATHER_GAP) {
            const uint32_t bursts = nextRandom() % (ClientEffects::detailOn() ? 3u : 2u);
            const float base = std::atan2(where.y - position.y, where.x - position.x) + kSuperChickPi;
            for (uint32_t i = 0; i < bursts; ++i) {
                const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
                ClientEffects::add(ClientEffects::topLayer(),
                                   new EffectFeathers(4, Vector(where.x, where.y, 0.0f), depth,
                                                      base + u1 * kSuperChickPi - kSuperChickPi / 2, u2 * 150.0f + 50.0f));
            }
            lastFeatherTime = now;
        }
        if (!bKilled)
            playSoundAt(EffectResources::soundGroup(L"zoravarPlucks")->pick(), where, depth, 0.25f, 0.5f);
    });
}

void BossSuperChick::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    // Every shot the boss left behind goes with it, on every peer.
    if (GameController* gc = GameController::find()) QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
    clientOnly([&] { showDeath(); });
}

void BossSuperChick::showDeath() {
    const float s = bodyScale;
    const Vector at(position.x, position.y, 0.0f);
    const float z = position.z;
    QelBase* top = ClientEffects::topLayer();
    QelBase* bottom = ClientEffects::bottomLayer();
    if (ClientEffects::detailOn()) {
        ClientEffects::add(top, new EffectBurst(nullptr, 10, 3, at, z, kSuperChickPi / 2, 2.0f * kSuperChickPi, 200.0f * s,
                                                600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25));
        for (int32_t i = 0; i < 20; ++i) {
            const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
            ClientEffects::add(top, new EffectFeathers(1, at, z, u1 * 2.0f * kSuperChickPi, (u2 * 100.0f + 100.0f) * s));
        }
    }
    struct Ring {
        UColor colour;
        float size;
        double rate;
    };
    static const Ring rings[3] = {{0xff0040ffu, 500.0f, 0.5}, {0xff0000ffu, 750.0f, 0.75}, {0xff000080u, 1000.0f, 1.0}};
    for (const Ring& r : rings) {
        EffectRing* ring = new EffectRing(ClientEffects::skin(L"ringC:0"), r.colour, at.x, at.y, z, r.size * s, 0.5, r.rate);
        ring->rotation.z = ClientEffects::random01() * 2.0f * kSuperChickPi;
        ClientEffects::add(bottom, ring);
    }
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff000080u, at.x, at.y, z, 16.0f * s, 4.0));
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff0040ffu, at.x, at.y, z, 12.0f * s, 4.0));
    playSoundAt(EffectResources::sound(L"explosionFeathers"), position, z, 0.0f, 0.0f);
    playSoundAt(EffectResources::sound(L"chickBossDie"), position, z, 0.0f, 0.0f);
    if (GameController* gc = GameController::find()) gc->local_shakeScreen(0.05f, 2.0f);   // this peer only: a look
}
