// The three crab bosses: hit points and damage, the damage stages with their cracked panels and
// drops (also on a client that joins late), hits on the arms, the scripts' states and times over
// a full cycle with what each throws or fires, the arms' poses, the launcher tip's throws, the
// death, and calls from a peer with values the crab has not.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossCrabC.h"
#include "BulletLaunchChick.h"
#include "BulletLaunchZoravar.h"
#include "BulletTaperGold.h"
#include "Collectible.h"
#include "CollectibleGift.h"
#include "CollectiblePowerUp.h"
#include "CollisionCircle.h"
#include "CrabBossSupport.h"
#include "CrabSegmentLaser.h"
#include "CrabSegmentLaunch.h"
#include "CrabSegmentMetal.h"
#include "CrabTentacleLaser.h"
#include "CrabTentacleLaunchLower.h"
#include "CrabTentacleLaunchSide.h"
#include "CrabTentacleLaunchUpper.h"
#include "EnemySupport.h"
#include "ErrorManager.h"
#include "FindResource.h"
#include "GameController.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "Skin.h"
#include "TextUtils.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace crabbosstest {

using namespace crabtest;
using poultrytest::AsRole;
using poultrytest::PoultryWorld;

namespace {
constexpr float kCrabTestPi = 3.14159265358979323846f;

// Only direct children whose class is exactly `kind` count, so subclasses are left out, and so is
// anything already marked for deletion, such as a drop on its way out.
int32_t countIn(QelBase* layer, RuntimeClass* kind) {
    int32_t n = 0;
    for (BasicLink* l = layer->firstChild; l; l = l->next)
        if (static_cast<QelBase*>(l)->getClass() == kind && !l->bMarkedForDeletion) ++n;
    return n;
}

// Whether the sprite shows the named skin (none: no skin).
bool shows(const Renderable& r, const std::wstring& name) {
    return name.empty() ? r.pSkin == nullptr : r.pSkin == findResource<Skin>(name);
}

// Carries the fatal report's text out of the fatal handler as an exception, so the last test can
// catch it rather than have the run stop.
struct CaughtCrabReport {
    UString text;
};
// The handler may not return; throwing keeps that rule and hands the text to the catch.
[[noreturn]] void throwCrabReport(const UString& report) { throw CaughtCrabReport{report}; }
}  // namespace

TEST(CrabBoss, HitPointsPointsAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        Kind kind;
        int32_t players, difficulty;
        uint32_t bits;
        // For example, crab A with one player at difficulty 0 loses the whole 1000 to kind 0x40,
        // 850 to kind 0x80 and 1250 to kind 0x08, but only 657 to kind 0x08 with four players.
        int32_t lost;   // of a 1000-point shot
    };
    const Case cases[] = {
        {CRAB_A, 1, 0, 0x40, 1000}, {CRAB_A, 1, 0, 0x80, 850}, {CRAB_A, 1, 0, 0x08, 1250}, {CRAB_A, 4, 0, 0x08, 657},
        {CRAB_A, 1, 2, 0x80, 283},  {CRAB_B, 1, 0, 0x02, 850}, {CRAB_B, 1, 0, 0x80, 1000}, {CRAB_B, 4, 1, 0x08, 328},
        {CRAB_B, 4, 2, 0x40, 175},  {CRAB_C, 1, 0, 0x80, 850}, {CRAB_C, 4, 0, 0x40, 526},  {CRAB_C, 1, 1, 0x08, 625},
    };
    const std::map<Kind, std::pair<int32_t, int32_t>> full = {
        {CRAB_A, {50000, 80000}}, {CRAB_B, {175000, 100000}}, {CRAB_C, {200000, 400000}}};
    for (const Case& c : cases) {
        const std::string what = std::string(kindName(c.kind)) + ", " + std::to_string(c.players) + " players, difficulty " +
                                 std::to_string(c.difficulty) + ", kind " + std::to_string(c.bits);
        PoultryWorld w(c.players);
        // Every peer's controller gets the case's difficulty before the crab exists, so the
        // client's copy is built under the same setting.
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        BossCrab* crab = makeCrab(w, c.kind);
        // The client's copy has to start with the server's full hit points too.
        BossCrab* copy = PoultryWorld::twin(crab, w.client());
        ASSERT_NE(copy, nullptr) << what;
        const auto [hp, points] = full.at(c.kind);
        EXPECT_EQ(crab->hitPoints, hp) << what;
        EXPECT_EQ(copy->hitPoints, hp) << what;
        EXPECT_EQ(copy->fullHitPoints, hp) << what;
        EXPECT_EQ(crab->damageCap, -1) << what << ": no cap";
        {
            AsRole as(w.server());
            // Points are computed under the server's role.
            EXPECT_EQ(crab->calcPoints(), points * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9)) << what;
        }
        gametest::hit(w.game(), crab, nullptr, 1000, c.bits);
        // Two frames carry the lowered hit points to the client's copy, which must then match the
        // server's.
        w.game().run(2);
        EXPECT_EQ(crab->hitPoints, hp - c.lost) << what;
        EXPECT_EQ(copy->hitPoints, crab->hitPoints) << what;
    }
}

