// Renderable: the placement composed into the world matrix (own matrix code, loaded into GL as
// the model-view matrix), the bounding circle, the camera test, drawing with its debug views, and
// the point, bounds and collision tests.
#include "Renderable.h"

#include <cmath>

#include "Camera.h"
#include "Context.h"
#include "ErrorManager.h"
#include "MatrixOps.h"
#include "Packet.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelMath.h"
#include "Skin.h"
#include "VertexBuffer.h"

QEL_IMPLEMENT_NAMED_CLASS(Renderable, 0xca6316f4, QelBase::staticClass(), (qelFactory<Renderable, BasicLink>))

namespace {

// Radians to the degrees glRotatef takes, by the single-precision 2 pi.
float toDegrees(float radians) { return static_cast<float>(360.0 / M_2PI * radians); }

float distanceSquared(Vector a, Vector b) { return (a - b).lengthSquared(); }

UColor withAlpha(UColor rgb, uint32_t alpha) { return (rgb & 0x00ffffffu) | (alpha << 24); }

}  // namespace

Renderable::Renderable() = default;

Renderable::~Renderable() {
    if (bOwnsSkin && pSkin) {
        pSkin->destroy();
        pSkin = nullptr;
    }
}

void Renderable::setTransform(Skin* skin, const Vector* newPosition, const Vector* newRotation, const Vector* newScale,
                              const Matrix* newPostXform) {
    if (skin) pSkin = skin;
    if (newPosition) position = *newPosition;
    if (newRotation) rotation = *newRotation;
    if (newScale) scale = *newScale;
    if (newPostXform) postXform = *newPostXform;
    updateVisuals();
}

void Renderable::setOneOffPlacement(UColor tint, const Vector& where) {
    bSkipVisibility = 1;
    color = tint;
    position = where;
    updateVisuals();
}

void Renderable::setOneOffPlacementInside(const Matrix& parent, UColor tint, const Vector& where,
                                          const Vector& scaling) {
    postXform = parent;
    scale = scaling;
    setOneOffPlacement(tint, where);
}

void Renderable::updateVisuals() {
    ++theEngine->statUpdateVisuals;
    lastUpdateFrame = theEngine->frameCount;
    calcXform();
    calcBoundingCircle();
}

void Renderable::setScaleXY(float s) {
    scale.x = scale.y = s;
    updateVisuals();
}

void Renderable::setPostScale(const Vector& s) {
    postScale = s;
    updateVisuals();
}

Vector* Renderable::getPostScale() { return &postScale; }

void Renderable::setPostScaleXY(float s) {
    postScale.x = postScale.y = s;
    updateVisuals();
}

void Renderable::setPostXform(const Matrix& m) {
    postXform = m;
    updateVisuals();
}

void Renderable::applyXform(Matrix& m) {
    translateMatrix(m, position.x, position.y, position.z);
    // Identity steps are skipped; NaN compares unequal and is applied.
    if (postScale != Vector(1.0f, 1.0f, 1.0f)) scaleMatrix(m, postScale.x, postScale.y, postScale.z);
    if (rotation.y != 0.0f) rotateMatrix(m, toDegrees(rotation.y), 0.0f, 1.0f, 0.0f);
    if (rotation.x != 0.0f) rotateMatrix(m, toDegrees(rotation.x), 1.0f, 0.0f, 0.0f);
    if (rotation.z != 0.0f) rotateMatrix(m, toDegrees(rotation.z), 0.0f, 0.0f, 1.0f);
    const QelGraphics* g = theEngine->graphics;
    switch (scaleMode) {
        case 1: {
            // Keeps the art's proportions when the logical screen is stretched over the viewport.
            const float adjY = g && g->viewportAspect != 0.0f ? g->fovAspect / g->viewportAspect : 1.0f;
            scaleMatrix(m, scale.x, adjY * scale.y, scale.z);
            break;
        }
        case 2: {
            const Vector s = g ? Vector(g->pixelScaleX, g->pixelScaleY, g->pixelScale) : Vector(1.0f, 1.0f, 1.0f);
            scaleMatrix(m, s.x * scale.x, s.y * scale.y, s.z * scale.z);
            break;
        }
        default:
            if (scale != Vector(1.0f, 1.0f, 1.0f)) scaleMatrix(m, scale.x, scale.y, scale.z);
            break;
    }
}

void Renderable::calcXform() {
    Matrix m = postXform;
    applyXform(m);
    if (pSkin) pSkin->applyXform(m);
    Xform = m;
    // Leaves the model-view matrix holding the world matrix, as a GL-computed one would.
    if (QelGraphics* g = QelGraphics::live()) g->setWorldTransform(&Xform);
    if (bHasInvXform) {
        ++theEngine->statInvXforms;
        if (!Xform.invert(invXform)) QEL_ERROR(L"Matrix inversion failed.");
    }
}

void Renderable::calcBoundingCircle() {
    if (bSkipVisibility) return;
    if (pSkin) {
        boundsCenter = transformPoint(pSkin->centre, Xform);
        const Vector corner = transformPoint(pSkin->boundingCorner(), Xform);
        boundsRadius = (corner - boundsCenter).length();
    } else {
        boundsCenter = transformPoint(Vector(), Xform);
        boundsRadius = 0.0f;
    }
}

