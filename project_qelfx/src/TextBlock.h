// TextBlock: a template label's text wrapped into a paragraph and shown as one TextLabel per
// coloured run, aligned by the template's flags. Owns its labels; they move, turn and scale with
// the block, and an auto-deleting block goes when its last label has gone.
#pragma once

#include <cstdint>

#include "Renderable.h"

class TextLabel;

class TextBlock : public Renderable {
public:
    // The template is only read. A negative line height takes the font's. rightToLeft: the
    // current language's reading order.
    TextBlock(const TextLabel* labelTemplate, int32_t maxWidth, int32_t lineHeight, bool rightToLeft = false);

    void tick(double total, double dt) override;
    void render() override;
    void updateVisuals() override;

    float width = 0.0f;
    float height = 0.0f;
    bool bAutoDelete = true;
};
