// RecordingHeader: encoding and decoding of the recording's header, byte by byte.
#include "RecordingHeader.h"

#include <cstring>

#include "FixedText.h"
#include "Folders.h"
#include "LittleEndian.h"
#include "RecordingRecord.h"

namespace {
UString readField(const uint8_t* p, size_t size) {
    const void* end = std::memchr(p, 0, size);
    if (!end) return UString();
    return utf8ToWide(std::string(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(end) - p));
}
}  // namespace

const wchar_t* RecordingHeader::gameNameOfBuild() { return kProductId; }
const wchar_t* RecordingHeader::gameVersionOfBuild() { return kProductVersion; }

bool RecordingHeader::read(const uint8_t* p, size_t available, RecordingHeader& out) {
    if (available < kSize) return false;
    out.gameName = readField(p + kNameField, kNameSize);
    out.gameVersion = readField(p + kVersionField, kVersionSize);
    out.hostUID = static_cast<uint32_t>(readLittleEndian32(p + kHostUIDField));
    out.networkFrameInterval = RecordingRecord::readDouble(p + kIntervalField);
    out.generatorSize = readLittleEndian32(p + kGeneratorSizeField);
    std::memcpy(out.generator, p + kGeneratorField, kGeneratorSize);
    return true;
}

void RecordingHeader::write(uint8_t* p) const {
    std::memset(p, 0, kSize);
    UString name = gameName;
    UString version = gameVersion;
    storeText32(reinterpret_cast<char*>(p + kNameField), name);
    storeText16(reinterpret_cast<char*>(p + kVersionField), version);
    writeLittleEndian32(p + kHostUIDField, static_cast<int32_t>(hostUID));
    RecordingRecord::writeDouble(p + kIntervalField, networkFrameInterval);
    writeLittleEndian32(p + kGeneratorSizeField, generatorSize);
    std::memcpy(p + kGeneratorField, generator, kGeneratorSize);
}

UString RecordingHeader::problem() const {
    if (gameName != gameNameOfBuild())
        return formatString(L"it is a recording of \"%s\", not of \"%s\"", gameName.c_str(), gameNameOfBuild());
    if (gameVersion != gameVersionOfBuild())
        return formatString(L"it was made by version \"%s\", this is \"%s\"", gameVersion.c_str(), gameVersionOfBuild());
    if (generatorSize != kGeneratorSize)
        return formatString(L"its generator has %d bytes instead of %d", generatorSize, kGeneratorSize);
    // A frame interval that is no positive number would stall or flood the network clock.
    if (!(networkFrameInterval > 0.0 && networkFrameInterval < 1000.0))
        return formatString(L"its network frame interval %lf is out of range", networkFrameInterval);
    return UString();
}
