// The egg city: hit points and damage, its rhythm of chick flocks, aimed bolts and (after every
// fourth flock) the warning fan then the beam fan from where the warning stood, its death with five
// gifts, its wave, and a peer's attack kind the city has not.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossEggCity.h"
#include "BulletBolt2B.h"
#include "BulletTaperElectro.h"
#include "ChickUncounted.h"
#include "CollectibleGift.h"
#include "CrabBossSupport.h"
#include "EffectWarningCone.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TextUtils.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace eggcitytest {

using poultrytest::AsRole;
using poultrytest::PoultryWorld;

constexpr float kEggCityTestPi = 3.14159265358979323846f;

// Builds the city under the server role, files it into the enemy layer and runs two frames before
// returning. The tests look up the client's twin right after this, and the rhythm test subtracts
// those two frames to recover the creation time.
BossEggCity* makeCity(PoultryWorld& w) {
    BossEggCity* city = w.make<BossEggCity>();
    {
        AsRole as(w.server());
        city->construct();
    }
    w.finish(city, w.enemyLayer());
    w.game().run(2);
    return city;
}

// Each case applies one 1000-point hit. With one player at difficulty 0, kind 0x40 takes the full
// 1000, 0x10 takes 850 and 0x02 takes 1250. The same 0x02 hit at difficulty 2 takes only 416, and
// four players cut a 0x40 hit to 526.
TEST(EggCityBoss, HitPointsPointsAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        int32_t players, difficulty;
        uint32_t bits;
        int32_t lost;   // of a 1000-point shot
    };
    const Case cases[] = {
        {1, 0, 0x40, 1000}, {1, 0, 0x10, 850}, {1, 0, 0x02, 1250}, {1, 2, 0x02, 416}, {4, 0, 0x40, 526}, {4, 1, 0x10, 223},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.players) + " players, difficulty " + std::to_string(c.difficulty) +
                                 ", kind " + std::to_string(c.bits);
        PoultryWorld w(c.players);
        // Difficulty is set on every peer's controller before the city exists, so the city is
        // built under it.
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        BossEggCity* city = makeCity(w);
        // The copy must exist, and must match the hit points both before and after the hit.
        BossEggCity* copy = PoultryWorld::twin(city, w.client());
        ASSERT_NE(copy, nullptr) << what;
        EXPECT_EQ(city->hitPoints, 200000) << what;
        EXPECT_EQ(copy->hitPoints, 200000) << what;
        EXPECT_TRUE(city->bEssential) << what;
        {
            AsRole as(w.server());
            // Points scale by 1, 3 or 9 with difficulty, so difficulty 2 gives 1,350,000.
            EXPECT_EQ(city->calcPoints(), 150000 * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9)) << what;
        }
        // No source object. Two frames let the hit reach the client copy.
        gametest::hit(w.game(), city, nullptr, 1000, c.bits);
        w.game().run(2);
        EXPECT_EQ(city->hitPoints, 200000 - c.lost) << what;
        EXPECT_EQ(copy->hitPoints, city->hitPoints) << what;
    }
}

