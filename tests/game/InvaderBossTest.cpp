// The giant invader of the seventh planet: its 85 chunks in the order and kinds of its shape, the
// chunks beneath each, which chunks are armour and which exposed after a given set of kills, the
// falling chunk each death leaves, the satellite only for the last, the block's grid steps, and a
// peer's chunk kind out of range; peers agree every second through the fight.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BossFightSupport.h"
#include "BossInvaderChunk.h"
#include "BulletBossInvaderChunk.h"
#include "BulletInvader.h"
#include "CollisionCircle.h"
#include "EffectResources.h"
#include "EnemyGroup.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Invader.h"
#include "Logger.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "Satellite.h"
#include "ShipSupport.h"
#include "Skin.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "Texture.h"
#include "WaveBossInvader.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace invaderbosstest {

using gametest::GameHarness;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// The chunks the peer holds, column by column and top to bottom as the wave made them.
std::vector<BossInvaderChunk*> chunksOf(NetRole* peer) { return obstacletest::allOf<BossInvaderChunk>(peer); }

// The ids of the server's chunks by cell (column, row), taken while the block is whole.
using CellIds = std::map<std::pair<int32_t, int32_t>, int32_t>;
CellIds cellIds(GameHarness& game) {
    CellIds ids;
    const std::vector<BossInvaderChunk*> chunks = chunksOf(game.server());
    size_t index = 0;
    for (int32_t c = 0; c < WaveBossInvader::COLUMNS; ++c)
        for (int32_t r = 0; r < WaveBossInvader::ROWS; ++r)
            if (WaveBossInvader::cellValue(c, r) != 0 && index < chunks.size()) ids[{c, r}] = chunks[index++]->objectUID;
    return ids;
}

// The server's live chunk of a cell, or null.
BossInvaderChunk* chunkAt(GameHarness& game, const CellIds& ids, int32_t column, int32_t row) {
    const auto found = ids.find({column, row});
    if (found == ids.end()) return nullptr;
    auto* chunk = dynamic_cast<BossInvaderChunk*>(game.server()->findObject(found->second));
    return chunk && !chunk->bMarkedForDeletion ? chunk : nullptr;
}

std::string logText() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

int32_t countOn(NetRole* peer, RuntimeClass* kind) { return PoultryWorld::countOf(peer, kind); }

