// Enemy bolts in a whole game: which player circle a bolt hits (first in registry order, by its
// size, swept over a fast ship), that it is gone after a hit, that a sent launch flies at depth 0,
// and how its frames run on the clients.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "BulletBolt1.h"
#include "BulletBolt2B.h"
#include "BulletBolt3.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "MotionSupport.h"
#include "QelNetwork.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace enemybolttest {

using namespace gametest;
using namespace motiontest;

namespace {

// Bolts and targets sit high on the right, away from the player's own ship.
const Vector kSpot(250, 150, 0);

struct BoltGame {
    GameHarness game{1};
    BoltGame() {
        registerResources({L"debugGroup", L"bulletBolt1", L"bulletBolt2", L"bulletBolt3", L"bulletBolt4"});
        game.run(4);
    }
    template <class B>
    B* fire(Vector where, float depth, float angle, float speed) {
        GameController* gc = game.controller(game.server());
        THEROLE = game.server();
        B* b = new B();
        game.server()->registerObject(b);
        b->launch(where, depth, angle, speed);
        QelBase::rpcNetConstruct(b);
        QelBase::rpcNetPostConstruct(b);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMYSHOTS), b);
        THEROLE = nullptr;
        return b;
    }
    template <class T>
    T* on(NetRole* peer, int32_t id) {
        return dynamic_cast<T*>(peer->findObject(id));
    }
};

}  // namespace

TEST(EnemyBolt, HitsTheFirstPlayerCircleItReaches) {
    struct Case {
        const char* what;
        bool large;          // a size-6 bolt instead of a size-1 one
        float targetX[2];    // circles of radius 10; a second one only when its x is not 0
        int32_t hits[2];
    };
    const Case cases[] = {
        {"two circles over the bolt: only the first registered", false, {5.0f, -5.0f}, {1, 0}},
        {"a large bolt reaches a circle whose edge is 47 away", true, {57.0f, 0.0f}, {1, 0}},
        {"a small bolt does not", false, {57.0f, 0.0f}, {0, 0}},
        {"nothing in reach", false, {200.0f, 0.0f}, {0, 0}},
    };
    for (const Case& c : cases) {
        BoltGame g;
        BoltTarget* t[2] = {spawnTarget(g.game, kSpot + Vector(c.targetX[0], 0, 0), 10.0f), nullptr};
        if (c.targetX[1] != 0.0f) t[1] = spawnTarget(g.game, kSpot + Vector(c.targetX[1], 0, 0), 10.0f);
        g.game.run(4);
        const int32_t boltId = c.large ? g.fire<BulletBolt2B>(kSpot, 0.0f, 0.0f, 0.0f)->objectUID
                                       : g.fire<BulletBolt1>(kSpot, 0.0f, 0.0f, 0.0f)->objectUID;
        g.game.run(8);
        for (int32_t i = 0; i < 2; ++i) {
            if (!t[i]) continue;
            EXPECT_EQ(t[i]->hits, c.hits[i]) << c.what << ", circle " << i;
            BoltTarget* copy = g.on<BoltTarget>(g.game.client(), t[i]->objectUID);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->hits, c.hits[i]) << c.what << ", client's circle " << i;
        }
        const bool hit = c.hits[0] + c.hits[1] > 0;
        EXPECT_EQ(g.game.server()->findObject(boltId) == nullptr, hit) << c.what;
        EXPECT_EQ(g.game.client()->findObject(boltId) == nullptr, hit) << c.what;
        EXPECT_EQ(firstDifference(census(g.game.server()), census(g.game.client())), "") << c.what;
    }
}

TEST(EnemyBolt, ShipThatCrossedTheBoltWithinOneFrameIsHit) {
    struct Case { float from; float to; int32_t hits; };
    const Case cases[] = {{-100.0f, 100.0f, 1}, {-100.0f, -60.0f, 0}};
    for (const Case& c : cases) {
        BoltGame g;
        // A fresh circle's first frame sweeps from the origin: the ship settles before the bolt comes.
        BoltTarget* ship = spawnTarget(g.game, kSpot + Vector(c.from, 0, 0), 10.0f);
        g.game.run(4);
        g.fire<BulletBolt1>(kSpot, 0.0f, 0.0f, 0.0f);
        g.game.run(2);
        ASSERT_EQ(ship->hits, 0);
        THEROLE = g.game.server();
        ship->placeAt(kSpot + Vector(c.to, 0, 0));   // one frame's jump across (or short of) the bolt
        THEROLE = nullptr;
        g.game.run(1);
        EXPECT_EQ(ship->hits, c.hits) << c.from << " to " << c.to;
    }
}

