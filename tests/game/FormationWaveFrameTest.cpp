// The formation waves' frame: every class and the message classes of its own operations stand in
// the registry under "_" and their id in eight lower-case hex digits, leading zeros kept, each
// class's constructor makes its settings, and the preparations set the playfield and zone they
// name.
#include <cmath>
#include <vector>

#include "EffectDangerZone.h"
#include "EffectSafeZone.h"
#include "GameController.h"
#include "GameHarness.h"
#include "GameText.h"
#include "RPC.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "Wave.h"
#include "WaveToDo2.h"
#include "WavesSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace formationwaveframetest {

using namespace gametest;

namespace {

struct FrameRow {
    const wchar_t* cls;
    uint32_t id;
    int32_t text1, text2, text3;
    bool killBonus;
    std::vector<uint32_t> messages;
};

const FrameRow kFrameRows[] = {
    {L"WaveOverlappingSquares", 0xdd5e4a3e, 0, TXT_WAVEOVERLAPPINGSQUARES, 0, false, {0xb64f3d2f, 0xa54d44a8}},
    {L"WaveRecursiveBall", 0x01bfeaa6, 0, TXT_WAVERECURSIVEBALL, 0, true, {0xf0ece517, 0xbe81b590}},
    {L"WaveRecursiveSquare", 0x9a33369c, 0, TXT_WAVERECURSIVESQUARE, 0, false, {0x67aa04c6}},
    {L"WaveRollingBall", 0xb9a2eb05, 0, TXT_WAVEROLLINGBALL, 0, false, {0x7414738f}},
    {L"WaveRoulette", 0x232ab307, 0, TXT_WAVEROULETTE, 0, true, {0xd738c4b8, 0x441bd0d1}},
    {L"WaveSafeboxIntroduction", 0x3e909cfd, TXT_WAVESAFEBOX1, TXT_WAVESAFEBOX2, 0, false, {0x01291e87, 0xef876764}},
    {L"WaveSector", 0x90c85843, 0, TXT_WAVESECTOR, 0, false, {0x1be7ef8d}},
    {L"WaveShootAndScoot", 0x25e2627b, 0, TXT_WAVESHOOTANDSCOOT, 0, true, {0xb701edac, 0xa4487e45}},
    {L"WaveSpiral", 0x9192a5be, 0, TXT_WAVESPIRAL, 0, true, {0xc5fe02af, 0x8275fa28}},
    {L"WaveSupernova", 0xf6391796, 0, TXT_WAVESUPERNOVA2, 0, true, {0x9a19a407, 0x0f1d5a80}},
    {L"WaveSupernovaSafebox", 0xd3a0dfbe, TXT_WAVESUPERNOVA1, TXT_WAVESUPERNOVASAFEBOX2, TXT_WAVESUPERNOVASAFEBOX3, false,
     {0x841089af, 0xa33de128}},
    {L"WaveSurroundFences", 0x83d4e3c9, 0, TXT_WAVESURROUNDFENCES, 0, false, {0x5eb91f53}},
    {L"WaveSurroundFootball", 0xd1ea3f68, 0, TXT_WAVESURROUNDFOOTBALL, 0, true, {0x3d430ad9, 0x5329e292}},
    {L"WaveSurroundMorph", 0xf4ff0a9b, 0, TXT_WAVESURROUNDMORPH, 0, true, {0x10124dcc, 0x1d97d265}},
    {L"WaveSweep1", 0x920eea28, 0, TXT_WAVESWEEP1, 0, false, {0x8434b899, 0xa7046852}},
    {L"WaveSweep2", 0x920eea29, 0, TXT_WAVESWEEP2, 0, false, {0x277c265a, 0xd7f7c5b3}},
    {L"WaveSwimming", 0x5b56d25e, 0, TXT_WAVESWIMMING, 0, true, {0xa3cb4bc8}},
    {L"WaveThreeRingCircus", 0xf0cd7624, 0, TXT_WAVETHREERINGCIRCUS, 0, true, {0x42933e15, 0x0f487f4e}},
    {L"WaveToDo2", 0x885b313b, 0, 0, 0, false, {0x28f5e86c, 0xe8807105}},
    {L"WaveUFOIntroduction", 0x4c84047f, 0, TXT_WAVEUFOINTRODUCTION, 0, true, {0x518c7ec9}},
    {L"WaveVendingMachine", 0xc7aabc93, 0, TXT_WAVEVENDINGMACHINE, 0, true, {0x6a3fa5dd}},
    {L"WaveVendingRows", 0x2d9f52c9, 0, TXT_WAVEVENDINGROWS, 0, true, {0x5775f8d3}},
};

// Builds the registry name: "_" and the id as eight lower-case hex digits with leading zeros, so
// 0x01bfeaa6 gives L"_01bfeaa6". Nine characters and the terminator fit the 16-wide buffer.
std::wstring frameRegistryName(uint32_t id) {
    wchar_t text[16];
    swprintf(text, 16, L"_%08x", static_cast<unsigned>(id));
    return text;
}

}  // namespace

