// UFO saucers and their wrecks in a running game of server and client: strength by pilot and
// planet, the two damage stages, the rocking, what each pilot's attack makes, the timed attacks,
// what a death leaves (wreck, bailing pilot) and the wreck's flight, removal and hold on the wave,
// with both peers holding the same objects throughout.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "BulletBolt1A.h"
#include "BulletTaperBlue.h"
#include "Chick.h"
#include "CollisionCircle.h"
#include "Devirov.h"
#include "EffectDebris.h"
#include "EffectWarningBeam.h"
#include "Egg.h"
#include "GameController.h"
#include "NavMotionRandomPoint.h"
#include "Navigator.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "PoultrySupport.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Qel.h"
#include "UfoSaucerAlien.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerChickVariant.h"
#include "UfoSaucerWreck.h"
#include "UfoSaucerZoravar.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace ufosaucertest {

using namespace poultrytest;

namespace {
// Pi as a float: the saucers' headings and the expected bolt angles below are written in terms of
// it.
constexpr float kUfoSaucerPi = 3.14159265358979323846f;

// A saucer made the way the waves make them, at (x, y) heading `heading`, in the enemy layer.
template <class T>
T* spawnSaucer(PoultryWorld& w, float x = 0.0f, float y = 100.0f, float heading = 0.0f) {
    // The saucer is made through the world, then constructed while the server is the current role,
    // so the server builds it before any peer learns of it.
    T* s = w.make<T>();
    {
        AsRole as(w.server());
        s->construct();
    }
    // No layer is given to finish here: the saucer is first moved to its spot and heading, and
    // only then added to the enemy layer by the server's rpcAddChild, so it enters play already
    // placed.
    w.finish(s, nullptr);
    {
        AsRole as(w.server());
        s->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, heading);
        QelBase::rpcAddChild(w.enemyLayer(), s);
    }
    return s;
}

// Maps a runtime class onto the matching spawnSaucer instantiation so case tables can name a pilot
// by class. An unknown class records a non-fatal failure and yields null.
UfoSaucer* spawnKind(PoultryWorld& w, RuntimeClass* kind, float x = 0.0f, float y = 100.0f, float heading = 0.0f) {
    if (kind == UfoSaucerAlien::staticClass()) return spawnSaucer<UfoSaucerAlien>(w, x, y, heading);
    if (kind == UfoSaucerChick::staticClass()) return spawnSaucer<UfoSaucerChick>(w, x, y, heading);
    if (kind == UfoSaucerChickVariant::staticClass()) return spawnSaucer<UfoSaucerChickVariant>(w, x, y, heading);
    if (kind == UfoSaucerZoravar::staticClass()) return spawnSaucer<UfoSaucerZoravar>(w, x, y, heading);
    ADD_FAILURE() << "no saucer of that kind";
    return nullptr;
}

// Class names are wide strings; they are turned into UTF-8 so gtest failure messages can carry
// them.
std::string nameOf(RuntimeClass* kind) { return wideToUtf8(kind->name); }

// The server deals the damage through the saucer's circle; it runs on every peer.
void hitSaucer(PoultryWorld& w, Enemy* e, int32_t amount) {
    // The damage goes in through the enemy's first collision circle, so the enemy must have at
    // least one; the world's server is the role that sends it.
    AsRole as(w.server());
    static_cast<CollisionCircle*>(e->collisionCircles.firstChild)->sendDamage(nullptr, amount, 0, e->position, 0.0f);
}

template <class T>
int32_t countIn(QelBase* layer) {
    int32_t n = 0;
    for (BasicLink* l = layer ? layer->firstChild : nullptr; l; l = l->next)
        if (dynamic_cast<T*>(static_cast<QelBase*>(l)) && !l->bMarkedForDeletion) ++n;
    return n;
}