TEST(CrabBoss, EachHitThatCrossesStagesCracksItsPanelsAndDropsOnceAndALateClientSeesTheSamePanels) {
    struct Case {
        const char* what;
        // Crab A's stages come at 80, 60, 40 and 20 % of 50000. In the fourth case 15000 leaves
        // 35000 (stage 1, a power-up), then 20000 leaves 15000, which crosses stages 2 and 3 in
        // one hit and drops a single power-up, for two in all.
        std::vector<int32_t> hits;   // damage of each hit, in turn (crab A: 50000 hit points)
        int32_t stage;
        int32_t powerUps, gifts;     // dropped by the stage changes
        // Each stage cracks one panel into its picture four further on: stage 1 panel 3 (7), stage
        // 2 panel 2 (6), stage 3 panel 1 (5), stage 4 panel 4 (8).
        std::vector<std::wstring> panels;
    };
    const std::vector<Case> cases = {
        {"a scratch", {5000}, 0, 0, 0, {L"bossCrabBody:1", L"bossCrabBody:2", L"bossCrabBody:3", L"bossCrabBody:4"}},
        {"down to 80 %", {10000}, 1, 1, 0, {L"bossCrabBody:1", L"bossCrabBody:2", L"bossCrabBody:7", L"bossCrabBody:4"}},
        {"down to 60 % and below", {25000}, 2, 0, 1, {L"bossCrabBody:1", L"bossCrabBody:6", L"bossCrabBody:7", L"bossCrabBody:4"}},
        {"one hit, then one crossing two stages", {15000, 20000}, 3, 2, 0,
         {L"bossCrabBody:5", L"bossCrabBody:6", L"bossCrabBody:7", L"bossCrabBody:4"}},
        {"down to the last fifth", {45000}, 4, 0, 1, {L"bossCrabBody:5", L"bossCrabBody:6", L"bossCrabBody:7", L"bossCrabBody:8"}},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossCrab* crab = makeCrab(w, CRAB_A);
        for (int32_t damage : c.hits) {
            gametest::hit(w.game(), crab, nullptr, damage, 0x40);
            w.game().run(2);
        }
        // The late client is added under the server's role, and the role is cleared again so the
        // frames that follow run without one.
        THEROLE = w.server();
        w.game().addClient(L"Late");
        THEROLE = nullptr;
        ASSERT_TRUE(w.game().runUntil([&] { return w.game().everyoneIn(); }, 5.0)) << c.what;
        // Four more frames give the new client the crab's state after it has joined.
        w.game().run(4);
        // The late client is among the peers, so its panels and drops come from the join state
        // alone, since it saw none of the hits.
        for (NetRole* peer : w.peers()) {
            BossCrab* mine = PoultryWorld::twin(crab, peer);
            ASSERT_NE(mine, nullptr) << c.what;
            EXPECT_EQ(mine->damageStage, c.stage) << c.what;
            for (int32_t i = 0; i < BossCrab::NUMPANELS; ++i)
                EXPECT_TRUE(shows(mine->bodyPanel[i], c.panels[static_cast<size_t>(i)])) << c.what << ", panel " << i + 1;
            // The body's own sprite keeps its undamaged picture at every stage.
            EXPECT_TRUE(shows(mine->bodySprite, L"bossCrabBody:0")) << c.what;
            QelBase* drops = w.controller(peer)->layer(GameController::LAYER_DEBRIS);
            EXPECT_EQ(countIn(drops, CollectiblePowerUp::staticClass()), c.powerUps) << c.what;
            EXPECT_EQ(countIn(drops, CollectibleGift::staticClass()), c.gifts) << c.what;
        }
    }
}