TEST(FormationWaveFrame, EachClassAndItsMessageClassesStandInTheRegistryUnderTheirIds) {
    // The engine is built before the registry is read and lives for the whole test.
    qeltest::BareEngine engine;
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    // Each row is checked on its own, with every failure message naming the class.
    for (const FrameRow& row : kFrameRows) {
        const std::string what = wideToUtf8(row.cls);
        // The id in the table must equal the id computed from the class name, so a renamed class
        // shows up here as well as in the lookup below.
        EXPECT_EQ(classIdOf(row.cls), row.id) << what << ": the id is the hash of the class name";
        RuntimeClass* entry = registry->findClass(row.id);
        // ASSERT rather than EXPECT because entry is dereferenced on the following lines.
        ASSERT_NE(entry, nullptr) << what;
        EXPECT_EQ(entry->name, frameRegistryName(row.id)) << what;
        EXPECT_EQ(entry->parent, Wave::staticClass()) << what;
        // Built from its factory, as a client that joins mid-game builds it.
        std::unique_ptr<BasicLink> built(static_cast<BasicLink*>(entry->createObject()));
        // The factory returns an untyped object; the dynamic_cast proves it really is a Wave. The
        // unique_ptr frees it at the end of the row.
        Wave* wave = dynamic_cast<Wave*>(built.get());
        ASSERT_NE(wave, nullptr) << what;
        EXPECT_EQ(wave->typeName(), row.cls);
        EXPECT_EQ(wave->getClass(), entry) << what;
        // The three intro texts and the kill bonus come from the constructor alone; rows with 0
        // expect no text in that slot (WaveToDo2 has none).
        EXPECT_EQ(wave->introText1, row.text1) << what;
        EXPECT_EQ(wave->introText2, row.text2) << what;
        EXPECT_EQ(wave->introText3, row.text3) << what;
        EXPECT_EQ(wave->bKillBonus, row.killBonus) << what;
        // Before any preparation runs, every class keeps scale 1 and travel angle π/2 as a float;
        // the second test checks the values the preparations set instead.
        EXPECT_FLOAT_EQ(wave->playfieldScale, 1.0f) << what;
        EXPECT_FLOAT_EQ(wave->travelAngle, 1.5707964f) << what;
        // Each message class must be registered under the same "_" name scheme and derive directly
        // from RPC.
        for (uint32_t id : row.messages) {
            RuntimeClass* message = registry->findClass(id);
            ASSERT_NE(message, nullptr) << what << " " << frameRegistryName(id);
            EXPECT_EQ(message->name, frameRegistryName(id)) << what;
            EXPECT_EQ(message->parent, RPC::staticClass()) << what;
            std::unique_ptr<RPC> call(static_cast<RPC*>(message->createObject()));
            ASSERT_NE(call, nullptr) << what;
            // Every message runs on both server and client, and a client may never send it.
            EXPECT_TRUE(call->bExecutesOnServer && call->bExecutesOnClient) << what;
            EXPECT_FALSE(call->bAllowedFromClient) << what;
            // It runs on a wave, and on nothing else.
            call->target = wave;
            EXPECT_TRUE(call->isAcceptable()) << what;
            QelBase other;
            call->target = &other;
            EXPECT_FALSE(call->isAcceptable()) << what;
        }
    }
    // Pins the leading-zero case of the name format: without %08x this id would print with one
    // digit fewer.
    EXPECT_EQ(frameRegistryName(0x01291e87), L"_01291e87");
    // The class no wave index uses, built from its factory: it shows only the numbered wave line.
    std::unique_ptr<BasicLink> todo(static_cast<BasicLink*>(WaveToDo2::staticClass()->createObject()));
    ASSERT_NE(dynamic_cast<WaveToDo2*>(todo.get()), nullptr);
}

