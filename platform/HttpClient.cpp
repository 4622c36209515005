// HttpClient: the request over a non-blocking socket, every wait bounded by poll, and the
// file:// case of GET.
#include "HttpClient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxUrlLength = 8192;
// Read size for each recv and each fread; both loops append every chunk to a growing string, so
// this limits the stack buffer and not the reply.
constexpr size_t kReadChunk = 8192;

// strerror_r comes in a GNU form (returns the text) and a POSIX form (fills the buffer).
[[maybe_unused]] const char* pickErrorText(int rc, const char* buffer) { return rc == 0 ? buffer : "Unknown error"; }
[[maybe_unused]] const char* pickErrorText(const char* text, const char*) { return text; }

// Overload resolution on strerror_r's return type picks the matching pickErrorText, so one call
// compiles against either form; a failing POSIX call gives the fixed text instead of the unfilled
// buffer.
std::string describeError(int error) {
    char buffer[256] = "";
    return pickErrorText(strerror_r(error, buffer, sizeof(buffer)), buffer);
}

// Clears every output field, so a failed request never carries partial data, a status or a header
// next to its error.
void fail(HttpResponse& result, int error, const std::string& text) {
    result.data.clear();
    result.headers.clear();
    result.status.clear();
    result.reason.clear();
    result.error = error;
    result.errorText = text;
}

