// The mother hen's wave in a running game of server and clients: the egg cannon's visit, the egg
// with its shell and yolk, what each part takes from a shot, the yolk's death (shots cleared, drops,
// the satellites of a bare yolk), the same objects on every peer with a player firing, a client
// that joins mid-fight, the shell pieces' places and what a peer's bad values get.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossEggCannonA.h"
#include "BossFightSupport.h"
#include "BossMotherZez4.h"
#include "BossMotherZez4A.h"
#include "BossMotherZez4B.h"
#include "BossMotherZez4Chip.h"
#include "BossMotherZez4ChipB.h"
#include "BossMotherZez4Yolk.h"
#include "BulletBolt4A.h"
#include "CollectiblePowerUp.h"
#include "CollisionCircle.h"
#include "EffectTumblingSprite.h"
#include "GameCall.h"
#include "GameController.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "QelNetwork.h"
#include "Satellite.h"
#include "Skin.h"
#include "NavMotionCurve.h"
#include "Navigator.h"
#include "Texture.h"
#include "WaveBossMotherZez4.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace motherhentest {

using namespace gametest;
using obstacletest::allOf;
using obstacletest::strike;

constexpr int32_t kMotherHenWave = 29;

WaveBossMotherZez4* waveOf(GameHarness& game, NetRole* peer) {
    return dynamic_cast<WaveBossMotherZez4*>(game.controller(peer)->currentWave.get());
}

// Plays the wave until the egg is on every peer (false when it never comes).
bool playUntilTheEgg(GameHarness& game) {
    if (!playWave(game, kMotherHenWave)) return false;
    return game.runUntil(
        [&] {
            for (int32_t i = 0; i < game.clientCount(); ++i)
                if (allOf<BossMotherZez4Yolk>(game.client(i)).empty()) return false;
            return !allOf<BossMotherZez4Yolk>(game.server()).empty();
        },
        12.0);
}

std::vector<NetRole*> peersOf(GameHarness& game) {
    std::vector<NetRole*> peers = {game.server()};
    for (int32_t i = 0; i < game.clientCount(); ++i) peers.push_back(game.client(i));
    return peers;
}

// Breaks the first `count` live pieces of the server's egg with shots nobody fired.
void breakPieces(GameHarness& game, int32_t count) {
    std::vector<BossMotherZez4Chip*> chips = allOf<BossMotherZez4Chip>(game.server());
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(chips.size()); ++i)
        while (chips[static_cast<size_t>(i)]->hitPoints > 0)
            strike(game, chips[static_cast<size_t>(i)], nullptr, 1000, 0, chips[static_cast<size_t>(i)]->position);
    game.run(2);
}

void killYolk(GameHarness& game) {
    BossMotherZez4Yolk* yolk = allOf<BossMotherZez4Yolk>(game.server()).at(0);
    while (yolk->hitPoints > 0) strike(game, yolk, nullptr, 100000, 0, yolk->position);
}

