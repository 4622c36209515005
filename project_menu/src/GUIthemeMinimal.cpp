// GUIthemeMinimal: style 0 keeps no frames, 1 the invisible frames, 2 to 11 the generic frame.
#include "GUIthemeMinimal.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeMinimal::GUIthemeMinimal() {
    captionSpacing = 1;
    frameWidth = 0;
    // No margin, and borders of 3 on every side.
    for (int32_t& b : borders) b = 3;
    // The font stays null when there is no application object.
    font = theApplication ? theApplication->fontTiny : nullptr;
}

void GUIthemeMinimal::setStyle(GUIitem* item, uint32_t style) {
    // Style 0 leaves the item without frames; styles 2 to 11 all share one texture, and any style
    // above 11 is an error.
    if (style == 0) return;
    if (style == 1) {
        item->setFrameTexture(styleTexture(L"gui-invisible"));
        return;
    }
    if (style <= 11) {
        item->setFrameTexture(styleTexture(L"gui-minimal-generic"));
        return;
    }
    QEL_ERROR(L"Unhandled style");
}
