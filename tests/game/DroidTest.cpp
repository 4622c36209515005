// Droids and the dummy enemy in a whole game: when bolts come (the first after three seconds, then
// every second and a half, aimed at a ship), scripted droids firing only on their attack motions,
// stage heads, and a dummy that follows its navigator without holding a wave open.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "BulletBolt3.h"
#include "CollisionCircle.h"
#include "DroidA.h"
#include "DroidB.h"
#include "DroidBScripted.h"
#include "DummyEnemy.h"
#include "GameController.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "StandInMixer.h"
#include "MixerOGGstatic.h"
#include "MotionSupport.h"
#include "MyRootObject.h"
#include "NavMotionAttack.h"
#include "NavMotionWait.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Sound.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace droidtest {

using namespace gametest;
using namespace motiontest;

namespace {

struct DroidGame {
    GameHarness game{1};
    DroidGame() {
        registerResources({L"debugGroup", L"bulletBolt3", L"droidHead", L"droidEngine", L"zap3"});
        game.run(8);
    }
    template <class E>
    E* spawn(Vector where, bool droid = true) {
        GameController* gc = game.controller(game.server());
        THEROLE = game.server();
        E* e = new E();
        game.server()->registerObject(e);
        if constexpr (std::is_base_of_v<Droid, E>) e->construct();
        else e->Enemy::construct();
        (void)droid;
        QelBase::rpcNetConstruct(e);
        QelBase::rpcNetPostConstruct(e);
        QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIES), e);
        e->navigator->jumpTo(nullptr, where, 0.0f, 0.0f);
        THEROLE = nullptr;
        return e;
    }
    // Runs the frames and notes every bolt the server has launched (bolts that hit a ship go
    // away again), with the direction it had when it was first seen and the ship's place then.
    void runFor(double seconds) {
        const double end = game.gameTime + seconds - GameHarness::kStep / 2;
        while (game.gameTime < end) {
            game.frame();
            for (auto& entry : game.server()->objectMap) {
                BulletBolt3* b = dynamic_cast<BulletBolt3*>(entry.second);
                if (!b || seen.count(entry.first)) continue;
                seen.insert(entry.first);
                MyRootObject* root = game.root(game.server());
                PlayerInfo* p = root && root->playerInfoList ? static_cast<PlayerInfo*>(root->playerInfoList->firstChild) : nullptr;
                const Vector ship = p && p->ship ? p->ship->position : Vector();
                const Vector toShip = ship - b->position;
                const float len = std::sqrt(toShip.x * toShip.x + toShip.y * toShip.y);
                aim.push_back(len > 0 ? (b->directionVector.x * toShip.x + b->directionVector.y * toShip.y) / len : 1.0f);
                speeds.push_back(b->speed);
            }
        }
    }
    int32_t bolts() const { return static_cast<int32_t>(seen.size()); }
    std::set<int32_t> seen;
    std::vector<float> aim;      // cosine between flight and the way to the ship
    std::vector<float> speeds;
};

}  // namespace

TEST(Droid, DroidBFiresAfterThreeSecondsThenEveryOneAndAHalf) {
    DroidGame g;
    MyRootObject* root = g.game.root(g.game.server());
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    ASSERT_TRUE(player && player->ship) << "the test needs the player's ship to aim at";
    g.spawn<DroidB>(Vector(200, 200, 0));
    // Count the bolts on the server each quarter second.
    struct Row { double at; int32_t bolts; };
    const Row rows[] = {{2.75, 0}, {3.25, 1}, {4.25, 1}, {4.75, 2}, {6.25, 3}, {7.75, 4}};
    double t = 0.0;
    for (const Row& r : rows) {
        g.runFor(r.at - t);
        t = r.at;
        EXPECT_EQ(g.bolts(), r.bolts) << "at " << r.at << " s";
    }
    // Each bolt leaves towards the ship.
    for (size_t i = 0; i < g.aim.size(); ++i) {
        EXPECT_GT(g.aim[i], 0.99f) << "bolt " << i;
        EXPECT_FLOAT_EQ(g.speeds[i], 256.0f) << "bolt " << i;
    }
}

