// GroupMultiplicity: an enemy group that lets all its members out at once and splits each dead one
// into several smaller enemies that fly off to random points: a super chick into infini-chicks,
// those into boss chicks, those into astronauts, astronauts into chickens, chickens into chicks.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"
#include "ObjectLinkOf.h"

class RuntimeClass;

class GroupMultiplicity : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    // One row of the split table: what a dead member of `deadKind` becomes.
    struct Split {
        RuntimeClass* (*deadKind)();
        RuntimeClass* (*spawnedKind)();
        int32_t count;
        int32_t orientationMode;   // -1: the navigator's defaults stay
        int32_t loop;
        float startTangent;
        bool bEase;                // ease style 3 on the entry curve
        bool bRandomPoint;         // a random-point motion after the curve
    };
    static const Split* findSplit(RuntimeClass* deadClass);
    // The start direction of copy i of n.
    static float splitAngle(int32_t i, int32_t count);

    GroupMultiplicity();
    ~GroupMultiplicity() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void addMember(Enemy* member) override;
    void server_notifyChildDeath(Enemy* member) override;
    void local_construct() override;

    void construct();
    void sendAddMember(Enemy* member) override;
    void local_addMemberCall(Enemy* member) { addMember(member); }

    ObjectLinkOf<QelBase> waitingList{this};
    int32_t bossChickCopies = 0;

private:
    void spawnSplit(const Split& split, int32_t i, Vector at, float depth);
};
