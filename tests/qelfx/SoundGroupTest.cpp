// Sound groups: which member a pick takes (and how many random numbers it uses), no immediate
// repeats in groups of three or more, the group-wide interval carried out through each sound's
// repeat guard with and without a mixer, the numbered members, and the fatal empty group.
#include <memory>
#include <set>
#include <vector>

#include "../qel/AudioTestSupport.h"
#include "FileManager.h"
#include "ManualClock.h"
#include "Mixer.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "SoundGroupEntry.h"
#include "TestSupport.h"

using qeltest::BareEngine;

namespace {

// One step of the generator as the tests model it; a pick takes bits 16 and up of the new seed
// modulo the member count. Example: seed 1 gives 2745024, whose upper bits are 41, so with two
// members the pick is member 1.
uint32_t stepSeed(uint32_t seed) { return seed * 214013u + 2531011u; }

class SoundGroupTest : public testing::Test {
protected:
    void SetUp() override {
        theEngine->bEnableDelayedLoad = false;
        ASSERT_EQ(Mixer::getActive(), nullptr);   // muted: sounds load nothing
    }
    // Muted sounds never touch their file.
    Sound* makeSound() {
        // The vector owns the sounds and frees them after each test's groups, which hold only
        // entries pointing at them.
        sounds.push_back(std::make_unique<Sound>(L"sfx/absent.ogg", 0, 2));
        return sounds.back().get();
    }
    void fill(SoundGroup& group, int n) {
        for (int i = 0; i < n; ++i) group.add(makeSound());
    }
    // The position of the first entry holding the sound, counted from the list's first child, or
    // -1 if no entry holds it.
    int indexOf(SoundGroup& group, Sound* sound) {
        int i = 0;
        for (BasicLink* link = group.sounds.firstChild; link; link = link->next, ++i)
            if (static_cast<SoundGroupEntry*>(link)->sound == sound) return i;
        return -1;
    }

    BareEngine engine;
    qeltest::ManualClock clock;
    std::vector<std::unique_ptr<Sound>> sounds;
};

class SoundGroupDeath : public SoundGroupTest {
protected:
    void SetUp() override {
        // The fast style runs each death statement in a child forked from the already set-up
        // process.
        GTEST_FLAG_SET(death_test_style, "fast");
        SoundGroupTest::SetUp();
    }
};

}  // namespace

TEST_F(SoundGroupTest, AGroupOfOneAlwaysGivesItsSoundAndDrawsNoNumber) {
    SoundGroup group;
    Sound* only = makeSound();
    group.add(only);
    randomSeed = 12345;
    // A one-member group returns its sound without drawing a number, so the seed is still 12345
    // after five picks.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(group.pick(), only);
    EXPECT_EQ(randomSeed, 12345u);
}

TEST_F(SoundGroupTest, PicksTheMemberTheEngineGeneratorChooses) {
    struct Case { int members; uint32_t seed; };
    const Case cases[] = {{2, 1}, {2, 7}, {3, 99}, {4, 0xdeadbeef}, {5, 424242}};
    for (const Case& c : cases) {
        SoundGroup group;
        fill(group, c.members);
        randomSeed = c.seed;
        // Each pick steps the seed exactly once; a second step would change both the member and
        // the seed check.
        const uint32_t next = stepSeed(c.seed);
        const int expected = int((next >> 16) % uint32_t(c.members));
        EXPECT_EQ(indexOf(group, group.pick()), expected) << c.members << " members, seed " << c.seed;
        EXPECT_EQ(randomSeed, next) << "one number per pick";
    }
}

TEST_F(SoundGroupTest, ARepeatedChoiceMovesToTheNextMember) {
    struct Case { int members; int rolled; int taken; };
    const Case cases[] = {{3, 0, 1}, {3, 2, 0}, {4, 1, 2}, {4, 3, 0}, {2, 1, 1}};   // two members may repeat
    for (const Case& c : cases) {
        SoundGroup group;
        fill(group, c.members);
        // A seed whose next roll chooses the wanted member.
        uint32_t seed = 1;
        while (int((stepSeed(seed) >> 16) % uint32_t(c.members)) != c.rolled) ++seed;
        // Marking the rolled member as the last pick triggers the no-repeat rule. With 3 members,
        // a roll of 2 moves on to 0, wrapping past the end; with 2 members, the repeat is kept.
        group.lastPick = static_cast<SoundGroupEntry*>(group.sounds.getAt(c.rolled));
        randomSeed = seed;
        EXPECT_EQ(indexOf(group, group.pick()), c.taken) << c.members << " members, rolled " << c.rolled;
        // lastPick follows the member actually taken, not the one rolled.
        EXPECT_EQ(group.lastPick, group.sounds.getAt(c.taken));
    }
}

