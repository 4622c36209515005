// EnemySupport: the recording enemy and the builders of enemies and groups on the server.
#include "EnemySupport.h"

#include "CollisionCircle.h"
#include "GameController.h"
#include "GameServer.h"
#include "QelNetwork.h"

namespace gametest {

// Registers RecordingEnemy as a class whose base is Enemy, with a factory built on BasicLink, so
// that a peer can create it from its class when the server sends a construction.
QEL_IMPLEMENT_CLASS(RecordingEnemy, L"_7e5e1001", 0x7e5e1001, Enemy::staticClass(),
                    (qelFactory<RecordingEnemy, BasicLink>))

void RecordingEnemy::local_construct() {
    // The base construction runs first. The circle is then built and attached to an enemy that is
    // already set up.
    Enemy::local_construct();
    // Every peer makes the circle itself, in the same order, so it has the same id everywhere.
    CollisionCircle* c = new CollisionCircle();
    THEROLE->registerObject(c);
    // One circle with no offset and radius 20. hit() relies on it being the first child in
    // collisionCircles.
    c->attach(this, Vector(0, 0, 0), 0.0f, 20.0f);
    QelBase::rpcNetConstruct(c);
    QelBase::rpcNetPostConstruct(c);
}
namespace {
// One recorded reaction, tagged with the object id and whether it ran on the server. Ids alone
// cannot tell the peers apart.
struct JournalEntry {
    int32_t id;
    bool bServer;
    std::string event;
};
std::vector<JournalEntry>& journal() {
    // A function-local static, so it outlives every enemy and every harness. Only clearJournal
    // empties it, and ids restart with each game, so a test that skips clearing can match stale
    // entries.
    static std::vector<JournalEntry> entries;
    return entries;
}
}  // namespace

void RecordingEnemy::record(const std::string& event) {
    events.push_back(event);
    // With THEROLE null or not a server, bServer is false, so such events count as client events.
    journal().push_back({objectUID, THEROLE && THEROLE->isServer(), event});
}
// Returns the events of that id on that side in recording order. The result is empty when there
// are none.
std::vector<std::string> RecordingEnemy::journalOf(int32_t id, bool bServer) {
    std::vector<std::string> out;
    for (const JournalEntry& e : journal())
        if (e.id == id && e.bServer == bServer) out.push_back(e.event);
    return out;
}
void RecordingEnemy::clearJournal() { journal().clear(); }

void RecordingEnemy::local_onDamageTaken(GameObject*, bool bKilled, Vector, float) {
    record(bKilled ? "killing damage" : "damage");
}
void RecordingEnemy::local_onZeroDamageTaken(GameObject*, Vector, float) { record("zero"); }
void RecordingEnemy::local_onDeath(GameObject* killer) {
    // Recorded before the base runs, so "death" follows "killing damage" and comes before anything
    // the base's death handling triggers.
    record("death");
    Enemy::local_onDeath(killer);
}
void RecordingEnemy::local_onDismiss() { record("dismiss"); }
void RecordingEnemy::local_attack(int32_t kind, Vector, float) { record("attack " + std::to_string(kind)); }

RecordingEnemy* spawnEnemy(GameHarness& game, Vector where, int32_t hitPoints, EnemyGroup* group) {
    GameServer* server = game.server();
    // THEROLE stays the server for every step, in this order: register, construct, net construct,
    // post-construct, attach, then placement and hit points. It is cleared before returning.
    THEROLE = server;
    RecordingEnemy* e = new RecordingEnemy();
    server->registerObject(e);
    e->construct();
    QelBase::rpcNetConstruct(e);
    QelBase::rpcNetPostConstruct(e);
    // A grouped enemy goes into the group's membership instead of the enemy layer.
    if (group) group->sendAddMember(e);
    else QelBase::rpcAddChild(game.controller(server)->layer(GameController::LAYER_ENEMIES), e);
    e->setPlacement(where);
    // A statistics value of -1 counts all of the hit points into the wave total, as the statistics
    // test in EnemyTest expects (40 for 40).
    e->setHitPoints(hitPoints, -1);
    THEROLE = nullptr;
    return e;
}

EnemyGroup* spawnGroup(GameHarness& game) {
    GameServer* server = game.server();
    THEROLE = server;
    EnemyGroup* g = new EnemyGroup();
    server->registerObject(g);
    g->construct();
    QelBase::rpcNetConstruct(g);
    QelBase::rpcNetPostConstruct(g);
    QelBase::rpcAddChild(game.controller(server)->layer(GameController::LAYER_ENEMIES), g);
    g->setPlacement(Vector(0, 0, 0));
    THEROLE = nullptr;
    return g;
}

void hit(GameHarness& game, Enemy* enemy, GameObject* source, int32_t amount, uint32_t bits) {
    THEROLE = game.server();
    // Takes the first child as the circle. For a RecordingEnemy that is the one made in
    // local_construct. The damage lands at the enemy's position at depth 0.
    auto* circle = static_cast<CollisionCircle*>(enemy->collisionCircles.firstChild);
    circle->sendDamage(source, amount, bits, enemy->position, 0.0f);
    THEROLE = nullptr;
}

}  // namespace gametest
