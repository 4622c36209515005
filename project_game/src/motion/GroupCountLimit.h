// GroupCountLimit: an enemy group whose members are all active at once; once a set number of them
// has died, the server kills the rest with no killer, so nobody scores for them. It never gives
// the in-order kill bonus.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"

class GroupCountLimit : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    GroupCountLimit();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void server_notifyChildDeath(Enemy* member) override;
    virtual void local_setLimit(int32_t newLimit);

    void setLimit(int32_t newLimit);

    int32_t limit = 0;
    int32_t deaths = 0;
};
