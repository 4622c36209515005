// Skin: the anchors, the origin shift and the point test shared by every skin.
#include "Skin.h"

#include "MatrixOps.h"

QEL_IMPLEMENT_NAMED_CLASS(Skin, 0x002F5895, QelBase::staticClass(), (qelFactory<Skin, BasicLink>))

Skin::Skin() : vertexBuffer(0) {}

Skin::~Skin() = default;

void Skin::setOrigin(int32_t anchor) {
    // Codes outside 0..9 leave the previous origin in place.
    if (anchor < 0 || anchor > 9) return;
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    // Keypad layout: the column picks x, the row picks y.
    static const int kColumn[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static const int kRow[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    // Example: anchor 7, width 100, height 50, centre (0,0) gives column -1 and row 1, so origin
    // (-50, 25), the top-left corner since y points up.
    origin.x = centre.x + static_cast<float>(kColumn[anchor]) * hw;
    origin.y = centre.y + static_cast<float>(kRow[anchor]) * hh;
    origin.z = centre.z;
}

// Moving the origin point to local zero puts it on the renderable's position.
void Skin::applyXform(Matrix& m) { translateMatrix(m, -origin.x, -origin.y, -origin.z); }

bool Skin::isPointInside(float x, float y) {
    // Half-open ranges: x = -width/2 is inside, x = width/2 is outside.
    return -width / 2.0f <= x && x < width / 2.0f && -height / 2.0f <= y && y < height / 2.0f;
}

void Skin::draw(Renderable*) {}

// The upper-right corner: the centre plus half the size.
Vector Skin::boundingCorner() { return Vector(centre.x + width / 2.0f, centre.y + height / 2.0f, centre.z); }

// The conversions return the point unchanged.
Vector Skin::localToSkin(Vector p) { return p; }
Vector Skin::skinToLocal(Vector p) { return p; }
Vector Skin::localToSkinPrevious(Vector p) { return p; }
Vector Skin::skinToLocalPrevious(Vector p) { return p; }