void failWithErrno(HttpResponse& result, int error) {
    fail(result, error, describeError(error));
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// Closes the descriptor however the request ends.
class SocketGuard {
public:
    explicit SocketGuard(int descriptor) : fd(descriptor) {}
    ~SocketGuard() { if (fd >= 0) close(fd); }
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Waits until the socket is ready for events. 1 ready, 0 timed out, -1 poll failed (errno set).
int waitForSocket(int fd, short events, int timeoutMilliseconds) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a poll interrupted by a signal and retried waits only for the
    // time left: with 5000 ms and an interruption after 2000 ms, the next poll gets about 3000 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMilliseconds, 0));
    for (;;) {
        int wait = -1;
        if (timeoutMilliseconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        pollfd entry{fd, events, 0};
        const int rc = poll(&entry, 1, wait);
        // poll reports POLLERR and POLLHUP even when they were not asked for, so 1 means ready or
        // broken; callers learn which from SO_ERROR or from recv.
        if (rc > 0) return 1;
        if (rc == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

void failTimedOut(HttpResponse& result, const char* what, int milliseconds) {
    char text[128];
    std::snprintf(text, sizeof(text), "Timed out %s (no progress for %d ms)", what, milliseconds);
    fail(result, ETIMEDOUT, text);
}

// Connects the non-blocking socket within the connect time-out.
bool connectSocket(HttpResponse& result, int fd, const sockaddr* address, socklen_t addressLength,
                   const HttpTimeouts& timeouts) {
    if (connect(fd, address, addressLength) == 0) return true;
    // After EINTR the connection attempt goes on in the background, so it is waited for in the
    // same way as EINPROGRESS.
    if (errno != EINPROGRESS && errno != EINTR) {
        failWithErrno(result, errno);
        return false;
    }
    const int ready = waitForSocket(fd, POLLOUT, timeouts.connectMilliseconds);
    if (ready < 0) {
        failWithErrno(result, errno);
        return false;
    }
    if (ready == 0) {
        failTimedOut(result, "connecting to the server", timeouts.connectMilliseconds);
        return false;
    }
    // Writability only says that the attempt ended; SO_ERROR tells whether it succeeded, and a
    // failing getsockopt counts as that error.
    int socketError = 0;
    socklen_t size = sizeof(socketError);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &size) != 0) socketError = errno;
    if (socketError != 0) {
        failWithErrno(result, socketError);
        return false;
    }
    return true;
}

// Sends every byte; MSG_NOSIGNAL keeps a closed connection from raising SIGPIPE.
bool sendAll(HttpResponse& result, int fd, const char* bytes, size_t count, const HttpTimeouts& timeouts) {
    // Partial sends are normal on a non-blocking socket; the pointer and the count advance by what
    // went out until nothing is left.
    while (count > 0) {
        const ssize_t sent = send(fd, bytes, count, MSG_NOSIGNAL);
        if (sent > 0) {
            bytes += sent;
            count -= static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Each wait gets the full read time-out again, so the limit applies to a stall without
            // progress, not to the whole send.
            const int ready = waitForSocket(fd, POLLOUT, timeouts.readMilliseconds);
            if (ready < 0) {
                failWithErrno(result, errno);
                return false;
            }
            if (ready == 0) {
                failTimedOut(result, "sending the request", timeouts.readMilliseconds);
                return false;
            }
            continue;
        }
        // A send of 0 bytes while data is left is reported as EIO, so the loop cannot spin.
        failWithErrno(result, sent < 0 ? errno : EIO);
        return false;
    }
    return true;
}

// Reads until the server closes the connection. A read error or a time-out fails the request.
bool receiveAll(HttpResponse& result, int fd, std::string& reply, const HttpTimeouts& timeouts) {
    char chunk[kReadChunk];
    for (;;) {
        // The socket is non-blocking, so recv runs only after poll reports data; each chunk
        // restarts the read time-out.
        const int ready = waitForSocket(fd, POLLIN, timeouts.readMilliseconds);
        if (ready < 0) {
            failWithErrno(result, errno);
            return false;
        }
        if (ready == 0) {
            failTimedOut(result, "waiting for the server's reply", timeouts.readMilliseconds);
            return false;
        }
        const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
        // HTTP/1.0 without keep-alive ends a reply by closing the connection, so 0 from recv is
        // the only successful end.
        if (got == 0) return true;
        if (got > 0) {
            reply.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        const int error = errno;
        std::fprintf(stderr, "ERROR: recv (errno = %d = %s)\n", error, describeError(error).c_str());
        failWithErrno(result, error);
        return false;
    }
}

void request(HttpResponse& result, std::string url, const HttpPostData* postData, int method,
             int flags, const HttpTimeouts& timeouts) {
    if (url.size() > kMaxUrlLength) url.resize(kMaxUrlLength);

    std::string scheme, host, target;
    int port = 80;
    // The proxy comes from the http_proxy environment variable unless HTTP_NO_PROXY is set; an
    // empty value counts as none.
    const char* proxy = (flags & HTTP_NO_PROXY) ? nullptr : std::getenv("http_proxy");
    if (proxy == nullptr || *proxy == '\0') {
        // Without a proxy the connection goes to the URL's own host and port and the request line
        // carries only the path, so only http URLs are served.
        target = parseUrl(url, scheme, host, port);
        if (strcasecmp(scheme.c_str(), "http") != 0) {
            std::fprintf(stderr, "http_request cannot operate on %s URLs without a proxy\n", scheme.c_str());
            return;
        }
    } else {
        std::string proxyScheme;
        // With a proxy the host and port are the proxy's, and the whole URL becomes the request
        // target.
        parseUrl(proxy, proxyScheme, host, port);
        // A proxy needs the absolute form; callers may leave the scheme out.
        target = url.find("://") == std::string::npos ? "http://" + url : url;
    }

    // A POST needs a body pointer and a length that is not negative; a length of 0 with a pointer
    // passes and sends an empty body.
    if (method == HTTP_POST && (postData == nullptr || postData->data == nullptr || postData->length < 0)) {
        std::fprintf(stderr, "ERROR: invalid URL for POST request, no content found\n");
        fail(result, EINVAL, "ERROR, invalid URL for POST request");
        return;
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // errno is saved at once because the fprintf below may change it before an EAI_SYSTEM failure
    // is reported from it.
    const int lookupErrno = errno;
    if (lookup != 0 || found == nullptr) {
        std::fprintf(stderr, "Unknown host %s\n", host.c_str());
        if (lookup == EAI_SYSTEM && lookupErrno != 0) failWithErrno(result, lookupErrno);
        else fail(result, lookup != 0 ? lookup : EAI_NONAME, gai_strerror(lookup != 0 ? lookup : EAI_NONAME));
        if (found != nullptr) freeaddrinfo(found);
        return;
    }
    sockaddr_in address{};
    // Copies no more than a sockaddr_in holds; the list is freed right away, so no later return
    // has to free it.
    std::memcpy(&address, found->ai_addr, std::min<size_t>(found->ai_addrlen, sizeof(address)));
    freeaddrinfo(found);
    address.sin_port = htons(static_cast<uint16_t>(port));

    SocketGuard socketGuard(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int fd = socketGuard.get();
    if (fd < 0) {
        failWithErrno(result, errno);
        return;
    }
    if (!connectSocket(result, fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address), timeouts)) return;

    const std::string head = buildRequestHead(method, target, host, postData ? postData->headerLine : std::string(),
                                              postData ? postData->length : 0, flags);
    if (!sendAll(result, fd, head.data(), head.size(), timeouts)) return;
    if (method == HTTP_POST &&
        !sendAll(result, fd, static_cast<const char*>(postData->data), static_cast<size_t>(postData->length), timeouts)) {
        return;
    }

    std::string reply;
    if (!receiveAll(result, fd, reply, timeouts)) return;
    readHttpReply(result, std::move(reply), method, flags);
}

// One line of a long listing: mode, links, group, size, date, and the name made a link.
std::string listingLine(const std::string& folder, const std::string& name, const struct stat& info) {
    // Ten characters as in a long listing: the type letter, then three rwx triples, with dashes
    // for clear bits.
    char mode[11] = "----------";
    if (S_ISDIR(info.st_mode)) mode[0] = 'd';
    else if (S_ISLNK(info.st_mode)) mode[0] = 'l';
    else if (S_ISCHR(info.st_mode)) mode[0] = 'c';
    else if (S_ISBLK(info.st_mode)) mode[0] = 'b';
    else if (S_ISFIFO(info.st_mode)) mode[0] = 'p';
    else if (S_ISSOCK(info.st_mode)) mode[0] = 's';
    const char letters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) {
        // 0400 shifted right by i walks the nine permission bits from owner read (i = 0, 0400) to
        // others execute (i = 8, 01), in the order of letters.
        if (info.st_mode & (0400 >> i)) mode[1 + i] = letters[i];
    }

    // The numeric gid stands in when the group cannot be found, which includes an entry too large
    // for the 4096-byte buffer.
    std::string group = std::to_string(info.st_gid);
    {
        std::vector<char> buffer(4096);
        struct group entry{};
        struct group* found = nullptr;
        if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
            group = found->gr_name;
        }
    }

    char date[32] = "";
    struct tm local{};
    const time_t modified = info.st_mtime;
    if (localtime_r(&modified, &local) != nullptr) {
        // Times within 183 days of now, before or after it, show hour and minute, others show the
        // year; if localtime_r fails the date stays empty.
        const bool recent = std::labs(static_cast<long>(std::time(nullptr) - modified)) < 183L * 24 * 3600;
        std::strftime(date, sizeof(date), recent ? "%b %e %H:%M" : "%b %e  %Y", &local);
    }

    char head[256];
    std::snprintf(head, sizeof(head), "%s %3lu %-8s %10lld %s ", mode,
                  static_cast<unsigned long>(info.st_nlink), group.c_str(),
                  static_cast<long long>(info.st_size), date);
    std::string line = head;
    const std::string linked = folder + name;
    line += "<A HREF=\"file://" + linked + "\">" + name + "</A>";
    if (S_ISLNK(info.st_mode)) {
        std::vector<char> buffer(4096);
        // readlink adds no terminator, so only the n bytes it returns are used; a failure leaves
        // the arrow out.
        const ssize_t n = readlink(linked.c_str(), buffer.data(), buffer.size() - 1);
        if (n >= 0) line += " -> " + std::string(buffer.data(), static_cast<size_t>(n));
    }
    return line + "\n";
}

void folderIndex(HttpResponse& result, const std::string& path) {
    const std::string folder = (!path.empty() && path.back() == '/') ? path : path + "/";
    std::string parent = folder.substr(0, folder.size() - 1);
    const size_t lastSlash = parent.rfind('/');
    // Worked: "/a/b/" becomes "/a/b", its last slash is at 2, so the parent is "/a/"; for "/" the
    // trimmed text is empty and the parent stays "/".
    parent = lastSlash == std::string::npos ? "/" : parent.substr(0, lastSlash + 1);

    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        failWithErrno(result, errno);
        return;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    std::string page = "<HTML><HEAD><TITLE>Index of " + path + "</TITLE></HEAD>\n<BODY BGCOLOR=\"#99cc99\"><H4>Index of " +
                       path + "</H4>\n<PRE>\n";
    page += "<A HREF=\"file://" + parent + "\">Parent Directory</A><P>\n";
    for (const std::string& name : names) {
        struct stat info{};
        // lstat lists a symbolic link as itself rather than as its target; an entry that vanished
        // or cannot be examined is skipped.
        if (lstat((folder + name).c_str(), &info) == 0) page += listingLine(folder, name, info);
    }
    page += "</PRE>\n</BODY></HTML>\n";
    result.data = std::move(page);
}

}  // namespace

void httpRequest(HttpResponse& result, const std::string& url, const HttpPostData* postData, int method,
                 int flags, const HttpTimeouts& timeouts) {
    result = HttpResponse();
    if (method == HTTP_GET && startsWithNoCase(url, "file://")) {
        fileUrlRequest(result, url);
        return;
    }
    // String growth inside request can throw bad_alloc; it becomes an ENOMEM failure, so it does
    // not leave this function.
    try {
        request(result, url, postData, method, flags, timeouts);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "ERROR (realloc): (errno = %d = %s)\n", ENOMEM, describeError(ENOMEM).c_str());
        failWithErrno(result, ENOMEM);
    }
}

void readHttpReply(HttpResponse& result, std::string reply, int method, int flags) {
    size_t headerEnd = findHeaderEnd(reply.data(), reply.size());
    const bool hasHeaderEnd = headerEnd != std::string::npos;
    if (!hasHeaderEnd) headerEnd = reply.size();
    if (hasHeaderEnd) parseStatusLine(reply.data(), headerEnd, result.status, result.reason);
    if (method == HTTP_HEAD) {
        reply.resize(headerEnd);
        result.data = std::move(reply);
        return;
    }
    if (flags & HTTP_KEEP_HEADERS) result.headers.assign(reply, 0, headerEnd);
    // The body is what follows the empty line; shrink_to_fit then gives back the capacity the
    // header used.
    reply.erase(0, headerEnd);
    reply.shrink_to_fit();
    result.data = std::move(reply);
}

void fileUrlRequest(HttpResponse& result, const std::string& url) {
    result = HttpResponse();
    const std::string path = startsWithNoCase(url, "file://") ? url.substr(7) : url;
    try {
        struct stat info{};
        if (stat(path.c_str(), &info) != 0) {
            failWithErrno(result, errno);
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            folderIndex(result, path);
            return;
        }
        if (!S_ISREG(info.st_mode)) return;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            failWithErrno(result, errno);
            return;
        }
        std::string bytes;
        char chunk[kReadChunk];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
        // fread returns 0 both at end of file and on error; ferror tells them apart, and since
        // fread need not set errno the failure is reported as EIO.
        const bool readFailed = std::ferror(file) != 0;
        std::fclose(file);
        if (readFailed) {
            failWithErrno(result, EIO);
            return;
        }
        result.data = std::move(bytes);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", ENOMEM, describeError(ENOMEM).c_str());
        failWithErrno(result, ENOMEM);
    }
}
