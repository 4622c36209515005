// CutsceneChapters: the chapter table.
#include "CutsceneChapters.h"

#include "ContextCutscene.h"
#include "CutsceneGalaxyMapMarker.h"
#include "CutsceneIntro1.h"
#include "CutsceneIntro2.h"
#include "CutsceneIntro3.h"
#include "CutsceneIntro4.h"
#include "CutsceneIntro5.h"
#include "CutsceneIntro6.h"
#include "EffectResources.h"
#include "CutsceneBurgerHQ.h"
#include "CutsceneBurgerHQIntro.h"
#include "CutsceneEggCity.h"
#include "CutsceneEnterBlackHole.h"
#include "CutsceneExitBlackHole.h"
#include "CutsceneInvaderEnd.h"
#include "CutsceneMilkyWay.h"
#include "CutsceneMilkyWayIntro.h"
#include "CutsceneReturnToZoravarGalaxy.h"
#include "CutsceneSolarSystem.h"
#include "CutsceneSpaceBurger.h"
#include "CutsceneSplitUp.h"
#include "CutsceneSupernova.h"
#include "CutsceneSupernovaEnd.h"
#include "CutsceneWingman.h"
#include "CutsceneZezVazaLeaves.h"

namespace {
// Wraps a map scene: index picks the departure stop, a nonzero spin makes the ship spin in place
// of following the route, and theme chooses the theme stream or no music.
CutsceneGalaxyMapMarker* marker(int32_t index, int32_t spin, bool theme) {
    return new CutsceneGalaxyMapMarker(index, spin, theme ? EffectResources::stream(L"musicTheme") : nullptr);
}
}  // namespace

// The list order is the play order, since add appends to the tail. Marker indices rise by one per
// chapter from 0 in type 2 to 10 in type 12, so each map shows the next leg of the route. Some
// chapters put the map between two story scenes, others open with it.
void CutsceneChapters::build(int32_t type, QelBase& list) {
    auto add = [&](ContextCutscene* c) { list.addTail(c); };
    switch (type) {
    case 1:
        add(new CutsceneIntro1());
        add(new CutsceneIntro2());
        add(new CutsceneIntro3());
        add(new CutsceneIntro4());
        add(new CutsceneIntro5());
        add(new CutsceneIntro6());
        break;
    case 2:
        add(marker(0, 0, true));
        add(new CutsceneWingman());
        break;
    case 3:
        add(marker(1, 0, true));
        add(new CutsceneSplitUp());
        break;
    case 4:
        add(new CutsceneZezVazaLeaves());
        add(marker(2, 0, false));
        break;
    case 5:
        add(marker(3, 0, true));
        add(new CutsceneSpaceBurger());
        break;
    case 6:
        add(marker(4, 0, true));
        add(new CutsceneEggCity());
        break;
    case 7:
        add(new CutsceneEnterBlackHole());
        add(marker(5, 1, false));
        add(new CutsceneExitBlackHole());
        break;
    case 8:
        add(new CutsceneInvaderEnd());
        add(marker(6, 1, false));
        add(new CutsceneSupernova());
        break;
    case 9:
        add(new CutsceneSupernovaEnd());
        add(marker(7, 1, true));
        add(new CutsceneReturnToZoravarGalaxy());
        break;
    case 10:
        add(new CutsceneBurgerHQIntro());
        add(marker(8, 1, false));
        add(new CutsceneBurgerHQ());
        break;
    case 11:
        add(new CutsceneMilkyWayIntro());
        add(marker(9, 1, false));
        add(new CutsceneMilkyWay());
        break;
    case 12:
        add(marker(10, 0, true));
        add(new CutsceneSolarSystem());
        break;
    // Types 13 and unknown values leave the list untouched.
    default: break;   // 13: the victory has no cutscene
    }
}

// Builds every cutscene of the type in a local list only to read sceneName, so each constructor
// runs in full; each map scene reports the same name.
std::vector<std::wstring> CutsceneChapters::names(int32_t type) {
    QelBase list;
    build(type, list);
    std::vector<std::wstring> out;
    for (BasicLink* l = list.firstChild; l; l = l->next) out.push_back(static_cast<ContextCutscene*>(l)->sceneName);
    // The local list is emptied before it goes out of scope; the strings were copied into out
    // first.
    list.destroyAllChildren();
    return out;
}