TEST(FormationWaveFrame, PreparationsSetThePlayfieldAndShowTheirZoneOnClientsOnly) {
    // NONE expects no warning strip on the client; SAFE and DANGER expect exactly one of that
    // class.
    enum Zone { NONE, SAFE, DANGER };
    struct Case {
        int32_t index;
        float scale;
        float travel;
        Zone zone;
        float zoneY = 0.0f;   // where the ring stands (0.4 of the 480 high screen below: -192)
    };
    // π/2 as a float, the default travel angle; the cases with 0.0f travel sideways instead.
    const float up = 1.5707964f;
    const Case cases[] = {
        {23, 1.0f, up, NONE},    {81, 1.5f, up, NONE},   // the recursive ball: variant 1 enlarges
        {102, 1.5f, up, NONE},   {117, 1.5f, up, DANGER}, {78, 3.0f, 0.0f, NONE}, {70, 3.0f, 0.0f, NONE},
        // The scripted waves' rings: the steering, fence barrier and droid waves.
        {22, 1.0f, up, DANGER, -192.0f}, {42, 1.0f, up, DANGER, -192.0f}, {92, 1.0f, up, DANGER, -192.0f},
        {93, 1.0f, up, DANGER, -192.0f}, {97, 1.0f, up, DANGER, -192.0f}, {91, 1.0f, up, SAFE}, {96, 1.0f, up, SAFE},
        {51, 1.0f, up, SAFE},    {55, 1.0f, up, SAFE},    {111, 1.0f, up, SAFE},  {6, 1.0f, up, SAFE},
        {13, 1.0f, up, SAFE},    {87, 1.5f, up, SAFE},    {14, 1.0f, up, SAFE},   {84, 1.5f, up, SAFE},
        {52, 1.0f, up, SAFE},    {116, 1.5f, up, SAFE},   {44, 1.0f, up, NONE},   {83, 1.5f, up, NONE},
        {2, 1.0f, up, NONE},     {12, 1.0f, up, NONE},    {21, 1.0f, up, NONE},
    };
    // Each case gets a fresh harness, so no wave's playfield or zone carries over into the next.
    for (const Case& c : cases) {
        WaveArt art;
        GameHarness game(1);
        game.startWave(c.index);
        GameController* gc = game.controller(game.server());
        // Waits until the server is preparing this very index and holds its wave object; an index
        // that never gets there fails the case.
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == c.index && gc->state == GameController::STATE_PREPAREWAVE &&
                                             gc->currentWave; }))
            << c.index;
        // A few more steps let the preparation reach the client before both peers are compared.
        game.run(3);
        // Both peers must agree on the wave's scale and angle and on the controller's own scale,
        // which the preparation copies from the wave.
        for (NetRole* peer : {static_cast<NetRole*>(game.server()), static_cast<NetRole*>(game.client())}) {
            Wave* w = game.controller(peer)->currentWave.get();
            ASSERT_NE(w, nullptr) << c.index;
            EXPECT_FLOAT_EQ(w->playfieldScale, c.scale) << c.index;
            EXPECT_FLOAT_EQ(w->travelAngle, c.travel) << c.index;
            EXPECT_FLOAT_EQ(game.controller(peer)->playfieldScale, c.scale) << c.index;
        }
        // Gathers every warning strip in the back layer of one peer, whatever its concrete class.
        auto zones = [&](NetRole* peer) {
            std::vector<EffectWarningStrip*> out;
            for (QelBase* o : layerContents(game, peer, GameController::LAYER_BACK))
                if (auto* z = dynamic_cast<EffectWarningStrip*>(o)) out.push_back(z);
            return out;
        };
        // The server never shows a zone, even for SAFE and DANGER cases.
        EXPECT_TRUE(zones(game.server()).empty()) << c.index;
        const std::vector<EffectWarningStrip*> shown = zones(game.client());
        // ASSERT so that shown[0] below exists whenever a zone is expected.
        ASSERT_EQ(shown.size(), c.zone == NONE ? 0u : 1u) << c.index;
        // With no zone there is nothing more to check, so the case ends here.
        if (c.zone == NONE) continue;
        // Safe and danger are told apart by their concrete class, and each must match the case's
        // Zone.
        EXPECT_EQ(dynamic_cast<EffectSafeZone*>(shown[0]) != nullptr, c.zone == SAFE) << c.index;
        EXPECT_EQ(dynamic_cast<EffectDangerZone*>(shown[0]) != nullptr, c.zone == DANGER) << c.index;
        // Exact comparisons: x is always 0, and y is the case's zoneY, which defaults to 0 and is
        // -192 for the rings of the scripted waves.
        EXPECT_EQ(shown[0]->position.x, 0.0f) << c.index;
        EXPECT_EQ(shown[0]->position.y, c.zoneY) << c.index;
    }
}

}  // namespace formationwaveframetest
