// BulletTaperRings: its sound, texture and proportions.
#include "BulletTaperRings.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletTaperRings, L"_40a82987", 0x40a82987, BulletTaper::staticClass(), (qelFactory<BulletTaperRings, BasicLink>))

BulletTaperRings::BulletTaperRings() {
    sound = ClientEffects::sound(L"beam3");
    pRefQuad = ClientEffects::quad(L"taperBeamRings:0");
    // A near width of 0, so the wedge opens from a point.
    startWidth = 0.0f;
    // Scrolls far slower than the 1024 of the other beams, so the rings drift.
    scrollSpeed = 192.0f;
    pitch = 1.0f;
    beamScale = 2.0f;
}
