// MessageGlyph: one character of an animated message: it flies in from the right shrinking from
// eight times its width in its first quarter second, stays, and in its last quarter second
// stretches to the left and fades. Deletes itself when its time is over.
#pragma once

#include <cstdint>

#include "Renderable.h"

class MessageGlyph : public Renderable {
public:
    // Where and how the character is drawn at an age.
    struct Pose {
        bool bGone = false;     // past its end: it deletes itself
        float dx = 0.0f;        // offset from its place
        float scaleX = 1.0f;
        int32_t alpha = 255;
    };
    // age a, start t0, duration d, skin width w.
    static Pose poseAt(double age, double start, double duration, float skinWidth);

    MessageGlyph(float x, float y, float depth, double start, double duration);
    ~MessageGlyph() override;

    void tick(double total, double dt) override;
    void render() override;

    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    double start = 0.0;
    double duration = 0.0;
    double age = 0.0;   // advances only while its message lines tick
};
