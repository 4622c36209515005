// The controller's playfield geometry for screens and camera depths, and the per-frame rules:
// quiet time, the spawn queue, the end of a wave and the end of the game.
#include <cmath>

#include "Camera.h"
#include "CollisionCircle.h"
#include "ContextBlender.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameObject.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "Wave.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace playfieldtest {

using namespace gametest;

namespace {

// An enemy in small: counts itself as required (or optional) every frame it ticks.
class CountedThing : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void tick(double total, double dt) override {
        GameObject::tick(total, dt);
        if (GameController* gc = GameController::find()) (bRequired ? gc->essentialCount : gc->optionalCount) += 1;
    }
    bool bRequired = true;
};
QEL_IMPLEMENT_CLASS(CountedThing, L"_7e5a0001", 0x7e5a0001, GameObject::staticClass(), (qelFactory<CountedThing, BasicLink>))

// Creation on the server under a parent (or parked through the controller's first layer).
CountedThing* spawnOn(GameServer* server, QelBase* parent) {
    THEROLE = server;
    CountedThing* t = new CountedThing();
    server->registerObject(t);
    QelBase::rpcNetConstruct(t);
    QelBase::rpcNetPostConstruct(t);
    if (parent) QelBase::rpcAddChild(parent, t);
    THEROLE = nullptr;
    return t;
}

void expectRect(const PlayRect& r, float l, float t, float rt, float b, const std::string& what) {
    EXPECT_FLOAT_EQ(r.left, l) << what;
    EXPECT_FLOAT_EQ(r.top, t) << what;
    EXPECT_FLOAT_EQ(r.right, rt) << what;
    EXPECT_FLOAT_EQ(r.bottom, b) << what;
}

}  // namespace

TEST(Playfield, GeometryForScreensAndScales) {
    struct Case {
        int32_t w, h;
        float depth, zoom;
        float s;
        PlayRect field, player;
    };
    const Case cases[] = {
        // At rest at scale 1 on 1024 x 768.
        {1024, 768, -512.0f, 1.0f, 1.0f, {-512, 384, 512, -384}, {-492, 354, 492, -334}},
        // The logical screen at the waves' scale 3 (camera three times as far).
        {800, 480, -1200.0f, 1.0f, 3.0f, {-1200, 720, 1200, -720}, {-1140, 660, 1140, -620}},
        // Zoom key held: the camera twice as far, the view factor stays.
        {800, 480, -800.0f, 2.0f, 1.0f, {-400, 240, 400, -240}, {-380, 210, 380, -190}},
        // An odd width: the half is rounded down, the depth set from the exact half.
        {1025, 769, -512.5f, 1.0f, 512.5f / 512.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " depth " + std::to_string(c.depth);
        const GameController::Geometry g = GameController::computeGeometry(c.w, c.h, c.depth, c.zoom);
        EXPECT_FLOAT_EQ(g.scrollFactor, c.s) << what;
        if (c.field.right == 0) {
            expectRect(g.playfieldRect, -512 * c.s, 384 * c.s, 512 * c.s, -384 * c.s, what);
            continue;
        }
        expectRect(g.playfieldRect, c.field.left, c.field.top, c.field.right, c.field.bottom, what);
        expectRect(g.playerArea, c.player.left, c.player.top, c.player.right, c.player.bottom, what);
        expectRect(g.playerAreaGrown, c.player.left - 5, c.player.top + 5, c.player.right + 5, c.player.bottom - 5, what);
        expectRect(g.wideRect, c.field.left * 1.1f, c.field.top * 1.1f, c.field.right * 1.1f, c.field.bottom * 1.1f, what);
    }
}

TEST(Playfield, FloorLevelAndClampFollowTheRectangles) {
    GameHarness game(1);
    GameController* gc = game.controller(game.server());
    const GameController::Geometry g = GameController::computeGeometry(1024, 768, -512.0f, 1.0f);
    gc->playfieldRect = g.playfieldRect;
    gc->playerArea = g.playerArea;
    // The camera of the logical 800-pixel screen at rest: s = 1.
    gc->playfield->camera->position.z = -400.0f;
    EXPECT_FLOAT_EQ(gc->getFloorLevel(), -359.0f);
    struct Case {
        Vector in, out;
    };
    const Case cases[] = {{{0, 0, 7}, {0, 0, 7}},
                          {{-600, 0, 0}, {-492, 0, 0}},
                          {{600, 500, 0}, {492, 354, 0}},
                          {{10, -400, 3}, {10, -334, 3}}};
    for (const Case& c : cases) {
        Vector p = c.in;
        gc->clampToPlayfield(p);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(Playfield, QuietTimeGrowsOnlyWithoutRequiredEnemies) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    GameHarness game(1);
    GameController* gc = game.controller(game.server());
    game.startWave(0);
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_STARTWAVE; }));
    CountedThing* enemy = spawnOn(game.server(), gc->layer(GameController::LAYER_ENEMIES));
    game.runFor(1.0);
    EXPECT_EQ(gc->quietTime, 0.0);
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);   // a required enemy keeps the wave open
    enemy->bRequired = false;
    game.runFor(1.0);
    EXPECT_NEAR(gc->quietTime, 1.0 - GameHarness::kStep, 1e-9);
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);   // an optional one too
    THEROLE = game.server();
    enemy->destroy();
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_WAVEOVER; }, 1.0));
    EXPECT_EQ(gc->wave, 1);
    game.run(1);
    EXPECT_EQ(game.controller(game.client())->wave, 1);
}

