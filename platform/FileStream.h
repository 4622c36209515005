// FileStream: a file on disk opened by the constructor for reading or for writing (created or
// emptied) and closed by close() or the destructor. Owns the C library file handle. Writers can
// learn whether every write and the close succeeded, so a full disk never passes for a save.
#pragma once

#include <cstdio>

#include "Stream.h"
#include "TextUtils.h"

class FileStream : public Stream {
public:
    static constexpr int READ = 1;    // "rb"; wins when both bits are set
    static constexpr int WRITE = 2;   // "wb": creates the file or empties it

    bool open = false;      // the file was opened and is not closed yet
    bool failed = false;    // a write, flush or close on the open file failed
    FILE* file = nullptr;

    // Reading measures size; writing leaves it 0. A folder is never opened for reading.
    FileStream(const UString& path, int flags);
    ~FileStream() override;

    int32_t read(void* buffer, int32_t count) override;   // -1 when not open
    void seek(int32_t offset) override;                   // nothing when not open

    // Each returns true when all bytes were handed to the file; false (and nothing written)
    // when the stream is not open.
    bool write(const void* bytes, int32_t count);
    bool writeString(const char* text);          // the bytes without the NUL
    bool writeLine(const UString& text);         // UTF-8 followed by one line feed
    bool flush();

    // Closes the file; true only when it was open, every write succeeded and fclose succeeded.
    bool close();
};
