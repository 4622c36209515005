// ShipSupport: helpers of the ship's tests.
#include "ShipSupport.h"

#include "CollisionCircle.h"
#include "ContextHud.h"
#include "GameController.h"
#include "GameObject.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "Satellite.h"
#include "SatelliteDock.h"
#if __has_include("MessageLines.h")
#include "MessageLines.h"
#endif

namespace {

// Counts itself as a required enemy every frame, so a wave never ends while it lives.
class RequiredDummy : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void tick(double total, double dt) override {
        GameObject::tick(total, dt);
        // When no controller is found the tick adds nothing, so the dummy holds a wave open only
        // where a controller exists.
        if (GameController* gc = GameController::find()) gc->essentialCount += 1;
    }
};
QEL_IMPLEMENT_CLASS(RequiredDummy, L"_7e5a1801", 0x7e5a1801, GameObject::staticClass(),
                    (qelFactory<RequiredDummy, BasicLink>))

// A satellite of dock kind 1 from its construction on, as every satellite gun is.
class FittingSatellite : public Satellite {
    QEL_DECLARE_CLASS()
public:
    // The kind is set in the constructor, so it is already 1 before dropSatellite registers the
    // object and sends its network construction.
    FittingSatellite() { kind = 1; }
};
QEL_IMPLEMENT_CLASS(FittingSatellite, L"_7e5a1802", 0x7e5a1802, Satellite::staticClass(),
                    (qelFactory<FittingSatellite, BasicLink>))

// The HUD keeps its last message per messenger, either as plain texts or in its message lines.
template <class Hud>
auto lastMessage(Hud* hud, int32_t messenger, int) -> decltype(hud->messages[messenger], UString()) {
    return hud->messages[messenger];
}
// The callers pass 0, an int, so the overload above wins whenever its decltype compiles; this long
// overload serves only HUDs without a messages member.
template <class Hud>
UString lastMessage(Hud* hud, int32_t messenger, long) {
    auto* lines = hud->getMessenger(messenger);
    // A messenger without lines gives an empty text.
    return lines ? lines->text : UString();
}

template <class Stats>
auto livesLostIn(const Stats& stats, int) -> decltype(stats.livesLost, int32_t()) {
    return stats.livesLost;
}
// Picked the same way as lastMessage: the int overload when stats has livesLost, this one
// otherwise.
template <class Stats>
int32_t livesLostIn(const Stats&, long) {
    return -1;
}

}  // namespace

namespace gametest {

int32_t livesLostOf(GameHarness& game, NetRole* peer) {
    GameController* gc = game.controller(peer);
    // A peer without a controller also gives -1.
    return gc ? livesLostIn(gc->waveStats, 0) : -1;
}

UString hudMessage(GameHarness& game, NetRole* peer, int32_t messenger) {
    GameController* gc = game.controller(peer);
    // Empty when the peer has no controller or its controller has no HUD.
    return gc && gc->hud ? lastMessage(gc->hud, messenger, 0) : UString();
}

PlayerObject* shipOf(GameHarness& game, int32_t clientIndex, NetRole* peer) {
    PlayerInfo* p = game.playerOf(clientIndex, peer);
    // Null when the peer holds no player for that index.
    return p ? p->ship.get() : nullptr;
}

std::vector<NetRole*> peers(GameHarness& game) {
    std::vector<NetRole*> out{game.server()};
    for (int32_t i = 0; i < game.clientCount(); ++i) out.push_back(game.client(i));
    return out;
}

bool flyExposed(GameHarness& game, int32_t clientIndex) {
    auto exposed = [&] {
        PlayerObject* ship = shipOf(game, clientIndex, game.server());
        return ship && ship->state == PlayerObject::STATE_FLYING && !ship->hasShield();
    };
    if (!game.runUntil(exposed, 10.0)) return false;
    // The state is checked again after the extra 0.1 s, because the ship may have changed within
    // it.
    game.runFor(0.1);
    return exposed();
}

int32_t hitShip(GameHarness& game, int32_t clientIndex, int32_t amount) {
    PlayerObject* ship = shipOf(game, clientIndex, game.server());
    THEROLE = game.server();
    CollisionCircle* circle = ship->findFlaggedCircle();
    const int32_t stateBefore = ship->state;
    circle->sendDamage(nullptr, amount, 1, ship->position, 0.0f);
    THEROLE = nullptr;
    // The result is the amount only when the server ship's state changed: a hit of 5 that leaves
    // the state as it was returns 0.
    return ship->state != stateBefore ? amount : 0;
}

bool keepPlaying(GameHarness& game) {
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    RequiredDummy* dummy = new RequiredDummy();
    game.server()->registerObject(dummy);
    QelBase::rpcNetConstruct(dummy);
    QelBase::rpcNetPostConstruct(dummy);
    // The dummy is in the enemies layer before the wave starts.
    QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIES), dummy);
    THEROLE = nullptr;
    game.startWave(0);
    return game.runUntil([&] { return gc->state == GameController::STATE_PLAYING; }, 10.0);
}

