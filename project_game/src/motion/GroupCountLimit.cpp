// GroupCountLimit: counting member deaths and ending the rest once the limit is reached.
#include "GroupCountLimit.h"

#include "GameCall.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(GroupCountLimit, L"_c52aa418", 0xc52aa418, EnemyGroup::staticClass(),
                    (qelFactory<GroupCountLimit, BasicLink>))

using RpcCountLimitSetLimit = GameCall<0x09915a80, 3, &GroupCountLimit::local_setLimit, gamecall::Int>;
GAME_REGISTER_CALL(RpcCountLimitSetLimit)

GroupCountLimit::GroupCountLimit() { bOrderBonus = false; }

// Sent as a remote call. local_setLimit also performs the base construction, so it doubles as the
// group's construct step.
void GroupCountLimit::setLimit(int32_t newLimit) { RpcCountLimitSetLimit::send(this, newLimit); }

void GroupCountLimit::local_setLimit(int32_t newLimit) {
    Enemy::local_construct();
    limit = newLimit;
}

// Each member death adds one after the base group has handled it.
void GroupCountLimit::server_notifyChildDeath(Enemy* member) {
    EnemyGroup::server_notifyChildDeath(member);
    deaths += 1;
}

// Checked on every server tick, so once deaths reach the limit, any member active then or later is
// killed with no killer. With a limit of 3, the rest end on the tick after the third death.
void GroupCountLimit::tick(double total, double dt) {
    serverOnly([&] {
        if (deaths < limit) return;
        forEachMember([&](Enemy* member) {
            if (member->isActive()) member->die(nullptr);
        });
    });
    EnemyGroup::tick(total, dt);
}

// Limit and death count travel with the group, after the base fields.
void GroupCountLimit::netSerializeChildren(Packet* packet) {
    EnemyGroup::netSerializeChildren(packet);
    packet->doInt(&limit);
    packet->doInt(&deaths);
}
