// BulletTaperElectro: its sound, texture and proportions.
#include "BulletTaperElectro.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletTaperElectro, L"_9464c3ff", 0x9464c3ff, BulletTaper::staticClass(), (qelFactory<BulletTaperElectro, BasicLink>))

BulletTaperElectro::BulletTaperElectro() {
    sound = ClientEffects::sound(L"beam3");
    pRefQuad = ClientEffects::quad(L"electroBeam1:2");
    // Twice the blue and gold near width.
    startWidth = 32.0f;
    scrollSpeed = 1024.0f;
    pitch = 0.5f;
    // tick divides the mesh sizes by this scale of 2, so the startWidth of 32 still spans 32
    // units.
    beamScale = 2.0f;
}
