// MessageGlyph: the fly-in and the stretch-out of one character.
#include "MessageGlyph.h"

#include <algorithm>

#include "Skin.h"

MessageGlyph::Pose MessageGlyph::poseAt(double a, double t0, double d, float w) {
    Pose pose;
    const double t1 = t0 + d;
    if (a > t1) {
        pose.bGone = true;
        return pose;
    }
    if (a < t0 + 0.25) {
        const double p = std::clamp((a - t0) / 0.25, 0.0, 1.0);
        const double e = 1.0 - (1.0 - p) * (1.0 - p);
        pose.scaleX = static_cast<float>(8.0 - 7.0 * e);
        pose.dx = static_cast<float>(64.0 - 64.0 * e);
        pose.alpha = static_cast<int32_t>(255.0 * e);
    } else {
        const double p = std::clamp((a - (t1 - 0.25)) / 0.25, 0.0, 1.0);
        const double q = p * p;
        pose.scaleX = static_cast<float>(1.0 + 7.0 * q);
        pose.dx = static_cast<float>(-64.0 * q - (pose.scaleX - 1.0) * w);
        pose.alpha = static_cast<int32_t>(255.0 - 255.0 * q);
    }
    return pose;
}

MessageGlyph::MessageGlyph(float x_, float y_, float depth_, double start_, double duration_)
    : x(x_), y(y_), depth(depth_), start(start_), duration(duration_) {
    position = Vector(x, y, depth);
}

MessageGlyph::~MessageGlyph() = default;

void MessageGlyph::tick(double total, double dt) {
    age += dt;
    QelBase::tick(total, dt);
    const float w = pSkin ? pSkin->width : 0.0f;
    const Pose pose = poseAt(age, start, duration, w);
    if (pose.bGone) {
        bMarkedForDeletion = 1;
        return;
    }
    if (!pSkin) return;
    // A font's glyph skins have their origin at the top-left corner (the font loader's anchor 7):
    // the pose's point is the character's left edge on the line's top, and the stretch grows
    // rightwards from it.
    scale = Vector(pose.scaleX, 1.0f, 1.0f);
    position = Vector(x + pose.dx, y, depth);
    color = (color & 0x00ffffffu) | (static_cast<uint32_t>(std::clamp(pose.alpha, 0, 255)) << 24);
    updateVisuals();
}

void MessageGlyph::render() {
    if (!pSkin || age > start + duration) return;
    Renderable::render();
}
