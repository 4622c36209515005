// The egg cannon on server and clients: the fighting cannon of the last wave (its attack cycle by
// damage stage, its drops, its strength, its death and the end of the wave, both peers agreeing
// through a fight and a late client), and the harmless cannon that only passes by.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "BossEggCannonA.h"
#include "BossEggCannonB.h"
#include "BossMotherZez4B.h"
#include "BossMotherZez4ChipB.h"
#include "BulletBolt2C.h"
#include "CollectibleGift.h"
#include "CollectiblePowerUp.h"
#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "ColourSupport.h"
#include "EffectFlash.h"
#include "EffectRing.h"
#include "EffectWarningBeam.h"
#include "EggCannonSprite.h"
#include "GameController.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "ShipSupport.h"
#include "Skin.h"
#include "Wave.h"
#include "WavesSupport.h"
#include "ZoravarUncounted.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace eggcannontest {

using namespace gametest;
using obstacletest::allOf;
using obstacletest::strike;
using poultrytest::AsRole;

constexpr int32_t kFightIndex = 119;

// Wave 119 in play with its cannon on the server and on every client; the server's cannon or null.
BossEggCannonB* startFight(GameHarness& game) {
    if (!playWave(game, kFightIndex, 10.0)) return nullptr;
    BossEggCannonB* cannon = nullptr;
    const bool everywhere = game.runUntil(
        [&] {
            std::vector<BossEggCannonB*> mine = allOf<BossEggCannonB>(game.server());
            if (mine.empty()) return false;
            cannon = mine.front();
            for (int32_t i = 0; i < game.clientCount(); ++i)
                if (!game.client(i)->findObject(cannon->objectUID)) return false;
            return true;
        },
        2.0);
    return everywhere ? cannon : nullptr;
}

BossEggCannonB* copyOn(NetRole* peer, BossEggCannonB* cannon) {
    return dynamic_cast<BossEggCannonB*>(peer->findObject(cannon->objectUID));
}

// Damage that leaves the cannon at the first hit point of the stage.
int32_t damageToStage(int32_t stage) { return stage * (BossEggCannonB::HITPOINTS / BossEggCannonB::NUMSTAGES); }

// Power-ups and gifts made after the object of the id (the catch-up power-ups of the wave's
// preparation come before the cannon).
int32_t dropsOn(NetRole* peer, int32_t afterId) {
    int32_t n = 0;
    for (CollectiblePowerUp* p : allOf<CollectiblePowerUp>(peer)) n += p->objectUID > afterId ? 1 : 0;
    for (CollectibleGift* g : allOf<CollectibleGift>(peer)) n += g->objectUID > afterId ? 1 : 0;
    return n;
}

std::string cannonDifference(BossEggCannonB* a, BossEggCannonB* b) {
    if (!a || !b) return "missing cannon";
    char text[200];
    if (a->state != b->state || a->stateGoto != b->stateGoto || a->damageStage != b->damageStage ||
        a->shotCount != b->shotCount || a->laserLane != b->laserLane || a->hitPoints != b->hitPoints) {
        std::snprintf(text, sizeof text, "state %d/%d goto %d/%d stage %d/%d shots %d/%d lane %d/%d hp %d/%d", a->state,
                      b->state, a->stateGoto, b->stateGoto, a->damageStage, b->damageStage, a->shotCount, b->shotCount,
                      a->laserLane, b->laserLane, a->hitPoints, b->hitPoints);
        return text;
    }
    return "";
}

