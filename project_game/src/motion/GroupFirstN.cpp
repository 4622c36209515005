// GroupFirstN: parking, keeping N members in play, and the wave-open count of the waiting ones.
#include "GroupFirstN.h"

#include "GameCall.h"
#include "GameController.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(GroupFirstN, L"_9de66903", 0x9de66903, EnemyGroup::staticClass(),
                    (qelFactory<GroupFirstN, BasicLink>))

using RpcFirstNConstruct = GameCall<0x2d5d97ab, 3, &GroupFirstN::local_constructCall, gamecall::Int>;
using RpcFirstNAddMember = GameCall<0x53e20054, 3, &GroupFirstN::local_addMemberCall, gamecall::Pointer<Enemy>>;
using RpcFirstNSetDormant = GameCall<0xe8c8d3e7, 3, &GroupFirstN::local_setDormantCall, gamecall::Bool>;
GAME_REGISTER_CALL(RpcFirstNConstruct)
GAME_REGISTER_CALL(RpcFirstNAddMember)
GAME_REGISTER_CALL(RpcFirstNSetDormant)

GroupFirstN::GroupFirstN() { bOrderBonus = false; }

// Clears the link before destroying the list, which takes any parked members with it.
GroupFirstN::~GroupFirstN() {
    if (QelBase* list = waitingList.get()) {
        waitingList.set(nullptr);
        list->destroy();
    }
}

void GroupFirstN::construct(int32_t newMaxActive) { RpcFirstNConstruct::send(this, newMaxActive); }
void GroupFirstN::sendAddMember(Enemy* member) { RpcFirstNAddMember::send(this, member); }
void GroupFirstN::sendSetDormant(bool flag) { RpcFirstNSetDormant::send(this, flag); }

// Creates the waiting list and sets how many members may be in play at once.
void GroupFirstN::local_construct(int32_t newMaxActive) {
    Enemy::local_construct();
    waitingList.set(registerNew(new QelBase(), __func__, __FILE__, __LINE__));
    maxActive = newMaxActive;
}

// True only when both the active members and the parked ones are gone.
bool GroupFirstN::isEmpty() { return isEmptyWithParked(waitingList.get()); }

// Members are parked, not added, until tick lets them in.
void GroupFirstN::addMember(Enemy* member) { parkMember(waitingList.get(), member); }

// Parked members take the same dormancy as the active ones.
void GroupFirstN::local_setDormant(bool flag) {
    EnemyGroup::local_setDormant(flag);
    setParkedDormant(waitingList.get(), flag);
}

// The wave is kept open while members wait, wherever tick runs. The server then moves parked
// members into the group until countMembers reaches maxActive: with maxActive 3, one member in
// play and five parked, two come in this tick.
void GroupFirstN::tick(double total, double dt) {
    QelBase* list = waitingList.get();
    GameController* gc = GameController::find();
    if (gc && list && list->firstChild) gc->essentialCount += 1;
    serverOnly([&] {
        // Every child counts, a member marked dead this tick too: its replacement comes next tick.
        while (list && countMembers() < maxActive && list->firstChild) {
            Enemy* member = static_cast<Enemy*>(list->firstChild);
            QelBase::rpcRemoveChild(list, member);
            member->setDormant(false);
            QelBase::rpcAddChild(this, member);
        }
    });
    EnemyGroup::tick(total, dt);
}

// Replicates the waiting list pointer, and a reader takes the received list.
void GroupFirstN::netSerializeChildren(Packet* packet) {
    EnemyGroup::netSerializeChildren(packet);
    QelBase* list = waitingList.get();
    packet->doPointer2(&list);
    if (packet->isReading()) waitingList.set(list);
}
