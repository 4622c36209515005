// WaveFeatherBelt: the intro lines by wave in planet, the shared feather preparation and the slots.
#include "WaveFeatherBelt.h"

#include "Bomb.h"
#include "FeatherCloud.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveFeatherBelt, L"_506500d9", 0x506500d9, Wave::staticClass(), (qelFactory<WaveFeatherBelt, BasicLink>))

namespace {
constexpr const char* kFeatherBeltFunction = "local_createWave";
}

WaveFeatherBelt::WaveFeatherBelt() { bKillBonus = true; }

void WaveFeatherBelt::local_preCreateWave() {
    // Wave 0 alone also sets the first intro line. The second line depends on the band the wave
    // falls in: 0 to 2, 3 to 5, or later. The texts are set before the base preparation is called.
    const int32_t p = controller()->waveInPlanet;
    if (p == 0) introText1 = TXT_WAVEFEATHERBELT1;
    if (p <= 2) {
        introText2 = TXT_WAVEFEATHERBELT2;
        introText3 = TXT_WAVEFEATHERBELT3;
    } else if (p <= 5) {
        introText2 = TXT_WAVEFEATHERBELT2B;
    } else {
        introText2 = TXT_WAVEFEATHERBELT2C;
    }
    Wave::local_preCreateWave();
    FeatherCloud::prepare(*this, "local_preCreateWave");
}

void WaveFeatherBelt::local_createWave() {
    const char* fn = kFeatherBeltFunction;
    FeatherCloud::speechBubble(controller()->waveInPlanet);
    GroupDelay* slots = FeatherCloud::slotGroup(fn, kGap);
    const FeatherCloud::Frame frame = FeatherCloud::frameOf(*this);
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    for (int32_t k = 0; k < kSlots; ++k) {
        // Both draws are taken for every slot, bomb slots included, so the shared sequence is the
        // same whichever kind a slot holds.
        const Vector at = FeatherCloud::slotStart(frame, shared);
        const FeatherCloud::FeatherLook look = FeatherCloud::featherDraws(shared);
        if (!isBombSlot(k)) {
            FeatherCloud::feather(fn, frame, slots, at, look);
            continue;
        }
        // Its blast reaches half across the playfield.
        Bomb* bomb = WaveSpawn::spawn<Bomb>(fn, [&](Bomb* b) { b->construct(hw); });
        // The bomb joins the slot group like a feather, so it is released in its slot's turn.
        slots->sendAddMember(bomb);
        FeatherCloud::flyAgainstTravel(fn, frame, bomb, at);
    }
}
