// WaveSafeboxIntroduction: the steps, the server's watch over the layers, the safebox's glide, the
// tips and the chickens of the target practice.
#include "WaveSafeboxIntroduction.h"

#include "ControlNames.h"
#include "Devirov.h"
#include "FormationWave.h"
#include "GameController.h"
#include "GameText.h"
#include "Logger.h"
#include "Packet.h"
#include "ProfileAccess.h"
#include "QelInput.h"
#include "QelMath.h"
#include "RoleBlocks.h"
#include "Safebox.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveSafeboxIntroduction, L"_3e909cfd", 0x3e909cfd, Wave::staticClass(), (qelFactory<WaveSafeboxIntroduction, BasicLink>))

using WaveSafeboxIntroductionCreateCall = FormationWave::CreateWaveCall<0x01291e87>;
using WaveSafeboxIntroductionStateChangeCall = FormationWave::StateChangeCall<0xef876764>;
GAME_REGISTER_CALL(WaveSafeboxIntroductionCreateCall)
GAME_REGISTER_CALL(WaveSafeboxIntroductionStateChangeCall)

namespace {
// Every spawn in the lesson is tagged with this name, although enterSafebox and enterPractice do
// the spawning.
constexpr const char* kSafeboxLessonFunction = "local_onStateChange";

bool isSafeboxLessonStep(int32_t step) {
    // The check relies on the steps being contiguous from STEP_NONE to STEP_PLAYING.
    return step >= WaveSafeboxIntroduction::STEP_NONE && step <= WaveSafeboxIntroduction::STEP_PLAYING;
}
}  // namespace

WaveSafeboxIntroduction::WaveSafeboxIntroduction() {
    introText1 = TXT_WAVESAFEBOX1;
    introText2 = TXT_WAVESAFEBOX2;
}

// Creation only enters the first step; the safebox itself is made by local_onStateChange once the
// state becomes STEP_SAFEBOX.
void WaveSafeboxIntroduction::local_createWave() { QelBase::rpcSetState(this, STEP_SAFEBOX, 0.0); }

void WaveSafeboxIntroduction::tick(double total, double dt) {
    Wave::tick(total, dt);
    // Only the server advances the lesson. The else-if makes at most one move per tick, so SAFEBOX
    // to DOCKING and DOCKING to PAUSE never happen in the same tick.
    serverOnly([&] {
        GameController* gc = GameController::find();
        // Without a controller the checks wait for a later tick.
        if (!gc) return;
        // Anything in the enemy layer holds the first step, not only the safebox; a satellite
        // leaves the free layer when a dock takes it (or when it expires).
        if (state == STEP_SAFEBOX && !gc->layer(GameController::LAYER_ENEMIES)->firstChild)
            QelBase::rpcSetState(this, STEP_DOCKING, 0.0);
        else if (state == STEP_DOCKING && !gc->layer(GameController::LAYER_BOSSFRONT)->firstChild)
            QelBase::rpcSetState(this, STEP_PAUSE, 0.0);
    });
}

void WaveSafeboxIntroduction::netSerializeChildren(Packet* packet) {
    Wave::netSerializeChildren(packet);
    // The state is saved before StateBase::netSerialize overwrites it, so a refused packet can be
    // rolled back.
    const int32_t oldState = state, oldGoto = stateGoto;
    const double oldTime = timeInState;
    StateBase::netSerialize(packet);
    // Only reads are checked. A state or next state outside the lesson's range restores all three
    // saved values and marks the packet broken.
    if (packet->isReading() && (!isSafeboxLessonStep(state) || !isSafeboxLessonStep(stateGoto))) {
        QEL_LOG(L"Refusing safebox lesson state %d (next %d) from a peer: the lesson has states %d to %d.", state,
                stateGoto, static_cast<int32_t>(STEP_NONE), static_cast<int32_t>(STEP_PLAYING));
        state = oldState;
        stateGoto = oldGoto;
        timeInState = oldTime;
        packet->markBroken();
    }
}

