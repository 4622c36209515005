// WadRecord: decoding and checking one directory record, and writing it back.
#include "WadRecord.h"

#include <cstring>

#include "LittleEndian.h"
#include "TextUtils.h"

namespace {

// What a name the archive tool writes can be: UTF-8 text without control characters, a relative
// path with forward slashes and no empty, "." or ".." parts. A changed byte in a name often
// breaks one of these; the rest only shows as a name nobody asks for.
const char* nameProblem(const std::string& name) {
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "control character in the name";
        if (c == '\\') return "backslash in the name";
    }
    if (wideToUtf8(utf8ToWide(name)) != name) return "name not valid UTF-8";
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return "name not a relative path";
        if (slash == std::string::npos) return nullptr;
        start = slash + 1;
    }
}

}  // namespace

bool WadRecord::read(const uint8_t* p, size_t available, WadRecord& out, std::string* problem) {
    auto fail = [problem](const char* why) {
        if (problem) *problem = why;
        return false;
    };
    out = WadRecord();
    if (p == nullptr || available < kSize) return fail("record cut short");

    uint8_t field[kNameSize];
    std::memcpy(field, p, kNameSize);
    if (field[0] & 0x80)
        for (uint8_t& b : field) b ^= kScrambleKey;
    const void* end = std::memchr(field, 0, kNameSize);
    const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - field) : kNameSize;
    out.name.assign(reinterpret_cast<const char*>(field), length);
    out.offset = readLittleEndian32(p + kOffsetField);
    out.size = readLittleEndian32(p + kSizeField);
    out.storedSize = readLittleEndian32(p + kStoredSizeField);

    if (end == nullptr) return fail("name not terminated within its 80 bytes");
    if (length == 0) return fail("empty name");
    if (const char* why = nameProblem(out.name)) return fail(why);
    if (out.offset < 0) return fail("negative offset");
    if (out.size < 0 || out.storedSize < 0) return fail("negative size");
    if (out.size > kMaxEntrySize || out.storedSize > kMaxEntrySize) return fail("size beyond the limit");
    if (out.isCompressed() && out.size > out.storedSize * kMaxInflateRatio)
        return fail("size beyond what its compressed bytes can hold");
    return true;
}

void WadRecord::write(uint8_t* p) const {
    std::memset(p, 0, kNameSize);
    std::memcpy(p, name.data(), name.size() < kNameSize - 1 ? name.size() : kNameSize - 1);
    writeLittleEndian32(p + kOffsetField, offset);
    writeLittleEndian32(p + kSizeField, size);
    writeLittleEndian32(p + kStoredSizeField, storedSize);
}

bool WadRecord::isWritableName(const std::string& name) {
    return !name.empty() && name.size() < kNameSize && (static_cast<uint8_t>(name[0]) & 0x80) == 0 &&
           name.find('\0') == std::string::npos && nameProblem(name) == nullptr;
}