TEST(CrabBoss, TheKillingHitChangesNoStageAndTheDeathClearsEveryShotAndTakesEveryPartAlong) {
    PoultryWorld w;
    BossCrab* crab = makeCrab(w, CRAB_B);
    // A pair of beams in flight (state 2 comes 4 s after the construction).
    ASSERT_TRUE(w.game().runUntil([&] { return !obstacletest::allOf<BulletTaperGold>(w.client()).empty(); }, 6.0));
    // 175000 is all of crab B's hit points, so this one hit kills it, though it also passes every
    // stage mark.
    gametest::hit(w.game(), crab, nullptr, 175000, 0x40);
    w.game().run(4);
    for (NetRole* peer : w.peers()) {
        GameController* gc = w.controller(peer);
        // The shots layer is empty on every peer, so the beams that were in flight went with the
        // crab.
        EXPECT_EQ(gc->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
        EXPECT_TRUE(obstacletest::allOf<BossCrab>(peer).empty());
        EXPECT_TRUE(obstacletest::allOf<CrabTentacle>(peer).empty());
        EXPECT_TRUE(obstacletest::allOf<CrabSegment>(peer).empty());
        QelBase* drops = gc->layer(GameController::LAYER_DEBRIS);
        EXPECT_EQ(countIn(drops, CollectibleGift::staticClass()), 0) << "no stage drop from the killing hit";
        int32_t items = 0;
        // Any Collectible counts here, whatever its subclass.
        for (BasicLink* l = drops->firstChild; l; l = l->next)
            if (dynamic_cast<Collectible*>(static_cast<QelBase*>(l))) ++items;
        EXPECT_EQ(items, 21) << "the power-up atom and twenty coins";
    }
    // A further second with the layer still empty shows that nothing fires after the death.
    w.game().runFor(1.0);
    for (NetRole* peer : w.peers())
        EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
}

TEST(CrabBoss, HitsOnArmsAndLinksDoNothing) {
    for (Kind kind : {CRAB_A, CRAB_B, CRAB_C}) {
        PoultryWorld w;
        BossCrab* crab = makeCrab(w, kind);
        const int32_t before = crab->hitPoints;
        int32_t links = 0;
        for (CrabTentacle* arm : armsOf(crab)) {
            // With no circle on the arm, a hit can only reach the links.
            EXPECT_EQ(arm->collisionCircles.firstChild, nullptr) << "an arm has no circle of its own";
            for (CrabSegment* link : linksOf(arm)) {
                gametest::hit(w.game(), link, nullptr, 5000, 0x40);
                ++links;
                // A link keeps 0 hit points and stays alive after a 5000 hit, so the damage goes
                // nowhere.
                EXPECT_EQ(link->hitPoints, 0);
                EXPECT_FALSE(link->bMarkedForDeletion);
            }
        }
        w.game().run(2);
        // Links per crab, summed over its arms: 12 for A, 10 for B, 16 for C.
        EXPECT_EQ(links, kind == CRAB_C ? 16 : kind == CRAB_B ? 10 : 12) << kindName(kind);
        EXPECT_EQ(crab->hitPoints, before) << kindName(kind);
        EXPECT_EQ(crab->damageStage, 0) << kindName(kind);
        // An empty census difference means server and client still hold the same objects.
        EXPECT_EQ(w.censusDifference(), "") << kindName(kind);
    }
}

TEST(CrabBoss, EachScriptRunsItsStatesAtTheirTimesAndThrowsOrFiresItsShareInACycle) {
    struct Case {
        Kind kind;
        std::vector<std::pair<int32_t, double>> states;   // state entered, seconds after the construction
        size_t chicks, chickens, beams;                   // made from the first state 1 to the next
    };
    const std::vector<Case> cases = {
        {CRAB_A, {{1, 2}, {2, 16}, {1, 20}}, 12, 4, 0},
        {CRAB_B, {{1, 1}, {2, 4}, {3, 5}, {4, 6}, {5, 8}, {6, 12}, {7, 16}, {8, 18}, {9, 19}, {1, 20}}, 0, 0, 10},
        {CRAB_C, {{1, 1}, {2, 3}, {3, 15}, {4, 17}, {5, 19}, {6, 27}, {7, 29}, {8, 31}, {9, 37}, {10, 39}, {1, 43}}, 12, 24, 6},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossCrab* crab = makeCrab(w, c.kind);
        // makeCrab ran two frames after the construction, so times are counted from two steps
        // earlier.
        const double start = w.game().gameTime - 2 * gametest::GameHarness::kStep;
        std::vector<std::pair<int32_t, double>> seen;
        std::set<int32_t> chicks, chickens, beams, clientShots;
        int32_t last = crab->state;
        // Frames run until half a second past the last switch the case lists.
        const double end = c.states.back().second + 0.5;
        while (w.game().gameTime - start < end) {
            w.game().frame();
            if (crab->state != last) {
                last = crab->state;
                seen.emplace_back(last, w.game().gameTime - start);
            }
            // Shots are gathered only between the first switch and the return to state 1, so
            // exactly one cycle is counted. Frames keep running outside that span.
            if (seen.empty() || seen.size() >= c.states.size()) continue;
            // Ids go into sets, so a shot seen over many frames counts once.
            for (auto* b : obstacletest::allOf<BulletLaunchChick>(w.server())) chicks.insert(b->objectUID);
            for (auto* b : obstacletest::allOf<BulletLaunchZoravar>(w.server())) chickens.insert(b->objectUID);
            for (auto* b : obstacletest::allOf<BulletTaperGold>(w.server())) beams.insert(b->objectUID);
        }
        ASSERT_EQ(seen.size(), c.states.size()) << kindName(c.kind);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, c.states[i].first) << kindName(c.kind) << ", switch " << i;
            // Switch times may be off by up to three frames.
            EXPECT_NEAR(seen[i].second, c.states[i].second, 3 * gametest::GameHarness::kStep)
                << kindName(c.kind) << ", state " << seen[i].first;
        }
        EXPECT_EQ(chicks.size(), c.chicks) << kindName(c.kind);
        EXPECT_EQ(chickens.size(), c.chickens) << kindName(c.kind);
        EXPECT_EQ(beams.size(), c.beams) << kindName(c.kind);
        // Two frames later the client's copy is in the server's state.
        w.game().run(2);
        EXPECT_EQ(PoultryWorld::twin(crab, w.client())->state, crab->state) << kindName(c.kind);
    }
}