TEST(Playfield, SpawnQueueHoldsObjectsDormantUntilTheNextServerTickAndKeepsTheWaveOpen) {
    GameHarness game(1);
    GameController* gc = game.controller(game.server());
    game.startWave(0);
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_STARTWAVE; }));
    CountedThing* enemy = spawnOn(game.server(), gc->layer(GameController::LAYER_ENEMIES));
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_PLAYING; }));
    THEROLE = game.server();
    enemy->destroy();
    THEROLE = nullptr;
    CountedThing* parked = spawnOn(game.server(), nullptr);
    parked->bRequired = false;
    THEROLE = game.server();
    gc->attachToFirstLayer(parked);
    THEROLE = nullptr;
    EXPECT_EQ(parked->getParent(), gc->spawnQueue.get());
    EXPECT_TRUE(parked->bDormant);
    game.run(1);
    EXPECT_EQ(parked->getParent(), gc->layer(GameController::LAYER_ENEMIES));
    EXPECT_FALSE(parked->bDormant);
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);
    game.run(2);
    GameController* cgc = game.controller(game.client());
    QelBase* copy = game.client()->findObject(parked->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), cgc->layer(GameController::LAYER_ENEMIES));
    EXPECT_FALSE(static_cast<GameObject*>(copy)->bDormant);
    EXPECT_EQ(cgc->spawnQueue->getCount(), 0u);
}

TEST(Playfield, GameEndsWhenEveryPlayerIsOutWhilePlaying) {
    struct Case {
        int32_t state;
        bool ends;
    };
    const Case cases[] = {{GameController::STATE_PLAYING, true}, {GameController::STATE_CHAPTERTITLE, false}};
    for (const Case& c : cases) {
        GameHarness game(1);
        GameController* gc = game.controller(game.server());
        if (c.state == GameController::STATE_CHAPTERTITLE) {
            // Out of lives between waves: the game goes on.
            ASSERT_TRUE(game.runUntil([&] { return gc->state == c.state; }, 20.0));
            THEROLE = game.server();
            game.playerOf(0, game.server())->setLives(0);
            THEROLE = nullptr;
            game.run(1);
            EXPECT_EQ(gc->state, GameController::STATE_CHAPTERTITLE);
            continue;
        }
        ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_STARTWAVE; }, 20.0));
        spawnOn(game.server(), gc->layer(GameController::LAYER_ENEMIES));   // keeps the wave open
        ASSERT_TRUE(game.runUntil([&] { return gc->state == c.state; }, 20.0)) << c.state;
        THEROLE = game.server();
        game.playerOf(0, game.server())->setLives(0);
        THEROLE = nullptr;
        game.run(1);
        EXPECT_EQ(gc->state == GameController::STATE_GAMEOVER, c.ends) << "state " << c.state;
        game.run(2);
        EXPECT_TRUE(game.playerOf(0, game.client())->bOut);
    }
}

}  // namespace playfieldtest
