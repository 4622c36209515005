// EggCannonSprite: skin 0 of the cannon's picture at a fixed size.
#include "EggCannonSprite.h"

#include "BossEggCannon.h"

QEL_IMPLEMENT_CLASS(EggCannonSprite, L"_93686fa1", 0x93686fa1, Renderable::staticClass(),
                    (qelFactory<EggCannonSprite, BasicLink>))

EggCannonSprite::EggCannonSprite() {
    pSkin = BossEggCannon::cannonSkin(BossEggCannon::SKIN_BACKDROP);
    // Its own size, whatever the zoom: the backdrop is not scaled with the body.
    scale = Vector(3.0f, 3.0f, 3.0f);
    updateVisuals();
}

void EggCannonSprite::tick(double, double) {}