TEST_F(SoundGroupTest, ThreeOrMoreNeverRepeatTwoMay) {
    struct Case { int members; bool mayRepeat; };
    const Case cases[] = {{2, true}, {3, false}, {4, false}, {6, false}};
    for (const Case& c : cases) {
        SoundGroup group;
        fill(group, c.members);
        randomSeed = 2024;
        Sound* previous = nullptr;
        bool repeated = false;
        std::set<Sound*> seen;
        // Over 300 picks from seed 2024, groups of three or more must never return the same sound
        // twice in a row, yet every member must still come up.
        for (int i = 0; i < 300; ++i) {
            Sound* s = group.pick();
            ASSERT_NE(s, nullptr);
            repeated = repeated || s == previous;
            previous = s;
            seen.insert(s);
        }
        EXPECT_EQ(repeated, c.mayRepeat) << c.members;
        EXPECT_EQ(int(seen.size()), c.members) << "every member comes up";
    }
}

TEST_F(SoundGroupTest, KeepsTheGroupToItsInterval) {
    SoundGroup group;
    group.interval = 0.2;
    fill(group, 3);
    struct Case { double time; bool allowed; };
    // With an interval of 0.2, 10.1 is within 0.2 of 10.0 and refused; 10.25 is allowed; 10.3 is
    // within 0.2 of 10.25 and refused; 10.45 is allowed again.
    const Case cases[] = {{10.0, true}, {10.1, false}, {10.25, true}, {10.3, false}, {10.45, true}};
    double lastAllowed = 0.0;
    for (const Case& c : cases) {
        clock.setTime(c.time);
        Sound* s = group.pick();
        // The group refuses through the picked sound's repeat guard: play is blocked while now is
        // before the sound's last start plus its minRepeatInterval.
        const bool refused = c.time < s->lastStartTime + s->minRepeatInterval;
        EXPECT_EQ(!refused, c.allowed) << c.time;
        if (c.allowed) lastAllowed = c.time;
        // lastPlayTime advances only on allowed picks. A refused pick sets the sound's
        // lastStartTime to the last allowed time, so its own guard blocks the play.
        EXPECT_DOUBLE_EQ(group.lastPlayTime, lastAllowed) << c.time;
        if (!c.allowed) {
            EXPECT_DOUBLE_EQ(s->lastStartTime, lastAllowed) << c.time;
        }
    }
}

TEST_F(SoundGroupTest, TheVeryFirstPickIsRefusedBeforeTheIntervalHasRun) {
    SoundGroup group;
    group.interval = 0.2;
    Sound* s = makeSound();
    group.add(s);
    // lastPlayTime starts at 0, so at 0.1 the group is still inside its 0.2 interval and even the
    // first pick is refused.
    clock.setTime(0.1);
    EXPECT_EQ(group.pick(), s);
    EXPECT_DOUBLE_EQ(group.lastPlayTime, 0.0);
    EXPECT_DOUBLE_EQ(s->lastStartTime, 0.0);
    EXPECT_LT(0.1, s->lastStartTime + s->minRepeatInterval);
}

TEST_F(SoundGroupTest, MembersKeepTheIntervalInForceWhenAdded) {
    SoundGroup group;
    Sound* early = makeSound();
    group.add(early);
    // add copies the current interval into the sound's minRepeatInterval, so raising the interval
    // later leaves earlier members at 0.
    group.interval = 0.25;
    Sound* late = makeSound();
    group.add(late);
    EXPECT_EQ(early->minRepeatInterval, 0.0);
    EXPECT_EQ(late->minRepeatInterval, 0.25);
}

TEST_F(SoundGroupTest, MutedPlaysDoNothingButPicksGoOn) {
    SoundGroup group;
    group.interval = 0.1;
    fill(group, 3);
    clock.setTime(5.0);
    randomSeed = 77;
    Sound* s = group.pick();
    // The pick uses exactly one number. play draws one more for pitch but, with no mixer, starts
    // nothing and leaves lastStartTime at 0.
    EXPECT_EQ(randomSeed, stepSeed(77));
    s->play();   // one pitch draw, nothing started
    EXPECT_EQ(randomSeed, stepSeed(stepSeed(77)));
    EXPECT_EQ(s->lastStartTime, 0.0);
    EXPECT_EQ(s->source, nullptr);
    // The group still records the allowed time, even though nothing sounded.
    EXPECT_DOUBLE_EQ(group.lastPlayTime, 5.0);
}

