// Feather: construction, the drift and its removal, the knock of a shot and the coin it lets go.
#include "Feather.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollectibleFloatingCoin.h"
#include "CollisionCircle.h"
#include "Eggshell.h"
#include "FindResource.h"
#include "Flare.h"
#include "GameCall.h"
#include "GameCallTaking.h"
#include "GameController.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"

QEL_IMPLEMENT_CLASS(Feather, L"_ff2250ff", 0xff2250ff, Enemy::staticClass(), (qelFactory<Feather, BasicLink>))

using RpcFeatherConstruct = GameCall<0x2c36d8a7, 3, &Feather::local_constructCall, gamecall::FiniteVector2,
                                     gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::FiniteFloat16,
                                     gamecall::IntIn<0, 3>>;
// Registered; the enemy base's zero-damage and death calls are the ones sent.
using RpcFeatherZeroDamage = GameCall<0x55336431, 3, &Enemy::local_onZeroDamageTakenCall, gamecall::Pointer<GameObject>,
                                      gamecall::Vector2>;
using RpcFeatherDeath = GameCall<0x0292dcc5, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcFeatherMotion = GameCall<0xa04c0b7f, 2, &Feather::local_setMotionCall, gamecall::FiniteVector2,
                                  gamecall::FiniteVector2, gamecall::FiniteFloat16, gamecall::FiniteFloat16>;
// Each call is registered so that a receiving peer can route it to its handler. The second
// template argument is the flags: 3 on the construct, zero-damage and death calls, and 2 on the
// motion call, which the header describes as reaching the clients only.
GAME_REGISTER_CALL(RpcFeatherConstruct)
GAME_REGISTER_CALL(RpcFeatherZeroDamage)
GAME_REGISTER_CALL(RpcFeatherDeath)
GAME_REGISTER_CALL(RpcFeatherMotion)

namespace {
constexpr float kFeatherPi = 3.14159265358979323846f;

// One collision circle in the feather's own frame: its centre offset (x, y) and its radius.
struct FeatherCircle {
    float x, y, radius;
};
// Three circles along the local x axis, centred at -35, 15 and 65 with radii 30, 30 and 25.
// Neighbouring centres are 50 apart, which is less than their summed radii, so together the
// circles cover x from -65 to 90 without a gap.
constexpr FeatherCircle kFeatherCircles[] = {{15.0f, 10.0f, 30.0f}, {-35.0f, 10.0f, 30.0f}, {65.0f, 5.0f, 25.0f}};
}  // namespace

Feather::Feather() {
    // The feather is immune to every damage bit except HURT_BY, since ~0x20 sets all the other
    // bits; only a bomb's blast can lower its hit points.
    immuneDamageMask = ~HURT_BY;
    points = 999;
    Skin* skin = findResource<Skin>(L"featherLarge:0");
    // The visuals are refreshed only when the skin actually changes.
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}

void Feather::construct(int32_t coinKind, Vector where, float depth, float speed, float angle, float newScale) {
    // The depth rides in the z of the position vector, and local_constructCall splits it back out.
    // The coin kind goes last, and IntIn<0, 3> holds it to 0 through 3.
    RpcFeatherConstruct::send(this, Vector(where.x, where.y, depth), speed, angle, newScale, coinKind);
}

void Feather::sendMotion() {
    Vector where(position.x, position.y, 0.0f), v(velocity.x, velocity.y, 0.0f);
    float turned = rotation.z, spin = spinSpeed;
    // sendTaking can hand back the values as the wire carries them. Copying them into the members
    // makes the server drift on from the same motion the clients read, while its own depth and
    // vertical speed stay as they were.
    gamecall::sendTaking<RpcFeatherMotion>(this, where, v, turned, spin);
    position = Vector(where.x, where.y, position.z);
    velocity = Vector(v.x, v.y, velocity.z);
    rotation.z = turned;
    spinSpeed = spin;
    updateVisuals();
}

void Feather::local_construct(int32_t coinKind, Vector where, float depth, float speed, float angle, float newScale) {
    Enemy::local_construct();
    setHitPoints(HITPOINTS, -1);
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    velocity = Vector(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    // The rotation and spin come from netRandom, the shared random, so every peer that runs this
    // construct call draws the same values, provided the draws happen in this order.
    rotation.z = THEROLE->netRandom.getF(2.0f * kFeatherPi);
    updateVisuals();
    setScaleXY(newScale);
    carriedCoinKind = coinKind;
    // The spin is centred on zero by taking getF(π/4) minus π/8: a draw of 0 spins at -π/8, and a
    // draw of π/8 does not spin.
    spinSpeed = THEROLE->netRandom.getF(kFeatherPi / 4.0f) - kFeatherPi / 8.0f;
    for (const FeatherCircle& c : kFeatherCircles) {
        // Each circle is constructed, post-constructed and only then added as a child, the same
        // order that every spawned object in these files follows.
        CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
        circle->attach(this, Vector(c.x, c.y, 0.0f), 0.0f, c.radius);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&collisionCircles, circle);
    }
}

