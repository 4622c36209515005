// The format of a mixer made without a device: it stands in for the audio service, so a test can
// look at the channels the game's sounds open.
#pragma once

#include <SDL.h>

inline SDL_AudioSpec standInMixerSpec() {
    SDL_AudioSpec spec{};
    spec.freq = 22050;
    spec.format = AUDIO_S16;
    spec.channels = 2;
    spec.samples = 512;
    spec.size = 512 * 2 * 2;
    return spec;
}