TEST(CrabBoss, ArmsTurnTheirJointsFromTheRootOutAndMirroredArmsTakeTheMirrorImage) {
    struct Joint {
        int32_t k, n;
        float speed;
        int32_t angleIndex;
        float delay, turn;
    };
    // The turn speeds grow by a third at each link: 0.5, 0.6667, 0.8889. Each delay adds 0.125
    // divided by the turn speed of every earlier link, so 0.125 / 0.5 = 0.25 and 0.25 + 0.125 /
    // 0.6667 = 0.4375.
    const Joint joints[] = {
        {0, 3, 0.5f, 2, 0.0f, 0.5f},      {1, 3, 0.5f, 1, 0.25f, 0.6667f}, {2, 3, 0.5f, 0, 0.4375f, 0.8889f},
        {0, 3, 0.25f, 2, 0.0f, 0.25f},    {1, 3, 0.25f, 1, 0.5f, 0.3333f}, {2, 3, 0.25f, 0, 0.875f, 0.4444f},
        {0, 2, 0.25f, 1, 0.0f, 0.25f},    {1, 2, 0.25f, 0, 0.5f, 0.3333f}, {0, 5, 1.0f, 3, 0.0f, 1.0f},
    };
    for (const Joint& j : joints) {
        const CrabTentacle::Joint got = CrabTentacle::jointOf(j.k, j.n, j.speed);
        const std::string what = "link " + std::to_string(j.k) + " of " + std::to_string(j.n) + " at " + std::to_string(j.speed);
        EXPECT_EQ(got.angleIndex, j.angleIndex) << what;
        EXPECT_NEAR(got.delay, j.delay, 1e-3f) << what;
        EXPECT_NEAR(got.speed, j.turn, 1e-3f) << what;
    }
    // Mirrored links negate their target; targets lie within a half turn each way, never wrapped
    // against where the joint stands.
    EXPECT_NEAR(CrabSegment::normalisedTarget(0.3f, true), -0.3f, 1e-5f);
    // 4.0 is past a half turn, so it comes back a whole turn to about -2.283. -3.0 is already
    // inside and is unchanged.
    EXPECT_NEAR(CrabSegment::normalisedTarget(4.0f, false), 4.0f - 2.0f * kCrabTestPi, 1e-5f);
    EXPECT_NEAR(CrabSegment::normalisedTarget(-3.0f, false), -3.0f, 1e-5f);

    // Crab B's first pose: each right arm and its left twin end mirror images, alike on every peer.
    PoultryWorld w;
    BossCrab* crab = makeCrab(w, CRAB_B);
    // Wait for state 1, then 0.2 s into the unroll, while the links are still moving.
    ASSERT_TRUE(w.game().runUntil([&] { return crab->state == 1; }, 2.0));
    w.game().runFor(0.2);
    const std::vector<CrabTentacle*> arms = armsOf(crab);
    // Crab B's arms come as right and left pairs: arms 0 and 1, then arms 2 and 3.
    ASSERT_EQ(arms.size(), 4u);
    // While it unrolls, the root turns first and the tip last.
    const std::vector<CrabSegment*> upper = linksOf(arms[0]);
    ASSERT_EQ(upper.size(), 3u);
    EXPECT_NE(upper[0]->angle.value, 0.0f) << "the root turns at once";
    EXPECT_EQ(upper[2]->angle.value, 0.0f) << "the tip waits its delay";
    // Four seconds are enough for the pose to settle.
    w.game().runFor(4.0);
    const float want[2][3] = {{-kCrabTestPi / 2, -kCrabTestPi / 4, kCrabTestPi / 4}, {0.0f, -kCrabTestPi / 4, -kCrabTestPi / 8}};
    for (int32_t pair = 0; pair < 2; ++pair) {
        const std::vector<CrabSegment*> right = linksOf(arms[2 * pair]), left = linksOf(arms[2 * pair + 1]);
        ASSERT_EQ(right.size(), left.size());
        // For the second pair the link angles are compared with the row from its second entry on.
        const size_t skip = pair == 0 ? 0 : 1;   // the one-link arms: the root's and the tip's angles
        for (size_t i = 0; i < right.size(); ++i) {
            EXPECT_FALSE(right[i]->flip);
            EXPECT_TRUE(left[i]->flip);
            EXPECT_NEAR(right[i]->angle.value, want[pair][i + skip], 1e-3f) << "pair " << pair << ", link " << i;
            EXPECT_NEAR(left[i]->angle.value, -right[i]->angle.value, 1e-4f) << "pair " << pair << ", link " << i;
            // The client's copy of each mirrored link ends at the server's angle.
            EXPECT_NEAR(PoultryWorld::twin(left[i], w.client())->angle.value, left[i]->angle.value, 1e-3f);
        }
    }
    // Mirrored metal links show the mirrored picture on every peer.
    for (NetRole* peer : w.peers())
        for (CrabTentacle* arm : armsOf(PoultryWorld::twin(crab, peer)))
            for (CrabSegment* link : linksOf(arm)) {
                // Only metal links are checked here; other link kinds are skipped.
                if (!dynamic_cast<CrabSegmentMetal*>(link)) continue;
                EXPECT_TRUE(shows(*link, link->flip ? L"bossCrabTentacle:1" : L"bossCrabTentacle:0"));
            }
}

