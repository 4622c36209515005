// BulletLaunchFood: a piece of food thrown from a kitchen, spinning as it flies. Its kind is the
// frame of the food sheet it shows. Thrown in from outside the view it lives until it has crossed
// the view and is leaving it.
#pragma once

#include <cstdint>

#include "BulletThrown.h"

class Skin;

class BulletLaunchFood : public BulletThrown {
    QEL_DECLARE_CLASS()
public:
    BulletLaunchFood();

    const Traits& traits() const override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;

    // How many kinds there are: the frames of the food sheet (0 without it).
    static int32_t kindCount();
    static bool isKind(int32_t kind) { return kind >= 0 && kind < kindCount(); }
    // A kind from a peer: false, with a log line, when it names no frame.
    static bool acceptsKind(int32_t kind);
    // The frame of a kind, null for none.
    static Skin* skinOf(int32_t kind);

    // The launch call (flags 3); a sent launch runs at depth 0. A kind that names no frame is sent
    // as kind 0, with a log line: a peer would refuse it.
    void launch(int32_t kind, Vector where, float depth, float angle, float newSpeed);
    virtual void local_launch(int32_t kind, Vector where, float depth, float angle, float newSpeed);
    void local_launchCall(int32_t kind, Vector where, float angle, float newSpeed) {
        local_launch(kind, Vector(where.x, where.y, 0.0f), where.z, angle, newSpeed);
    }

    int32_t foodKind = 0;

private:
    void showKind();
};
