// Every obstacle of the test wave in play for half a minute, with the server hitting, knocking and
// blowing them up as play would: server and client hold the same objects every second; and so
// with every kind of obstacle and throw at once.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Bomb.h"
#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "BulletLaunchChick.h"
#include "BulletLaunchFood.h"
#include "BulletLaunchZoravar.h"
#include "ClientEffects.h"
#include "EffectWarningCone.h"
#include "Feather.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "Football.h"
#include "GameController.h"
#include "ObstacleSupport.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Safebox.h"
#include "ShipSupport.h"
#include "Satellite.h"
#include "Shockwave.h"
#include "SupernovaChunk.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstaclecensustest {

using namespace gametest;
using namespace obstacletest;

TEST(ObstacleCensus, EveryObstacleInPlayForThirtySecondsLeavesServerAndClientHoldingTheSame) {
    constexpr float pi = 3.14159265358979323846f;
    // Of each kind at least one stays in play to the end; the others are hit along the way. All
    // keep clear of the ship at the middle, which would crash into them.
    ObstacleWaves waves({
        {"bomb", Vector(-250, 150, 0), 0, 0, 200},
        {"bomb", Vector(-120, 150, 0), 0, 0, 200},
        {"bomb", Vector(320, -150, 0), 0, 0, 150},
        {"feather", Vector(-200, -150, 0), 5.0f, 0.3f, 1.0f, 1},
        {"feather", Vector(300, 120, 10), 10.0f, pi, 0.7f, 0},
        {"safebox", Vector(150, 150, 0)},
        {"safebox", Vector(-300, -100, 0)},
        {"rock", Vector(380, 170, 0), 10.0f, pi, 2},
        {"rock", Vector(450, -170, 0), 60.0f, pi, 2},
        {"rock", Vector(260, 230, 0), 5.0f, -pi / 2, 0},
    });
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    PlayerObject* ship = shipOf(game, 0, game.server());
    const std::vector<Bomb*> bombs = allOf<Bomb>(game.server());
    const std::vector<Feather*> feathers = allOf<Feather>(game.server());
    const std::vector<Safebox*> boxes = allOf<Safebox>(game.server());
    const std::vector<SupernovaChunk*> rocks = allOf<SupernovaChunk>(game.server());
    ASSERT_EQ(bombs.size(), 3u);
    ASSERT_EQ(feathers.size(), 2u);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(rocks.size(), 3u);
    const std::vector<int32_t> stay = {bombs[2]->objectUID, feathers[1]->objectUID, boxes[1]->objectUID, rocks[0]->objectUID,
                                       rocks[2]->objectUID};
    const int32_t hitRock = rocks[1]->objectUID;
    // The server hits what is still there (by id: what has gone is gone).
    auto hitById = [&](int32_t id, int32_t amount, uint32_t bits, Vector offset) {
        if (auto* e = dynamic_cast<Enemy*>(game.server()->findObject(id)); e && !e->bMarkedForDeletion)
            strike(game, e, ship, amount, bits, e->position + offset);
    };
    // The pieces of the broken rock (made after every rock of the wave).
    auto breakAll = [&](int32_t size) {
        for (SupernovaChunk* r : allOf<SupernovaChunk>(game.server()))
            if (r->chunkType == size && r->objectUID > rocks[2]->objectUID) strike(game, r, ship, 100, 0, r->position);
    };
    const int32_t firstBomb = bombs[0]->objectUID, hitFeather = feathers[0]->objectUID, hitBox = boxes[0]->objectUID;
    for (int32_t second = 0; second < 30; ++second) {
        switch (second) {
        case 3: hitById(firstBomb, 100, 0, Vector()); break;
        case 5: hitById(hitRock, 100, 0, Vector()); break;
        case 6:
        case 9: hitById(hitFeather, 5, 0x01, Vector(10, -20, 0)); break;
        case 8: breakAll(SupernovaChunk::MEDIUM); break;
        case 10:
            hitById(hitBox, 2000, 0, Vector());
            breakAll(SupernovaChunk::SMALL);
            break;
        case 24: hitById(hitBox, 100000, 0, Vector()); break;
        default: break;
        }
        game.runFor(1.0);
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "after " << second + 1 << " s";
    }
    const char* const stayNames[] = {"the third bomb", "the second feather", "the second safebox", "the first rock",
                                     "the small rock"};
    for (size_t i = 0; i < stay.size(); ++i) EXPECT_NE(game.client()->findObject(stay[i]), nullptr) << stayNames[i] << " left play";
    EXPECT_TRUE(allOf<Bomb>(game.server()).size() == 1u) << "the first two went off in a chain";
    EXPECT_EQ(allOf<Satellite>(game.client()).size(), 1u) << "the broken safebox let out one";
}

