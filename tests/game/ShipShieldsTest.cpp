// The two orbiting shields on a flying ship: the server corrects the clients' angle now and then
// with a half float, and goes on from that half float itself, so every peer holds one angle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AddonPanShield.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ShipSupport.h"
#include "SpinShield.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipshieldstest {

using namespace gametest;

namespace {

// Makes a shield the way a ship's add-on is made: registered on the server, constructed for the
// player and put in the ship's attachment holder on every peer.
template <class Shield>
Shield* attachShield(GameHarness& game, float radius, float speed, float offset) {
    NetRole* server = game.server();
    THEROLE = server;
    PlayerInfo* player = game.playerOf(0, server);
    Shield* shield = new Shield();
    server->registerObject(shield);
    shield->construct(player, radius, speed, offset);
    QelBase::rpcNetConstruct(shield);
    QelBase::rpcNetPostConstruct(shield);
    QelBase::rpcAddChild(player->ship.get()->attachments.get(), shield);
    THEROLE = nullptr;
    return shield;
}

}  // namespace

TEST(ShipShields, EveryPeerHoldsTheSameAngleAcrossTheServersCorrections) {
    struct Case {
        const char* what;
        std::function<GameObject*(GameHarness&)> make;
        std::function<float(GameObject*)> angle;
    };
    // Speeds that no half float holds, one of them turning backwards.
    const Case cases[] = {
        {"pan", [](GameHarness& g) { return attachShield<AddonPanShield>(g, 70.0f, 2.7f, 0.3f); },
         [](GameObject* o) { return static_cast<AddonPanShield*>(o)->angle; }},
        {"spin", [](GameHarness& g) { return attachShield<SpinShield>(g, 90.0f, -3.3f, 1.1f); },
         [](GameObject* o) { return static_cast<SpinShield*>(o)->angle; }},
    };
    for (const Case& c : cases) {
        PlainWaves quiet(PlainWaves::NEVER_END);
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(flyExposed(game, 0)) << c.what;
        GameObject* shield = c.make(game);
        game.run(2);
        int32_t corrections = 0;
        for (int32_t frame = 0; corrections < 3 && frame < 64 * 30; ++frame) {
            game.frame();
            NetRole* server = game.server();
            if (server->bNetworkFrame && server->networkFrameCount % 100 == 0) ++corrections;
            GameObject* copy = dynamic_cast<GameObject*>(game.client()->findObject(shield->objectUID));
            ASSERT_NE(copy, nullptr) << c.what;
            ASSERT_NEAR(c.angle(copy), c.angle(shield), 1e-6f) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(corrections, 3) << c.what;
    }
}

}  // namespace shipshieldstest
