// CutsceneReturnToZoravarGalaxy: chapter 9: the hero comes out of nowhere beside a planet, talks
// with the captions and is closed in by a growing swarm of chickens.
#pragma once

#include "ContextCutscene.h"

class CutsceneReturnToZoravarGalaxy : public ContextCutscene {
public:
    CutsceneReturnToZoravarGalaxy();

    QelBase* flock = nullptr;   // in scene
    double pluckTimer = 0.0;
    double pluckInterval = 0.1;
};