TEST_F(SoundGroupTest, PlaysThroughTheMixerOnlyWhenTheIntervalAllows) {
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("pluck.ogg"), audiotest::monoTone(4410));
    Mixer mixer{audiotest::deviceSpec(22050)};
    Mixer::setActive(&mixer);
    theEngine->fileManager->bForceDisk = true;
    {
        // Both sounds use the same file; their scope closes while the mixer is still active.
        Sound a(utf8ToWide(dir.file("pluck.ogg")), 0, 5), b(utf8ToWide(dir.file("pluck.ogg")), 0, 5);
        SoundGroup group;
        group.interval = 0.2;
        group.add(&a);
        group.add(&b);
        struct Case { double time; int channels; };
        // Only the allowed picks at 10.0 and 10.25 add a channel; the refused ones at 10.1 and
        // 10.15 leave the count as it was.
        const Case cases[] = {{10.0, 1}, {10.1, 1}, {10.15, 1}, {10.25, 2}};
        for (const Case& c : cases) {
            clock.setTime(c.time);
            group.pick()->play();
            EXPECT_EQ(mixer.getChannelCount(), c.channels) << c.time;
        }
    }
    Mixer::setActive(nullptr);
}

TEST_F(SoundGroupTest, AddsNumberedSoundsUpToTheFirstMissingOne) {
    ResourceManager* resources = theEngine->resourceManager;
    Sound* p1 = makeSound();
    Sound* p2 = makeSound();
    Sound* p4 = makeSound();
    resources->addResource(L"pluck1", p1);
    resources->addResource(L"pluck2", p2);
    resources->addResource(L"pluck4", p4);   // after a gap: not a member
    QelBase notASound;
    resources->addResource(L"rock1", &notASound);
    resources->addResource(L"zap2", makeSound());   // numbering starts at 1

    struct Case { const wchar_t* base; int32_t added; };
    // pluck takes 1 and 2 and stops at the missing 3, so pluck4 stays out. rock1 is not a Sound
    // and zap has no 1, so both add nothing, as do an unknown base and an empty one.
    const Case cases[] = {{L"pluck", 2}, {L"rock", 0}, {L"zap", 0}, {L"missing", 0}, {L"", 0}};
    for (const Case& c : cases) {
        SoundGroup group;
        group.interval = 0.1;
        EXPECT_EQ(group.addNumbered(c.base), c.added) << wideToUtf8(c.base);
        EXPECT_EQ(group.getSoundCount(), c.added) << wideToUtf8(c.base);
    }
    SoundGroup plucks;
    plucks.interval = 0.1;
    plucks.addNumbered(L"pluck");
    // Added members take the group's interval while p4 keeps 0, and members join in number order,
    // so pluck2 is second.
    EXPECT_EQ(p1->minRepeatInterval, 0.1);
    EXPECT_EQ(p4->minRepeatInterval, 0.0);
    EXPECT_EQ(indexOf(plucks, p2), 1);
}

namespace {
// A muted sound that counts its own destruction.
class CountedSound : public Sound {
public:
    explicit CountedSound(int* counter) : Sound(L"sfx/absent.ogg", 0, 2), deaths(counter) {}
    // Counts each destruction in the test's counter, so the test can check whether the group's
    // teardown deleted any sound.
    ~CountedSound() override { ++*deaths; }
    int* deaths;
};
}  // namespace

TEST_F(SoundGroupTest, DeletingTheGroupLeavesTheSounds) {
    int deaths = 0;
    auto* s = new CountedSound(&deaths);
    auto* t = new CountedSound(&deaths);
    // The entries count in the engine's object list, so an unchanged count shows the group removed
    // every one of them.
    const uint32_t objectsBefore = theEngine->objectList.getCount();
    {
        SoundGroup group;
        group.add(s);
        group.add(s);   // the same sound twice is just two entries
        group.add(t);
        EXPECT_EQ(group.getSoundCount(), 3);
    }
    EXPECT_EQ(deaths, 0) << "the group owns its entries, not the sounds";
    EXPECT_EQ(theEngine->objectList.getCount(), objectsBefore) << "the entries went with the group";
    s->minRepeatInterval = 1.0;   // still usable by their owner
    delete s;
    delete t;
    EXPECT_EQ(deaths, 2);
}

TEST_F(SoundGroupDeath, PickingFromAnEmptyGroupIsFatal) {
    SoundGroup group;
    // Each death check looks for a different part of the fatal message: the failed condition, the
    // function name and the generic failure line.
    EXPECT_QEL_FATAL(group.pick(), "!sounds.isEmpty()");
    EXPECT_QEL_FATAL(group.pick(), "Function: pick()");
    group.add(nullptr);   // a null sound never becomes a member
    EXPECT_TRUE(group.isEmpty());
    EXPECT_QEL_FATAL(group.pick(), "Assertion failed.");
}
