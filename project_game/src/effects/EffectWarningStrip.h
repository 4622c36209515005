// EffectWarningStrip: a client-only telegraph on the playfield: a slowly turning ring of the
// warning-strip texture with a caption in its middle. It fades in, shows and fades out over three
// seconds and then deletes itself. The ring mesh is owned; the caption is its only child.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "TextUtils.h"

class EffectWarningStrip : public Renderable {
public:
    static constexpr double kLife = 3.0;

    EffectWarningStrip(UColor colour, const UString& caption, Vector position, float depth, float radius);
    ~EffectWarningStrip() override;

    void tick(double total, double dt) override;
    void render() override;

    // The ring's alpha (0..255) at an age within the strip's life.
    static int32_t ringAlpha(double age, double life);
    // How many times the stripes repeat round a ring of the radius (quarter steps).
    static float stripeRepeats(float radius);

    double life = kLife;
    double age = 0.0;
    UColor ringColour;
};
