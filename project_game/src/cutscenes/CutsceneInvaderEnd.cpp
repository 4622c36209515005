// CutsceneInvaderEnd: the portal exit with its lines.
#include "CutsceneInvaderEnd.h"

#include "EffectResources.h"
#include "TextIds.h"

CutsceneInvaderEnd::CutsceneInvaderEnd() {
    sceneName = L"CutsceneInvaderEnd";
    music = EffectResources::stream(L"musicTheme");
    // Builds the portal exit with this colour and 2, filling portal and loop.
    buildPortalExit(0xff008000u, 2, portal, loop);
    // The hero's line comes first; the caption follows 2 s later.
    script << cut::say(2.1, TXT_CUTSCENEINVADEREND1, 0, 2.0) << cut::caption(4.1, TXT_CUTSCENEINVADEREND2, 2.0);
}
