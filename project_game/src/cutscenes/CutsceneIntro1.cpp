// CutsceneIntro1: its script.
#include "CutsceneIntro1.h"

#include "EffectResources.h"
#include "TextIds.h"

// Camera starts at -evenWidth(), left of centre.
CutsceneIntro1::CutsceneIntro1() {
    sceneName = L"CutsceneIntro1";
    music = EffectResources::stream(L"musicTheme");
    const int32_t W = screenW(), H = screenH();
    setCameraPosition(static_cast<float>(-evenWidth()), 0.0f);
    // Both captions last 3 s. The bubble's x uses W / 2 with integer division, so W = 800 gives
    // 153 - 1200 - 15 = -1062, and H = 600 gives y = 141 - 300 + 2 = -157.
    script << cut::caption(4.5, TXT_CUTSCENEINTRO1X1, 3.0) << cut::caption(8.5, TXT_CUTSCENEINTRO1X2, 3.0)
           << cut::bubble(9.5, 1, false, static_cast<float>(153 - 3 * (W / 2) - 15), static_cast<float>(141 - H / 2 + 2),
                          1.0f, TXT_SOLARSYSTEM, 6.0, L"pop")
           << cut::ring(14.5) << cut::end(16.5);
}
