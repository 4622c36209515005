// GroupDelay: an enemy group that parks its members and lets them out one at a time after random
// gaps. While any member still waits the wave is kept open. The server decides every release.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"
#include "ObjectLinkOf.h"

class GroupDelay : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    GroupDelay();
    ~GroupDelay() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    bool isEmpty() override;
    void addMember(Enemy* member) override;
    void local_setDormant(bool flag) override;
    virtual void local_construct(double initialDelay, double newMinGap, double newMaxGap);
    using Enemy::local_construct;

    // The next gap for a uniform draw r in [0, 1), in single precision as the releases use it.
    static double gapFor(double minGap, double maxGap, float r) {
        const float lo = static_cast<float>(minGap), hi = static_cast<float>(maxGap);
        return static_cast<double>(lo + (hi - lo) * r);
    }

    // The remote calls (flags 3); the dormancy call has no caller (groups sleep through the
    // game object's own call) but is part of the protocol.
    void construct(double initialDelay, double newMinGap, double newMaxGap);
    void sendAddMember(Enemy* member) override;
    void sendSetDormant(bool flag);
    void local_constructCall(double initialDelay, double newMinGap, double newMaxGap) {
        local_construct(initialDelay, newMinGap, newMaxGap);
    }
    void local_addMemberCall(Enemy* member) { addMember(member); }
    void local_setDormantCall(bool flag) { local_setDormant(flag); }

    ObjectLinkOf<QelBase> waitingList{this};
    double releaseCountdown = 0.0;
    double minGap = 0.0;
    double maxGap = 0.0;
    int32_t releases = 0;   // members this peer saw released (server)
};
