// BulletElectricityArcA: its crackle, texture and proportions.
#include "BulletElectricityArcA.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletElectricityArcA, L"_01dd54e0", 0x01dd54e0, BulletElectricityArc::staticClass(),
                    (qelFactory<BulletElectricityArcA, BasicLink>))

BulletElectricityArcA::BulletElectricityArcA() {
    // These values are read when the arc is launched and when netPostReplicate builds its skin.
    sound = ClientEffects::sound(L"beam2b");
    pRefQuad = ClientEffects::quad(L"electroBeam1:1");
    endTaper = 0.75f;
    scrollSpeed = 4.0f;
    // With arcScale 3, netPostReplicate lays out 2400 divided by 3, 800 units of skin, drawn at
    // triple scale.
    length = 2400.0f;
    thickness = 1.0f;
    arcScale = 3.0f;
}