TEST(InvaderBoss, TheWaveBuildsEightyFiveChunksColumnByColumnWithTheirKindsAndTheChunksBeneath) {
    gametest::WaveArt art;
    GameHarness game(1);
    ASSERT_TRUE(gametest::playWave(game, 69));
    game.run(3);
    for (NetRole* peer : gametest::peers(game)) {
        const std::vector<BossInvaderChunk*> chunks = chunksOf(peer);
        ASSERT_EQ(chunks.size(), 85u);
        size_t i = 0;
        for (int32_t c = 0; c < WaveBossInvader::COLUMNS; ++c)
            for (int32_t r = 0; r < WaveBossInvader::ROWS; ++r) {
                const int32_t v = WaveBossInvader::cellValue(c, r);
                if (v == 0) continue;
                BossInvaderChunk* chunk = chunks.at(i++);
                const std::string where = "column " + std::to_string(c) + " row " + std::to_string(r);
                EXPECT_EQ(chunk->kind, v - 1) << where;
                EXPECT_EQ(chunk->pSkin, EffectResources::frame(EffectResources::texture(L"invaderBoss"), v - 1)) << where;
                EXPECT_EQ(chunk->hitPoints, 2500) << where;
                auto beneath = [&](int32_t dc) -> int32_t { return WaveBossInvader::cellValue(c + dc, r + 1) != 0 ? 1 : 0; };
                EXPECT_EQ(chunk->chunkBelow ? 1 : 0, beneath(0)) << where;
                EXPECT_EQ(chunk->chunkBelowLeft ? 1 : 0, beneath(-1)) << where;
                EXPECT_EQ(chunk->chunkBelowRight ? 1 : 0, beneath(1)) << where;
                if (c == 0) {
                    EXPECT_FALSE(chunk->chunkBelowLeft) << where;
                }
                if (c == WaveBossInvader::COLUMNS - 1) {
                    EXPECT_FALSE(chunk->chunkBelowRight) << where;
                }
                if (r == WaveBossInvader::ROWS - 1) {
                    EXPECT_TRUE(!chunk->chunkBelow && !chunk->chunkBelowLeft && !chunk->chunkBelowRight) << where;
                }
            }
        // One group holds them all.
        EnemyGroup* group = chunks.front()->group.get();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->countMembers(), 85);
    }
    // The shape: 33 plain chunks, 12 and 12 corners, 11 and 11 belly chunks, 4 studs and 2 eyes.
    int32_t kinds[BossInvaderChunk::KINDS] = {};
    for (BossInvaderChunk* chunk : chunksOf(game.server())) kinds[chunk->kind] += 1;
    const int32_t want[] = {33, 12, 12, 11, 11, 4, 2};
    for (int32_t k = 0; k < BossInvaderChunk::KINDS; ++k) EXPECT_EQ(kinds[k], want[k]) << "kind " << k;
    // The block marches right, down and left without turning (its group in orientation mode 0):
    // its top-left chunk stays up and left on every leg of the path.
    const CellIds ids = cellIds(game);
    for (NetRole* peer : gametest::peers(game))
        EXPECT_EQ(chunksOf(peer).front()->group->navigator->orientationMode, 0);
    for (int32_t second = 0; second < 10; ++second) {
        game.runFor(1.0);
        BossInvaderChunk* topLeft = chunkAt(game, ids, 5, 0);
        BossInvaderChunk* bottomRight = chunkAt(game, ids, 13, 7);
        ASSERT_TRUE(topLeft && bottomRight);
        EXPECT_NEAR(topLeft->position.x - bottomRight->position.x, -288.0f, 9.5f) << "after " << second + 1 << " s";
        EXPECT_NEAR(topLeft->position.y - bottomRight->position.y, 252.0f, 9.5f) << "after " << second + 1 << " s";
    }
    // Each chunk hangs from the group at its cell.
    BossInvaderChunk* corner = chunkAt(game, cellIds(game), 0, 4);
    ASSERT_NE(corner, nullptr);
    const Vector at = WaveBossInvader::cellOffset(0, 4);
    EXPECT_FLOAT_EQ(at.x, -252.0f);
    EXPECT_FLOAT_EQ(at.y, -18.0f);
}

TEST(InvaderBoss, AfterAGivenSetOfKillsOnlyChunksWithNothingBeneathAreExposedHurtAndFire) {
    struct Cell {
        int32_t c, r;
    };
    struct Case {
        const char* what;
        std::vector<Cell> killed;
        Cell watched;
        bool exposed;
    };
    const std::vector<Case> cases = {
        {"the bottom row from the start", {}, {1, 7}, true},
        {"a foot's chunk above it", {}, {1, 6}, false},
        {"its foot shot away", {{1, 7}}, {1, 6}, true},
        {"two feet beneath diagonally", {{1, 7}}, {2, 6}, false},
        {"both diagonal feet shot away", {{1, 7}, {3, 7}}, {2, 6}, true},
        {"the chunk below gone, the diagonal ones not", {{2, 6}}, {2, 5}, false},
        {"the left edge: nothing below-left", {{0, 6}}, {0, 5}, false},
        {"the left edge cleared beneath", {{0, 6}, {1, 7}, {1, 6}}, {0, 5}, true},
        {"the right edge cleared beneath", {{14, 6}, {13, 7}, {13, 6}}, {14, 5}, true},
    };
    for (const Case& t : cases) {
        gametest::WaveArt art;
        GameHarness game(1);
        ASSERT_TRUE(gametest::playWave(game, 69));
        game.run(3);
        const CellIds ids = cellIds(game);
        std::vector<int32_t> killedIds;
        for (const Cell& k : t.killed) {
            BossInvaderChunk* chunk = chunkAt(game, ids, k.c, k.r);
            ASSERT_NE(chunk, nullptr) << t.what;
            killedIds.push_back(chunk->objectUID);
            gametest::killByShip(game, chunk);
        }
        game.run(4);
        BossInvaderChunk* watched = chunkAt(game, ids, t.watched.c, t.watched.r);
        ASSERT_NE(watched, nullptr) << t.what;
        EXPECT_EQ(watched->isArmoured(), !t.exposed) << t.what;
        EXPECT_EQ(watched->isExposed(), t.exposed) << t.what;
        BossInvaderChunk* copy = PoultryWorld::twin(watched, game.client());
        ASSERT_NE(copy, nullptr) << t.what;
        EXPECT_EQ(copy->isExposed(), t.exposed) << t.what;
        EXPECT_EQ(copy->color, t.exposed ? BossInvaderChunk::EXPOSED_TINT : 0xffffffffu) << t.what;
        // A shot hurts only an exposed chunk; an attack fires only from one.
        gametest::hit(game, watched, nullptr, 1000, 0);
        game.run(2);
        EXPECT_EQ(watched->hitPoints, t.exposed ? 1500 : 2500) << t.what;
        const int32_t shotsBefore = countOn(game.server(), BulletInvader::staticClass());
        {
            AsRole as(game.server());
            watched->attack(0, watched->position, 0.0f);
        }
        EXPECT_EQ(countOn(game.server(), BulletInvader::staticClass()) - shotsBefore, t.exposed ? 1 : 0) << t.what;
        game.run(3);
        EXPECT_EQ(countOn(game.client(), BulletInvader::staticClass()), countOn(game.server(), BulletInvader::staticClass()));
    }
}

