// The poultry tests' world: a bare engine with every picture, sound and sound group of the
// loader's table registered from the data archive, a game of server and clients on it, and the
// controller held still (no wave, no state machine) at a chosen planet and wave, so that a test
// alone decides which enemies exist. Helpers make enemies the way the waves do and find a
// server object's copy on a client.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GameHarness.h"
#include "NetRole.h"
#include "QelNetwork.h"
#include "TestSupport.h"

class Enemy;
class GameController;
class QelBase;

namespace poultrytest {

// Every resource of the loader's table that the game objects look up by name, read from the
// archive beside the test program; removed and deleted again on destruction.
class ArchiveResources {
public:
    ArchiveResources();
    ~ArchiveResources();
    ArchiveResources(const ArchiveResources&) = delete;
    ArchiveResources& operator=(const ArchiveResources&) = delete;

private:
    void add(const UString& name, QelBase* resource);
    std::vector<UString> names;
    std::vector<QelBase*> owned;
};

// Sets THEROLE for a scope and restores the one before.
class AsRole {
public:
    explicit AsRole(NetRole* role) : saved(THEROLE) { THEROLE = role; }
    ~AsRole() { THEROLE = saved; }
    AsRole(const AsRole&) = delete;
    AsRole& operator=(const AsRole&) = delete;

private:
    NetRole* saved;
};

class PoultryWorld {
public:
    explicit PoultryWorld(int32_t players = 1, int32_t planet = 0, int32_t waveInPlanet = 0);
    ~PoultryWorld();

    gametest::GameHarness& game() { return *harness; }
    NetRole* server() const { return harness->server(); }
    NetRole* client(int32_t i = 0) const { return harness->client(i); }
    std::vector<NetRole*> peers() const;
    GameController* controller(NetRole* peer) const { return harness->controller(peer); }

    // Planet, wave in planet and the game's progress on every peer; the state machine stops.
    void setWave(int32_t planet, int32_t waveInPlanet);
    // Registers a new object on the server (THEROLE set meanwhile) and returns it.
    template <class T>
    T* make() {
        AsRole as(server());
        T* o = new T();
        server()->registerObject(o);
        return o;
    }
    // rpcNetConstruct, rpcNetPostConstruct and, when a parent is given, rpcAddChild on the server.
    void finish(QelBase* object, QelBase* parent);
    // The enemy layer of the server's controller.
    QelBase* enemyLayer() const;
    // The object of the same id on another peer (null when it has none).
    template <class T>
    static T* twin(const T* object, NetRole* peer) {
        if (!object) return nullptr;
        const auto found = peer->objectMap.find(object->objectUID);
        return found == peer->objectMap.end() ? nullptr : dynamic_cast<T*>(found->second);
    }
    // Puts an enemy at a point on every peer (a jump of its navigator) and links it into a parent.
    void place(Enemy* serverEnemy, float x, float y, QelBase* parent);
    // Replaces a registered texture by a blank one of `frames` skins (w x h each) for this world.
    void replaceTexture(const UString& name, int32_t frames, int32_t w, int32_t h);
    // Objects of a class the peer holds.
    static int32_t countOf(NetRole* peer, RuntimeClass* kind);
    // Kills an enemy on every peer, as the server would (killer may be null).
    void kill(Enemy* serverEnemy, QelBase* killer = nullptr);
    // "" when every peer holds the same objects.
    std::string censusDifference() const;

private:
    qeltest::BareEngine engine;
    std::unique_ptr<ArchiveResources> resources;
    std::unique_ptr<gametest::GameHarness> harness;
    std::vector<std::unique_ptr<QelBase>> replacements;
};

}  // namespace poultrytest
