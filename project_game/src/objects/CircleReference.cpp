// CircleReference: an unregistered registry entry.
#include "CircleReference.h"

#include "CollisionCircle.h"

CircleReference::CircleReference(CollisionCircle* c) { circle.set(c); }
