// ProfileManager: the ten player profiles of the installation and which one is current, in one
// flat record of 1,007,048 bytes whose image is the profile file's payload. Loaded when built,
// saved when destroyed and in between by the application object. Used slots always sit together
// at the low indices; a file that says otherwise, or holds an index out of range, is repaired.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ProfileData.h"
#include "TextUtils.h"

class ProfileManager {
public:
    static constexpr int32_t kSize = 1007048;
    static constexpr int32_t MAX_PROFILES = 10;
    static constexpr size_t kMaxShownName = 32;   // characters kept of a name that becomes current
    static constexpr const wchar_t* kFileVersion = L"4.22";

    // init.
    ProfileManager();
    // save.
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Ten free slots, current 0, then the profile file, then the current profile announced.
    void init();
    // Reads the profile file into the record. A missing file leaves it as it is; a damaged or
    // foreign one too, with a log line and a copy kept beside it. True when the file was read.
    bool load();
    // Writes the whole record through a temporary file; the old file stays on failure.
    bool save();
    // Takes a decoded payload: false (record unchanged) unless length is kSize; otherwise the
    // bytes become the record and are brought into shape (logged).
    bool loadFromBytes(const void* bytes, int32_t length);
    // Repairs what a file can hold but the game cannot use: a current index out of range, used
    // slots with free ones between them, and each profile's ranged fields. Returns the number of
    // repairs.
    int32_t bringIntoRange();
    // False always; logs that a profile file exists when it does.
    bool isUpgradeAllowed();
    static UString getFileName();   // "KR7Vindledemo.pro"

    // Cuts the current profile's name to 32 characters, logs the change and clears the
    // application's highlighted high-score row.
    void onCurrentProfileChanged();
    bool isProfileUsed(int32_t index) const;
    bool hasName(int32_t index) const { return isProfileUsed(index); }
    int32_t countProfiles() const;
    UString getProfileName(int32_t index) const;   // "" for an index out of range
    // A fresh profile in the first free slot, which becomes current; nothing when all are used.
    void addProfile(const UString& name);
    // Indices out of range are ignored.
    void setCurrentProfile(int32_t index);
    // Closes the gap the profile leaves; the current player stays current unless deleted. An index
    // out of range is ignored.
    void deleteProfile(int32_t index);
    ProfileData& getCurrentProfile() { return profiles[currentProfile]; }

    // A UTF-8 C string as a wide string.
    static UString loadText(const char* text);

    int32_t currentProfile;
    uint8_t gap4[4];
    ProfileData profiles[MAX_PROFILES];
};

static_assert(sizeof(ProfileManager) == ProfileManager::kSize, "the profile record is 1,007,048 bytes");
static_assert(std::is_standard_layout<ProfileManager>::value, "the profile record is stored as bytes");
static_assert(offsetof(ProfileManager, profiles) == 8, "the first profile follows the current index and a gap");
