// SafeFileWriter: temporary file beside the target, checked writes and close, then rename.
#include "SafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path, for syncing the folder after the rename; "." without a slash.
std::string folderOf(const std::string& path) {
    // "/x" gives "/", "a/b" gives "a", and "b" gives ".".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

SafeFileWriter::SafeFileWriter(const UString& path) : target(path), targetUtf8(wideToUtf8(path)) {
    if (targetUtf8.empty()) {
        fail(ENOENT);
        return;
    }
    // A new name per attempt; O_EXCL never reuses someone else's file. Mode 0666 under the
    // umask gives the same permissions a plain fopen would.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name "<target>.tmp<pid>.<n>" is the form parseTemporaryName and removeLeftovers
        // recognise; the shared atomic counter keeps names apart across writers in this process.
        std::string candidate = targetUtf8 + ".tmp" + std::to_string(static_cast<long>(getpid())) +
                                "." + std::to_string(counter++);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            fail(errno);
            return;
        }
        // If fdopen fails, the descriptor is closed and the empty file removed, so nothing stays
        // behind.
        file = fdopen(fd, "wb");
        if (file == nullptr) {
            fail(errno);
            ::close(fd);
            ::unlink(candidate.c_str());
            return;
        }
        tempPath = candidate;
        return;
    }
    fail(EEXIST);
}

SafeFileWriter::~SafeFileWriter() {
    // After a successful commit both file and tempPath are cleared, so this does nothing then.
    discard();
}

void SafeFileWriter::fail(int error) {
    // Only the first error is kept, so a later close or rename failure does not hide the cause.
    if (!failed) firstError = error;
    failed = true;
}

bool SafeFileWriter::write(const void* bytes, size_t count) {
    if (file == nullptr) {
        fail(firstError != 0 ? firstError : EBADF);
        return false;
    }
    if (count == 0) return !failed;
    // errno is cleared first, so a short fwrite that sets no errno is recorded as EIO.
    errno = 0;
    if (std::fwrite(bytes, 1, count, file) != count) {
        fail(errno != 0 ? errno : EIO);
        return false;
    }
    return !failed;
}

bool SafeFileWriter::writeString(const std::string& bytes) {
    return write(bytes.data(), bytes.size());
}

bool SafeFileWriter::writeLine(const UString& text) {
    std::string bytes = wideToUtf8(text);
    bytes += '\n';
    return write(bytes.data(), bytes.size());
}

bool SafeFileWriter::commit() {
    if (file == nullptr) {
        fail(firstError != 0 ? firstError : EBADF);
        return false;
    }
    // fflush moves the stdio buffer to the descriptor first, since fsync only sees what reached
    // it; the sync is skipped once anything failed.
    if (std::fflush(file) != 0) fail(errno);
    if (!failed && fsync(fileno(file)) != 0) fail(errno);
    // The stream is closed even after a failure so it is always released; file is reset so discard
    // and the destructor do not close it again.
    const int closeResult = std::fclose(file);
    file = nullptr;
    if (closeResult != 0) fail(errno);
    // Runs only when all went well; the temporary sits in the target's folder, so the rename stays
    // on one file system and replaces the target in one step.
    if (!failed && std::rename(tempPath.c_str(), targetUtf8.c_str()) != 0) fail(errno);
    if (failed) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
        return false;
    }
    tempPath.clear();
    // Make the rename itself durable; the new file is complete either way, so this is best effort.
    const int folder = ::open(folderOf(targetUtf8).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeFileWriter::discard() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
    }
}

bool SafeFileWriter::writeFile(const UString& path, const void* bytes, size_t count, int* error) {
    SafeFileWriter writer(path);
    // The result is not checked because a failed write sticks and makes commit return false.
    writer.write(bytes, count);
    const bool ok = writer.commit();
    if (error != nullptr) *error = ok ? 0 : writer.errorNumber();
    return ok;
}

bool SafeFileWriter::parseTemporaryName(const std::string& name, std::string* target, long* pid) {
    // From the end: ".<n>" then ".tmp<pid>", both runs of digits.
    const size_t dot = name.find_last_of('.');
    // Worked: in "notes.txt.tmp1234.5" the last dot comes before "5", ".tmp" is found at 9, the
    // pid digits are "1234" and the target is "notes.txt".
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    for (size_t i = dot + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    const size_t tmp = name.rfind(".tmp", dot);
    // tmp == 0 would leave an empty target and tmp + 4 == dot an empty pid; both are rejected.
    if (tmp == std::string::npos || tmp == 0 || tmp + 4 == dot) return false;
    const std::string digits = name.substr(tmp + 4, dot - tmp - 4);
    // At most nine digits keep stol within the range of a 32-bit long.
    if (digits.size() > 9) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    if (target) *target = name.substr(0, tmp);
    if (pid) *pid = std::stol(digits);
    return true;
}

std::vector<std::string> SafeFileWriter::removeLeftovers(const UString& folder,
                                                         const std::vector<std::string>& prefixes) {
    std::vector<std::string> removed;
    std::string path = wideToUtf8(folder);
    if (path.empty()) return removed;
    if (path.back() != '/') path += '/';
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return removed;
    const long self = static_cast<long>(getpid());
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        std::string target;
        long pid = 0;
        if (!parseTemporaryName(name, &target, &pid)) continue;
        bool ours = false;
        // An empty prefix matches every target.
        for (const std::string& prefix : prefixes) ours = ours || target.compare(0, prefix.size(), prefix) == 0;
        if (!ours) continue;
        // A pid that names a live process other than this one may be a second copy saving now.
        const bool gone = pid == self || pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (!gone) continue;
        struct stat st;
        // lstat keeps a symbolic link or folder that merely has a matching name from being
        // removed.
        if (lstat((path + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink((path + name).c_str()) == 0) removed.push_back(name);
    }
    closedir(dir);
    return removed;
}
