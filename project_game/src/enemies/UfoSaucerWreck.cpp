// UfoSaucerWreck: the fall, spin and smoke, the server's removal off screen, hits and the
// shoot-down.
#include "UfoSaucerWreck.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectSparks.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "SmokeBurst.h"
#include "SoundGroup.h"
#include "Texture.h"
#include "UfoSaucer.h"

// Registers the wreck with Enemy's class as its parent.
QEL_IMPLEMENT_CLASS(UfoSaucerWreck, L"_5427c4a9", 0x5427c4a9, Enemy::staticClass(),
                    (qelFactory<UfoSaucerWreck, BasicLink>))

namespace {
constexpr float kUfoSaucerWreckPi = 3.14159265358979323846f;
}  // namespace

using RpcUfoSaucerWreckConstruct = GameCall<0x399d0051, 3, &UfoSaucerWreck::local_constructCall, gamecall::FiniteVector2,
                                              gamecall::FiniteFloat16, gamecall::FiniteVector2>;
// Registered; the enemy base's damage and death calls are the ones sent.
using RpcUfoSaucerWreckDamage = GameCall<0x108c9e7b, 3, &Enemy::local_onDamageTakenCall, gamecall::Pointer<GameObject>,
                                         gamecall::Vector2, gamecall::Bool>;
using RpcUfoSaucerWreckDeath = GameCall<0x1e1711ef, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcUfoSaucerWreckConstruct)
GAME_REGISTER_CALL(RpcUfoSaucerWreckDamage)
GAME_REGISTER_CALL(RpcUfoSaucerWreckDeath)

UfoSaucerWreck::UfoSaucerWreck() {
    // Uses the same body texture as the saucer and a random starting phase of its own.
    bodyTexture = ClientEffects::texture(L"ufoSaucer");
    bodyPhase = ClientEffects::random01();
    points = 1337;
    // A first frame from the start gives every peer the same bounds for the off-screen test.
    if (bodyTexture && !bodyTexture->skins.empty())
        setTransform(bodyTexture->skins[0], nullptr, nullptr, nullptr, nullptr);
}

// Any non-finite value is replaced by 0 before sending. For example, a NaN angle becomes 0, which
// points the heading along +x.
void UfoSaucerWreck::construct(Vector where, float depth, float angle, Vector newVelocity, float newDepthSpeed) {
    // A receiver refuses numbers that are not finite (and drops this peer): send none.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    RpcUfoSaucerWreckConstruct::send(this, Vector(finite(where.x), finite(where.y), finite(depth)), finite(angle),
                                     Vector(finite(newVelocity.x), finite(newVelocity.y), finite(newDepthSpeed)));
}

// Sets position, then heading and rotation, and then velocity. The depth speed is kept in its own
// field. It gets 1337 hit points and two circles of radius 18 at x = ±15, wider than the saucer's
// single circle of radius 25.
void UfoSaucerWreck::local_construct(Vector where, float depth, float angle, Vector newVelocity, float newDepthSpeed) {
    Enemy::local_construct();
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    updateVisuals();
    velocity = Vector(newVelocity.x, newVelocity.y, 0.0f);
    depthSpeed = newDepthSpeed;
    setHitPoints(1337, -1);
    for (float side : {-15.0f, 15.0f}) {
        CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
        circle->attach(this, Vector(side, 0.0f, 0.0f), 0.0f, 18.0f);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

void UfoSaucerWreck::tick(double total, double dt) {
    velocity.y = static_cast<float>(velocity.y - GRAVITY * dt);
    const Vector moved(static_cast<float>(position.x + velocity.x * dt), static_cast<float>(position.y + velocity.y * dt),
                       static_cast<float>(position.z + depthSpeed * dt));
    const Vector turned(rotation.x, rotation.y, spunRotation(rotation.z, dt));
    setTransform(nullptr, &moved, &turned, nullptr, nullptr);
    bool bGone = false;
    // Once the wreck is off screen, the server marks it for deletion and returns before the client
    // work and Enemy::tick. The first frame set in the constructor gives the visibility test its
    // bounds.
    serverOnly([&] {
        if (isVisible()) return;
        bMarkedForDeletion = 1;
        bGone = true;
    });
    if (bGone) return;
    // A new frame is set only when it differs from the current skin.
    clientOnly([&] {
        float p = static_cast<float>(bodyPhase + 8.0 * dt);
        p -= std::floor(p);
        if (p < 0.0f) p += 1.0f;
        bodyPhase = p;
        const int32_t n = bodyTexture ? static_cast<int32_t>(bodyTexture->skins.size()) : 0;
        if (n > 0) {
            Skin* frame = bodyTexture->skins[static_cast<size_t>(UfoSaucer::bodyFrame(bodyPhase, n))];
            if (frame != pSkin) setTransform(frame, nullptr, nullptr, nullptr, nullptr);
        }
        // With detail on, a smoke burst is added every 0.05 s. The timer is reset to 0 rather than
        // reduced, so at 60 ticks a second a burst comes about every third tick.
        if (!ClientEffects::detailOn()) return;
        smokeTimer += dt;
        if (smokeTimer < smokeInterval) return;
        smokeTimer = 0.0;
        if (QelBase* back = ClientEffects::bottomLayer())
            back->addHead(new SmokeBurst(1, 0x80404040u, position.x, position.y, position.z, 0.0f, 10.0f, 0.0f, 2.0f * kUfoSaucerWreckPi,
                                         1.0, 2.0, 1.0f, 2.0f));
    });
    Enemy::tick(total, dt);
}

// Only velocity x and y travel, as float16 values after Enemy's children. A reader replaces
// non-finite values with 0 and clears velocity.z and depthSpeed, so a reading peer has no depth
// motion.
void UfoSaucerWreck::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    packet->doFloat16(&velocity.x);
    packet->doFloat16(&velocity.y);
    if (packet->isReading()) {
        if (!std::isfinite(velocity.x)) velocity.x = 0.0f;
        if (!std::isfinite(velocity.y)) velocity.y = 0.0f;
        velocity.z = 0.0f;
        depthSpeed = 0.0f;
    }
}

// A ricochet plays only for hits that do not kill.
void UfoSaucerWreck::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    if (!bKilled)
        clientOnly([&] {
            playSoundAt(findResource<SoundGroup>(L"ricochets")->pick(), Vector(where.x, where.y, depth), depth, -0.25f,
                        0.25f);
        });
}

// Sparks appear only with detail on. The smoke burst and the explosion sound always play. Spread
// and size are scaled by scale.x.
void UfoSaucerWreck::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        const float s = scale.x;
        if (ClientEffects::detailOn())
            ClientEffects::add(ClientEffects::topLayer(),
                               new EffectSparks(ClientEffects::skin(L"sparkB:2"), 5, position.x, position.y, position.z,
                                                0.0f, 2.0f * kUfoSaucerWreckPi, 50.0f * s, 300.0f * s, 0.5f, 1.0f, 4.0));
        ClientEffects::add(ClientEffects::topLayer(),
                           new SmokeBurst(8, 0xff00ff00u, position.x, position.y, position.z, 10.0f * s, 75.0f * s, 0.0f,
                                          2.0f * kUfoSaucerWreckPi, 1.5, 2.0, 0.75f * s, 1.5f * s));
        playSoundAt(ClientEffects::sound(L"explosionMedium"), position, position.z, 0.0f, 0.0f);
    });
}
