// Fuzz target: any bytes as a player's saved game, as the file comes and with the digest made
// right for the bytes after it, read back the way the game starts a saved game: object references
// rebuilt from the class registry and plain values. A file that is refused clears its flag; one
// that cannot be read completely is discarded the same way. Nothing may crash, leak the objects
// it built, or allocate beyond the largest saved packet.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Digest.h"
#include "FuzzSupport.h"
#include "ProfileData.h"
#include "RuntimeClassManager.h"
#include "SavePacket.h"

namespace {

ProfileData* profile = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "saved game: %s\n", what);
    std::abort();
}

void setUp() {
    RuntimeClassManager::getInstance()->buildClassArray();
    profile = new ProfileData();
}

// What the game's start does with a saved packet, in miniature.
void readLikeTheGame(SavePacket* packet, int32_t kind) {
    QelBase* object = nullptr;
    for (int i = 0; i < 4 && packet->bytesLeft() > 0; ++i) packet->doPointer2(&object);
    int32_t value = 0;
    packet->doInt(&value);
    UString text;
    packet->doUString(&text, 64);
    const bool broken = packet->isBroken();
    packet->discardCreatedObjects();
    packet->destroy();
    if (broken) {
        profile->discardSavegame(kind);
        if (kind == ProfileData::WAVE ? profile->hasWaveSave : profile->hasPlanetSave) fail("a discarded game kept its flag");
    }
}

void run(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const int32_t kind = (data[0] & 2) ? ProfileData::PLANET : ProfileData::WAVE;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) && file.size() >= static_cast<size_t>(ProfileData::kDigestSize)) {
        MD5Digest digest;
        md5Seeded(digest, ProfileData::getSavegameSeed(), file.data() + ProfileData::kDigestSize,
                  static_cast<int32_t>(file.size() - ProfileData::kDigestSize));
        std::memcpy(&file[0], digest.bytes, ProfileData::kDigestSize);
    }
    fuzz::writeFileAt(wideToUtf8(profile->getSavegameFile(kind)), file);
    if (kind == ProfileData::WAVE) profile->hasWaveSave = 1;
    else profile->hasPlanetSave = 1;
    SavePacket* packet = profile->loadSavegamePacket(kind);
    if (!packet) {
        if (kind == ProfileData::WAVE ? profile->hasWaveSave : profile->hasPlanetSave) fail("a refused game kept its flag");
        return;
    }
    if (packet->getLength() != static_cast<int32_t>(file.size()) - ProfileData::kDigestSize) fail("the packet lost bytes");
    readLikeTheGame(packet, kind);
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    // A packet of a value and a text as the game's writer makes it, in a file the game would write.
    std::unique_ptr<SavePacket> packet(new SavePacket(0, -1));
    QelBase* none = nullptr;
    packet->doPointer2(&none);
    int32_t value = 42;
    packet->doInt(&value);
    UString text = L"wave";
    packet->doUString(&text);
    profile->saveSavegame(ProfileData::WAVE, packet.get());
    FILE* f = std::fopen(wideToUtf8(profile->getSavegameFile(ProfileData::WAVE)).c_str(), "rb");
    std::string file;
    if (f) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) file.append(buffer, n);
        std::fclose(f);
    }
    out.push_back({"game-file", std::string(1, '\0') + file});
    out.push_back({"signed-packet", "\x01" + std::string(16, '\0') + file.substr(16)});
    // An object of the first registered class, then the end of its state.
    out.push_back({"signed-object", std::string("\x03", 1) + std::string(16, '\0') + std::string("\x01\x00\x00\x00", 4)});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"savegame", false, setUp, seeds, run};
