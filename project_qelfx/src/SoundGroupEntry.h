// SoundGroupEntry: one member of a sound group. Refers to its sound; the resource manager owns the
// sound, the group owns the entry.
#pragma once

#include "QelBase.h"

class Sound;

class SoundGroupEntry : public QelBase {
public:
    explicit SoundGroupEntry(Sound* pSound) : sound(pSound) {}

    Sound* sound = nullptr;
};
