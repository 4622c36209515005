// The bosses that split and shatter on a real display, in one live game with the game's own art:
// an infini-chick flinching and spraying beside the brood's super chick sweeping its arcs, the four
// boss chicks in their tints, the chunk invader with holes shot in it and the apple core in its rings. Each is kept as a JPEG in
// the test output. Needs an X display with OpenGL: tests/program/bosses_split_display.sh runs it
// under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "Barrier.h"
#include "BossAppleCore.h"
#include "BossChickA.h"
#include "BossInfiniChickA.h"
#include "BossInvaderChunk.h"
#include "BossSuperChickB.h"
#include "BulletElectricityArcC.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RequireRegistrations.h"
#include "ShipSupport.h"
#include "WaveBossAppleCore.h"
#include "WaveBossInvader.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace bossessplitdisplaytest {

namespace fs = std::filesystem;
using namespace gametest;

const fs::path kSplitBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Pixels unlike the corner's colour in a world rectangle (left, bottom, right, top).
int32_t splitLit(const GrabbedFrame& f, float left, float bottom, float right, float top) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(bottom); y <= static_cast<int32_t>(top); ++y)
        for (int32_t x = static_cast<int32_t>(left); x <= static_cast<int32_t>(right); ++x) {
            if (x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}

// Lit pixels (unlike the corner's colour) at distances from r0 to r1 of a world point.
int32_t splitLitAround(const GrabbedFrame& f, Vector at, float r0, float r1) {
    const uint32_t background = qeltest::pixelAt(f, 2, 2);
    int32_t n = 0;
    for (int32_t y = static_cast<int32_t>(at.y - r1); y <= static_cast<int32_t>(at.y + r1); ++y)
        for (int32_t x = static_cast<int32_t>(at.x - r1); x <= static_cast<int32_t>(at.x + r1); ++x) {
            const float d = std::hypot(static_cast<float>(x) - at.x, static_cast<float>(y) - at.y);
            if (d < r0 || d > r1 || x < -398 || x > 398 || y < -238 || y > 238) continue;
            n += qeltest::pixelAt(f, 400 + x, 240 - y) != background ? 1 : 0;
        }
    return n;
}

// The boss made with its construct call, held at a point in a state (its first motions dropped).
template <class Boss, class Construct>
Boss* holdBoss(GameHarness& game, Construct construct, Vector at, int32_t state) {
    THEROLE = game.server();
    Boss* boss = registerNew(new Boss(), __func__, __FILE__, __LINE__);
    construct(boss);
    QelBase::rpcNetConstruct(boss);
    QelBase::rpcNetPostConstruct(boss);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), boss);
    boss->navigator->clearMotions();
    boss->navigator->jumpTo(nullptr, at, 0.0f, 0.0f);
    QelBase::rpcSetState(boss, 0, 0.0);
    if (state != 0) QelBase::rpcSetState(boss, state, 0.0);
    THEROLE = nullptr;
    return boss;
}

// Every enemy on the server goes, with its death's look, and the playfield settles.
void clearEnemies(GameHarness& game) {
    THEROLE = game.server();
    for (Enemy* e : obstacletest::allOf<Enemy>(game.server()))
        if (!e->isDead() && e->bEssential) e->die(nullptr);
    THEROLE = nullptr;
    game.runFor(6.0);
}

