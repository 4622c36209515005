// GameHarness: engine, clock and roles for a game in one process.
#include "GameHarness.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "BattleSupport.h"
#include "GameController.h"
#include "Global.h"
#include "ManualClock.h"
#include "MyRootObject.h"
#include "NetConnection.h"
#include "PlayerInfo.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "Renderable.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WaveTable.h"

namespace gametest {

// Lists each object the peer holds as its id and class name, sorted by id and then by name.
// Sorting makes two peers' lists comparable entry by entry, whatever order their object maps
// iterate in.
Census census(NetRole* role) {
    Census out;
    for (auto& e : role->objectMap) out.emplace_back(e.first, e.second->getClass()->name);
    std::sort(out.begin(), out.end());
    return out;
}

// Compares the shared prefix first, then the lengths. For example, with a = [(1,A),(2,B),(3,C)]
// and b = [(1,A),(2,B)] the prefix matches, and the length check reports "entry 2: 3 C vs
// (nothing)".
std::string firstDifference(const Census& a, const Census& b) {
    const size_t n = std::min(a.size(), b.size());
    // An index past the end of a list prints "(nothing)", so an object held by only one peer is
    // still shown against the other's gap.
    auto show = [](const Census& c, size_t i) {
        return i < c.size() ? std::to_string(c[i].first) + " " + wideToUtf8(c[i].second) : std::string("(nothing)");
    };
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return "entry " + std::to_string(i) + ": " + show(a, i) + " vs " + show(b, i);
    if (a.size() != b.size()) return "entry " + std::to_string(n) + ": " + show(a, n) + " vs " + show(b, n);
    return "";
}

// Only objects that are Renderable have a place. The class pointer is kept so that farthestApart
// compares only like with like.
Placements placements(NetRole* role) {
    Placements out;
    for (auto& e : role->objectMap)
        if (Renderable* r = dynamic_cast<Renderable*>(e.second)) out.push_back({e.first, r->getClass(), r->position});
    // Sorted by id alone, which farthestApart's single forward merge needs.
    std::sort(out.begin(), out.end(), [](const Placed& x, const Placed& y) { return x.id < y.id; });
    return out;
}

// frexp gives |x| = m * 2^e with m in [0.5, 1). A half float has 10 stored mantissa bits plus the
// hidden one, so neighbours in that binade lie 2^(e-11) apart. For example, 300 = 0.586 * 2^9
// gives 2^-2 = 0.25. For x = 0, frexp yields e = 0, which gives 2^-11.
float halfFloatStep(float x) {
    int32_t e = 0;
    std::frexp(std::fabs(x), &e);
    return std::ldexp(1.0f, e - 11);
}

// Merges the two id-sorted lists in one pass. Objects that only one side holds, or that carry
// different classes under the same id, are skipped. Only the largest distance strictly above the
// tolerance is reported, because worst starts at the tolerance.
std::string farthestApart(const Placements& a, const Placements& b, float tolerance) {
    float worst = tolerance;
    std::string out;
    // j only moves forward: every later id in a is larger, so entries of b already passed can
    // never match again.
    size_t j = 0;
    for (const Placed& p : a) {
        while (j < b.size() && b[j].id < p.id) ++j;
        // Once b is used up, no remaining object of a can have a partner.
        if (j == b.size()) break;
        if (b[j].id != p.id || b[j].cls != p.cls) continue;
        // The distance is the larger of the x and y gaps, not the Euclidean one. For example, gaps
        // of 0.1 and 0.3 give 0.3, which a tolerance of 0.25 reports.
        const float apart = std::max(std::fabs(p.position.x - b[j].position.x), std::fabs(p.position.y - b[j].position.y));
        if (apart > worst) {
            worst = apart;
            auto at = [](const Vector& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; };
            out = std::to_string(p.id) + " " + wideToUtf8(p.cls->name) + " at " + at(p.position) + " vs " +
                  at(b[j].position) + ", " + std::to_string(apart) + " apart";
        }
    }
    return out;
}

namespace {
// Under UDP the server and the clients bind to different loopback hosts. The emulated transport
// gives every role the same one.
const char* serverAddress(GameHarness::Transport t) { return t == GameHarness::UDP ? "127.0.0.2:0" : "127.0.0.1:0"; }
const char* clientAddress(GameHarness::Transport t) { return t == GameHarness::UDP ? "127.0.0.3:0" : "127.0.0.1:0"; }
}  // namespace

namespace {
// A wave that creates nothing: the default end test finds no enemy and ends it.
class EmptyWave : public Wave {
    QEL_DECLARE_CLASS()
public:
    void local_createWave() override {}
};
// A wave that creates nothing and never ends.
class OpenWave : public EmptyWave {
    QEL_DECLARE_CLASS()
public:
    bool isWaveOver() override { return false; }
};
}  // namespace
// Each test wave is registered with its parent class, Wave for the empty wave and the empty wave
// for the open one. The open wave therefore keeps the empty wave's creation and only replaces the
// end test.
QEL_IMPLEMENT_CLASS(EmptyWave, L"_7e5c0001", 0x7e5c0001, Wave::staticClass(), (qelFactory<EmptyWave, BasicLink>))
QEL_IMPLEMENT_CLASS(OpenWave, L"_7e5c0002", 0x7e5c0002, EmptyWave::staticClass(), (qelFactory<OpenWave, BasicLink>))

PlainWaves::PlainWaves(Kind kind) {
    // The wave class override lasts exactly as long as this object; the destructor puts null back.
    WaveTable::setWaveClassForTests(kind == END_AT_ONCE ? &EmptyWave::staticClass : &OpenWave::staticClass);
}
PlainWaves::~PlainWaves() { WaveTable::setWaveClassForTests(nullptr); }

GameHarness::GameHarness(int32_t players, Transport transport_, int32_t gameType_, ProfileAccess* profile,
                         int32_t maxConnections)
    : transport(transport_), gameType(gameType_) {
    // A test that set up an engine of its own (to share its HOME between games) keeps it.
    if (!theEngine) engine.reset(new qeltest::BareEngine());
    // Ships, shields, shots and effects draw with the game's art on every client.
    battletest::registerBattleResources();
    // The archive is registered with delayed loading forced on, and the engine's own setting is
    // restored right after, so only this registration sees the change.
    const bool delayed = theEngine->bEnableDelayedLoad;
    theEngine->bEnableDelayedLoad = true;
    art = std::make_unique<poultrytest::ArchiveResources>();
    theEngine->bEnableDelayedLoad = delayed;
    clock.reset(new qeltest::ManualClock());
    // The frame clock starts at 0 with the game clock, not where the engine's start left it in
    // wall time: steps of 1/64 from 0 are exact, from an odd start each frame's delta differs in
    // its last bits from run to run, and so do timers that sum them.
    theEngine->frameTimer.tickTime = theEngine->frameTimer.previousTickTime = 0.0;
    // The harness owns this network object and deletes it in its destructor, after every role is
    // gone.
    theEngine->network = new QelNetwork();
    RuntimeClassManager::getInstance()->buildClassArray();
    // The engine's generator (the first object id, the server's own rolls) starts at one seed, not
    // at the clock's: a game plays the same in every run, and a failure plays again.
    randomSeed = kEngineSeed;
    // The server is created and started before any client, because each client starts toward the
    // server connection's address.
    serverRole.reset(new GameServer(L"KR7Vindledemo", L"Host", gameType, maxConnections, nullptr, 4.22));
    // A null profile becomes a profile owned by the harness only when no application exists. With
    // an application present, the roles get null. profileInUse keeps the choice for clients added
    // later.
    if (!profile && !theApplication) {
        ownProfile = std::make_unique<ProfileAccess>();
        profile = ownProfile.get();
    }
    profileInUse = profile;
    serverRole->profile = profile;
    serverRole->connection = new NetConnection(NetAddress::parse(utf8ToWide(serverAddress(transport))));
    serverRole->ownsConnection = true;
    serverRole->start();
    // Cleared after start so that no role is current between the harness's calls. Work done as one
    // role sets THEROLE around itself, as frame and everyoneIn do.
    THEROLE = nullptr;
    // Names repeat after six players. Each client is waited for before the next joins, for up to 5
    // s of game time (320 frames at 1/64). A client the server refuses only costs that wait,
    // because the result of runUntil is ignored.
    static const wchar_t* const kNames[] = {L"Ann", L"Bob", L"Cid", L"Dee", L"Eve", L"Fay"};
    for (int32_t i = 0; i < players; ++i) {
        addClient(kNames[i % 6]);
        runUntil([&] { return everyoneIn(); }, 5.0);
    }
}

// THEROLE is cleared before and after the roles go, so no destructor runs with a stale role
// current. Clients go before the server, the network object after both, and the engine last.
// engine is empty when the test brought its own, so resetting it leaves that engine alone.
GameHarness::~GameHarness() {
    THEROLE = nullptr;
    clients.clear();
    serverRole.reset();
    THEROLE = nullptr;
    delete theEngine->network;
    theEngine->network = nullptr;
    clock.reset();
    art.reset();
    engine.reset();
}

GameClient* GameHarness::addClient(const std::wstring& name) {
    clients.emplace_back(new GameClient(L"KR7Vindledemo", name, gameType, nullptr, 4.22));
    GameClient* c = clients.back().get();
    c->profile = profileInUse;
    c->connection = new NetConnection(NetAddress::parse(utf8ToWide(clientAddress(transport))));
    c->ownsConnection = true;
    // The profile is set before start. The client is then started toward the address of the
    // server's own connection.
    c->start(serverRole->connection->address);
    THEROLE = nullptr;
    return c;
}

// The client pointer is taken before erasing, so its held input can be dropped and no entry in
// held outlives the deleted client.
void GameHarness::removeClient(int32_t i) {
    GameClient* c = client(i);
    held.erase(std::remove_if(held.begin(), held.end(), [&](const auto& h) { return h.first == c; }), held.end());
    // The client being removed is the current role while its destructor runs.
    THEROLE = c;
    clients.erase(clients.begin() + i);   // the role says goodbye to the server as it goes
    THEROLE = nullptr;
}

// A playback client gets neither a connection nor the profile. everyoneIn skips it by its game
// type.
GameClient* GameHarness::addPlayback(const std::string& path) {
    clients.emplace_back(new GameClient(L"KR7Vindledemo", L"Ann", NetHost::GAME_PLAYBACK, nullptr, 4.22));
    GameClient* c = clients.back().get();
    c->startPlayback(utf8ToWide(path));
    THEROLE = nullptr;
    return c;
}

// Moves the manual clock and the game time by one step. The server ticks first, then each client
// in index order. A paused server still lets time pass, so clients see the gap.
void GameHarness::frame() {
    clock->advance(step);
    gameTime += step;
    // Shifting current to previous makes the engine's frame delta exactly step. For example, with
    // step 1/64 the tick times 0.5 then 0.515625 differ by exactly 0.015625.
    theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
    theEngine->frameTimer.tickTime = gameTime;
    theEngine->frameCount += 1;
    if (serverRole && !serverPaused) {
        timespec before{}, after{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        serverRole->tick(gameTime, step);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        // tv_nsec may be smaller after than before across a second boundary; the negative
        // nanosecond term then offsets the extra second.
        serverCpuSeconds += static_cast<double>(after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) * 1e-9;
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        auto& c = clients[i];
        // A paused client neither receives held input nor ticks.
        if (pausedClients.count(static_cast<int32_t>(i))) continue;
        // Held input is written into the local player before the client's tick, so it goes out in
        // this frame's send.
        for (auto& h : held) {
            if (h.first != c.get()) continue;
            THEROLE = c.get();
            MyRootObject* r = dynamic_cast<MyRootObject*>(c->root);
            // Before the client has its player, nothing is written. A held key then stays pending
            // until the player exists.
            PlayerInfo* pi = r && r->playerInfoList ? r->findLocalPlayerInfo() : nullptr;
            if (pi) {
                pi->localTarget = h.second.target;
                pi->localPointer = h.second.target;
                // The flags are ORed in, so holding false never clears a press set elsewhere in
                // the same frame.
                pi->bFire |= h.second.fire;
                pi->bAltFire |= h.second.altFire;
                pi->bMissile |= h.second.missile;
                // A key is delivered once and then zeroed. For example, key 5 sets localKey = 5 in
                // this frame, and in the next frame localKey is left alone.
                if (h.second.key) pi->localKey = h.second.key;
                h.second.key = 0;
            }
            THEROLE = nullptr;
        }
        timespec before{}, after{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        c->tick(gameTime, step);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        clientCpuSeconds += static_cast<double>(after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) * 1e-9;
    }
    THEROLE = nullptr;
}

void GameHarness::run(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) frame();
}

void GameHarness::runFor(double seconds) {
    // Subtracting half a step stops a sum of inexact steps from landing just below the end and
    // adding one more frame. For example, runFor(2.0) at 1/64 runs 128 frames.
    const double end = gameTime + seconds - step / 2;
    while (gameTime < end) frame();
}

// done() is checked before every frame, so a condition that already holds costs no frame. After
// the time runs out it is checked once more.
bool GameHarness::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = gameTime + maxSeconds;
    while (gameTime < end) {
        if (done()) return true;
        frame();
    }
    return done();
}

// Needs the server's root. Then, for each non-playback client: exactly one connection, its own
// root, its player known to the server, and its player in its own copy of the root.
bool GameHarness::everyoneIn() const {
    MyRootObject* r = root(serverRole.get());
    if (!r) return false;
    for (auto& c : clients) {
        if (c->gameType == NetHost::GAME_PLAYBACK) continue;
        if (c->countConnections() != 1 || !c->root) return false;
        if (!r->findPlayerInfo(c->hostUID)) return false;
        // The client's own root is searched with that client as the current role, even though this
        // method is const.
        THEROLE = c.get();
        MyRootObject* cr = dynamic_cast<MyRootObject*>(c->root);
        const bool has = cr && cr->playerInfoList && cr->findPlayerInfo(c->hostUID) != nullptr;
        THEROLE = nullptr;
        if (!has) return false;
    }
    return true;
}

// At most one entry per client: holding again replaces the earlier input.
void GameHarness::holdInput(int32_t clientIndex, const HeldInput& input) {
    GameClient* c = client(clientIndex);
    for (auto& h : held)
        if (h.first == c) {
            h.second = input;
            return;
        }
    held.emplace_back(c, input);
}

// Null for a null role, or for a root that is not a MyRootObject.
MyRootObject* GameHarness::root(NetRole* role) const { return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr; }

GameController* GameHarness::controller(NetRole* role) const {
    MyRootObject* r = root(role);
    return r ? r->gameController : nullptr;
}

// The client's hostUID is looked up among the peer's players. client() uses at(), so a bad index
// throws.
PlayerInfo* GameHarness::playerOf(int32_t clientIndex, NetRole* peer) const {
    MyRootObject* r = root(peer);
    return r ? r->findPlayerInfo(client(clientIndex)->hostUID) : nullptr;
}

// The server must already have its root and controller, which takes frames after construction. The
// wave index is sent before the state changes to preparation.
void GameHarness::startWave(int32_t index) {
    THEROLE = serverRole.get();
    GameController* gc = controller(serverRole.get());
    gc->sendSetWave(index);
    QelBase::rpcSetState(gc, GameController::STATE_PREPAREWAVE, 0.0);
    THEROLE = nullptr;
}

}  // namespace gametest
