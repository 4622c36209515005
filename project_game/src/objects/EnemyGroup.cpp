// EnemyGroup: members, the in-order count, dormancy passed to the members, and the server's
// removal of an empty group with its bonus.
#include "EnemyGroup.h"
#include "RoleBlocks.h"

#include "GameCall.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"

QEL_IMPLEMENT_CLASS(EnemyGroup, L"_405bf20b", 0x405bf20b, Enemy::staticClass(), (qelFactory<EnemyGroup, BasicLink>))

using RpcAddMember = GameCall<0x504bfbdc, 3, &EnemyGroup::local_addMemberCall, gamecall::Pointer<Enemy>>;
using RpcSetDormantGroup = GameCall<0x25b24b6f, 3, &EnemyGroup::local_setDormantCall, gamecall::Bool>;
GAME_REGISTER_CALL(RpcAddMember)
GAME_REGISTER_CALL(RpcSetDormantGroup)

EnemyGroup::EnemyGroup() {
    // The members count themselves; the group is in no statistic and holds no wave open.
    bStatistics = false;
    bEssential = false;
}

bool EnemyGroup::isEmpty() { return firstMember() == nullptr; }

void EnemyGroup::parkMember(QelBase* list, Enemy* member) {
    if (!member || !list) return;
    if (member->BasicLink::owner) member->BasicLink::owner->remove(member);
    list->addTail(member);
    member->group.set(this);
    member->setDormant(true);
}

void EnemyGroup::setParkedDormant(QelBase* list, bool flag) {
    if (!list) return;
    for (BasicLink* link = list->firstChild; link; link = link->next)
        if (link->isActive()) static_cast<Enemy*>(link)->setDormant(flag);
}

bool EnemyGroup::isEmptyWithParked(const QelBase* list) const {
    return firstMember() == nullptr && (!list || list->firstChild == nullptr);
}

Enemy* EnemyGroup::firstMember() const {
    for (BasicLink* link = firstChild; link; link = link->next)
        if (link != &collisionCircles) return static_cast<Enemy*>(link);
    return nullptr;
}

int32_t EnemyGroup::countMembers() const {
    int32_t n = 0;
    for (BasicLink* link = firstChild; link; link = link->next)
        if (link != &collisionCircles) ++n;
    return n;
}

void EnemyGroup::addMember(Enemy* member) {
    if (!member) return;
    if (member->owner) member->owner->remove(member);
    addChild(member);
    member->group.set(this);
    member->setDormant(bDormant);
}

void EnemyGroup::server_notifyChildDeath(Enemy* member) {
    // A member that died earlier in this frame is still the first child until the group's tick.
    if (firstMember() == member) inOrderDeaths += 1;
    else bInOrder = false;
}

void EnemyGroup::local_setDormant(bool flag) {
    bDormant = flag;
    forEachMember([&](Enemy* member) {
        if (member->isActive()) member->setDormant(flag);
    });
}

void EnemyGroup::tick(double total, double dt) {
    followNavigator(total, dt);
    // In orientation mode 6 the group keeps its own angle. It turns by the navigator's display
    // angle, not its heading: a block in mode 0 keeps its rows level on every step of its path.
    if (Navigator* n = navigator.get(); n && n->orientationMode != 6) {
        rotation.z = n->displayAngle + angleOffset;
        updateVisuals();
    }
    Enemy::tick(total, dt);
    serverOnly([&] { server_removeWhenEmpty(); });
}

void EnemyGroup::server_removeWhenEmpty() {
    if (!bRemoveWhenEmpty || !isEmpty() || bMarkedForDeletion) return;
    if (bOrderBonus && bInOrder && inOrderDeaths >= ORDERBONUSMIN) {
        if (MyRootObject* root = MyRootObject::find())
            root->playerInfoList->walk([&](BasicLink* link) {
                if (link->isActive()) static_cast<PlayerInfo*>(link)->giveBonus(0, inOrderDeaths);
            });
    }
    bMarkedForDeletion = 1;
}

void EnemyGroup::sendAddMember(Enemy* member) { RpcAddMember::send(this, member); }
void EnemyGroup::sendSetDormantGroup(bool flag) { RpcSetDormantGroup::send(this, flag); }
