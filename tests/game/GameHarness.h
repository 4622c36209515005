// GameHarness: a whole game in one process for the game's tests: the game's server and client
// roles over the emulated local host or over real UDP on loopback, a fixed frame step on a clock
// the harness drives, players' inputs held like a finger on the keys, and the census of what each
// peer holds. Later game tests build on it; keep its interface small.
//
//   GameHarness game(1);                  // solo: server + one client, connected
//   game.runFor(2.0);                     // frames of kStep until 2 s have passed
//   EXPECT_EQ(census(game.server()), census(game.client()));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameClient.h"
#include "GameServer.h"
#include "NetRole.h"
#include "ProfileAccess.h"
#include "RuntimeClass.h"
#include "Vector.h"

class GameController;
class MyRootObject;
class PlayerInfo;

namespace poultrytest {
class ArchiveResources;
}

namespace qeltest {
class BareEngine;
class ManualClock;
}

namespace gametest {

// (object id, class name) of every object a peer holds, sorted by id.
using Census = std::vector<std::pair<int32_t, std::wstring>>;
Census census(NetRole* role);
// "" when equal, else the first entry where the two differ.
std::string firstDifference(const Census& a, const Census& b);

// Where each drawable object of a peer is, sorted by id.
struct Placed {
    int32_t id;
    RuntimeClass* cls;
    Vector position;
};
using Placements = std::vector<Placed>;
Placements placements(NetRole* role);
// "" when every object that both peers hold lies within tolerance (in x and y) of its place on the
// other, else the object farthest apart with both places.
std::string farthestApart(const Placements& a, const Placements& b, float tolerance);
// The distance between neighbouring half floats about x: what the wire's 16-bit float, which cuts
// the lower bits away, may take off a number of that size (0.25 between 256 and 512).
float halfFloatStep(float x);

// What a player's client reports, held from one frame to the next until changed.
struct HeldInput {
    Vector target;
    bool fire = false;
    bool altFire = false;
    bool missile = false;
    int32_t key = 0;     // reported once, on the next send
};

// While one lives, every wave of a game is an empty wave: one that ends at once (for tests of the
// game's flow, saves and recordings that must not wait for real enemies to die) or one that never
// ends (for tests of ships and guns in a quiet playfield).
struct PlainWaves {
    enum Kind { END_AT_ONCE, NEVER_END };
    explicit PlainWaves(Kind kind = END_AT_ONCE);
    ~PlainWaves();
    PlainWaves(const PlainWaves&) = delete;
    PlainWaves& operator=(const PlainWaves&) = delete;
};

class GameHarness {
public:
    static constexpr double kStep = 1.0 / 64.0;
    static constexpr uint32_t kEngineSeed = 0x5eed;
    enum Transport { EMULATED, UDP };

    // A server and `players` clients of the game type, joined (at most the server's limit join).
    // The profile (not owned) is the server's and its clients'; null gives a fresh one of the
    // harness's own outside an application (no game of an earlier test leaves its saved progress
    // or statistics to the next in the same process), else the current one. The harness makes its
    // own bare engine unless one exists.
    explicit GameHarness(int32_t players = 1, Transport transport = EMULATED, int32_t gameType = NetRole::GAME_LOCAL,
                         ProfileAccess* profile = nullptr, int32_t maxConnections = 4);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    GameServer* server() const { return serverRole.get(); }
    GameClient* client(int32_t i = 0) const { return clients.at(static_cast<size_t>(i)).get(); }
    int32_t clientCount() const { return static_cast<int32_t>(clients.size()); }

    // A new client that asks to join; the caller runs frames until it is in (or refused).
    GameClient* addClient(const std::wstring& name);
    // The client says goodbye and is deleted.
    void removeClient(int32_t i);
    // A client role that plays the recording back (no network).
    GameClient* addPlayback(const std::string& path);

    void frame();
    void run(int32_t frames);
    void runFor(double seconds);
    // Frames until done() holds, at most maxSeconds of game time; true when it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 10.0);
    // Every client connected with its player on the server and its copy of the root.
    bool everyoneIn() const;

    // The input the client's local player reports from now on.
    void holdInput(int32_t clientIndex, const HeldInput& input);

    MyRootObject* root(NetRole* role) const;
    GameController* controller(NetRole* role) const;
    // The player of the client as the given peer holds it.
    PlayerInfo* playerOf(int32_t clientIndex, NetRole* peer) const;
    // Sets the wave and starts its preparation on the server.
    void startWave(int32_t index);

    double gameTime = 0.0;
    // The length of a frame: kStep unless a test plays at another frame rate.
    double step = kStep;
    // While set the server misses its frames (the clients run alone).
    bool serverPaused = false;
    // The clients (by index) that miss their frames while listed: what the server sends them
    // meanwhile waits, and arrives all at once when they run again, as on a slow machine.
    std::set<int32_t> pausedClients;
    // CPU seconds this thread spent in the server's ticks so far (benchmarks read it).
    double serverCpuSeconds = 0.0;
    // The same for the clients' ticks, all clients together.
    double clientCpuSeconds = 0.0;

private:
    std::unique_ptr<qeltest::BareEngine> engine;
    // Every picture and sound of the archive, registered for this game's lifetime (sounds are
    // checked, not decoded): real waves create real enemies, which look their art up.
    std::unique_ptr<poultrytest::ArchiveResources> art;
    std::unique_ptr<qeltest::ManualClock> clock;
    std::unique_ptr<ProfileAccess> ownProfile;
    ProfileAccess* profileInUse = nullptr;
    std::unique_ptr<GameServer> serverRole;
    std::vector<std::unique_ptr<GameClient>> clients;
    std::vector<std::pair<GameClient*, HeldInput>> held;
    Transport transport;
    int32_t gameType;
};

}  // namespace gametest
