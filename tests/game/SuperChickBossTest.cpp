// The first planet's boss: its hit points and damage, where each state of its cycle leads and
// what each attack leaves on every peer, its death, and calls from a peer that name an attack or
// a state the boss does not have.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BossSuperChickA.h"
#include "BulletBolt1C.h"
#include "BulletTaperRings.h"
#include "Collectible.h"
#include "EffectRing.h"
#include "EffectWarningBeam.h"
#include "EffectWarningCone.h"
#include "Egg.h"
#include "EnemySupport.h"
#include "GameController.h"
#include "Logger.h"
#include "NavMotionLissajous.h"
#include "Navigator.h"
#include "ObstacleSupport.h"
#include "Packet.h"
#include "PoultrySupport.h"
#include "Qel.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "TextUtils.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace superchicktest {

using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// The boss made as the boss wave makes it, then held at a point in the given state (its entry
// flight dropped), on every peer.
BossSuperChickA* bossAt(PoultryWorld& w, float x, float y, int32_t state) {
    // The boss is constructed while the server is the acting role and is then finished into the
    // enemy layer; only after that are its motions dropped, its position set and its state
    // changed, so all of these act on an object already in the enemy layer.
    BossSuperChickA* boss = w.make<BossSuperChickA>();
    {
        AsRole as(w.server());
        boss->construct();
    }
    w.finish(boss, w.enemyLayer());
    {
        AsRole as(w.server());
        // Clearing the motions first drops the entry flight that construction queued, so nothing
        // pulls the boss away from the point the jump sets.
        boss->navigator->clearMotions();
        boss->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, 0.0f);
        // The boss is parked in transit first: the two frames below let it reach every peer at its
        // point before the requested state begins.
        QelBase::rpcSetState(boss, BossSuperChickA::STATE_TRANSIT, 0.0);
    }
    w.game().run(2);   // there on every peer before the state begins
    {
        AsRole as(w.server());
        // Set through the RPC as the server. The returned pointer is the server's object, and the
        // tests find the client's copy with twin.
        QelBase::rpcSetState(boss, state, 0.0);
    }
    return boss;
}

// The engine's log stream is flushed before the file is read, so refusal lines written a moment
// earlier are in the text; the whole log file is searched.
std::string logText() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

// Every object of the class a peer held at any frame while the game ran for the time.
template <class T>
std::set<int32_t> seenWhile(PoultryWorld& w, NetRole* peer, double seconds) {
    // Ids are gathered after each frame, about seconds / kStep frames in all; an object created
    // and removed within a single frame is never seen.
    std::set<int32_t> seen;
    for (double t = 0.0; t < seconds; t += gametest::GameHarness::kStep) {
        w.game().frame();
        for (T* o : obstacletest::allOf<T>(peer)) seen.insert(o->objectUID);
    }
    return seen;
}

