// NavMotionAttack: the start pose and the one attack per begin.
#include "NavMotionAttack.h"

#include "Enemy.h"
#include "MotionWire.h"
#include "Packet.h"
#include "RoleBlocks.h"

// NavMotionAttack's class entry, with NavMotion as its parent.
QEL_IMPLEMENT_CLASS(NavMotionAttack, L"_1e47c99d", 0x1e47c99d, NavMotion::staticClass(),
                    (qelFactory<NavMotionAttack, BasicLink>))

using RpcAttackSetAttackType = GameCall<0x8bf7f7c5, 3, &NavMotionAttack::local_setAttackType, gamecall::Varint>;
using RpcAttackBegin = GameCall<0x978199d1, 3, &NavMotion::local_beginCall, gamecall::Point2, gamecall::Float16,
                                gamecall::Pointer<GameObject>>;
// This kind has its own begin call id but the same argument forms and the same
// NavMotion::local_beginCall handler.
GAME_REGISTER_CALL(RpcAttackSetAttackType)
GAME_REGISTER_CALL(RpcAttackBegin)

void NavMotionAttack::local_begin(GameObject*, Vector xy, float depth, float startAngle) {
    // The start pose is held as it is; the depth comes into z.
    pos = Vector(xy.x, xy.y, 0.0f);
    z = depth;
    angle = startAngle;
    // Only the server triggers the owner's attack, so each begin gives one attack rather than one
    // per peer. An owner that is not an Enemy does not attack.
    serverOnly([&] {
        if (Enemy* owner = dynamic_cast<Enemy*>(getOwner())) owner->attack(attackKind, pos, z);
    });
}

void NavMotionAttack::netSerializeChildren(Packet* packet) {
    NavMotion::netSerializeChildren(packet);
    // The attack kind follows the base fields, in the same order for reading and writing.
    packet->doVarint(&attackKind);
}

void NavMotionAttack::setAttackType(int32_t kind) { RpcAttackSetAttackType::send(this, kind); }
