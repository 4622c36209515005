// A solo game recorded by its client plays back, with no server and no network, to the same
// objects the client held when the recording stopped.
#include "GameController.h"
#include "GameHarness.h"
#include "NetRecorder.h"
#include "QelNetwork.h"
#include "TestSupport.h"

using namespace gametest;

TEST(RecordedGame, PlaysBackToTheSameFinalCensus) {
    gametest::PlainWaves plainWaves;  // the flow, not the enemies, is under test
    qeltest::TempDir dir;
    const std::string path = dir.file("game.net");
    Census recorded;
    {
        GameHarness game(0);
        GameClient* ann = game.addClient(L"Ann");
        ann->recordingPath = utf8ToWide(path);
        ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
        ASSERT_NE(ann->netRecorder, nullptr);
        HeldInput in;
        in.fire = true;
        in.target = Vector(30.0f, -40.0f, 0.0f);
        game.holdInput(0, in);
        game.runFor(25.0);   // through several (empty) waves
        EXPECT_GE(game.controller(ann)->wave, 1);
        ann->stopRecording();
        recorded = census(ann);
        ASSERT_GT(recorded.size(), 20u);
    }
    GameHarness replay(0);
    GameClient* viewer = replay.addPlayback(path);
    ASSERT_TRUE(replay.runUntil([&] { return viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED; }, 40.0));
    EXPECT_EQ(firstDifference(recorded, census(viewer)), "");
    EXPECT_GE(replay.controller(viewer)->wave, 1);
}
