// FlowSupport: collector circles, pick-up creation and the log for the flow and pick-up tests.
#include "FlowSupport.h"

#include "CircleReference.h"
#include "CollisionCircle.h"
#include "GameController.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "TestSupport.h"

namespace flowtest {

using namespace gametest;

CollisionCircle* giveCollector(GameHarness& game, int32_t clientIndex) {
    CollisionCircle* circle = nullptr;
    // The circle is made under the server's role, so it is registered there and replicated by the
    // construct calls.
    as(game.server(), [&] {
        PlayerObject* ship = game.playerOf(clientIndex, game.server())->ship.get();
        circle = new CollisionCircle();
        THEROLE->registerObject(circle);
        circle->attach(ship, Vector(), 0.0f, 18.0f);
        circle->setPrimary(true);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
    });
    // The loop waits only for the client copies; the server already holds the original.
    game.runUntil([&] {
        for (int32_t i = 0; i < game.clientCount(); ++i)
            if (!twin<CollisionCircle>(game.client(i), circle)) return false;
        return true;
    });
    std::vector<NetRole*> peers{game.server()};
    for (int32_t i = 0; i < game.clientCount(); ++i) peers.push_back(game.client(i));
    // Each peer's own controller gets a reference to that peer's copy, added under that peer's
    // role.
    for (NetRole* peer : peers) {
        CollisionCircle* c = twin<CollisionCircle>(peer, circle);
        as(peer, [&] { game.controller(peer)->playerCircles.addTail(new CircleReference(c)); });
    }
    return circle;
}

// The placement is set on the server; two frames carry it to the clients.
void placeShip(GameHarness& game, int32_t clientIndex, Vector where) {
    as(game.server(), [&] { game.playerOf(clientIndex, game.server())->ship->setPlacement(where); });
    game.run(2);
}

// THEROLE must already be the server: registration and the layer lookup both use the current role.
void launch(GameObject* item, const std::function<void()>& spawn) {
    // The item is registered before `spawn` runs, so the spawn call acts on a registered object.
    THEROLE->registerObject(item);
    spawn();
    QelBase::rpcNetConstruct(item);
    QelBase::rpcNetPostConstruct(item);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_DEBRIS), item);
}

// Callers note the log's size first and read only what was written after it.
std::string logOf() { return qeltest::engineLog(); }

}  // namespace flowtest
