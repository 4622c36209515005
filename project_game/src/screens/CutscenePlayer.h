// CutscenePlayer: the start-up switch outside release mode that plays overlay stacks over the menu
// backdrop and ends the program when the last one closes: "-playCutscenes=N" (or "=A-B" for the
// stacks A to B in turn), "-cutsceneStep=MS" the fixed frame step in milliseconds (default 50),
// "-cutsceneShots=DIR" keeps a picture of each key moment (every caption and bubble, the middle of
// every camera move, the last frame) as DIR/stackNN-sceneK-<name>-<seconds>.jpg. The log names
// each scene as it starts and ends. Fire or a click skips a scene as in a game. "-cutsceneStep=MS"
// also steps the story of a game outside release mode (tests play a whole story in seconds).
#pragma once

#include <cstdint>
#include <vector>

#include "MenuScreen.h"
#include "TextUtils.h"

class OverlayStack;

class CutscenePlayer : public MenuScreen {
public:
    // The stacks the command line asks for (0 and 0 when none, always in release mode).
    static bool requested(int32_t& first, int32_t& last);
    // The fixed frame step of "-cutsceneStep=MS" in seconds; 0 when absent or in release mode.
    static double requestedStep();

    CutscenePlayer(int32_t first, int32_t last);
    ~CutscenePlayer() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;

    int32_t nextType = 0;
    int32_t lastType = 0;
    double step = 0.05;
    UString shotFolder;
    OverlayStack* stack = nullptr;   // owned; the one playing
    int32_t sceneIndex = 0;
    // The time the current scene's frames took to update and draw (the benchmark reads it from
    // the log), and the longest drawing.
    int32_t sceneFrames = 0;
    double sceneSeconds = 0.0;
    double sceneWorst = 0.0;
    std::vector<bool> taken;   // of the current cutscene's key moments
    int32_t shots = 0;

private:
    void startNext();
    void takeShot(const UString& what, double at);
    bool pendingShot = false;
    UString pendingName;
};
