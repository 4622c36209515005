// Fuzz target: any bytes as the settings record (whole, or as patches over a sound record) and as
// the settings file (as it comes, and with the digest made right for the bytes). Whatever is read
// must come out in range: a second pass finds nothing to repair, every index the game uses is
// inside its table, and the table operations keep the rows ordered. Nothing may crash, read past
// a field or allocate beyond the record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Digest.h"
#include "FuzzSupport.h"
#include "GameConfiguration.h"
#include "KeyCodes.h"
#include "PackedContainer.h"
#include "PackedHeader.h"

namespace {

GameConfiguration* config = nullptr;
std::vector<uint8_t> soundImage;   // the record as a first start makes it

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "settings: %s\n", what);
    std::abort();
}

void setUp() {
    config = new GameConfiguration();
    soundImage.assign(reinterpret_cast<const uint8_t*>(config), reinterpret_cast<const uint8_t*>(config) + GameConfiguration::kSize);
}

bool isCode(int32_t code) { return code == 0 || (code >= 2 && code < KeyCodes::KEY_COUNT); }

void checkInRange(const GameConfiguration& c) {
    if (c.maxFps < 25 || c.maxFps > 125 || c.maxFps % 5 != 0) fail("maxFps out of range");
    if (c.soundQuality < 0 || c.soundQuality > 2) fail("soundQuality out of range");
    if (c.country < 0 || c.country > 240) fail("country out of range");
    if (c.controlMethod < 0 || c.controlMethod > 1 || c.firingMethod < 0 || c.firingMethod > 3)
        fail("touch methods out of range");
    for (int p = 0; p < 2; ++p) {
        if (c.joystickIndex[p] < 0 || c.joystickIndex[p] > 3) fail("joystickIndex out of range");
        for (int32_t code : {c.keyLeft[p], c.keyRight[p], c.keyUp[p], c.keyDown[p], c.keyFire[p], c.keyAltFire[p],
                             c.keyMissile[p], c.joyFire[p], c.joyAltFire[p], c.joyMissile[p], c.joyMenu[p]})
            if (!isCode(code)) fail("a binding is not an input code");
    }
    if (!isCode(c.keyChat)) fail("keyChat is not an input code");
    if ((1 << c.mouseFire | 1 << c.mouseAltFire | 1 << c.mouseMissile) != 7) fail("mouse buttons are not 0, 1, 2");
    if (c.randomId == 0) fail("no installation id");
    // Every text reads within its field.
    GameConfiguration::loadText(c.productId);
    GameConfiguration::loadText(c.version);
    GameConfiguration::loadText(c.countryCode);
    GameConfiguration::loadText(c.gameKeyword);
    for (const HIGHSCOREENTRY& e : c.highScores) GameConfiguration::loadText(e.name);
}

// Patches over the sound record: a 16-bit offset, a length byte, then that many bytes.
void applyPatches(std::vector<uint8_t>& image, const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + 3 <= size) {
        const size_t offset = (static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8) % image.size();
        const size_t length = data[at + 2];
        at += 3;
        for (size_t i = 0; i < length && at < size && offset + i < image.size(); ++i, ++at) image[offset + i] = data[at];
    }
}

void runRecord(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image = soundImage;
    if (size >= static_cast<size_t>(GameConfiguration::kSize)) std::memcpy(image.data(), data, image.size());
    else applyPatches(image, data, size);
    if (!config->loadFromBytes(image.data(), GameConfiguration::kSize)) fail("a whole record was refused");
    checkInRange(*config);
    if (config->bringIntoRange() != 0) fail("a repaired record needed more repairs");

    // The table operations on whatever order the rows came in.
    const int32_t score = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) : 12345;
    const int32_t rank = config->getHighScoreRank(score);
    if (config->insertHighScore(L"fuzz", score, 1, 0, (score & 1) != 0, score) != rank) fail("insert and rank disagree");
    if (rank >= 0 && config->highScores[rank].score != score) fail("the row is not where it was reported");
    config->unbindKey(score);
}

void runFile(const uint8_t* data, size_t size) {
    const UString path = GameConfiguration::getFilePath();
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> variants = {file};
    if (size > PackedHeader::kSize) {
        std::string signedFile = file;
        MD5Digest digest;
        md5Seeded(digest, PackedContainer::seedFor(GameConfiguration::getFileName(), L"4.22"),
                  signedFile.data() + PackedHeader::kPackedDataField,
                  static_cast<int32_t>(size - PackedHeader::kPackedDataField));
        std::memcpy(&signedFile[PackedHeader::kDigestField], digest.bytes, PackedHeader::kDigestSize);
        variants.push_back(signedFile);
    }
    for (const std::string& bytes : variants) {
        fuzz::writeFileAt(wideToUtf8(path), bytes);
        config->reset();
        config->load();
        checkInRange(*config);
    }
}

void run(const uint8_t* data, size_t size) {
    if (size == 0) return;
    if (data[0] & 1) runFile(data + 1, size - 1);
    else runRecord(data + 1, size - 1);
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    out.push_back({"record", std::string(1, '\0') + std::string(reinterpret_cast<const char*>(soundImage.data()), soundImage.size())});
    // maxFps 0 and a fire key of 1 as patches.
    out.push_back({"patches", std::string("\x00\xec\x0b\x04\x00\x00\x00\x00\x94\x0c\x04\x01\x00\x00\x00", 15)});
    PackedContainer packed;
    packed.pack(soundImage.data(), GameConfiguration::kSize,
                PackedContainer::seedFor(GameConfiguration::getFileName(), L"4.22"));
    out.push_back({"file", "\x01" + std::string(reinterpret_cast<const char*>(packed.getData()), packed.getLength())});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"settings", false, setUp, seeds, run};
