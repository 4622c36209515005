// GameLogo: the game's title, its second picture fading in over it three to four seconds after
// it appears, with two glow discs behind that grow into a wide halo at the same time. The parts
// are members, placed under the logo's own transform.
#pragma once

#include "Corona.h"
#include "TimedRenderable.h"

class GameLogo : public TimedRenderable {
public:
    GameLogo();
    ~GameLogo() override;

    void tick(double total, double dt) override;
    void render() override;
    void updateVisuals() override;

    // The glow's share at a time since creation with a start delay: 0 until delay + 3 s, eased out
    // to 1 at delay + 4 s.
    static float glowShare(double glowTime, double delay);

    Renderable logoPart;
    Renderable lateLogoPart;
    Corona backCorona;
    Corona frontCorona;
    double glowTime = 0.0;
};
