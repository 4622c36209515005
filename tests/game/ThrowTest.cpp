// Thrown chicks, chickens and food in a whole game: how near a ship they must come to hit it,
// when each leaves play (food thrown in from outside crosses the view first), the cry at launch on
// clients only, feathers on clients only, a food kind from a peer that names no frame refused, and
// both peers holding the same objects through half a minute of throws and breaking droids.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BulletLaunchChick.h"
#include "BulletLaunchFood.h"
#include "BulletLaunchZoravar.h"
#include "CollisionCircle.h"
#include "DroidA.h"
#include "EffectDebris.h"
#include "EffectDebrisShard.h"
#include "EffectFeathers.h"
#include "Logger.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "StandInMixer.h"
#include "MotionSupport.h"
#include "Packet.h"
#include "Qel.h"
#include "QelMath.h"
#include "ResourceManager.h"
#include "RuntimeClassManager.h"
#include "Texture.h"
#include "TestSupport.h"
#include "ThrowSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace throwtestfile {

using namespace gametest;
using namespace motiontest;
using namespace throwtest;

namespace {

// High on the right, away from the player's ship.
const Vector kThrowSpot(250.0f, 150.0f, 0.0f);

enum ThrownKind { CHICK, CHICKEN, FOOD };
const char* const kThrownNames[] = {"chick", "chicken", "food"};

Bullet* throwKind(ThrowGame& g, ThrownKind kind, Vector where, float angle, float speed) {
    switch (kind) {
    case CHICK: return g.throwAnimal<BulletLaunchChick>(where, angle, speed);
    case CHICKEN: return g.throwAnimal<BulletLaunchZoravar>(where, angle, speed);
    default: return g.throwFood(3, where, angle, speed);
    }
}

std::string throwLogText() {
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

}  // namespace

TEST(Thrown, HitsAShipCircleWithinItsOwnRadius) {
    struct Case {
        const char* what;
        ThrownKind kind;
        float edge;   // from the thrown object's centre to the circle's edge
        int32_t hits;
    };
    const Case cases[] = {
        {"a chicken reaches an edge 18 away", CHICKEN, 18.0f, 1},
        {"a chick does not", CHICK, 18.0f, 0},
        {"nor does food", FOOD, 18.0f, 0},
        {"a chick reaches an edge 8 away", CHICK, 8.0f, 1},
        {"so does food", FOOD, 8.0f, 1},
        {"a chicken does not reach one 22 away", CHICKEN, 22.0f, 0},
    };
    for (const Case& c : cases) {
        ThrowGame g;
        // The target sits straight below the thrown thing as seen from the origin: the circle's
        // first sweep (from where it was made) then passes no nearer than the target itself.
        const Vector at(0.0f, 150.0f, 0.0f);
        BoltTarget* target = spawnTarget(g.game(), at - Vector(0.0f, c.edge + 10.0f, 0.0f), 10.0f);
        g.game().run(4);
        const int32_t id = throwKind(g, c.kind, at, 0.0f, 0.0f)->objectUID;
        g.game().run(8);
        BoltTarget* copy = copyOn<BoltTarget>(g.client(), target);
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_EQ(target->hits, c.hits) << c.what;
        EXPECT_EQ(copy->hits, c.hits) << c.what << ", on the client";
        // A hit destroys it; a miss leaves it where it hangs.
        EXPECT_EQ(g.server()->findObject(id) == nullptr, c.hits == 1) << c.what;
        EXPECT_EQ(g.client()->findObject(id) == nullptr, c.hits == 1) << c.what << ", on the client";
    }
}

TEST(Thrown, LeavesPlayOutOfViewFoodOnlyOnceMovingAway) {
    enum Start { RIGHT_OUTSIDE, ABOVE, MIDDLE };
    enum Gone { AT_ONCE, PAST_LEFT, PAST_RIGHT, PAST_BOTTOM };
    struct Case {
        const char* what;
        ThrownKind kind;
        Start start;
        float angle;
        Gone gone;
    };
    const Case cases[] = {
        {"a chick thrown in from the right is out of view, so it goes at once", CHICK, RIGHT_OUTSIDE, QEL_PI, AT_ONCE},
        {"so is a chicken", CHICKEN, RIGHT_OUTSIDE, QEL_PI, AT_ONCE},
        {"food thrown in from the right crosses the view first", FOOD, RIGHT_OUTSIDE, QEL_PI, PAST_LEFT},
        {"food right of the view moving away goes at once", FOOD, RIGHT_OUTSIDE, 0.0f, AT_ONCE},
        {"food thrown down from above goes below the view", FOOD, ABOVE, -QEL_PI_2, PAST_BOTTOM},
        {"food from the middle goes past the right edge", FOOD, MIDDLE, 0.0f, PAST_RIGHT},
        {"a chick from the middle goes past the right edge", CHICK, MIDDLE, 0.0f, PAST_RIGHT},
    };
    for (const Case& c : cases) {
        ThrowGame g;
        const PlayRect view = g.view();
        ASSERT_LT(view.left, view.right);
        ASSERT_GT(view.top, view.bottom);
        // Right of the view by more than a chicken's reach.
        const Vector from = c.start == RIGHT_OUTSIDE ? Vector(view.right + 150.0f, 150.0f, 0.0f)
                            : c.start == ABOVE       ? Vector(view.right - 60.0f, view.top + 80.0f, 0.0f)
                                                     : Vector(0.0f, 150.0f, 0.0f);
        const int32_t id = throwKind(g, c.kind, from, c.angle, 800.0f)->objectUID;
        Vector last = from;
        int32_t frames = 0;
        while (frames < 5 * 64) {
            g.game().frame();
            frames += 1;
            const QelBase* o = g.server()->findObject(id);
            if (!o) break;
            last = static_cast<const Renderable*>(o)->position;
        }
        ASSERT_LT(frames, 5 * 64) << c.what << ": never left";
        switch (c.gone) {
        case AT_ONCE: EXPECT_LE(frames, 3) << c.what; break;
        case PAST_LEFT: EXPECT_LT(last.x, view.left) << c.what; break;
        case PAST_RIGHT: EXPECT_GT(last.x, view.right) << c.what; break;
        case PAST_BOTTOM: EXPECT_LT(last.y, view.bottom) << c.what; break;
        }
        g.game().run(4);
        EXPECT_EQ(g.client()->findObject(id), nullptr) << c.what << ": the client still holds it";
    }
}

TEST(Thrown, MovingAwayFromTheViewByEachEdge) {
    const PlayRect view{-400.0f, 240.0f, 400.0f, -240.0f};
    struct Case {
        const char* what;
        Vector at;
        Vector heading;
        bool away;
    };
    const Case cases[] = {
        {"right of it, moving left", Vector(450, 0, 0), Vector(-1, 0, 0), false},
        {"right of it, moving straight up", Vector(450, 0, 0), Vector(0, 1, 0), true},
        {"left of it, moving left", Vector(-450, 0, 0), Vector(-1, 0, 0), true},
        {"above it, moving down", Vector(0, 300, 0), Vector(0, -1, 0), false},
        {"below it, moving down", Vector(0, -300, 0), Vector(0, -1, 0), true},
        {"inside it, moving out", Vector(0, 0, 0), Vector(1, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(BulletThrown::movingAwayFrom(view, c.at, c.heading), c.away) << c.what;
}

TEST(Thrown, SpinsEachWayAtItsOwnRateOnEachPeer) {
    struct Case {
        ThrownKind kind;
        float low;   // turns a second: low to twice low
    };
    const Case cases[] = {{CHICK, 1.0f}, {CHICKEN, 1.0f}, {FOOD, 2.0f}};
    for (const Case& c : cases) {
        ThrowGame g;
        bool ways[2] = {false, false};
        for (int32_t i = 0; i < 24; ++i) {
            BulletThrown* t = static_cast<BulletThrown*>(throwKind(g, c.kind, kThrowSpot, 0.0f, 0.0f));
            const float turns = std::fabs(t->spin) / (2.0f * QEL_PI);
            EXPECT_GE(turns, c.low) << kThrownNames[c.kind];
            EXPECT_LE(turns, 2.0f * c.low) << kThrownNames[c.kind];
            ways[t->spin > 0.0f ? 1 : 0] = true;
        }
        EXPECT_TRUE(ways[0] && ways[1]) << kThrownNames[c.kind] << " always turns the same way";
    }
    // A chick launched on the server turns on the client by the client's own spin: the sprite's
    // rotation is a local look, never replicated; its course is the same on both.
    ThrowGame g;
    BulletLaunchChick* chick = g.throwAnimal<BulletLaunchChick>(kThrowSpot, 0.5f, 0.0f);
    g.game().run(2);
    BulletLaunchChick* copy = copyOn<BulletLaunchChick>(g.client(), chick);
    ASSERT_NE(copy, nullptr);
    const float before = copy->rotation.z;
    g.game().runFor(0.5);
    EXPECT_NEAR(copy->rotation.z - before, copy->spin * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(chick->rotation.z, 0.0f) << "the server turns nothing";
    EXPECT_NEAR(copy->direction, 0.5f, 0.001f);
}

TEST(Thrown, CriesOncePerLaunchOnClientsOnly) {
    struct Case {
        ThrownKind kind;
        int32_t cries;
    };
    const Case cases[] = {{CHICK, 1}, {CHICKEN, 1}, {FOOD, 0}};
    for (const Case& c : cases) {
        ThrowGame g;
        // A mixer without a device stands in for the audio service: its channels are the sounds.
        const SDL_AudioSpec spec = standInMixerSpec();
        std::unique_ptr<Mixer> mixer(new Mixer(spec));
        Mixer::setActive(mixer.get());
        auto live = [&] {
            int32_t n = 0;
            for (BasicLink* l = mixer->firstChild; l; l = l->next) n += l->isActive() ? 1 : 0;
            return n;
        };
        BoltTarget* target = spawnTarget(g.game(), kThrowSpot + Vector(60.0f, 0.0f, 0.0f), 10.0f);
        g.game().run(4);
        const int32_t before = live();
        const int32_t id = throwKind(g, c.kind, kThrowSpot, 0.0f, 600.0f)->objectUID;
        EXPECT_EQ(live(), before) << kThrownNames[c.kind] << ": the server's own launch is silent";
        g.game().run(2);
        EXPECT_EQ(live(), before + c.cries) << kThrownNames[c.kind] << ": the client's launch";
        g.game().run(8);
        EXPECT_EQ(target->hits, 1) << kThrownNames[c.kind];
        EXPECT_EQ(g.client()->findObject(id), nullptr) << kThrownNames[c.kind];
        EXPECT_EQ(live(), before + c.cries) << kThrownNames[c.kind] << ": a hit cries nothing";
        Mixer::setActive(nullptr);
    }
}

TEST(Thrown, AnimalsShedFeathersOnClientsFoodNone) {
    struct Case {
        ThrownKind kind;
        bool feathers;
    };
    const Case cases[] = {{CHICK, true}, {CHICKEN, true}, {FOOD, false}};
    for (const Case& c : cases) {
        ThrowGame g;
        // Hanging in the air for four seconds: 80 chances of 1 in 8 or 1 in 10.
        for (int32_t i = 0; i < 2; ++i) throwKind(g, c.kind, kThrowSpot - Vector(100.0f * i, 0, 0), 0.0f, 0.0f);
        int32_t seen = 0;
        for (int32_t step = 0; step < 16; ++step) {
            g.game().runFor(0.25);
            seen += static_cast<int32_t>(g.inLayer<EffectFeathers>(g.client(), GameController::LAYER_BACK).size());
            EXPECT_TRUE(g.inLayer<EffectFeathers>(g.server(), GameController::LAYER_BACK).empty());
        }
        EXPECT_EQ(seen > 0, c.feathers) << kThrownNames[c.kind];
    }
}

TEST(Thrown, FoodShowsTheFrameOfItsKindAndAPeersUnknownKindIsRefused) {
    ThrowGame g;
    const int32_t kinds = BulletLaunchFood::kindCount();
    ASSERT_GT(kinds, 1);
    Texture* sheet = static_cast<Texture*>(theEngine->resourceManager->find(L"ironchefProjectiles", true));
    // Every kind the sheet has shows its own frame on the client.
    for (int32_t kind : {0, kinds - 1}) {
        BulletLaunchFood* food = g.throwFood(kind, kThrowSpot, 0.0f, 0.0f);
        g.game().run(2);
        BulletLaunchFood* copy = copyOn<BulletLaunchFood>(g.client(), food);
        ASSERT_NE(copy, nullptr) << kind;
        EXPECT_EQ(copy->foodKind, kind);
        EXPECT_EQ(copy->pSkin, sheet->skins[static_cast<size_t>(kind)]) << kind;
    }
    // The server's own thrower passing a kind beyond the sheet sends kind 0 rather than a kind its
    // clients would refuse.
    BulletLaunchFood* clamped = g.throwFood(kinds, kThrowSpot, 0.0f, 0.0f);
    g.game().run(2);
    EXPECT_EQ(g.client()->droppedPeers, 0);
    ASSERT_NE(copyOn<BulletLaunchFood>(g.client(), clamped), nullptr);
    EXPECT_EQ(copyOn<BulletLaunchFood>(g.client(), clamped)->foodKind, 0);

    // A peer's launch or state naming a kind outside the sheet: the packet is broken, with a log line.
    struct Case {
        const char* what;
        int32_t kind;
    };
    const Case cases[] = {{"negative", -1}, {"one past the last frame", kinds}, {"far out", 1 << 24}};
    for (const Case& c : cases) {
        BulletLaunchFood* food = g.throwFood(1, kThrowSpot, 0.0f, 0.0f);
        g.game().run(2);
        BulletLaunchFood* copy = copyOn<BulletLaunchFood>(g.client(), food);
        ASSERT_NE(copy, nullptr) << c.what;
        Skin* shown = copy->pSkin;

        // Its replicated state.
        Packet state(Packet::FLAG_REPLICATION, 256);
        const int32_t kept = food->foodKind;
        THEROLE = g.server();
        food->foodKind = c.kind;
        food->netSerializeChildren(&state);
        food->foodKind = kept;
        state.rewindToRead();
        THEROLE = g.client();
        copy->netSerializeChildren(&state);
        if (!state.isBroken()) copy->netPostReplicate();
        THEROLE = nullptr;
        EXPECT_TRUE(state.isBroken()) << c.what;
        EXPECT_EQ(copy->pSkin, shown) << c.what << ": a state picked a frame";
        EXPECT_NE(throwLogText().find("Refusing a thrown food of kind " + std::to_string(c.kind)), std::string::npos)
            << c.what;
    }
    // Its launch call, as the server's bytes would carry it: the client leaves that server.
    BulletLaunchFood* food = g.throwFood(1, kThrowSpot, 0.0f, 0.0f);
    g.game().run(2);
    BulletLaunchFood* copy = copyOn<BulletLaunchFood>(g.client(), food);
    ASSERT_NE(copy, nullptr);
    THEROLE = g.server();
    Packet& out = g.server()->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(0xb5a91073u);
    ASSERT_NE(call, nullptr);
    out.doClassID(&call);
    QelBase* target = food;
    out.doPointer2(&target);
    int32_t bad = kinds + 5;
    out.doVarint(&bad);
    Vector at = kThrowSpot;
    out.doVector2(&at);
    float angle = 0.0f, speed = 0.0f;
    out.doFloat16(&angle);
    out.doFloat16(&speed);
    THEROLE = nullptr;
    g.game().run(4);
    EXPECT_EQ(g.client()->droppedPeers, 1);
    EXPECT_EQ(copy->foodKind, 1) << "the refused call ran";
    EXPECT_NE(throwLogText().find("Refusing a thrown food of kind " + std::to_string(bad)), std::string::npos);
}

TEST(Thrown, DroidThrowsDebrisOnClientsWhenItsStageChanges) {
    ThrowGame g;
    DroidA* droid = g.spawnDroid(Vector(-150.0f, 150.0f, 0.0f));
    g.game().run(4);
    auto debris = [&](NetRole* peer) { return g.inLayer<EffectDebris>(peer, GameController::LAYER_EFFECTSTOP); };
    struct Step {
        const char* what;
        int32_t damage;
        size_t bursts;   // on the client
    };
    // 2000 hit points: the stage changes at 1000.
    const Step steps[] = {{"a scratch", 500, 0}, {"down to half", 500, 1}, {"further down", 400, 1}};
    for (const Step& s : steps) {
        onServer(g.game(), [&] {
            static_cast<CollisionCircle*>(droid->collisionCircles.firstChild)->sendDamage(nullptr, s.damage, 0,
                                                                                         droid->position, 0.0f);
        });
        g.game().run(2);
        EXPECT_EQ(debris(g.client()).size(), s.bursts) << s.what;
        EXPECT_TRUE(debris(g.server()).empty()) << s.what << ": the server shows nothing";
    }
    std::vector<EffectDebris*> bursts = debris(g.client());
    ASSERT_EQ(bursts.size(), 1u);
    Texture* metal[] = {EffectDebris::spriteOf(0), EffectDebris::spriteOf(1), EffectDebris::spriteOf(2)};
    int32_t pieces = 0;
    for (BasicLink* l = bursts[0]->firstChild; l; l = l->next) {
        EffectDebrisShard* piece = static_cast<EffectDebrisShard*>(l);
        pieces += 1;
        EXPECT_TRUE(piece->sprite == metal[0] || piece->sprite == metal[1] || piece->sprite == metal[2]);
        EXPECT_TRUE(piece->bFade);
        EXPECT_FLOAT_EQ(piece->size, 1.0f);
        // Thrown upwards within a half turn, 100 to 300 a second (less what it has fallen since).
        const float vy = piece->velocity.y + 256.0f * static_cast<float>(piece->timeInState);
        EXPECT_GE(vy, -0.01f);
        const float speed = std::hypot(piece->velocity.x, vy);
        EXPECT_GE(speed, 99.0f);
        EXPECT_LE(speed, 301.0f);
    }
    EXPECT_EQ(pieces, 6);
    // The pieces shrink away within two seconds and the burst goes with them.
    g.game().runFor(2.0);
    EXPECT_TRUE(debris(g.client()).empty());
    // Its death throws another burst, again on the client only.
    onServer(g.game(), [&] {
        static_cast<CollisionCircle*>(droid->collisionCircles.firstChild)->sendDamage(nullptr, 5000, 0, droid->position,
                                                                                     0.0f);
    });
    g.game().run(2);
    EXPECT_EQ(debris(g.client()).size(), 1u);
    EXPECT_TRUE(debris(g.server()).empty());
}

TEST(Thrown, BothPeersHoldTheSameObjectsThroughHalfAMinuteOfThrows) {
    ThrowGame g;
    const PlayRect view = g.view();
    std::vector<int32_t> droids;
    int32_t damaged = 0;
    for (int32_t second = 0; second < 30; ++second) {
        // Each second a chick and a chicken across the top, food in from the right and from above,
        // and every third second a droid that later breaks.
        g.throwAnimal<BulletLaunchChick>(Vector(view.left + 20.0f, 180.0f, 0.0f), -0.1f, 320.0f);
        g.throwAnimal<BulletLaunchZoravar>(Vector(view.right - 20.0f, 120.0f, 0.0f), QEL_PI + 0.2f, 192.0f);
        g.throwFood(second % BulletLaunchFood::kindCount(), Vector(view.right + 50.0f, 60.0f, 0.0f), QEL_PI, 400.0f);
        g.throwFood((second + 3) % BulletLaunchFood::kindCount(), Vector(100.0f - 10.0f * second, view.top + 40.0f, 0.0f),
                    -QEL_PI_2 + 0.05f * static_cast<float>(second % 5), 240.0f);
        if (second % 3 == 0) droids.push_back(g.spawnDroid(Vector(-200.0f + 20.0f * second, 100.0f, 0.0f))->objectUID);
        for (int32_t id : droids) {
            DroidA* d = dynamic_cast<DroidA*>(g.server()->findObject(id));
            if (!d || d->collisionCircles.firstChild == nullptr) continue;
            onServer(g.game(), [&] {
                static_cast<CollisionCircle*>(d->collisionCircles.firstChild)->sendDamage(nullptr, 700, 0, d->position, 0.0f);
            });
            damaged += 1;
        }
        g.game().runFor(1.0);
        // Every thrown kind is in flight at every count.
        for (RuntimeClass* kind : {BulletLaunchChick::staticClass(), BulletLaunchZoravar::staticClass(),
                                   BulletLaunchFood::staticClass()}) {
            int32_t flying = 0;
            for (const auto& entry : g.server()->objectMap) flying += entry.second->getClass() == kind ? 1 : 0;
            EXPECT_GT(flying, 0) << "after " << second + 1 << " s";
        }
        const std::string diff = firstDifference(census(g.server()), census(g.client()));
        EXPECT_EQ(diff, "") << "after " << second + 1 << " s";
        if (!diff.empty()) break;
    }
    EXPECT_GT(damaged, 10);
    EXPECT_EQ(g.client()->droppedPeers, 0);
}

}  // namespace throwtestfile
