// SelectableRenderable: a drawn object that key and pad navigation can move the pointer to. It
// offers its navigation targets in input pointer coordinates (pixels, y up); by default its own
// position when it is marked selectable.
#pragma once

#include "Renderable.h"
#include "Vector.h"

class SelectableRenderable : public Renderable {
public:
    // The answer for an index without a target.
    static constexpr Vector kNoTarget{-1.0f, -1.0f, -1.0f};

    SelectableRenderable();
    ~SelectableRenderable() override;

    // The index-th target, or kNoTarget.
    virtual Vector getPointerTarget(int32_t index);
    // A world point of this object's screen as input pointer coordinates.
    Vector worldToPointer(const Vector& world);

    uint8_t bSelectable = 0;
};
