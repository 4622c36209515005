// ProfileData: resetting a profile, its text field, and the two saved-game files.
#include "ProfileData.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Digest.h"
#include "ErrorManager.h"
#include "FileStream.h"
#include "FixedText.h"
#include "Folders.h"
#include "Logger.h"
#include "ProfileManager.h"
#include "Qel.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "SafeFileWriter.h"
#include "SavePacket.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "profiles are stored in memory order");

namespace {

// The part of the saved-game seed that says "a saved game of this program".
constexpr const char* kSavegameMark = "KR7Vindledemo saved game";

}  // namespace

// The name, the id and both gap fields are zeroed first; reset then rewrites the name and id but
// leaves the gaps as zeroed here.
ProfileData::ProfileData() {
    std::memset(name, 0, sizeof name);
    id = 0;
    std::memset(gap100690, 0, sizeof gap100690);
    std::memset(gap100700, 0, sizeof gap100700);
    reset();
}

void ProfileData::reset() {
    UString empty;
    // Storing an empty text clears the name field through the same fixed-size path as any other
    // name.
    storeText256(name, empty);
    const uint32_t low = nextRandom();
    const uint32_t high = nextRandom();
    // The id is built from two random draws.
    id = high << 16 | low;
    const std::string product = wideToUtf8(kProductId);
    // The CRC-32 of the product id's UTF-8 bytes is kept in the profile.
    productCrc = crc32Block(product.data(), static_cast<int32_t>(product.size()));
    careerStats.reset();
    // Wave statistics are cleared for every difficulty.
    for (auto& perDifficulty : waveStats)
        for (Stats& s : perDifficulty) s.reset();
    std::memset(unlocked, 0, sizeof unlocked);
    std::memset(unlockEnabled, 0, sizeof unlockEnabled);
    for (AwardCounter& a : awards) a = AwardCounter();
    savedLives = 0;
    savedPowerLevel = 0;
    difficulty = 0;
    // Resetting clears both save flags, but no file is deleted here.
    hasWaveSave = 0;
    hasPlanetSave = 0;
}

void ProfileData::storeText256(char* field, UString& text) { storeFixedText(field, kNameSize, text); }

UString ProfileData::getSavegamePath() { return getUserFolder() + ProfileManager::getFileName(); }

UString ProfileData::getSavegameFile(int32_t kind) const {
    if (kind != WAVE && kind != PLANET) QEL_ERROR(L"Should not be here.");
    // The file is the savegame path plus .W or .P and the id in eight hex digits, so id 0x1a2b
    // gives .W00001a2b.
    return formatString(kind == WAVE ? L"%s.W%08x" : L"%s.P%08x", getSavegamePath().c_str(), id);
}

// A reference is returned, so callers set or clear the flag in place.
uint8_t& ProfileData::saveFlag(int32_t kind) {
    if (kind != WAVE && kind != PLANET) QEL_ERROR(L"Should not be here.");
    return kind == WAVE ? hasWaveSave : hasPlanetSave;
}

int32_t ProfileData::getSavegameSeed() {
    std::vector<std::string> names;
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->getHead(); c; c = c->nextClass)
        names.push_back(wideToUtf8(c->name));
    // Sorting makes the key independent of the order in which classes are registered. Any change
    // to the version, the patch or the set of class names changes the seed, and older files then
    // fail the digest check.
    std::sort(names.begin(), names.end());
    std::string key = kSavegameMark;
    key += '\0';
    key += wideToUtf8(kProductVersion);
    key += wideToUtf8(kProductPatch);
    for (const std::string& n : names) {
        key += '\0';
        key += n;
    }
    MD5Digest digest;
    md5Block(digest, key.data(), static_cast<int32_t>(key.size()));
    // The seed is the digest's first four bytes, read little-endian.
    const uint32_t seed = static_cast<uint32_t>(digest.bytes[0]) | static_cast<uint32_t>(digest.bytes[1]) << 8 |
                          static_cast<uint32_t>(digest.bytes[2]) << 16 | static_cast<uint32_t>(digest.bytes[3]) << 24;
    return static_cast<int32_t>(seed);
}

