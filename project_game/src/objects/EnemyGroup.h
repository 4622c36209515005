// EnemyGroup: an enemy that holds other enemies. Its members are its children, in the order they
// were added; they move with the group's navigator and die one by one. On the server an empty
// group removes itself, paying every player the in-order bonus when the players destroyed at
// least four members each while it was the first. The group kinds that park members and release
// them by rule build on it.
#pragma once

#include <cstdint>

#include "Enemy.h"

class EnemyGroup : public Enemy {
    QEL_DECLARE_CLASS()
public:
    // In-order deaths above this many earn the bonus.
    static constexpr int32_t ORDERBONUSMIN = 4;

    EnemyGroup();

    void tick(double total, double dt) override;
    void local_setDormant(bool flag) override;

    // True when the group has no member (its circle container is a child but no member).
    virtual bool isEmpty();
    virtual void server_notifyChildDeath(Enemy* member);
    virtual void addMember(Enemy* member);

    // The calls (flags 3): addMember on every peer (each group kind sends its own call); the group
    // twin of setDormant (registered only).
    virtual void sendAddMember(Enemy* member);
    void sendSetDormantGroup(bool flag);
    void local_addMemberCall(Enemy* member) { addMember(member); }
    void local_setDormantCall(bool flag) { local_setDormant(flag); }

    // The members: the children but the circle container, in the order they were added; every
    // group kind walks its members through these.
    Enemy* firstMember() const;
    int32_t countMembers() const;
    template <class Visit>
    void forEachMember(Visit visit) {
        walk([&](BasicLink* link) {
            if (link != &collisionCircles) visit(static_cast<Enemy*>(link));
        });
    }

    bool bOrderBonus = true;
    bool bRemoveWhenEmpty = true;
    float angleOffset = 0.0f;
    int32_t inOrderDeaths = 0;
    bool bInOrder = true;

protected:
    // Server: removes an empty group, with the bonus when it was earned.
    void server_removeWhenEmpty();

    // The group kinds that park members until a rule releases them share these: a parked member
    // waits dormant in the list, belongs to the group, and keeps the group from being empty.
    void parkMember(QelBase* list, Enemy* member);
    static void setParkedDormant(QelBase* list, bool flag);
    bool isEmptyWithParked(const QelBase* list) const;
};