TEST(MotherHenWave, TheCannonPassesUnharmedThenTheEggComesAndTheTitlesAndZoomChange) {
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, kMotherHenWave));
    const double playStart = game.gameTime;
    WaveBossMotherZez4* wave = waveOf(game, game.server());
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->bKillBonus);
    std::vector<BossEggCannonA*> cannons = allOf<BossEggCannonA>(game.server());
    ASSERT_EQ(cannons.size(), 1u);
    BossEggCannonA* cannon = cannons[0];
    const int32_t cannonId = cannon->objectUID;
    const float right = game.controller(game.server())->getPlayfieldRect().right;
    // It comes in from beyond the right edge.
    EXPECT_GT(cannon->position.x, right);
    EXPECT_LE(cannon->position.x, 1.5f * right + 0.5f);
    // Shots do nothing to it while it passes: no hit points, no death.
    game.runFor(5.0);
    EXPECT_LT(cannon->position.x, right);
    THEROLE = game.server();
    EXPECT_EQ(cannon->takeDamage(nullptr, 100000, 0xff, nullptr, cannon->position, 0.0f), 0);
    THEROLE = nullptr;
    game.run(2);
    EXPECT_EQ(cannon->hitPoints, 0);
    EXPECT_FALSE(cannon->bMarkedForDeletion);
    EXPECT_TRUE(allOf<BossMotherZez4A>(game.server()).empty()) << "the egg comes 9.5 s into the wave";
    EXPECT_EQ(game.controller(game.server())->state, GameController::STATE_PLAYING) << "the wave goes on";
    // The egg at 9.5 s, with its yolk and 102 pieces, on both peers; the titles 3 s later.
    ASSERT_TRUE(game.runUntil([&] { return !allOf<BossMotherZez4A>(game.server()).empty(); }, 5.0));
    EXPECT_NEAR(game.gameTime - playStart, 9.5, 0.15);
    EXPECT_EQ(wave->state, WaveBossMotherZez4::STATE_MOTHERHEN);
    game.run(2);
    for (NetRole* peer : peersOf(game)) {
        EXPECT_EQ(allOf<BossMotherZez4A>(peer).size(), 1u);
        EXPECT_EQ(allOf<BossMotherZez4Yolk>(peer).size(), 1u);
        EXPECT_EQ(allOf<BossMotherZez4Chip>(peer).size(), 102u);
        EXPECT_TRUE(allOf<BossMotherZez4ChipB>(peer).empty());
    }
    EXPECT_NE(game.server()->findObject(cannonId), nullptr) << "the cannon is still on its way out";
    ASSERT_TRUE(game.runUntil([&] { return wave->state == WaveBossMotherZez4::STATE_FIGHT; }, 3.5));
    for (NetRole* peer : peersOf(game)) {
        EXPECT_EQ(waveOf(game, peer)->state, WaveBossMotherZez4::STATE_FIGHT);
        EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, 2.0f);
    }
    // 11 s after it came the cannon is gone by itself, and the fight goes on.
    game.runFor(0.5);
    EXPECT_EQ(game.server()->findObject(cannonId), nullptr);
    EXPECT_EQ(game.client()->findObject(cannonId), nullptr);
    EXPECT_EQ(game.controller(game.server())->state, GameController::STATE_PLAYING) << "the wave goes on";
}

TEST(MotherHenParts, HitPointsCapAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        const char* part;
        int32_t amount;
        uint32_t bits;
        int32_t difficulty;
        int32_t taken;
    };
    // A piece: 500 hit points, weak to kind 2 (x1.25), no more than 200 a shot; the yolk: 40000,
    // no weakness, no cap. Difficulty d divides by d + 1; more players share by 1 + 0.3 each.
    const Case solo[] = {
        {"chip", 100, 0x00, 0, 100}, {"chip", 100, 0x02, 0, 125}, {"chip", 100, 0x40, 0, 100},
        {"chip", 100, 0x80, 0, 100}, {"chip", 100, 0x02, 2, 41},  {"chip", 1000, 0x02, 0, 200},
        {"chip", 300, 0x00, 1, 150}, {"yolk", 100, 0x02, 0, 100}, {"yolk", 100, 0x80, 0, 100},
        {"yolk", 3000, 0x00, 0, 3000}, {"yolk", 3000, 0x00, 2, 1000},
    };
    const Case four[] = {
        {"chip", 100, 0x00, 0, 52}, {"chip", 100, 0x02, 0, 65}, {"chip", 1000, 0x00, 0, 200},
        {"yolk", 1900, 0x00, 0, 1000}, {"yolk", 1900, 0x00, 1, 500},
    };
    struct Game {
        int32_t players;
        const Case* begin;
        const Case* end;
    };
    for (const Game& g : {Game{1, std::begin(solo), std::end(solo)}, Game{4, std::begin(four), std::end(four)}}) {
        GameHarness game(g.players, GameHarness::EMULATED, g.players == 1 ? NetRole::GAME_LOCAL : NetRole::GAME_LAN);
        ASSERT_TRUE(playUntilTheEgg(game));
        std::vector<BossMotherZez4Chip*> chips = allOf<BossMotherZez4Chip>(game.server());
        BossMotherZez4Yolk* yolk = allOf<BossMotherZez4Yolk>(game.server()).at(0);
        for (NetRole* peer : peersOf(game)) {
            for (BossMotherZez4Chip* chip : allOf<BossMotherZez4Chip>(peer)) {
                ASSERT_EQ(chip->hitPoints, 500);
                ASSERT_EQ(chip->fullHitPoints, 500);
                ASSERT_EQ(chip->damageCap, 200);
            }
            EXPECT_EQ(allOf<BossMotherZez4Yolk>(peer).at(0)->hitPoints, 40000) << g.players << " players";
        }
        size_t next = 0;
        for (const Case* c = g.begin; c != g.end; ++c) {
            // Hits run on every peer, each with its own copy of the difficulty.
            for (NetRole* peer : peersOf(game)) game.controller(peer)->difficulty = c->difficulty;
            Enemy* target = std::string(c->part) == "chip" ? static_cast<Enemy*>(chips.at(next++)) : yolk;
            const int32_t before = target->hitPoints;
            strike(game, target, nullptr, c->amount, c->bits, target->position);
            game.run(2);
            EXPECT_EQ(before - target->hitPoints, c->taken)
                << c->part << " " << c->amount << " kind " << c->bits << " difficulty " << c->difficulty << ", "
                << g.players << " players";
        }
        game.run(2);
        for (BossMotherZez4Chip* chip : chips) {
            auto* copy = dynamic_cast<BossMotherZez4Chip*>(game.client()->findObject(chip->objectUID));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->hitPoints, chip->hitPoints);
        }
    }
}