TEST(EggCannonFight, TheCycleWidensWithTheDamageStage) {
    struct Case {
        int32_t stage;
        std::vector<int32_t> cycle;   // the states in the order entered, back to the first
        double seconds;               // enough for one cycle and its return to the first state
    };
    const Case cases[] = {
        {0, {1}, 12.0},
        {1, {1, 2, 3, 1}, 16.0},
        {2, {1, 2, 3, 4, 1}, 20.0},
        {3, {1, 2, 3, 4, 5, 1}, 28.0},
        {4, {1, 2, 3, 4, 5, 6, 1}, 40.0},
    };
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        BossEggCannonB* cannon = startFight(game);
        ASSERT_NE(cannon, nullptr);
        BossEggCannonB* copy = copyOn(game.client(), cannon);
        // Worn down while it slides in, before its first attack.
        if (c.stage > 0) strike(game, cannon, nullptr, damageToStage(c.stage), 0, cannon->position);
        game.run(2);
        ASSERT_EQ(cannon->damageStage, c.stage);
        ASSERT_EQ(copy->damageStage, c.stage);
        std::vector<int32_t> seen[2];
        std::set<int32_t> chickenIds;
        std::vector<double> releases;   // game seconds of the frames in which new chickens came
        const int32_t frames = static_cast<int32_t>((4.0 + c.seconds) / GameHarness::kStep);
        for (int32_t f = 0; f < frames; ++f) {
            game.frame();
            BossEggCannonB* mine[2] = {cannon, copy};
            for (int32_t p = 0; p < 2; ++p) {
                // A state entered anew waits in state 0 for its own return.
                const int32_t s = mine[p]->state != 0 ? mine[p]->state : mine[p]->stateGoto;
                if (s != 0 && (seen[p].empty() || seen[p].back() != s)) seen[p].push_back(s);
            }
            bool released = false;
            for (ZoravarUncounted* chicken : allOf<ZoravarUncounted>(game.server()))
                released = chickenIds.insert(chicken->objectUID).second || released;
            if (released) releases.push_back(game.gameTime);
        }
        std::vector<int32_t> expected = c.cycle;
        ASSERT_GE(seen[0].size(), expected.size()) << "stage " << c.stage;
        seen[0].resize(expected.size());
        EXPECT_EQ(seen[0], expected) << "stage " << c.stage;
        seen[1].resize(expected.size());
        EXPECT_EQ(seen[1], expected) << "stage " << c.stage << " on the client";
        // At stage 0: six releases of four chickens, half a second apart, then a 4 s pause.
        if (c.stage == 0) {
            ASSERT_GE(releases.size(), 7u);
            for (size_t i = 1; i < 7; ++i)
                EXPECT_NEAR(releases[i] - releases[i - 1], i == 6 ? 4.0 : 0.5, 2 * GameHarness::kStep) << "release " << i;
            EXPECT_EQ(chickenIds.size() % 4, 0u) << "four chickens a release";
        }
    }
}

TEST(EggCannonFight, DropsOncePerStageChangeAndNotForTheKillingHit) {
    struct Step {
        int32_t damage, stage, drops;
    };
    const int32_t step = BossEggCannonB::HITPOINTS / BossEggCannonB::NUMSTAGES;
    const int32_t perDrop = BossEggCannonB::STAGEPOWERUPS + BossEggCannonB::STAGEGIFTS;
    const Step steps[] = {
        {step - 1, 0, 0},       // just short of the first stage
        {1, 1, perDrop},        // into stage 1
        {step / 2, 1, perDrop}, // within it
        {step, 2, 2 * perDrop},
        {2 * step, 4, 3 * perDrop},   // two stages in one hit: one drop
    };
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    const int32_t cannonId = cannon->objectUID;
    game.run(2);
    // Items of the game's own that came in with the wave.
    const int32_t already = dropsOn(game.server(), cannonId);
    for (const Step& s : steps) {
        strike(game, cannon, nullptr, s.damage, 0, cannon->position);
        game.run(2);
        for (NetRole* peer : peers(game)) {
            BossEggCannonB* mine = copyOn(peer, cannon);
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(mine->damageStage, s.stage) << mine->hitPoints << " hit points";
            EXPECT_EQ(dropsOn(peer, cannonId) - already, s.drops) << mine->hitPoints << " hit points";
        }
    }
    // The killing hit: no stage change, no drop, nothing carried.
    const int32_t before = dropsOn(game.server(), cannonId);
    strike(game, cannon, nullptr, cannon->hitPoints, 0, cannon->position);
    game.run(2);
    for (NetRole* peer : peers(game)) EXPECT_EQ(dropsOn(peer, cannonId), before);
}