// Before STEP_PLAYING the wave cannot end, even with an empty enemy layer, such as after the
// safebox is gone.
bool WaveSafeboxIntroduction::isWaveOver() { return state == STEP_PLAYING && Wave::isWaveOver(); }

void WaveSafeboxIntroduction::local_onStateChange() {
    switch (state) {
    case STEP_SAFEBOX: enterSafebox(); break;
    case STEP_DOCKING: controller()->showHudMessage(TXT_TIPSATELLITEDOCK, UString(), 5.0); break;
    // The pause step only schedules practice after kPauseSeconds; STEP_NONE and STEP_PLAYING have
    // nothing to enter.
    case STEP_PAUSE: setStateDelayed(STEP_PRACTICE, kPauseSeconds); break;
    case STEP_PRACTICE: enterPractice(); break;
    default: break;
    }
}

void WaveSafeboxIntroduction::enterSafebox() {
    const char* fn = kSafeboxLessonFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    Safebox* box = WaveSpawn::spawn<Safebox>(fn, [](Safebox* s) { s->construct(); });
    WaveSpawn::toEnemyLayer(box);
    // From beyond the left edge near the top, easing out towards the middle, where it stays.
    box->navigator->jumpTo(nullptr, Vector(1.1f * hw * -1.1f, 0.9f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* middle = WaveSpawn::point(fn, Vector(0.0f, 0.0f, 0.0f), 0.0f);
    middle->setBlend(3, 0.125f);
    box->navigator->addMotion(middle);
    controller()->showHudMessage(TXT_TIPSAFEBOX, UString(), 5.0);
}

UString WaveSafeboxIntroduction::satelliteFireTip(int32_t mouseButton, int32_t key) {
    return formatString(GameText::get(TXT_TIPSATELLITEFIRE), GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON0 + mouseButton),
                        ControlNames::keyName(key).c_str());
}

void WaveSafeboxIntroduction::enterPractice() {
    const char* fn = kSafeboxLessonFunction;
    GameController* gc = controller();
    gc->showSpeechBubble(TXT_BUBBLETARGETPRACTICE, UString(), 0.0);
    // Only a mouse player is told which buttons fire the satellites, with the bindings in force.
    if (ControlNames::inputMode() == QelInput::MODE_MOUSE) {
        ProfileAccess* profile = ProfileAccess::current();
        gc->showHudMessage(0, satelliteFireTip(profile->getControlSettings(0).mouseAltFire, profile->getKeyBindings(0).altFire),
                           8.0);
    }
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    for (int32_t k = 0; k < kChickens; ++k) {
        // Chickens are spread evenly from −0.6 to +0.6 half-widths. f runs from 0 to 1, so the
        // divisor needs at least two chickens, and the skin frame runs from 0 to 44.
        const float f = static_cast<float>(k) / static_cast<float>(kChickens - 1);
        const float x = -0.6f * hw + f * (1.2f * hw);
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        WaveSpawn::toEnemyLayer(chicken);
        chicken->setSkinStyle(0, static_cast<int32_t>(44.0f * f));
        chicken->setGazeMode(2);
        Navigator* nav = chicken->navigator.get();
        nav->setOrientationMode(1);
        // The drop into the row runs once; then the wander to random points repeats.
        nav->setLoop(3);
        // Each chicken starts 1.15 half-heights up, above its row at 0.6, and drops into the row
        // in 2 s.
        nav->jumpTo(nullptr, Vector(x, 1.15f * hh, 0.0f), 0.0f, QEL_PI_2);
        NavMotionPoint* row = WaveSpawn::point(fn, Vector(x, 0.6f * hh, 0.0f), QEL_PI_2);
        row->setBlend(3, 1.0f);
        row->setDuration(2.0);
        nav->addMotion(row);
        nav->addMotion(WaveSpawn::randomPoint(fn, 150.0f, -0.8f, 0.8f, 0.8f, 0.0f, 150.0f));
    }
    // Once the chickens are out the lesson moves straight to STEP_PLAYING, from which isWaveOver
    // may end the wave.
    setStateDelayed(STEP_PLAYING, 0.0);
}
