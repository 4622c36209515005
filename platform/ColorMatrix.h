// Colour and matrix helpers: blending packed colours and the identity and inverse of a 4x4
// matrix kept as 16 floats, element index 4 * column + row (OpenGL's order).
#pragma once

#include <cstdint>

// Bytes in memory order red, green, blue, alpha: red is the lowest byte of the number.
using UColor = uint32_t;

// Red and blue change places (the first and third byte of the memory form): the order of the
// wire form and of the AARRGGBB text.
inline UColor swapRedBlue(UColor c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Per byte: truncate((b - a) * t + a), low eight bits kept; t is not clamped.
void lerpColor(UColor& dst, UColor a, UColor b, float t);

void setIdentityMatrix(float m[16]);

// Gauss-Jordan with partial pivoting. False when the matrix is singular (best pivot zero or
// negligible next to the largest element) or holds non-finite values; dst is then unusable.
// dst and src may be the same array.
bool invertMatrix(float dst[16], const float src[16]);
