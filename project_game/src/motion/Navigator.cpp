// Navigator: the queue of motions, the blend between two of them, loops, jumps and the pose.
#include "Navigator.h"

#include <cmath>

#include "Enemy.h"
#include "ErrorManager.h"
#include "GameObject.h"
#include "MotionWire.h"
#include "NavMotion.h"
#include "NavMotionPoint.h"
#include "NetRole.h"
#include "Packet.h"
#include "QelMath.h"
#include "QelNetwork.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(Navigator, L"_7aa0cb6b", 0x7aa0cb6b, QelBase::staticClass(), (qelFactory<Navigator, BasicLink>))

using RpcNavSetOwner = GameCall<0x98e01313, 3, &Navigator::local_setOwner, gamecall::Pointer<GameObject>>;
using RpcNavClearMotions = GameCall<0xee385d80, 3, &Navigator::local_clearMotions>;
using RpcNavJumpTo = GameCall<0x42073fad, 3, &Navigator::local_jumpToCall, gamecall::Point2, gamecall::Float16,
                              gamecall::Pointer<GameObject>>;
using RpcNavSetLoop = GameCall<0xb32cc7d9, 3, &Navigator::local_setLoop, gamecall::Varint>;
using RpcNavSetOrientationMode = GameCall<0x1378ca46, 3, &Navigator::local_setOrientationMode, gamecall::Varint>;
using RpcNavSetCurrentMotion = GameCall<0x789b7b31, 3, &Navigator::local_setCurrentMotion, gamecall::Pointer<NavMotion>>;
using RpcNavAddMotion = GameCall<0xf5ee1196, 3, &Navigator::local_addMotion, gamecall::Pointer<NavMotion>>;
using RpcNavSetPreviousMotion = GameCall<0x25ac1621, 3, &Navigator::local_setPreviousMotion, gamecall::Pointer<NavMotion>>;
GAME_REGISTER_CALL(RpcNavSetOwner)
GAME_REGISTER_CALL(RpcNavClearMotions)
GAME_REGISTER_CALL(RpcNavJumpTo)
GAME_REGISTER_CALL(RpcNavSetLoop)
GAME_REGISTER_CALL(RpcNavSetOrientationMode)
GAME_REGISTER_CALL(RpcNavSetCurrentMotion)
GAME_REGISTER_CALL(RpcNavAddMotion)
GAME_REGISTER_CALL(RpcNavSetPreviousMotion)

Navigator::Navigator() = default;

// The current motion is a child and only its link is cleared. The previous motion was taken out of
// the children when it retired, so it is destroyed here, and only while it still holds an id.
Navigator::~Navigator() {
    currentMotion.set(nullptr);
    NavMotion* p = previousMotion.get();
    previousMotion.set(nullptr);
    // An unregistered previous motion is the role's to delete (its teardown clears every id first).
    if (p && p->isValidUID()) p->destroy();
}

// Only enemies carry a navigator; any other object, or null, gives null.
Navigator* Navigator::of(GameObject* object) {
    Enemy* enemy = dynamic_cast<Enemy*>(object);
    return enemy ? enemy->navigator.get() : nullptr;
}

void Navigator::local_setOwner(GameObject* newOwner) { owner = newOwner; }

// Mode 5 takes a quarter turn (π/2) off the heading.
float Navigator::getSpriteAngle() const { return orientationMode == 5 ? displayAngle - 1.5707964f : displayAngle; }

void Navigator::tick(double time, double dt) {
    StateBase::tick(time, dt);
    // The authority advances the queue before the motions tick, so a motion begun here also steps
    // in this same tick.
    serverOnly([&] { advanceQueue(); });
    // The previous motion keeps ticking, and its pose is the starting side of the blend below.
    if (NavMotion* previous = previousMotion.get()) {
        previous->tick(time, dt);
        const Vector p = previous->getPosition();
        pos = Vector(p.x, p.y, 0.0f);
        z = p.z;
        heading = previous->getAngle();
    }
    if (NavMotion* current = currentMotion.get()) {
        current->tick(time, dt);
        const Vector target = current->getPosition();
        // The navigator blends only when the current motion has a blend style and a previous
        // motion exists. The weight comes from the current motion.
        if (current->blendStyle != 0 && previousMotion) {
            const Vector from(pos.x, pos.y, z);
            Vector mixed = from;
            interpolate(mixed, from, target, current->blendStyle, current->blendWeight);
            pos = Vector(mixed.x, mixed.y, 0.0f);
            z = mixed.z;
            // The heading range restarts only on the first tick after a previous motion was set:
            // local_setPreviousMotion raises the flag and the line below lowers it.
            headingBlend.setRange(restartHeadingBlend != 0, heading, current->getAngle());
            heading = headingBlend.valueAt(current->blendWeight);
        } else {
            pos = Vector(target.x, target.y, 0.0f);
            z = target.z;
            heading = current->getAngle();
        }
        restartHeadingBlend = 0;
    }
    updateDisplayAngle();
    // The pose is a step of its own: a state change the server makes after it within its owner's
    // step (that lets a ball go from where it now is) runs on a client after its own pose too.
    markStepDone();
}

