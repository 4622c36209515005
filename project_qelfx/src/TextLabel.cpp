// TextLabel: timing, alpha and drawing through the font.
#include "TextLabel.h"

#include <algorithm>

#include "FontQuad.h"

TextLabel::TextLabel(const UString& labelText, FontQuad* labelFont, UColor labelColor, float x, float y, float z)
    : pFont(labelFont), text(labelText) {
    color = labelColor;
    position = Vector(x, y, z);
    updateVisuals();
}

// The delay counts down first; the tick that ends it still adds its whole dt to elapsed.
void TextLabel::tick(double, double dt) {
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0) return;
    }
    // Elapsed is clamped to lifetime, so the next tick takes the else branch and, with
    // bAutoDelete, marks the label for deletion.
    if (lifetime > elapsed) {
        elapsed = std::min(lifetime, elapsed + dt);
        if (fadeInTime > 0.0 || fadeOutTime > 0.0) {
            double a = 255.0;
            // Example: fadeInTime 0.5 and elapsed 0.25 give 127.5, stored as alpha 127; lifetime
            // 3, fadeOutTime 1 and elapsed 2.5 also give 127.5. With neither fade set, the alpha
            // is left alone.
            if (elapsed < fadeInTime)
                a = 255.0 * elapsed / fadeInTime;
            else if (elapsed > lifetime - fadeOutTime)
                a = 255.0 * (lifetime - elapsed) / fadeOutTime;
            a = a > 0.0 ? std::min(a, 255.0) : 0.0;   // NaN counts as 0
            color = (color & 0x00ffffffu) | static_cast<UColor>(a) << 24;
        }
    } else if (bAutoDelete) {
        bMarkedForDeletion = 1;
    }
}

void TextLabel::render() {
    // Nothing is drawn during the delay or once elapsed has reached lifetime, even before
    // deletion.
    if (bHidden || delay > 0.0 || !(elapsed < lifetime) || !pFont) return;
    if (bShadow) {
        const UColor alpha = color >> 24;
        // The shadow is black at a quarter of the label's alpha: 255 gives 64, 128 gives 32.
        const UColor shadowColor = static_cast<UColor>(alpha / 255.0 * 64.0) << 24;
        pFont->drawTextShadowed(this, flags, text, shadowColor, Vector(0.0f, -4.0f, 0.0f));
    } else {
        pFont->drawText(this, flags, text);
    }
}

void TextLabel::setText(const UString& newText, double newLifetime, double newDelay) {
    text = newText;
    lifetime = newLifetime;
    delay = newDelay;
    elapsed = 0.0;
}

void TextLabel::fadeOut() {
    if (text.empty()) return;
    // With fadeOutTime 0 the label ends on its next tick; a label still in its delay starts at
    // once and lives only fadeOutTime.
    lifetime = std::min(lifetime, elapsed + fadeOutTime);
    delay = 0.0;
}

void TextLabel::fitWidth(int32_t maxWidth, bool uniform) {
    if (!pFont || maxWidth <= 0) return;
    float w = 0.0f, h = 0.0f;
    pFont->measureText(text, false, nullptr, w, h);
    if (!(w > static_cast<float>(maxWidth))) return;
    // Example: a 300-pixel text and maxWidth 200 give 0.667.
    const float s = static_cast<float>(maxWidth) / w;
    if (uniform) {
        setScaleXY(s);
    } else {
        // Only x shrinks here, so the height stays as drawn.
        scale = Vector(s, 1.0f, 1.0f);
        updateVisuals();
    }
}