namespace {
// A lone launch arm on the right, idle; its tip as the server holds it.
CrabSegmentLaunch* loneTip(PoultryWorld& w) {
    auto* arm = w.make<CrabTentacleLaunchUpper>();
    {
        AsRole as(w.server());
        // Built under the server's role at (90, 30).
        arm->construct(2, Vector(90.0f, 30.0f, 0.0f), 0.0f, 0.0f);
    }
    w.finish(arm, w.enemyLayer());
    // Three frames give the clients their copies before the server's tip is handed back.
    w.game().run(3);
    return arm->getLaunchSegment();
}
}  // namespace

TEST(CrabBoss, ALoadedTipThrowsItsCargoAtItsSpeedOnTheTickAfterTheRequestAndIsEmptyEverywhere) {
    struct Case {
        int32_t cargo;
        RuntimeClass* thrown;
        float speed;
        const wchar_t* skin;
    };
    // Cargo 1 and 2 throw chicks and 3 and 4 throw chickens, each at its own speed and shown by
    // its own skin.
    const Case cases[] = {
        {1, BulletLaunchChick::staticClass(), 256.0f, L"chick:0"},
        {2, BulletLaunchChick::staticClass(), 192.0f, L"chick:0"},
        {3, BulletLaunchZoravar::staticClass(), 512.0f, L"zoravarLaunch:0"},
        {4, BulletLaunchZoravar::staticClass(), 320.0f, L"zoravarLaunch:0"},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        CrabSegmentLaunch* tip = loneTip(w);
        ASSERT_NE(tip, nullptr);
        // The cargo's scale of 1 / 0.75, about 1.333, undoes the chain's 0.75.
        EXPECT_EQ(tip->chainScale, 0.75f);
        EXPECT_NEAR(tip->cargoSprite.scale.x, 1.0f / 0.75f, 1e-5f) << "the cargo shows at its own size";
        {
            AsRole as(w.server());
            tip->setCargo(c.cargo);
        }
        w.game().run(2);
        for (NetRole* peer : w.peers())
            EXPECT_TRUE(shows(PoultryWorld::twin(tip, peer)->cargoSprite, c.skin)) << c.cargo;
        {
            AsRole as(w.server());
            tip->setTarget(w.game().playerOf(0, w.server()));
            tip->requestLaunch(true);
        }
        // One frame: the throw is made on this very tick.
        w.game().frame();
        std::vector<BulletThrown*> thrown = obstacletest::allOf<BulletThrown>(w.server());
        ASSERT_EQ(thrown.size(), 1u) << c.cargo;
        EXPECT_EQ(thrown[0]->getClass(), c.thrown) << c.cargo;
        EXPECT_NEAR(thrown[0]->speed, c.speed, 0.5f) << c.cargo;
        EXPECT_EQ(thrown[0]->position.z, 0.0f) << c.cargo;
        w.game().run(3);
        for (NetRole* peer : w.peers()) {
            CrabSegmentLaunch* mine = PoultryWorld::twin(tip, peer);
            // After three frames, every peer's tip is empty, shows no cargo and has no request
            // pending.
            EXPECT_EQ(mine->cargoType, 0) << c.cargo;
            EXPECT_EQ(mine->cargoSprite.pSkin, nullptr) << c.cargo;
            EXPECT_FALSE(mine->launchRequested) << c.cargo;
        }
        EXPECT_EQ(w.censusDifference(), "") << c.cargo;
    }
    // A request on an empty tip, or one without a target, is forgotten by the next tick.
    PoultryWorld w;
    CrabSegmentLaunch* tip = loneTip(w);
    {
        AsRole as(w.server());
        tip->requestLaunch(true);
    }
    w.game().frame();
    {
        AsRole as(w.server());
        tip->setCargo(1);
    }
    w.game().run(4);
    EXPECT_TRUE(obstacletest::allOf<BulletThrown>(w.server()).empty());
    // The tip keeps its cargo, which shows that nothing launched it.
    EXPECT_EQ(tip->cargoType, 1) << "still loaded: the old request is gone";
}

