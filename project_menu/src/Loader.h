// Loader: the font step of the loader screen, ahead of the rest of it: registers the glyph
// textures and code-point tables of the current code page from the data archive and creates the
// five quad fonts into the application object. The textures belong to the application's holder.
#pragma once

#include "TextUtils.h"

class FontQuad;
class Global;

class Loader {
public:
    // Registers "<base>1", "<base>2", ... from "<prefix>gfx/font/<page>/<file>-<n>.tga", the extras
    // "<base>Extra<n>" from ".../extra-<file>-<n>.tga" and "<page>.codepointLUT" when its file
    // exists; an empty page is the language's. Falls back to page 1252; fatal without any glyphs.
    static void fontRes(Global* app, const UString& textureBase, const UString& prefix, const UString& fileBase,
                        const UString& codePage);
    // Creates fontTiny, fontSmall, fontSmallOutline, fontMedium and fontLarge, in that order.
    static void loadFonts(Global* app);
};
