// WaveFeatherAmbush: the shared feather preparation, then feathers and strings of chickens.
#include "WaveFeatherAmbush.h"

#include "Devirov.h"
#include "FeatherCloud.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveFeatherAmbush, L"_fbdece32", 0xfbdece32, Wave::staticClass(), (qelFactory<WaveFeatherAmbush, BasicLink>))

namespace {
constexpr const char* kFeatherAmbushFunction = "local_createWave";
}

WaveFeatherAmbush::WaveFeatherAmbush() {
    bKillBonus = true;
    introText2 = TXT_WAVEFEATHERAMBUSH2;
    introText3 = TXT_WAVEFEATHERAMBUSH3;
}

void WaveFeatherAmbush::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The shared feather preparation runs after the base preparation.
    FeatherCloud::prepare(*this, "local_preCreateWave");
}

void WaveFeatherAmbush::local_createWave() {
    const char* fn = kFeatherAmbushFunction;
    FeatherCloud::speechBubble(controller()->waveInPlanet);
    GroupDelay* slots = FeatherCloud::slotGroup(fn, kGap);
    const FeatherCloud::Frame frame = FeatherCloud::frameOf(*this);
    NetRandom& shared = THEROLE->netRandom;
    for (int32_t k = 0; k < kSlots; ++k) {
        // Every slot draws its start before the kind check, so feathers and strings consume shared
        // draws at the same point.
        const Vector at = FeatherCloud::slotStart(frame, shared);
        // Slots 0, 3, …, 39 are feathers, 14 in all; the other 26 slots are strings.
        if (!isStringSlot(k)) {
            FeatherCloud::feather(fn, frame, slots, at, FeatherCloud::featherDraws(shared));
            continue;
        }
        // Each string is one member of the slot group, and it spaces its own chickens 0.25 s
        // apart.
        GroupDelay* file = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, kStringGap, kStringGap); });
        slots->sendAddMember(file);
        const int32_t count = 3 + shared.getI(5);
        // The string's chickens take consecutive skin frames starting from firstFrame.
        const int32_t firstFrame = shared.getI(48);
        for (int32_t j = 0; j < count; ++j) {
            Devirov* hen = WaveSpawn::enemy<Devirov>(fn);
            file->sendAddMember(hen);
            hen->setSkinStyle(0, firstFrame + j);
            hen->setGazeMode(2);
            // Every chicken of a string starts at the same point, and their release spacing keeps
            // them in file.
            FeatherCloud::flyAgainstTravel(fn, frame, hen, at);
        }
    }
}
