// PlanetData: the fixed facts of the twelve planets: waves per planet, the way there through
// hyperspace, music and starfield style, the stream of a music number, and the tips between
// planets and before particular waves. No state; the controller holds one.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class SoundStream;

class PlanetData {
public:
    static constexpr int32_t NUMPLANETS = 12;

    int32_t getWavesPerPlanet() const { return 10; }
    bool enterHyperspace(int32_t planet) const;
    int32_t getPlanetMusic(int32_t planet) const;
    int32_t getStarfieldStyle(int32_t planet) const;
    // The resource name of a music number ("" for 0); fatal outside 0..8.
    const wchar_t* musicEnum2Name(int32_t music) const;
    SoundStream* musicEnum2SoundStream(int32_t music) const;
    // The identifier of the tip (empty for none); touch picks the touch-control column.
    const wchar_t* getTipId(int32_t number, bool touch) const;
    UString getTip(int32_t number) const;
    // Rolls the engine generator once for the planets and waves whose tip is one of several.
    const wchar_t* getWaveTipId(int32_t planet, int32_t waveInPlanet) const;
    UString getWaveTip(int32_t planet, int32_t waveInPlanet) const;
};