TEST(EggCannonFight, DeathClearsEveryEnemyShotTakesItsChickensAndEndsTheWaveWithoutKillBonus) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    strike(game, cannon, nullptr, damageToStage(4), 0, cannon->position);
    // Into the arcs, with chickens of the first releases still on their way.
    ASSERT_TRUE(game.runUntil(
        [&] {
            return !layerContents(game, game.server(), GameController::LAYER_ENEMYSHOTS).empty() &&
                   !allOf<ZoravarUncounted>(game.server()).empty();
        },
        20.0));
    for (NetRole* peer : peers(game))
        ASSERT_FALSE(layerContents(game, peer, GameController::LAYER_ENEMYSHOTS).empty());
    PlayerInfo* player = game.playerOf(0, game.server());
    PlayerObject* ship = shipOf(game, 0, game.server());
    ASSERT_NE(ship, nullptr);
    {
        // Nothing left to pick up: the score then changes only by the kill and a bonus.
        AsRole as(game.server());
        QelBase::rpcDeleteChildren(game.controller(game.server())->layer(GameController::LAYER_DEBRIS));
    }
    game.run(2);
    const int32_t scoreBefore = player->score;
    const int32_t points = cannon->calcPoints();
    EXPECT_EQ(points, static_cast<int32_t>(BossEggCannonB::POINTS));
    strike(game, cannon, ship, cannon->hitPoints, 0, cannon->position);
    // The server scores the kill at once; the wave pays no kill bonus at its end.
    EXPECT_EQ(player->score - scoreBefore, points) << "the cannon's points";
    {
        AsRole as(game.server());
        EXPECT_EQ(game.controller(game.server())->killBonusCount(), -1) << "no kill bonus";
    }
    game.run(2);
    for (NetRole* peer : peers(game)) {
        const char* where = peer == game.server() ? "server" : "client";
        EXPECT_TRUE(layerContents(game, peer, GameController::LAYER_ENEMYSHOTS).empty()) << where;
        EXPECT_TRUE(allOf<BossEggCannonB>(peer).empty()) << where;
        EXPECT_TRUE(allOf<ZoravarUncounted>(peer).empty()) << where;
    }
    ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->state != GameController::STATE_PLAYING; }, 5.0));
    game.run(4);
    EXPECT_EQ(game.playerOf(0, game.client())->score, player->score);
}

