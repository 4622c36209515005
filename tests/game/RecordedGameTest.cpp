// A solo game recorded by its client plays back, with no server and no network, to the same
// objects the client held when the recording stopped; so does a recording that an earlier build
// made, as a recording holds what was sent.
#include <fstream>
#include <sstream>

#include "GameController.h"
#include "GameHarness.h"
#include "NetRecorder.h"
#include "QelNetwork.h"
#include "TestSupport.h"
#include "WavesSupport.h"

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
        recorded = census(ann);
        ASSERT_GT(recorded.size(), 20u);
    }
    GameHarness replay(0);
    GameClient* viewer = replay.addPlayback(path);
    ASSERT_TRUE(replay.runUntil([&] { return viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED; }, 40.0));
    EXPECT_EQ(firstDifference(recorded, census(viewer)), "");
    EXPECT_GE(replay.controller(viewer)->wave, 1);
}

TEST(RecordedGame, RecordingsOfThisBuildAndAnEarlierOnePlayBackToTheirEnd) {
    WaveArt art;
    qeltest::TempDir dir;
    // Made now, while the player fires at real enemies.
    Census recorded, played;
    const Placements atRecording = recordFirstWaveFiring(dir.file("now.net"), recorded);
    ASSERT_GT(recorded.size(), 20u);
    const Placements atPlayback = playToTheEnd(dir.file("now.net"), played);
    EXPECT_EQ(firstDifference(recorded, played), "");
    EXPECT_EQ(farthestApart(atRecording, atPlayback, 0.01f), "");

    // Made by the build before the sender ran its own calls as the wire rounds them; beside it the
    // recording client's objects and places when it stopped ("id class [x y]" a line).
    const std::string earlier = QEL_TEST_FIXTURES "/recordings/first-wave-firing";
    std::ifstream expected(earlier + ".objects");
    ASSERT_TRUE(expected.good());
    Census then;
    std::vector<std::pair<int32_t, Vector>> placesThen;
    for (std::string line; std::getline(expected, line);) {
        std::istringstream fields(line);
        int32_t id = 0;
        std::string name;
        fields >> id >> name;
        then.emplace_back(id, utf8ToWide(name));
        float x = 0.0f, y = 0.0f;
        if (fields >> x >> y) placesThen.emplace_back(id, Vector(x, y, 0.0f));
    }
    ASSERT_GT(then.size(), 20u);
    const Placements replayed = playToTheEnd(earlier + ".net", played);
    EXPECT_EQ(firstDifference(then, played), "");
    int32_t placed = 0;
    for (const auto& p : placesThen)
        for (const Placed& q : replayed)
            if (q.id == p.first) {
                EXPECT_NEAR(q.position.x, p.second.x, 0.01f) << p.first;
                EXPECT_NEAR(q.position.y, p.second.y, 0.01f) << p.first;
                ++placed;
            }
    EXPECT_EQ(placed, static_cast<int32_t>(placesThen.size()));
}
