// Bubbles in a running game of server and client: the shield's blink times, what a shot at it
// does, its sleep with its content and its pop when the content or the linked enemy goes; the
// food bubble that no shot bursts, its size by its food, and the food it holds.
#include <gtest/gtest.h>

#include "BubbleShield.h"
#include "Chick.h"
#include "CollisionCircle.h"
#include "Enemy.h"
#include "FoodBubble.h"
#include "GameController.h"
#include "GroupCountLimit.h"
#include "Navigator.h"
#include "PoultrySupport.h"
#include "Skin.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace poultrybubbletest {

using namespace poultrytest;

namespace {

// Builds a chick as the waves would: construct runs while the server is the acting role, finish is
// given no parent, and place then puts it at (x, y) in the enemy layer.
Chick* makeChick(PoultryWorld& w, float x, float y) {
    Chick* c = w.make<Chick>();
    {
        AsRole as(w.server());
        c->construct();
    }
    w.finish(c, nullptr);
    w.place(c, x, y, w.enemyLayer());
    return c;
}

// Wraps `content` in a shield bubble, with `linked` as the second enemy it answers to (null for
// none), followed by the blink times delay, up and down. The bubble is finished without a parent.
// Its navigator is then pinned to the content at a zero offset, and only after that is it linked
// into the enemy layer, so it starts out over the enemy it shields.
BubbleShield* shield(PoultryWorld& w, Enemy* content, Enemy* linked, float delay, float up, float down) {
    BubbleShield* b = w.make<BubbleShield>();
    {
        AsRole as(w.server());
        b->construct(content, linked, 40.0f, delay, up, down);
    }
    w.finish(b, nullptr);
    {
        AsRole as(w.server());
        b->navigator->jumpTo(content, Vector(), 0.0f, 0.0f);
        QelBase::rpcAddChild(w.enemyLayer(), b);
    }
    return b;
}

// Takes the object's first collision child as its circle. The tests rely on that child being the
// CollisionCircle that shots strike.
CollisionCircle* circleOf(GameObject* o) { return static_cast<CollisionCircle*>(o->collisionCircles.firstChild); }

}  // namespace

// With a delay of 3 and up and down times of 2, the bubble is up until 3 s, down from 3 to 5, up
// from 5 to 7, down from 7 to 9 and up again after 9. Each sample near a switch sits 0.1 or 0.2 s
// from it.
TEST(BubbleShieldBlink, UpForItsDelayThenDownAndUpOnItsTimes) {
    PoultryWorld w(1);
    Chick* chick = makeChick(w, 0.0f, 100.0f);
    BubbleShield* b = shield(w, chick, nullptr, 3.0f, 2.0f, 2.0f);
    struct Sample {
        double time;
        bool up;
    };
    // Up for 3 s, down for 2, up for 2, down for 2 ...
    const Sample samples[] = {{0.5, true}, {2.9, true}, {3.2, false}, {4.9, false}, {5.2, true},
                              {6.9, true},  {7.2, false}, {9.2, true}};
    // Times are measured from the moment the bubble exists. Frames run until the clock passes each
    // sample in turn, so the samples must stay in rising order.
    const double start = w.game().gameTime;
    for (const Sample& s : samples) {
        while (w.game().gameTime - start < s.time) w.game().frame();
        // The server and the client must agree on all three signs of being up: the state,
        // visibility and an enabled collision circle.
        for (NetRole* peer : w.peers()) {
            BubbleShield* mine = PoultryWorld::twin(b, peer);
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(mine->state == BubbleShield::STATE_UP, s.up) << s.time << (peer == w.server() ? " server" : " client");
            EXPECT_EQ(mine->bHidden, !s.up) << s.time;
            EXPECT_EQ(circleOf(mine)->bEnabled, s.up) << s.time;
        }
    }
    // By 9.2 s the bubble has gone down at 3 s and at 7 s, so the client has counted at least two
    // pops.
    EXPECT_GE(PoultryWorld::twin(b, w.client())->pops, 2) << "a pop each time it went down";
    EXPECT_EQ(b->pops, 0) << "no sound on the server";
}

// A delay of 999 s keeps the bubble up for the whole test. Five shots of 500 each are far more
// than the chick's 50 hit points, so if either the chick or the bubble lost anything, the checks
// below would show it.
TEST(BubbleShieldBlink, ShotsAtAnUpBubbleHurtNeitherItNorItsContent) {
    PoultryWorld w(1);
    Chick* chick = makeChick(w, 0.0f, 100.0f);
    BubbleShield* b = shield(w, chick, nullptr, 999.0f, 999.0f, 1.0f);
    w.game().run(3);
    for (int32_t shot = 0; shot < 5; ++shot) {
        {
            AsRole as(w.server());
            circleOf(b)->sendDamage(nullptr, 500, 0, b->position, 0.0f);
        }
        w.game().run(2);
    }
    for (NetRole* peer : w.peers()) {
        EXPECT_EQ(PoultryWorld::twin(b, peer)->hitPoints, 1);
        EXPECT_EQ(PoultryWorld::twin<Enemy>(chick, peer)->hitPoints, 50);
        EXPECT_GT(PoultryWorld::twin(b, peer)->wobble.value, 0.0f) << "it wobbles";
    }
    EXPECT_EQ(w.censusDifference(), "");
}

