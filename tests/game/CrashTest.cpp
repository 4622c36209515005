// The server's crash test of an object's circles against the enemy circles: one crash per own
// circle, with the first enemy circle in registry order; circles off the playfield, disabled, or
// of a dormant owner never crash.
#include "CircleReference.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "GameObject.h"
#include "GameHarness.h"
#include "QelNetwork.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace crashtest {

using namespace gametest;

namespace {

class CrashRecorder : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override { crashes.emplace_back(own, other); }
    std::vector<std::pair<CollisionCircle*, CollisionCircle*>> crashes;
};
QEL_IMPLEMENT_CLASS(CrashRecorder, L"_7e5a0002", 0x7e5a0002, GameObject::staticClass(),
                    (qelFactory<CrashRecorder, BasicLink>))

// An object on the server with circles at the given offsets (the creation pattern of circles).
CrashRecorder* makeObject(GameServer* server, QelBase* layer, Vector where, std::initializer_list<float> offsets) {
    THEROLE = server;
    CrashRecorder* o = new CrashRecorder();
    server->registerObject(o);
    QelBase::rpcNetConstruct(o);
    QelBase::rpcNetPostConstruct(o);
    QelBase::rpcAddChild(layer, o);
    o->setPlacement(where);
    for (float x : offsets) {
        CollisionCircle* c = new CollisionCircle();
        server->registerObject(c);
        c->attach(o, Vector(x, 0, 0), 0.0f, 10.0f);
        QelBase::rpcNetConstruct(c);
        QelBase::rpcNetPostConstruct(c);
    }
    THEROLE = nullptr;
    return o;
}

CollisionCircle* circleAt(GameObject* o, int32_t i) { return static_cast<CollisionCircle*>(o->collisionCircles.getAt(i)); }

}  // namespace

TEST(Crash, EachOwnCircleReportsItsFirstEnemyCircle) {
    struct Case {
        const char* what;
        void (*spoil)(GameServer*, CrashRecorder* enemy);
        bool crashes;
    };
    const Case cases[] = {
        {"plain", [](GameServer*, CrashRecorder*) {}, true},
        {"enemy circles disabled",
         [](GameServer*, CrashRecorder* e) {
             for (int32_t i = 0; i < 2; ++i) circleAt(e, i)->local_setEnabled(false);
         },
         false},
        {"enemy dormant", [](GameServer*, CrashRecorder* e) { e->local_setDormant(true); }, false},
        {"enemy off the playfield",
         [](GameServer*, CrashRecorder* e) {
             for (int32_t i = 0; i < 2; ++i) circleAt(e, i)->bOnScreen = false;
         },
         false},
    };
    for (const Case& c : cases) {
        GameHarness game(1);
        GameController* gc = game.controller(game.server());
        game.run(2);
        // Two enemy circles on top of each other, and a ship with two circles over them.
        CrashRecorder* enemy = makeObject(game.server(), gc->layer(GameController::LAYER_ENEMIES), Vector(0, 0, 0), {0, 2});
        CrashRecorder* ship = makeObject(game.server(), gc->layer(GameController::LAYER_PLAYERS), Vector(0, 0, 0), {0, 3});
        THEROLE = game.server();
        enemy->registerCollisionCircles(&gc->enemyCircles);
        for (int32_t i = 0; i < 2; ++i) circleAt(enemy, i)->bOnScreen = true;
        c.spoil(game.server(), enemy);
        ship->checkCrashCollisions();
        THEROLE = nullptr;
        if (!c.crashes) {
            EXPECT_TRUE(ship->crashes.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(ship->crashes.size(), 2u) << c.what;
        EXPECT_EQ(ship->crashes[0].first, circleAt(ship, 0));
        EXPECT_EQ(ship->crashes[0].second, circleAt(enemy, 0));   // the one registered first
        EXPECT_EQ(ship->crashes[1].first, circleAt(ship, 1));
        EXPECT_EQ(ship->crashes[1].second, circleAt(enemy, 0));
        // The crash call ran on the client too, with the client's copies.
        game.run(2);
        auto* copy = dynamic_cast<CrashRecorder*>(game.client()->findObject(ship->objectUID));
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->crashes.size(), 2u);
        EXPECT_EQ(copy->crashes[0].second->objectUID, circleAt(enemy, 0)->objectUID);
    }
}

TEST(Crash, OffTheServerItIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_QEL_FATAL(
        {
            GameHarness game(1);
            THEROLE = game.client();
            GameObject o;
            o.checkCrashCollisions();
        },
        "THEROLE->isServer()");
}

}  // namespace crashtest
