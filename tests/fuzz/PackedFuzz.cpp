// Fuzz target: any bytes as a packed container file (settings and high scores, profiles), read
// with a test seed. As the file comes, the digest stops nearly every change; with the digest made
// right for the bytes, the lengths and the zlib stream are what the reader must check. A file
// that unpacks must pack and unpack again to the same record; nothing may crash or allocate
// beyond the plausible.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Digest.h"
#include "FuzzSupport.h"
#include "PackedContainer.h"
#include "PackedHeader.h"

namespace {

constexpr int32_t kSeed = 0x5eed1234;
constexpr int32_t kRecordLength = 300;   // the test's "record of the game"

void checkRoundTrip(const PackedContainer& unpacked) {
    const std::string record(reinterpret_cast<const char*>(unpacked.getData()),
                             static_cast<size_t>(unpacked.getLength()));
    PackedContainer packed;
    PackedContainer back;
    if (!packed.pack(record.data(), static_cast<int32_t>(record.size()), kSeed) ||
        !back.unpack(packed.getData(), packed.getLength(), kSeed) ||
        std::string(reinterpret_cast<const char*>(back.getData()), static_cast<size_t>(back.getLength())) != record) {
        std::fprintf(stderr, "a record of %zu bytes does not pack and unpack to itself\n", record.size());
        std::abort();
    }
}

void unpackBoth(const uint8_t* data, int32_t length) {
    PackedContainer any;
    if (any.unpack(data, length, kSeed)) checkRoundTrip(any);
    PackedContainer fixed;
    if (fixed.unpack(data, length, kSeed, kRecordLength) && fixed.getLength() != kRecordLength) {
        std::fprintf(stderr, "a record of %d bytes was accepted where %d were asked for\n", fixed.getLength(),
                     kRecordLength);
        std::abort();
    }
}

void run(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return;
    const int32_t length = static_cast<int32_t>(size);
    unpackBoth(data, length);

    // The same bytes with the digest they need.
    if (size > PackedHeader::kSize) {
        std::vector<uint8_t> signedBytes(data, data + size);
        MD5Digest digest;
        md5Seeded(digest, kSeed, signedBytes.data() + PackedHeader::kPackedDataField,
                  length - static_cast<int32_t>(PackedHeader::kPackedDataField));
        std::memcpy(signedBytes.data() + PackedHeader::kDigestField, digest.bytes, PackedHeader::kDigestSize);
        unpackBoth(signedBytes.data(), length);
    }

    // Through the file, as the game reads its records.
    const std::string path = fuzz::writeScratchFile("KR7Vindledemo.pro", data, size);
    std::vector<uint8_t> record(kRecordLength, 0xAB);
    const std::vector<uint8_t> before = record;
    if (!PackedContainer::readPackedFile(utf8ToWide(fuzz::scratchFolder()), L"KR7Vindledemo.pro", L"4.22",
                                         record.data(), kRecordLength) &&
        record != before) {
        std::fprintf(stderr, "a refused file changed the caller's record\n");
        std::abort();
    }
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    std::string record(kRecordLength, '\0');
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 7 % 13);
    PackedContainer packed;
    packed.pack(record.data(), kRecordLength, kSeed);
    out.push_back({"record", std::string(reinterpret_cast<const char*>(packed.getData()), packed.getLength())});

    const std::string noise = "scores \x01\x02\x03 and names";
    packed.pack(noise.data(), static_cast<int32_t>(noise.size()), kSeed);
    out.push_back({"short-record", std::string(reinterpret_cast<const char*>(packed.getData()), packed.getLength())});

    // A file the game itself would write for its profiles.
    packed.pack(record.data(), kRecordLength, PackedContainer::seedFor(L"KR7Vindledemo.pro", L"4.22"));
    out.push_back({"profile-file", std::string(reinterpret_cast<const char*>(packed.getData()), packed.getLength())});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"packed", false, nullptr, seeds, run};
