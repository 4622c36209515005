// SelectableRenderable: its own position, seen through its screen's camera.
#include "SelectableRenderable.h"

#include "Camera.h"
#include "Context.h"

SelectableRenderable::SelectableRenderable() = default;
SelectableRenderable::~SelectableRenderable() = default;

Vector SelectableRenderable::getPointerTarget(int32_t index) {
    // Only index 0 has a target here, and only while bSelectable is non-zero; every other request
    // gets kNoTarget.
    if (index != 0 || !bSelectable) return kNoTarget;
    return worldToPointer(position);
}

Vector SelectableRenderable::worldToPointer(const Vector& world) {
    Context* context = static_cast<Context*>(findContext());
    // Without a camera the world point is returned unchanged, so world and pointer coordinates are
    // treated as the same.
    if (!context->camera) return world;
    return context->camera->world2screen(world.x, world.y, world.z);
}
