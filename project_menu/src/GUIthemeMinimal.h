// GUIthemeMinimal: flat frames without margin, the tiny font; every framed style looks the same.
#pragma once

#include "GUItheme.h"

class GUIthemeMinimal : public GUItheme {
public:
    GUIthemeMinimal();
    void setStyle(GUIitem* item, uint32_t style) override;
};