TEST(InvaderBoss, EachDeadChunkFallsWithItsKindAndOnlyTheLastLeavesASatellite) {
    // A small block of three chunks in one group, the way the wave hangs them.
    {
        PoultryWorld w;
        EnemyGroup* group = w.make<EnemyGroup>();
        {
            AsRole as(w.server());
            group->construct();
        }
        w.finish(group, w.enemyLayer());
        std::vector<BossInvaderChunk*> chunks;
        for (int32_t kind : {6, 2, 4}) {
            BossInvaderChunk* chunk = w.make<BossInvaderChunk>();
            {
                AsRole as(w.server());
                chunk->construct(kind);
                QelBase::rpcNetConstruct(chunk);
                QelBase::rpcNetPostConstruct(chunk);
                chunk->navigator->jumpTo(group, Vector(36.0f * static_cast<float>(chunks.size()), 100.0f, 0.0f), 0.0f, 0.0f);
                group->sendAddMember(chunk);
            }
            chunks.push_back(chunk);
        }
        w.game().run(3);
        const int32_t lastTwo[] = {chunks[1]->objectUID, chunks[2]->objectUID};
        w.kill(chunks[0]);
        w.game().run(3);
        for (NetRole* peer : w.peers()) {
            const std::vector<BulletBossInvaderChunk*> falling = obstacletest::allOf<BulletBossInvaderChunk>(peer);
            ASSERT_EQ(falling.size(), 1u);
            EXPECT_EQ(falling[0]->frame, 6);
            EXPECT_EQ(countOn(peer, Satellite::staticClass()), 0);
        }
        // The last two die in one frame: each still counts the other, so no satellite.
        {
            AsRole as(w.server());
            for (int32_t id : lastTwo) static_cast<Enemy*>(w.server()->findObject(id))->die(nullptr);
        }
        w.game().run(3);
        for (NetRole* peer : w.peers()) {
            EXPECT_EQ(obstacletest::allOf<BulletBossInvaderChunk>(peer).size(), 3u);
            EXPECT_EQ(countOn(peer, Satellite::staticClass()), 0);
        }
    }
    // A group whose last chunk dies alone: one satellite, on every peer.
    PoultryWorld v;
    EnemyGroup* lone = v.make<EnemyGroup>();
    {
        AsRole as(v.server());
        lone->construct();
    }
    v.finish(lone, v.enemyLayer());
    BossInvaderChunk* last = v.make<BossInvaderChunk>();
    {
        AsRole as(v.server());
        last->construct(0);
        QelBase::rpcNetConstruct(last);
        QelBase::rpcNetPostConstruct(last);
        last->navigator->jumpTo(lone, Vector(0.0f, 100.0f, 0.0f), 0.0f, 0.0f);
        lone->sendAddMember(last);
    }
    v.game().run(3);
    v.kill(last);
    v.game().run(3);
    for (NetRole* peer : v.peers()) {
        EXPECT_EQ(countOn(peer, Satellite::staticClass()), 1);
        EXPECT_EQ(obstacletest::allOf<BulletBossInvaderChunk>(peer).size(), 1u);
    }
}