TEST(EnemyBolt, FliesStraightAtDepthZeroAndStaysWithoutSpeed) {
    struct Case { float angle; float speed; Vector after; };
    const Case cases[] = {
        {0.0f, 0.0f, Vector(200, 180, 0)},
        {0.0f, 64.0f, Vector(264, 180, 0)},
        {-1.5707964f, 128.0f, Vector(200, 52, 0)},
    };
    for (const Case& c : cases) {
        BoltGame g;
        BulletBolt3* b = g.fire<BulletBolt3>(Vector(200, 180, 0), 7.0f, c.angle, c.speed);
        EXPECT_EQ(b->position.z, 0.0f);   // the launch was sent: its depth is gone, here too
        g.game.run(64);
        BulletBolt3* copy = g.on<BulletBolt3>(g.game.client(), b->objectUID);
        ASSERT_NE(copy, nullptr);
        for (BulletBolt3* bolt : {b, copy}) {
            EXPECT_NEAR(bolt->position.x, c.after.x, 0.1f) << c.speed;   // the client flies a half-float angle
            EXPECT_NEAR(bolt->position.y, c.after.y, 0.1f) << c.speed;
            EXPECT_EQ(bolt->position.z, 0.0f);
            EXPECT_NEAR(bolt->rotation.z, c.angle, 1e-3);   // the sprite points along the flight
        }
    }
}

TEST(EnemyBolt, FramesRunFourCyclesASecondOnTheClient) {
    struct Case { float phase; int32_t n; int32_t frame; };
    const Case cases[] = {{0.0f, 4, 0}, {0.2499f, 4, 0}, {0.25f, 4, 1}, {0.99f, 4, 3}, {1.0f, 4, 3}, {0.5f, 1, 0},
                          {-0.1f, 4, 0}};
    for (const Case& c : cases) EXPECT_EQ(BulletBolt::frameIndex(c.phase, c.n), c.frame) << c.phase << " of " << c.n;

    BoltGame g;
    BulletBolt3* first = g.fire<BulletBolt3>(kSpot, 0.0f, 0.0f, 0.0f);
    BulletBolt3* second = g.fire<BulletBolt3>(kSpot, 0.0f, 0.0f, 0.0f);
    g.game.run(2);
    BulletBolt3* copy = g.on<BulletBolt3>(g.game.client(), first->objectUID);
    BulletBolt3* other = g.on<BulletBolt3>(g.game.client(), second->objectUID);
    ASSERT_TRUE(copy && other);
    EXPECT_NE(copy->animationPhase, other->animationPhase);   // each starts at its own phase
    ASSERT_GT(copy->framesTexture->skins.size(), 0u);
    const size_t frames = copy->framesTexture->skins.size();
    int32_t changes = 0;
    Skin* shown = copy->pSkin;
    std::set<Skin*> seen;
    const float startPhase = copy->animationPhase;
    for (int32_t frame = 1; frame <= 64; ++frame) {
        g.game.frame();
        if (copy->pSkin != shown) ++changes;
        shown = copy->pSkin;
        seen.insert(shown);
        // Four cycles a second: the same phase every sixteenth frame; the skin follows the phase.
        if (frame % 16 == 0) {
            EXPECT_NEAR(copy->animationPhase, startPhase, 1e-4) << "frame " << frame;
        }
        EXPECT_EQ(shown, copy->framesTexture->skins[static_cast<size_t>(BulletBolt::frameIndex(copy->animationPhase, static_cast<int32_t>(frames)))]);
    }
    EXPECT_NEAR(changes, frames > 1 ? static_cast<int32_t>(4 * frames) : 0, 1);   // each frame four times a second
    EXPECT_EQ(seen.size(), frames);
    EXPECT_EQ(static_cast<QelBase*>(first->pSkin), theEngine->resourceManager->find(L"debugGroup:0", false));   // the server never animates
}

}  // namespace enemybolttest
