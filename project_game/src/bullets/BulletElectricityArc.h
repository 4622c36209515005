// BulletElectricityArc: a long straight bolt of lightning that a boss holds for a few seconds. It
// stays where it was launched, brightens in, crackles at full strength and dims away; only at
// full strength does it hit a ship on its length. It ends when its life does or when the object
// that fired it is gone. The variants give it its look and sound (the plain arc has neither and
// is never fired); the sweeping kind turns over its life. Owns its arc skin and its crackle.
#pragma once

#include <cstdint>

#include "Bullet.h"
#include "ObjectLinkOf.h"
#include "SoundLoop.h"

class ElectricityArcSkin;
class Quad;
class Sound;

class BulletElectricityArc : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletElectricityArc();
    ~BulletElectricityArc() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    virtual void local_launch(GameObject* newAnchor, Vector where, float depth, float angle, double newRate,
                              double newFade);

    // The launch call (flags 3); a sent launch runs at depth 0.
    void launch(GameObject* newAnchor, Vector where, float depth, float angle, double newRate, double newFade);
    void local_launchCall(GameObject* newAnchor, Vector where, float angle, float newRate, float newFade) {
        local_launch(newAnchor, Vector(where.x, where.y, 0.0f), where.z, angle, newRate, newFade);
    }

    // The strength at a life: rises over the first `fade` of the life and falls over the last,
    // both linearly; full (the only phase that hits) in between.
    struct Strength {
        float value;
        bool bFull;
    };
    static Strength strengthAt(float life, double fade);

    Sound* sound = nullptr;
    Quad* pRefQuad = nullptr;
    float endTaper = 0.0f;
    float scrollSpeed = 0.0f;
    float length = 0.0f;
    float thickness = 1.0f;
    float arcScale = 1.0f;
    SoundLoop soundLoop;
    ObjectLinkOf<GameObject> anchor{this};
    float life = 0.0f;
    double rate = 0.0;
    double fade = 0.0;
    // This tick's strength and whether it is the full one.
    float strength = 0.0f;
    bool bFullStrength = false;
    ElectricityArcSkin* arc = nullptr;   // the skin, owned through bOwnsSkin

protected:
    // Takes the angle as the arc's direction and in-plane rotation.
    void pointAt(float angle);
};
