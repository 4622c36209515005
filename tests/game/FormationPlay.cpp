// FormationPlay: the census through a whole wave and a solo game walked to a wave.
#include "FormationPlay.h"

#include <gtest/gtest.h>

#include "FlowSupport.h"
#include "Wave.h"

namespace formationplay {

using namespace gametest;

// Each client in turn is compared with the server, with up to four more single frames to catch up.
// The first client still differing after that is reported, and later clients go unchecked.
std::string peersDiffer(GameHarness& game) {
    for (int32_t i = 0; i < game.clientCount(); ++i) {
        // What the server did in its last frames reaches the clients a frame or two later.
        std::string difference = firstDifference(census(game.server()), census(game.client(i)));
        // With four extra frames, a difference that lasts more than four frames counts as a real
        // one.
        for (int32_t lag = 0; lag < 4 && !difference.empty(); ++lag) {
            game.run(1);
            difference = firstDifference(census(game.server()), census(game.client(i)));
        }
        if (!difference.empty()) return "client " + std::to_string(i) + ": " + difference;
    }
    return "";
}

// If the wave is in neither state on entry, this returns "" with seconds at 0.
std::string peersAgreeEverySecondUntilTheEnd(GameHarness& game, const std::function<void(int32_t)>& volley,
                                             int32_t& seconds, int32_t maxSeconds) {
    GameController* gc = game.controller(game.server());
    seconds = 0;
    // Each pass runs one second, compares, then lets the volley shoot, so a volley's kills are
    // first checked a second later. With maxSeconds at 100, "never ended" comes after the 100th
    // comparison and volley.
    while (gc->state == GameController::STATE_STARTWAVE || gc->state == GameController::STATE_PLAYING) {
        game.runFor(1.0);
        ++seconds;
        const std::string difference = peersDiffer(game);
        if (!difference.empty()) return difference + " after " + std::to_string(seconds) + " s";
        volley(seconds);
        if (seconds >= maxSeconds) return "never ended";
    }
    return "";
}

void expectPeersAgreeThroughTheWave(int32_t index, GameHarness::Transport transport, int32_t players, int32_t volleyEvery,
                                    const std::function<void(GameHarness&)>& volley) {
    WaveArt art;
    GameHarness game(players, transport, players > 1 ? NetRole::GAME_LAN : NetRole::GAME_LOCAL);
    ASSERT_TRUE(game.everyoneIn()) << index;
    // Seeding comes before the four-second wait, so every draw of the wave comes from seed 42 on
    // all peers.
    seedSharedDraws(game);
    game.runFor(4.0);   // the ships in, their arrival rings gone
    ASSERT_GE(createWaveNow(game, index), 0.0) << index;
    int32_t second = 0;
    // With volleyEvery at 3 the volley shoots after seconds 3, 6, 9 and so on. With 0 it never
    // shoots.
    const auto shoot = [&](int32_t s) {
        if (volleyEvery > 0 && s % volleyEvery == 0) volley(game);
    };
    EXPECT_EQ(peersAgreeEverySecondUntilTheEnd(game, shoot, second), "") << "wave " << index;
    // A wave that ends before its third second counts as not played.
    EXPECT_GE(second, 3) << "wave " << index << " ended too soon to have been played";
}

void expectSoloGameReaches(int32_t index, const wchar_t* waveClass, int32_t variant) {
    WaveArt art;
    // The log's length before this game is kept, so the later search looks only at what this game
    // wrote.
    const size_t from = flowtest::logOf().size();
    GameHarness game(1);
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    // The wave is set under the server's THEROLE, which is reset right after.
    gc->sendSetWave(index);
    THEROLE = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return gc->state == GameController::STATE_PLAYING; }, 30.0)) << index;
    // Two more frames let the client's controller take on the wave before both peers are checked.
    game.run(2);
    for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
        Wave* w = game.controller(peer)->currentWave.get();
        ASSERT_NE(w, nullptr) << index;
        EXPECT_EQ(w->typeName(), waveClass) << index;
        EXPECT_EQ(w->variant, variant) << index;
        EXPECT_EQ(game.controller(peer)->wave, index);
    }
    const std::string log = flowtest::logOf().substr(from);
    const std::string named = "Wave " + std::to_string(index) + " (" + wideToUtf8(waveClass) + ") created";
    // The two searches differ only in the column marker, "S" for the server's line and "C" for the
    // client's, so each peer must log the creation itself.
    EXPECT_NE(log.find("S       local_onStateChange |   " + named), std::string::npos) << named;
    EXPECT_NE(log.find("     C  local_onStateChange |   " + named), std::string::npos) << named;
    EXPECT_EQ(log.find("stand-in: Wave"), std::string::npos) << index;
}

}  // namespace formationplay