TEST(MotherHenDeath, TheYolkEndsTheWaveClearsEnemyShotsAndDropsSatellitesOnlyFromABareEgg) {
    struct Case {
        int32_t piecesBroken;
        bool lastPieceWithTheYolk;   // the last piece breaks in the same frame as the yolk, just before it
        int32_t satellites;
    };
    const Case cases[] = {{0, false, 0}, {101, false, 0}, {102, false, 3}, {101, true, 3}};
    for (const Case& c : cases) {
        GameHarness game(1);
        ASSERT_TRUE(playUntilTheEgg(game));
        WaveBossMotherZez4* wave = waveOf(game, game.server());
        breakPieces(game, c.piecesBroken);
        // Killing every piece ends nothing: the yolk holds the wave open.
        ASSERT_TRUE(game.runUntil([&] { return wave->state == WaveBossMotherZez4::STATE_FIGHT; }, 4.0));
        game.run(4);
        EXPECT_FALSE(game.controller(game.server())->state == GameController::STATE_WAVEOVER) << c.piecesBroken;
        // The yolk's first volley comes 7 s after it came: wait for bolts in the air.
        ASSERT_TRUE(game.runUntil([&] { return !allOf<BulletBolt4A>(game.client()).empty(); }, 8.0)) << c.piecesBroken;
        const int32_t frameId = allOf<BossMotherZez4A>(game.server()).at(0)->objectUID;
        const Vector at = allOf<BossMotherZez4Yolk>(game.server()).at(0)->position;
        if (c.lastPieceWithTheYolk) {
            BossMotherZez4Chip* last = allOf<BossMotherZez4Chip>(game.server()).at(0);
            while (last->hitPoints > 0) strike(game, last, nullptr, 1000, 0, last->position);
        }
        // Power-ups already in play (those that catch a player up at a boss wave drift for long on
        // the wide playfield) are not the yolk's.
        std::set<int32_t> powerUpsBefore;
        for (CollectiblePowerUp* p : allOf<CollectiblePowerUp>(game.server())) powerUpsBefore.insert(p->objectUID);
        killYolk(game);
        game.run(3);
        for (NetRole* peer : peersOf(game)) {
            EXPECT_TRUE(allOf<BulletBolt4A>(peer).empty()) << c.piecesBroken;
            EXPECT_EQ(game.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr) << c.piecesBroken;
            EXPECT_EQ(peer->findObject(frameId), nullptr) << c.piecesBroken;
            EXPECT_TRUE(allOf<BossMotherZez4Chip>(peer).empty()) << c.piecesBroken;
            std::vector<Satellite*> satellites = allOf<Satellite>(peer);
            EXPECT_EQ(static_cast<int32_t>(satellites.size()), c.satellites) << c.piecesBroken << " pieces broken";
            for (Satellite* s : satellites) {
                EXPECT_NEAR(s->position.x, at.x, 40.0f);
                EXPECT_NEAR(s->position.y, at.y, 40.0f);
            }
            int32_t newPowerUps = 0;
            for (CollectiblePowerUp* p : allOf<CollectiblePowerUp>(peer)) newPowerUps += powerUpsBefore.count(p->objectUID) ? 0 : 1;
            EXPECT_EQ(newPowerUps, 1) << "the yolk's power-up, " << c.piecesBroken;
        }
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");
        ASSERT_TRUE(game.runUntil(
            [&] { return game.controller(game.server())->state != GameController::STATE_PLAYING; }, 3.0))
            << c.piecesBroken;
        EXPECT_EQ(wave->killBonusCount(1, 1), -1) << "no kill bonus";
    }
}