TEST(EggCannonLook, RingsFlashesAndWarningBeamsShowTheirColours) {
    using namespace colourtest;
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    BossEggCannonB* copy = copyOn(game.client(), cannon);
    GameController* gc = game.controller(game.client());
    // The client's effects of a class in a layer, in the order they were made.
    auto effects = [&](GameController::Layer layer, auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        std::vector<Kind*> out;
        for (BasicLink* l = gc->layer(layer)->firstChild; l; l = l->next)
            if (auto* e = dynamic_cast<Kind*>(static_cast<QelBase*>(l))) out.push_back(e);
        return out;
    };
    struct Row {
        std::string what;
        UColor colour;
        Rgb named;
    };
    std::vector<Row> rows;
    // The first stage change: blue, pink and magenta rings behind the cannon.
    strike(game, cannon, nullptr, damageToStage(1), 0, cannon->position);
    game.run(2);
    const std::vector<EffectRing*> stageRings = effects(GameController::LAYER_BACK, static_cast<EffectRing*>(nullptr));
    ASSERT_EQ(stageRings.size(), 3u);
    rows.push_back({"stage ring 1", stageRings[0]->color, kDeepBlue});
    rows.push_back({"stage ring 2", stageRings[1]->color, kPink});
    rows.push_back({"stage ring 3", stageRings[2]->color, kMagenta});
    // The warning before the arcs: three orange beams.
    ASSERT_TRUE(game.runUntil([&] { return copy->state == BossEggCannonB::STATE_WARNING; }, 20.0));
    game.run(1);
    const std::vector<EffectWarningBeam*> beams = effects(GameController::LAYER_BACK, static_cast<EffectWarningBeam*>(nullptr));
    ASSERT_EQ(beams.size(), 3u);
    for (size_t i = 0; i < beams.size(); ++i) rows.push_back({"warning beam " + std::to_string(i + 1), beams[i]->color, kOrange});
    // The death: red, orange and yellow rings from the right edge, a red and a yellow flash.
    strike(game, cannon, nullptr, cannon->hitPoints, 0, cannon->position);
    game.run(2);
    const std::vector<EffectRing*> deathRings = effects(GameController::LAYER_EFFECTSTOP, static_cast<EffectRing*>(nullptr));
    ASSERT_EQ(deathRings.size(), 3u);
    rows.push_back({"death ring 1", deathRings[0]->color, kRed});
    rows.push_back({"death ring 2", deathRings[1]->color, kOrange});
    rows.push_back({"death ring 3", deathRings[2]->color, kYellow});
    std::vector<EffectFlash*> big;
    Skin* flareBig = ClientEffects::skin(L"flareBig:0");
    for (EffectFlash* f : effects(GameController::LAYER_EFFECTSTOP, static_cast<EffectFlash*>(nullptr)))
        if (f->pSkin == flareBig) big.push_back(f);
    ASSERT_EQ(big.size(), 2u);
    rows.push_back({"death flash 1", big[0]->color, kRed});
    rows.push_back({"death flash 2", big[1]->color, kYellow});
    for (const Row& r : rows) EXPECT_EQ(asDrawn(r.colour), r.named) << r.what;
}

TEST(EggCannonStrength, HitPointsCapAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        int32_t players, difficulty;
        uint32_t kind;
    };
    const Case cases[] = {
        {1, 0, 64}, {1, 0, 128}, {1, 1, 64}, {1, 2, 128}, {4, 0, 64}, {4, 0, 128}, {4, 2, 64},
    };
    const int32_t shot = 1000;
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(c.players, GameHarness::EMULATED, c.players > 1 ? NetRole::GAME_LAN : NetRole::GAME_LOCAL);
        BossEggCannonB* cannon = startFight(game);
        ASSERT_NE(cannon, nullptr) << c.players << " players";
        for (NetRole* peer : peers(game)) {
            BossEggCannonB* mine = copyOn(peer, cannon);
            EXPECT_EQ(mine->hitPoints, BossEggCannonB::HITPOINTS);
            EXPECT_EQ(mine->fullHitPoints, BossEggCannonB::HITPOINTS);
            EXPECT_LT(mine->damageCap, 1) << "no cap";
            EXPECT_EQ(mine->weakDamageMask, 0u) << "the fork does the fighting cannon no extra harm";
            game.controller(peer)->difficulty = c.difficulty;
        }
        const int32_t factor[3] = {1, 3, 9};
        AsRole onServer(game.server());
        EXPECT_EQ(cannon->calcPoints(), static_cast<int32_t>(BossEggCannonB::POINTS) * factor[c.difficulty]);
        strike(game, cannon, nullptr, shot, c.kind, cannon->position);
        game.run(8);
        const int32_t dealt = static_cast<int32_t>(shot / (c.difficulty + 1.0) / (1.0 + 0.3 * (c.players - 1)));
        for (NetRole* peer : peers(game))
            EXPECT_EQ(copyOn(peer, cannon)->hitPoints, BossEggCannonB::HITPOINTS - dealt)
                << c.players << " players, difficulty " << c.difficulty << ", kind " << c.kind;
    }
}

