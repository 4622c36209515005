// GUIthemeStandard: one texture per style; tabs get a wider left and bottom border for their slant.
#include "GUIthemeStandard.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeStandard::GUIthemeStandard() {
    captionSpacing = 3;
    frameWidth = 1;
    for (int32_t& b : borders) b = 5;
    font = theApplication ? theApplication->fontSmall : nullptr;
}

void GUIthemeStandard::setStyle(GUIitem* item, uint32_t style) {
    static const wchar_t* const kTextures[] = {
        nullptr,
        L"gui-invisible",
        L"gui-standard-generic",
        L"gui-standard-thickframe",
        L"gui-standard-thinframe",
        L"gui-standard-groove",
        L"gui-standard-panel-bevelinner",
        L"gui-standard-editbox",
        L"gui-standard-button",
        L"gui-standard-button-nogroove",
        L"gui-standard-tab",
        L"gui-standard-tab-selected",
    };
    if (style >= sizeof(kTextures) / sizeof(kTextures[0])) QEL_ERROR(L"Unhandled style");
    if (style == 0) return;
    // Only the thick-frame item gets the wider margin; the theme's own stays for later items.
    if (style == 3) item->frameWidth = kThickFrameWidth;
    if (style == 10 || style == 11) {
        item->borders[0] = 10;
        item->borders[1] = 5;
        item->borders[2] = 5;
        item->borders[3] = 10;
    }
    item->setFrameTexture(styleTexture(kTextures[style]));
}
