// Fence: construction on every peer, the on/off timetable, the beam's layout between its
// endpoints, the clients' warning beam, knobs and hum, the server's zaps and the death that
// follows a lost endpoint.
#include "Fence.h"

#include <cmath>

#include "Bullet.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "ElectricityArcSkin.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RoleBlocks.h"
#include "Sound.h"

QEL_IMPLEMENT_CLASS(Fence, L"_052bf6a1", 0x052bf6a1, Enemy::staticClass(), (qelFactory<Fence, BasicLink>))

namespace {
constexpr float kFencePi = 3.14159265358979323846f;
}  // namespace

using RpcFenceConstruct =
    GameCall<0xd4d5e7c9, 3, &Fence::local_constructCall, gamecall::Pointer<GameObject>, gamecall::Pointer<GameObject>,
             gamecall::NonNegativeFloat16, gamecall::NonNegativeFloat16, gamecall::NonNegativeFloat16,
             gamecall::NonNegativeFloat16, gamecall::NonNegativeFloat16>;
using RpcFenceDeath = GameCall<0x7c7fbb67, 3, &Enemy::local_onDeathCall, gamecall::Pointer<GameObject>>;
using RpcFenceState = GameCall<0x2cc77f08, 3, &GameObject::local_onStateChangeCall>;
using RpcFenceZap = GameCall<0xe1cf4c3c, 3, &Fence::local_zap, gamecall::Pointer<CollisionCircle>, gamecall::Vector2>;
// The state call carries no arguments: each peer runs its own local_onStateChange, which schedules
// the next switch.
GAME_REGISTER_CALL(RpcFenceConstruct)
GAME_REGISTER_CALL(RpcFenceDeath)
GAME_REGISTER_CALL(RpcFenceState)
GAME_REGISTER_CALL(RpcFenceZap)

Fence::Fence() : warningBeam(ClientEffects::quad(L"warningBeam:0"), -0.25f) {
    // The warning lead in seconds: the clients draw the warning beam for this long before each
    // switch-on.
    warningLead = 1.0;
    Skin* knob = ClientEffects::skin(L"fenceEndpoint:0");
    endpointSpriteA.setTransform(knob, nullptr, nullptr, nullptr, nullptr);
    endpointSpriteB.setTransform(knob, nullptr, nullptr, nullptr, nullptr);
    warningBeam.color = 0xff00ff80u;
    bStatistics = false;
    // The arc gets 16 or 8 as its count, chosen by the detail setting.
    arc = new ElectricityArcSkin(ElectricityArcSkin::MODE_WAVE, ClientEffects::detail() != 0 ? 16 : 8);
    arc->setSkin(ClientEffects::quad(L"electroBeam1:0"));
    arc->taper = 0.25f;
    // Setting bOwnsSkin here makes the fence the owner of the arc it draws through.
    bOwnsSkin = true;
    setTransform(arc, nullptr, nullptr, nullptr, nullptr);
    // Looked up now so that a missing sound stops the game at once, not at the first switch-on.
    ClientEffects::sound(L"plasmaMiss");
    ClientEffects::sound(L"electricSpark1");
}

Fence::~Fence() = default;

void Fence::construct(GameObject* a, GameObject* b, float newInset, double newOnDuration, double newOffDuration,
                      double startDelay, float newScale) {
    using gamecall::notNegativeOrZero;
    // Every value passes through notNegativeOrZero before sending. The durations travel as
    // non-negative 16-bit floats, and local_constructCall widens them back to double.
    RpcFenceConstruct::send(this, a, b, notNegativeOrZero(newInset), notNegativeOrZero(newOnDuration),
                            notNegativeOrZero(newOffDuration), notNegativeOrZero(startDelay), notNegativeOrZero(newScale));
}

void Fence::sendDeath(GameObject* killer) { RpcFenceDeath::send(this, killer); }

void Fence::zap(CollisionCircle* circle, Vector where) { RpcFenceZap::send(this, circle, where); }