TEST(CrabBoss, ATipThrowsEarlyOnlyWhenItsTargetsShipIsInOrCrossedTheConeAndNeverWithoutAShip) {
    struct Case {
        const char* what;
        float before, now;   // the ship's angle off the cone's centre line, seen from the tip
        bool shipGone;
        bool requested;
        bool throws;
    };
    const Case cases[] = {
        {"inside the cone", 0.0f, 0.0f, false, false, true},
        {"crossed it between two frames", 0.5f, -0.5f, false, false, true},
        {"beside the cone", 0.5f, 0.4f, false, false, false},
        {"behind the tip", kCrabTestPi, kCrabTestPi, false, false, false},
        {"no ship: no early throw", 0.0f, 0.0f, true, false, false},
        {"no ship: the requested throw still goes", 0.0f, 0.0f, true, true, true},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        CrabSegmentLaunch* tip = loneTip(w);
        PlayerInfo* player = w.game().playerOf(0, w.server());
        ASSERT_NE(player, nullptr);
        // Wait up to 5 s for the player's ship and its flagged circle.
        ASSERT_TRUE(w.game().runUntil([&] { return player->ship.get() && player->ship->findFlaggedCircle(); }, 5.0));
        {
            AsRole as(w.server());
            tip->setCargo(3);
            tip->setTarget(player);
        }
        // The tip runs its test once, by itself, with the ship's circle where the case puts it.
        AsRole as(w.server());
        // From here to the end of the iteration the server is the acting role.
        PlayerObject* ship = player->ship.get();
        CollisionCircle* circle = ship->findFlaggedCircle();
        // The tip's facing comes from two world points on its local x axis; the cone's centre line
        // lies half the cone's width past the aim.
        const Vector o = tip->local2world(Vector()), x = tip->local2world(Vector(1.0f, 0.0f, 0.0f));
        const float aim = CrabSegmentLaunch::aimOf(std::atan2(x.y - o.y, x.x - o.x), false);
        const float centreLine = aim + tip->aimConeWidth / 2.0f;
        // The cone's apex is the cargo sprite's world position.
        const Vector p = tip->cargoSprite.local2world(Vector());
        // A point 300 units from the apex along the centre line, turned by `off`.
        auto at = [&](float off) {
            return Vector(p.x + 300.0f * std::cos(centreLine + off), p.y + 300.0f * std::sin(centreLine + off), 0.0f);
        };
        // Giving the circle a previous and a current centre lets the tip see a ship that crossed
        // the cone between two frames.
        circle->previousCentre = at(c.before);
        circle->centre = at(c.now);
        circle->radius = 10.0f;
        // The ship is taken away only for the tick, then put back so the world ends as it began.
        if (c.shipGone) player->ship.set(nullptr);
        tip->launchRequested = c.requested;
        const size_t before = obstacletest::allOf<BulletThrown>(w.server()).size();
        // The tick is called directly, once, at the current game time.
        tip->tick(w.game().gameTime, 0.0);
        const size_t after = obstacletest::allOf<BulletThrown>(w.server()).size();
        if (c.shipGone) player->ship.set(ship);
        EXPECT_EQ(after - before, c.throws ? 1u : 0u) << c.what;
        // Cargo 3 is emptied only when the throw is made.
        EXPECT_EQ(tip->cargoType, c.throws ? 0 : 3) << c.what;
    }
    // An unflipped tip aims a quarter turn clockwise of its facing, a flipped one anticlockwise.
    EXPECT_NEAR(CrabSegmentLaunch::aimOf(1.0f, false), 1.0f - kCrabTestPi / 2, 1e-5f);
    EXPECT_NEAR(CrabSegmentLaunch::aimOf(1.0f, true), 1.0f + kCrabTestPi / 2, 1e-5f);
}

