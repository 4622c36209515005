// WaveSwimming: the group that lets the schools go, each school's group, and the swimmers on their
// weaving courses. Heights and school sizes come from the shared generator (start height, end
// height, size, school by school).
#include "WaveSwimming.h"

#include "Devirov.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "NavMotionCurveWave.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveSwimming, L"_5b56d25e", 0x5b56d25e, Wave::staticClass(), (qelFactory<WaveSwimming, BasicLink>))

using WaveSwimmingCreateCall = FormationWave::CreateWaveCall<0xa3cb4bc8>;
GAME_REGISTER_CALL(WaveSwimmingCreateCall)

namespace {
constexpr const char* kWaveSwimmingFunction = "local_createWave";
}

WaveSwimming::WaveSwimming() {
    introText2 = TXT_WAVESWIMMING;
    bKillBonus = true;
}

void WaveSwimming::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    GroupDelay* schools = WaveSpawn::spawn<GroupDelay>(kWaveSwimmingFunction, [](GroupDelay* g) { g->construct(0.0, 1.0, 3.0); });
    WaveSpawn::toEnemyLayer(schools);
    NetRandom& shared = THEROLE->netRandom;
    for (int32_t s = 0; s < SCHOOLS; ++s) {
        GroupDelay* school = WaveSpawn::spawn<GroupDelay>(kWaveSwimmingFunction, [](GroupDelay* g) { g->construct(0.0, 0.5, 0.5); });
        schools->sendAddMember(school);
        // Courses keep clear of the very top and bottom: from half of hh below the centre line to
        // 90 % of it above.
        const float low = -0.5f * hh;
        const float ya = low + shared.getF(0.9f * hh - low);
        const float yb = low + shared.getF(0.9f * hh - low);
        const int32_t n = 2 + shared.getI(4);
        const float d = s % 2 == 0 ? 1.0f : -1.0f;
        for (int32_t k = 0; k < n; ++k) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveSwimmingFunction);
            school->sendAddMember(chicken);
            chicken->setSkinStyle(0, 3 * s + k);
            chicken->setGazeMode(2);
            // A tenth of the course a second, swaying 10 units either side once every two seconds.
            NavMotionCurveWave* swim = WaveSpawn::spawn<NavMotionCurveWave>(kWaveSwimmingFunction, [](NavMotionCurveWave* m) {
                m->setWave(true, 0.1f, 10.0f, QEL_PI, 0.0f, 0.25f);
            });
            swim->setPathStyle(1);
            swim->addPoint(Vector(-d * 1.1f * hw, ya, 0.0f), 0.0f, Vector(0.0f, 0.0f, 0.0f), 0.0f);
            swim->addPoint(Vector(d * 1.1f * hw, yb, 0.0f), 0.0f, Vector(0.0f, 0.0f, 0.0f), 0.0f);
            chicken->navigator->addMotion(swim);
            chicken->navigator->addMotion(WaveSpawn::removal(kWaveSwimmingFunction));
        }
    }
}
