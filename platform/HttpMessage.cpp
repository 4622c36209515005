// HttpMessage: URL splitting, the request head and the reading of a reply's header.
#include "HttpMessage.h"

#include <algorithm>
#include <cctype>

// Worked: "host:8080/index.html" has no "://", so the scheme is "http", the path "/index.html",
// the host "host" and the port 8080; with no slash the path is "/".
std::string parseUrl(const std::string& url, std::string& scheme, std::string& host, int& port) {
    std::string rest = url;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd != std::string::npos) {
        scheme = url.substr(0, schemeEnd);
        rest = url.substr(schemeEnd + 3);
    } else {
        scheme = "http";
    }
    std::string path = "/";
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        path = rest.substr(slash);
        rest.resize(slash);
    }
    port = 80;
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        long value = 0;
        // Digits are read up to the first non-digit, so "host:80x" gives 80 and "host:x" gives 0.
        for (size_t i = colon + 1; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i) {
            value = value * 10 + (rest[i] - '0');
            if (value > 65535) { value = 65535; break; }
        }
        port = static_cast<int>(value);
        rest.resize(colon);
    }
    host = rest;
    return path;
}

std::string buildRequestHead(int method, const std::string& target, const std::string& hostName,
                             const std::string& headerLine, long long contentLength, int flags) {
    std::string head;
    if (method == HTTP_POST) {
        // A POST always gets Content-Length and, unless HTTP_OWN_CONTENT_TYPE is set, a form
        // content type.
        head = "POST " + target + " HTTP/1.0\r\nHost: " + hostName + "\r\n";
        head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
        if (!(flags & HTTP_OWN_CONTENT_TYPE)) head += "Content-Type: application/x-www-form-urlencoded\r\n";
        if (!headerLine.empty()) head += headerLine + "\r\n";
        head += "User-Agent: hget/1.2\r\n";
    } else {
        head = (method == HTTP_HEAD ? "HEAD " : "GET ") + target + " HTTP/1.0\r\nHost: " + hostName + "\r\n";
        head += "User-Agent: hget/1.2\r\n";
        if (!headerLine.empty()) head += headerLine + "\r\n";
    }
    head += "Pragma: no-cache\r\n";
    head += "Accept: */*\r\n\r\n";
    return head;
}

size_t findHeaderEnd(const char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] != '\n') continue;
        // Worked: in "A\r\n\r\nB" the LF at 2 is followed by CR LF, so 5 is returned, the index of
        // "B".
        if (i + 1 < length && bytes[i + 1] == '\n') return i + 2;
        if (i + 2 < length && bytes[i + 1] == '\r' && bytes[i + 2] == '\n') return i + 3;
    }
    return std::string::npos;
}

void parseStatusLine(const char* header, size_t headerLength, std::string& status,
                     std::string& reason) {
    status.clear();
    reason.clear();
    size_t lineEnd = 0;
    while (lineEnd < headerLength && header[lineEnd] != '\n') ++lineEnd;
    if (lineEnd > 0 && header[lineEnd - 1] == '\r') --lineEnd;
    size_t space = 0;
    while (space < lineEnd && header[space] != ' ') ++space;
    const size_t code = space + 1;
    // With no space, space equals lineEnd and the code would lie past the line, so this test also
    // returns then.
    if (code + 3 > lineEnd) return;
    status.assign(header + code, 3);
    const size_t reasonStart = code + 4;   // the code and the one space after it
    if (reasonStart >= lineEnd || header[code + 3] != ' ') return;
    reason.assign(header + reasonStart, std::min<size_t>(lineEnd - reasonStart, 31));
}

bool getHeaderField(const char* header, size_t headerLength, const std::string& name,
                    std::string& value) {
    size_t lineStart = 0;
    while (lineStart < headerLength) {
        size_t lineEnd = lineStart;
        while (lineEnd < headerLength && header[lineEnd] != '\n') ++lineEnd;
        // Only a prefix is compared: with name "Content-Length:" the line "Content-Length: 42\r\n"
        // gives "42", while without the colon the value would start with it.
        bool matches = lineEnd - lineStart >= name.size();
        for (size_t i = 0; matches && i < name.size(); ++i) {
            matches = std::tolower(static_cast<unsigned char>(header[lineStart + i])) ==
                      std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (matches) {
            size_t p = lineStart + name.size();
            while (p < lineEnd && (header[p] == ' ' || header[p] == '\t')) ++p;
            size_t end = p;
            while (end < lineEnd && header[end] != '\r') ++end;
            value.assign(header + p, end - p);
            return true;
        }
        // Steps past the LF; a last line without one ends the loop, because lineEnd equals
        // headerLength.
        lineStart = lineEnd + 1;
    }
    return false;
}
