// SafeFileWriter: replaces a file only once its new content is safely on disk. The bytes go to a
// temporary file beside the target; every write, the flush, the sync and the close are checked,
// and only then is the temporary renamed over the target. Any failure removes the temporary and
// leaves the old file as it was. Owns the temporary file until commit or discard.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "TextUtils.h"

class SafeFileWriter {
public:
    // Creates the temporary file at once; isOpen() tells whether that worked.
    explicit SafeFileWriter(const UString& path);
    // Discards the temporary unless commit() succeeded.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool isOpen() const { return file != nullptr; }
    // Whether everything so far went well (the temporary opened and every write succeeded).
    bool good() const { return file != nullptr && !failed; }

    // Each returns false when the bytes did not all reach the file; the failure sticks, and
    // commit() will then refuse to replace the target.
    bool write(const void* bytes, size_t count);
    bool writeString(const std::string& bytes);
    bool writeLine(const UString& text);   // UTF-8 followed by one line feed

    // Flushes, syncs and closes the temporary, then renames it over the target. True only when
    // all of it succeeded; otherwise the temporary is removed and the target is untouched.
    bool commit();
    // Drops the temporary without touching the target.
    void discard();

    // The C library's error number of the first failure (0 when none).
    int errorNumber() const { return firstError; }
    const UString& targetPath() const { return target; }
    const std::string& temporaryPath() const { return tempPath; }

    // Whole-file convenience: the bytes become the file's content, or nothing changes.
    static bool writeFile(const UString& path, const void* bytes, size_t count, int* error = nullptr);

    // A save cut short by a kill leaves its temporary behind ("<target>.tmp<pid>.<n>"). Removes
    // those in the folder whose target name starts with one of the prefixes and whose process is
    // gone (or is this process, which has not begun a save yet when it asks). A temporary of
    // another running process is left alone: it may be saving right now. Returns the names
    // removed.
    static std::vector<std::string> removeLeftovers(const UString& folder, const std::vector<std::string>& prefixes);
    // Whether the name is "<target>.tmp<pid>.<n>"; gives the target and pid when it is.
    static bool parseTemporaryName(const std::string& name, std::string* target = nullptr, long* pid = nullptr);

private:
    void fail(int error);

    UString target;
    std::string targetUtf8;
    std::string tempPath;
    FILE* file = nullptr;
    bool failed = false;
    int firstError = 0;
};
