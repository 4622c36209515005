// The safebox lesson: its steps in order on both peers (the safebox's glide and tip, the docking
// tip once it is shot, the pause, the target practice's bubble, fire tip and eight chickens), the
// fire tip only for a mouse player and with the bindings in force, a client that joins mid-wave
// following the steps, and a step number from a peer outside the lesson refused as bad data.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContextHud.h"
#include "Devirov.h"
#include "FlowSupport.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "Safebox.h"
#include "ScopedInput.h"
#include "WaveSafeboxIntroduction.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace safeboxlesson {

using namespace gametest;

using Lesson = WaveSafeboxIntroduction;
constexpr int32_t kLessonIndex = 8;

// A profile whose first player fires the satellites with the mouse button and the key given.
struct LessonProfile : ProfileAccess {
    LessonProfile(int32_t mouseButton, int32_t key) : satelliteKey(key) { controls[0].mouseAltFire = mouseButton; }
    KeyBindings getKeyBindings(int32_t column) const override {
        KeyBindings k = ProfileAccess::getKeyBindings(column);
        if (column == 0) k.altFire = satelliteKey;
        return k;
    }
    int32_t satelliteKey;
};

Lesson* lessonOf(GameHarness& game, NetRole* peer) {
    return dynamic_cast<Lesson*>(game.controller(peer)->currentWave.get());
}

void lessonHalves(GameHarness& game, float& hw, float& hh) {
    const PlayRect r = game.controller(game.server())->getPlayfieldRect();
    hw = (r.right - r.left) * 0.5f;
    hh = (r.top - r.bottom) * 0.5f;
}

// The step both peers are in, or -1 while they disagree.
int32_t sharedStep(GameHarness& game) {
    const int32_t s = lessonOf(game, game.server())->state;
    for (int32_t i = 0; i < game.clientCount(); ++i)
        if (lessonOf(game, game.client(i))->state != s) return -1;
    return s;
}

// Runs frames until both peers are in the step; the game time then, or a negative time.
double untilStep(GameHarness& game, int32_t step, double maxSeconds) {
    if (!game.runUntil([&] { return sharedStep(game) == step; }, maxSeconds)) return -1.0;
    return game.gameTime;
}

// The peer's chickens of the lesson, by id.
std::vector<Devirov*> lessonChickens(NetRole* peer) { return formationtest::objectsOf<Devirov>(peer); }

void shootAllOf(GameHarness& game, const std::vector<Devirov*>& chickens) {
    for (Devirov* c : chickens)
        if (!c->isDead() && !c->bMarkedForDeletion) formationtest::shootDown(game, c);
}

