// PuppetSpaceship: a cutscene's ship: it shows the view of its texture that matches its heading,
// trails an exhaust flame whose length follows its thrust, and carries the speech bubble of its
// last line along with it. Scripts set its heading, scale and position and give its thrust new
// targets. The ship's own skin is never drawn: its body is.
#pragma once

#include <cstdint>

#include "ExhaustSpaceship.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"
#include "Renderable.h"

class SpeechBubble;
class Texture;

class PuppetSpaceship : public Renderable {
public:
    explicit PuppetSpaceship(Texture* views);
    ~PuppetSpaceship() override;

    void tick(double total, double dt) override;
    void render() override;

    // The bubble from now on keeps its present offset from the ship.
    void attachBubble(SpeechBubble* bubble);
    void followBubble();

    // The view index for the wrapped heading among n views, and whether the body is mirrored.
    virtual int32_t viewFor(float heading, int32_t n, bool& mirrored) const = 0;
    // Flame length per unit of the ship's y scale.
    virtual float flameLength() const = 0;
    // The flame's turn in the plane.
    virtual float exhaustTurn(float heading) const = 0;

    InterpolatedValue thrust{1, true, false, 4.0f};
    float heading = 0.0f;
    Renderable body;
    ExhaustSpaceship exhaust;
    ObjectLinkOf<SpeechBubble> bubble{this};
    Vector bubbleOffset;
    Texture* views = nullptr;   // not owned
    bool bMirrored = false;
    int32_t viewIndex = 0;
};
