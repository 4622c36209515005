// The drifting obstacles (feathers and supernova rocks) leave the game only once they are out of
// sight beyond an edge and not moving back; the server decides and the clients follow.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameController.h"
#include "GameObject.h"
#include "ObstacleSupport.h"
#include "QelNetwork.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace obstacleremovaltest {

using namespace gametest;
using namespace obstacletest;

TEST(ObstacleRemoval, OutOfSightBeyondAnEdgeOnlyWhileMovingAway) {
    constexpr float pi = 3.14159265358979323846f;
    enum Edge { LEFT, RIGHT, TOP, BOTTOM };
    struct Case {
        const char* what;
        Edge edge;
        float speed, angle;
        bool removed;
    };
    const Case cases[] = {
        {"beyond the left edge moving right", LEFT, 40.0f, 0.0f, false},
        {"beyond the left edge moving left", LEFT, 40.0f, pi, true},
        {"beyond the right edge moving left", RIGHT, 40.0f, pi, false},
        {"beyond the right edge moving right", RIGHT, 40.0f, 0.0f, true},
        {"beyond the right edge standing still", RIGHT, 0.0f, 0.0f, true},
        {"above the top moving down", TOP, 40.0f, -pi / 2, false},
        {"above the top moving up", TOP, 40.0f, pi / 2, true},
        {"below the bottom moving down", BOTTOM, 40.0f, -pi / 2, true},
    };
    for (const char* kind : {"feather", "rock"}) {
        ObstacleWaves waves({});
        GameHarness game(1);
        ASSERT_TRUE(playObstacles(game));
        const PlayRect r = game.controller(game.server())->playfieldRect;
        std::vector<int32_t> ids;
        for (const Case& c : cases) {
            const float beyond = 400.0f;
            const Vector at = c.edge == LEFT    ? Vector(r.left - beyond, 0, 0)
                              : c.edge == RIGHT ? Vector(r.right + beyond, 0, 0)
                              : c.edge == TOP   ? Vector(0, r.top + beyond, 0)
                                                : Vector(0, r.bottom - beyond, 0);
            ids.push_back(addObstacle(game, {kind, at, c.speed, c.angle, 2.0f})->objectUID);
        }
        game.runFor(0.5);
        for (size_t i = 0; i < ids.size(); ++i)
            for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())})
                EXPECT_EQ(peer->findObject(ids[i]) == nullptr, cases[i].removed) << kind << " " << cases[i].what;
    }
}

}  // namespace obstacleremovaltest