template <class T>
T* firstOf(NetRole* peer) {
    // Returns whichever live T the peer's object map yields first; the tests call it only where at
    // most one such object is expected, or where any one will do.
    for (const auto& entry : peer->objectMap)
        if (T* t = dynamic_cast<T*>(entry.second); t && !t->bMarkedForDeletion) return t;
    return nullptr;
}

}  // namespace

// Each case builds a fresh world on its planet. Hit points grow with the planet while points stay
// fixed: a chick saucer has 500 on planet 0 and 2700 on planet 11, and 2500 points on both.
TEST(SaucerStrength, HitPointsPointsAndMasksByPilotAndPlanetOnBothPeers) {
    struct Case {
        RuntimeClass* kind;
        int32_t planet, hitPoints, points;
        uint32_t weak;
        bool timed;
    };
    const Case cases[] = {
        {UfoSaucerAlien::staticClass(), 0, 1500, 9999, 0x04, false},
        {UfoSaucerAlien::staticClass(), 11, 4250, 9999, 0x04, false},
        {UfoSaucerChick::staticClass(), 0, 500, 2500, 0x08, true},
        {UfoSaucerChick::staticClass(), 11, 2700, 2500, 0x08, true},
        {UfoSaucerChickVariant::staticClass(), 3, 1100, 2500, 0x08, false},
        {UfoSaucerZoravar::staticClass(), 0, 1000, 5000, 0x08, true},
        {UfoSaucerZoravar::staticClass(), 11, 3200, 5000, 0x08, true},
    };
    for (const Case& c : cases) {
        PoultryWorld w(1, c.planet, 0);
        UfoSaucer* s = spawnKind(w, c.kind);
        w.game().run(2);
        // The same numbers must hold on the server's saucer and on the client's twin, so the
        // values reach the client through construction or replication.
        for (NetRole* peer : w.peers()) {
            UfoSaucer* mine = PoultryWorld::twin(s, peer);
            ASSERT_NE(mine, nullptr) << nameOf(c.kind);
            EXPECT_EQ(mine->hitPoints, c.hitPoints) << nameOf(c.kind) << " planet " << c.planet;
            EXPECT_EQ(mine->fullHitPoints, c.hitPoints) << nameOf(c.kind);
            EXPECT_EQ(mine->points, c.points) << nameOf(c.kind);
            EXPECT_EQ(mine->resistantDamageMask, 0x80u) << nameOf(c.kind);
            EXPECT_EQ(mine->weakDamageMask, c.weak) << nameOf(c.kind);
            EXPECT_EQ(mine->attackIntervalMin > 0.0, c.timed) << nameOf(c.kind);
            EXPECT_TRUE(mine->bCarriesKey);
            EXPECT_EQ(mine->classprop_numDamageStages, 2);
            // A saucer starts on the skin of its first damage stage.
            EXPECT_EQ(mine->pSkin, mine->stageSkins[0]) << nameOf(c.kind);
        }
        // The pilots name the enemy base as their registry parent.
        EXPECT_FALSE(c.kind->isKindOf(UfoSaucer::staticClass())) << nameOf(c.kind);
        EXPECT_TRUE(c.kind->isKindOf(Enemy::staticClass())) << nameOf(c.kind);
        // A census difference of "" means both peers hold the same objects.
        EXPECT_EQ(w.censusDifference(), "");
    }
}

