// GUIthemeStandard: bevelled frames with a one-pixel margin, the small font, a texture per style.
#pragma once

#include "GUItheme.h"

class GUIthemeStandard : public GUItheme {
public:
    // The thick frame's margin, wider than the theme's.
    static constexpr int32_t kThickFrameWidth = 2;

    GUIthemeStandard();
    void setStyle(GUIitem* item, uint32_t style) override;
};
