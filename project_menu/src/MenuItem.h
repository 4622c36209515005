// MenuItem: the base of every selectable menu element. A stretchable frame with a caption beside
// or inside it, a highlight frame that fades in under the pointer, a short squash when pressed,
// a hint line at the bottom of the screen while hovered, and a click flag its screen polls.
// Items react only to the pointer; key navigation moves the pointer onto them and clicks.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "SelectableRenderable.h"
#include "TextUtils.h"

class FontQuad;
class Texture;

class MenuItem : public SelectableRenderable {
public:
    // Caption locations around the frame.
    enum CaptionLocation : int32_t { CAPTION_LEFT = 4, CAPTION_INSIDE = 5, CAPTION_RIGHT = 6, CAPTION_ABOVE = 8 };

    MenuItem(const UString& caption, const UString& hint, float x, float y, float depth);
    ~MenuItem() override;

    void tick(double total, double dt) override;
    void render() override;
    Vector getPointerTarget(int32_t index) override;
    // Draws the item's value (kinds that show one); the item's own position.
    virtual void renderValue(float x, float y, float depth);
    // Sets bClicked and plays "mouseClick"; kinds act on their bound value.
    virtual void mouseClick();

    void setWidth(int32_t width);
    void setPosition(float x, float y, float depth);
    // Both frames from the texture's skins 0 (frame) and 1 (highlight), with these borders.
    void setFrameSkin(Texture* texture, int32_t left, int32_t top, int32_t right, int32_t bottom);
    float getCaptionFitScale(const UString& text);
    // True once per click.
    bool takeClicked();

    float baseScale = 1.0f;
    int32_t captionLocation = 4;
    uint8_t bDisabled = 0;
    uint8_t bShadowed = 1;
    uint8_t bHovered = 0;
    uint8_t bAlwaysHovered = 0;
    UString caption;
    UString hint;
    uint8_t bClicked = 0;
    double highlight = 0.0;
    UColor normalColour = 0xff00ff80u;
    UColor hoverColour = 0xffffffffu;
    UColor captionColour = 0;
    UColor disabledColour = 0x80008040u;
    FontQuad* font = nullptr;   // not owned
    Renderable highlightFrame;
    float pulse = 0.0f;

protected:
    float frameWidth() const;
    float frameHeight() const;
    // Draws a text through a temporary renderable at a local point of the item.
    void drawLocalText(FontQuad* textFont, int32_t flags, const UString& text, const Vector& local, float textScale,
                       UColor colour, bool shadowed);
};