// One 1000-point shot loses less with more difficulty or players, and kind 0x04 loses more than
// 0x40. For example, one player at difficulty 0 loses 1000 or 1250, and four players at difficulty
// 2 with kind 0x40 lose 175.
TEST(SuperChickBoss, HitPointsAndDamagePerShotByKindDifficultyAndPlayers) {
    struct Case {
        int32_t players, difficulty;
        uint32_t bits;
        int32_t lost;   // of a 1000-point shot
    };
    const Case cases[] = {
        {1, 0, 0x40, 1000}, {1, 0, 0x04, 1250}, {1, 2, 0x40, 333}, {1, 2, 0x04, 416},
        {4, 0, 0x40, 526},  {4, 0, 0x04, 657},  {4, 1, 0x04, 328}, {4, 2, 0x40, 175},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.players) + " players, difficulty " + std::to_string(c.difficulty) +
                                 ", kind " + std::to_string(c.bits);
        PoultryWorld w(c.players);
        // Difficulty is set on every peer's controller before the boss is made, so server and
        // client start from the same numbers.
        for (NetRole* peer : w.peers()) w.controller(peer)->difficulty = c.difficulty;
        BossSuperChickA* boss = bossAt(w, 0.0f, 100.0f, BossSuperChickA::STATE_ENTRY);
        w.game().run(2);
        BossSuperChickA* copy = PoultryWorld::twin(boss, w.client());
        ASSERT_NE(copy, nullptr) << what;
        EXPECT_EQ(boss->hitPoints, 60000) << what;
        EXPECT_EQ(copy->hitPoints, 60000) << what;
        EXPECT_EQ(boss->damageCap, -1) << what << ": no cap";
        {
            AsRole as(w.server());
            // calcPoints runs as the server: 25000 times 1, 3 or 9 for difficulty 0, 1 or 2, so
            // difficulty 2 awards 225000.
            EXPECT_EQ(boss->calcPoints(), 25000 * (c.difficulty == 0 ? 1 : c.difficulty == 1 ? 3 : 9)) << what;
        }
        gametest::hit(w.game(), boss, nullptr, 1000, c.bits);
        // Two frames carry the new hit points to the client, whose copy must then match the
        // server's.
        w.game().run(2);
        EXPECT_EQ(boss->hitPoints, 60000 - c.lost) << what;
        EXPECT_EQ(copy->hitPoints, boss->hitPoints) << what;
    }
}

TEST(SuperChickBoss, ItsCollisionCirclesBobWithTheBodyAlikeOnEveryPeer) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, 100.0f, BossSuperChickA::STATE_ENTRY);
    w.game().run(2);
    BossSuperChickA* copy = PoultryWorld::twin(boss, w.client());
    ASSERT_NE(copy, nullptr);
    int32_t circles = 0;
    for (BasicLink* l = boss->collisionCircles.firstChild; l; l = l->next) ++circles;
    EXPECT_EQ(circles, 3);
    EXPECT_FLOAT_EQ(copy->bobPhase, boss->bobPhase);
    float lowest = 1000.0f, highest = -1000.0f;
    // The loop runs 128 frames, two seconds by its own count, which is one full bob; the lowest
    // and highest y seen must lie 32 apart.
    for (int32_t i = 0; i < 128; ++i) {   // two seconds: one bob
        w.game().frame();
        lowest = std::min(lowest, boss->position.y);
        highest = std::max(highest, boss->position.y);
        // Checked on every frame rather than only at the end, so the client's bob must keep the
        // server's phase throughout.
        ASSERT_NEAR(copy->position.y, boss->position.y, 0.01f) << "frame " << i;
    }
    EXPECT_NEAR(highest - lowest, 32.0f, 0.5f) << "16 units each way of the navigator's point";
}

