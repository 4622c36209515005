// WaveSupernovaSafebox: the safebox's drift between two random heights and its removal, then the
// rocks. Three shared draws before the rocks' ten: start height, end height, then one per rock.
#include "WaveSupernovaSafebox.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Safebox.h"
#include "SupernovaStorm.h"

QEL_IMPLEMENT_CLASS(WaveSupernovaSafebox, L"_d3a0dfbe", 0xd3a0dfbe, Wave::staticClass(), (qelFactory<WaveSupernovaSafebox, BasicLink>))

using WaveSupernovaSafeboxPreCreateCall = FormationWave::PreCreateWaveCall<0x841089af>;
using WaveSupernovaSafeboxCreateCall = FormationWave::CreateWaveCall<0xa33de128>;
GAME_REGISTER_CALL(WaveSupernovaSafeboxPreCreateCall)
GAME_REGISTER_CALL(WaveSupernovaSafeboxCreateCall)

namespace {
constexpr const char* kSupernovaSafeboxFunction = "local_createWave";

// A height in the middle 70 % of the playfield.
float driftHeight(float hh) {
    const float top = static_cast<float>(0.7 * static_cast<double>(hh));
    const float bottom = static_cast<float>(-0.7 * static_cast<double>(hh));
    // Worked with hh = 300: top is 210 and bottom -210, so a draw below 420 minus 210 gives -210
    // to 210.
    return THEROLE->netRandom.getF(top - bottom) + bottom;
}
}  // namespace

WaveSupernovaSafebox::WaveSupernovaSafebox() {
    // All three intro lines are fixed, whatever the wave's place in its planet.
    introText1 = TXT_WAVESUPERNOVA1;
    introText2 = TXT_WAVESUPERNOVASAFEBOX2;
    introText3 = TXT_WAVESUPERNOVASAFEBOX3;
}

void WaveSupernovaSafebox::local_preCreateWave() {
    Wave::local_preCreateWave();
    SupernovaStorm::widenAndTurnRight(this);
}

void WaveSupernovaSafebox::local_createWave() {
    const char* fn = kSupernovaSafeboxFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    Safebox* box = WaveSpawn::spawn<Safebox>(fn, [](Safebox* s) { s->construct(); });
    WaveSpawn::toEnemyLayer(box);
    // This is 1.21 half-widths, for instance 484 when hw is 400, so the box starts and ends beyond
    // the side edges.
    const float beyond = static_cast<float>(1.1 * 1.1 * static_cast<double>(hw));
    // The start height is drawn inside this call, before endY, which fixes the order of the two
    // draws.
    box->navigator->jumpTo(nullptr, Vector(beyond, driftHeight(hh), 0.0f), 0.0f, 0.0f);
    const float endY = driftHeight(hh);
    NavMotionPoint* across = WaveSpawn::point(fn, Vector(-beyond, endY, 0.0f), 0.0f);
    across->setBlend(1, 0.125f);
    // The crossing takes eight seconds whatever the playfield's width.
    across->setDuration(DRIFT_SECONDS);
    box->navigator->addMotion(across);
    // If the box is still there at the far side, this removal takes it away.
    box->navigator->addMotion(WaveSpawn::removal(fn));
    // The rocks come last, so their draws follow the two heights.
    SupernovaStorm::rockShower(fn, ROCKS, ROCK_SPEED, ROCK_GAP);
}