TEST(CrabBoss, ALaunchOrderOfNoShotsRequestsOnceAndRestsAndTheSwishRisesWithTheRate) {
    PoultryWorld w;
    CrabSegmentLaunch* tip = loneTip(w);
    auto* arm = dynamic_cast<CrabTentacleLaunch*>(tip->group.get());
    ASSERT_NE(arm, nullptr);
    {
        AsRole as(w.server());
        // The arguments read as shots, then rate, then start delay: no shots, with half a second
        // of delay.
        arm->launch(0, 3, 1.0f, 0.5);
    }
    w.game().runFor(0.25);
    EXPECT_EQ(arm->state, CrabTentacleLaunch::STATE_IDLE) << "waiting its start delay";
    // A second and a quarter in, the arm is still idle, with nothing loaded and nothing thrown.
    w.game().runFor(1.0);
    EXPECT_EQ(arm->state, CrabTentacleLaunch::STATE_IDLE);
    EXPECT_EQ(tip->cargoType, 0) << "nothing loaded";
    EXPECT_TRUE(obstacletest::allOf<BulletThrown>(w.server()).empty());
    // Two shots at two a second: loads at 0.5 s and 1.5 s after the start, done at 2 s.
    {
        AsRole as(w.server());
        arm->launch(2, 1, 2.0f, 0.0);
    }
    // Chicks made over 2.5 s, each id once.
    std::set<int32_t> thrown = seenWhile<BulletLaunchChick>(w.game(), w.server(), 2.5);
    EXPECT_EQ(thrown.size(), 2u);
    EXPECT_EQ(arm->state, CrabTentacleLaunch::STATE_IDLE);
    EXPECT_EQ(arm->shotsLeft, 0);
    // The client's arm copy is idle as well.
    EXPECT_EQ(PoultryWorld::twin(arm, w.client())->state, arm->state);
    // The pitch fits twice the rate, held between 1 and 2: 0.75 gives 1.5, 0.25 stays at 1 and 3
    // stops at 2.
    const std::pair<float, float> pitches[] = {{0.25f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.5f}, {1.0f, 2.0f}, {3.0f, 2.0f}};
    for (const auto& [rate, pitch] : pitches) EXPECT_FLOAT_EQ(CrabTentacleLaunch::swishPitch(rate), pitch) << rate;
}

TEST(CrabBoss, ALaserLinkFiresABeamOfItsTimeThatFollowsItsMuzzle) {
    PoultryWorld w;
    BossCrab* crab = makeCrab(w, CRAB_B);
    // Crab B's first arm is a laser arm.
    auto* arm = dynamic_cast<CrabTentacleLaser*>(armsOf(crab).at(0));
    ASSERT_NE(arm, nullptr);
    CrabSegmentLaser* tip = arm->getLaserSegment();
    {
        AsRole as(w.server());
        // A one-second shot, fired under the server's role.
        tip->fire(1.0);
    }
    w.game().run(2);
    BulletTaper* beam = tip->beam.get();
    ASSERT_NE(beam, nullptr);
    // The beam's rate is the time it was fired for; its fade and width are its own.
    EXPECT_NEAR(beam->rate, 1.0, 1e-3);
    EXPECT_NEAR(beam->fade, 0.25, 1e-3);
    EXPECT_NEAR(beam->widthAngle, kCrabTestPi / 16, 1e-4f);
    // The beam starts at the muzzle in world terms, give or take half a unit.
    const Vector m = tip->local2world(CrabSegmentLaser::muzzle());
    EXPECT_NEAR(beam->position.x, m.x, 0.5f);
    EXPECT_NEAR(beam->position.y, m.y, 0.5f);
    // The client's copy of the tip holds its beam too.
    EXPECT_NE(PoultryWorld::twin(tip, w.client())->beam.get(), nullptr);
    // The beam has to end within 1.5 s, and game time must be past 0.9 when it does, so it lasted
    // about its second.
    ASSERT_TRUE(w.game().runUntil([&] { return !tip->beam.get(); }, 1.5));
    EXPECT_GT(w.game().gameTime, 0.9);
}