// The rows are cumulative on one saucer of 500 hit points: 249 leaves 251 at stage 0, one more
// leaves 250 and cracks the dome, and 100 more leaves 150 while still at stage 1.
TEST(SaucerDamage, DomeCracksAtHalfHitPointsOnBothPeersAndAFatalHitChangesNoStage) {
    PoultryWorld w(1);
    UfoSaucerChick* s = spawnSaucer<UfoSaucerChick>(w);
    w.game().run(2);
    UfoSaucerChick* copy = PoultryWorld::twin(s, w.client());
    ASSERT_NE(copy, nullptr);
    struct Row {
        int32_t damage, hitPoints, stage, clientDebris;
    };
    // 500 hit points: 251 left is still whole, 250 cracks the dome; one burst of glass, once.
    const Row rows[] = {{249, 251, 0, 0}, {1, 250, 1, 1}, {100, 150, 1, 1}};
    for (const Row& r : rows) {
        hitSaucer(w, s, r.damage);
        w.game().run(2);
        for (UfoSaucer* mine : {static_cast<UfoSaucer*>(s), static_cast<UfoSaucer*>(copy)}) {
            EXPECT_EQ(mine->hitPoints, r.hitPoints) << r.damage;
            EXPECT_EQ(mine->damageStage, r.stage) << r.damage;
            // The stage skins are looked up by name in the resource manager, and the skin must
            // match the stage on both peers.
            EXPECT_EQ(static_cast<QelBase*>(mine->pSkin),
                      theEngine->resourceManager->find(r.stage ? L"ufoPilot:3" : L"ufoPilot:2", false));
        }
        // Glass debris appears on the client only, and the single burst from the crack is still
        // the only one after the next hit.
        EXPECT_EQ(countIn<EffectDebris>(w.controller(w.client())->layer(GameController::LAYER_EFFECTSTOP)) > 0,
                  r.clientDebris > 0)
            << r.damage;
        EXPECT_EQ(countIn<EffectDebris>(w.controller(w.server())->layer(GameController::LAYER_EFFECTSTOP)), 0);
    }

    // A whole saucer killed outright keeps its first stage to the end.
    UfoSaucerChick* whole = spawnSaucer<UfoSaucerChick>(w, 100.0f);
    w.game().run(2);
    UfoSaucerChick* wholeCopy = PoultryWorld::twin(whole, w.client());
    ASSERT_NE(wholeCopy, nullptr);
    const int32_t wholeId = whole->objectUID;
    // 500 is this saucer's whole strength; the stage is checked right after the hit, before any
    // frame runs, to show the fatal hit itself changed nothing.
    hitSaucer(w, whole, 500);
    EXPECT_EQ(whole->damageStage, 0);
    EXPECT_EQ(whole->pSkin, whole->stageSkins[0]);
    // One frame is enough for the kill to remove it on both peers.
    w.game().run(1);
    EXPECT_EQ(w.server()->findObject(wholeId), nullptr);
    EXPECT_EQ(w.client()->findObject(wholeId), nullptr);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(SaucerRocking, SwingsAroundTheSpriteAngleByTheStagesAmplitude) {
    struct Case {
        int32_t damage;
        float amplitude;
    };
    // Any nonzero damage in a row deals 1000 through hitSaucer; the number in the row only chooses
    // whether the hit happens.
    const Case cases[] = {{0, 0.02f}, {300, 0.08f}};
    for (const Case& c : cases) {
        PoultryWorld w(1);
        // Heading pi, so the sprite angle is not zero and the swing has to be measured around it,
        // not around zero.
        UfoSaucerAlien* s = spawnSaucer<UfoSaucerAlien>(w, 0.0f, 100.0f, kUfoSaucerPi);
        w.game().run(2);
        if (c.damage) hitSaucer(w, s, 1000);
        w.game().run(2);
        for (NetRole* peer : w.peers()) {
            UfoSaucerAlien* mine = PoultryWorld::twin(s, peer);
            ASSERT_NE(mine, nullptr);
            float widest = 0.0f;
            for (int32_t i = 0; i < 32; ++i) {
                w.game().run(1);
                // The swing is the rotation less the navigator's sprite angle, so the check
                // follows the rocking alone, whatever the saucer's heading.
                const float swing = mine->rotation.z - mine->navigator->getSpriteAngle();
                // 1e-4 allows for float rounding at the turning points.
                EXPECT_LE(std::fabs(swing), c.amplitude + 1e-4f);
                widest = std::max(widest, std::fabs(swing));
            }
            // 32 rad/s: half a second of frames passes near both turning points.
            EXPECT_GT(widest, c.amplitude * 0.95f) << "stage amplitude " << c.amplitude;
        }
    }
}

TEST(SaucerAttack, EachPilotsAttackMakesItsShotsOnBothPeers) {
    struct Case {
        RuntimeClass* kind;
        int32_t attackKind;
        int32_t bolts, eggs, beams, clientWarnings;
    };
    // Attack kind 0 gives the pilot's usual shots; kind 1 on the chick saucer and kind 2 on the
    // alien make nothing.
    const Case cases[] = {
        {UfoSaucerChick::staticClass(), 0, 2, 0, 0, 0},
        {UfoSaucerChick::staticClass(), 1, 0, 0, 0, 0},
        {UfoSaucerChickVariant::staticClass(), 0, 2, 0, 0, 0},
        {UfoSaucerZoravar::staticClass(), 0, 0, 1, 0, 0},
        {UfoSaucerZoravar::staticClass(), 7, 0, 1, 0, 0},   // the chicken ignores the kind
        {UfoSaucerAlien::staticClass(), 0, 0, 0, 1, 0},
        {UfoSaucerAlien::staticClass(), -1, 0, 0, 0, 1},    // the warning: on clients only
        {UfoSaucerAlien::staticClass(), 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PoultryWorld w(1);
        UfoSaucer* s = spawnKind(w, c.kind, -200.0f, 150.0f);
        w.game().run(2);
        {
            AsRole as(w.server());
            // The attack is called directly on the server, without the timer, so each pilot's
            // output can be counted on its own.
            s->attack(c.attackKind, s->position, 0.0f);
        }
        // One frame lets the shots replicate; bolts, eggs and beams must then match on both peers,
        // while the warning beam appears only in the client's back layer.
        w.game().run(1);
        const std::string what = nameOf(c.kind) + " kind " + std::to_string(c.attackKind);
        for (NetRole* peer : w.peers()) {
            EXPECT_EQ(PoultryWorld::countOf(peer, BulletBolt1A::staticClass()), c.bolts) << what;
            EXPECT_EQ(PoultryWorld::countOf(peer, Egg::staticClass()), c.eggs) << what;
            EXPECT_EQ(PoultryWorld::countOf(peer, BulletTaperBlue::staticClass()), c.beams) << what;
        }
        EXPECT_EQ(countIn<EffectWarningBeam>(w.controller(w.client())->layer(GameController::LAYER_BACK)),
                  c.clientWarnings)
            << what;
        EXPECT_EQ(countIn<EffectWarningBeam>(w.controller(w.server())->layer(GameController::LAYER_BACK)), 0) << what;
        EXPECT_EQ(w.censusDifference(), "") << what;
    }
}

TEST(SaucerAttack, AliensWarningEndsAfterASecondOrWithItsSaucer) {
    struct Case {
        bool killSaucer;
        double at;        // seconds after the warning
        int32_t warnings;
    };
    // The warning outlasts 0.9 s but is gone by 1.1 s; with its saucer killed it is gone within
    // 0.3 s.
    const Case cases[] = {{false, 0.9, 1}, {false, 1.1, 0}, {true, 0.3, 0}};
    for (const Case& c : cases) {
        PoultryWorld w(1);
        UfoSaucerAlien* s = spawnSaucer<UfoSaucerAlien>(w, 0.0f, 150.0f);
        w.game().run(2);
        {
            AsRole as(w.server());
            s->attack(-1, s->position, 0.0f);
        }
        w.game().run(2);
        QelBase* back = w.controller(w.client())->layer(GameController::LAYER_BACK);
        // Two frames after the attack, the client must hold exactly one warning before the timing
        // is checked.
        ASSERT_EQ(countIn<EffectWarningBeam>(back), 1);
        if (c.killSaucer) w.kill(s);
        w.game().runFor(c.at);
        EXPECT_EQ(countIn<EffectWarningBeam>(back), c.warnings) << c.at << (c.killSaucer ? " after the kill" : "");
    }
}

TEST(SaucerAttack, ChickBoltsLeaveAgainstTheTravelAtTheScaledSpeed) {
    PoultryWorld w(1);
    UfoSaucerChick* s = spawnSaucer<UfoSaucerChick>(w, 0.0f, 150.0f);
    w.game().run(2);
    GameController* gc = w.controller(w.server());
    // The test relies on the travel angle being pi/2, so against the travel means 3pi/2.
    ASSERT_NEAR(gc->travelAngle.value, kUfoSaucerPi / 2, 1e-4f);
    {
        AsRole as(w.server());
        s->attack(0, s->position, 0.0f);
    }
    w.game().run(1);
    for (NetRole* peer : w.peers()) {
        float angles[2] = {0.0f, 0.0f};
        int32_t n = 0;
        for (const auto& entry : peer->objectMap) {
            BulletBolt1A* b = dynamic_cast<BulletBolt1A*>(entry.second);
            // Only the first two bolts found are recorded; the count of two is asserted after the
            // loop.
            if (!b || n >= 2) continue;
            angles[n++] = b->direction;
            EXPECT_FLOAT_EQ(b->speed, UfoSaucerChick::boltSpeed(w.controller(peer)->playfieldScale));
        }
        ASSERT_EQ(n, 2);
        // The two bolts leave pi/16 either side of 3pi/2, whichever order the map yields them in.
        EXPECT_NEAR(std::min(angles[0], angles[1]), 1.5f * kUfoSaucerPi - kUfoSaucerPi / 16, 1e-4f);
        EXPECT_NEAR(std::max(angles[0], angles[1]), 1.5f * kUfoSaucerPi + kUfoSaucerPi / 16, 1e-4f);
    }
    // One worked point of the scaling: a playfield scale of 2.0 gives a bolt speed of 300.
    EXPECT_FLOAT_EQ(UfoSaucerChick::boltSpeed(2.0f), 300.0f);
}

TEST(SaucerAttack, ChickenEggFallsTowardsTheShipEvenFromRightOnTopOfIt) {
    struct Case {
        const char* what;
        Vector fromShip;   // the attack position relative to the ship
    };
    const Case cases[] = {{"from above", Vector(0, 300, 0)}, {"from the upper left", Vector(-200, 200, 0)},
                          {"from the ship's own centre", Vector(0, 0, 0)}};
    for (const Case& c : cases) {
        PoultryWorld w(1);
        UfoSaucerZoravar* s = spawnSaucer<UfoSaucerZoravar>(w, 0.0f, 200.0f);
        w.game().run(2);
        PlayerObject* ship = w.game().playerOf(0, w.server())->ship.get();
        ASSERT_NE(ship, nullptr);
        const Vector from = ship->position + c.fromShip;
        {
            AsRole as(w.server());
            // The attack position is given flat, with z set to 0.
            s->attack(0, Vector(from.x, from.y, 0.0f), 0.0f);
        }
        // The egg is looked for at once, with no frame run, so it must exist on the server as soon
        // as attack returns.
        Egg* egg = firstOf<Egg>(w.server());
        ASSERT_NE(egg, nullptr) << c.what;
        // When the attack comes from the ship's own centre, atan2(0, 0) is 0, so the egg must head
        // along +x rather than get a NaN direction.
        const float aim = std::atan2(0.0f - c.fromShip.y, 0.0f - c.fromShip.x);   // 0 when on top
        EXPECT_FALSE(std::isnan(egg->velocity.x) || std::isnan(egg->velocity.y)) << c.what;
        // The egg's speed is 150 whatever the distance, even at distance zero.
        EXPECT_NEAR(egg->velocity.length(), 150.0f, 0.01f) << c.what;
        EXPECT_NEAR(std::atan2(egg->velocity.y, egg->velocity.x), aim, 1e-3f) << c.what;
        // Up to 30 units to either side of the line of aim, never along it.
        const Vector off = egg->position - from;
        // The offset's projection onto the aim must stay within 0.1, so the egg is shifted only
        // sideways, at most 30 away.
        EXPECT_LE(std::fabs(off.x * std::cos(aim) + off.y * std::sin(aim)), 0.1f) << c.what;
        EXPECT_LE(off.length(), 30.01f) << c.what;
        w.game().run(1);
        EXPECT_EQ(w.censusDifference(), "") << c.what;
    }
}

TEST(SaucerAttack, OnlyTimedPilotsFireOnTheirOwn) {
    struct Case {
        RuntimeClass* kind;
        bool fires;
    };
    const Case cases[] = {{UfoSaucerChick::staticClass(), true},
                          {UfoSaucerChickVariant::staticClass(), false},
                          {UfoSaucerZoravar::staticClass(), true},
                          {UfoSaucerAlien::staticClass(), false}};
    for (const Case& c : cases) {
        PoultryWorld w(1);
        spawnKind(w, c.kind, -250.0f, 200.0f);
        int32_t shots = 0;
        // The first timed attack comes within 1.25 x 20 s.
        for (int32_t frame = 0; frame < 26 * 64 && shots == 0; ++frame) {
            w.game().frame();
            shots = PoultryWorld::countOf(w.server(), BulletBolt1A::staticClass()) +
                    PoultryWorld::countOf(w.server(), Egg::staticClass()) +
                    PoultryWorld::countOf(w.server(), BulletTaperBlue::staticClass());
        }
        EXPECT_EQ(shots > 0, c.fires) << nameOf(c.kind);
    }
}

TEST(SaucerDeath, LeavesAWreckAlongItsHeadingAndItsPilotBailsOutOnBothPeers) {
    struct Case {
        RuntimeClass* kind;
        RuntimeClass* pilot;   // null: nobody bails out
    };
    // Only the alien saucer leaves no pilot; the two chick saucers let out a Chick and the chicken
    // saucer a Devirov.
    const Case cases[] = {{UfoSaucerAlien::staticClass(), nullptr},
                          {UfoSaucerChick::staticClass(), Chick::staticClass()},
                          {UfoSaucerChickVariant::staticClass(), Chick::staticClass()},
                          {UfoSaucerZoravar::staticClass(), Devirov::staticClass()}};
    for (const Case& c : cases) {
        PoultryWorld w(1);
        // Heading left: the wreck leaves to the left at 100 units a second.
        UfoSaucer* s = spawnKind(w, c.kind, 100.0f, 150.0f, kUfoSaucerPi);
        w.game().run(2);
        // The seat is taken in world space before the kill, 10 units up in the saucer's own frame,
        // since the saucer is gone afterwards.
        const Vector seat = s->local2world(Vector(0.0f, 10.0f, 0.0f));
        w.kill(s);
        // Three frames let the wreck and the pilot replicate to the client.
        w.game().run(3);
        for (NetRole* peer : w.peers()) {
            EXPECT_EQ(PoultryWorld::countOf(peer, c.kind), 0) << nameOf(c.kind);
            UfoSaucerWreck* wreck = firstOf<UfoSaucerWreck>(peer);
            ASSERT_NE(wreck, nullptr) << nameOf(c.kind);
            EXPECT_EQ(PoultryWorld::countOf(peer, UfoSaucerWreck::staticClass()), 1) << nameOf(c.kind);
            // A heading of pi gives the wreck a velocity of about -100 in x.
            EXPECT_NEAR(wreck->velocity.x, -100.0f, 0.5f) << nameOf(c.kind);
            EXPECT_EQ(wreck->hitPoints, 1337);
            EXPECT_EQ(PoultryWorld::countOf(peer, Chick::staticClass()), c.pilot == Chick::staticClass() ? 1 : 0)
                << nameOf(c.kind);
            EXPECT_EQ(PoultryWorld::countOf(peer, Devirov::staticClass()), c.pilot == Devirov::staticClass() ? 1 : 0)
                << nameOf(c.kind);
            // Any Devirov present, as the chicken's pilot, must be in gaze mode 2 on every peer.
            if (Devirov* hen = firstOf<Devirov>(peer)) {
                EXPECT_EQ(hen->gazeMode, 2);
            }
            if (!c.pilot) continue;
            Enemy* pilot = c.pilot == Chick::staticClass() ? static_cast<Enemy*>(firstOf<Chick>(peer))
                                                           : static_cast<Enemy*>(firstOf<Devirov>(peer));
            ASSERT_NE(pilot, nullptr);
            EXPECT_FALSE(pilot->bDormant) << "moved among the wave's enemies";
            EXPECT_EQ(pilot->navigator->orientationMode, 1);
            // Its way to a random point starts at the seat.
            NavMotionRandomPoint* away = dynamic_cast<NavMotionRandomPoint*>(pilot->navigator->currentMotion.get());
            ASSERT_NE(away, nullptr) << nameOf(c.kind);
            // Parameter 0 of the path is its start; it is compared with the seat in x and y only.
            const Vector start = away->path.evaluateParam(nullptr, false, false, 0.0f);
            EXPECT_LT((Vector(start.x, start.y, 0.0f) - Vector(seat.x, seat.y, 0.0f)).length(), 0.5f) << nameOf(c.kind);
            EXPECT_FLOAT_EQ(away->speed, 100.0f);
        }
        EXPECT_EQ(w.censusDifference(), "") << nameOf(c.kind);
    }
}

TEST(SaucerWreck, FallsUnderGravityAndSpinsAwayFromZero) {
    struct Case {
        float vy, rotation, after;
        float expectVy, expectSpin;
    };
    // The expected values fit a fall of 256 a second per second: 100 - 256 * 1.0 = -156, 100 - 256
    // * 0.25 = 36, 0 - 256 * 0.5 = -128. The spin is 6 a second, signed like the starting
    // rotation, and a zero rotation spins negative.
    const Case cases[] = {
        {100.0f, 0.1f, 1.0f, -156.0f, 6.0f},
        {100.0f, -0.1f, 0.25f, 36.0f, -6.0f},
        {0.0f, 0.0f, 0.5f, -128.0f, -6.0f},
    };
    for (const Case& c : cases) {
        PoultryWorld w(1);
        UfoSaucerWreck* wreck = w.make<UfoSaucerWreck>();
        {
            AsRole as(w.server());
            wreck->construct(Vector(0.0f, 0.0f, 0.0f), 0.0f, c.rotation, Vector(0.0f, c.vy, 0.0f), 0.0f);
        }
        w.finish(wreck, w.enemyLayer());
        w.game().run(1);
        UfoSaucerWreck* copy = PoultryWorld::twin(wreck, w.client());
        ASSERT_NE(copy, nullptr);
        const float r0 = wreck->rotation.z, cr0 = copy->rotation.z;
        const float vy0 = wreck->velocity.y;
        // Seconds are turned into frames at 64 a second with rounding: 1.0 gives 64, 0.25 gives
        // 16, 0.5 gives 32.
        const int32_t frames = static_cast<int32_t>(c.after * 64.0f + 0.5f);
        w.game().run(frames);
        for (UfoSaucerWreck* mine : {wreck, copy})
            EXPECT_NEAR(mine->velocity.y, vy0 + c.expectVy - c.vy, 0.5f) << c.vy << " after " << c.after;
        // The spin is checked the same way on server and client, each from its own starting
        // rotation.
        EXPECT_NEAR(wreck->rotation.z - r0, c.expectSpin * c.after, 1e-3f);
        EXPECT_NEAR(copy->rotation.z - cr0, c.expectSpin * c.after, 1e-3f);
    }
    // Half a second at 6 a second adds 3 away from zero: 0.1 gives 3.1, -0.1 gives -3.1, and 0.0
    // gives -3.0.
    for (float r : {0.1f, -0.1f, 0.0f})
        EXPECT_FLOAT_EQ(UfoSaucerWreck::spunRotation(r, 0.5), r > 0.0f ? r + 3.0f : r - 3.0f) << r;
}

TEST(SaucerWreck, HoldsTheWaveWhileOnScreenThenLeavesAndIsRemovedEverywhere) {
    PoultryWorld w(1);
    UfoSaucerChick* s = spawnSaucer<UfoSaucerChick>(w, 0.0f, 200.0f);
    w.game().run(2);
    GameController* gc = w.controller(w.server());
    // The living saucer counts among the wave's essential enemies.
    EXPECT_GE(gc->essentialCount, 1);
    w.kill(s);
    // The saucer is gone; its wreck (and the chick) hold the wave open.
    bool wreckHeld = false;
    UfoSaucerWreck* wreck = nullptr;
    // Eight frames are watched one by one, because the wreck may stay dormant for a short time
    // after the kill; the wave only has to be held while the wreck is awake.
    for (int32_t i = 0; i < 8; ++i) {
        w.game().frame();
        wreck = firstOf<UfoSaucerWreck>(w.server());
        if (wreck && !wreck->bDormant) wreckHeld = gc->essentialCount >= 1;
    }
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreckHeld);
    // Kill the bailing chick: only the wreck counts now.
    if (Chick* pilot = firstOf<Chick>(w.server())) w.kill(pilot);
    w.game().run(2);
    EXPECT_EQ(gc->essentialCount, 1) << "the wreck alone";
    const int32_t id = wreck->objectUID;
    // It falls off the bottom of the screen within a few seconds and is removed on both peers.
    EXPECT_TRUE(w.game().runUntil([&] { return w.server()->findObject(id) == nullptr; }, 6.0));
    // Two more frames let the removal reach the client.
    w.game().run(2);
    EXPECT_EQ(w.client()->findObject(id), nullptr);
    // With the wreck gone, nothing holds the wave any more.
    EXPECT_EQ(gc->essentialCount, 0);
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(SaucerWreck, ShotDownOnScreenGivesItsDeathEffectsOnClientsOnly) {
    PoultryWorld w(1);
    UfoSaucerWreck* wreck = w.make<UfoSaucerWreck>();
    {
        AsRole as(w.server());
        // Thrown upward at 200, so the wreck is still on screen when it is hit.
        wreck->construct(Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, Vector(0.0f, 200.0f, 0.0f), 0.0f);
    }
    w.finish(wreck, w.enemyLayer());
    w.game().run(2);
    ASSERT_NE(PoultryWorld::twin(wreck, w.client()), nullptr);
    // Every object in the top effects layer is counted before the kill, on each peer, as a
    // baseline.
    const int32_t serverTop = countIn<QelBase>(w.controller(w.server())->layer(GameController::LAYER_EFFECTSTOP));
    const int32_t clientTop = countIn<QelBase>(w.controller(w.client())->layer(GameController::LAYER_EFFECTSTOP));
    const int32_t id = wreck->objectUID;
    // 1337 matches the wreck's full hit points seen in the death test, so this one hit destroys
    // it.
    hitSaucer(w, wreck, 1337);
    w.game().run(1);
    EXPECT_EQ(w.server()->findObject(id), nullptr);
    EXPECT_EQ(w.client()->findObject(id), nullptr);
    EXPECT_EQ(countIn<QelBase>(w.controller(w.server())->layer(GameController::LAYER_EFFECTSTOP)), serverTop);
    // Death effects add to the client's top effects layer while the server's count stays as it
    // was.
    EXPECT_GT(countIn<QelBase>(w.controller(w.client())->layer(GameController::LAYER_EFFECTSTOP)), clientTop);
    EXPECT_EQ(w.censusDifference(), "");
}

}  // namespace ufosaucertest