TEST(InvaderBoss, ChunksStepOnANineUnitGridAndAPeersKindOutOfRangeIsRefusedWithALogLine) {
    struct Snap {
        Vector from, to;
    };
    const Snap snaps[] = {{Vector(13.4f, -4.4f, 0.0f), Vector(9.0f, 0.0f, 0.0f)},
                          {Vector(4.5f, -4.5f, 0.0f), Vector(9.0f, -9.0f, 0.0f)}};
    for (const Snap& s : snaps) {
        const Vector got = Invader::snapToGrid(BossInvaderChunk::GRID, s.from);
        EXPECT_FLOAT_EQ(got.x, s.to.x);
        EXPECT_FLOAT_EQ(got.y, s.to.y);
    }
    PoultryWorld w;
    BossInvaderChunk* chunk = w.make<BossInvaderChunk>();
    {
        AsRole as(w.server());
        chunk->construct(3);
    }
    w.finish(chunk, w.enemyLayer());
    w.place(chunk, 13.4f, 95.6f, nullptr);
    w.game().run(3);
    EXPECT_FLOAT_EQ(chunk->position.x, 9.0f);
    EXPECT_FLOAT_EQ(chunk->position.y, 99.0f);
    {
        AsRole as(w.server());
        BossInvaderChunk unmade;
        unmade.local_construct(7);
        EXPECT_EQ(unmade.navigator.get(), nullptr) << "nothing built for a kind it has not";
    }
    EXPECT_NE(logText().find("Refusing an invader chunk of kind 7"), std::string::npos);
    // The construct call as the server's bytes would carry it: the client leaves that server.
    BossInvaderChunk* copy = PoultryWorld::twin(chunk, w.client());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(RuntimeClassManager::getInstance()->findClass(0x3038e601u), nullptr);
    gametest::sendCallBytes(w.server(), 0x3038e601u, chunk, [](Packet& out) {
        int32_t kind = -2;
        out.doInt(&kind);
    });
    w.game().run(4);
    EXPECT_EQ(w.client()->droppedPeers, 1);
    EXPECT_EQ(copy->kind, 3);
    EXPECT_NE(logText().find("Refusing an invader chunk of kind -2"), std::string::npos);
    // The class and its calls.
    const uint32_t ids[] = {0x31cd6559, 0x3038e601, 0x781dcb9f, 0xeb445bf4, 0xca182958};
    for (uint32_t id : ids) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(id);
        ASSERT_NE(entry, nullptr) << std::hex << id;
        EXPECT_EQ(entry->name, formatString(L"_%08x", id));
        EXPECT_EQ(entry->parent, id == 0x31cd6559 ? Enemy::staticClass() : RPC::staticClass()) << std::hex << id;
    }
}

TEST(InvaderBoss, PeersHoldTheSameEverySecondWithAPlayerFiringAndALateClientSeesTheSameBlock) {
    gametest::WaveArt art;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    gametest::seedTheFight(game, 5);
    ASSERT_TRUE(gametest::playWave(game, 69));
    game.run(3);
    const CellIds ids = cellIds(game);
    gametest::fightWithCensus(
        game, 12, 8,
        [&](int32_t second) {
            // The bottom row goes early, so that chunks above are exposed and fire.
            if (second == 1)
                for (int32_t c = 0; c < WaveBossInvader::COLUMNS; ++c)
                    if (BossInvaderChunk* chunk = chunkAt(game, ids, c, 7)) gametest::killByShip(game, chunk);
        },
        [](int32_t) {}, "the invader wave");
    ASSERT_EQ(game.clientCount(), 2);
    NetRole* late = game.client(1);
    // Every peer runs the player's shots and their hits itself: a hit that has just landed on the
    // server may land a few frames later on the late client.
    const auto hitPointsAgree = [&] {
        for (BossInvaderChunk* chunk : chunksOf(game.server())) {
            BossInvaderChunk* copy = PoultryWorld::twin(chunk, late);
            if (copy && copy->hitPoints != chunk->hitPoints) return false;
        }
        return true;
    };
    for (int32_t frame = 0; frame < 16 && !hitPointsAgree(); ++frame) game.frame();
    int32_t exposed = 0;
    for (BossInvaderChunk* chunk : chunksOf(game.server())) {
        BossInvaderChunk* copy = PoultryWorld::twin(chunk, late);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kind, chunk->kind);
        EXPECT_EQ(copy->isExposed(), chunk->isExposed());
        EXPECT_EQ(copy->hitPoints, chunk->hitPoints);
        EXPECT_EQ(static_cast<bool>(copy->chunkBelow), static_cast<bool>(chunk->chunkBelow));
        if (chunk->isExposed()) ++exposed;
    }
    EXPECT_GT(exposed, 0);
}

}  // namespace invaderbosstest
