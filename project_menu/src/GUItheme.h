// GUItheme: the look of framed panels. Hands an item its frame margin, border widths and caption
// font, and for a style number picks the texture whose three skins become the item's frames.
#pragma once

#include <cstdint>

class FontQuad;
class GUIitem;
class Texture;

class GUItheme {
public:
    virtual ~GUItheme() = default;
    // Gives the item the frames of the style; fatal for a style the theme does not know.
    virtual void setStyle(GUIitem* item, uint32_t style) = 0;

    int32_t captionSpacing = 0;
    int32_t frameWidth = 0;
    int32_t borders[4] = {0, 0, 0, 0};   // left, top, right, bottom
    FontQuad* font = nullptr;            // not owned

protected:
    // The style texture by name (a missing one is the resource manager's fatal error).
    static Texture* styleTexture(const wchar_t* name);
};