TEST(EggCityBoss, FlocksBoltsThenAfterEveryFourthFlockTheWarningAndTheBeamsFromWhereItStood) {
    PoultryWorld w;
    BossEggCity* city = makeCity(w);
    // Subtracts makeCity's two frames, so every expected time counts from the city's creation.
    const double start = w.game().gameTime - 2 * gametest::GameHarness::kStep;
    // Every attack the script orders, with its time: a repeat passes through state 0 in the same
    // frame, so the state it goes to again (and the repeat count) tells each one.
    std::vector<std::pair<int32_t, double>> want;
    // With the six launches and four bolts the counts below expect, a flock plus its bolts takes 8
    // s. Flocks start at 4, 12, 20 and 28 s, and bolts at 8.25, 16.25 and 24.25 s. The fourth
    // flock ends at 29.25, so t reaches 32.25.
    double t = 4.0;
    for (int32_t volley = 1; volley <= 4; ++volley) {
        for (int32_t i = 0; i < BossEggCity::CHICK_LAUNCHES; ++i, t += 0.25) want.emplace_back(1, t);
        t += 2.75;
        // The fourth flock is followed by the warning, not by bolts.
        if (volley == 4) break;
        for (int32_t i = 0; i < BossEggCity::BOLTS; ++i, t += 0.25) want.emplace_back(4, t);
        t += 2.75;
    }
    // The warning comes at 32.25 s, the beams one second later, and the next cycle's flock three
    // seconds after the beams.
    want.emplace_back(2, t);
    want.emplace_back(3, t + 1.0);
    want.emplace_back(1, t + 4.0);
    std::vector<std::pair<int32_t, double>> seen;
    std::set<int32_t> chicks, bolts;
    Vector warnedAt;
    struct Ray {
        Vector from;
        float direction;
    };
    std::vector<Ray> beams;
    size_t clientBeams = 0;
    // The key changes when either the state or the repeat count changes. Multiplying by 100 keeps
    // them apart only while repeatCount stays below 100.
    int32_t last = city->state, lastKey = city->state * 100 + city->repeatCount;
    // Stops once every expected entry is seen, or one second past the last expected time so a
    // stalled script cannot loop forever.
    while (seen.size() < want.size() && w.game().gameTime - start < want.back().second + 1.0) {
        w.game().frame();
        const int32_t key = city->state * 100 + city->repeatCount;
        if (key != lastKey) {
            lastKey = key;
            // A state of 0 records stateGoto instead, because a repeat passes through 0 within a
            // frame.
            seen.emplace_back(city->state != 0 ? city->state : city->stateGoto, w.game().gameTime - start);
        }
        if (city->state != last) {
            last = city->state;
            if (last == BossEggCity::STATE_WARNING) {
                warnedAt = city->position;
                // The city moves on before the beams: they still start where the warning stood.
                AsRole as(w.server());
                // Moving the city by (100, -50) lets the beam check tell the warning's spot apart
                // from wherever the city is now.
                city->navigator->jumpTo(nullptr, Vector(warnedAt.x + 100.0f, warnedAt.y - 50.0f, 0.0f), 0.0f, 0.0f);
            }
        }
        // Beams are sampled once, in the first frame of the beams state, on the server for
        // position and direction and on the client for the count only.
        if (last == BossEggCity::STATE_BEAMS && beams.empty()) {
            for (auto* b : obstacletest::allOf<BulletTaperElectro>(w.server())) beams.push_back({b->position, b->direction});
            clientBeams = obstacletest::allOf<BulletTaperElectro>(w.client()).size();
        }
        // Once only the final entry is left, counting stops so the next cycle's chicks are not
        // added.
        if (seen.size() >= want.size() - 1) continue;   // the next cycle's flock
        // Sets of objectUID count each object once, although it is seen over many frames.
        for (auto* c : obstacletest::allOf<ChickUncounted>(w.server())) chicks.insert(c->objectUID);
        for (auto* b : obstacletest::allOf<BulletBolt2B>(w.server())) bolts.insert(b->objectUID);
    }
    std::string got;
    for (const auto& [st, at] : seen) got += std::to_string(st) + "@" + std::to_string(at) + " ";
    ASSERT_EQ(seen.size(), want.size()) << got;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].first, want[i].first) << "entry " << i;
        // Allows three frame steps of drift either way.
        EXPECT_NEAR(seen[i].second, want[i].second, 3 * gametest::GameHarness::kStep) << "entry " << i;
    }
    EXPECT_EQ(chicks.size(), 4u * 6u * 4u) << "four chicks a launch, six launches a flock, four flocks";
    EXPECT_EQ(bolts.size(), 12u) << "four bolts after each of the first three flocks";
    // The beams: eight from where the warning stood, a quarter turn around an eighth turn up right.
    ASSERT_EQ(beams.size(), 8u);
    for (size_t i = 0; i < beams.size(); ++i) {
        EXPECT_NEAR(beams[i].from.x, warnedAt.x, 0.5f) << i;
        EXPECT_NEAR(beams[i].from.y, warnedAt.y, 0.5f) << i;
        // Eight rays have seven gaps across a quarter turn, so each gap is π/14. Ray 0 points at
        // -π/8 and ray 7 at -π/8 + π/2.
        EXPECT_NEAR(beams[i].direction, -kEggCityTestPi / 8 + static_cast<float>(i) * kEggCityTestPi / 14, 1e-3f) << i;
    }
    EXPECT_EQ(clientBeams, 8u);
    // The client copy's cycle count has reached 4 when the loop ends.
    EXPECT_EQ(PoultryWorld::twin(city, w.client())->cycleCount, 4);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(EggCityBoss, TheWarningFanIsOnClientsOnlyEightRedConesAcrossAQuarterTurn) {
    PoultryWorld w;
    BossEggCity* city = makeCity(w);
    {
        AsRole as(w.server());
        // Enters the warning directly, with a time of 0.0, instead of waiting 32 s for the script.
        QelBase::rpcSetState(city, BossEggCity::STATE_WARNING, 0.0);
    }
    w.game().run(2);
    QelBase* clientBack = w.controller(w.client())->layer(GameController::LAYER_BACK);
    QelBase* serverBack = w.controller(w.server())->layer(GameController::LAYER_BACK);
    // The cones exist only on the client's back layer. The server has none.
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningCone>(clientBack), 8);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningCone>(serverBack), 0);
    EXPECT_FLOAT_EQ(PoultryWorld::twin(city, w.client())->fanAngle, BossEggCity::FANANGLE);
    // fanRay gives the same end rays the beam test measured: ray 0 at -π/8 and ray 7 a quarter
    // turn past it.
    EXPECT_NEAR(BossEggCity::fanRay(BossEggCity::FANANGLE, 0), -kEggCityTestPi / 8, 1e-5f);
    EXPECT_NEAR(BossEggCity::fanRay(BossEggCity::FANANGLE, 7), -kEggCityTestPi / 8 + kEggCityTestPi / 2, 1e-5f);
    // A second later they are gone and the beams burn.
    w.game().runFor(1.1);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningCone>(clientBack), 0);
    EXPECT_EQ(obstacletest::allOf<BulletTaperElectro>(w.client()).size(), 8u);
}

