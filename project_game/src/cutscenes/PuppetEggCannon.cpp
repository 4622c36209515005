// PuppetEggCannon: shows its frame.
#include "PuppetEggCannon.h"

#include "EffectResources.h"

PuppetEggCannon::PuppetEggCannon(int32_t frame, int32_t kind) : frameIndex(frame) {
    if (kind == 1) texture = EffectResources::texture(L"bossEggCannon");
    else if (kind == 0) texture = EffectResources::texture(L"eggCannonCutscene");
    tick(0.0, 0.0);
}

void PuppetEggCannon::tick(double, double) {
    if (frameIndex == 0 || frameIndex == 1) pSkin = EffectResources::frame(texture, frameIndex);
    updateVisuals();   // scripts move it by its fields
}