TEST(MotherHenWave, BothPeersHoldTheSameEverySecondWithAPlayerFiring) {
    GameHarness game(1);
    ASSERT_TRUE(playWave(game, kMotherHenWave));
    HeldInput aim;
    aim.target = Vector(300.0f, 0.0f, 0.0f);
    aim.fire = true;
    game.holdInput(0, aim);
    for (int32_t second = 0; second < 26; ++second) {
        game.runFor(1.0);
        ASSERT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "after " << second + 1 << " s";
    }
    EXPECT_EQ(allOf<BossMotherZez4Yolk>(game.client()).size(), 1u);
    EXPECT_EQ(waveOf(game, game.client())->state, WaveBossMotherZez4::STATE_FIGHT);
    // The shell the player broke is broken on both.
    std::vector<BossMotherZez4Chip*> chips = allOf<BossMotherZez4Chip>(game.server());
    EXPECT_EQ(chips.size(), allOf<BossMotherZez4Chip>(game.client()).size());
    for (BossMotherZez4Chip* chip : chips) {
        auto* copy = dynamic_cast<BossMotherZez4Chip*>(game.client()->findObject(chip->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->hitPoints, chip->hitPoints);
        EXPECT_NEAR(copy->position.x, chip->position.x, 0.01f);
        EXPECT_NEAR(copy->position.y, chip->position.y, 0.01f);
    }
}

TEST(MotherHenWave, AClientJoiningMidFightShowsTheSameEggAndScript) {
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(playUntilTheEgg(game));
    breakPieces(game, 5);
    std::vector<BossMotherZez4Chip*> worn = allOf<BossMotherZez4Chip>(game.server());
    strike(game, worn.at(0), nullptr, 150, 0, worn.at(0)->position);
    game.runFor(4.0);
    THEROLE = game.server();
    game.addClient(L"Late");
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    game.run(2);
    NetRole* late = game.client(1);
    // The late client runs what came on its own network frames, out of step with the server's
    // sends: it gets a few frames to agree.
    for (int32_t frame = 0; frame < 16 && !firstDifference(census(game.server()), census(late)).empty(); ++frame)
        game.frame();
    EXPECT_EQ(firstDifference(census(game.server()), census(late)), "");
    WaveBossMotherZez4* wave = waveOf(game, late);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->state, WaveBossMotherZez4::STATE_FIGHT);
    // The egg walks a curve to where it rests. The state carries the curve (its points and its
    // length), the rate and the share walked as half floats, cut toward zero; the late client walks
    // on from those while the server keeps its own numbers. Its egg walks a little out of step with
    // the server's and comes to rest apart from it by what the half floats cut off the curve's end
    // and its length. Every piece sits on its egg alike on both.
    BossMotherZez4A* egg = allOf<BossMotherZez4A>(game.server()).at(0);
    auto* theirEgg = dynamic_cast<BossMotherZez4A*>(late->findObject(egg->objectUID));
    ASSERT_NE(theirEgg, nullptr);
    auto* curve = dynamic_cast<NavMotionCurve*>(egg->navigator->currentMotion.get());
    ASSERT_NE(curve, nullptr) << "the egg walks to its resting point";
    const float length = curve->path.totalLength;
    EXPECT_GT(length, 100.0f);
    // Cut off a place on the curve and the length; walking, also a step of the share walked and a
    // step of the rate over the whole curve (each under a thousandth of it).
    auto cut = [&] { return halfFloatStep(length) + halfFloatStep(egg->position.x) + halfFloatStep(egg->position.y); };
    EXPECT_LE((theirEgg->position - egg->position).length(), cut() + length * 3.0f / 2048.0f);
    std::vector<BossMotherZez4Chip*> theirs = allOf<BossMotherZez4Chip>(late);
    ASSERT_EQ(theirs.size(), 97u);
    Texture* sheet = theirs[0]->chipTexture;
    for (BossMotherZez4Chip* chip : theirs) {
        auto* mine = dynamic_cast<BossMotherZez4Chip*>(game.server()->findObject(chip->objectUID));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(chip->chipIndex, mine->chipIndex);
        EXPECT_EQ(chip->hitPoints, mine->hitPoints);
        EXPECT_EQ(chip->fullHitPoints, 500);
        EXPECT_EQ(chip->pSkin, sheet->skins.at(static_cast<size_t>(chip->chipIndex)));
        const Vector onTheirs = chip->position - theirEgg->position, onMine = mine->position - egg->position;
        EXPECT_NEAR(onTheirs.x, onMine.x, 0.01f) << chip->chipIndex;
        EXPECT_NEAR(onTheirs.y, onMine.y, 0.01f) << chip->chipIndex;
    }
    BossMotherZez4Yolk* yolk = allOf<BossMotherZez4Yolk>(late).at(0);
    EXPECT_NE(yolk->zezFrame.get(), nullptr);
    EXPECT_FLOAT_EQ(yolk->baseScale, 2.0f);
    // At rest, only the cut of the curve's end and of its length stays between them.
    Vector last(1e9f, 1e9f, 0.0f), theirLast = last;
    ASSERT_TRUE(game.runUntil([&] {
        const bool still = egg->position.x == last.x && egg->position.y == last.y &&
                           theirEgg->position.x == theirLast.x && theirEgg->position.y == theirLast.y;
        last = egg->position;
        theirLast = theirEgg->position;
        return still;
    }, 25.0));
    EXPECT_LE((theirEgg->position - egg->position).length(), cut()) << "curve length " << length;
}

