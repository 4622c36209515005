// Vector: the engine's three-float value type. Only the measured quantities live here; the
// component-wise operators are inline in the header.
#include "Vector.h"

#include <cmath>

float Vector::dot(Vector o) const {
    return x * o.x + y * o.y + z * o.z;
}

float Vector::lengthSquared() const {
    return dot(*this);
}

float Vector::length() const {
    return std::sqrt(lengthSquared());
}
