// WaveFenceBarrier: the danger ring, the row group, the hub and the rows with their carriers,
// members and fences.
#include "WaveFenceBarrier.h"

#include "BarrierC1.h"
#include "Chick.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "QelInput.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveFenceBarrier, L"_661324bb", 0x661324bb, Wave::staticClass(), (qelFactory<WaveFenceBarrier, BasicLink>))

namespace {
constexpr const char* kFenceBarrierFunction = "local_createWave";
}

WaveFenceBarrier::WaveFenceBarrier() {
    bKillBonus = true;
    introText2 = TXT_WAVEFENCEBARRIER;
}

void WaveFenceBarrier::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The ring marks the hub's band, 0.8 of the half-height below the centre.
    const double below = static_cast<double>(QelInput::getScreenHeight()) * -0.8 * 0.5;
    showZone(false, Vector(0.0f, static_cast<float>(below) * playfieldScale, 0.0f), 0.0f, kZoneRadius);
}

void WaveFenceBarrier::local_createWave() {
    const char* fn = kFenceBarrierFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);

    // GroupFirstN built with 1 is the group that holds each row back until the one before is gone.
    GroupFirstN* rows = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
    WaveSpawn::toEnemyLayer(rows);
    BarrierC1* hub = WaveSpawn::spawn<BarrierC1>(fn, [](BarrierC1* b) { b->construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
    WaveSpawn::toEnemyLayer(hub);
    // With loop mode 2, the hub's random-point motion keeps repeating.
    hub->navigator->setLoop(2);
    hub->setNonEssential();
    // The hub starts below the playfield at -1.15 hh and roams from there.
    hub->navigator->jumpTo(nullptr, Vector(0.0f, static_cast<float>(-1.15 * static_cast<double>(hh)), 0.0f), 0.0f, 0.0f);
    hub->navigator->addMotion(WaveSpawn::randomPoint(fn, 100.0f, -0.5f, -0.7f, 0.5f, -0.8f, 200.0f));

    // Members start at 1.38 hh, above the playfield.
    const float startY = static_cast<float>(static_cast<double>(hh) * 1.15 * 1.2);
    for (int32_t i = 0; i < kRows; ++i) {
        EnemyGroup* row = WaveSpawn::enemy<EnemyGroup>(fn);
        rows->sendAddMember(row);
        // Row i has 2i + 1 members: 1, 3, 5, 7, 9.
        for (int32_t j = 0; j <= 2 * i; ++j) {
            EnemyGroup* carrier = WaveSpawn::enemy<EnemyGroup>(fn);
            row->sendAddMember(carrier);
            carrier->navigator->setOrientationMode(0);
            Enemy* member = nullptr;
            // Member indices 0 to 2 are chicks, 3 to 5 chickens, and 6 and up shells. Chickens
            // first appear in row 2, and shells only in row 4.
            if (j <= 2) {
                member = WaveSpawn::enemy<Chick>(fn);
            } else if (j <= 5) {
                Devirov* hen = WaveSpawn::enemy<Devirov>(fn);
                hen->setSkinStyle(0, j);
                hen->setGazeMode(2);
                member = hen;
            } else {
                Eggshell* shell = WaveSpawn::spawn<EggshellCoin>(fn, [](EggshellCoin* s) { s->construct(0, 0.75f); });
                Devirov* hen = WaveSpawn::enemy<Devirov>(fn);
                shell->setContainedEnemy(hen);
                hen->setSkinStyle(0, j + 24);
                hen->setGazeMode(2);
                hen->navigator->setOrientationMode(1);
                hen->navigator->setLoop(2);
                // The held chicken gets its own looping random-point motion, separate from the
                // shell's.
                hen->navigator->addMotion(WaveSpawn::randomPoint(fn, 100.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f));
                member = shell;
            }
            carrier->sendAddMember(member);
            member->navigator->setLoop(2);
            member->navigator->setOrientationMode(2);
            // The start x is drawn in [-0.9 hw, 0.9 hw).
            const float x = shared.getF(1.8f) - 0.9f;
            member->navigator->jumpTo(nullptr, Vector(x * hw, startY, 0.0f), 0.0f, 0.0f);
            member->navigator->addMotion(WaveSpawn::randomPoint(fn, 100.0f, -0.8f, 0.9f, 0.8f, 0.5f, 200.0f));
            // A plain child of the row, not a member: the row keeps it until it dies with its ends.
            Fence* fence = WaveSpawn::spawn<Fence>(fn, [&](Fence* f) {
                // The inset follows the member's kind. The sixth argument rises by 0.5 per index,
                // from 2.0 at j = 0 to 6.0 at j = 8.
                f->construct(member, hub, insetOf(j), 1.0, 3.0, 2.0 + 0.5 * static_cast<double>(j), 1.0f);
            });
            QelBase::rpcAddChild(row, fence);
        }
    }
}