Satellite* dropSatellite(GameHarness& game, Vector where) {
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    // A FittingSatellite, so its kind is already 1.
    Satellite* s = new FittingSatellite();
    game.server()->registerObject(s);
    QelBase::rpcNetConstruct(s);
    QelBase::rpcNetPostConstruct(s);
    QelBase::rpcAddChild(gc->layer(GameController::LAYER_BOSSFRONT), s);
    // The placement is set after the satellite has been added to the layer.
    s->setPlacement(where);
    THEROLE = nullptr;
    return s;
}

Satellite* dropMade(GameHarness& game, Satellite* made, Vector where) {
    THEROLE = game.server();
    game.server()->registerObject(made);
    // construct runs on the server before the network construction calls.
    made->construct(where, 0.0f);
    QelBase::rpcNetConstruct(made);
    QelBase::rpcNetPostConstruct(made);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_BOSSFRONT), made);
    THEROLE = nullptr;
    return made;
}

void holdAt(GameHarness& game, Satellite* satellite, Vector where, Vector speed) {
    // Once more after a frame, for the clients that had not received the satellite yet.
    for (int32_t pass = 0; pass < 2; ++pass) {
        // The second pass runs after one frame, reaching the copies that the clients lacked in the
        // first pass.
        if (pass == 1) game.run(1);
        for (NetRole* peer : peers(game)) {
            Satellite* copy = dynamic_cast<Satellite*>(peer->findObject(satellite->objectUID));
            // Peers without a copy are skipped, and so is a copy whose dock is set, so a docked
            // satellite is never moved here.
            if (!copy || copy->dock) continue;
            copy->position = where;
            copy->velocity = speed;
            copy->updateVisuals();
        }
    }
}

Satellite* dockMade(GameHarness& game, int32_t clientIndex, int32_t dockIndex, Satellite* made) {
    // at() throws when dockIndex is past the ship's docks.
    SatelliteDock* dock = docksOf(game, clientIndex, game.server()).at(static_cast<size_t>(dockIndex));
    dropMade(game, made, dock->position);
    holdAt(game, made, dock->position, Vector());
    // Only the server copy is watched: it must hold the very dock object taken from the server's
    // ship.
    const bool docked = game.runUntil([&] { return made->dock.get() == dock; }, 1.0);
    // This frame runs whether or not the satellite docked, so the clients catch up before the
    // result is returned.
    game.run(1);
    return docked ? made : nullptr;
}

void giveDocksSkins(GameHarness& game, int32_t clientIndex, float side) {
    for (NetRole* peer : peers(game)) {
        for (SatelliteDock* d : docksOf(game, clientIndex, peer)) {
            Quad* skin = new Quad();
            skin->setSize(side, side);
            d->pSkin = skin;
            // The flag marks the new Quad as the dock's own.
            d->bOwnsSkin = true;
            d->texture = nullptr;   // the test's square stays, whatever the art
            d->updateVisuals();
        }
    }
}

std::vector<SatelliteDock*> docksOf(GameHarness& game, int32_t clientIndex, NetRole* peer) {
    std::vector<SatelliteDock*> out;
    PlayerObject* ship = shipOf(game, clientIndex, peer);
    if (!ship || !ship->docks) return out;
    // Each child of the docks holder is cast to SatelliteDock without a check; order follows the
    // child links from firstChild.
    for (BasicLink* l = ship->docks->firstChild; l; l = l->next) out.push_back(static_cast<SatelliteDock*>(l));
    return out;
}

}  // namespace gametest
