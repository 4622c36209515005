// WaveDroidSurround: the four routes, the release group, the volleys and their trains.
#include "WaveDroidSurround.h"

#include "DroidTrain.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupCountLimit.h"
#include "GroupFirstN.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDroidSurround, L"_e3248247", 0xe3248247, Wave::staticClass(), (qelFactory<WaveDroidSurround, BasicLink>))

namespace {
constexpr const char* kDroidSurroundFunction = "local_createWave";

// Route r (0..3) comes in beyond the edge before ellipse point r (bottom, right, top, left), runs
// one full turn counter-clockwise from that point back to it and leaves beyond the edge ahead.
PathWalker* droidSurroundRoute(int32_t route, float hw, float hh) {
    PathWalker* w = WaveSpawn::spawn<PathWalker>(kDroidSurroundFunction, [](PathWalker* p) { p->setMotion(0, 0.0f, 0.0f); });
    WaveSpawn::toPathLayer(w);
    // The ellipse's points and their directions of travel, counter-clockwise from the bottom.
    const Vector ring[4] = {Vector(0.0f, -0.8f * hh, 0.0f), Vector(0.8f * hw, 0.0f, 0.0f), Vector(0.0f, 0.8f * hh, 0.0f),
                            Vector(-0.8f * hw, 0.0f, 0.0f)};
    // ahead[r] is the direction of travel at ring[r], turning counter-clockwise: right, up, left,
    // down.
    const Vector ahead[4] = {Vector(1.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f), Vector(-1.0f, 0.0f, 0.0f),
                             Vector(0.0f, -1.0f, 0.0f)};
    const float farX = static_cast<float>(1.1 * (1.1 * static_cast<double>(hw)));
    // The far distances are 1.21 half-widths and 1.265 half-heights, beyond the playfield edges.
    const float farY = static_cast<float>(1.1 * (1.15 * static_cast<double>(hh)));
    const Vector u = ahead[route];
    const Vector beyond(u.x * farX, u.y * farY, 0.0f);
    const Vector start = ring[route];
    // The entry lies one far distance behind the start point, against the direction of travel. For
    // route 0 the start is (0, -0.8 half-heights), so the entry is at (-1.21 half-widths, -0.8
    // half-heights).
    w->addPoint(Vector(start.x - beyond.x, start.y - beyond.y, 0.0f), u);
    // k runs from 0 to 4, so the start point is added twice, at k = 0 and at k = 4, and the path
    // makes one full turn.
    for (int32_t k = 0; k <= 4; ++k) {
        const Vector d = ahead[(route + k) % 4];
        w->addPoint(ring[(route + k) % 4], Vector(200.0f * d.x, 200.0f * d.y, 0.0f));
    }
    // The exit is one far distance ahead of the start. For route 0 it is at (1.21 half-widths,
    // -0.8 half-heights).
    w->addPoint(Vector(start.x + beyond.x, start.y + beyond.y, 0.0f), Vector(200.0f * u.x, 200.0f * u.y, 0.0f));
    return w;
}
}  // namespace

WaveDroidSurround::WaveDroidSurround() {
    bKillBonus = true;
    introText2 = TXT_WAVEDROIDSURROUND;
}

void WaveDroidSurround::local_preCreateWave() {
    Wave::local_preCreateWave();
    showZone(true, Vector(0.0f, 0.0f, 0.0f), 0.0f, 200.0f);
    if (variant == 0) controller()->showSpeechBubble(TXT_BUBBLEGALAXY2, UString(), 0.0);
    if (variant == 1) controller()->showSpeechBubble(TXT_BUBBLEGALAXY7, UString(), 0.0);
}

void WaveDroidSurround::local_createWave() {
    const char* f = kDroidSurroundFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    PathWalker* routes[kRoutes];
    // The four routes are built once, and every train of every volley shares them.
    for (int32_t r = 0; r < kRoutes; ++r) routes[r] = droidSurroundRoute(r, hw, hh);

    const Plan plan = planOf(variant);
    GroupFirstN* release = WaveSpawn::spawn<GroupFirstN>(f, [](GroupFirstN* g) { g->construct(1); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t v = 0; v < plan.volleys; ++v) {
        // In variant 0 each train goes straight into the release, so the trains are released one
        // at a time. In other variants the trains of a volley share one group, so a whole volley
        // is released together.
        EnemyGroup* volley = nullptr;
        if (variant != 0) {
            volley = WaveSpawn::enemy<EnemyGroup>(f);
            release->sendAddMember(volley);
        }
        for (int32_t t = 0; t < plan.trainsPerVolley; ++t) {
            GroupCountLimit* train = WaveSpawn::spawn<GroupCountLimit>(f, [](GroupCountLimit* g) { g->setLimit(2); });
            if (volley) volley->sendAddMember(train);
            else release->sendAddMember(train);
            for (int32_t m = 0; m < plan.members; ++m) {
                const bool closing = m == plan.members - 1;
                const DroidTrain::Kind kind = m == 0 || closing ? DroidTrain::DROID_A : DroidTrain::BUBBLE;
                DroidTrain::member(f, train, kind, DroidTrain::waitBefore(plan.gap, m, closing),
                                   [&] { return WaveSpawn::follow(f, routes[t], 1, 0.0f, 1.0f, 0.05f); });
            }
        }
    }
}
