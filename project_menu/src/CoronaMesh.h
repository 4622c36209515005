// CoronaMesh: a skin that maps one frame of a texture onto a circular triangle fan whose rim can
// be bent: laid on an arc, or wobbled by two waves around the circle. The texture is not owned.
#pragma once

#include <cstdint>

#include "Quad.h"

class CoronaMesh : public Quad {
public:
    // Every corona uses this many rim vertices.
    static constexpr int32_t kSegments = 64;

    explicit CoronaMesh(int32_t segments);

    // Takes the texture and frame of a skin (a Quad) and builds the fan, its rim on the centre.
    void setTexture(Skin* source);
    // Lays the rim on an arc of a quarter turn around the direction, bulging by the amount.
    void shapeCone(float direction, float amount);
    // Bends the rim to the phase: radius factors between 0.625 and 1.375.
    void animateRim(float phase);
    void draw(Renderable* renderable) override;

    // Half the frame's size in world units (the frame's pixels over the art scale).
    float halfWidth() const;
    float halfHeight() const;

    int32_t segmentCount = 0;

private:
    void closeFan(int32_t copyOf);
};
