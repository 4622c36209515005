// CutsceneBurgerHQIntro: the portal exit with its lines.
#include "CutsceneBurgerHQIntro.h"

#include "EffectResources.h"
#include "TextIds.h"

CutsceneBurgerHQIntro::CutsceneBurgerHQIntro() {
    sceneName = L"CutsceneBurgerHQIntro";
    music = EffectResources::stream(L"musicTheme");
    buildPortalExit(0xffff0080u, 0, portal, loop);
    // Times are start seconds: the caption opens at 2.1 s and the line follows at 7.1 s.
    script << cut::caption(2.1, TXT_CUTSCENEBURGERHQ1INTRO, 3.0) << cut::say(7.1, TXT_CUTSCENEBURGERHQ2INTRO, 0, 2.0);
}
