// CutsceneChapters: the chapter table.
#include "CutsceneChapters.h"

#include "ContextCutscene.h"
#include "CutsceneGalaxyMapMarker.h"
#include "CutsceneIntro1.h"
#include "CutsceneIntro3.h"
#include "EffectResources.h"

namespace {
CutsceneGalaxyMapMarker* marker(int32_t index, int32_t spin, bool theme) {
    return new CutsceneGalaxyMapMarker(index, spin, theme ? EffectResources::stream(L"musicTheme") : nullptr);
}
}  // namespace

void CutsceneChapters::build(int32_t type, QelBase& list) {
    auto add = [&](ContextCutscene* c) { list.addTail(c); };
    switch (type) {
    case 1:
        add(new CutsceneIntro1());
        add(new CutsceneIntro3());
        break;
    case 2: add(marker(0, 0, true)); break;
    case 3: add(marker(1, 0, true)); break;
    case 4: add(marker(2, 0, false)); break;
    case 5: add(marker(3, 0, true)); break;
    case 6: add(marker(4, 0, true)); break;
    case 7: add(marker(5, 1, false)); break;
    case 8: add(marker(6, 1, false)); break;
    case 9: add(marker(7, 1, true)); break;
    case 10: add(marker(8, 1, false)); break;
    case 11: add(marker(9, 1, false)); break;
    case 12: add(marker(10, 0, true)); break;
    default: break;   // 13: the victory has no cutscene
    }
}

std::vector<std::wstring> CutsceneChapters::names(int32_t type) {
    QelBase list;
    build(type, list);
    std::vector<std::wstring> out;
    for (BasicLink* l = list.firstChild; l; l = l->next) out.push_back(static_cast<ContextCutscene*>(l)->sceneName);
    list.destroyAllChildren();
    return out;
}
