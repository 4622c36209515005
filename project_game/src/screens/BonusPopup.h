// BonusPopup: one entry of the HUD's bonus list: a small plate with a label and a value that
// slides in from beyond the screen edge on the HUD's side within half a second, decelerating.
// The HUD places its anchor every frame and removes it.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "TextUtils.h"

class BonusPopup : public Renderable {
public:
    static constexpr int32_t kPlateWidth = 204;
    static constexpr uint32_t kTextColour = 0x80ffffffu;

    BonusPopup(const UString& label, const UString& valueText, UColor colour, int32_t side);
    ~BonusPopup() override;

    void tick(double total, double dt) override;
    void render() override;

    // How far (in plate widths) the popup is still beyond its anchor at an age: (1 - g)^2 with
    // g = 2 age limited to [0, 1].
    static float slideAt(double age);
    // The label's horizontal squeeze: 1 when it fits beside the value, else what makes it fit.
    static float labelSqueeze(float labelWidth, float valueWidth);

    Vector anchor;
    int32_t side = -1;
    UString label;
    UString valueText;
    double age = 0.0;
    bool bTicked = false;
};
