// WaveSafeboxIntroduction: the lesson of the satellites, in steps. A safebox glides to the middle
// and waits to be shot; then the wave waits until every satellite it let out has left the free
// layer (docked or expired); two seconds later eight chickens come for target practice, and the
// wave ends when they are gone. The server watches the layers and moves the step on; every peer
// enters each step through the wave's state call, and the step travels in the wave's data, so a
// client that joins mid-wave follows it.
#pragma once

#include <cstdint>

#include "TextUtils.h"
#include "Wave.h"

class Packet;

class WaveSafeboxIntroduction : public Wave {
    QEL_DECLARE_CLASS()
public:
    // The steps, as the wave's states.
    enum Step : int32_t { STEP_NONE, STEP_SAFEBOX, STEP_DOCKING, STEP_PAUSE, STEP_PRACTICE, STEP_PLAYING };
    static constexpr int32_t kChickens = 8;
    static constexpr double kPauseSeconds = 2.0;

    WaveSafeboxIntroduction();
    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    bool isWaveOver() override;
    void local_onStateChange() override;
    void local_createWave() override;

    // The fire tip naming the mouse button (0 to 2) and the key that fire the satellites.
    static UString satelliteFireTip(int32_t mouseButton, int32_t key);

private:
    void enterSafebox();
    void enterPractice();
};
