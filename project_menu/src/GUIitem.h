// GUIitem: a framed panel drawn in the look of its theme: a stretchable frame (normal, pressed
// and disabled), a caption that lights up under the pointer, and a hint line at the bottom of the
// screen while hovered. Owns its three frames; the theme and the font are not owned.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "Renderable.h"
#include "TextUtils.h"

class BoxSkin;
class FontQuad;
class GUItheme;
class Texture;

class GUIitem : public Renderable {
public:
    // Caption locations: beside the frame (4 left, 6 right, 8 above), inside centred (5), or
    // inside against an edge (-4 left, -6 right, -8 top).
    enum CaptionLocation : int32_t {
        CAPTION_LEFT = 4,
        CAPTION_INSIDE = 5,
        CAPTION_RIGHT = 6,
        CAPTION_ABOVE = 8,
        CAPTION_INSIDE_LEFT = -4,
        CAPTION_INSIDE_RIGHT = -6,
        CAPTION_INSIDE_TOP = -8,
    };

    GUIitem(GUItheme* theme, uint32_t style);
    ~GUIitem() override;
    GUIitem(const GUIitem&) = delete;
    GUIitem& operator=(const GUIitem&) = delete;

    void tick(double total, double dt) override;
    void render() override;
    void updateVisuals() override;
    void addChild(QelBase* child) override;

    // Restyles the frames; the font stays.
    void applyTheme(uint32_t style);
    void setSize(int32_t width, int32_t height);
    void setTexts(const UString& newCaption, const UString& newHint, const UString& newDisabledHint);
    // Three frames from the texture's skins: 1 normal, 0 disabled, 2 pressed; not resized here.
    void setFrameTexture(Texture* texture);
    // The skin render draws: disabled, pressed while captured, else normal; null without frames.
    BoxSkin* currentFrame() const;
    // Where the caption goes, its alignment flags and width limit, from the current frame.
    void captionPlacement(Vector& where, int32_t& flags, int32_t& widthLimit) const;

    int32_t captionLocation = CAPTION_INSIDE;
    uint8_t bHovered = 0;
    UString caption;
    UString disabledHint;
    int32_t size[2] = {0, 0};
    int32_t frameWidth = 0;
    int32_t borders[4] = {0, 0, 0, 0};   // left, top, right, bottom
    GUItheme* theme = nullptr;            // not owned
    BoxSkin* frameNormal = nullptr;       // owned
    BoxSkin* framePressed = nullptr;      // owned
    BoxSkin* frameDisabled = nullptr;     // owned
    double highlight = 0.0;
    UColor captionColour = 0xff807a74u;
    UColor hoverColour = 0xff008bccu;
    UColor currentColour = 0xffffffffu;
    UColor disabledColour = 0x80807a74u;
    UString hint;
    FontQuad* font = nullptr;             // not owned

private:
    void takeThemeFrame(uint32_t style);
    void sizeFrames();
    void deleteFrames();
};
