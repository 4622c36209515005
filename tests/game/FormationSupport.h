// Helpers of the formation wave tests: a wave class played at an index, a peer's objects of one
// class in creation order, a group's members wherever they are (parked, out or in a shell's
// keeping), and kills and waits as a player would cause them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Enemy.h"
#include "EnemyGroup.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NetRole.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "QelBase.h"
#include "RuntimeClass.h"
#include "WaveTable.h"
#include "WavesSupport.h"

namespace formationtest {

// Wave 32 plays variant 2: with every index turned to one class, it shows that class's branch
// for variants other than 0 and 1.
constexpr int32_t kVariantTwoAt = 32;

// Out of the way of most flights: the bottom left corner; within the rings: the safe centre.
const Vector kCorner(-380.0f, -228.0f, 0.0f);
const Vector kCentre(0.0f, 0.0f, 0.0f);

// A chicken bobs with its flapping, up to 4 units either way along its body.
constexpr float kBob = 4.5f;

// Starts the wave with the ship held at the place and runs until the frame in which the server
// creates its formation; that frame's game time, or a negative time when it never comes.
double createWaveNow(gametest::GameHarness& game, int32_t index, Vector shipAt = kCorner);
void runUntilTime(gametest::GameHarness& game, double time);
// The server's playfield half extents.
void halves(gametest::GameHarness& game, float& hw, float& hh);

// The server's objects of the kind (or derived) in the layer, in layer order.
template <class T>
std::vector<T*> serverLayer(gametest::GameHarness& game, GameController::Layer layer) {
    std::vector<T*> out;
    for (QelBase* o : gametest::layerContents(game, game.server(), layer))
        if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

// The members a group holds: released ones (its live children) first, then the parked ones, each
// in queue order.
std::vector<Enemy*> membersOf(QelBase* group, QelBase* waiting);
std::vector<Enemy*> membersOf(GroupDelay* g);
std::vector<Enemy*> membersOf(GroupFirstN* g);

// The peer holds the enemy under the id, alive and not on its way out.
bool alive(NetRole* peer, int32_t id);
// The enemy drops nothing when it dies.
void noDrops(Enemy* e);

// A member waiting in its group's queue.
inline bool parked(const Enemy* e) { return e->group.get() && static_cast<const QelBase*>(e->owner) != e->group.get(); }

// Every live essential enemy (not a group) out of its group dies, killed by the first player's ship; those for
// which spare holds are left alone. The count killed.
template <class Spare>
int32_t killAwake(gametest::GameHarness& game, Spare spare) {
    GameObject* ship = game.playerOf(0, game.server())->ship.get();
    std::vector<Enemy*> victims;
    for (auto& e : game.server()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        // (a group is no target, nor a member still parked in its group's queue, awake as it may be
        // once its group is out: a player shoots members in play)
        if (!enemy || dynamic_cast<EnemyGroup*>(enemy) || !enemy->bEssential || !enemy->bStatistics || enemy->bDormant ||
            enemy->isDead() || enemy->bMarkedForDeletion || parked(enemy) || spare(enemy))
            continue;
        victims.push_back(enemy);
    }
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    for (Enemy* v : victims) v->die(ship);
    THEROLE = saved;
    return static_cast<int32_t>(victims.size());
}

// Every optional block out in play dies, shot by the first player.
void shootBlocks(gametest::GameHarness& game);

// Out of its group's queue and placed by its navigator (a parked member waits, unplaced, in the
// queue of its group; a member of a group that is itself released may already be awake there).
bool released(Enemy* e);

// A member's life on the server, frame by frame while it is out of its group and alive.
struct Flight {
    double released = -1.0;
    double gone = -1.0;
    Vector first, last;
    Vector stop;            // where it stood still longest
    bool stopped = false;
    int32_t stillFrames = 0, longestStill = 0;
    float lowY = 1e9f, highY = -1e9f;
    bool died = false;
};

class FlightLog {
public:
    explicit FlightLog(RuntimeClass* kind) : kind(kind) {}
    void sample(gametest::GameHarness& game);
    std::vector<std::pair<int32_t, Flight>> inReleaseOrder() const;
    std::map<int32_t, Flight> flights;

private:
    RuntimeClass* kind;
};

// While it lives every index plays the class (none: the game's own sequence).
struct FormationClassAt {
    explicit FormationClassAt(RuntimeClass* (*waveClass)()) { WaveTable::setWaveClassForTests(waveClass); }
    ~FormationClassAt() { WaveTable::setWaveClassForTests(nullptr); }
    FormationClassAt(const FormationClassAt&) = delete;
    FormationClassAt& operator=(const FormationClassAt&) = delete;
};

// A wave at an index (under its class when given) and the objects of each class it must create,
// parked and held ones included, at its playfield scale.
struct ClassCount {
    RuntimeClass* (*cls)();
    int32_t n;
};
struct MembersCase {
    const char* wave;
    int32_t index;
    RuntimeClass* (*waveClass)();
    float scale;
    std::vector<ClassCount> counts;
};
// The wave creates exactly those counts; the client holds the same; both play at the scale.
void expectMembersByClass(const MembersCase& c);

// The peers' first difference in what they hold, given a few frames to agree (what the server did
// reaches a client a frame or two later); "" when they do.
std::string censusDifference(gametest::GameHarness& game, int32_t client = 0);
// The wave at the index plays until it ends; every second every client must hold what the server
// holds. Every `killEvery` seconds the first player shoots what is out (the optional blocks too
// when asked, so that waves which would keep their blocks end).
void expectPeersAgreeEverySecond(int32_t index, gametest::GameHarness::Transport transport, int32_t players,
                                 int32_t killEvery, bool blocksToo);
// A solo game set to the index before its first wave walks the controller's own states to the
// wave's class and variant on both peers; the log names the class and no stand-in wave speaks.
void expectSoloGameReaches(int32_t index, const wchar_t* cls, int32_t variant);


// A wave of the game's sequence, or a class played at an index.
struct FormationWave {
    const char* name;
    int32_t index;
    RuntimeClass* (*waveClass)() = nullptr;
};

// The peer's objects of exactly the class, not marked for deletion, by id (creation order).
template <class T>
std::vector<T*> objectsOf(NetRole* peer) {
    std::vector<T*> out;
    for (auto& e : peer->objectMap)
        if (e.second && e.second->getClass() == T::staticClass() && !e.second->bMarkedForDeletion)
            out.push_back(static_cast<T*>(e.second));
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->objectUID < b->objectUID; });
    return out;
}

// The enemies whose group is the group, parked or out, by id.
std::vector<Enemy*> membersOf(NetRole* peer, const EnemyGroup* group);
// Enemies of the class that are out of their groups and shells and not gone.
int32_t awakeOf(NetRole* peer, RuntimeClass* kind);

// The first player's ship waits in the bottom left corner, out of the formations' way.
void holdShipInCorner(gametest::GameHarness& game);
// Plays the wave (under its class when it has one) with the ship in the corner; true once it plays.
bool playFormation(gametest::GameHarness& game, const FormationWave& wave);
// The enemy dies on the server, shot by the first player.
void shootDown(gametest::GameHarness& game, Enemy* enemy);

}  // namespace formationtest