TEST(Droid, TheZapIsHeardFromWhereTheDroidFires) {
    struct Case {
        float x;
        int side;   // -1 left, +1 right
    };
    for (const Case c : {Case{-250.0f, -1}, Case{250.0f, 1}}) {
        DroidGame g;
        // A mixer without a device stands in for the audio service, so its channels can be looked at.
        const SDL_AudioSpec spec = standInMixerSpec();
        Mixer mixer(spec);
        Mixer::setActive(&mixer);
        g.spawn<DroidB>(Vector(c.x, 200, 0));
        g.runFor(3.25);   // past the first shot
        EXPECT_EQ(g.bolts(), 1) << c.x;
        Sound* zap = dynamic_cast<Sound*>(theEngine->resourceManager->find(L"zap3", false));
        int32_t heard = 0;
        for (BasicLink* l = mixer.firstChild; zap && l; l = l->next) {
            auto* channel = static_cast<MixerChannel*>(l);
            if (!channel->isActive() || channel->source != zap->getSource()) continue;
            heard += 1;
            EXPECT_GT(channel->pan * static_cast<float>(c.side), 100.0f) << "a droid at x " << c.x;
        }
        EXPECT_EQ(heard, 1) << c.x;
        Mixer::setActive(nullptr);
    }
}

TEST(Droid, ScriptedDroidFiresOnlyOnItsAttackMotions) {
    DroidGame g;
    DroidBScripted* d = g.spawn<DroidBScripted>(Vector(-200, 200, 0));
    g.runFor(6.0);
    EXPECT_EQ(g.bolts(), 0);   // never on its own
    // Attack, wait, attack: exactly one bolt per attack motion.
    for (int32_t i = 0; i < 2; ++i) {
        onServer(g.game, [&] {
            NavMotionAttack* a = new NavMotionAttack();
            g.game.server()->registerObject(a);
            a->setAttackType(0);
            a->setDuration(0.25);
            QelBase::rpcNetConstruct(a);
            QelBase::rpcNetPostConstruct(a);
            d->navigator->addMotion(a);
        });
    }
    g.runFor(0.1);
    EXPECT_EQ(g.bolts(), 1);
    g.runFor(0.5);
    EXPECT_EQ(g.bolts(), 2);
    g.runFor(2.0);
    EXPECT_EQ(g.bolts(), 2);
    for (float a : g.aim) EXPECT_GT(a, 0.99f);
}

TEST(Droid, HeadChangesAtHalfHitPoints) {
    DroidGame g;
    DroidA* d = g.spawn<DroidA>(Vector(0, 200, 0));
    g.game.run(4);
    DroidA* copy = copyOn<DroidA>(g.game.client(), d);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(d->hitPoints, 2000);
    EXPECT_EQ(d->pSkin, d->stageSkins[0]);
    EXPECT_EQ(copy->pSkin, copy->stageSkins[0]);
    struct Row { int32_t damage; int32_t stage; };
    const Row rows[] = {{999, 0}, {1, 1}, {500, 1}};
    for (const Row& r : rows) {
        // A hit through the droid's circle, as shots deliver it: it runs on every peer.
        onServer(g.game, [&] {
            static_cast<CollisionCircle*>(d->collisionCircles.firstChild)->sendDamage(nullptr, r.damage, 0, d->position, 0.0f);
        });
        g.game.run(4);
        EXPECT_EQ(d->damageStage, r.stage) << r.damage;
        EXPECT_EQ(d->pSkin, d->stageSkins[r.stage]) << r.damage;
        EXPECT_EQ(copy->pSkin, copy->stageSkins[r.stage]) << r.damage;
    }
}

TEST(Droid, DummyFollowsItsNavigatorAndHoldsNoWaveOpen) {
    struct Case { int32_t mode; bool turns; };
    const Case cases[] = {{5, true}, {6, false}, {2, true}};
    for (const Case& c : cases) {
        DroidGame g;
        DummyEnemy* dummy = g.spawn<DummyEnemy>(Vector(0, 0, 0));
        onServer(g.game, [&] {
            dummy->navigator->setOrientationMode(c.mode);
            dummy->navigator->jumpTo(nullptr, Vector(40, -30, 0), 0.0f, 3.1415927f);
        });
        g.game.run(8);
        for (NetRole* peer : {static_cast<NetRole*>(g.game.server()), static_cast<NetRole*>(g.game.client())}) {
            DummyEnemy* d = copyOn<DummyEnemy>(peer, dummy);
            ASSERT_NE(d, nullptr);
            EXPECT_NEAR(d->position.x, 40.0f, 1e-3);
            EXPECT_NEAR(d->position.y, -30.0f, 1e-3);
            EXPECT_EQ(d->rotation.z != 0.0f, c.turns) << "mode " << c.mode;
            EXPECT_FALSE(d->bEssential);
            EXPECT_FALSE(d->bStatistics);
        }
        EXPECT_EQ(g.game.controller(g.game.server())->essentialCount, 0) << "mode " << c.mode;
    }
}

}  // namespace droidtest