TEST(MotherHenShell, PiecesReassembleTheShellAndStayCentredAfterAReload) {
    GameHarness game(1);
    ASSERT_TRUE(playUntilTheEgg(game));
    ASSERT_TRUE(BossMotherZez4::chipOffsetsFilled());
    BossMotherZez4A* egg = allOf<BossMotherZez4A>(game.server()).at(0);
    Texture* sheet = allOf<BossMotherZez4Chip>(game.server()).at(0)->chipTexture;
    ASSERT_EQ(sheet->skins.size(), 102u);
    // The pieces lie around the centre in every direction, and no two share a place.
    std::set<std::pair<int32_t, int32_t>> places;
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int32_t i = 0; i < BossMotherZez4::NUMCHIPS; ++i) {
        const Vector o = BossMotherZez4::chipOffset(i);
        places.insert({static_cast<int32_t>(std::lround(o.x)), static_cast<int32_t>(std::lround(o.y))});
        left = std::min(left, o.x), right = std::max(right, o.x), top = std::max(top, o.y), bottom = std::min(bottom, o.y);
        EXPECT_NEAR(sheet->skins[static_cast<size_t>(i)]->origin.x, sheet->skins[static_cast<size_t>(i)]->centre.x, 0.01f) << i;
        EXPECT_NEAR(sheet->skins[static_cast<size_t>(i)]->origin.y, sheet->skins[static_cast<size_t>(i)]->centre.y, 0.01f) << i;
    }
    EXPECT_EQ(places.size(), 102u);
    EXPECT_LT(left, -80.0f);
    EXPECT_GT(right, 80.0f);
    EXPECT_GT(top, 80.0f);
    EXPECT_LT(bottom, -80.0f);
    // A piece sits at the frame's place plus its offset, turned and scaled with the frame.
    for (BossMotherZez4Chip* chip : allOf<BossMotherZez4Chip>(game.server())) {
        const Vector expected = egg->local2world(BossMotherZez4::chipOffset(chip->chipIndex));
        EXPECT_NEAR(chip->position.x, expected.x, 1.0f) << chip->chipIndex;
        EXPECT_NEAR(chip->position.y, expected.y, 1.0f) << chip->chipIndex;
        EXPECT_FLOAT_EQ(chip->scale.x, 2.0f);
        auto* circle = static_cast<CollisionCircle*>(chip->collisionCircles.firstChild);
        EXPECT_FLOAT_EQ(circle->baseRadius, BossMotherZez4Chip::radiusFor(chip->chipIndex, 102));
    }
    EXPECT_FLOAT_EQ(BossMotherZez4Chip::radiusFor(0, 102), 10.0f);
    EXPECT_NEAR(BossMotherZez4Chip::radiusFor(101, 102), 10.0f + 25.0f * 101.0f / 102.0f, 1e-4f);
    EXPECT_FLOAT_EQ(BossMotherZez4Chip::radiusFor(5, 0), 10.0f);
    // A restart reloads the sheet with the art's origins: the next egg centres them again and
    // keeps the table it read the first time.
    std::vector<Vector> table;
    for (int32_t i = 0; i < BossMotherZez4::NUMCHIPS; ++i) table.push_back(BossMotherZez4::chipOffset(i));
    for (size_t i = 0; i < sheet->skins.size(); ++i) sheet->skins[i]->origin = sheet->skins[i]->centre - table[i];
    { BossMotherZez4A again; }
    for (size_t i = 0; i < sheet->skins.size(); ++i) {
        EXPECT_NEAR(sheet->skins[i]->origin.x, sheet->skins[i]->centre.x, 0.01f) << i;
        EXPECT_NEAR(sheet->skins[i]->origin.y, sheet->skins[i]->centre.y, 0.01f) << i;
        EXPECT_FLOAT_EQ(BossMotherZez4::chipOffset(static_cast<int32_t>(i)).x, table[i].x) << i;
        EXPECT_FLOAT_EQ(BossMotherZez4::chipOffset(static_cast<int32_t>(i)).y, table[i].y) << i;
    }
}

