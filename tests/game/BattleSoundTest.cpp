// The looping-sound holder in a game: it holds a channel only on a machine that shows the game
// (never on the server, never on a silent client), a new sound fades the old one out, and an owner
// that goes fades its sound to silence, after which the mixer ends the channel. A mixer without a
// device stands in for the audio service, so its channels can be looked at.
#include <vector>

#include "BattleSupport.h"
#include "ClientEffects.h"
#include "GameHarness.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "StandInMixer.h"
#include "QelNetwork.h"
#include "SoundLoop.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace battlesoundtest {

using namespace gametest;

namespace {

// Something that hums while it lives.
class Hummer : public GameObject {
public:
    SoundLoop hum;
};

class BattleSound : public ::testing::Test {
protected:
    BattleSound() : game(1) {
        battletest::registerBattleResources();
        const SDL_AudioSpec spec = standInMixerSpec();
        mixer.reset(new Mixer(spec));
        Mixer::setActive(mixer.get());
    }
    ~BattleSound() override { Mixer::setActive(nullptr); }

    std::vector<MixerChannel*> live() {
        std::vector<MixerChannel*> out;
        for (BasicLink* l = mixer->firstChild; l; l = l->next)
            if (l->isActive()) out.push_back(static_cast<MixerChannel*>(l));
        return out;
    }
    // Mixes the seconds of sound as the device would.
    void mixFor(double seconds) {
        std::vector<uint8_t> buffer(mixer->spec.size);
        const int32_t calls = static_cast<int32_t>(seconds * mixer->spec.freq / mixer->spec.samples) + 1;
        for (int32_t i = 0; i < calls; ++i) mixer->mix(buffer.data(), static_cast<int32_t>(buffer.size()));
        mixer->destroyFinishedChannels();
    }
    Sound* sound(const wchar_t* name) { return ClientEffects::sound(name); }

    GameHarness game;
    std::unique_ptr<Mixer> mixer;
};

}  // namespace

TEST_F(BattleSound, OnlyAShowingClientHoldsTheSound) {
    struct Case {
        const char* what;
        bool server;
        bool silent;
        bool holds;
    };
    const Case cases[] = {
        {"server", true, false, false},
        {"client", false, false, true},
        {"silent client", false, true, false},
    };
    for (const Case& c : cases) {
        NetRole* role = c.server ? static_cast<NetRole*>(game.server()) : static_cast<NetRole*>(game.client());
        role->bNoOutput = c.silent;
        THEROLE = role;
        const bool executesOnServer = role->bExecutesOnServer;
        SoundLoop loop;
        loop.play(sound(L"machinegunSound"), Vector(0, 0, 0), 0.0f, 1.0f, 1.0f, 0.0);
        EXPECT_EQ(loop.getSound() != nullptr, c.holds) << c.what;
        EXPECT_EQ(role->bExecutesOnServer, executesOnServer) << c.what << ": the flag is restored";
        loop.release();
        THEROLE = nullptr;
        role->bNoOutput = false;
        EXPECT_EQ(loop.getSound(), nullptr) << c.what;
    }
    mixer->destroyFinishedChannels();
    EXPECT_TRUE(live().empty());
}

TEST_F(BattleSound, ANewSoundFadesTheOldOneOut) {
    THEROLE = game.client();
    SoundLoop loop;
    loop.play(sound(L"machinegunSound"), Vector(0, 0, 0), 0.0f, 1.0f, 1.0f, 0.0);
    loop.play(sound(L"defaultWeaponSound"), Vector(0, 0, 0), 0.0f, 1.0f, 1.0f, 0.0);
    THEROLE = nullptr;
    EXPECT_EQ(loop.getSound(), sound(L"defaultWeaponSound"));
    ASSERT_EQ(live().size(), 2u);
    // The first is on its way to silence over a quarter second; the second plays at full volume.
    EXPECT_LT(live()[0]->volumeStep, 0.0f);
    EXPECT_EQ(live()[0]->volumeFadeFrames, mixer->fadeFrames(0.25));
    EXPECT_EQ(live()[1]->volumeFadeFrames, 0);
    loop.release();
}

TEST_F(BattleSound, ALoopStopsWhenItsOwnerGoes) {
    THEROLE = game.client();
    Hummer* owner = new Hummer();
    owner->hum.play(sound(L"beam1"), Vector(0, 0, 0), 0.0f, 1.0f, 1.0f, 0.0);
    THEROLE = nullptr;
    ASSERT_EQ(live().size(), 1u);
    // A loop plays on for as long as its owner lives.
    mixFor(3.0);
    EXPECT_EQ(live().size(), 1u);
    delete owner;
    // Fading out, not cut off...
    ASSERT_EQ(live().size(), 1u);
    EXPECT_LT(live()[0]->volumeStep, 0.0f);
    // ...and over once the fade has run.
    mixFor(0.3);
    EXPECT_TRUE(live().empty());
}

TEST_F(BattleSound, ALoopLetGoAtOnceEndsAtOnce) {
    // Letting a loop go without a fade must end it: nobody could stop it in the mixer afterwards.
    THEROLE = game.client();
    SoundLoop loop;
    loop.play(sound(L"beam1"), Vector(0, 0, 0), 0.0f, 1.0f, 1.0f, 0.0);
    THEROLE = nullptr;
    ASSERT_EQ(live().size(), 1u);
    loop.release();
    EXPECT_EQ(loop.getSound(), nullptr);
    mixFor(0.05);
    EXPECT_TRUE(live().empty());
}

}  // namespace battlesoundtest