TEST(SuperChickBoss, EachStateAtItsPlaceLeadsToTheNextState) {
    struct Case {
        const char* what;
        int32_t state;
        float y;
        std::set<int32_t> next;
    };
    using S = BossSuperChickA;
    const std::vector<Case> cases = {
        {"entry flight over", S::STATE_ENTRY, 100.0f, {S::STATE_WARNING}},
        {"a move ended in the lower half", S::STATE_MOVE, -150.0f, {S::STATE_CHARGE}},
        {"a move ended in the upper half", S::STATE_MOVE, 150.0f, {S::STATE_WARNING, S::STATE_EGGS}},
        {"the warning", S::STATE_WARNING, 150.0f, {S::STATE_BEAM}},
        {"the beam", S::STATE_BEAM, 150.0f, {S::STATE_MOVE}},
        {"the charge", S::STATE_CHARGE, -150.0f, {S::STATE_VOLLEY}},
    };
    for (const Case& c : cases) {
        PoultryWorld w;
        BossSuperChickA* boss = bossAt(w, 0.0f, c.y, c.state);
        // With its motions cleared, the move has nothing left to fly, so it ends at once where
        // bossAt put it and the height c.y alone picks the next state.
        if (c.state == S::STATE_MOVE) {   // the move is over at once: the boss stays where it is
            AsRole as(w.server());
            boss->navigator->clearMotions();
        }
        ASSERT_TRUE(w.game().runUntil([&] { return boss->state != c.state; }, 5.0)) << c.what;
        // A repeating state passes through the transit state at once.
        const int32_t went = boss->state == S::STATE_TRANSIT ? boss->stateGoto : boss->state;
        // stateGoto is read while the boss is still in transit, so a repeating state is counted as
        // the state it is heading to.
        EXPECT_EQ(c.next.count(went), 1u) << c.what << ": went to " << went;
        w.game().run(2);
        EXPECT_EQ(PoultryWorld::twin(boss, w.client())->state, boss->state) << c.what;
    }
    // Where a move ends decides: the middle line itself counts as the lower half.
    EXPECT_EQ(BossSuperChickA::stateAfterMove(0.0f, 0), S::STATE_CHARGE);
    EXPECT_EQ(BossSuperChickA::stateAfterMove(0.0f, 1), S::STATE_CHARGE);
    // Just above the middle, a second argument of 3 gives the warning and 4 or 5 the egg rain, the
    // two outcomes the upper-half case above allows.
    EXPECT_EQ(BossSuperChickA::stateAfterMove(0.01f, 3), S::STATE_WARNING);
    EXPECT_EQ(BossSuperChickA::stateAfterMove(0.01f, 4), S::STATE_EGGS);
    EXPECT_EQ(BossSuperChickA::stateAfterMove(0.01f, 5), S::STATE_EGGS);
}

TEST(SuperChickBoss, TheBeamIsWarnedOfOnClientsOnlyAndBurnsOnEveryPeer) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, 150.0f, BossSuperChickA::STATE_WARNING);
    w.game().run(4);
    QelBase* serverBack = w.controller(w.server())->layer(GameController::LAYER_BACK);
    QelBase* clientBack = w.controller(w.client())->layer(GameController::LAYER_BACK);
    // The warning exists only on the client: two beams and a cone in its back layer, and none of
    // either on the server.
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningBeam>(clientBack), 2);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningCone>(clientBack), 1);
    EXPECT_EQ(obstacletest::effectsIn<EffectWarningBeam>(serverBack) + obstacletest::effectsIn<EffectWarningCone>(serverBack), 0);
    EXPECT_TRUE(obstacletest::allOf<BulletTaperRings>(w.server()).empty()) << "the beam waits a second";
    // The beam must begin within 1.5 s of the warning; two frames later each peer holds exactly
    // one TaperRings bullet.
    ASSERT_TRUE(w.game().runUntil([&] { return boss->state == BossSuperChickA::STATE_BEAM; }, 1.5));
    w.game().run(2);
    EXPECT_EQ(obstacletest::allOf<BulletTaperRings>(w.server()).size(), 1u);
    EXPECT_EQ(obstacletest::allOf<BulletTaperRings>(w.client()).size(), 1u);
    // The boss moves on after three seconds while its four-second beam still burns.
    ASSERT_TRUE(w.game().runUntil([&] { return boss->state == BossSuperChickA::STATE_MOVE; }, 3.5));
    // Still one bullet after the move has started: the beam outlives the state that fired it.
    EXPECT_EQ(obstacletest::allOf<BulletTaperRings>(w.server()).size(), 1u);
    // An empty difference means both peers hold the same objects at this point.
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(SuperChickBoss, TheChargeTremblesThenThreeVolleysOfFourBoltsAndTheRepeatCountIsBackAtZero) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, -150.0f, BossSuperChickA::STATE_CHARGE);
    w.game().run(2);
    BossSuperChickA* copy = PoultryWorld::twin(boss, w.client());
    ASSERT_NE(copy, nullptr);
    // The charge's tremble is a Lissajous motion placed first on the navigator, on the client's
    // copy as well as on the server's boss.
    EXPECT_NE(dynamic_cast<NavMotionLissajous*>(static_cast<QelBase*>(boss->navigator->firstChild)), nullptr);
    EXPECT_NE(dynamic_cast<NavMotionLissajous*>(static_cast<QelBase*>(copy->navigator->firstChild)), nullptr);
    EXPECT_EQ(obstacletest::effectsIn<EffectRing>(w.controller(w.client())->layer(GameController::LAYER_BACK)), 1);
    std::set<int32_t> bolts;
    std::set<int32_t> clientBolts;
    // The loop runs until the boss moves on; the bolt-count and 30-second asserts stop it if the
    // cycle never ends.
    while (boss->state != BossSuperChickA::STATE_MOVE) {
        ASSERT_LT(bolts.size(), 20u);
        w.game().frame();
        for (BulletBolt1C* b : obstacletest::allOf<BulletBolt1C>(w.server())) bolts.insert(b->objectUID);
        for (BulletBolt1C* b : obstacletest::allOf<BulletBolt1C>(w.client())) clientBolts.insert(b->objectUID);
        EXPECT_LE(boss->repeatCount, 2);
        ASSERT_LT(w.game().gameTime, 30.0);
    }
    EXPECT_EQ(boss->repeatCount, 0);
    // Half a second more catches bolts that appear after the state has already changed; three
    // volleys of four make the twelve expected.
    const std::set<int32_t> later = seenWhile<BulletBolt1C>(w, w.server(), 0.5);
    bolts.insert(later.begin(), later.end());
    EXPECT_EQ(bolts.size(), 12u);
    // clientBolts was sampled only inside the loop, so the client must have held all twelve server
    // bolts before the boss moved on.
    EXPECT_EQ(clientBolts, std::set<int32_t>(bolts.begin(), bolts.end()));
    EXPECT_EQ(copy->repeatCount, 0);
}