void Renderable::calcVisibility() {
    if (bSkipVisibility) {
        bVisible = 1;
        return;
    }
    const Context* context = theEngine->currentContext;
    const Camera* camera = context ? context->camera : nullptr;
    if (!camera) {
        bVisible = 1;   // no view to be outside of
        return;
    }
    float left, top, right, bottom;
    camera->getVisibleRect(boundsCenter.z, camera->position.x, camera->position.y, camera->position.z, left, top, right,
                           bottom);
    const float cx = boundsCenter.x, cy = boundsCenter.y, r = boundsRadius;
    bVisible = (left > cx + r || cx - r > right || cy - r > top || bottom > cy + r) ? 0 : 1;
}

void Renderable::setRenderState() {
    QelGraphics* g = QelGraphics::live();
    if (!g) return;
    if (color == 0xffffffffu) {
        g->gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        QEL_GL_CHECK(g, "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE)");
    } else {
        g->gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        QEL_GL_CHECK(g, "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE)");
    }
}

void Renderable::render() {
    if (bHidden) return;
    calcVisibility();
    ++theEngine->statRenderables;
    if (!bVisible) return;
    ++theEngine->statRenderablesDrawn;
    setRenderState();

    const int32_t savedLevel = theEngine->debugLevel;
    int32_t level = savedLevel;
    if ((level & DEBUG_SHOW_MOVED) && lastUpdateFrame == theEngine->frameCount) level |= DEBUG_OVERLAY;
    if (!theEngine->bReleaseMode) {
        if (isUnderMouse()) level |= DEBUG_OVERLAY | DEBUG_COLLISION;
        if (isCaptured()) level |= DEBUG_OUTLINE;
    }
    theEngine->debugLevel = level;

    if (theEngine->graphics) theEngine->graphics->setWorldTransform(&Xform);
    if (pSkin) pSkin->draw(this);
    if (!bSkipVisibility) drawDebugCircles();
    theEngine->debugLevel = savedLevel;
}

void Renderable::drawDebugCircles() {
    const int32_t level = theEngine->debugLevel;
    const uint32_t halfAlpha = (color >> 24) / 2;
    QelGraphics* g = theEngine->graphics;
    if (level & DEBUG_COLLISION) {
        VertexBuffer circle(64);
        const float R = boundsRadius * collisionSensitivity;
        for (int32_t i = 0; i < 64; ++i) {
            // 6.28, not 2 pi: the last point stops just short of the first.
            const float a = static_cast<float>(i + 1) * 6.28f * (1.0f / 64.0f);
            circle.vertices[i].set(boundsCenter.x + std::cos(a) * R, boundsCenter.y + std::sin(a) * R, position.z,
                                   0.0f, 0.0f, withAlpha(0x0000ffu, halfAlpha));
        }
        circle.countWrite();
        if (g) g->resetWorldTransform();
        circle.draw(nullptr, VertexBuffer::PRIM_LINES, 0, -1);
    }
    if (level & DEBUG_BOUNDS) {
        VertexBuffer bounds(72);
        for (int32_t i = 0; i < 64; ++i) {
            const float a = static_cast<float>(i) * 6.28f * (1.0f / 64.0f);
            bounds.vertices[i].set(boundsCenter.x + std::cos(a) * boundsRadius,
                                   boundsCenter.y + std::sin(a) * boundsRadius, position.z, 0.0f, 0.0f,
                                   withAlpha(color, halfAlpha));
        }
        static const float kCross[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
        for (int32_t i = 0; i < 4; ++i) {
            bounds.vertices[64 + i].set(position.x + 3.0f * kCross[i][0], position.y + 3.0f * kCross[i][1], position.z,
                                        0.0f, 0.0f, 0x80ffffffu);
            bounds.vertices[68 + i].set(boundsCenter.x + 2.0f * kCross[i][0], boundsCenter.y + 2.0f * kCross[i][1],
                                        boundsCenter.z, 0.0f, 0.0f, 0x800000ffu);
        }
        bounds.countWrite();
        if (g) g->resetWorldTransform();
        bounds.draw(nullptr, VertexBuffer::PRIM_LINES, 0, -1);
    }
}

Vector Renderable::local2world(Vector p) {
    if (pSkin) p = pSkin->localToSkin(p);
    return transformPoint(p, Xform);
}

Vector Renderable::world2local(Vector p) {
    QEL_ASSERT(bHasInvXform);
    p = transformPoint(p, invXform);
    if (pSkin) p = pSkin->skinToLocal(p);
    return p;
}

bool Renderable::isPointInsideSkin(Vector worldPoint) {
    if (!pSkin) return false;
    const Vector local = world2local(worldPoint);
    return pSkin->isPointInside(local.x, local.y);
}

bool Renderable::isPointInsideBounds(Vector worldPoint, float factor) {
    QEL_ASSERT(!bSkipVisibility);
    const float r = boundsRadius * factor;
    return distanceSquared(boundsCenter, worldPoint) < r * r;
}

bool Renderable::isPointInsideCollisionBounds(Vector worldPoint) {
    QEL_ASSERT(!bSkipVisibility);
    const float r = boundsRadius * collisionSensitivity;
    return distanceSquared(boundsCenter, worldPoint) < r * r;
}

bool Renderable::collide(Renderable* other) {
    QEL_ASSERT(!bSkipVisibility && !other->bSkipVisibility);
    ++theEngine->statCollisions;
    const float r = boundsRadius * collisionSensitivity + other->boundsRadius * other->collisionSensitivity;
    return distanceSquared(boundsCenter, other->boundsCenter) < r * r;
}

bool Renderable::isHit() {
    if (bSkipVisibility || !bHasInvXform) return false;
    Context* context = static_cast<Context*>(findContext());
    return isPointInsideSkin(context->mousePosition);
}

void Renderable::netSerialize(Packet* packet) {
    QelBase::netSerialize(packet);
    if (packet->isReading()) updateVisuals();
}