TEST(MotherHenWave, TheEggSettlesWithinTheFightsZoomOnTheTurnedPlayfieldAndStaysThere) {
    // The settling point is drawn when the entry ends, 1 s after the zoom from 3.0 to 2.0, so it lies
    // within 0.8 of the fight's half width right of the middle and 0.8 of its half height either
    // way; drawn at the old zoom it would reach 1.2 and leave the egg's middle off the screen. The
    // seeds put it near the right edge, the top and the bottom, and (48) into the top-right corner,
    // where half the egg stands beyond the edges; 0 keeps the game's own seed.
    for (uint32_t seed : {0u, 3u, 7u, 9u, 48u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness game(1);
        if (seed != 0) seedTheFight(game, seed);
        ASSERT_TRUE(playUntilTheEgg(game));
        GameController* gc = game.controller(game.server());
        // The ship travels along +x here: the playfield is turned, its rectangle is not.
        for (NetRole* peer : peersOf(game)) EXPECT_NEAR(game.controller(peer)->travelAngle.value, 0.0f, 1e-4f);
        BossMotherZez4A* egg = allOf<BossMotherZez4A>(game.server()).at(0);
        // 4 s of entry, then a drift at 100 units a second across at most the playfield.
        game.runFor(25.0);
        const PlayRect fight = gc->getPlayfieldRect();
        EXPECT_FLOAT_EQ(gc->playfieldScale, 2.0f);
        EXPECT_NEAR(gc->playfieldRect.right, fight.right, 1.0f) << "the view has reached the fight's zoom";
        const Vector rest = egg->position;
        const float turn = egg->rotation.z;
        // Meanwhile the yolk swims its figure but stays upright (orientation mode 0, angle 0).
        for (int32_t quarter = 0; quarter < 20; ++quarter) {
            game.runFor(0.25);
            for (NetRole* peer : peersOf(game))
                ASSERT_EQ(allOf<BossMotherZez4Yolk>(peer).at(0)->rotation.z, 0.0f) << "after " << quarter * 0.25 << " s";
        }
        EXPECT_FLOAT_EQ(egg->position.x, rest.x);
        EXPECT_FLOAT_EQ(egg->position.y, rest.y);
        EXPECT_FLOAT_EQ(egg->rotation.z, turn);
        EXPECT_GE(rest.x, -1.0f);
        EXPECT_LE(rest.x, 0.8f * fight.right + 1.0f);
        EXPECT_LE(std::fabs(rest.y), 0.8f * fight.top + 1.0f);
        auto* copy = dynamic_cast<BossMotherZez4A*>(game.client()->findObject(egg->objectUID));
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->position.x, rest.x, 0.01f);
        EXPECT_NEAR(copy->position.y, rest.y, 0.01f);
    }
}