TEST(EggCannonAttacks, RedBoltsOnlyWithAPlayerAndLaserLanesNeverRepeat) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    // Still sliding in: nothing of its own cycle fires yet.
    auto bolts = [&](NetRole* peer) { return allOf<BulletBolt2C>(peer).size(); };
    {
        AsRole as(game.server());
        cannon->sendAttack(BossEggCannonB::ATTACK_BOLTS);
    }
    game.run(3);
    for (NetRole* peer : peers(game)) EXPECT_EQ(bolts(peer), 3u);

    {
        // Drawn as inside a call that runs on every peer (the shared generator allows no other).
        AsRole as(game.server());
        NetRole* role = game.server();
        const bool onServer = role->bExecutesOnServer, onClient = role->bExecutesOnClient;
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        std::set<int32_t> used;
        int32_t last = -1;
        for (int32_t i = 0; i < 400; ++i) {
            const int32_t lane = BossEggCannonB::nextLane(last);
            ASSERT_NE(lane, last) << "draw " << i;
            ASSERT_GE(lane, 0);
            ASSERT_LT(lane, BossEggCannonB::NUMLANES);
            used.insert(lane);
            last = lane;
        }
        role->bExecutesOnServer = onServer;
        role->bExecutesOnClient = onClient;
        EXPECT_EQ(used.size(), static_cast<size_t>(BossEggCannonB::NUMLANES));
    }

    // Without a player in the game the volley fires nothing.
    game.removeClient(0);
    game.run(4);
    const size_t left = bolts(game.server());
    {
        AsRole as(game.server());
        cannon->sendAttack(BossEggCannonB::ATTACK_BOLTS);
    }
    game.run(2);
    EXPECT_EQ(bolts(game.server()), left);
}

TEST(EggCannonAttacks, APeersAttackKindOrStateOutOfRangeIsRefused) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    BossEggCannonB* copy = copyOn(game.client(), cannon);
    RuntimeClass* attackCall = RuntimeClassManager::getInstance()->findClass(0xdac99fe4);
    ASSERT_NE(attackCall, nullptr);
    for (int32_t kind : {-1, 0, BossEggCannonB::MAXATTACK, BossEggCannonB::MAXATTACK + 1, 1000}) {
        Packet wire(Packet::FLAG_REPLICATION, 256);
        {
            AsRole as(game.server());
            QelBase* target = cannon;
            Vector at(1.0f, 2.0f, 0.0f);
            int32_t k = kind;
            wire.doPointer2(&target);
            wire.doVector2(&at);
            wire.doInt(&k);
        }
        wire.setReadSize(wire.getLength());
        AsRole as(game.client());
        std::unique_ptr<RPC> call(static_cast<RPC*>(attackCall->createObject()));
        call->netSerialize(&wire);
        EXPECT_EQ(call->isAcceptable(), kind >= 0 && kind <= BossEggCannonB::MAXATTACK) << "kind " << kind;
    }
    for (int32_t bad : {-1, BossEggCannonB::MAXSTATE + 1}) {
        Packet state(Packet::FLAG_REPLICATION, 4096);
        const int32_t saved = cannon->state;
        {
            AsRole as(game.server());
            cannon->state = bad;
            cannon->netSerializeChildren(&state);
            cannon->state = saved;
        }
        state.setReadSize(state.getLength());
        const int32_t before = copy->state;
        AsRole as(game.client());
        copy->netSerializeChildren(&state);
        EXPECT_TRUE(state.isBroken()) << "state " << bad;
        EXPECT_EQ(copy->state, before) << "state " << bad;
    }
}

