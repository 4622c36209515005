// WadPacker: collects, compresses and lays out the entries, then writes header, directory and data.
#include "WadPacker.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "WadHeader.h"
#include "WadRecord.h"

namespace fs = std::filesystem;

namespace {

// Pairs an entry's directory record with the bytes that go into the archive for it; the record's
// offset is filled in only during layout.
struct PackedEntry {
    WadRecord record;
    std::vector<uint8_t> data;   // as stored in the archive
};

// Reads with the system calls, so that a file which opens but cannot be read (a device, a file
// on a failing disk) is an error with its reason, never a stream exception.
bool readWholeFile(const fs::path& path, std::vector<uint8_t>& out, std::string& reason) {
    // Clearing first means a vector passed in never keeps bytes from an earlier file.
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read of zero bytes is end of file; a read cut short by a signal (EINTR) is simply
        // retried.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
        if (out.size() > static_cast<size_t>(WadRecord::kMaxEntrySize)) break;   // too large: no need for the rest
    }
    ::close(fd);
    // A file cut off at the size limit still returns true; its length, one buffer past the limit
    // at most, is what lets pack reject it as too large.
    return true;
}

}  // namespace

bool WadPacker::pack(const std::string& folder, const std::string& archive, std::string& error) {
    // entryCount is set again only after the rename succeeds.
    entryCount = 0;
    compressedCount = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }

    // Collect the names first, so the archive being written never packs itself.
    std::vector<std::string> names;
    const fs::path base(folder);
    // weakly_canonical works for an archive path that does not exist yet; if it fails the target
    // is empty and no file is skipped as the archive itself.
    const fs::path target = fs::weakly_canonical(archive, ec);
    for (fs::recursive_directory_iterator it(base, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        if (!target.empty() && fs::weakly_canonical(it->path(), ec) == target) continue;
        // A file "data/snd/a.ogg" under folder "data" becomes "snd/a.ogg", with "/" on every
        // platform.
        names.push_back(it->path().lexically_relative(base).generic_string());
    }
    if (ec) {
        error = "cannot walk folder '" + folder + "': " + ec.message();
        return false;
    }
    // Sorting makes the entry order, and so every offset, independent of the order the folder
    // listing returns.
    std::sort(names.begin(), names.end());

    // Entry data begins right after the header and all records, so the name count must be known
    // before any offset is given.
    const int64_t directoryEnd = WadHeader::directoryEnd(static_cast<int32_t>(names.size()));
    int64_t offset = directoryEnd;
    std::vector<PackedEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
        if (!WadRecord::isWritableName(name)) {
            error = "name '" + name + "' does not fit an archive record (at most " +
                    std::to_string(WadRecord::kNameSize - 1) + " bytes, starting with an ASCII character)";
            return false;
        }
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!readWholeFile(base / name, bytes, reason)) {
            error = "cannot read file '" + (base / name).string() + "': " + reason;
            return false;
        }
        if (bytes.size() > static_cast<size_t>(WadRecord::kMaxEntrySize)) {
            error = "file '" + name + "' is larger than an archive entry may be";
            return false;
        }

        PackedEntry entry;
        entry.record.name = name;
        entry.record.size = static_cast<int32_t>(bytes.size());
        // compressBound is the worst-case output size, so compress never runs out of room.
        uLongf packedLength = compressBound(static_cast<uLong>(bytes.size()));
        std::vector<uint8_t> packed(packedLength);
        // Empty files are stored as they are, and compressed data is kept only when strictly
        // smaller: 100 bytes compressing to 100 are stored raw.
        if (!bytes.empty() &&
            compress(packed.data(), &packedLength, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK &&
            packedLength < bytes.size()) {
            packed.resize(packedLength);
            entry.data = std::move(packed);
            ++compressedCount;
        } else {
            entry.data = std::move(bytes);
        }
        entry.record.storedSize = static_cast<int32_t>(entry.data.size());
        // The sum is checked in 64 bits before it is narrowed into the 32-bit offset field.
        if (offset + static_cast<int64_t>(entry.data.size()) > INT32_MAX) {
            error = "the archive would exceed 2 GiB at '" + name + "'";
            return false;
        }
        entry.record.offset = static_cast<int32_t>(offset);
        offset += static_cast<int64_t>(entry.data.size());
        entries.push_back(std::move(entry));
    }

    std::vector<uint8_t> head(static_cast<size_t>(directoryEnd));
    WadHeader header;
    header.count = static_cast<int32_t>(entries.size());
    header.write(head.data());
    // Record i sits at header size plus i record sizes, matching the layout directoryEnd assumed.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].record.write(head.data() + WadHeader::kSize + i * WadRecord::kSize);

    // Writing beside the target and renaming means the target is only ever replaced by a complete
    // archive.
    const std::string temporary = archive + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
        for (const PackedEntry& entry : entries)
            out.write(reinterpret_cast<const char*>(entry.data.data()), static_cast<std::streamsize>(entry.data.size()));
        out.close();
        // Testing after close also catches errors raised when the buffered data is flushed.
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write '" + temporary + "'";
            return false;
        }
    }
    // On failure the temporary file is removed, so nothing is left behind and the target stays as
    // it was.
    if (std::rename(temporary.c_str(), archive.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename '" + temporary + "' to '" + archive + "'";
        return false;
    }
    entryCount = static_cast<int>(entries.size());
    return true;
}
