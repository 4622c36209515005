// TextLabel: one string drawn with a font at the label's placement, with a start delay, a
// lifetime, alpha fades and a drop shadow. Removes itself when its lifetime is over unless told
// to stay. The font is not owned.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "TextUtils.h"

class FontQuad;

class TextLabel : public Renderable {
public:
    TextLabel(const UString& labelText, FontQuad* labelFont, UColor labelColor, float x, float y, float z);

    // Runs the delay, the lifetime and the fades; children are not ticked.
    void tick(double total, double dt) override;
    void render() override;

    // New text and timing; elapsed starts again.
    void setText(const UString& newText, double newLifetime, double newDelay);
    // Starts the fade-out now (a label without text is left alone).
    void fadeOut();
    // Shrinks the label so that its text is at most maxWidth wide; a text that fits, or a width
    // that is not positive, leaves the scale alone.
    void fitWidth(int32_t maxWidth, bool uniform);

    bool bAutoDelete = true;
    bool bShadow = true;
    double delay = 0.0;
    double lifetime = 999999.0;
    double fadeInTime = 0.0;
    double fadeOutTime = 0.0;
    int32_t flags = 5;
    FontQuad* pFont = nullptr;
    UString text;
    double elapsed = 0.0;
};