TEST(BubbleShieldPop, GoesWithItsContentOrItsLinkedEnemy) {
    struct Case {
        bool killContent;   // else the linked enemy goes
    };
    // Each case builds a fresh world. The one variable is which of the two chicks is killed: the
    // wrapped content or the linked enemy.
    for (const Case c : {Case{true}, Case{false}}) {
        PoultryWorld w(1);
        Chick* content = makeChick(w, 0.0f, 100.0f);
        Chick* linked = makeChick(w, 100.0f, 100.0f);
        BubbleShield* b = shield(w, content, linked, 999.0f, 999.0f, 1.0f);
        // The id is kept because the bubble's pointer is no longer valid once it pops. The object
        // maps are searched by this id instead.
        const int32_t id = b->objectUID;
        w.game().run(3);
        w.kill(c.killContent ? content : linked);
        w.game().run(4);
        for (NetRole* peer : w.peers()) EXPECT_FALSE(peer->objectMap.count(id)) << c.killContent;
        EXPECT_EQ(w.censusDifference(), "");
    }
}

TEST(BubbleShieldPop, SleepsAndWakesWithItsContent) {
    PoultryWorld w(1);
    Chick* chick = makeChick(w, 0.0f, 100.0f);
    BubbleShield* b = shield(w, chick, nullptr, 999.0f, 999.0f, 1.0f);
    w.game().run(3);
    // The content sleeps first and then wakes. After each change, three frames let the client
    // follow before both peers' bubbles are checked.
    for (bool sleep : {true, false}) {
        {
            AsRole as(w.server());
            chick->setDormant(sleep);
        }
        w.game().run(3);
        for (NetRole* peer : w.peers()) EXPECT_EQ(PoultryWorld::twin(b, peer)->bDormant, sleep);
    }
}

// A count limit of 1 ties the two food bubbles to a single death. Food types 0 and 9 go to x =
// -100 and x = 100, because the x value is taken from how many bubbles exist so far. The chick is
// moved out of the enemy layer and into the group, so its death is the one that counts.
TEST(FoodBubbleLife, NoShotBurstsItAndItsGroupEndsItWithItsFoodAboard) {
    PoultryWorld w(1);
    GroupCountLimit* group = w.make<GroupCountLimit>();
    {
        AsRole as(w.server());
        group->setLimit(1);
    }
    w.finish(group, w.enemyLayer());
    std::vector<FoodBubble*> bubbles;
    for (int32_t type : {0, 9}) {
        FoodBubble* f = w.make<FoodBubble>();
        {
            AsRole as(w.server());
            f->construct(type);
        }
        w.finish(f, nullptr);
        w.place(f, -100.0f + 200.0f * static_cast<float>(bubbles.size()), 0.0f, nullptr);
        {
            AsRole as(w.server());
            group->sendAddMember(f);
        }
        bubbles.push_back(f);
    }
    Chick* chick = makeChick(w, 0.0f, 200.0f);
    {
        AsRole as(w.server());
        QelBase::rpcRemoveChild(w.enemyLayer(), chick);
        group->sendAddMember(chick);
    }
    w.game().run(3);
    for (FoodBubble* f : bubbles) {
        for (NetRole* peer : w.peers()) {
            FoodBubble* mine = PoultryWorld::twin(f, peer);
            ASSERT_NE(mine, nullptr);
            // Each bubble carries exactly one item of the row its food type maps to, at a chance
            // of 1.
            const int32_t row = FoodBubble::carriedItemFor(mine->foodType);
            EXPECT_EQ(mine->carriedChance[row], 1.0f) << mine->foodType;
            EXPECT_EQ(mine->carriedCount[row], 1) << mine->foodType;
            // A food skin 32 units square in a bubble 64 high: one and a half times the food.
            EXPECT_NEAR(mine->baseScale, mine->foodSprite.pSkin->height * 1.5f / mine->pSkin->height, 1e-5f);
        }
        // Three shots of 10000 each must leave the bubble at its 1 hit point.
        for (int32_t shot = 0; shot < 3; ++shot) {
            {
                AsRole as(w.server());
                circleOf(f)->sendDamage(nullptr, 10000, 0, f->position, 0.0f);
            }
            w.game().run(1);
        }
        EXPECT_EQ(f->hitPoints, 1) << "shots never burst it";
    }
    // The chick is the one that can die; with it the group's limit is reached and the bubbles go.
    w.kill(chick);
    w.game().run(4);
    for (NetRole* peer : w.peers()) EXPECT_EQ(PoultryWorld::countOf(peer, FoodBubble::staticClass()), 0);
    EXPECT_EQ(w.censusDifference(), "");
}

}  // namespace poultrybubbletest