void Feather::tick(double total, double dt) {
    driftStraight(velocity, spinSpeed, dt);
    Enemy::tick(total, dt);
}

void Feather::knock(Vector& velocity, float& spin, Vector n, float a) {
    // Worked example: a shot flying at a = 0 that strikes at n = (1, 0) gives k = 150 and adds
    // (150, 0). At n = (-1, 0) it gives k = -150 and again adds (150, 0). So n x k never points
    // back against the shot, and a glancing hit with n across the shot, such as n = (0, 1), adds
    // nothing.
    spin = Eggshell::spinAfterHit(spin, n, a);
    const float k = PUSH * (n.x * std::cos(a) + n.y * std::sin(a));
    velocity = velocity + n * k;
    // A feather left slower than MIN_SPEED is scaled up along its own direction: a speed of 30
    // becomes 75.
    if (velocity.length() < MIN_SPEED) velocity = Enemy::unitOrZero(velocity) * MIN_SPEED;
}

void Feather::local_onZeroDamageTaken(GameObject* source, Vector where, float) {
    serverOnly([&] {
        GameController* gc = GameController::find();
        // The coin kind is cleared after the first hit whether or not a coin was spawned, so only
        // that first hit can let a coin go.
        if (carriedCoinKind != 0 && gc) {
            CollectibleFloatingCoin* coin = registerNew(new CollectibleFloatingCoin(), "local_onZeroDamageTaken", __FILE__, __LINE__);
            // The coin starts at the feather's place with the feather's planar velocity; the
            // vertical part is passed separately.
            coin->spawnAt(carriedCoinKind, position, position.z, Vector(velocity.x, velocity.y, 0.0f), velocity.z);
            QelBase::rpcNetConstruct(coin);
            QelBase::rpcNetPostConstruct(coin);
            QelBase::rpcAddChild(gc->layer(GameController::LAYER_DEBRIS), coin);
        }
        carriedCoinKind = 0;
        // A hit without a source object (the controller's blanket damage) has no direction to push.
        if (!source) return;
        // In the plane: the hit's depth does not travel with the call, and a push in depth would
        // carry the server's feather away from the clients' copies (they keep depth 0).
        const Vector n = Enemy::unitDirection(position, where);
        // The shot's own direction is the angle a used by knock.
        knock(velocity, spinSpeed, n, source->direction);
        // Only the server changes the motion, and the clients take it from this call.
        sendMotion();
    });
    clientOnly([&] { playSoundAt(findResource<Sound>(L"featherImpact"), position, position.z, -0.25f, 0.25f); });
}

void Feather::local_setMotion(Vector where, float depth, Vector newVelocity, float newRotation, float newSpin) {
    // The clients keep the velocity flat: its z is always 0 here.
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    velocity = Vector(newVelocity.x, newVelocity.y, 0.0f);
    rotation.z = newRotation;
    updateVisuals();
    spinSpeed = newSpin;
}

void Feather::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        ClientEffects::add(ClientEffects::topLayer(),
                           new Flare(0xffccccccu, 0, position.x, position.y, position.z, 4.0f * scale.x, 3.0));
    });
}

void Feather::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // The same code both writes and reads. The members go through locals, and on reading those
    // locals are checked before any member changes, so a refused packet leaves the feather as it
    // was.
    Vector v(velocity.x, velocity.y, 0.0f);
    float spin = spinSpeed;
    int32_t coin = carriedCoinKind;
    packet->doVector2(&v);
    packet->doFloat16(&spin);
    packet->doInt(&coin);
    if (!packet->isReading()) return;
    // Coin kinds 0 to 3 match the construct call's range. Any other kind, or a speed or spin that
    // is not finite, marks the packet broken.
    if (coin < 0 || coin > 3 || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(spin)) {
        QEL_LOG(L"Refusing a feather with coin kind %d or a motion that is not a number.", coin);
        packet->markBroken();
        return;
    }
    velocity = Vector(v.x, v.y, 0.0f);
    spinSpeed = spin;
    carriedCoinKind = coin;
}