void Navigator::advanceQueue() {
    // A finished head leaves the children and becomes the previous motion, the source of the next
    // blend. If the queue is then empty and looping is on, a null previous is sent, and its
    // handler re-queues or destroys the finished motion according to loopCount.
    if (currentMotion && currentMotion->finished) {
        NavMotion* done = currentMotion.get();
        QelBase::rpcRemoveChild(this, done);
        setPreviousMotion(done);
        if (!firstChild && loopCount != 0) setPreviousMotion(nullptr);
    }
    NavMotion* head = static_cast<NavMotion*>(firstChild);
    // The head of the children becomes the current motion; an empty queue makes it null.
    if (head != currentMotion.get()) setCurrentMotion(head);
    NavMotion* current = currentMotion.get();
    // A motion begins once: from the previous motion's anchor and end pose, so it starts where
    // that one stopped, or from the navigator's own pose when there is none.
    if (current && current->needsBegin) {
        if (NavMotion* p = previousMotion.get())
            current->begin(p->anchor.get(), p->pos, p->z, p->angle);
        else
            current->begin(nullptr, pos, z, heading);
        current->needsBegin = 0;
    }
}

void Navigator::updateDisplayAngle() {
    // Modes 1 to 4 tilt by cos(heading) times −0.5, −0.25, −0.125 or −0.0625. Example: heading 0
    // in mode 2 gives −0.25, and heading π/2 gives 0. Unknown modes keep the last angle.
    switch (orientationMode) {
    case 0: displayAngle = 0.0f; break;
    case 1: displayAngle = std::cos(heading) * -0.5f; break;
    case 2: displayAngle = std::cos(heading) * -0.25f; break;
    case 3: displayAngle = std::cos(heading) * -0.125f; break;
    case 4: displayAngle = std::cos(heading) * -0.0625f; break;
    case 5:
    case 6: displayAngle = heading; break;
    default: break;
    }
}

void Navigator::render() {
    if (NavMotion* current = currentMotion.get()) current->render();
}

void Navigator::netSerializeChildren(Packet* packet) {
    // A received state replaces the queue: motions left over from an earlier state leave it, so
    // the same state read twice never doubles the queue.
    if (packet->isReading())
        while (firstChild) remove(firstChild);
    QelBase::netSerializeChildren(packet);
    QelBase* o = owner;
    // Writer and reader must keep this field order. Pointers travel through temporaries and are
    // cast back on reading, so one of the wrong type becomes null.
    packet->doPointer2(&o);
    headingBlend.netSerializeChildren(packet);
    QelBase* previous = previousMotion.get();
    packet->doPointer2(&previous);
    QelBase* current = currentMotion.get();
    packet->doPointer2(&current);
    packet->doVarint(&loopCount);
    packet->doVarint(&orientationMode);
    if (packet->isReading()) {
        owner = dynamic_cast<GameObject*>(o);
        previousMotion.set(dynamic_cast<NavMotion*>(previous));
        currentMotion.set(dynamic_cast<NavMotion*>(current));
    }
}

void Navigator::local_addMotion(NavMotion* motion) {
    // A null motion is ignored; any other joins the children, learns its navigator and is
    // restarted.
    if (!motion) return;
    QelBase::rpcAddChild(this, motion);
    motion->setNavigator(this);
    motion->restart();
}

void Navigator::local_clearMotions() {
    // The children, the current motion among them, are deleted with the call. The previous motion
    // is not a child, so it is destroyed on its own.
    QelBase::rpcDeleteChildren(this);
    currentMotion.set(nullptr);
    if (NavMotion* p = previousMotion.get()) {
        previousMotion.set(nullptr);
        p->destroy();
    }
}

void Navigator::local_setPreviousMotion(NavMotion* motion) {
    if (NavMotion* p = previousMotion.get()) {
        // With loopCount 1 the outgoing previous motion is queued again, so the queue cycles
        // without end. Otherwise it is destroyed, and any nonzero count drops by one while 0 stays
        // 0.
        if (loopCount == 1) {
            addMotion(p);
        } else {
            previousMotion.set(nullptr);
            p->destroy();
            if (loopCount != 0) loopCount -= 1;
        }
    }
    previousMotion.set(motion);
    restartHeadingBlend = 1;
}

void Navigator::local_jumpTo(GameObject* jumpAnchor, Vector xy, float depth, float jumpAngle) {
    // A jump empties the queue and replaces it with a point motion that holds the given pose.
    // Because that point becomes the previous motion, the next motion added begins from it.
    local_clearMotions();
    NavMotionPoint* point = new NavMotionPoint();
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", __func__, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", __func__, __FILE__, __LINE__);
    // The point is registered with the role before any call is sent on it, and constructed on the
    // peers only after its pose is set.
    role->registerObject(point);
    point->setPoint(xy, depth, jumpAngle);
    QelBase::rpcNetConstruct(point);
    QelBase::rpcNetPostConstruct(point);
    point->setAnchor(jumpAnchor);
    setPreviousMotion(point);
}

void Navigator::setOwner(GameObject* newOwner) { RpcNavSetOwner::send(this, newOwner); }
void Navigator::clearMotions() { RpcNavClearMotions::send(this); }
void Navigator::jumpTo(GameObject* jumpAnchor, Vector xy, float depth, float jumpAngle) {
    // The depth rides in the z of the point; local_jumpToCall unpacks it.
    RpcNavJumpTo::send(this, Vector(xy.x, xy.y, depth), jumpAngle, jumpAnchor);
}
void Navigator::setLoop(int32_t n) { RpcNavSetLoop::send(this, n); }
void Navigator::setOrientationMode(int32_t mode) { RpcNavSetOrientationMode::send(this, mode); }
void Navigator::setCurrentMotion(NavMotion* motion) { RpcNavSetCurrentMotion::send(this, motion); }
void Navigator::addMotion(NavMotion* motion) { RpcNavAddMotion::send(this, motion); }
void Navigator::setPreviousMotion(NavMotion* motion) { RpcNavSetPreviousMotion::send(this, motion); }
