// SoundGroup: a named set of interchangeable sounds. pick chooses one at random, avoids repeating
// the last pick in groups of three or more, and keeps the whole group to one minimum interval
// between plays. Owns its entries, not the sounds (the resource manager owns those).
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "TextUtils.h"

class Sound;
class SoundGroupEntry;

class SoundGroup : public QelBase {
public:
    SoundGroup() = default;

    // Appends the sound and gives it the group's interval as its own repeat interval.
    // A null sound is ignored.
    void add(Sound* sound);
    // Adds the registered sounds named baseName1, baseName2, ... up to the first number that is
    // missing (or names something that is not a sound); returns how many were added.
    int32_t addNumbered(const UString& baseName);
    // Never null; fatal on an empty group. A sound picked before the group's interval has passed
    // is returned with its last start moved so that its own repeat guard refuses to start it.
    Sound* pick();
    // The tree walk's pick stays callable beside the group's own.
    using QelBase::pick;

    bool isEmpty() const { return sounds.firstChild == nullptr; }
    int32_t getSoundCount() const { return static_cast<int32_t>(sounds.getCount()); }

    double interval = 0.0;
    QelBase sounds;                        // children: SoundGroupEntry
    SoundGroupEntry* lastPick = nullptr;
    double lastPlayTime = 0.0;
};
