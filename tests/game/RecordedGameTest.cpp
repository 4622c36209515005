// A solo game recorded by its client plays back, with no server and no network, to the same
// objects the client held when the recording stopped, also one of real enemies under fire, to the
// same places.
#include "GameController.h"
#include "GameHarness.h"
#include "NetRecorder.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace recordedgametest {

using namespace gametest;

namespace {

// A client's recording of the first wave while its player sweeps the field firing; the client's
// objects and places when the recording stopped.
Placements recordFirstWaveFiring(const std::string& path, Census& objects) {
    GameHarness game(0);
    GameClient* ann = game.addClient(L"Ann");
    ann->recordingPath = utf8ToWide(path);
    EXPECT_TRUE(game.runUntil([&] { return game.everyoneIn(); }));
    EXPECT_TRUE(playWave(game, 0));
    for (int32_t second = 0; second < 10; ++second) {
        HeldInput in;
        in.fire = true;
        in.target = Vector(-250.0f + 50.0f * static_cast<float>(second), -200.0f, 0.0f);
        game.holdInput(0, in);
        game.runFor(1.0);
    }
    ann->stopRecording();
    // The client deletes its log as it goes; keep what a crash would have left.
    qeltest::writeFileBytes(path + ".kept", qeltest::readFileBytes(path));
    objects = census(ann);
    return placements(ann);
}

// Plays the recording to its end; what the viewer holds then.
Placements playToTheEnd(const std::string& path, Census& objects) {
    GameHarness replay(0);
    GameClient* viewer = replay.addPlayback(path);
    EXPECT_TRUE(replay.runUntil([&] { return viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED; }, 40.0));
    EXPECT_EQ(viewer->droppedPeers, 0);
    objects = census(viewer);
    return placements(viewer);
}

}  // namespace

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
        qeltest::writeFileBytes(path + ".kept", qeltest::readFileBytes(path));
        recorded = census(ann);
        ASSERT_GT(recorded.size(), 20u);
    }
    EXPECT_FALSE(qeltest::pathExists(path)) << "a client that goes deletes its log";
    GameHarness replay(0);
    GameClient* viewer = replay.addPlayback(path + ".kept");
    ASSERT_TRUE(replay.runUntil([&] { return viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED; }, 40.0));
    EXPECT_EQ(firstDifference(recorded, census(viewer)), "");
    EXPECT_GE(replay.controller(viewer)->wave, 1);
}

TEST(RecordedGame, ARecordingOfRealEnemiesUnderFirePlaysBackToTheSamePlaces) {
    WaveArt art;
    qeltest::TempDir dir;
    Census recorded, played;
    const Placements atRecording = recordFirstWaveFiring(dir.file("game.net"), recorded);
    ASSERT_GT(recorded.size(), 20u);
    const Placements atPlayback = playToTheEnd(dir.file("game.net.kept"), played);
    EXPECT_EQ(firstDifference(recorded, played), "");
    EXPECT_EQ(farthestApart(atRecording, atPlayback, 0.01f), "");
}

}  // namespace recordedgametest
