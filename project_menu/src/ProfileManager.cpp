// ProfileManager: loading, repairing and saving the profile file, and adding, choosing and
// deleting profiles.
#include "ProfileManager.h"

#include <cstring>

#include "FixedText.h"
#include "Folders.h"
#include "Global.h"
#include "Logger.h"
#include "PackedContainer.h"

ProfileManager::ProfileManager() { init(); }

ProfileManager::~ProfileManager() { save(); }

void ProfileManager::init() {
    currentProfile = 0;
    std::memset(static_cast<void*>(this), 0, kSize);
    isUpgradeAllowed();
    load();
    onCurrentProfileChanged();
}

UString ProfileManager::getFileName() { return UString(kProductId) + L".pro"; }

bool ProfileManager::isUpgradeAllowed() {
    if (fileExists(getUserFolder() + getFileName())) QEL_LOG(L"Upgrade disallowed: Found existing PRO file.");
    return false;
}

bool ProfileManager::load() {
    const UString path = getUserFolder() + getFileName();
    if (!fileExists(path)) return false;
    // The reader leaves the record untouched unless the whole file checks out.
    if (!PackedContainer::readPackedFile(getUserFolder(), getFileName(), kFileVersion, this, kSize)) {
        // The damaged file is overwritten at the next save; keep a copy for whoever wants it.
        const UString copy = path + L".bad";
        copyFile(path, copy);
        QEL_LOG(L"Profile file %s is damaged or not this version's; starting without profiles (copy kept as %s).",
                path.c_str(), copy.c_str());
        return false;
    }
    bringIntoRange();
    return true;
}

bool ProfileManager::loadFromBytes(const void* bytes, int32_t length) {
    if (bytes == nullptr || length != kSize) return false;
    std::memcpy(static_cast<void*>(this), bytes, kSize);
    bringIntoRange();
    return true;
}

int32_t ProfileManager::bringIntoRange() {
    int32_t repaired = 0;
    for (int32_t i = 0; i < MAX_PROFILES; ++i) repaired += profiles[i].bringIntoRange(i);
    if (currentProfile < 0 || currentProfile >= MAX_PROFILES) {
        QEL_LOG(L"Current profile %d is out of range; using 0.", currentProfile);
        currentProfile = 0;
        ++repaired;
    }
    // Used slots move down over free ones, keeping their order; the current one moves with them.
    int32_t used = 0;
    for (int32_t i = 0; i < MAX_PROFILES; ++i) {
        if (!isProfileUsed(i)) continue;
        if (i != used) {
            QEL_LOG(L"Profile %d moves to the free slot %d.", i, used);
            std::memcpy(static_cast<void*>(&profiles[used]), &profiles[i], sizeof(ProfileData));
            std::memset(static_cast<void*>(&profiles[i]), 0, sizeof(ProfileData));
            if (currentProfile == i) currentProfile = used;
            ++repaired;
        }
        ++used;
    }
    return repaired;
}

bool ProfileManager::save() {
    return PackedContainer::writePackedFile(getUserFolder(), getFileName(), kFileVersion, this, kSize);
}

void ProfileManager::onCurrentProfileChanged() {
    ProfileData& p = getCurrentProfile();
    UString name = loadText(p.name);
    // Only a name too long to show is cut and stored again: one whose bytes read as no text at all
    // (a damaged file) would otherwise be stored empty, and the player's slot would read as free.
    if (name.size() > kMaxShownName) {
        name.resize(kMaxShownName);
        ProfileData::storeText256(p.name, name);
    }
    QEL_LOG(L"Changing profile to '%s'...", name.c_str());
    if (theApplication) theApplication->newHighScoreIndex = -1;
}

bool ProfileManager::isProfileUsed(int32_t index) const {
    return index >= 0 && index < MAX_PROFILES && profiles[index].name[0] != 0;
}

int32_t ProfileManager::countProfiles() const {
    int32_t count = 0;
    for (int32_t i = 0; i < MAX_PROFILES; ++i)
        if (isProfileUsed(i)) ++count;
    return count;
}

UString ProfileManager::getProfileName(int32_t index) const {
    if (index < 0 || index >= MAX_PROFILES) return UString();
    return loadText(profiles[index].name);
}

void ProfileManager::addProfile(const UString& name) {
    for (int32_t i = 0; i < MAX_PROFILES; ++i) {
        if (isProfileUsed(i)) continue;
        const ProfileData fresh;
        std::memcpy(static_cast<void*>(&profiles[i]), &fresh, sizeof(ProfileData));
        UString copy = name;
        ProfileData::storeText256(profiles[i].name, copy);
        currentProfile = i;
        onCurrentProfileChanged();
        return;
    }
}

void ProfileManager::setCurrentProfile(int32_t index) {
    if (index < 0 || index >= MAX_PROFILES) return;
    currentProfile = index;
    onCurrentProfileChanged();
}

void ProfileManager::deleteProfile(int32_t index) {
    if (index < 0 || index >= MAX_PROFILES) return;
    for (int32_t i = index; i + 1 < MAX_PROFILES; ++i)
        std::memcpy(static_cast<void*>(&profiles[i]), &profiles[i + 1], sizeof(ProfileData));
    // The last slot is free now; left as it was, a full set would keep two copies of one profile
    // (one id, so one pair of saved games).
    std::memset(static_cast<void*>(&profiles[MAX_PROFILES - 1]), 0, sizeof(ProfileData));
    if (index == currentProfile) {
        if (!isProfileUsed(index)) currentProfile = 0;
    } else if (index < currentProfile) {
        // The current player moved down one slot with the others; follow them.
        --currentProfile;
    }
}

UString ProfileManager::loadText(const char* text) {
    if (text == nullptr) return UString();
    // Never past a 256-byte text field, even one without its ending.
    size_t length = 0;
    while (length < ProfileData::kNameSize && text[length] != 0) ++length;
    return utf8ToWide(std::string(text, length));
}
