// ContextStarfieldLayer: one plain starfield as its child.
#include "ContextStarfieldLayer.h"

#include "BlenderCamera.h"
#include "Starfield.h"

ContextStarfieldLayer::ContextStarfieldLayer() {
    starfield = new Starfield(false);
    addChild(starfield);
}

ContextStarfieldLayer::~ContextStarfieldLayer() = default;

// The base tick runs first, then the camera's base position rises by 16 × dt. For example, a dt of
// 0.05 moves it 0.8 units.
void ContextStarfieldLayer::tickContents(double total, double dt) {
    ContextBlender::tickContents(total, dt);
    if (BlenderCamera* cam = getBlenderCamera()) cam->basePosition = cam->basePosition + Vector(0.0f, 16.0f, 0.0f) * static_cast<float>(dt);
}