TEST(SuperChickBoss, TheEggRainDropsSevenEggsThenMovesOn) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, 200.0f, BossSuperChickA::STATE_EGGS);
    std::set<int32_t> eggs, clientEggs;
    while (boss->state != BossSuperChickA::STATE_MOVE) {
        // More than ten eggs fails the test here instead of letting the loop run on.
        ASSERT_LT(eggs.size(), 10u);
        w.game().frame();
        for (Egg* e : obstacletest::allOf<Egg>(w.server())) eggs.insert(e->objectUID);
        for (Egg* e : obstacletest::allOf<Egg>(w.client())) clientEggs.insert(e->objectUID);
    }
    EXPECT_EQ(eggs.size(), 7u);
    EXPECT_EQ(boss->repeatCount, 0);
    // Three frames let the last eggs reach the client before its set is compared with the
    // server's.
    w.game().run(3);
    for (Egg* e : obstacletest::allOf<Egg>(w.client())) clientEggs.insert(e->objectUID);
    EXPECT_EQ(clientEggs, eggs);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(SuperChickBoss, ItsDeathClearsEveryEnemyShotOnEveryPeerAndDropsItsItems) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, 100.0f, BossSuperChickA::STATE_EGGS);
    // 0.2 s into the egg rain there are eggs in flight on the client, so the death has enemy shots
    // to clear.
    w.game().runFor(0.2);   // eggs in flight
    ASSERT_FALSE(obstacletest::allOf<Egg>(w.client()).empty());
    // The boss is killed on the server; four frames carry the clearing and the dropped items to
    // every peer.
    w.kill(boss);
    w.game().run(4);
    for (NetRole* peer : w.peers()) {
        EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
        EXPECT_EQ(PoultryWorld::countOf(peer, BossSuperChickA::staticClass()), 0);
        int32_t items = 0;
        // Items are counted as the Collectibles in each peer's debris layer.
        for (BasicLink* l = w.controller(peer)->layer(GameController::LAYER_DEBRIS)->firstChild; l; l = l->next)
            if (dynamic_cast<Collectible*>(static_cast<QelBase*>(l))) ++items;
        EXPECT_EQ(items, 19) << "a gift, three foods, five random foods and ten drumsticks";
    }
    // Nothing more comes from a boss that is gone.
    w.game().runFor(1.0);
    for (NetRole* peer : w.peers())
        EXPECT_EQ(w.controller(peer)->layer(GameController::LAYER_ENEMYSHOTS)->firstChild, nullptr);
}

