// WaveShootAndScoot: the release group and the saucers' raids, every course drawn from the shared
// generator (speed, side, height, stop, in that order).
#include "WaveShootAndScoot.h"

#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "UfoSaucerAlien.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveShootAndScoot, L"_25e2627b", 0x25e2627b, Wave::staticClass(), (qelFactory<WaveShootAndScoot, BasicLink>))

using WaveShootAndScootPreCreateCall = FormationWave::PreCreateWaveCall<0xb701edac>;
using WaveShootAndScootCreateCall = FormationWave::CreateWaveCall<0xa4487e45>;
// Pre-create and create are both registered, matching the two overrides below.
GAME_REGISTER_CALL(WaveShootAndScootPreCreateCall)
GAME_REGISTER_CALL(WaveShootAndScootCreateCall)

namespace {
constexpr const char* kWaveShootAndScootFunction = "local_createWave";
}

WaveShootAndScoot::WaveShootAndScoot() {
    introText2 = TXT_WAVESHOOTANDSCOOT;
    // A saucer that survives its raid ends its route removed beyond its start rather than killed.
    bKillBonus = true;
}

void WaveShootAndScoot::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
}

void WaveShootAndScoot::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const double g = gap(variant);
    // Saucers join the release group in creation order, and it lets them out g seconds apart: 3
    // for variant 0, 1.5 for any other.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(kWaveShootAndScootFunction, [&](GroupDelay* r) { r->construct(0.0, g, g); });
    WaveSpawn::toEnemyLayer(release);
    NetRandom& shared = THEROLE->netRandom;
    for (int32_t k = 0; k < saucers(variant); ++k) {
        // Speed is 100 plus a draw below 100, so from 100 to under 200 units per second.
        const float v = 100.0f + shared.getF(100.0f);
        // Side is -1 or +1 from a two-way draw. With +1 the saucer starts 1.1 half-widths beyond
        // the left edge, and with -1 beyond the right.
        const float d = static_cast<float>(2 * shared.getI(2) - 1);
        UfoSaucerAlien* saucer = WaveSpawn::enemy<UfoSaucerAlien>(kWaveShootAndScootFunction);
        release->sendAddMember(saucer);
        saucer->navigator->setOrientationMode(0);
        const float y = -0.5f * hh + shared.getF(1.3f * hh);
        // Mirrored by the side, the stop lies between 0.7 half-widths short of the centre and 0.2
        // past it, seen from the entry side. The height spans -0.5 to 0.8 half-heights.
        const float u = -0.7f * hw + shared.getF(0.9f * hw);
        // The warning beam for a second, then the beam straight down for a second.
        WaveSpawn::raid(kWaveShootAndScootFunction, saucer->navigator.get(), Vector(-d * 1.1f * hw, y, 0.0f),
                        Vector(d * u, y, 0.0f), v, {{-1, 1.0}, {0, 1.0}});
    }
}
