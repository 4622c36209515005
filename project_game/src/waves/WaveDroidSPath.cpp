// WaveDroidSPath: the arch, the release group and the two trains.
#include "WaveDroidSPath.h"

#include "DroidTrain.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupCountLimit.h"
#include "GroupFirstN.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDroidSPath, L"_484d2fe5", 0x484d2fe5, Wave::staticClass(), (qelFactory<WaveDroidSPath, BasicLink>))

namespace {
constexpr const char* kDroidSPathFunction = "local_createWave";
}

WaveDroidSPath::WaveDroidSPath() {
    bKillBonus = true;
    introText2 = TXT_WAVEDROIDSPATH;
}

void WaveDroidSPath::local_preCreateWave() {
    Wave::local_preCreateWave();
    GameController* gc = controller();
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const double screenH = 2.0 * hh / gc->playfieldScale;
    // The ring is placed the same way as in the droid attack wave: screen height back from the
    // controller's scale, then -0.4 of it in the wave's scale.
    showZone(false, Vector(0.0f, static_cast<float>(-0.4 * screenH * playfieldScale), 0.0f), 0.0f, 100.0f);
    if (variant == 0) gc->showSpeechBubble(TXT_BUBBLEGALAXY4, UString(), 0.0);
    if (variant == 1) gc->showSpeechBubble(TXT_BUBBLEGALAXY8, UString(), 0.0);
}

void WaveDroidSPath::local_createWave() {
    const char* f = kDroidSPathFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // A mirror of -1 swaps the sides the arch rises and falls on.
    const float s = variant == 0 ? 1.0f : -1.0f;
    PathWalker* arch = WaveSpawn::spawn<PathWalker>(f, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
    WaveSpawn::toPathLayer(arch);
    const struct {
        Vector at, tangent;
    } points[] = {{Vector(0.0f, -1.265f * hh, 0.0f), Vector(0.0f, 400.0f, 0.0f)},
                  {Vector(0.8f * hw * s, 0.0f, 0.0f), Vector(0.0f, 200.0f, 0.0f)},
                  {Vector(0.0f, 0.5f * hh, 0.0f), Vector(0.0f, -300.0f, 0.0f)},
                  {Vector(-0.8f * hw * s, 0.0f, 0.0f), Vector(0.0f, -300.0f, 0.0f)},
                  {Vector(-0.8f * hw * s, -1.265f * hh, 0.0f), Vector(0.0f, -1.0f, 0.0f)}};
    for (const auto& p : points) arch->addPoint(p.at, p.tangent);

    // With a first argument of 1, the release lets the second train start only once the first has
    // gone.
    GroupFirstN* release = WaveSpawn::spawn<GroupFirstN>(f, [](GroupFirstN* g) { g->construct(1); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t t = 0; t < kTrains; ++t) {
        GroupCountLimit* train = WaveSpawn::spawn<GroupCountLimit>(f, [](GroupCountLimit* g) { g->setLimit(2); });
        release->sendAddMember(train);
        for (int32_t m = 0; m < kMembers; ++m) {
            DroidTrain::Kind kind = DroidTrain::BUBBLE;
            if (m == 0) kind = variant == 2 ? DroidTrain::DROID_B : DroidTrain::DROID_A;
            // The last-member check comes second, so it decides the kind of the closing droid.
            // Variant 2 puts DroidB at the front, variant 1 at the back, and any other variant
            // uses DroidA at both ends.
            if (m == kMembers - 1) kind = variant == 1 ? DroidTrain::DROID_B : DroidTrain::DROID_A;
            DroidTrain::member(f, train, kind, DroidTrain::waitBefore(kMemberGap, m, m == kMembers - 1),
                               [&] { return WaveSpawn::follow(f, arch, 1, 0.0f, 1.0f, 0.1f); });
        }
    }
}
