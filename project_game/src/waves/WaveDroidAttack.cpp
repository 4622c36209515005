// WaveDroidAttack: the release group and each droid's shared draws and raid.
#include "WaveDroidAttack.h"

#include "DroidBScripted.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDroidAttack, L"_2a8bdd7d", 0x2a8bdd7d, Wave::staticClass(), (qelFactory<WaveDroidAttack, BasicLink>))

namespace {
constexpr const char* kDroidAttackFunction = "local_createWave";
}

WaveDroidAttack::WaveDroidAttack() {
    bKillBonus = true;
    introText2 = TXT_WAVEDROIDATTACK1;
    introText3 = TXT_WAVEDROIDATTACK2;
}

void WaveDroidAttack::local_preCreateWave() {
    Wave::local_preCreateWave();
    GameController* gc = controller();
    gc->showSpeechBubble(TXT_BUBBLEGALAXY3, UString(), 0.0);
    // From the screen and the wave's own scale: the playfield may still hold the last wave's.
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Dividing by the controller's scale turns the current playfield half-height back into screen
    // height. Multiplying that by the wave's own playfieldScale below places the ring at -0.4
    // screen heights in the wave's scale. When the two scales are equal, that is -0.8
    // half-heights.
    const double screenH = 2.0 * hh / gc->playfieldScale;
    showZone(false, Vector(0.0f, static_cast<float>(-0.4 * screenH * playfieldScale), 0.0f), 0.0f, 100.0f);
}

void WaveDroidAttack::local_createWave() {
    const char* f = kDroidAttackFunction;
    NetRandom& shared = THEROLE->netRandom;
    controller()->showSpeechBubble(TXT_BUBBLEUHOH, UString(), 0.0);
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(f, [](GroupDelay* g) { g->construct(0.0, 3.0, 3.0); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t k = 0; k < kDroids; ++k) {
        // Each droid draws in a fixed order: speed (100..200 if getF(n) covers 0..n), then tx,
        // then ty, then an edge draw that only variants other than 0 take.
        const float speed = shared.getF(100.0f) + 100.0f;
        DroidBScripted* droid = WaveSpawn::enemy<DroidBScripted>(f);
        release->sendAddMember(droid);
        droid->navigator->setOrientationMode(0);
        const float tx = shared.getF(1.6f * hw) - 0.8f * hw;
        // In variants other than 0 the target is in the upper part, 0..0.8 half-heights. In
        // variant 0 it is centred on the middle, from -0.5 to 0.5 half-heights.
        const float ty = variant != 0 ? shared.getF(0.8f * hh) : shared.getF(hh) - 0.5f * hh;
        Vector start(tx, 1.265f * hh, 0.0f);
        if (variant != 0) {
            // The edge draw is 0 for right, 1 to keep the top start and 2 for left; anything else
            // starts from below. The side starts use the target's y, and the top and bottom starts
            // use the target's x.
            switch (shared.getI(4)) {
                case 0: start = Vector(1.21f * hw, ty, 0.0f); break;
                case 1: break;
                case 2: start = Vector(-1.21f * hw, ty, 0.0f); break;
                default: start = Vector(tx, -1.265f * hh, 0.0f); break;
            }
        }
        // A raid enters from start, flies to the target and leaves the way it came. The {{0,
        // 0.25}} entry is the one shot and the quarter-second pause.
        WaveSpawn::raid(f, droid->navigator.get(), start, Vector(tx, ty, 0.0f), speed, {{0, 0.25}});
    }
}