TEST(MotherHenShell, ABrokenPieceFliesOffAsATumblingShardOnClientsOnly) {
    GameHarness game(1);
    ASSERT_TRUE(playUntilTheEgg(game));
    game.runFor(1.0);
    BossMotherZez4A* egg = allOf<BossMotherZez4A>(game.server()).at(0);
    BossMotherZez4Chip* chip = allOf<BossMotherZez4Chip>(game.server()).at(0);
    QelBase* clientTop = game.controller(game.client())->layer(GameController::LAYER_EFFECTSTOP);
    const int32_t before = obstacletest::effectsIn<EffectTumblingSprite>(clientTop);
    while (chip->hitPoints > 0) strike(game, chip, nullptr, 1000, 0, chip->position);
    game.run(2);
    EXPECT_EQ(obstacletest::effectsIn<EffectTumblingSprite>(clientTop), before + 1);
    EXPECT_EQ(obstacletest::effectsIn<EffectTumblingSprite>(game.controller(game.server())->layer(GameController::LAYER_EFFECTSTOP)), 0);
    // With nobody to fly away from, it flies out from the egg's centre.
    for (BasicLink* l = clientTop->firstChild; l; l = l->next)
        if (auto* shard = dynamic_cast<EffectTumblingSprite*>(static_cast<QelBase*>(l))) {
            const Vector out = shard->position - egg->position;
            EXPECT_GT(out.x * shard->velocity.x + out.y * shard->velocity.y, 0.0f);
            EXPECT_FLOAT_EQ(shard->scale.x, 2.0f);
        }
}

TEST(MotherHenShell, PiecesGreyAndTheYolkReddensWithTheShareOfHitPointsLost) {
    struct Case {
        int32_t hp, full;
        UColor whole, spent, tint;
    };
    const Case cases[] = {
        {500, 500, 0xffffffffu, 0xffccccccu, 0xffffffffu}, {250, 500, 0xffffffffu, 0xffccccccu, 0xffe5e5e5u},
        {0, 500, 0xffffffffu, 0xffccccccu, 0xffccccccu},     {0, 0, 0xffffffffu, 0xffccccccu, 0xffffffffu},
        {0, 40000, 0xffffffffu, 0xff0000ffu, 0xff0000ffu},   {40000, 40000, 0xffffffffu, 0xff0000ffu, 0xffffffffu},
    };
    for (const Case& c : cases) {
        const UColor t = BossMotherZez4Chip::wornTint(c.hp, c.full, c.whole, c.spent);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((t >> shift) & 0xff), static_cast<int>((c.tint >> shift) & 0xff), 1)
                << c.hp << "/" << c.full << " byte " << shift / 8;
    }
}

