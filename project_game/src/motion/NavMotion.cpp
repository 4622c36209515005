// NavMotion: the motion base's tick, anchor frame, blend weight, time limit and calls.
#include "NavMotion.h"

#include <algorithm>

#include "GameObject.h"
#include "Logger.h"
#include "MotionWire.h"
#include "Navigator.h"
#include "Packet.h"
#include "QelMath.h"

// NavMotion's class entry, with QelBase as its parent and a factory for the engine to build one.
QEL_IMPLEMENT_CLASS(NavMotion, L"_75138ce4", 0x75138ce4, QelBase::staticClass(), (qelFactory<NavMotion, BasicLink>))

using RpcMotionBegin = GameCall<0xf0b53558, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                gamecall::Pointer<GameObject>>;
using RpcMotionSetNavigator = GameCall<0xe9e22dbe, 3, &NavMotion::local_setNavigator, gamecall::Pointer<Navigator>>;
using RpcMotionSetAnchor = GameCall<0x4204fe2b, 3, &NavMotion::local_setAnchor, gamecall::Pointer<GameObject>>;
using RpcMotionSetDuration = GameCall<0x1b87fdd9, 3, &NavMotion::local_setDuration, gamecall::Double16>;
using RpcMotionRestart = GameCall<0x6d8ce2e9, 3, &NavMotion::local_restart>;
using RpcMotionSetBlend = GameCall<0xf1124d25, 3, &NavMotion::local_setBlend, gamecall::VarintIn<0, 17>, gamecall::Float16>;
GAME_REGISTER_CALL(RpcMotionBegin)
GAME_REGISTER_CALL(RpcMotionSetNavigator)
GAME_REGISTER_CALL(RpcMotionSetAnchor)
GAME_REGISTER_CALL(RpcMotionSetDuration)
GAME_REGISTER_CALL(RpcMotionRestart)
GAME_REGISTER_CALL(RpcMotionSetBlend)

NavMotion::NavMotion() = default;

NavMotion::~NavMotion() { anchor.set(nullptr); }

// The base tick runs first, then the kind's own step moves the pose, and only then is the anchor's
// frame cached, so the cache always holds this tick's frame.
void NavMotion::tick(double time, double dt) {
    QelBase::tick(time, dt);
    step(time, dt);
    if (anchor) cacheAnchor();
    // The blend weight rises by blendSpeed per second and stops at 1, and only while a blend style
    // is set. For example, with speed 2 and dt 0.1 it goes 0, 0.2, 0.4, and reaches 1.0 after five
    // ticks.
    if (blendStyle != 0) blendWeight = static_cast<float>(std::min(1.0, blendWeight + static_cast<double>(blendSpeed) * dt));
    // A negative duration (the default of -1) means no time limit. With duration 0.5 and ticks of
    // 0.2, elapsed reaches 0.4 and then 0.6, so the motion finishes on the third tick.
    if (duration >= 0.0) {
        elapsed += dt;
        if (elapsed >= duration) finished = 1;
    }
}

// The base pose update and begin do nothing; each motion kind overrides the ones it needs.
void NavMotion::step(double, double) {}
void NavMotion::local_begin(GameObject*, Vector, float, float) {}

// This dereferences the anchor without a check, so callers first make sure it is set. The stored
// matrix and angle let getPosition and getAngle keep the anchor's last frame once the link is
// empty.
void NavMotion::cacheAnchor() {
    GameObject* a = anchor.get();
    anchorCached = 1;
    anchorMatrix = a->Xform;
    Navigator* nav = Navigator::of(a);
    anchorAngle = nav ? nav->displayAngle : 0.0f;
}

// The local point is pos.x, pos.y plus the depth from z. It goes through the live anchor's
// transform, or else the cached matrix, or else it is used as the world position.
Vector NavMotion::getPosition() {
    const Vector local(pos.x, pos.y, z);
    if (GameObject* a = anchor.get()) return a->local2world(local);
    if (anchorCached) return transformPoint(local, anchorMatrix);
    return local;
}

// The anchor's navigator display angle is added on top of the motion's angle; an anchor without a
// navigator adds nothing.
float NavMotion::getAngle() {
    if (GameObject* a = anchor.get()) {
        Navigator* nav = Navigator::of(a);
        return angle + (nav ? nav->displayAngle : 0.0f);
    }
    if (anchorCached) return angle + anchorAngle;
    return angle;
}

GameObject* NavMotion::getOwner() const { return navigator ? navigator->owner : nullptr; }

// Fields are read and written in the same order. Only x and y of the position go out, so a reader
// always ends up with depth 0.
void NavMotion::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    Vector xy(pos.x, pos.y, 0.0f);
    packet->doVector2(&xy);
    packet->doFloat16(&angle);
    anchor.netSerialize(packet);
    QelBase* nav = navigator;
    packet->doPointer2(&nav);
    packet->doVarint(&blendStyle);
    // When reading, a blend style outside 0..17 marks the packet broken.
    gamecall::checkStyle(packet, blendStyle, 17);
    packet->doFloat16(&blendSpeed);
    packet->doFloat16(&blendWeight);
    packet->doDouble16(&duration);
    packet->doDouble16(&elapsed);
    if (packet->isReading()) {
        pos = Vector(xy.x, xy.y, 0.0f);
        z = 0.0f;
        // If the received pointer is not a Navigator, the dynamic_cast leaves the navigator null.
        navigator = dynamic_cast<Navigator*>(nav);
    }
}

// The depth arrives in xy.z. On a receiving peer Point2 has already set it to 0.
void NavMotion::local_beginCall(Vector xy, float startAngle, GameObject* startAnchor) {
    local_begin(startAnchor, Vector(xy.x, xy.y, 0.0f), xy.z, startAngle);
}

void NavMotion::local_setAnchor(GameObject* newAnchor) {
    anchor.set(newAnchor);
    // The new anchor's frame is cached at once. Clearing the anchor also drops the cache, so the
    // pose becomes plain world coordinates.
    if (newAnchor) cacheAnchor();
    else anchorCached = 0;
}

void NavMotion::local_restart() {
    finished = 0;
    needsBegin = 1;
    elapsed = 0.0;
    // With a blend style set, the weight restarts at 0 and tick ramps it up again; without one,
    // the full weight applies at once.
    blendWeight = blendStyle != 0 ? 0.0f : 1.0f;
}

void NavMotion::local_setBlend(int32_t style, float speed) {
    blendStyle = style;
    blendSpeed = speed;
    // The weight restarts at 0, and tick raises it only while a style other than 0 is set.
    blendWeight = 0.0f;
}

// The depth rides in the position's z: it stays with the sender and reaches a receiver as 0.
void NavMotion::begin(GameObject* startAnchor, Vector xy, float depth, float startAngle) {
    // The depth is packed into the point's z because Point2 sends only x and y.
    RpcMotionBegin::send(this, Vector(xy.x, xy.y, depth), startAngle, startAnchor);
}
// Each setter goes through its call instead of writing the field; the state is changed by the
// matching local_ handler.
void NavMotion::setNavigator(Navigator* nav) { RpcMotionSetNavigator::send(this, nav); }
void NavMotion::setAnchor(GameObject* newAnchor) { RpcMotionSetAnchor::send(this, newAnchor); }
void NavMotion::setDuration(double seconds) { RpcMotionSetDuration::send(this, seconds); }
void NavMotion::restart() { RpcMotionRestart::send(this); }
void NavMotion::setBlend(int32_t style, float speed) { RpcMotionSetBlend::send(this, style, speed); }
