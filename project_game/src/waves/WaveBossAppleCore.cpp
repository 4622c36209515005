// WaveBossAppleCore: the core's group, the eight rings of blocks on their turning paths, the core.
#include "WaveBossAppleCore.h"

#include <algorithm>
#include <cmath>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierAppleCore.h"
#include "BossAppleCore.h"
#include "BossWave.h"
#include "EnemyGroup.h"
#include "GameCall.h"
#include "GameText.h"
#include "Logger.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveBossAppleCore, L"_35f4e605", 0x35f4e605, Wave::staticClass(), (qelFactory<WaveBossAppleCore, BasicLink>))

using RpcBossAppleCoreWavePrepare =
    GameCall<classIdOf(L"RPC_WaveBossAppleCore_preCreateWave"), 3, &Wave::local_preCreateWaveCall>;
using RpcBossAppleCoreWaveCreate = GameCall<classIdOf(L"RPC_WaveBossAppleCore_createWave"), 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcBossAppleCoreWavePrepare)
GAME_REGISTER_CALL(RpcBossAppleCoreWaveCreate)

namespace {
constexpr float kAppleWavePi = 3.14159265358979323846f;

// Ring 0 (outermost) weighs 0 and ring 7 (innermost) weighs 1; the weights between them step by
// 1/7.
float ringWeight(int32_t k) { return static_cast<float>(k) / static_cast<float>(WaveBossAppleCore::RINGS - 1); }

// A block of the kind, made and constructed on every peer with its ring's size and bend.
Barrier* makeBlock(const char* f, int32_t kind, float blockScale, float bend) {
    const float offset = -kAppleWavePi / 2.0f;
    switch (kind) {
    case 0: return WaveSpawn::spawn<BarrierA1>(f, [&](BarrierA1* b) { b->construct(nullptr, 1.0f, blockScale, bend, offset); });
    case 1: return WaveSpawn::spawn<BarrierA2>(f, [&](BarrierA2* b) { b->construct(nullptr, 1.0f, blockScale, bend, offset); });
    case 2: return WaveSpawn::spawn<BarrierA3>(f, [&](BarrierA3* b) { b->construct(nullptr, 1.0f, blockScale, bend, offset); });
    default:
        return WaveSpawn::spawn<BarrierAppleCore>(
            f, [&](BarrierAppleCore* b) { b->construct(nullptr, 1.0f, blockScale, bend, offset); });
    }
}
}  // namespace

WaveBossAppleCore::WaveBossAppleCore() {
    introText2 = TXT_WAVEBOSSAPPLECORE;
    bKillBonus = true;
}

void WaveBossAppleCore::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 0.0f); }

// The radius shrinks linearly from 1.5 hw to 0.125 hw. For example, hw = 800 gives 1200 for ring 0
// and 100 for ring 7.
float WaveBossAppleCore::ringRadius(int32_t k, float hw) { return 1.5f * hw + (0.125f * hw - 1.5f * hw) * ringWeight(k); }
float WaveBossAppleCore::ringStart(int32_t k) { return 0.75f * kAppleWavePi * (1.0f - ringWeight(k)); }
float WaveBossAppleCore::ringSpan(int32_t k) {
    const float w = ringWeight(k);
    // Ring 0 starts at 0.75π and spans 0.5π, a short arc on the left. Ring 7 starts at 0 and spans
    // 2π, a full circle.
    return (0.75f * kAppleWavePi * w + 1.25f * kAppleWavePi) - ringStart(k);
}

int32_t WaveBossAppleCore::blockCount(int32_t k, float hw, float scale) {
    const float length = ringSpan(k) * ringRadius(k, hw);
    // The arc length is divided by a 100 * scale spacing and truncated. For example, ring 0 at hw
    // = 800 and scale 2 gives 1885 / 200, so 9 blocks.
    return std::max(0, static_cast<int32_t>(length / (100.0f * scale)));
}

int32_t WaveBossAppleCore::blockKind(int32_t j) {
    static const int32_t kinds[6] = {0, 1, 2, 3, 2, 1};
    // Adding 6 before the second modulo keeps a negative j in 0..5. The kinds repeat A1, A2, A3,
    // core block, A3, A2.
    return kinds[((j % 6) + 6) % 6];
}

void WaveBossAppleCore::local_createWave() {
    const char* f = __func__;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const float s = playfieldScale;

    EnemyGroup* core = WaveSpawn::enemy<EnemyGroup>(f);
    WaveSpawn::toEnemyLayer(core);
    // The core group starts at 3 hw, off the right edge, and the glide brings it in to hw - 50 s.
    core->navigator->jumpTo(nullptr, Vector(3.0f * hw, 0.0f, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* glide = WaveSpawn::point(f, Vector(hw - 50.0f * s, 0.0f, 0.0f), 0.0f);
    glide->setBlend(3, 0.1f);
    core->navigator->addMotion(glide);

    int32_t blocks = 0;
    for (int32_t k = 0; k < RINGS; ++k) {
        const float w = ringWeight(k);
        const float radius = ringRadius(k, hw), start = ringStart(k), span = ringSpan(k);
        // The tangent length is one seventh of the arc (the gap between neighbouring points),
        // shortened by a factor of 2.5.
        const float tangent = span * radius / 7.0f / 2.5f;
        PathWalker* ring =
            WaveSpawn::spawn<PathWalker>(f, [&](PathWalker* p) { p->setMotion(0, k % 2 == 0 ? 0.1f : -0.1f, 0.0f); });
        WaveSpawn::toPathLayer(ring);
        ring->setLoop(true);
        for (int32_t i = 0; i < 8; ++i) {
            // i / 7 puts point 0 at the start and point 7 at start + span; on ring 7's full circle
            // these two points coincide.
            const float theta = start + static_cast<float>(i) / 7.0f * span;
            ring->addPoint(
                Vector(radius * std::cos(theta), radius * std::sin(theta), 0.0f),
                Vector(tangent * std::cos(theta + kAppleWavePi / 2.0f), tangent * std::sin(theta + kAppleWavePi / 2.0f), 0.0f));
        }
        const int32_t n = blockCount(k, hw, s);
        for (int32_t j = 0; j < n; ++j) {
            Barrier* block =
                makeBlock(f, blockKind(j), s * (0.75f + 0.25f * w), kAppleWavePi / 16.0f + 7.0f * kAppleWavePi / 16.0f * w * w);
            core->sendAddMember(block);
            block->setNonEssential();
            NavMotionPathPoint* onRing = WaveSpawn::spawn<NavMotionPathPoint>(
                f, [&](NavMotionPathPoint* m) { m->setPath(ring, static_cast<float>(j) / static_cast<float>(n)); });
            // Anchored to the core, so each ring's blocks travel with the core's glide.
            onRing->setAnchor(core);
            block->navigator->addMotion(onRing);
            ++blocks;
        }
    }

    BossAppleCore* boss = WaveSpawn::enemy<BossAppleCore>(f);
    core->sendAddMember(boss);
    // The boss sits at the core group's own origin, at the centre of the rings.
    boss->navigator->jumpTo(core, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    QEL_LOG(L"The apple core comes in behind %d shield blocks with %d hit points.", blocks, boss->hitPoints);
}
