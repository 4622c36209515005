// BulletTaper: the wedge-shaped beam a saucer or a boss fires for a moment. It stays where it
// was launched, opens to its full angular width, holds it, narrows away and is gone; only at full
// width does it hit a ship inside the wedge. It ends early when the object that fired it is gone.
// The variants give it its look and sound; the plain beam has neither and is never fired.
#pragma once

#include <cstdint>

#include "Bullet.h"
#include "ObjectLinkOf.h"
#include "SoundLoop.h"

class Quad;
class Sound;
class TaperMeshQuad;

class BulletTaper : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletTaper();
    ~BulletTaper() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    virtual void local_launch(GameObject* newEmitter, Vector where, float depth, float angle, float newWidthAngle,
                              double newRate, double newFade);

    // The launch call (flags 3); a sent launch runs at depth 0.
    void launch(GameObject* newEmitter, Vector where, float depth, float angle, float newWidthAngle, double newRate,
                double newFade);
    void local_launchCall(GameObject* newEmitter, Vector where, float angle, float newWidthAngle, float newRate,
                          float newFade) {
        local_launch(newEmitter, Vector(where.x, where.y, 0.0f), where.z, angle, newWidthAngle, newRate, newFade);
    }

    // The angular width at a life: opens over the first `fade` of the life and closes over the
    // last; full only in between.
    struct Width {
        float angle;
        bool bFull;
    };
    static Width widthAt(float life, float widthAngle, double fade);

    Sound* sound = nullptr;
    Quad* pRefQuad = nullptr;
    float startWidth = 0.0f;
    float scrollSpeed = 0.0f;
    float pitch = 1.0f;
    float beamScale = 1.0f;
    SoundLoop soundLoop;
    float length = 0.0f;
    ObjectLinkOf<GameObject> emitter{this};
    float widthAngle = 0.0f;
    float life = 0.0f;
    double rate = 0.0;
    double fade = 0.0;
    // This tick's angular width and whether it is the full one.
    float currentWidth = 0.0f;
    bool bFullWidth = false;
    TaperMeshQuad* mesh = nullptr;   // the skin, owned through bOwnsSkin

    // What a launch or a replica may hold: the wedge within a half turn, a rate of at most 64
    // lives a second, a fade fraction from 0 to 1/2; anything else (NaN included) is refused.
    static bool validWidthAngle(float a);
    static bool validRate(double r);
    static bool validFade(double f);
};
