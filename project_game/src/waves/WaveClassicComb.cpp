// WaveClassicComb: the comb path, the release group and the members standing on the path.
#include "WaveClassicComb.h"

#include "Chick.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "UfoSaucerChick.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveClassicComb, L"_475d8a56", 0x475d8a56, Wave::staticClass(), (qelFactory<WaveClassicComb, BasicLink>))

namespace {
constexpr const char* kWaveClassicCombFunction = "local_createWave";
// Members 0, 8, 16, 24, 32 and 40 are saucers (six), and the other 42 are chicks.
constexpr int32_t kMembers = 48;

// Every eighth place: a saucer flown by a chick, which keeps its own heading on the path.
Enemy* saucerPlace() {
    UfoSaucerChick* saucer = WaveSpawn::enemy<UfoSaucerChick>(kWaveClassicCombFunction);
    saucer->navigator->setOrientationMode(2);
    return saucer;
}
}  // namespace

WaveClassicComb::WaveClassicComb() { introText2 = TXT_WAVECLASSICCOMB; }

std::vector<WaveClassicComb::PathPoint> WaveClassicComb::combPath() {
    // The 600-wide bar is split into 11 equal widths, six teeth and five gaps. Tooth k starts at
    // -300 + 2k widths, so tooth 5 spans about 245 to 300.
    const float tooth = 600.0f / 11.0f;
    // Teeth begin one tooth width below the bar's line and reach down to y -10.
    const float top = 210.0f - tooth, foot = -10.0f;
    std::vector<PathPoint> points = {{Vector(300.0f, 210.0f, 0.0f), Vector(0.0f, 100.0f, 0.0f)},
                                     {Vector(-300.0f, 210.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}};
    // Point count: the two bar ends, three points for tooth 0, four each for teeth 1 to 4 and
    // three for tooth 5, giving 24.
    for (int32_t k = 0; k < 6; ++k) {
        const float left = -300.0f + 2.0f * static_cast<float>(k) * tooth;
        // The bar's end is tooth 0's top, and the path closes from tooth 5's foot.
        if (k != 0) points.push_back({Vector(left, top, 0.0f), Vector(0.0f, -30.0f, 0.0f)});
        points.push_back({Vector(left, foot, 0.0f), Vector(30.0f, -30.0f, 0.0f)});
        points.push_back({Vector(left + tooth, foot, 0.0f), Vector(30.0f, 30.0f, 0.0f)});
        if (k != 5) points.push_back({Vector(left + tooth, top, 0.0f), Vector(0.0f, 30.0f, 0.0f)});
    }
    return points;
}

void WaveClassicComb::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    PathWalker* comb = WaveSpawn::spawn<PathWalker>(kWaveClassicCombFunction, [](PathWalker* w) { w->setMotion(2, 0.01f, 0.0f); });
    // Points must all be added before the path is closed.
    for (const PathPoint& p : combPath()) comb->addPoint(p.at, p.tangent);
    comb->closePath();
    WaveSpawn::toPathLayer(comb);

    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(kWaveClassicCombFunction, [](GroupDelay* g) { g->construct(0.0, 0.1, 0.1); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t m = 0; m < kMembers; ++m) {
        Enemy* member = nullptr;
        if (m % 8 == 0) {
            member = saucerPlace();
        } else {
            member = WaveSpawn::enemy<Chick>(kWaveClassicCombFunction);
            member->navigator->setOrientationMode(1);
        }
        release->sendAddMember(member);
        // Every member starts at the same point above the top centre; the release group spaces
        // them out in time.
        member->navigator->jumpTo(nullptr, Vector(0.0f, 1.15f * hh, 0.0f), 0.0f, 0.0f);
        NavMotionPathPoint* place = WaveSpawn::spawn<NavMotionPathPoint>(
            kWaveClassicCombFunction, [&](NavMotionPathPoint* p) { p->setPath(comb, static_cast<float>(m) / kMembers); });
        place->setBlend(6, 0.5f);
        member->navigator->addMotion(place);
    }
}