TEST(CrabBoss, APeersCallsWithValuesTheCrabHasNotAreRefusedWithALogLineAndTheServersOwnBadCargoIsFatal) {
    struct Case {
        const char* what;
        uint32_t call;
        const char* logged;
    };
    const Case cases[] = {
        {"cargo 7", 0x123b32e3u, "Refusing a crab cargo type 7"},
        {"an arm of 5 links", 0xa579e34bu, "Refusing a crab tentacle of 5 metal segments"},
        {"a launch rate of 0", 0xc4d9b037u, "Refusing a crab launch rate of 0"},
        {"a beam of no time", 0x0c0258cbu, "Refusing a crab laser shot of 0 seconds"},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossCrab* crab = makeCrab(w, CRAB_C);
        const std::vector<CrabTentacle*> arms = armsOf(crab);
        QelBase* target = nullptr;
        // Each call goes to an object that has it: cargo to the tip of arm 0, the arm calls to arm
        // 0 itself, the beam call to the last link of arm 4.
        if (c.call == 0x123b32e3u) target = linksOf(arms[0]).back();
        if (c.call == 0xa579e34bu || c.call == 0xc4d9b037u) target = arms[0];
        if (c.call == 0x0c0258cbu) target = linksOf(arms[4]).back();
        // The call's class has to be registered, or the stream would carry no class.
        ASSERT_NE(RuntimeClassManager::getInstance()->findClass(c.call), nullptr) << c.what;
        sendRawCall(w.server(), c.call, target, [&](Packet& out) {
            int32_t seven = 7, five = 5, zero = 0;
            float none = 0.0f, one = 1.0f;
            Vector at(10.0f, 10.0f, 0.0f);
            switch (c.call) {
            case 0x123b32e3u: out.doInt(&seven); break;
            // The arm call's arguments are a position, a float, then the link count of 5 that the
            // crab has not.
            case 0xa579e34bu: out.doVector2(&at); out.doFloat16(&none); out.doInt(&five); break;
            case 0xc4d9b037u: out.doFloat16(&none); out.doFloat16(&one); out.doInt(&five); out.doInt(&zero); break;
            default: out.doFloat16(&none); break;
            }
        });
        w.game().run(4);
        // The client drops the peer that sent the call, the server, and logs why.
        EXPECT_EQ(w.client()->droppedPeers, 1) << c.what;
        EXPECT_NE(logText().find(c.logged), std::string::npos) << c.what;
    }
    // The server's own code never loads a cargo the tip has not: if it did, the game stops.
    PoultryWorld w;
    CrabSegmentLaunch* tip = loneTip(w);
    ErrorManager::setFatalHandler(throwCrabReport);
    // The server's role makes setCargo run as the server's own code and not as a call from a peer.
    THEROLE = w.server();
    try {
        tip->setCargo(5);
        // Reached only if setCargo returns without a fatal report.
        ADD_FAILURE() << "no report";
    } catch (const CaughtCrabReport& r) {
        EXPECT_NE(r.text.find(L"Unknown cargo type."), UString::npos) << wideToUtf8(r.text);
    }
    THEROLE = nullptr;
    ErrorManager::setFatalHandler(nullptr);
}

TEST(CrabBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    RuntimeClass* rpc = RPC::staticClass();
    // Class ids map to their parents, and calls to RPC; expectRegistered stops at the first
    // missing id.
    expectRegistered({
        {0x5e022b2f, EnemyGroupDamageStage::staticClass()}, {0x1e479150, BossCrab::staticClass()},
        {0x1e479151, BossCrab::staticClass()}, {0x1e479152, BossCrab::staticClass()},
        {0x3ff3ad08, EnemyGroup::staticClass()}, {0xd4877fbf, CrabTentacle::staticClass()},
        {0x6578b523, CrabTentacle::staticClass()}, {0x1d748f0c, CrabTentacleLaunch::staticClass()},
        {0xcde49652, CrabTentacleLaunch::staticClass()}, {0x1e17da2f, CrabTentacleLaunch::staticClass()},
        {0x309277cb, Enemy::staticClass()}, {0xd0e6ca1e, CrabSegment::staticClass()},
        {0xd0d27c62, CrabSegment::staticClass()}, {0xeb234626, CrabSegment::staticClass()},
        // Every call of every file, the unsent ones too.
        {0x9a564b57, rpc}, {0x735ffc81, rpc}, {0x13d5e375, rpc}, {0x276f3b38, rpc}, {0x09aaf1f7, rpc},
        {0xaccbf079, rpc}, {0xacf25fb8, rpc}, {0x3228a5ba, rpc}, {0x5039cd79, rpc}, {0x559ec270, rpc},
        {0x2458e467, rpc}, {0xa579e34b, rpc}, {0x069e63f0, rpc}, {0xc4d9b037, rpc}, {0x5e216b8a, rpc},
        {0x4960c073, rpc}, {0x3cf668ae, rpc}, {0x19b6c506, rpc}, {0x1e091c4a, rpc}, {0x0c0258cb, rpc},
        {0xd531178e, rpc}, {0x123b32e3, rpc}, {0xdf11a629, rpc}, {0xb8261550, rpc}, {0x8f57345f, rpc},
    });
}

}  // namespace crabbosstest
