// FileStream: stdio-backed file reading and writing with paths given as UString.
#include "FileStream.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>

// The mode comes from flags, reading first; with neither bit set, the stream stays closed and file
// stays null. A file opened for reading is checked against being a folder and measured by seeking
// to its end, then rewound so the first read starts at byte 0.
FileStream::FileStream(const UString& path, int flags) {
    const char* mode = nullptr;
    if (flags & READ) mode = "rb";
    else if (flags & WRITE) mode = "wb";
    if (mode == nullptr) return;

    file = std::fopen(wideToUtf8(path).c_str(), mode);
    if (file == nullptr) return;
    open = true;
    // Writers stop here, leaving size at its initial value.
    if (!(flags & READ)) return;

    // fopen accepts a folder for reading on some systems; a folder is not a file.
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(file);
        file = nullptr;
        open = false;
        return;
    }
    // size keeps its previous value when the seek or ftell fails or the file is empty; files of 2
    // GiB or more report INT32_MAX.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end > 0) size = end > INT32_MAX ? INT32_MAX : static_cast<int32_t>(end);
    }
    std::rewind(file);
}

FileStream::~FileStream() {
    close();
}

int32_t FileStream::read(void* buffer, int32_t count) {
    if (!open) return -1;
    if (count <= 0) return 0;
    // A short count means end of file or an error; this method does not tell the two apart.
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file));
}

void FileStream::seek(int32_t offset) {
    if (!open) return;
    std::fseek(file, offset, SEEK_SET);
}

bool FileStream::write(const void* bytes, int32_t count) {
    if (!open) return false;
    if (count <= 0) return true;
    // failed stays set once set, so close reports a short write even if later writes succeed.
    if (std::fwrite(bytes, 1, static_cast<size_t>(count), file) != static_cast<size_t>(count)) {
        failed = true;
        return false;
    }
    return true;
}

bool FileStream::writeString(const char* text) {
    if (!open) return false;
    return write(text, static_cast<int32_t>(std::strlen(text)));
}

bool FileStream::writeLine(const UString& text) {
    if (!open) return false;
    std::string bytes = wideToUtf8(text);
    bytes += '\n';
    return write(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool FileStream::flush() {
    if (!open) return false;
    if (std::fflush(file) != 0) {
        failed = true;
        return false;
    }
    return true;
}

bool FileStream::close() {
    if (!open) return false;
    // A second close returns false because open is already false.
    if (std::fclose(file) != 0) failed = true;
    file = nullptr;
    open = false;
    return !failed;
}