// The whole lesson with one player: the safebox glides in from beyond the left edge and stays in
// the middle for as long as it is not shot; shot, it lets out a satellite and the wave waits for
// it to leave the free layer; two seconds later come the bubble, the fire tip and eight chickens
// that drop into a row and then wander; the wave is never over before them, even with nothing
// alive, and ends when they are shot.
TEST(SafeboxLesson, StepsRunInOrderOnBothPeersFromTheGlideToTheTargetPractice) {
    WaveArt art;
    qeltest::ScopedInput scoped;
    scoped.input->inputMode = QelInput::MODE_MOUSE;
    scoped.input->keyNames[19] = L"Arr";
    LessonProfile profile(2, 19);
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    ASSERT_TRUE(formationtest::playFormation(game, {"safebox lesson", kLessonIndex}));
    GameController* gc = game.controller(game.server());
    GameController* mirror = game.controller(game.client());
    float hw = 0.0f, hh = 0.0f;
    lessonHalves(game, hw, hh);

    // The first step: the safebox from beyond the left edge near the top eases into the middle
    // within 8 s (weight 1 - (1 - t / 8)^2 of the way), and stays there while it is not shot. (Its
    // motion runs some frames ahead of the step's clock: a little over 0.1 s of glide is allowed.)
    ASSERT_GE(untilStep(game, Lesson::STEP_SAFEBOX, 1.0), 0.0);
    Lesson* lesson = lessonOf(game, game.server());
    const std::vector<Safebox*> boxes = formationtest::objectsOf<Safebox>(game.server());
    ASSERT_EQ(boxes.size(), 1u);
    Safebox* box = boxes[0];
    game.run(2);
    EXPECT_EQ(mirror->hud->messages[9], UString(GameText::get(TXT_TIPSAFEBOX)));
    for (double at : {0.0, 2.0, 4.0, 8.0, 20.0}) {
        if (at > lesson->timeInState) game.runFor(at - lesson->timeInState);
        const double t = std::min(1.0, lesson->timeInState / 8.0);
        const float left = static_cast<float>((1.0 - t) * (1.0 - t));
        EXPECT_NEAR(box->position.x, -1.21f * hw * left, 16.0f) << "after " << lesson->timeInState << " s";
        EXPECT_NEAR(box->position.y, 0.9f * hh * left, 8.0f) << "after " << lesson->timeInState << " s";
        EXPECT_EQ(sharedStep(game), Lesson::STEP_SAFEBOX) << "a safebox not shot holds the lesson";
    }

    // Shot, it lets out one satellite; the docking tip; no enemy left, yet the wave goes on.
    formationtest::shootDown(game, box);
    ASSERT_GE(untilStep(game, Lesson::STEP_DOCKING, 1.0), 0.0);
    EXPECT_EQ(layerContents(game, game.server(), GameController::LAYER_BOSSFRONT).size(), 1u) << "one satellite";
    EXPECT_EQ(mirror->hud->messages[9], UString(GameText::get(TXT_TIPSATELLITEDOCK)));
    game.run(4);
    EXPECT_FALSE(lessonOf(game, game.server())->isWaveOver());
    EXPECT_EQ(gc->state, GameController::STATE_PLAYING);

    // The satellite docks or expires; two seconds later the practice, and at once the last step.
    const double paused = untilStep(game, Lesson::STEP_PAUSE, 20.0);
    ASSERT_GE(paused, 0.0) << "the satellite never left the free layer";
    EXPECT_TRUE(layerContents(game, game.server(), GameController::LAYER_BOSSFRONT).empty());
    EXPECT_TRUE(lessonChickens(game.server()).empty());
    game.run(4);
    EXPECT_FALSE(lessonOf(game, game.server())->isWaveOver()) << "the pause is not the end";
    const double practice = untilStep(game, Lesson::STEP_PLAYING, 3.0);
    ASSERT_GE(practice, 0.0);
    EXPECT_NEAR(practice - paused, Lesson::kPauseSeconds, 2.0 * GameHarness::kStep);
    EXPECT_EQ(mirror->hud->messages[9],
              formatString(GameText::get(TXT_TIPSATELLITEFIRE), GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON2), L"Arr"));
    EXPECT_EQ(game.playerOf(0, game.client())->ship->lastSaid, UString(GameText::get(TXT_BUBBLETARGETPRACTICE)));

    // Eight chickens above the top edge, spread evenly from -0.6 to 0.6 of the half width, with
    // the skin frames spread likewise; a second later they stand in their row.
    const std::vector<Devirov*> chickens = lessonChickens(game.server());
    ASSERT_EQ(chickens.size(), 8u);
    ASSERT_EQ(lessonChickens(game.client()).size(), 8u);
    const int32_t frames[8] = {0, 6, 12, 18, 25, 31, 37, 44};
    for (size_t k = 0; k < chickens.size(); ++k) {
        const float x = -0.6f * hw + static_cast<float>(k) / 7.0f * 1.2f * hw;
        EXPECT_NEAR(chickens[k]->position.x, x, 6.0f) << k;
        EXPECT_GT(chickens[k]->position.y, 1.05f * hh) << k;
        EXPECT_EQ(chickens[k]->skinFrame, frames[k]) << k;
        EXPECT_EQ(chickens[k]->gazeMode, 2) << k;
    }
    game.runFor(1.2);
    for (size_t k = 0; k < chickens.size(); ++k) {
        const float x = -0.6f * hw + static_cast<float>(k) / 7.0f * 1.2f * hw;
        EXPECT_NEAR(chickens[k]->position.x, x, 6.0f) << k;
        EXPECT_NEAR(chickens[k]->position.y, 0.6f * hh, 6.0f) << k;
    }
    // Then they wander over the upper part of the playfield, each on its own way.
    game.runFor(6.0);
    int32_t moved = 0;
    for (size_t k = 0; k < chickens.size(); ++k) {
        const float x = -0.6f * hw + static_cast<float>(k) / 7.0f * 1.2f * hw;
        moved += std::fabs(chickens[k]->position.x - x) > 10.0f || std::fabs(chickens[k]->position.y - 0.6f * hh) > 10.0f;
        EXPECT_GT(chickens[k]->position.y, -0.2f * hh) << k;
        EXPECT_LT(chickens[k]->position.y, 1.1f * hh) << k;
    }
    EXPECT_GE(moved, 6);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client())), "");

    shootAllOf(game, chickens);
    EXPECT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_WAVEOVER; }, 3.0));
}

