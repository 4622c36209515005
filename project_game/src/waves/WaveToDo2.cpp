// WaveToDo2: the stage queue, each stage's drifting pair nodes with their saucer, block and fence.
// One shared draw per block (its depth), in creation order.
#include "WaveToDo2.h"

#include "BarrierC1.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GroupFirstN.h"
#include "NetRole.h"
#include "QelNetwork.h"
#include "UfoSaucerChick.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveToDo2, L"_885b313b", 0x885b313b, Wave::staticClass(), (qelFactory<WaveToDo2, BasicLink>))

using WaveToDo2PreCreateCall = FormationWave::PreCreateWaveCall<0x28f5e86c>;
using WaveToDo2CreateCall = FormationWave::CreateWaveCall<0xe8807105>;
GAME_REGISTER_CALL(WaveToDo2PreCreateCall)
GAME_REGISTER_CALL(WaveToDo2CreateCall)

namespace {
// Tag passed to every spawn and motion this wave creates, shared with settleOn so both use the
// same label.
constexpr const char* kToDo2Function = "local_createWave";

// The member starts at the point in the node's frame and eases out to its place there in a second.
void settleOn(Enemy* member, EnemyGroup* node, float fromY, float toY) {
    // Jumping first puts the member at fromY in the node's frame at once, so the motion added
    // below starts from there.
    member->navigator->jumpTo(node, Vector(0.0f, fromY, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* place = WaveSpawn::point(kToDo2Function, Vector(0.0f, toY, 0.0f), 0.0f);
    place->setBlend(3, 1.0f);
    // Anchoring the target to the node makes the place move with the drifting node, not stay fixed
    // in the playfield.
    place->setAnchor(node);
    member->navigator->addMotion(place);
}
}  // namespace

// No title line and no kill bonus.
WaveToDo2::WaveToDo2() = default;

// Only forwards to the base; this wave changes nothing during preparation.
void WaveToDo2::local_preCreateWave() { Wave::local_preCreateWave(); }

void WaveToDo2::local_createWave() {
    const char* fn = kToDo2Function;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // 1.15 times the half height is past the edge: with hh = 400 it is 460, so saucers start above
    // the top and blocks (at -beyond) below the bottom.
    const float beyond = static_cast<float>(1.15 * static_cast<double>(hh));
    // Built with 1, the queue takes the stages one at a time, so the second stage follows the
    // first.
    GroupFirstN* queue = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
    WaveSpawn::toEnemyLayer(queue);
    // The loop runs twice, with n = 4 and then n = 5 nodes for the two stages.
    for (int32_t n : {FIRST_STAGE, SECOND_STAGE}) {
        EnemyGroup* stage = WaveSpawn::enemy<EnemyGroup>(fn);
        queue->sendAddMember(stage);
        for (int32_t m = 0; m < n; ++m) {
            EnemyGroup* node = WaveSpawn::enemy<EnemyGroup>(fn);
            stage->sendAddMember(node);
            node->navigator->setOrientationMode(0);
            // Looping the roaming motion keeps the whole pair drifting for as long as the node
            // lives.
            node->navigator->setLoop(1);
            node->navigator->addMotion(FormationSpawn::roaming(fn, -0.8f, 0.0f, 0.8f, 0.0f));
            UfoSaucerChick* saucer = WaveSpawn::enemy<UfoSaucerChick>(fn);
            node->sendAddMember(saucer);
            saucer->navigator->setOrientationMode(2);
            settleOn(saucer, node, beyond, 0.8f * hh);
            BarrierC1* block =
                WaveSpawn::spawn<BarrierC1>(fn, [](BarrierC1* b) { b->construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
            node->sendAddMember(block);
            block->setNonEssential();
            // The block's height comes from the shared network generator, so the order of draws
            // matters. With a draw of 0.3, r = -0.5 and the block settles at half the half height
            // below the node.
            const float r = THEROLE->netRandom.getF(0.8f) - 0.8f;
            settleOn(block, node, -beyond, r * hh);
            // Staggers the fences half a unit apart within a stage: 2.0, 2.5, 3.0, 3.5 in the
            // first stage and up to 4.0 in the second.
            const double first = 2.0 + 0.5 * m;
            Fence* fence =
                WaveSpawn::spawn<Fence>(fn, [&](Fence* f) { f->construct(saucer, block, 35.0f, 1.0, 4.0, first, 1.0f); });
            // The fence is added as a child of the stage, not through sendAddMember like the
            // saucer and block.
            QelBase::rpcAddChild(stage, fence);
        }
    }
}