TEST(MotherHenRegistry, EveryClassAndEveryHandlersMessageIsRegistered) {
    GameHarness game(1);
    struct Case {
        uint32_t id;
        RuntimeClass* parent;
        std::vector<uint32_t> messages;
    };
    const Case cases[] = {
        {0x972d4c35, EnemyGroup::staticClass(), {}},
        {0x7cd6d316, BossMotherZez4::staticClass(), {0x00c6c77e}},
        {0x7cd6d317, BossMotherZez4::staticClass(), {0x86237cbf}},
        {0xc8d8e479, Enemy::staticClass(), {0x9345b621, 0xd83bbc4b, 0x9b7813bf}},
        {0x01310b1a, BossMotherZez4Chip::staticClass(), {}},
        {0xc8e512f4, Enemy::staticClass(), {0xce6e7a5c, 0x46522606, 0x3b9c8d3a, 0x7cd3d62f}},
        {0xa9eaa048, nullptr, {0x4d822eb0}},
        {0x30f92b06, Wave::staticClass(),
         {classIdOf(L"WaveBossMotherZez4::local_createWave"), classIdOf(L"WaveBossMotherZez4::local_onStateChange")}},
    };
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    for (const Case& c : cases) {
        RuntimeClass* entry = registry->findClass(c.id);
        ASSERT_NE(entry, nullptr) << std::hex << c.id;
        EXPECT_EQ(entry->name, gamecall::registryName(c.id));
        if (c.parent) {
            EXPECT_EQ(entry->parent, c.parent) << std::hex << c.id;
        }
        for (uint32_t id : c.messages) {
            RuntimeClass* message = registry->findClass(id);
            ASSERT_NE(message, nullptr) << std::hex << id;
            EXPECT_EQ(message->parent, RPC::staticClass()) << std::hex << id;
            EXPECT_EQ(message->name, gamecall::registryName(id));
            std::unique_ptr<RPC> call(static_cast<RPC*>(message->createObject()));
            ASSERT_NE(call, nullptr);
            EXPECT_TRUE(call->bExecutesOnServer && call->bExecutesOnClient) << std::hex << id;
            QelBase other;
            call->target = &other;
            EXPECT_FALSE(call->isAcceptable()) << std::hex << id << " takes a target of another class";
        }
    }
}

TEST(MotherHenRegistry, APeersOutOfRangeValuesAreRefusedNotRead) {
    GameHarness game(1);
    struct Case {
        int32_t index, full;
        bool refused;
    };
    const Case cases[] = {{0, 500, false}, {101, 10, false}, {102, 500, true}, {-1, 500, true}, {5, -3, true}};
    for (const Case& c : cases) {
        BossMotherZez4Chip sent, received;
        sent.chipIndex = c.index;
        sent.fullHitPoints = c.full;
        received.chipIndex = 7;
        received.fullHitPoints = 500;
        Packet wire(Packet::FLAG_REPLICATION, 256);
        sent.netSerializeChildren(&wire);
        wire.setReadSize(wire.getLength());
        received.netSerializeChildren(&wire);
        EXPECT_EQ(wire.isBroken(), c.refused) << c.index << " " << c.full;
        EXPECT_EQ(received.chipIndex, c.refused ? 7 : c.index) << c.index;
        received.netPostReplicate();
        EXPECT_EQ(received.pSkin, received.chipTexture->skins.at(static_cast<size_t>(received.chipIndex)));
    }
    // The wave's script state: 0 to 3.
    for (int32_t state : {-1, 0, 3, 4, 99}) {
        WaveBossMotherZez4 sent, received;
        sent.state = state;
        Packet wire(Packet::FLAG_REPLICATION, 256);
        sent.netSerializeChildren(&wire);
        wire.setReadSize(wire.getLength());
        received.netSerializeChildren(&wire);
        const bool refused = state < 0 || state > WaveBossMotherZez4::STATE_FIGHT;
        EXPECT_EQ(wire.isBroken(), refused) << state;
        EXPECT_EQ(received.state, refused ? 0 : state);
    }
}

}  // namespace motherhentest
