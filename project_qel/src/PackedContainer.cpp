// PackedContainer: zlib packing, seeded digest checking and safe saving of user records.
#include "PackedContainer.h"

#include <cerrno>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "Digest.h"
#include "FileStream.h"
#include "Logger.h"
#include "PackedHeader.h"
#include "SafeFileWriter.h"

namespace {

// Joins with a forward slash, whatever the platform.
UString joinPath(const UString& folder, const UString& fileName) {
    return folder + L"/" + fileName;
}

// No file of ours is larger than the largest record stored as is behind the fixed bytes.
int64_t maxFileLength() {
    // compressBound of the largest accepted record plus the 68 header bytes. readFile refuses any
    // larger file before allocating for it.
    return static_cast<int64_t>(compressBound(PackedHeader::kMaxRecordLength)) +
           static_cast<int64_t>(PackedHeader::kSize);
}

}  // namespace

PackedContainer::~PackedContainer() = default;

int32_t PackedContainer::seedFor(const UString& fileName, const UString& versionText) {
    // The NUL between the two keeps "ab" + "c" apart from "a" + "bc".
    std::string key = wideToUtf8(fileName);
    key += '\0';
    key += wideToUtf8(versionText);
    MD5Digest digest;
    md5Block(digest, key.data(), static_cast<int32_t>(key.size()));
    // The first four digest bytes are read little-endian: bytes 01 02 03 04 give 0x04030201, which
    // is returned as a signed value.
    const uint32_t seed = static_cast<uint32_t>(digest.bytes[0]) | static_cast<uint32_t>(digest.bytes[1]) << 8 |
                          static_cast<uint32_t>(digest.bytes[2]) << 16 | static_cast<uint32_t>(digest.bytes[3]) << 24;
    return static_cast<int32_t>(seed);
}

bool PackedContainer::pack(const void* bytes, int32_t length, int32_t seed) {
    // Emptied first, so every failure below leaves the container empty.
    data.clear();
    if (bytes == nullptr || length <= 0) return false;

    // compress writes straight after the header and shrinks streamLength to the size it really
    // produced. The vector's spare tail is never copied out.
    uLongf streamLength = compressBound(static_cast<uLong>(length));
    std::vector<uint8_t> file(PackedHeader::kSize + streamLength);
    if (compress(file.data() + PackedHeader::kStreamField, &streamLength, static_cast<const Bytef*>(bytes),
                 static_cast<uLong>(length)) != Z_OK)
        return false;
    const size_t fileLength = PackedHeader::kSize + streamLength;
    // ByteBuffer takes a 32-bit length, so larger files are refused.
    if (fileLength > static_cast<size_t>(INT32_MAX)) return false;

    PackedHeader header = PackedHeader::forProduct();
    header.recordLength = length;
    header.write(file.data());
    // The digest covers the record length and the stream, which are in place now.
    md5Seeded(header.digest, seed, file.data() + PackedHeader::kPackedDataField,
              static_cast<int32_t>(fileLength - PackedHeader::kPackedDataField));
    // The header is written twice: the first pass puts the record length in place for the digest,
    // and the second adds the digest. Neither pass touches the stream after the header.
    header.write(file.data());

    data = ByteBuffer(file.data(), static_cast<int32_t>(fileLength));
    return true;
}

bool PackedContainer::unpack(const uint8_t* fileBytes, int32_t fileLength, int32_t seed, int32_t expectedLength) {
    data.clear();
    PackedHeader header;
    // The file must be strictly longer than the header, so at least one stream byte is present.
    if (fileBytes == nullptr || fileLength <= static_cast<int32_t>(PackedHeader::kSize)) return false;
    if (!PackedHeader::read(fileBytes, static_cast<size_t>(fileLength), header)) return false;

    const size_t streamLength = static_cast<size_t>(fileLength) - PackedHeader::kStreamField;
    // Every length is settled before anything is allocated for the record.
    if (!PackedHeader::isPlausibleRecordLength(header.recordLength, streamLength)) return false;
    if (expectedLength >= 0 && header.recordLength != expectedLength) return false;

    MD5Digest digest;
    md5Seeded(digest, seed, fileBytes + PackedHeader::kPackedDataField,
              fileLength - static_cast<int32_t>(PackedHeader::kPackedDataField));
    if (!digestEquals(digest, header.digest)) return false;

    ByteBuffer record;
    record.allocate(header.recordLength);
    uLongf recordLength = static_cast<uLongf>(header.recordLength);
    // uncompress cannot write beyond the allocated record length, and a stream that inflates to
    // any other size is refused as well.
    if (uncompress(record.data, &recordLength, fileBytes + PackedHeader::kStreamField,
                   static_cast<uLong>(streamLength)) != Z_OK ||
        recordLength != static_cast<uLongf>(header.recordLength))
        return false;
    data = std::move(record);
    return true;
}

bool PackedContainer::writeFile(const UString& path) {
    if (data.data == nullptr || data.length <= 0) return false;
    int error = 0;
    if (SafeFileWriter::writeFile(path, data.data, static_cast<size_t>(data.length), &error)) return true;
    // The errno text comes from strerror and is converted for the log.
    const UString reason = utf8ToWide(std::strerror(error));
    QEL_LOG(L"Warning: could not save %s (errno %d:%s); the previous file is kept.", path.c_str(), error,
            reason.c_str());
    return false;
}

bool PackedContainer::readFile(const UString& path, int32_t seed, int32_t expectedLength) {
    data.clear();
    FileStream stream(path, FileStream::READ);
    if (!stream.open) return false;
    // An empty file, or one larger than maxFileLength, is rejected before any allocation.
    if (stream.size <= 0 || stream.size > maxFileLength()) return false;
    ByteBuffer file;
    file.allocate(stream.size);
    // A short read fails rather than unpacking partial bytes.
    if (stream.read(file.data, file.length) != file.length) return false;
    return unpack(file.data, file.length, seed, expectedLength);
}

bool PackedContainer::writePackedFile(const UString& folder, const UString& fileName, const UString& versionText,
                                      const void* bytes, int32_t length) {
    if (length == 0) return true;
    PackedContainer container;
    // The seed uses only the file name, not the folder, so the same file checks out in any folder.
    // A negative length fails here, inside pack.
    if (!container.pack(bytes, length, seedFor(fileName, versionText))) {
        QEL_LOG(L"Warning: could not pack %s; the previous file is kept.", fileName.c_str());
        return false;
    }
    return container.writeFile(joinPath(folder, fileName));
}

bool PackedContainer::readPackedFile(const UString& folder, const UString& fileName, const UString& versionText,
                                     void* buffer, int32_t length) {
    if (length == 0) return true;
    if (buffer == nullptr || length < 0) return false;
    PackedContainer container;
    // Passing length as the expected length means a record of any other size fails. buffer is
    // written only after every check has passed.
    if (!container.readFile(joinPath(folder, fileName), seedFor(fileName, versionText), length)) return false;
    std::memcpy(buffer, container.data.data, static_cast<size_t>(length));
    return true;
}