bool ProfileData::saveSavegame(int32_t kind, const Packet* packet) {
    uint8_t& flag = saveFlag(kind);
    const int32_t n = packet ? packet->getLength() : 0;
    // A packet longer than kMaxSavedPacket is refused before anything is written. A null packet
    // saves as an empty one.
    if (n < 0 || n > kMaxSavedPacket) return false;
    MD5Digest digest;
    // The file holds the seeded digest of the packet, followed by the packet bytes.
    md5Seeded(digest, getSavegameSeed(), n > 0 ? packet->data() : nullptr, n);
    SafeFileWriter writer(getSavegameFile(kind));
    writer.write(digest.bytes, sizeof digest.bytes);
    if (n > 0) writer.write(packet->data(), static_cast<size_t>(n));
    if (!writer.commit()) {
        QEL_LOG(L"Warning: could not write the saved game %s; the previous one is kept.",
                writer.targetPath().c_str());
        return false;
    }
    // The flag is set only after a successful commit.
    flag = 1;
    return true;
}

SavePacket* ProfileData::loadSavegamePacket(int32_t kind) {
    uint8_t& flag = saveFlag(kind);
    // A cleared flag skips the file entirely, even when the file exists.
    if (!flag) return nullptr;
    const UString path = getSavegameFile(kind);
    if (!fileExists(path)) return nullptr;
    QEL_LOG(L"Found saved game. Loading...");
    FileStream stream(path, FileStream::READ);
    // A file of more bytes than the game ever writes is not one of ours: nothing is allocated for it.
    if (!stream.open || stream.size < kDigestSize || stream.size > kDigestSize + kMaxSavedPacket) {
        QEL_LOG(L"Invalid saved game. Discarding.");
        flag = 0;
        return nullptr;
    }
    std::vector<uint8_t> file(static_cast<size_t>(stream.size));
    // A short read is treated like a malformed file: the flag is cleared and nothing is returned.
    if (stream.read(file.data(), stream.size) != stream.size) {
        QEL_LOG(L"Invalid saved game. Discarding.");
        flag = 0;
        return nullptr;
    }
    // The payload is whatever follows the digest, possibly zero bytes.
    const int32_t n = stream.size - kDigestSize;
    SavePacket* packet = new SavePacket(0, n);
    if (n > 0) std::memcpy(packet->data(), file.data() + kDigestSize, static_cast<size_t>(n));
    packet->setReadSize(n);
    MD5Digest digest;
    md5Seeded(digest, getSavegameSeed(), n > 0 ? packet->data() : nullptr, n);
    // On a mismatch the packet is destroyed and the flag cleared, so later loads return null
    // without reopening the file.
    if (!digestEquals(digest, readDigest(file.data()))) {
        packet->destroy();
        QEL_LOG(L"Corrupted saved game. Discarding.");
        flag = 0;
        return nullptr;
    }
    QEL_LOG(L"Done.");
    return packet;
}

void ProfileData::discardSavegame(int32_t kind) {
    uint8_t& flag = saveFlag(kind);
    // Only the flag is cleared; the file stays on disk.
    QEL_LOG(L"Saved game %s could not be read completely. Discarding.", getSavegameFile(kind).c_str());
    flag = 0;
}

// Returns how many fields were repaired. A name with no terminator plus a difficulty of 7 gives 2.
int32_t ProfileData::bringIntoRange(int32_t slot) {
    int32_t repaired = 0;
    // A name with no zero byte is cut by zeroing its last byte.
    if (!std::memchr(name, 0, sizeof name)) {
        QEL_LOG(L"Profile %d: the name has no ending; cut.", slot);
        name[sizeof name - 1] = 0;
        ++repaired;
    }
    if (difficulty < 0 || difficulty >= kDifficulties) {
        QEL_LOG(L"Profile %d: difficulty %d is out of range; using 0.", slot, difficulty);
        difficulty = 0;
        ++repaired;
    }
    struct FlagField {
        const wchar_t* fieldName;
        uint8_t* value;
    };
    for (const FlagField& f : {FlagField{L"hasWaveSave", &hasWaveSave}, FlagField{L"hasPlanetSave", &hasPlanetSave}}) {
        // A flag is valid only as 0 or 1; anything above becomes 0.
        if (*f.value > 1) {
            QEL_LOG(L"Profile %d: %s held %d; using 0.", slot, f.fieldName, static_cast<int32_t>(*f.value));
            *f.value = 0;
            ++repaired;
        }
    }
    struct CountField {
        const wchar_t* fieldName;
        int32_t* value;
    };
    for (const CountField& f : {CountField{L"savedLives", &savedLives}, CountField{L"savedPowerLevel", &savedPowerLevel}}) {
        // Negative lives or power levels become 0; any positive value is kept as is.
        if (*f.value < 0) {
            QEL_LOG(L"Profile %d: %s held %d; using 0.", slot, f.fieldName, *f.value);
            *f.value = 0;
            ++repaired;
        }
    }
    return repaired;
}
