// MedalItem: one medal of the cabinet: its picture stacked up to three deep by the times it was
// won (a fading silhouette when never won), growing under the pointer, which names it. Also the
// stack's placement that the medal panels share.
#pragma once

#include <cstdint>

#include "SelectableRenderable.h"
#include "TextUtils.h"

class Skin;

class MedalItem : public SelectableRenderable {
public:
    static constexpr int32_t kMedals = 15;
    static constexpr int32_t kMaxPictures = 3;

    MedalItem(int32_t medalIndex, int32_t count, float x, float y, float depth);
    ~MedalItem() override;

    void tick(double total, double dt) override;
    void render() override;
    void updateVisuals() override;

    // Picture d of the stack (0 front): its offset by a quarter q of the picture's radius, its
    // scale and its grey.
    static Vector stackOffset(int32_t d, float q);
    static float stackScale(int32_t d) { return 1.0f - 0.25f * static_cast<float>(d); }
    static UColor stackColour(int32_t d);
    // How many pictures a medal won `count` times shows (one silhouette when never won).
    static int32_t pictureCount(int32_t count) { return count < 1 ? 1 : (count < kMaxPictures ? count : kMaxPictures); }
    // The bounding radius of a picture drawn at scale 1 (0 without one).
    static float pictureRadius(Skin* picture);
    // Skin `medalIndex` of the medal pictures (a tiled group where the sheet is larger than the
    // device's textures), or null.
    static Skin* picture(int32_t medalIndex);
    // The count of medal i in the current profile (entry 1 + i of its awards).
    static int32_t countOf(int32_t medalIndex);

    UString name;
    UString description;
    int32_t medalIndex = 0;
    double hover = 1.0;   // 1 under the pointer, fading to 0 away from it
    int32_t count = 0;
};