TEST(BossesSplitDisplay, InfiniChickAndArcsBossChicksTheChunkInvaderAndTheAppleCore) {
    REQUIRE_DISPLAY_FROM("tests/program/bosses_split_display.sh");
    ASSERT_TRUE(fs::exists(kSplitBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    BossStage stage;
    openBossStage(stage, Vector(-330.0f, -200.0f, 0.0f));   // the ship out of the way, low on the left
    if (HasFatalFailure()) return;
    auto& display = stage.display;
    auto& game = stage.game;
    const fs::path out = kSplitBinFolder / ".." / "test-output";
    fs::create_directories(out);

    // An infini-chick spraying its bursts, just hit, and the brood's super chick sweeping its arcs.
    BossInfiniChickA* infini = holdBoss<BossInfiniChickA>(
        *game, [](BossInfiniChickA* b) { b->constructSide(0); }, Vector(-200.0f, 80.0f, 0.0f), BossInfiniChickA::STATE_TRANSIT);
    BossSuperChickB* brood = holdBoss<BossSuperChickB>(
        *game, [](BossSuperChickB* b) { b->construct(); }, Vector(170.0f, 40.0f, 0.0f), 0);
    game->runFor(1.0);
    THEROLE = game->server();
    QelBase::rpcSetState(infini, BossInfiniChickA::STATE_CHARGE, 0.0);
    QelBase::rpcSetState(brood, BossSuperChickB::STATE_WARNING, 0.0);
    THEROLE = nullptr;
    ASSERT_TRUE(game->runUntil([&] { return brood->state == BossSuperChickB::STATE_ARCS; }, 2.0));
    game->runFor(0.4);
    gametest::hit(*game, infini, nullptr, 100, 0x40);
    game->run(2);
    ASSERT_EQ(obstacletest::allOf<BulletElectricityArcC>(game->client()).size(), 4u);
    auto* shownInfini = dynamic_cast<BossInfiniChickA*>(game->client()->findObject(infini->objectUID));
    ASSERT_NE(shownInfini, nullptr);
    EXPECT_GT(shownInfini->hitReaction, 0.8f);
    auto chicks = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(chicks);
    keepPicture(*chicks, out / "bosses-split-chicks.jpg");
    const Vector p = shownInfini->position;
    EXPECT_GE(splitLit(*chicks, p.x - 70, p.y - 90, p.x + 70, p.y + 90), 8000) << "the infini-chick is not drawn";
    EXPECT_GE(splitLitAround(*chicks, brood->position, 160.0f, 220.0f), 1000) << "no arc reaches out from the brood's boss";
    clearEnemies(*game);

    // The four boss chicks of a brood, each in its tint.
    const float xs[4] = {-270.0f, -90.0f, 90.0f, 270.0f};
    for (int32_t i = 0; i < 4; ++i)
        holdBoss<BossChickA>(
            *game, [&](BossChickA* b) { b->construct(i); }, Vector(xs[i], 60.0f, 0.0f), 0);
    game->runFor(1.0);
    auto tints = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(tints);
    keepPicture(*tints, out / "bosses-split-bosschicks.jpg");
    std::set<uint32_t> bodies;
    for (float x : xs) {
        EXPECT_GE(splitLit(*tints, x - 50, 0, x + 50, 120), 3000) << "no boss chick at " << x;
        bodies.insert(qeltest::pixelAt(*tints, 400 + static_cast<int32_t>(x), 240 - 60) & 0xffffffu);
    }
    EXPECT_EQ(bodies.size(), 4u) << "the four chicks' bodies are not told apart by their tints";
    clearEnemies(*game);

    // The chunk invader marching in, its bottom row and a few chunks above shot away.
    THEROLE = game->server();
    {
        WaveBossInvader builder;
        builder.local_createWave();
    }
    THEROLE = nullptr;
    game->runFor(4.0);
    std::vector<BossInvaderChunk*> block = obstacletest::allOf<BossInvaderChunk>(game->server());
    ASSERT_EQ(block.size(), 85u);
    THEROLE = game->server();
    size_t index = 0;
    for (int32_t c = 0; c < WaveBossInvader::COLUMNS; ++c)
        for (int32_t r = 0; r < WaveBossInvader::ROWS; ++r) {
            if (WaveBossInvader::cellValue(c, r) == 0) continue;
            BossInvaderChunk* chunk = block[index++];
            if (r == 7 || (r == 6 && c % 3 == 1) || (r == 5 && c == 7)) chunk->die(nullptr);
        }
    THEROLE = nullptr;
    game->runFor(1.5);
    auto invader = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(invader);
    keepPicture(*invader, out / "bosses-split-invader.jpg");
    int32_t exposed = 0;
    for (BossInvaderChunk* chunk : obstacletest::allOf<BossInvaderChunk>(game->client()))
        if (chunk->isExposed()) ++exposed;
    EXPECT_GT(exposed, 5);
    EXPECT_GE(splitLit(*invader, -250, 0, 250, 230), 20000) << "the block is not drawn";
    clearEnemies(*game);

    // The apple core glides in behind its turning rings (at this display's zoom of 1). As at a wave's
    // start, the quiet before it is over: its blocks are not dismissed as left-overs.
    game->controller(game->server())->quietTime = 0.0;
    THEROLE = game->server();
    {
        WaveBossAppleCore builder;
        builder.local_createWave();
    }
    THEROLE = nullptr;
    game->runFor(12.0);
    auto apple = grabPlayfield(display->g(), *game);
    ASSERT_TRUE(apple);
    keepPicture(*apple, out / "bosses-split-applecore.jpg");
    auto* core = obstacletest::allOf<BossAppleCore>(game->client()).at(0);
    EXPECT_GE(splitLit(*apple, core->position.x - 20, core->position.y - 20, core->position.x + 20, core->position.y + 20), 300)
        << "the core is not drawn";
    EXPECT_GT(obstacletest::allOf<Barrier>(game->client()).size(), 10u);
}

}  // namespace bossessplitdisplaytest
