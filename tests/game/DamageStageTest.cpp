// Damage stages: the stage boundaries of the hit points, the hooks after damaging hits on every
// peer (not after the killing hit, nor after a hit that did nothing), the stage of a late copy,
// and the group twin.
#include "CollisionCircle.h"
#include "EnemyDamageStage.h"
#include "EnemyGroupDamageStage.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace damagestagetest {

using namespace gametest;

namespace {

// Five stages over 2000 hit points; counts its hooks on the peer that runs them.
template <class Base>
class Staged : public Base {
public:
    Staged() { this->classprop_numDamageStages = 5; }
    void local_construct() override {
        Base::local_construct();
        CollisionCircle* c = new CollisionCircle();
        THEROLE->registerObject(c);
        c->attach(this, Vector(0, 0, 0), 0.0f, 20.0f);
        QelBase::rpcNetConstruct(c);
        QelBase::rpcNetPostConstruct(c);
        this->fullHitPoints = 2000;
        this->setHitPoints(2000, -1);
    }
    void updateStageSkin() override { ++skinUpdates; }
    int32_t skinUpdates = 0;
    std::vector<int32_t> stagesEntered;
};

class StagedEnemy : public Staged<EnemyDamageStage> {
    QEL_DECLARE_CLASS()
public:
    void onStageChange() override { stagesEntered.push_back(damageStage); }
};
QEL_IMPLEMENT_CLASS(StagedEnemy, L"_7e5e1002", 0x7e5e1002, EnemyDamageStage::staticClass(),
                    (qelFactory<StagedEnemy, BasicLink>))

class StagedGroup : public Staged<EnemyGroupDamageStage> {
    QEL_DECLARE_CLASS()
public:
    void onDamageStageChanged() override { stagesEntered.push_back(damageStage); }
};
QEL_IMPLEMENT_CLASS(StagedGroup, L"_7e5e1003", 0x7e5e1003, EnemyGroupDamageStage::staticClass(),
                    (qelFactory<StagedGroup, BasicLink>))

template <class T>
T* spawnStaged(GameHarness& game) {
    THEROLE = game.server();
    T* e = new T();
    game.server()->registerObject(e);
    e->construct();
    QelBase::rpcNetConstruct(e);
    QelBase::rpcNetPostConstruct(e);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), e);
    e->setPlacement(Vector(0, 0, 0));
    THEROLE = nullptr;
    return e;
}

}  // namespace

TEST(DamageStage, StageChangesAtTheHitPointBoundaries) {
    struct Case {
        int32_t stages, full, hitPoints, stage;
    };
    const Case cases[] = {
        {5, 2000, 2000, 0}, {5, 2000, 1601, 0}, {5, 2000, 1600, 1}, {5, 2000, 401, 3}, {5, 2000, 400, 4},
        {5, 2000, 1, 4},    {5, 2000, 2500, 0}, {1, 2000, 1, 0},    {1, 2000, 2000, 0}, {4, 10, 10, 0},
        {4, 10, 8, 1},      {4, 10, 6, 2},      {4, 10, 4, 3},      {4, 10, 2, 3},      {3, 10, 7, 1},   // step 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyDamageStage::stageOf(c.hitPoints, c.full, c.stages), c.stage)
            << c.stages << " stages of " << c.full << " at " << c.hitPoints;
}

TEST(DamageStage, HooksFollowDamagingHitsOnEveryPeer) {
    GameHarness game(1);
    game.run(2);
    StagedEnemy* e = spawnStaged<StagedEnemy>(game);
    game.run(3);
    StagedEnemy* copy = clientCopy(game, e);
    ASSERT_NE(copy, nullptr);
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    struct Step {
        int32_t damage;
        uint32_t bits;
        int32_t stage;
        std::vector<int32_t> entered;
        int32_t skinUpdates;   // since construction (replication draws once)
    };
    const Step steps[] = {
        {300, 0, 0, {}, 2},            // 1700 left: same stage, skin still refreshed
        {100, 0, 1, {1}, 3},           // 1600 left: stage 1
        {0, 0, 1, {1}, 3},             // nothing done: no hook
        {1199, 0, 3, {1, 3}, 4},       // 401 left: two boundaries in one hit, one change
    };
    for (const Step& s : steps) {
        hit(game, e, ship, s.damage, s.bits);
        game.run(2);
        for (StagedEnemy* peer : {e, copy}) {
            EXPECT_EQ(peer->damageStage, s.stage) << "after " << s.damage;
            EXPECT_EQ(peer->stagesEntered, s.entered) << "after " << s.damage;
            EXPECT_EQ(peer->skinUpdates, s.skinUpdates) << "after " << s.damage;
        }
    }
    // The killing hit leaves the stage and the skin to the death.
    hit(game, e, ship, 401);
    EXPECT_EQ(e->hitPoints, 0);
    EXPECT_EQ(e->damageStage, 3);
    EXPECT_EQ(e->stagesEntered, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(e->skinUpdates, 4);
}

TEST(DamageStage, ALateCopyShowsTheStageOfItsHitPoints) {
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    game.runFor(0.2);
    StagedEnemy* e = spawnStaged<StagedEnemy>(game);
    hit(game, e, nullptr, 1500);   // 500 left: stage 3
    game.runFor(0.2);
    EXPECT_EQ(e->damageStage, 3);
    THEROLE = game.server();
    game.addClient(L"Late");
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    StagedEnemy* late = clientCopy(game, e, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->hitPoints, 500);
    EXPECT_EQ(late->fullHitPoints, 2000);
    EXPECT_EQ(late->damageStage, 3);
    EXPECT_GE(late->skinUpdates, 1);
}

TEST(DamageStage, TheGroupTwinStagesTheSameWay) {
    GameHarness game(1);
    game.run(2);
    StagedGroup* g = spawnStaged<StagedGroup>(game);
    spawnEnemy(game, Vector(0, 0, 0), 5, g);   // a member keeps the group alive
    game.run(3);
    hit(game, g, nullptr, 400);
    game.run(2);
    for (StagedGroup* peer : {g, clientCopy(game, g)}) {
        ASSERT_NE(peer, nullptr);
        EXPECT_EQ(peer->damageStage, 1);
        EXPECT_EQ(peer->stagesEntered, std::vector<int32_t>{1});
    }
}

TEST(DamageStage, AClassWithoutStagesIsFatalOnItsFirstDamagingHit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(
        {
            GameHarness game(1);
            game.run(2);
            StagedEnemy* e = spawnStaged<StagedEnemy>(game);
            e->classprop_numDamageStages = 0;
            THEROLE = game.server();
            static_cast<CollisionCircle*>(e->collisionCircles.firstChild)->applyDamage(nullptr, 10, 0, Vector(0, 0, 0), 0);
        },
        "classprop_numDamageStages>0");
}

}  // namespace damagestagetest
