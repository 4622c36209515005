// Fuzz target: any bytes as the profile record (patches over a record of three players) and as
// the profile file (as it comes, and with the digest made right for the bytes). Whatever is read
// must be usable: the current index and every difficulty in range, used slots together at the
// front, names ended within their fields, and a second pass finds nothing to repair; choosing,
// adding and deleting profiles afterwards stay within the ten slots.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Digest.h"
#include "Folders.h"
#include "FuzzSupport.h"
#include "PackedContainer.h"
#include "PackedHeader.h"
#include "ProfileManager.h"

namespace {

ProfileManager* manager = nullptr;
std::vector<uint8_t> threePlayers;   // the record with three profiles, the second current

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "profiles: %s\n", what);
    std::abort();
}

const uint8_t* bytesOf(const ProfileManager& m) { return reinterpret_cast<const uint8_t*>(&m); }

void setUp() {
    manager = new ProfileManager();
    for (const wchar_t* name : {L"Ann", L"Bert", L"Cy"}) manager->addProfile(name);
    manager->setCurrentProfile(1);
    manager->profiles[1].difficulty = 2;
    manager->profiles[1].hasWaveSave = 1;
    manager->profiles[1].careerStats.score.set(123456);
    threePlayers.assign(bytesOf(*manager), bytesOf(*manager) + ProfileManager::kSize);
}

void checkUsable(const ProfileManager& m) {
    if (m.currentProfile < 0 || m.currentProfile >= ProfileManager::MAX_PROFILES) fail("current index out of range");
    const int32_t count = m.countProfiles();
    for (int32_t i = 0; i < ProfileManager::MAX_PROFILES; ++i) {
        const ProfileData& p = m.profiles[i];
        if (m.isProfileUsed(i) != (i < count)) fail("a free slot between used ones");
        if (!std::memchr(p.name, 0, sizeof p.name)) fail("a name without its ending");
        if (p.difficulty < 0 || p.difficulty > 2) fail("difficulty out of range");
        if (p.hasWaveSave > 1 || p.hasPlanetSave > 1) fail("a saved-game flag that is not a flag");
        m.getProfileName(i);
    }
}

// Patches over the three-player record: a 32-bit offset, a length byte, then that many bytes.
void applyPatches(std::vector<uint8_t>& image, const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + 5 <= size) {
        uint32_t offset = 0;
        std::memcpy(&offset, data + at, 4);
        offset %= static_cast<uint32_t>(image.size());
        const size_t length = data[at + 4];
        at += 5;
        for (size_t i = 0; i < length && at < size && offset + i < image.size(); ++i, ++at) image[offset + i] = data[at];
    }
}

void exercise(ProfileManager& m, uint8_t choice) {
    m.setCurrentProfile(static_cast<int32_t>(choice % 12) - 1);
    m.getCurrentProfile();
    m.deleteProfile(static_cast<int32_t>(choice / 12 % 12) - 1);
    checkUsable(m);
    m.addProfile(L"Fuzz");
    checkUsable(m);
}

void runRecord(const uint8_t* data, size_t size) {
    // One buffer for every run: a fresh megabyte each time would cost more than the run itself.
    static std::vector<uint8_t> image;
    image = threePlayers;
    applyPatches(image, data, size);
    if (!manager->loadFromBytes(image.data(), ProfileManager::kSize)) fail("a whole record was refused");
    checkUsable(*manager);
    if (manager->bringIntoRange() != 0) fail("a repaired record needed more repairs");
    manager->onCurrentProfileChanged();
    exercise(*manager, size > 0 ? data[size - 1] : 0);
}

void runFile(const uint8_t* data, size_t size) {
    const std::string path = wideToUtf8(getUserFolder() + ProfileManager::getFileName());
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> variants = {file};
    if (size > PackedHeader::kSize) {
        std::string signedFile = file;
        MD5Digest digest;
        md5Seeded(digest, PackedContainer::seedFor(ProfileManager::getFileName(), L"4.22"),
                  signedFile.data() + PackedHeader::kPackedDataField,
                  static_cast<int32_t>(size - PackedHeader::kPackedDataField));
        std::memcpy(&signedFile[PackedHeader::kDigestField], digest.bytes, PackedHeader::kDigestSize);
        variants.push_back(signedFile);
    }
    for (const std::string& bytes : variants) {
        fuzz::writeFileAt(path, bytes);
        std::memset(static_cast<void*>(manager), 0, ProfileManager::kSize);
        manager->load();
        checkUsable(*manager);
    }
}

void run(const uint8_t* data, size_t size) {
    if (size == 0) return;
    if (data[0] & 1) runFile(data + 1, size - 1);
    else runRecord(data + 1, size - 1);
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    // Current index 12, then the second profile's difficulty 7.
    out.push_back({"patches", std::string("\x00\x00\x00\x00\x00\x04\x0c\x00\x00\x00"
                                          "\xb4\x12\x03\x00\x04\x07\x00\x00\x00\x2a", 20)});
    PackedContainer packed;
    packed.pack(threePlayers.data(), ProfileManager::kSize, PackedContainer::seedFor(ProfileManager::getFileName(), L"4.22"));
    out.push_back({"file", "\x01" + std::string(reinterpret_cast<const char*>(packed.getData()), packed.getLength())});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"profile", false, setUp, seeds, run};
