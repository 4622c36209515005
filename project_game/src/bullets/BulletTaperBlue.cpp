// BulletTaperBlue: its sound, texture and proportions.
#include "BulletTaperBlue.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletTaperBlue, L"_20f49e2c", 0x20f49e2c, BulletTaper::staticClass(), (qelFactory<BulletTaperBlue, BasicLink>))

BulletTaperBlue::BulletTaperBlue() {
    sound = ClientEffects::sound(L"beam2a");
    pRefQuad = ClientEffects::quad(L"taperBeamBlue:0");
    // The near-end width; the far end adds sin of the wedge angle times the playfield diagonal.
    startWidth = 16.0f;
    scrollSpeed = 1024.0f;
    // A pitch of 2 for the high sound, twice the gold beam's.
    pitch = 2.0f;
    beamScale = 1.0f;
}