void Fence::local_construct(GameObject* a, GameObject* b, float newInset, double newOnDuration, double newOffDuration,
                            double startDelay, float newScale) {
    Enemy::local_construct();
    endpointA.set(a);
    endpointB.set(b);
    inset = newInset;
    onDuration = newOnDuration;
    offDuration = newOffDuration;
    scale.x = newScale;
    scale.y = newScale;
    updateVisuals();
    // Timing starts at construction. With startDelay 3, the fence comes on at 3 s and
    // warningCountdown is 2, so the warning shows for the last second. A startDelay under
    // warningLead leaves the countdown negative, and the warning shows at once.
    requestState(STATE_ON, startDelay);
    warningCountdown = startDelay - warningLead;
}

void Fence::local_onStateChange() {
    Enemy::local_onStateChange();
    if (state == STATE_OFF) {
        humLoop.stop(SoundLoop::FADE);
        // Each switch-off resets the warning countdown for the next switch-on, which comes
        // offDuration later.
        warningCountdown = offDuration - warningLead;
        requestState(STATE_ON, offDuration);
        return;
    }
    clientOnly([&] { humLoop.play(ClientEffects::sound(L"plasmaMiss"), position, position.z, 1.0f, 1.0f, 0.25); });
    // With no time on and none off it would switch for ever within this call: it stays on.
    if (onDuration <= 0.0 && offDuration <= 0.0) return;
    // Each switch-on schedules the next switch-off, so the two branches keep the timetable running
    // between them.
    requestState(STATE_OFF, onDuration);
}

Fence::Span Fence::spanBetween(Vector a, Vector b, float inset) {
    const Vector d = b - a;
    const float angle = std::atan2(d.y, d.x);
    // Worked example: a = (0, 0, 0), b = (300, 400, 0) and inset 50 give an angle of about 0.93, a
    // length of 500 - 100 = 400 and a start of (30, 40, 0). The angle ignores depth but the length
    // counts it, and endpoints closer than 2 x inset give a negative length.
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - 2.0f * inset;
    return {Vector(a.x + inset * std::cos(angle), a.y + inset * std::sin(angle), a.z), angle, length};
}

void Fence::tick(double total, double dt) {
    GameObject* a = endpointA.get();
    GameObject* b = endpointB.get();
    if (a && b) {
        const Span span = spanBetween(a->position, b->position, inset);
        beamLength = span.length;
        const Vector along(std::cos(span.angle), std::sin(span.angle), 0.0f);
        clientOnly([&] {
            if (state != STATE_ON) return;
            // The texture scrolls two cycles per second: at total 1.3, 2.6 - 2 = 0.6, so the
            // scroll is -0.6.
            arc->textureScroll = -static_cast<float>(2.0 * total - std::floor(2.0 * total));
            // The arc is laid out in the fence's unscaled frame, hence the division by scale.x; a
            // zero scale lays out a length of 0.
            arc->layout(scale.x != 0.0f ? beamLength / scale.x : 0.0f, 1.0f, 0.0f);
            arc->tick(total, dt);
            arc->setOrigin(4);
        });
        const Vector turned(0.0f, 0.0f, span.angle);
        // The fence's own position and rotation become the beam's start and angle, and
        // zapCrossingCircles and local_onDeath read them from there.
        setTransform(nullptr, &span.start, &turned, nullptr, nullptr);
        clientOnly([&] {
            if (state == STATE_OFF) {
                // The countdown runs only while the fence is off and only on clients; the warning
                // beam shows once it reaches zero.
                warningCountdown -= dt;
                if (warningCountdown <= 0.0) {
                    warningBeam.setLength(beamLength);
                    warningBeam.setTransform(nullptr, &span.start, &turned, nullptr, nullptr);
                    warningBeam.tick(total, dt);
                }
            }
            const Vector knobScale = scale;
            endpointSpriteA.setTransform(nullptr, &span.start, &turned, &knobScale, nullptr);
            const Vector end = span.start + along * beamLength;
            const Vector endAt(end.x, end.y, span.start.z);
            // The far knob stands at the beam's end turned half a turn, so it faces back along the
            // beam.
            const Vector back(0.0f, 0.0f, span.angle + kFencePi);
            endpointSpriteB.setTransform(nullptr, &endAt, &back, &knobScale, nullptr);
            if (humLoop.isPlaying()) {
                // The hum sits midway between the endpoints themselves, not between the inset beam
                // ends.
                const Vector mid = (a->position + b->position) * 0.5f;
                humLoop.setPosition(true, mid, mid.z);
            }
        });
        serverOnly([&] {
            if (state != STATE_ON) return;
            if (!THEROLE->isServer()) ErrorManager::assertFailed(L"THEROLE->isServer()", __func__, __FILE__, __LINE__);
            zapCrossingCircles();
        });
    } else {
        serverOnly([&] {
            // An endpoint is gone. A fence already marked for deletion sends nothing more.
            if (bMarkedForDeletion) return;
            MyRootObject* root = MyRootObject::find();
            // The killer is a random player's ship, or null when no player is found.
            PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
            sendDeath(player ? player->ship.get() : nullptr);
        });
    }
    Enemy::tick(total, dt);
}

