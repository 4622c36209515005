// EffectBurstStreak: one burning streak of an EffectBurst. It flies under gravity on its own clock,
// leaving a wobbling smoke trail and fire puffs every 0.075 s, stops once its clock has run
// through, and goes when its last puff has died. Draws nothing itself.
#pragma once

#include "QelBase.h"
#include "ColorMatrix.h"
#include "TextUtils.h"
#include "Vector.h"

class EffectBurstStreak : public QelBase {
public:
    static constexpr double kEmissionInterval = 0.075;

    EffectBurstStreak(UColor c3, UColor c2, UColor c1, UColor c0, Vector where, float depth, float direction,
                      float speed, float size, double timeScale, double headStart);

    void tick(double total, double dt) override;

    QelBase* smokeGroup = nullptr;   // children, in this order: the smoke draws under the puffs
    QelBase* puffGroup = nullptr;
    double emissionTimer = kEmissionInterval;
    double emissionInterval = kEmissionInterval;
    Vector position;
    Vector previousPosition;
    Vector velocity;
    double timeScale = 1.0;
    float size = 1.0f;
    UColor colours[4] = {};   // c3, c2, c1, c0
    int32_t puffsEmitted = 0;
};
