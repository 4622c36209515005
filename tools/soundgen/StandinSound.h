// StandinSound: the recipes of the stand-in sounds and music, synthetic tones made from the
// entry name alone (so a name always gives the same file) and encoded as Ogg Vorbis in memory.
#pragma once

#include <string>

namespace standin {

constexpr int kRate = 22050;

// Music: a stereo arpeggio, 6 s when it loops (ending where it starts), 3 s with a fade otherwise.
// Sound: a short decaying chirp, or a 1 s steady hum when it loops; a name whose file stem is
// "silence" stays silent. Empty when the encoder refuses.
std::string encodeMusic(const std::string& name, bool loop);
std::string encodeSound(const std::string& name, bool loop);

}  // namespace standin
