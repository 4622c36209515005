// BulletElectricityArcC: its crackle, texture and proportions.
#include "BulletElectricityArcC.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletElectricityArcC, L"_ee862d9d", 0xee862d9d, BulletElectricityArcB::staticClass(),
                    (qelFactory<BulletElectricityArcC, BasicLink>))

BulletElectricityArcC::BulletElectricityArcC() {
    // Runs after BulletElectricityArcB's constructor, so each assignment below replaces the base's
    // value for this kind only, and any field not set here keeps the base's value.
    sound = ClientEffects::sound(L"beam2b");
    pRefQuad = ClientEffects::quad(L"electroBeam1:1");
    endTaper = 0.75f;
    scrollSpeed = 4.0f;
    length = 1600.0f;
    thickness = 3.0f;
    arcScale = 2.0f;
}