TEST(EggCannonFight, BothPeersAgreeThroughAFightAndALateClientJoinsTheSameState) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    // Worn to the last stage, so that every attack comes round.
    strike(game, cannon, nullptr, damageToStage(4), 0, cannon->position);
    HeldInput firing;
    firing.target = Vector(0.0f, -200.0f, 0.0f);
    firing.fire = true;
    game.holdInput(0, firing);
    for (int32_t second = 0; second < 36; ++second) {
        game.runFor(1.0);
        if (allOf<BossEggCannonB>(game.server()).empty()) break;
        EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "") << "after " << second + 1 << " s";
        EXPECT_EQ(cannonDifference(cannon, copyOn(game.client(), cannon)), "") << "after " << second + 1 << " s";
    }
    ASSERT_FALSE(allOf<BossEggCannonB>(game.server()).empty()) << "the fight lasts";
    EXPECT_LT(cannon->hitPoints, BossEggCannonB::HITPOINTS - damageToStage(4)) << "the player's shots hit";

    game.addClient(L"late");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 10.0));
    game.run(4);
    BossEggCannonB* late = copyOn(game.client(1), cannon);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(cannonDifference(cannon, late), "");
    EXPECT_EQ(late->damageStage, 4);
    EXPECT_NE(late->cannonSprite.get(), nullptr) << "the backdrop comes with the cannon";
}

TEST(EggCannonVisit, ThePassingCannonTakesNoDamageAndLeavesAfterElevenSeconds) {
    WaveArt art;
    GameHarness game(1);
    ASSERT_NE(playWaveHeldOpen(game, 0), nullptr);
    BossEggCannonA* visitor = nullptr;
    {
        AsRole as(game.server());
        visitor = new BossEggCannonA();
        game.server()->registerObject(visitor);
        visitor->construct();
        QelBase::rpcNetConstruct(visitor);
        QelBase::rpcNetPostConstruct(visitor);
        QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), visitor);
    }
    const int32_t id = visitor->objectUID;
    game.run(2);
    PlayRect r = game.controller(game.server())->getPlayfieldRect();
    const float halfWidth = (r.right - r.left) * 0.5f;
    EXPECT_NEAR(visitor->position.x, 1.5f * halfWidth, 20.0f) << "it starts beyond the right edge";
    strike(game, visitor, nullptr, 5000, 64, visitor->position);
    game.runFor(5.0);
    for (NetRole* peer : peers(game)) {
        auto* mine = dynamic_cast<BossEggCannonA*>(peer->findObject(id));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->hitPoints, 0);
        EXPECT_NEAR(mine->position.x, halfWidth - BossEggCannon::INSET * game.controller(peer)->playfieldScale, 2.0f);
    }
    game.runFor(6.5);
    for (NetRole* peer : peers(game)) EXPECT_EQ(peer->findObject(id), nullptr) << "gone after 11 s";
}

// The cannon's picture and its backdrop cover every one of its hit circles and its muzzles: a shot
// that hits it hits what is drawn, and what is drawn can be hit.
TEST(EggCannonArt, TheBodyAndItsBackdropCoverEveryHitCircleAndMuzzle) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    game.runFor(4.5);   // slid in
    auto* shown = copyOn(game.client(), cannon);
    ASSERT_NE(shown, nullptr);
    const std::vector<EggCannonSprite*> backdrops = allOf<EggCannonSprite>(game.client());
    ASSERT_EQ(backdrops.size(), 1u);
    struct Drawn {
        const char* what;
        const Renderable* r;
    };
    for (const Drawn& d : {Drawn{"body", shown}, Drawn{"backdrop", backdrops.front()}}) {
        const Skin* skin = d.r->pSkin;
        ASSERT_NE(skin, nullptr) << d.what;
        // The picture's rectangle: its origin lands on the position (the cannon does not turn).
        const float sx = d.r->scale.x, sy = d.r->scale.y;
        const float cx = d.r->position.x - skin->origin.x * sx, cy = d.r->position.y - skin->origin.y * sy;
        const float left = cx - 0.5f * skin->width * sx, right = cx + 0.5f * skin->width * sx;
        const float bottom = cy - 0.5f * skin->height * sy, top = cy + 0.5f * skin->height * sy;
        int32_t circles = 0;
        for (BasicLink* l = shown->collisionCircles.firstChild; l; l = l->next) {
            const auto* c = static_cast<const CollisionCircle*>(l);
            ++circles;
            EXPECT_GE(c->centre.x - c->radius, left) << d.what << " circle " << circles;
            EXPECT_LE(c->centre.x + c->radius, right) << d.what << " circle " << circles;
            EXPECT_GE(c->centre.y - c->radius, bottom) << d.what << " circle " << circles;
            EXPECT_LE(c->centre.y + c->radius, top) << d.what << " circle " << circles;
        }
        EXPECT_EQ(circles, 5) << d.what;
        const float s = game.controller(game.client())->playfieldScale;
        for (int32_t m = 0; m < BossEggCannonB::NUMMUZZLES; ++m) {
            const Vector at = BossEggCannonB::muzzleOffset(m);
            EXPECT_GE(shown->position.x + at.x * s, left) << d.what << " muzzle " << m;
            EXPECT_LE(std::fabs(shown->position.y + at.y * s - cy), 0.5f * skin->height * sy) << d.what << " muzzle " << m;
        }
    }
}

