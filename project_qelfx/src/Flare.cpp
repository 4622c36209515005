// Flare: the skin choice by size and the flickering shrink.
#include "Flare.h"

#include <algorithm>

#include "BurstFan.h"
#include "Texture.h"

Flare::Flare(UColor colour, int32_t frame, float x, float y, float z, float size_, double rate_)
    : size(size_), rate(rate_) {
    Skin* skin = nullptr;
    // Sizes up to 2 take a frame of the small sheet, with the frame clamped into the sheet's
    // range.
    if (size <= 2.0f) {
        Texture* sheet = BurstFan::findTexture(L"flareSmall");
        if (sheet && !sheet->skins.empty())
            skin = sheet->skins[static_cast<size_t>(std::clamp<int32_t>(frame, 0, static_cast<int32_t>(sheet->skins.size()) - 1))];
    } else {
        skin = BurstFan::findSkin(L"flareBig:0");
        // The big flare art is drawn at half the requested size.
        size /= 2.0f;
    }
    color = colour;
    const Vector at(x, y, z);
    setTransform(skin, &at, nullptr, nullptr, nullptr);
}

void Flare::tick(double, double dt) {
    // A rate that never ends the flare would keep it forever.
    if (!BurstFan::isLifeRate(rate)) {
        bMarkedForDeletion = 1;
        return;
    }
    progress = static_cast<float>(progress + dt * rate);
    // The flicker is a random factor in [0.75, 1.25).
    const float flicker = 0.75f + 0.5f * BurstFan::roll01();
    // The scale shrinks linearly with progress; a size of 2 at progress 0.5 with a flicker of 1
    // gives 1.
    setScaleXY(size * (1.0f - std::clamp(progress, 0.0f, 1.0f)) * flicker);
    // The flare is marked only once progress passes 1, so its final frame draws at scale 0.
    if (progress > 1.0f) bMarkedForDeletion = 1;
}
