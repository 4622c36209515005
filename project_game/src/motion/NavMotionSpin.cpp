// NavMotionSpin: the turn, wrapped into one turn, and the correction every hundredth network tick.
#include "NavMotionSpin.h"

#include <cmath>

#include "GameCallTaking.h"
#include "MotionWire.h"
#include "NetRole.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(NavMotionSpin, L"_459503f4", 0x459503f4, NavMotion::staticClass(),
                    (qelFactory<NavMotionSpin, BasicLink>))

using RpcSpinSetSpinSpeed = GameCall<0x4b174adc, 3, &NavMotionSpin::local_setSpinSpeed, gamecall::Float16>;
using RpcSpinSyncAngle = GameCall<0x3aea0894, 2, &NavMotionSpin::local_syncAngle, gamecall::Float16>;
using RpcSpinBegin = GameCall<0xd57213e8, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                              gamecall::Pointer<GameObject>>;
GAME_REGISTER_CALL(RpcSpinSetSpinSpeed)
GAME_REGISTER_CALL(RpcSpinSyncAngle)
GAME_REGISTER_CALL(RpcSpinBegin)

void NavMotionSpin::local_begin(GameObject*, Vector xy, float depth, float startAngle) {
    pos = Vector(xy.x, xy.y, 0.0f);
    z = depth;
    angle = startAngle;
}

void NavMotionSpin::step(double, double dt) {
    // The correction goes before this frame's turn: a client runs it where its walk reached when
    // the server sent it, which is before its own step of this motion, never after.
    NetRole* role = THEROLE;
    if (role && role->isServer() && role->bNetworkFrame && role->networkFrameCount % 100 == 0)
        serverOnly([&] { syncAngle(); });
    float a = static_cast<float>(static_cast<double>(angle) + static_cast<double>(spinSpeed) * dt);
    a = std::fmod(a, 6.2831855f);
    if (a < 0.0f) a += 6.2831855f;
    angle = a;
}

void NavMotionSpin::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    packet->doFloat16(&spinSpeed);
}

void NavMotionSpin::setSpinSpeed(float speed) { RpcSpinSetSpinSpeed::send(this, speed); }
// The clients overwrite their angle with the half float that arrives; the server turns on from it
// too, so that no peer's wheel is a rounding ahead of another's.
void NavMotionSpin::syncAngle() { gamecall::sendTaking<RpcSpinSyncAngle>(this, angle); }
