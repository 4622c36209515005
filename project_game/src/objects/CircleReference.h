// CircleReference: one entry of the controller's circle registries, a tracked link to a collision
// circle that empties when the circle dies (the controller then removes the entry).
#pragma once

#include "ObjectLinkOf.h"
#include "QelBase.h"

class CollisionCircle;

class CircleReference : public QelBase {
public:
    explicit CircleReference(CollisionCircle* c = nullptr);
    ObjectLinkOf<CollisionCircle> circle{this};
};
