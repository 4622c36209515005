// Football: construction with its circle, the teammate list, the kick cycle, the server's
// dismissal and the clients' pop.
#include "Football.h"

#include <cmath>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectKit.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionPoint.h"
#include "Navigator.h"
#include "Packet.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(Football, L"_05d7ad93", 0x05d7ad93, Enemy::staticClass(), (qelFactory<Football, BasicLink>))

namespace {
// This is the wire form of the rest offset in the construct call: it is written as a Vector2, and
// ok refuses it when a coordinate is not finite.
struct FootballOffsetWire {
    using Value = Vector;
    static void io(Packet* p, Value& v, bool&) { p->doVector2(&v); }
    static bool ok(const Value& v) { return Football::validOffset(v); }
};
}  // namespace

using RpcFootballConstruct = GameCall<0xfcad1abb, 3, &Football::local_constructCall, gamecall::NonNegativeFloat16,
                                      gamecall::NonNegativeFloat16, gamecall::NonNegativeFloat16, FootballOffsetWire>;
using RpcFootballAdd = GameCall<0xd17f118d, 3, &Football::local_addTeammate, gamecall::Pointer<Enemy>>;
using RpcFootballKick = GameCall<0x25df5c09, 3, &Football::local_kickToTeammate>;
using RpcFootballState = GameCall<0x0202dafa, 3, &GameObject::local_onStateChangeCall>;
using RpcFootballDismiss = GameCall<0xf196323c, 3, &Enemy::local_onDismissCall>;
GAME_REGISTER_CALL(RpcFootballConstruct)
GAME_REGISTER_CALL(RpcFootballAdd)
GAME_REGISTER_CALL(RpcFootballKick)
GAME_REGISTER_CALL(RpcFootballState)
GAME_REGISTER_CALL(RpcFootballDismiss)

bool Football::validOffset(Vector v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Football::Football() {
    // It takes no damage, so it can never be killed: counted, it would make the all-kills bonus of
    // a wave with a ball out of reach. It still holds the wave open while it plays.
    bStatistics = false;
    pSkin = ClientEffects::skin(L"football:0");
    updateVisuals();
    // Looked up now so that a missing sound stops the game at once, not at the first kick.
    ClientEffects::sound(L"footballKick");
    ClientEffects::sound(L"pop");
    ClientEffects::texture(L"smoke");
}

Football::~Football() = default;

void Football::construct(double newFirstDelay, double newHoldTime, double newFlightTime, Vector newRestOffset,
                         float newRestDepth) {
    using gamecall::notNegativeOrZero;
    // A non-finite offset is replaced by zero before sending, so the check on receipt never
    // refuses the server's own call. The rest depth rides in the z.
    const Vector offset = validOffset(newRestOffset) ? newRestOffset : Vector();
    RpcFootballConstruct::send(this, notNegativeOrZero(newFirstDelay), notNegativeOrZero(newHoldTime),
                               notNegativeOrZero(newFlightTime), Vector(offset.x, offset.y, newRestDepth));
}

void Football::addTeammate(Enemy* teammate) { RpcFootballAdd::send(this, teammate); }
void Football::kickToTeammate() { RpcFootballKick::send(this); }
void Football::sendDismiss() { RpcFootballDismiss::send(this); }

void Football::local_construct(double newFirstDelay, double newHoldTime, double newFlightTime, Vector newRestOffset,
                               float newRestDepth) {
    Enemy::local_construct();
    firstDelay = newFirstDelay;
    holdTime = newHoldTime;
    flightTime = newFlightTime;
    // restOffset keeps only the plane, and the depth is held in restDepth.
    restOffset = Vector(newRestOffset.x, newRestOffset.y, 0.0f);
    restDepth = newRestDepth;
    CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
    circle->attach(this, Vector(0.0f, 0.0f, 0.0f), 0.0f, RADIUS);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&collisionCircles, circle);
}

void Football::local_addTeammate(Enemy* teammate) {
    teammates.append(teammate);
    // The first teammate places the ball at once; later teammates only join the rotation.
    if (teammates.count() == 1) QelBase::rpcSetState(this, STATE_PLACED, 0.0);
}

