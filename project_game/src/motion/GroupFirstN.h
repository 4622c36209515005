// GroupFirstN: an enemy group that keeps at most N members active and lets the next parked one in
// whenever an active one is gone. Waiting members keep the wave open; it never gives the in-order
// kill bonus.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"
#include "ObjectLinkOf.h"

class GroupFirstN : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    GroupFirstN();
    ~GroupFirstN() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    bool isEmpty() override;
    void addMember(Enemy* member) override;
    void local_setDormant(bool flag) override;
    virtual void local_construct(int32_t newMaxActive);
    using Enemy::local_construct;

    void construct(int32_t newMaxActive);
    void sendAddMember(Enemy* member) override;
    void sendSetDormant(bool flag);
    void local_constructCall(int32_t newMaxActive) { local_construct(newMaxActive); }
    void local_addMemberCall(Enemy* member) { addMember(member); }
    void local_setDormantCall(bool flag) { local_setDormant(flag); }

    ObjectLinkOf<QelBase> waitingList{this};
    int32_t maxActive = 0;
};
