// NavMotionRemove: the owner marked for deletion by the authority.
#include "NavMotionRemove.h"

#include "GameObject.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(NavMotionRemove, L"_5f0520b1", 0x5f0520b1, NavMotion::staticClass(),
                    (qelFactory<NavMotionRemove, BasicLink>))

void NavMotionRemove::step(double, double) {
    serverOnly([&] {
        if (GameObject* owner = getOwner()) owner->bMarkedForDeletion = 1;
    });
}