void Fence::zapCrossingCircles() {
    GameController* gc = GameController::find();
    if (!gc) return;
    // The cosine and sine of the beam angle are computed once for every crossing. With angle 0 and
    // t = 120 from a start of (30, 40), the zap lands at (150, 40).
    const float c = std::cos(rotation.z), s = std::sin(rotation.z);
    // Every crossing circle, not only the first: the visit never ends the walk.
    Bullet::forEachCandidate(&gc->playerCircles, [&](CollisionCircle* circle) {
        float t = 0.0f;
        // The ray runs from the beam's start along rotation.z for beamLength, and t is how far
        // along it the circle is met.
        if (!circle->intersectRay(position, false, &t, nullptr, rotation.z, beamLength, 0.0f)) return false;
        // Where the beam crosses the circle, measured from the beam's start.
        zap(circle, Vector(position.x + t * c, position.y + t * s, position.z));
        return false;
    });
}

void Fence::local_zap(CollisionCircle* circle, Vector where) {
    // A circle that is gone on this peer arrives as null and is skipped; the zap's depth is taken
    // from where.z.
    if (circle) circle->applyDamage(this, ZAP_DAMAGE, ZAP_DAMAGE_BITS, Vector(where.x, where.y, 0.0f), where.z);
}

void Fence::render() {
    // While the fence is on, the enemy base draws the beam. Otherwise only the warning beam is
    // drawn, and only once its countdown has run out. The knobs are always drawn.
    if (state == STATE_ON) Enemy::render();
    else if (warningCountdown <= 0.0) warningBeam.render();
    endpointSpriteA.render();
    endpointSpriteB.render();
}

void Fence::local_onDeath(GameObject* killer) {
    Enemy::local_onDeath(killer);
    clientOnly([&] {
        // The spark plays only on clients and only for a fence that was on. It sounds at the
        // beam's midpoint, and only when both beam ends lie in the playfield.
        if (state != STATE_ON) return;
        GameController* gc = GameController::find();
        if (!gc) return;
        const PlayRect& r = gc->playfieldRect;
        const Vector end = position + Vector(std::cos(rotation.z), std::sin(rotation.z), 0.0f) * beamLength;
        // A point exactly on the left or top edge counts as inside, while one on the right or
        // bottom edge does not.
        auto inside = [&](Vector p) { return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top; };
        if (!inside(position) || !inside(end)) return;
        const Vector mid = (position + end) * 0.5f;
        playSoundAt(ClientEffects::sound(L"electricSpark1"), mid, position.z, -0.1f, 0.1f);
    });
}

void Fence::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    QelBase* a = endpointA.get();
    QelBase* b = endpointB.get();
    packet->doPointer2(&a);
    packet->doPointer2(&b);
    if (packet->isReading()) {
        // dynamic_cast yields null for an object that is not a GameObject, so a pointer that was
        // set but fails the cast marks the packet broken.
        endpointA.set(dynamic_cast<GameObject*>(a));
        endpointB.set(dynamic_cast<GameObject*>(b));
        if ((a && !endpointA) || (b && !endpointB)) packet->markBroken();
    }
    packet->doFloat16(&inset);
    packet->doDouble16(&onDuration);
    packet->doDouble16(&offDuration);
    using gamecall::finiteNotNegative;
    // The inset and both durations must be finite and not negative, or the packet is broken.
    if (packet->isReading() && !(finiteNotNegative(inset) && finiteNotNegative(onDuration) && finiteNotNegative(offDuration)))
        packet->markBroken();
}
