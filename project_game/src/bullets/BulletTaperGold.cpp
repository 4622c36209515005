// BulletTaperGold: its sound, texture and proportions.
#include "BulletTaperGold.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletTaperGold, L"_20f767aa", 0x20f767aa, BulletTaper::staticClass(), (qelFactory<BulletTaperGold, BasicLink>))

BulletTaperGold::BulletTaperGold() {
    sound = ClientEffects::sound(L"beam1");
    // Same width, scroll and scale as the blue beam; only the sound, texture and pitch differ.
    pRefQuad = ClientEffects::quad(L"taperBeamGold:0");
    startWidth = 16.0f;
    scrollSpeed = 1024.0f;
    pitch = 1.0f;
    beamScale = 1.0f;
}