// The charged shot launches the giant egg, an egg white with its shell of one-point pieces, as the
// cannon's child on every peer: it crosses from one playfield width right of the centre to one
// width left at 300 a second and removes itself there; one still crossing goes with the cannon.
TEST(EggCannonAttacks, TheChargedShotLaunchesAGiantEggThatCrossesAndGoesWithTheCannon) {
    WaveArt art;
    GameHarness game(1);
    BossEggCannonB* cannon = startFight(game);
    ASSERT_NE(cannon, nullptr);
    auto launch = [&] {
        AsRole as(game.server());
        cannon->sendAttack(BossEggCannonB::ATTACK_EGG);
    };
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    const float w = r.right - r.left;
    launch();
    game.run(2);
    std::vector<BossMotherZez4B*> eggs = allOf<BossMotherZez4B>(game.server());
    ASSERT_EQ(eggs.size(), 1u);
    const int32_t eggId = eggs.front()->objectUID;
    const float startX = eggs.front()->position.x;
    EXPECT_NEAR(startX, w, 20.0f) << "it starts a playfield width right of the centre";
    for (NetRole* peer : peers(game)) {
        auto* egg = dynamic_cast<BossMotherZez4B*>(peer->findObject(eggId));
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->getParent(), peer->findObject(cannon->objectUID)) << "the cannon's child";
        EXPECT_EQ(allOf<BossMotherZez4ChipB>(peer).size(), static_cast<size_t>(BossMotherZez4::NUMCHIPS));
    }
    game.runFor(2.0);
    for (NetRole* peer : peers(game)) {
        auto* egg = dynamic_cast<BossMotherZez4B*>(peer->findObject(eggId));
        ASSERT_NE(egg, nullptr);
        EXPECT_NEAR(egg->position.x, startX - 600.0f, 10.0f) << "300 units a second to the left";
        EXPECT_EQ(egg->position.x, eggs.front()->position.x);
    }
    // Across the whole playfield and a width beyond each side: gone by itself, its pieces with it.
    game.runFor(2.0 * w / 300.0 - 2.0 + 0.5);
    for (NetRole* peer : peers(game)) {
        EXPECT_EQ(peer->findObject(eggId), nullptr);
        EXPECT_TRUE(allOf<BossMotherZez4ChipB>(peer).empty());
    }
    // A second egg on its way when the cannon dies goes with it.
    launch();
    game.run(2);
    ASSERT_EQ(allOf<BossMotherZez4B>(game.server()).size(), 1u);
    strike(game, cannon, nullptr, cannon->hitPoints, 0, cannon->position);
    game.run(3);
    for (NetRole* peer : peers(game)) {
        EXPECT_TRUE(allOf<BossMotherZez4B>(peer).empty());
        EXPECT_TRUE(allOf<BossMotherZez4ChipB>(peer).empty());
    }
}

}  // namespace eggcannontest
