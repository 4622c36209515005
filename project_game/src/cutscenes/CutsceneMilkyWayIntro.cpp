// CutsceneMilkyWayIntro: the portal exit with its line.
#include "CutsceneMilkyWayIntro.h"

#include "EffectResources.h"
#include "TextIds.h"

CutsceneMilkyWayIntro::CutsceneMilkyWayIntro() {
    sceneName = L"CutsceneMilkyWayIntro";
    music = EffectResources::stream(L"musicTheme");
    buildPortalExit(0xffff8000u, 3, portal, loop);
    // One spoken line on side 0, due once in the frame where the clock first reaches 1.1 s, shown
    // for 3 seconds.
    script << cut::say(1.1, TXT_CUTSCENEMILKYWAYINTRO1, 0, 3.0);
}
