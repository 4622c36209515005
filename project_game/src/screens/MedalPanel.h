// MedalPanel: one medal of the career strip: a framed panel with its picture stack (a faint
// picture when never won), the times won, its name above and its description below.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "TextUtils.h"

class MedalPanel : public Renderable {
public:
    static constexpr float kWidth = 240.0f;
    static constexpr float kHeight = 320.0f;

    MedalPanel(const UString& name, const UString& description, int32_t medalIndex, int32_t count, float x, float y,
               float depth);
    ~MedalPanel() override;

    // The frame, then the pictures and texts while the panel is visible.
    void render() override;

    int32_t count = 0;
};