// The fire tip of the practice names the satellite bindings in force, and only a mouse player
// gets it.
TEST(SafeboxLesson, TheFireTipShowsOnlyInMouseModeAndNamesTheBindingsInForce) {
    struct Case {
        int32_t mode;
        int32_t mouseButton, key;
        const wchar_t* keyName;
        bool shown;
    };
    const Case cases[] = {
        {QelInput::MODE_MOUSE, 1, 50, L"Em", true},     // the defaults
        {QelInput::MODE_MOUSE, 0, 30, L"Ay", true},     // rebound
        {QelInput::MODE_KEYBOARD, 1, 50, L"Em", false},
        {QelInput::MODE_NONE, 1, 50, L"Em", false},
    };
    for (const Case& c : cases) {
        WaveArt art;
        qeltest::ScopedInput scoped;
        scoped.input->inputMode = c.mode;
        scoped.input->keyNames[c.key] = c.keyName;
        LessonProfile profile(c.mouseButton, c.key);
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        ASSERT_TRUE(formationtest::playFormation(game, {"safebox lesson", kLessonIndex}));
        ASSERT_GE(untilStep(game, Lesson::STEP_SAFEBOX, 1.0), 0.0);
        // Straight to the practice: the tip does not depend on how the lesson got there.
        THEROLE = game.server();
        QelBase::rpcSetState(lessonOf(game, game.server()), Lesson::STEP_PRACTICE, 0.0);
        THEROLE = nullptr;
        ASSERT_GE(untilStep(game, Lesson::STEP_PLAYING, 1.0), 0.0);
        const UString tip = formatString(GameText::get(TXT_TIPSATELLITEFIRE),
                                         GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON0 + c.mouseButton), c.keyName);
        EXPECT_EQ(Lesson::satelliteFireTip(c.mouseButton, c.key), tip) << c.mode;
        EXPECT_EQ(game.controller(game.client())->hud->messages[9] == tip, c.shown) << "mode " << c.mode;
    }
}

// A client that joins while the lesson waits for the docking takes the step from the wave's data
// and follows it to the end with the others.
TEST(SafeboxLesson, AClientJoiningMidWaveFollowsTheSteps) {
    WaveArt art;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LAN);
    ASSERT_TRUE(formationtest::playFormation(game, {"safebox lesson", kLessonIndex}));
    ASSERT_GE(untilStep(game, Lesson::STEP_SAFEBOX, 1.0), 0.0);
    game.runFor(1.0);
    formationtest::shootDown(game, formationtest::objectsOf<Safebox>(game.server()).at(0));
    ASSERT_GE(untilStep(game, Lesson::STEP_DOCKING, 1.0), 0.0);
    game.addClient(L"Late");
    ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
    game.run(4);
    Lesson* late = lessonOf(game, game.client(1));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->state, lessonOf(game, game.server())->state);
    ASSERT_GE(untilStep(game, Lesson::STEP_PLAYING, 25.0), 0.0);
    game.run(4);
    EXPECT_EQ(lessonChickens(game.client(1)).size(), 8u);
    EXPECT_EQ(firstDifference(census(game.server()), census(game.client(1))), "");
}

// The step travels in the wave's data; a number outside the lesson's steps from a peer breaks the
// packet with a log line and leaves the step as it was.
TEST(SafeboxLesson, AStepOutsideTheLessonFromAPeerIsRefusedAsBadData) {
    struct Case {
        int32_t state, stateGoto;
        bool taken;
    };
    const Case cases[] = {{3, 4, true}, {5, 5, true}, {6, 6, false}, {-1, 2, false}, {2, 9, false}, {1 << 20, 1, false}};
    WaveArt art;
    for (const Case& c : cases) {
        Lesson sent, read;
        sent.state = c.state;
        sent.stateGoto = c.stateGoto;
        read.state = Lesson::STEP_DOCKING;
        read.stateGoto = Lesson::STEP_DOCKING;
        Packet packet(Packet::FLAG_REPLICATION, 4096);
        sent.netSerializeChildren(&packet);
        packet.setReadSize(packet.getLength());
        const size_t from = flowtest::logOf().size();
        read.netSerializeChildren(&packet);
        const std::string log = flowtest::logOf().substr(from);
        EXPECT_EQ(packet.isBroken(), !c.taken) << c.state << " " << c.stateGoto;
        EXPECT_EQ(read.state, c.taken ? c.state : static_cast<int32_t>(Lesson::STEP_DOCKING)) << c.state;
        EXPECT_EQ(read.stateGoto, c.taken ? c.stateGoto : static_cast<int32_t>(Lesson::STEP_DOCKING)) << c.state;
        EXPECT_EQ(log.find("Refusing safebox lesson state") != std::string::npos, !c.taken) << c.state;
    }
}

}  // namespace safeboxlesson