TEST(EggCityBoss, ItsDeathClearsEveryEnemyShotAndItsChicksAndDropsFiveGiftsNearItsCentre) {
    PoultryWorld w;
    BossEggCity* city = makeCity(w);
    // Waits up to 6 s for at least eight chicks on the client, so the death has chicks to clear.
    ASSERT_TRUE(w.game().runUntil([&] { return obstacletest::allOf<ChickUncounted>(w.client()).size() >= 8; }, 6.0));
    const Vector at = city->position;
    // The drop area scales with the city's x scale.
    const float s = city->scale.x;
    w.kill(city);
    w.game().run(1);
    // Where they appear (they drift from there): within 150 units times the city's scale each way.
    for (CollectibleGift* g : obstacletest::allOf<CollectibleGift>(w.server())) {
        // 150 units times the scale plus 10 slack, so a scale of 1 allows 160 units each way.
        EXPECT_LE(std::fabs(g->position.x - at.x), 150.0f * s + 10.0f);
        EXPECT_LE(std::fabs(g->position.y - at.y), 150.0f * s + 10.0f);
    }
    // run counts frames, so this is three more frames for the removals and gifts to reach the
    // client.
    w.game().run(3);
    for (NetRole* peer : w.peers()) {
        GameController* gc = w.controller(peer);
        // An empty first child means no enemy shot is left on that peer.
        EXPECT_EQ(gc->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
        EXPECT_TRUE(obstacletest::allOf<BossEggCity>(peer).empty());
        EXPECT_TRUE(obstacletest::allOf<ChickUncounted>(peer).empty());
        const std::vector<CollectibleGift*> gifts = obstacletest::allOf<CollectibleGift>(peer);
        EXPECT_EQ(gifts.size(), 5u);
    }
}

TEST(EggCityBoss, APeersAttackKindTheCityHasNotIsRefusedWithALogLine) {
    PoultryWorld w;
    BossEggCity* city = makeCity(w);
    {
        AsRole as(w.server());
        // Under the server role, an unknown kind 9 adds no object to the server's object map.
        const size_t objects = w.server()->objectMap.size();
        city->local_attack(9, city->position, 0.0f);
        EXPECT_EQ(w.server()->objectMap.size(), objects);
    }
    // The call id must be registered for the raw call to be decoded at all.
    ASSERT_NE(RuntimeClassManager::getInstance()->findClass(0x19d5699eu), nullptr);
    // The fields go out in the order the call reads them: a 2D position, then the kind.
    crabtest::sendRawCall(w.server(), 0x19d5699eu, city, [](Packet& out) {
        Vector at(0.0f, 0.0f, 0.0f);
        int32_t kind = 7;
        out.doVector2(&at);
        out.doInt(&kind);
    });
    w.game().run(4);
    // The client drops exactly one peer over the bad kind and logs it.
    EXPECT_EQ(w.client()->droppedPeers, 1);
    EXPECT_NE(crabtest::logText().find("Refusing an egg city attack of kind 7"), std::string::npos);
}

TEST(EggCityBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    // One enemy group class and five calls, each under its fixed id.
    crabtest::expectRegistered({
        {0x4f192cc3, EnemyGroup::staticClass()}, {0x28a80b6b, RPC::staticClass()}, {0x19d5699e, RPC::staticClass()},
        {0x55fba695, RPC::staticClass()},        {0x78d08e89, RPC::staticClass()}, {0x9e66a3aa, RPC::staticClass()},
    });
}

TEST(EggCityWave, TheWaveBringsTheCityHoldsOpenWhileItLivesEndsWithItsDeathAndPeersAgreeEverySecond) {
    gametest::WaveArt art;
    gametest::GameHarness game(1, gametest::GameHarness::EMULATED, NetRole::GAME_LAN);
    // THEROLE is set only around the seed call and cleared again, so the harness runs with no role
    // forced.
    THEROLE = game.server();
    game.root(game.server())->sendSeedRandom(59);
    THEROLE = nullptr;
    ASSERT_TRUE(gametest::playWave(game, 59));
    GameController* gc = game.controller(game.server());
    gametest::HeldInput firing;
    firing.target = Vector(300.0f, 0.0f, 0.0f);   // right of the middle, firing up
    // For 16 seconds, each second fires for 0.75 s and rests for 0.25 s, checking agreement after
    // each one.
    for (int32_t second = 0; second < 16; ++second) {
        firing.fire = true;
        game.holdInput(0, firing);
        game.runFor(0.75);
        firing.fire = false;
        game.holdInput(0, firing);
        game.runFor(0.25);
        EXPECT_EQ(crabtest::settledDifference(game, 0), "") << "after " << second + 1 << " s";
        const std::vector<BossEggCity*> cities = obstacletest::allOf<BossEggCity>(game.server());
        ASSERT_EQ(cities.size(), 1u);
        const std::vector<BossEggCity*> copies = obstacletest::allOf<BossEggCity>(game.client());
        ASSERT_EQ(copies.size(), 1u);
        // A hit of the last frame reaches the client a frame later.
        for (int32_t frame = 0; frame < 3 && copies[0]->hitPoints != cities[0]->hitPoints; ++frame) game.frame();
        EXPECT_EQ(copies[0]->state, cities[0]->state) << "after " << second + 1 << " s";
        EXPECT_EQ(copies[0]->hitPoints, cities[0]->hitPoints) << "after " << second + 1 << " s";
    }
    // After 16 s of fire the city is still alive, and the wave has not ended.
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING) << "the city holds the wave open";
    BossEggCity* city = obstacletest::allOf<BossEggCity>(game.server()).at(0);
    PlayerInfo* player = game.playerOf(0, game.server());
    const int32_t before = player->score;
    THEROLE = game.server();
    // The killer is the player's ship, so the score below is credited to that player.
    city->die(player->ship.get());
    THEROLE = nullptr;
    // The controller must leave the playing state within 3 s of the death.
    ASSERT_TRUE(game.runUntil([&] { return gc->state != GameController::STATE_PLAYING; }, 3.0));
    // Exactly 150000 is added, the difficulty-0 value checked in the first test.
    EXPECT_EQ(player->score - before, 150000) << "the city's points and no kill bonus";
}

}  // namespace eggcitytest
