// SoundGroup: random picks without immediate repeats, and the group-wide interval carried out
// through each sound's own repeat guard.
#include "SoundGroup.h"

#include "ErrorManager.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "SoundGroupEntry.h"
#include "TimeKeeper.h"

void SoundGroup::add(Sound* sound) {
    // pick must never hand out nothing, so a null member never gets in.
    if (!sound) return;
    sounds.addTail(new SoundGroupEntry(sound));
    sound->minRepeatInterval = interval;
}

int32_t SoundGroup::addNumbered(const UString& baseName) {
    ResourceManager* resources = theEngine ? theEngine->resourceManager : nullptr;
    if (!resources) return 0;
    int32_t added = 0;
    for (int32_t i = 1;; ++i) {
        QelBase* found = resources->find(formatString(L"%s%d", baseName.c_str(), i), false);
        if (!found || !found->getClass()->isKindOf(Sound::staticClass())) break;
        add(static_cast<Sound*>(found));
        ++added;
    }
    return added;
}

Sound* SoundGroup::pick() {
    if (isEmpty()) ErrorManager::assertFailed(L"!sounds.isEmpty()", __func__, __FILE__, __LINE__);
    auto* entry = static_cast<SoundGroupEntry*>(sounds.getRandom());
    if (getSoundCount() >= 3 && entry == lastPick)
        entry = static_cast<SoundGroupEntry*>(entry->next ? entry->next : sounds.firstChild);
    lastPick = entry;

    const double now = theEngine->timeKeeper->getTime();
    if (now >= lastPlayTime + interval)
        lastPlayTime = now;
    else
        entry->sound->lastStartTime = lastPlayTime;   // its repeat guard now refuses the start
    return entry->sound;
}
