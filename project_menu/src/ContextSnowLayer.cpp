// ContextSnowLayer: a snow field of density 1 over the screen area.
#include "ContextSnowLayer.h"

#include "SnowField.h"

ContextSnowLayer::ContextSnowLayer() {
    snowField = new SnowField(camera, 1.0f, 1.0f);
    addChild(snowField);
}

ContextSnowLayer::~ContextSnowLayer() = default;
