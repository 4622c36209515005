// HttpClient: one blocking HTTP/1.0 request over a TCP connection, the whole reply kept in
// memory; GET, HEAD and POST, an HTTP proxy from the environment, file:// URLs for GET. No state
// between calls and no engine calls, so a worker thread may run it; diagnostics go to stderr.
#pragma once

#include <string>

#include "HttpMessage.h"

// Body and extra header line of a request (a POST needs one with data).
struct HttpPostData {
    std::string headerLine;        // one extra header line without its line end, or empty
    const void* data = nullptr;    // the request body
    long long length = 0;          // bytes of data
};

// How long the client waits. A connect that takes longer, or a wait for the server (to take
// more of the request or to send more of the reply) that sees no progress for so long, fails
// with ETIMEDOUT. 0 or less waits for ever.
struct HttpTimeouts {
    int connectMilliseconds = 20000;
    int readMilliseconds = 60000;
};

// The outcome of one request; reset at the start of every request.
struct HttpResponse {
    std::string data;        // the body (for HEAD: the header); empty on failures
    std::string headers;     // only with HTTP_KEEP_HEADERS: the reply's header
    int error = 0;           // errno of a failure, ETIMEDOUT for a time-out, or the negative
                             // getaddrinfo code of a failed host lookup; 0 otherwise
    std::string errorText;   // the description of error
    std::string status;      // the three characters of the status code; empty without one
    std::string reason;      // the reason phrase, at most 31 bytes

    long long length() const { return static_cast<long long>(data.size()); }
};

// Performs the request and fills result. Never throws and never ends the process; failures show
// in error, errorText and status. A reply is complete only when the server closed the connection
// after it; a read error or a time-out on the way is an error, whatever was received before.
void httpRequest(HttpResponse& result, const std::string& url, const HttpPostData* postData,
                 int method, int flags, const HttpTimeouts& timeouts = HttpTimeouts());

// Splits a whole reply, as the server sent it, into the status, reason, header (with
// HTTP_KEEP_HEADERS) and body of result; for HEAD the body is the header. A reply without an
// empty line after its header is all body, without status.
void readHttpReply(HttpResponse& result, std::string reply, int method, int flags);

// The file:// case of GET: a regular file's bytes, an HTML index of a folder, nothing for
// anything else.
void fileUrlRequest(HttpResponse& result, const std::string& url);