TEST(ObstacleCensus, AClientJoiningLateGetsEveryObstacleAsTheOthersHoldIt) {
    constexpr float pi = 3.14159265358979323846f;
    ObstacleWaves waves({
        {"bomb", Vector(-250, 150, 0), 0, 0, 300},
        {"feather", Vector(-100, 150, 0), 20.0f, 0.5f, 0.8f, 3},
        {"safebox", Vector(150, 150, 0)},
        {"rock", Vector(300, 170, 0), 15.0f, pi, 2},
        {"rock", Vector(-300, -170, 0), 15.0f, 0.0f, 1},
    });
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(playObstacles(game));
    // What the late one must learn from the state alone: a knocked feather, a cracked safebox.
    Feather* feather = allOf<Feather>(game.server()).at(0);
    Safebox* box = allOf<Safebox>(game.server()).at(0);
    strike(game, feather, shipOf(game, 0, game.server()), 5, 0x01, feather->position + Vector(10, -25, 0));
    strike(game, box, nullptr, 2600, 0, box->position);
    game.runFor(1.0);
    game.addClient(L"Late");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    game.runFor(0.5);
    NetRole* late = game.client(1);
    EXPECT_EQ(firstDifference(census(game.server()), census(late)), "");
    for (Bomb* b : allOf<Bomb>(game.server())) {
        auto* copy = dynamic_cast<Bomb*>(late->findObject(b->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->blastRadius, b->blastRadius);
    }
    // The state carries every place and speed as half floats, cut toward zero, and nothing corrects
    // a straight drift later: a late joiner's feather or rock starts up to one step of that float
    // nearer the middle than the server's, and drifts on with its speed as that float holds it (here
    // whole: the knocked feather's came by a call that the server takes as sent, the rocks fly along
    // an axis).
    for (Feather* f : allOf<Feather>(game.server())) {
        auto* copy = dynamic_cast<Feather*>(late->findObject(f->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->velocity.x, f->velocity.x, 0.01f);
        EXPECT_NEAR(copy->velocity.y, f->velocity.y, 0.01f);
        EXPECT_NEAR(copy->spinSpeed, f->spinSpeed, 0.01f);
        EXPECT_NEAR(copy->position.x, f->position.x, halfFloatStep(f->position.x));
        EXPECT_NEAR(copy->position.y, f->position.y, halfFloatStep(f->position.y));
    }
    for (Safebox* s : allOf<Safebox>(game.server())) {
        auto* copy = dynamic_cast<Safebox*>(late->findObject(s->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->hitPoints, s->hitPoints);
        EXPECT_EQ(copy->damageStage, s->damageStage);
        EXPECT_EQ(copy->damageStage, 2);
        EXPECT_EQ(copy->pSkin, s->pSkin);
        EXPECT_NEAR(copy->spinSpeed, s->spinSpeed, 0.01f);
    }
    for (SupernovaChunk* r : allOf<SupernovaChunk>(game.server())) {
        auto* copy = dynamic_cast<SupernovaChunk*>(late->findObject(r->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->chunkType, r->chunkType);
        EXPECT_EQ(copy->frameIndex, r->frameIndex);
        EXPECT_EQ(copy->pSkin, r->pSkin);
        EXPECT_EQ(copy->points, r->points);
        EXPECT_NEAR(copy->velocity.x, r->velocity.x, 0.01f);
        EXPECT_NEAR(copy->velocity.y, r->velocity.y, 0.01f);
        EXPECT_NEAR(copy->spinSpeed, r->spinSpeed, 0.01f);
        EXPECT_NEAR(copy->position.x, r->position.x, halfFloatStep(r->position.x));
        EXPECT_NEAR(copy->position.y, r->position.y, halfFloatStep(r->position.y));
    }
}

// Every kind at once: bombs, feathers, a safebox and rocks of the test wave, fences, a football
// and arcs of the mixed playfield, chicks, chickens and food thrown in each second, and warning
// cones on the client over the thrown chickens, for half a minute; server and client hold the same
// objects every second.
TEST(ObstacleCensus, EveryKindInPlayTogetherForThirtySecondsLeavesServerAndClientHoldingTheSame) {
    constexpr float pi = 3.14159265358979323846f;
    // The wave's obstacles keep to the lower half; the playfield's fences and football to the upper.
    ObstacleWaves waves({
        {"bomb", Vector(-330, -120, 0), 0, 0, 150},
        {"bomb", Vector(-230, -120, 0), 0, 0, 150},
        {"feather", Vector(-150, -180, 0), 5.0f, 0.3f, 1.0f, 1},
        {"safebox", Vector(250, -120, 0)},
        {"rock", Vector(420, -60, 0), 20.0f, pi, 2},
        {"rock", Vector(380, -200, 0), 5.0f, pi, 1},
    });
    WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(playObstacles(game));
    fencetest::ObstacleField field(game);
    const PlayRect view = game.controller(game.server())->playfieldRect;
    const int32_t firstBomb = allOf<Bomb>(game.server()).at(0)->objectUID;
    PlayerObject* ship = shipOf(game, 0, game.server());
    std::map<RuntimeClass*, int32_t> seen;
    int32_t conesSeen = 0;
    for (int32_t second = 0; second < 30; ++second) {
        addObstacle(game, {"chick", Vector(view.left + 20.0f, 180.0f, 0.0f), 320.0f, -0.1f});
        const int32_t chicken =
            addObstacle(game, {"chicken", Vector(view.right - 20.0f, 60.0f, 0.0f), 192.0f, pi + 0.2f})->objectUID;
        addObstacle(game, {"food", Vector(view.right + 50.0f, -20.0f, 0.0f), 400.0f, pi, 0.0f,
                           second % BulletLaunchFood::kindCount()});
        if (second == 4)
            if (auto* b = dynamic_cast<Bomb*>(game.server()->findObject(firstBomb))) strike(game, b, ship, 100, 0, b->position);
        for (int32_t frame = 0; frame < 64; ++frame) {
            field.step();
            game.frame();
            // The client warns of the chicken's flight once it has it (a cone is the client's own).
            if (frame == 2 && second % 3 == 0)
                if (auto* twin = dynamic_cast<GameObject*>(game.client()->findObject(chicken))) {
                    auto* cone = new EffectWarningCone(ClientEffects::quad(L"warningBeam:1"), 300.0f, pi / 8.0f);
                    cone->life = 1.5;
                    cone->follow(twin);
                    game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP)->addTail(cone);
                }
            if (frame % 16 != 0) continue;
            for (const auto& entry : game.server()->objectMap) seen[entry.second->getClass()] += 1;
            conesSeen += effectsIn<EffectWarningCone>(game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP));
        }
        ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "after " << second + 1 << " s";
    }
    // Every kind was really in play.
    for (RuntimeClass* kind : {Bomb::staticClass(), Shockwave::staticClass(), Feather::staticClass(), Safebox::staticClass(),
                               SupernovaChunk::staticClass(), Fence::staticClass(), Football::staticClass(),
                               BulletElectricityArcA::staticClass(), BulletElectricityArcC::staticClass(),
                               BulletLaunchChick::staticClass(), BulletLaunchZoravar::staticClass(),
                               BulletLaunchFood::staticClass()})
        EXPECT_GT(seen[kind], 0) << wideToUtf8(kind->name);
    EXPECT_GT(conesSeen, 0);
}

}  // namespace obstaclecensustest
