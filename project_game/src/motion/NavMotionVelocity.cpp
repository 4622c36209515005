// NavMotionVelocity: the flight and the server's off-screen removal of the owner.
#include "NavMotionVelocity.h"

#include <cmath>

#include "GameController.h"
#include "GameObject.h"
#include "MotionWire.h"
#include "Packet.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(NavMotionVelocity, L"_e0b1b0de", 0xe0b1b0de, NavMotion::staticClass(),
                    (qelFactory<NavMotionVelocity, BasicLink>))

using RpcVelocitySetVelocity = GameCall<0x82ab5146, 3, &NavMotionVelocity::local_setVelocityCall, gamecall::Point2,
                                        gamecall::Bool>;
using RpcVelocityBegin = GameCall<0x8732e452, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                  gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcVelocitySetVelocity)
GAME_REGISTER_CALL(RpcVelocityBegin)

void NavMotionVelocity::local_begin(GameObject*, Vector xy, float depth, float) {
    pos = Vector(xy.x, xy.y, 0.0f);
    z = depth;
    // Only the x and y of the velocity set the heading, so the owner faces its direction of
    // travel. A zero velocity gives atan2(0, 0) = 0.
    angle = std::atan2(velocity.y, velocity.x);
}

bool NavMotionVelocity::isLeaving(Vector p, Vector v, float left, float top, float right, float bottom) {
    // Leaving needs two things: being outside a side, and a velocity that does not point back in.
    // Example: x > right with vx = 0 counts, while x > right with vx < 0 does not, since the
    // object is still coming in.
    return (p.x > right && v.x >= 0.0f) || (p.x < left && v.x <= 0.0f) || (p.y > top && v.y >= 0.0f) ||
           (p.y < bottom && v.y <= 0.0f);
}

void NavMotionVelocity::step(double, double dt) {
    // The position grows linearly: each component moves by velocity times the frame's dt.
    const float step = static_cast<float>(dt);
    pos.x += velocity.x * step;
    pos.y += velocity.y * step;
    z += velocity.z * step;
    // The flight itself runs on every peer; only the removal below depends on the flag, a role and
    // the server.
    if (!removeOffscreen) return;
    // Only where a game runs: the controller's playfield is the role's.
    if (!THEROLE) return;
    serverOnly([&] {
        GameObject* owner = getOwner();
        GameController* gc = GameController::find();
        // An owner that is already marked, or still visible, is left alone; only an unseen owner
        // can be removed.
        if (!owner || !gc || owner->bMarkedForDeletion || owner->isVisible()) return;
        const PlayRect r = gc->playfieldRect;
        if (isLeaving(pos, velocity, r.left, r.top, r.right, r.bottom)) owner->bMarkedForDeletion = 1;
    });
}

void NavMotionVelocity::local_setVelocity(bool offscreenRemoval, Vector vxy, float vz) {
    velocity = Vector(vxy.x, vxy.y, vz);
    removeOffscreen = offscreenRemoval ? 1 : 0;
}

void NavMotionVelocity::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    // Only x and y go on the wire. A reader replaces its velocity with this vector, so its z there
    // is 0.
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = v;
    bool flag = removeOffscreen != 0;
    packet->doBool(&flag);
    removeOffscreen = flag ? 1 : 0;
}

void NavMotionVelocity::setVelocity(bool offscreenRemoval, Vector vxy, float vz) {
    // vz rides in the z of the point; local_setVelocityCall unpacks it again.
    RpcVelocitySetVelocity::send(this, Vector(vxy.x, vxy.y, vz), offscreenRemoval);
}
