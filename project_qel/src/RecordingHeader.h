// RecordingHeader: the fixed 5,064-byte start of a game recording, little-endian: the game's name
// and version as fixed text fields, the recording host's key, its network frame interval and the
// shared generator in its stored form. The records that follow are RecordingRecord.
#pragma once

#include <cstddef>
#include <cstdint>

#include "NetRandom.h"
#include "TextUtils.h"

struct RecordingHeader {
    static constexpr size_t kNameField = 0;
    static constexpr size_t kNameSize = 32;
    static constexpr size_t kVersionField = 32;
    static constexpr size_t kVersionSize = 16;
    static constexpr size_t kHostUIDField = 48;
    static constexpr size_t kIntervalField = 52;
    static constexpr size_t kGeneratorSizeField = 60;
    static constexpr size_t kGeneratorField = 64;
    static constexpr int32_t kGeneratorSize = NetRandom::STORED_SIZE;
    static constexpr size_t kSize = kGeneratorField + kGeneratorSize;   // 5064

    UString gameName;                  // UTF-8 in the file, ended by a NUL within its field
    UString gameVersion;               // likewise
    uint32_t hostUID = 0;
    double networkFrameInterval = 0.0;
    int32_t generatorSize = kGeneratorSize;
    uint8_t generator[kGeneratorSize] = {};

    // This build's name and version, which a playable recording must carry.
    static const wchar_t* gameNameOfBuild();
    static const wchar_t* gameVersionOfBuild();

    // Decodes kSize bytes (false when fewer are available). A text field without its NUL reads
    // as empty. Nothing is checked against this build here; see problem().
    static bool read(const uint8_t* p, size_t available, RecordingHeader& out);
    // Writes kSize bytes; texts too long for their field are shortened, the rest of a field is 0.
    void write(uint8_t* p) const;
    // Why this build cannot play the recording back, or empty when it can.
    UString problem() const;
};
