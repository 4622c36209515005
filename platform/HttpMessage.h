// HttpMessage: the bytes of an HTTP/1.0 exchange in one place: splitting a URL, the request head
// the client writes, and reading the reply's header end, status line and header fields. Pure
// functions on their arguments, so any thread may use them.
#pragma once

#include <cstddef>
#include <string>

// Request methods and option bits of httpRequest. Any other method value behaves as GET.
enum HttpMethod { HTTP_GET = 2, HTTP_HEAD = 3, HTTP_POST = 4 };
enum HttpFlags {
    HTTP_KEEP_HEADERS = 1,       // keep a copy of the reply's header in the result
    HTTP_OWN_CONTENT_TYPE = 2,   // the caller's header line carries the content type of a POST
    HTTP_NO_PROXY = 4,           // ignore http_proxy
};

// Splits a URL: scheme before "://" ("http" without one); the path from the first "/" of the rest
// ("/" without one); the host before ":" with the decimal port after it (80 without one). A port
// that is no number reads as 0 and one above 65535 as 65535, so connecting to it fails.
std::string parseUrl(const std::string& url, std::string& scheme, std::string& host, int& port);

// The request head, each line ending in CR LF, closed by an empty line. hostName is the host the
// connection goes to; headerLine (without its line end) may be empty. For POST the extra line
// comes before User-Agent, for GET and HEAD after it.
std::string buildRequestHead(int method, const std::string& target, const std::string& hostName,
                             const std::string& headerLine, long long contentLength, int flags);

// The position just after the first empty line (a LF followed by LF or by CR LF), or npos.
size_t findHeaderEnd(const char* bytes, size_t length);

// Reads the status line, the first line of the header: the three characters after its first
// space are the code and the rest of the line after the code and one space is the reason, cut to
// its first 31 bytes. Nothing is read past the line's end; a line too short for a code gives an
// empty code and reason.
void parseStatusLine(const char* header, size_t headerLength, std::string& status,
                     std::string& reason);

// The value of the first header line that starts with name (any case): white space after the
// name skipped, the rest of the line up to CR or LF. False when no line starts with name.
bool getHeaderField(const char* header, size_t headerLength, const std::string& name,
                    std::string& value);
