// WaveTable: the wave class and variant of each of the 120 wave indices of a game.
#include "WaveTable.h"

#include "WaveBarrierIntroduction.h"
#include "WaveBossAppleCore.h"
#include "WaveBossChef.h"
#include "WaveBossCrabA.h"
#include "WaveBossCrabB.h"
#include "WaveBossCrabC.h"
#include "WaveBossEggCannon.h"
#include "WaveBossEggCity.h"
#include "WaveBossInfiniChick.h"
#include "WaveBossInvader.h"
#include "WaveBossMotherZez4.h"
#include "WaveBossMultiplicity.h"
#include "WaveBossSuperChickA.h"
#include "WaveBubbleBath.h"
#include "WaveBulletSpray.h"
#include "WaveCircus.h"
#include "WaveClassic2x2A.h"
#include "WaveClassic2x2B.h"
#include "WaveClassic2x2C.h"
#include "WaveClassicAttack.h"
#include "WaveClassicCircular.h"
#include "WaveClassicComb.h"
#include "WaveClassicFlag.h"
#include "WaveClassicInterleaved.h"
#include "WaveClassicSwoop.h"
#include "WaveClassicWobble.h"
#include "WaveCyclone.h"
#include "WaveDescendingBarriers.h"
#include "WaveDescendingFencePairs.h"
#include "WaveDroidAttack.h"
#include "WaveDroidHorizontal.h"
#include "WaveDroidRows.h"
#include "WaveDroidSPath.h"
#include "WaveDroidSurround.h"
#include "WaveEggshellIntroduction.h"
#include "WaveEggshells.h"
#include "WaveEnemyCrossing.h"
#include "WaveFeatherAmbush.h"
#include "WaveFeatherBelt.h"
#include "WaveFenceBarrier.h"
#include "WaveFenceGrid.h"
#include "WaveFortification.h"
#include "WaveGyroscopeMalfunction.h"
#include "WaveInvaderCrossing.h"
#include "WaveInvaderFlyby.h"
#include "WaveInvaders.h"
#include "WaveOnslaught360.h"
#include "WaveOverlappingSquares.h"
#include "WaveRecursiveBall.h"
#include "WaveRecursiveSquare.h"
#include "WaveRollingBall.h"
#include "WaveRoulette.h"
#include "WaveSafebox.h"
#include "WaveSafeboxIntroduction.h"
#include "WaveSector.h"
#include "WaveShootAndScoot.h"
#include "WaveSpiral.h"
#include "WaveSupernova.h"
#include "WaveSupernovaSafebox.h"
#include "WaveSurroundFences.h"
#include "WaveSurroundFootball.h"
#include "WaveSurroundMorph.h"
#include "WaveSweep1.h"
#include "WaveSweep2.h"
#include "WaveSwimming.h"
#include "WaveThreeRingCircus.h"
#include "WaveUFOIntroduction.h"
#include "WaveVendingMachine.h"
#include "WaveVendingRows.h"
#include "WaveZoravarRings.h"
#include "WaveZoravarsNChicks.h"
#include "WaveZoravarsNChicks2.h"

