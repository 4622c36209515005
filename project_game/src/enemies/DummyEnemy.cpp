// DummyEnemy: the navigator's pose as its own; magenta under the enemy debug view.
#include "DummyEnemy.h"

#include "Navigator.h"
#include "Qel.h"

QEL_IMPLEMENT_CLASS(DummyEnemy, L"_051088cc", 0x051088cc, Enemy::staticClass(), (qelFactory<DummyEnemy, BasicLink>))

DummyEnemy::DummyEnemy() {
    // Left out of the statistics and not essential, so waves neither count it nor wait for it.
    bStatistics = false;
    bEssential = false;
    // The colour changes only when the engine's debug level has the 0x100 bit set.
    if (theEngine && (theEngine->debugLevel & 0x100)) color = 0xffff00ffu;
}

void DummyEnemy::tick(double total, double dt) {
    if (Navigator* nav = navigator.get()) {
        nav->tick(total, dt);
        position = Vector(nav->pos.x, nav->pos.y, nav->z);
        updateVisuals();
        // In orientation mode 6 the rotation is left as it is. Any other mode copies the
        // navigator's display angle.
        if (nav->orientationMode != 6) {
            rotation.z = nav->displayAngle;
            updateVisuals();
        }
    }
    Enemy::tick(total, dt);
}
