// WaveBossInvader: the march path, the group and the chunks with the chunks beneath each.
#include "WaveBossInvader.h"

#include "BossInvaderChunk.h"
#include "BossWave.h"
#include "EnemyGroup.h"
#include "GameCall.h"
#include "GameText.h"
#include "Logger.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveBossInvader, L"_6ae46333", 0x6ae46333, Wave::staticClass(), (qelFactory<WaveBossInvader, BasicLink>))

using RpcBossInvaderWavePrepare = GameCall<classIdOf(L"RPC_WaveBossInvader_preCreateWave"), 3, &Wave::local_preCreateWaveCall>;
using RpcBossInvaderWaveCreate = GameCall<classIdOf(L"RPC_WaveBossInvader_createWave"), 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcBossInvaderWavePrepare)
GAME_REGISTER_CALL(RpcBossInvaderWaveCreate)

namespace {
// The invader's shape, top row first: 0 no chunk, n a chunk of kind n - 1.
constexpr int8_t kInvaderShape[WaveBossInvader::ROWS][WaveBossInvader::COLUMNS] = {
    {0, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 1, 4, 6, 5, 1, 3, 0, 0, 0, 0},
    {0, 0, 6, 0, 1, 7, 1, 1, 1, 7, 1, 0, 6, 0, 0}, {0, 2, 1, 1, 1, 2, 3, 6, 2, 3, 1, 1, 1, 3, 0},
    {2, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 1, 3}, {1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 1, 1},
    {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4}, {0, 4, 0, 4, 0, 4, 0, 0, 0, 5, 0, 5, 0, 5, 0},
};
}  // namespace

WaveBossInvader::WaveBossInvader() { introText2 = TXT_WAVEBOSSINVADER; }

void WaveBossInvader::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

// Cells off the grid read as 0 (empty), which lets callers ask about neighbours past the edges.
int32_t WaveBossInvader::cellValue(int32_t column, int32_t row) {
    if (column < 0 || column >= COLUMNS || row < 0 || row >= ROWS) return 0;
    return kInvaderShape[row][column];
}

Vector WaveBossInvader::cellOffset(int32_t column, int32_t row) {
    // Columns run from x = -252 to 252 (column 14) and rows from y = 126 down to -126 (row 7), so
    // the shape is centred on the group.
    return Vector(-252.0f + CELL * static_cast<float>(column), 126.0f - CELL * static_cast<float>(row), 0.0f);
}

void WaveBossInvader::local_createWave() {
    const char* f = __func__;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The march's top row sits at three quarters of the half height.
    const float y0 = 0.75f * hh;

    PathWalker* march = WaveSpawn::spawn<PathWalker>(f, [](PathWalker* w) { w->setMotion(1, PATH_SPEED, 0.0f); });
    for (int32_t step = 0; step < 4; ++step) {
        const float from = step % 2 == 0 ? -100.0f : 100.0f;
        const float y = y0 - 50.0f * static_cast<float>(step);
        march->addPoint(Vector(from, y, 0.0f), Vector(0.0f, 0.0f, 0.0f));
        // Four legs, each 50 lower than the last, alternate between x = -100 and 100. This gives
        // eight points at y0, y0 - 50, y0 - 100 and y0 - 150.
        march->addPoint(Vector(-from, y, 0.0f), Vector(0.0f, 0.0f, 0.0f));
    }
    // Closing the path brings the walker from the last point, (100, y0 - 150), back to the first.
    march->closePath();
    WaveSpawn::toPathLayer(march);

    EnemyGroup* block = WaveSpawn::enemy<EnemyGroup>(f);
    // Mode 0: the block and its chunks march without turning, rows level on every leg of the path.
    block->navigator->setOrientationMode(0);
    // The block starts above the top edge (2 hh), at the path's first x of -100.
    block->navigator->jumpTo(nullptr, Vector(-100.0f, 2.0f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionPathPoint* onPath = WaveSpawn::spawn<NavMotionPathPoint>(f, [&](NavMotionPathPoint* m) { m->setPath(march, 0.0f); });
    onPath->setBlend(1, 1.0f);
    block->navigator->addMotion(onPath);
    WaveSpawn::toEnemyLayer(block);

    // Column by column, top to bottom: the order fixes the ids on every peer.
    BossInvaderChunk* chunks[COLUMNS][ROWS] = {};
    int32_t made = 0;
    for (int32_t c = 0; c < COLUMNS; ++c)
        for (int32_t r = 0; r < ROWS; ++r) {
            // v is the chunk kind plus one; 0 means no chunk in that cell.
            const int32_t v = cellValue(c, r);
            if (v == 0) continue;
            BossInvaderChunk* chunk = WaveSpawn::spawn<BossInvaderChunk>(f, [&](BossInvaderChunk* e) { e->construct(v - 1); });
            chunk->navigator->jumpTo(block, cellOffset(c, r), 0.0f, 0.0f);
            block->sendAddMember(chunk);
            // Cells left empty keep nullptr from the array's zero initialisation.
            chunks[c][r] = chunk;
            ++made;
        }
    // cellValue is checked first, so chunks is indexed only for cells on the grid; empty or
    // off-grid cells give nullptr.
    auto at = [&](int32_t c, int32_t r) -> BossInvaderChunk* { return cellValue(c, r) != 0 ? chunks[c][r] : nullptr; };
    for (int32_t c = 0; c < COLUMNS; ++c)
        for (int32_t r = 0; r < ROWS; ++r)
            if (BossInvaderChunk* chunk = at(c, r)) chunk->setChunksBelow(at(c, r + 1), at(c - 1, r + 1), at(c + 1, r + 1));
    QEL_LOG(L"The invader boss is built of %d chunks.", made);
}