void Football::local_onStateChange() {
    Enemy::local_onStateChange();
    switch (state) {
    case STATE_PLACED:
        // PLACED: the ball jumps to holder() at its rest offset, and the first kick follows
        // firstDelay later.
        navigator->jumpTo(holder(), restOffset, restDepth, 0.0f);
        requestState(STATE_KICK, firstDelay);
        break;
    case STATE_KICK: {
        // KICK: teammates already deleted are dropped from the list before one is chosen.
        teammates.dropEmpty();
        if (!teammates.first()) {
            // The server pops a ball without teammates before it gets here; a client may see the
            // teammates' deletions before that pop arrives.
            NetRole* role = THEROLE;
            if (role && !role->isServer()) {
                QEL_LOG(L"Football %d has no teammate left here; no kick.", objectUID);
                break;
            }
            ErrorManager::assertFailed(L"p!=NULL", __func__, __FILE__, __LINE__);
        }
        // The list is rotated before each kick, and the ball goes to holder() as it stands after
        // the rotation. With no holder, no kick follows and no state is requested, and the
        // server's tick then dismisses the ball.
        teammates.rotate();
        if (holder()) {
            kickToTeammate();
            requestState(STATE_ARRIVED, flightTime);
        }
        break;
    }
    case STATE_ARRIVED:
        // ARRIVED: the spin stops and holding starts at once.
        spinSpeed = 0.0f;
        requestState(STATE_HOLDING, 0.0);
        break;
    case STATE_HOLDING:
        // A kick with neither flight nor rest would kick again within this call, for ever: the
        // next one waits a frame.
        requestState(STATE_KICK, holdTime + flightTime > 0.0 ? holdTime : MINCYCLE);
        break;
    default:
        break;
    }
}

float Football::kickSpin(Vector ball, Vector target) {
    // Angle 0 (a kick to the right) gives -MAXSPIN, angle π gives +MAXSPIN, and a kick straight up
    // or down gives no spin.
    return -MAXSPIN * std::cos(std::atan2(target.y - ball.y, target.x - ball.x));
}

void Football::local_kickToTeammate() {
    Navigator* nav = navigator.get();
    if (!nav) return;
    nav->clearMotions();
    // Dropping the old motions and jumping to its own place unanchors the ball without moving it.
    nav->jumpTo(nullptr, nav->pos, nav->z, nav->displayAngle);
    GameObject* target = holder();
    NavMotionPoint* point = registerNew(new NavMotionPoint(), "local_kickToTeammate", __FILE__, __LINE__);
    point->setPoint(restOffset, restDepth, 0.0f);
    QelBase::rpcNetConstruct(point);
    QelBase::rpcNetPostConstruct(point);
    point->setAnchor(target);
    // The blend rate is 1 / flightTime, so a flight of 0.5 gives a rate of 2; a zero flight gives
    // rate 0 instead of dividing by zero.
    point->setBlend(1, flightTime > 0.0 ? static_cast<float>(1.0 / flightTime) : 0.0f);
    point->setDuration(flightTime);
    nav->addMotion(point);
    clientOnly([&] {
        // The spin and the kick sound are set on clients only.
        if (target) spinSpeed = kickSpin(position, target->position);
        playSoundAt(ClientEffects::sound(L"footballKick"), position, position.z, 0.0f, 0.25f);
    });
}

void Football::tick(double total, double dt) {
    followNavigator(total, dt);
    rotation.z += spinSpeed * static_cast<float>(dt);
    updateVisuals();
    serverOnly([&] {
        if (bMarkedForDeletion) return;
        // With no teammate, no holder or only one teammate left, the server dismisses the ball.
        // Marking it at once keeps the dismissal from being sent again and skips the enemy base's
        // tick this frame.
        if (!teammates.first() || !holder() || teammates.count() <= 1) {
            sendDismiss();
            bMarkedForDeletion = 1;
        }
    });
    if (!bMarkedForDeletion) Enemy::tick(total, dt);
}

void Football::local_onDismiss() {
    Enemy::local_onDismiss();
    clientOnly([&] {
        // The smoke is sized from the ball's bounds radius.
        const float r = boundsRadius;
        EffectKit::smoke(ClientEffects::topLayer(), 5, 0xffffffffu, position, 0.5f * r, 1.5f * r, 2.0, 4.0, 0.25f,
                         0.5f);
        playSound(ClientEffects::sound(L"pop"), 1.0f);
    });
}

void Football::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    StateBase::netSerialize(packet);
    teammates.netSerialize(packet);
    // The durations travel as 16-bit floats through float locals and are stored only after the
    // check; the offset is read straight into restOffset.
    float first = static_cast<float>(firstDelay), hold = static_cast<float>(holdTime),
          flight = static_cast<float>(flightTime);
    packet->doFloat16(&first);
    packet->doFloat16(&hold);
    packet->doFloat16(&flight);
    packet->doFloat16(&restOffset.x);
    packet->doFloat16(&restOffset.y);
    if (packet->isReading()) {
        using gamecall::finiteNotNegative;
        if (!finiteNotNegative(first) || !finiteNotNegative(hold) || !finiteNotNegative(flight) ||
            !validOffset(restOffset)) {
            packet->markBroken();
            return;
        }
        firstDelay = first;
        holdTime = hold;
        flightTime = flight;
    }
}