namespace {
// Holds 120 entries, 10 per planet: planet p fills indices 10p to 10p+9, and each planet's last
// entry is one of the WaveBoss classes. For example, index 95 is planet 9, position 5, which is
// WaveDroidHorizontal with variant 1. A class can appear more than once with different variants:
// WaveFeatherBelt sits at 30, 31, 33, 34, 36 and 37 with variants 0, 1, 3, 4, 6 and 7. Each
// waveClass is the address of the class's staticClass function, not the class object. That address
// is a constant, so the array needs no run-time initialisation, and the RuntimeClass is fetched
// only when the entry is used.
const WaveTable::Entry kEntries[WaveTable::NUMWAVES] = {
    {&WaveClassicFlag::staticClass, 0},   // planet 0
    {&WaveCircus::staticClass, 0},
    {&WaveSector::staticClass, 0},
    {&WaveEggshellIntroduction::staticClass, 0},
    {&WaveOnslaught360::staticClass, 0},
    {&WaveZoravarsNChicks::staticClass, 0},
    {&WaveSpiral::staticClass, 0},
    {&WaveZoravarRings::staticClass, 0},
    {&WaveSafeboxIntroduction::staticClass, 0},
    {&WaveBossSuperChickA::staticClass, 0},
    {&WaveClassicWobble::staticClass, 0},   // planet 1
    {&WaveBarrierIntroduction::staticClass, 0},
    {&WaveSwimming::staticClass, 0},
    {&WaveSurroundMorph::staticClass, 0},
    {&WaveSweep1::staticClass, 0},
    {&WaveDescendingFencePairs::staticClass, 0},
    {&WaveClassic2x2A::staticClass, 0},
    {&WaveVendingMachine::staticClass, 0},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossCrabA::staticClass, 0},
    {&WaveClassicCircular::staticClass, 0},   // planet 2
    {&WaveUFOIntroduction::staticClass, 0},
    {&WaveGyroscopeMalfunction::staticClass, 0},
    {&WaveRecursiveBall::staticClass, 0},
    {&WaveDescendingBarriers::staticClass, 0},
    {&WaveClassicComb::staticClass, 0},
    {&WaveEggshells::staticClass, 0},
    {&WaveEnemyCrossing::staticClass, 0},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossMotherZez4::staticClass, 0},
    {&WaveFeatherBelt::staticClass, 0},   // planet 3
    {&WaveFeatherBelt::staticClass, 1},
    {&WaveFeatherAmbush::staticClass, 2},
    {&WaveFeatherBelt::staticClass, 3},
    {&WaveFeatherBelt::staticClass, 4},
    {&WaveFeatherAmbush::staticClass, 5},
    {&WaveFeatherBelt::staticClass, 6},
    {&WaveFeatherBelt::staticClass, 7},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossInfiniChick::staticClass, 0},
    {&WaveClassicSwoop::staticClass, 0},   // planet 4
    {&WaveBulletSpray::staticClass, 0},
    {&WaveFenceBarrier::staticClass, 0},
    {&WaveClassic2x2B::staticClass, 0},
    {&WaveShootAndScoot::staticClass, 0},
    {&WaveVendingRows::staticClass, 0},
    {&WaveRecursiveSquare::staticClass, 0},
    {&WaveSurroundFences::staticClass, 0},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossCrabB::staticClass, 0},
    {&WaveClassicInterleaved::staticClass, 0},   // planet 5
    {&WaveRoulette::staticClass, 0},
    {&WaveSweep2::staticClass, 0},
    {&WaveFenceGrid::staticClass, 0},
    {&WaveFortification::staticClass, 0},
    {&WaveSurroundFootball::staticClass, 0},
    {&WaveBubbleBath::staticClass, 0},
    {&WaveCyclone::staticClass, 0},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossEggCity::staticClass, 0},
    {&WaveInvaders::staticClass, 0},   // planet 6
    {&WaveInvaderFlyby::staticClass, 0},
    {&WaveInvaderCrossing::staticClass, 0},
    {&WaveInvaders::staticClass, 1},
    {&WaveInvaderFlyby::staticClass, 1},
    {&WaveInvaderCrossing::staticClass, 1},
    {&WaveInvaders::staticClass, 2},
    {&WaveInvaderFlyby::staticClass, 2},
    {&WaveInvaderCrossing::staticClass, 2},
    {&WaveBossInvader::staticClass, 0},
    {&WaveSupernova::staticClass, 0},   // planet 7
    {&WaveSupernova::staticClass, 1},
    {&WaveSupernova::staticClass, 2},
    {&WaveSupernova::staticClass, 3},
    {&WaveSupernova::staticClass, 4},
    {&WaveSupernova::staticClass, 5},
    {&WaveSupernova::staticClass, 6},
    {&WaveSupernova::staticClass, 7},
    {&WaveSupernovaSafebox::staticClass, 0},
    {&WaveBossAppleCore::staticClass, 0},
    {&WaveClassicAttack::staticClass, 0},   // planet 8
    {&WaveRecursiveBall::staticClass, 1},
    {&WaveClassic2x2C::staticClass, 0},
    {&WaveShootAndScoot::staticClass, 1},
    {&WaveSweep1::staticClass, 1},
    {&WaveFenceGrid::staticClass, 1},
    {&WaveRollingBall::staticClass, 0},
    {&WaveSurroundMorph::staticClass, 1},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossCrabC::staticClass, 0},
    {&WaveDroidHorizontal::staticClass, 0},   // planet 9
    {&WaveDroidSurround::staticClass, 0},
    {&WaveDroidAttack::staticClass, 1},
    {&WaveDroidSPath::staticClass, 0},
    {&WaveDroidRows::staticClass, 0},
    {&WaveDroidHorizontal::staticClass, 1},
    {&WaveDroidSurround::staticClass, 1},
    {&WaveDroidSPath::staticClass, 1},
    {&WaveSafebox::staticClass, 0},
    {&WaveBossChef::staticClass, 0},
    {&WaveClassicWobble::staticClass, 1},   // planet 10
    {&WaveDescendingBarriers::staticClass, 1},
    {&WaveOverlappingSquares::staticClass, 0},
    {&WaveCyclone::staticClass, 1},
    {&WaveDescendingFencePairs::staticClass, 1},
    {&WaveZoravarsNChicks2::staticClass, 0},
    {&WaveVendingRows::staticClass, 1},
    {&WaveRecursiveSquare::staticClass, 1},
    {&WaveSafebox::staticClass, 1},
    {&WaveBossMultiplicity::staticClass, 0},
    {&WaveClassicInterleaved::staticClass, 1},   // planet 11
    {&WaveSurroundFootball::staticClass, 1},
    {&WaveRoulette::staticClass, 1},
    {&WaveZoravarRings::staticClass, 1},
    {&WaveFortification::staticClass, 1},
    {&WaveVendingMachine::staticClass, 1},
    {&WaveSweep2::staticClass, 1},
    {&WaveThreeRingCircus::staticClass, 0},
    {&WaveSafebox::staticClass, 2},
    {&WaveBossEggCannon::staticClass, 0},
};
}  // namespace

// Null by default, and lookup then hands out pointers into kEntries itself.
RuntimeClass* (*WaveTable::testWaveClass)() = nullptr;

// Takes effect on the next lookup; passing nullptr goes back to the real table.
void WaveTable::setWaveClassForTests(RuntimeClass* (*waveClass)()) { testWaveClass = waveClass; }

// The returned pointer stays valid after the call in both paths: kEntries is a namespace-scope
// constant, and the test slots live in a function-local static array.
const WaveTable::Entry* WaveTable::lookup(int32_t index) {
    // The cast to unsigned turns any negative index into a huge value, so one comparison rejects
    // both sides. For example, -1 becomes 4294967295, which is at least 120, and 120 itself also
    // fails.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(NUMWAVES)) return nullptr;
    if (!testWaveClass) return &kEntries[index];
    // One slot per index, filled lazily. A pointer handed out earlier for an index sees its slot
    // rewritten if lookup is called again for that index with a different test class set.
    static Entry replaced[NUMWAVES];
    // Only the class is swapped. For example, with a test class set, lookup(32) yields
    // {testWaveClass, 2}, keeping WaveFeatherAmbush's variant 2.
    replaced[index] = Entry{testWaveClass, kEntries[index].variant};
    return &replaced[index];
}
