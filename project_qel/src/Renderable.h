// Renderable: the base of everything drawn. Carries a placement (position, rotation, scales and
// an outer matrix), computes its world matrix (and on request the inverse) and a bounding circle,
// decides per render whether the camera sees it and draws its Skin; offers point, bounds and
// collision tests. Owns its skin only when bOwnsSkin is set.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "Matrix.h"
#include "QelBase.h"
#include "Vector.h"

class Skin;

class Renderable : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // Debug bits of the engine's debugLevel.
    static constexpr int32_t DEBUG_SHOW_MOVED = 0x80;
    static constexpr int32_t DEBUG_OVERLAY = 0x40;
    static constexpr int32_t DEBUG_BOUNDS = 0x20;
    static constexpr int32_t DEBUG_COLLISION = 0x10;
    static constexpr int32_t DEBUG_OUTLINE = 0x08;

    Renderable();
    ~Renderable() override;

    void render() override;
    bool isHit() override;
    void netSerialize(Packet* packet) override;

    virtual void setRenderState();
    // m = m x the object's own placement: translation, post-scale, rotations y x z, scale.
    virtual void applyXform(Matrix& m);
    virtual void calcXform();
    virtual void calcBoundingCircle();
    virtual void calcVisibility();
    virtual bool isPointInsideSkin(Vector worldPoint);
    // Strictly inside the bounding circle scaled by factor.
    virtual bool isPointInsideBounds(Vector worldPoint, float factor);
    virtual bool isPointInsideCollisionBounds(Vector worldPoint);
    virtual bool collide(Renderable* other);
    virtual Vector local2world(Vector p);
    virtual Vector world2local(Vector p);
    // Transform and bounds again; every setter ends here.
    virtual void updateVisuals();
    virtual void setScaleXY(float s);
    virtual void setPostScale(const Vector& s);
    virtual Vector* getPostScale();
    virtual void setPostScaleXY(float s);
    virtual void setPostXform(const Matrix& m);

    // Makes this a temporary for one-off drawing (text at a position): tinted, placed, and never
    // tested for visibility.
    void setOneOffPlacement(UColor tint, const Vector& where);
    // The same inside a parent's world matrix (a glyph or a cached strip of a text), scaled there.
    void setOneOffPlacementInside(const Matrix& parent, UColor tint, const Vector& where, const Vector& scaling);

    // Each non-null argument replaces its field; then updateVisuals.
    void setTransform(Skin* skin, const Vector* newPosition, const Vector* newRotation, const Vector* newScale,
                      const Matrix* newPostXform);

    Matrix Xform;
    Matrix invXform;
    Vector boundsCenter;
    UColor color = 0xffffffffu;
    float boundsRadius = 0.0f;
    float collisionSensitivity = 1.0f;
    bool bHidden = false;
    bool bOwnsSkin = false;
    bool bHasInvXform = false;
    Matrix postXform;
    Skin* pSkin = nullptr;
    Vector position;
    Vector rotation;                  // radians about x, y and z
    Vector scale{1.0f, 1.0f, 1.0f};
    Vector postScale{1.0f, 1.0f, 1.0f};
    int32_t scaleMode = 0;            // 0 plain, 1 aspect-corrected, 2 pixel-exact
    int32_t lastUpdateFrame = -1;

private:
    void drawDebugCircles();
};