TEST(SuperChickBoss, APeersAttackKindOrStateOutsideTheBossRangeIsRefusedWithALogLine) {
    PoultryWorld w;
    BossSuperChickA* boss = bossAt(w, 0.0f, 100.0f, BossSuperChickA::STATE_ENTRY);
    w.game().run(2);
    BossSuperChickA* copy = PoultryWorld::twin(boss, w.client());
    ASSERT_NE(copy, nullptr);
    // Called directly with a kind it has not: nothing is made.
    {
        AsRole as(w.server());
        const size_t objects = w.server()->objectMap.size();
        // Kinds 5 and -1 are both outside the attacks the boss has; the unchanged object count
        // shows that neither call made anything.
        boss->local_attack(5, boss->position, 0.0f);
        boss->local_attack(-1, boss->position, 0.0f);
        EXPECT_EQ(w.server()->objectMap.size(), objects);
    }
    EXPECT_NE(logText().find("Refusing a super chick attack of kind 5"), std::string::npos);
    // A state whose numbers are out of range breaks the packet.
    for (int32_t bad : {8, -3}) {
        // The server serialises the bad state into a replication packet and its real state is
        // restored at once, so only the packet carries the bad value; the client's copy then reads
        // that packet.
        Packet state(Packet::FLAG_REPLICATION, 4096);
        const int32_t kept = boss->state;
        THEROLE = w.server();
        boss->state = bad;
        boss->netSerializeChildren(&state);
        boss->state = kept;
        state.rewindToRead();
        THEROLE = w.client();
        copy->netSerializeChildren(&state);
        THEROLE = nullptr;
        // Reading must mark the packet broken and write a log line naming the value.
        EXPECT_TRUE(state.isBroken()) << bad;
        EXPECT_NE(logText().find("Refusing a super chick state " + std::to_string(bad)), std::string::npos);
    }
    // The attack call as the server's bytes would carry it: the client leaves that server.
    THEROLE = w.server();
    Packet& out = w.server()->outgoing;
    // The call is laid out by hand in the order its bytes travel: the command in 2 bits, the
    // call's class id, the target pointer, the position and then the kind.
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(0xb86c5904u);
    ASSERT_NE(call, nullptr);
    out.doClassID(&call);
    QelBase* target = boss;
    out.doPointer2(&target);
    Vector at(0.0f, 100.0f, 0.0f);
    out.doVector2(&at);
    int32_t kind = 9;
    out.doInt(&kind);
    THEROLE = nullptr;
    // Four frames deliver the bytes; droppedPeers at 1 shows that the client cut its connection to
    // the server.
    w.game().run(4);
    EXPECT_EQ(w.client()->droppedPeers, 1);
    EXPECT_NE(logText().find("Refusing a super chick attack of kind 9"), std::string::npos);
}

TEST(SuperChickBoss, ClassesAndTheirCallsAreRegisteredUnderTheirIds) {
    struct Case {
        uint32_t id;
        RuntimeClass* parent;
    };
    const Case cases[] = {
        {0xed737ba8, Enemy::staticClass()}, {0x9be2f0e9, BossSuperChick::staticClass()},
        {0xecdcc210, RPC::staticClass()},   {0xfd4527ba, RPC::staticClass()},
        {0x52ad57ee, RPC::staticClass()},   {0xcac48911, RPC::staticClass()},
        {0xb86c5904, RPC::staticClass()},   {0xd0358450, RPC::staticClass()},
    };
    // Each id must find a registered class named as the id in eight hex digits after an
    // underscore, with the listed parent.
    for (const Case& c : cases) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(c.id);
        ASSERT_NE(entry, nullptr) << std::hex << c.id;
        EXPECT_EQ(entry->name, formatString(L"_%08x", c.id));
        EXPECT_EQ(entry->parent, c.parent) << std::hex << c.id;
    }
}

}  // namespace superchicktest
