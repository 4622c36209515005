// PlanetData: the planet table and the tip tables.
#include "PlanetData.h"

#include "ErrorManager.h"
#include "GameText.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "SoundStream.h"

namespace {
constexpr uint32_t kHyperspaceMask = 0x7DD;
constexpr int32_t kMusic[PlanetData::NUMPLANETS] = {1, 2, 3, 7, 1, 2, 4, 7, 1, 2, 3, 8};
constexpr int32_t kStarfield[PlanetData::NUMPLANETS + 1] = {0, 0, 0, 0, 0, 0, 2, 1, 0, 3, 0, 0, 0};
const wchar_t* const kMusicNames[] = {L"",         L"musicGame1", L"musicGame2", L"musicGame3", L"musicGameRetro",
                                      L"musicBossFight", L"musicEggCannon", L"musicWin", L"musicTheme"};
struct Tip {
    const wchar_t* normal;
    const wchar_t* touch;
};
const Tip kTips[] = {
    {L"TIPAUTOFIRE", L"IOS_TIPAUTOFIRE"}, {L"TIPMISSILES", L"IOS_TIPMISSILES"},
    {L"TIPHEAT", L"TIPHEAT"},             {L"TIPSIMULTANEOUSFIRE", L"CONTROLMETHODCHANGE"},
    {L"TIPOVERHEAT", L"TIPOVERHEAT"},     {L"TIPSLOWFIRE", L"TIPSLOWFIRE"},
    {L"TIPKEYS", L"TIPKEYS"},             {L"TIPWEAKNESS", L"TIPWEAKNESS"},
    {L"TIPPAUSE", L""},                   {L"TIPRESISTMISSILES", L"TIPRESISTMISSILES"},
};
// One step of the engine generator; the new state itself.
uint32_t rollState() {
    nextRandom();
    return randomSeed;
}
}  // namespace

// Bit n of the mask holds the answer for planet n. A planet of 12 or more trips the assert.
bool PlanetData::enterHyperspace(int32_t planet) const {
    if (!(planet < 12)) ErrorManager::assertFailed(L"planet<12", __func__, __FILE__, __LINE__);
    return ((kHyperspaceMask >> planet) & 1u) != 0;
}

// The result is a music number for musicEnum2Name and musicEnum2SoundStream. A planet outside
// 0..11 is reported as an error.
int32_t PlanetData::getPlanetMusic(int32_t planet) const {
    if (planet < 0 || planet >= NUMPLANETS) ErrorManager::error(L"Should not be here");
    return kMusic[planet];
}

// The starfield table has NUMPLANETS + 1 entries, so planet 12 is accepted here as well as 0..11.
int32_t PlanetData::getStarfieldStyle(int32_t planet) const {
    if (planet < 0 || planet > NUMPLANETS) ErrorManager::error(L"Should not be here");
    return kStarfield[planet];
}

const wchar_t* PlanetData::musicEnum2Name(int32_t music) const {
    if (music < 0 || music > 8) ErrorManager::error(L"Should not be here.");
    return kMusicNames[music];
}

// The name is looked up before the zero test, so the 0..8 range check runs for every number. Music
// 0 has no stream. Any other number is found by name, and the result is null if the resource is
// not a SoundStream.
SoundStream* PlanetData::musicEnum2SoundStream(int32_t music) const {
    const wchar_t* name = musicEnum2Name(music);
    if (music == 0) return nullptr;
    return dynamic_cast<SoundStream*>(theEngine->resourceManager->find(name, true));
}

// A number outside the tip table gives an empty id instead of an error. Some touch entries are
// empty too: number 8 with touch gives "", so getTip returns an empty string.
const wchar_t* PlanetData::getTipId(int32_t number, bool touch) const {
    if (number < 0 || number >= static_cast<int32_t>(sizeof(kTips) / sizeof(kTips[0]))) return L"";
    return touch ? kTips[number].touch : kTips[number].normal;
}

UString PlanetData::getTip(int32_t number) const {
    // Input mode 2 selects the touch column. With no input object the normal column is used.
    const bool touch = theEngine->input && theEngine->input->inputMode == 2;
    const wchar_t* id = getTipId(number, touch);
    // An empty id yields an empty string without asking GameText.
    return *id ? GameText::get(id) : UString();
}

// Each random case advances the shared engine generator, so asking for a tip also shifts every
// later random number. Planets 1, 4 and 8 at wave 9 choose between the two crab tips using bit 16
// of the new state.
const wchar_t* PlanetData::getWaveTipId(int32_t planet, int32_t waveInPlanet) const {
    if ((planet == 1 || planet == 4 || planet == 8) && waveInPlanet == 9)
        return (rollState() & 0x10000u) ? L"TIPCRAB2" : L"TIPCRAB1";
    if (planet == 7 && waveInPlanet >= 0 && waveInPlanet <= 7) {
        static const wchar_t* const kSupernova[] = {L"TIPSUPERNOVA1", L"TIPSUPERNOVA2", L"TIPSUPERNOVA3"};
        // The state's bits from 16 up, taken modulo 3, pick one of the three tips. For example, a
        // state whose upper half is 7 picks index 1, TIPSUPERNOVA2.
        return kSupernova[(rollState() >> 16) % 3];
    }
    if (planet == 7 && waveInPlanet == 9) return L"TIPAPPLECORE";
    if (planet == 9 && waveInPlanet == 9) return (rollState() & 0x10000u) ? L"TIPCHEF2" : L"TIPCHEF1";
    // Every other planet and wave has no tip, and nothing is rolled.
    return L"";
}

UString PlanetData::getWaveTip(int32_t planet, int32_t waveInPlanet) const {
    const wchar_t* id = getWaveTipId(planet, waveInPlanet);
    // As in getTip, an empty id gives an empty string without a text lookup.
    return *id ? GameText::get(id) : UString();
}
