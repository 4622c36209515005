// GroupDelay: parking, the timed releases and the wave-open count of its waiting members.
#include "GroupDelay.h"

#include "GameCall.h"
#include "GameController.h"
#include "MotionWire.h"
#include "Qel.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(GroupDelay, L"_a78b27bc", 0xa78b27bc, EnemyGroup::staticClass(), (qelFactory<GroupDelay, BasicLink>))

using RpcDelayConstruct = GameCall<0xf4410524, 3, &GroupDelay::local_constructCall, gamecall::Double16,
                                   gamecall::Double16, gamecall::Double16>;
using RpcDelayAddMember = GameCall<0x3d31c16d, 3, &GroupDelay::local_addMemberCall, gamecall::Pointer<Enemy>>;
using RpcDelaySetDormant = GameCall<0x8c19f080, 3, &GroupDelay::local_setDormantCall, gamecall::Bool>;
GAME_REGISTER_CALL(RpcDelayConstruct)
GAME_REGISTER_CALL(RpcDelayAddMember)
GAME_REGISTER_CALL(RpcDelaySetDormant)

GroupDelay::GroupDelay() = default;

// The link is cleared before the list is destroyed, so it never points at a freed list while the
// parked members go with it.
GroupDelay::~GroupDelay() {
    // Members still parked go with their list.
    if (QelBase* list = waitingList.get()) {
        waitingList.set(nullptr);
        list->destroy();
    }
}

void GroupDelay::construct(double initialDelay, double newMinGap, double newMaxGap) {
    RpcDelayConstruct::send(this, initialDelay, newMinGap, newMaxGap);
}
void GroupDelay::sendAddMember(Enemy* member) { RpcDelayAddMember::send(this, member); }
void GroupDelay::sendSetDormant(bool flag) { RpcDelaySetDormant::send(this, flag); }

// Creates the waiting list that addMember parks members in; the initial delay is the countdown to
// the first release.
void GroupDelay::local_construct(double initialDelay, double newMinGap, double newMaxGap) {
    Enemy::local_construct();
    waitingList.set(registerNew(new QelBase(), __func__, __FILE__, __LINE__));
    releaseCountdown = initialDelay;
    minGap = newMinGap;
    maxGap = newMaxGap;
}

// Parked members count as well, so the group is not empty while anyone waits.
bool GroupDelay::isEmpty() { return isEmptyWithParked(waitingList.get()); }

void GroupDelay::addMember(Enemy* member) { parkMember(waitingList.get(), member); }

// Parked members take the same dormancy as the active ones.
void GroupDelay::local_setDormant(bool flag) {
    EnemyGroup::local_setDormant(flag);
    setParkedDormant(waitingList.get(), flag);
}

// The essentialCount step runs wherever tick runs, not only on the server, and keeps the wave open
// while a member waits. On the server, when the countdown runs out, members leave the list, wake
// and join the group one at a time.
void GroupDelay::tick(double total, double dt) {
    QelBase* list = waitingList.get();
    GameController* gc = GameController::find();
    if (gc && list && list->firstChild) gc->essentialCount += 1;
    serverOnly([&] {
        releaseCountdown -= dt;
        if (releaseCountdown > 0.0 || !list) return;
        while (list->firstChild) {
            Enemy* member = static_cast<Enemy*>(list->firstChild);
            QelBase::rpcRemoveChild(list, member);
            member->setDormant(false);
            QelBase::rpcAddChild(this, member);
            releases += 1;
            // Each release draws the next gap: minGap 1, maxGap 3 and r = 0.5 give 2 seconds. A
            // gap of zero or less releases the next member in the same tick, so gaps of 0 let
            // everyone out at once.
            const float r = static_cast<float>(nextRandom()) / 65536.0f;
            releaseCountdown = gapFor(minGap, maxGap, r);
            if (releaseCountdown > 0.0) break;
        }
    });
    EnemyGroup::tick(total, dt);
}

// The waiting list is replicated as a pointer, and a reader adopts the received one.
void GroupDelay::netSerializeChildren(Packet* packet) {
    EnemyGroup::netSerializeChildren(packet);
    QelBase* list = waitingList.get();
    packet->doPointer2(&list);
    if (packet->isReading()) waitingList.set(list);
}
