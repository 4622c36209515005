// FormPost: one multipart form upload sent in the background. The owner adds fields and files,
// starts it and polls it once per frame; a worker thread of its own posts the form through the
// HTTP client and leaves the reply or a failure message. Owns the form body and the results.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "HttpClient.h"
#include "TextUtils.h"

class FormPost {
public:
    enum State { STATE_IDLE = 0, STATE_BUSY = 1, STATE_FAILED = 2, STATE_DONE = 3 };

    // The URL is server followed directly by path ("/..."); server is a host name, optionally
    // with a scheme and a port.
    FormPost(const UString& server, const UString& path);
    virtual ~FormPost();
    FormPost(const FormPost&) = delete;
    FormPost& operator=(const FormPost&) = delete;

    // One part; an empty file name makes a plain field, any other a file part. Data is copied.
    void addFormField(const UString& name, const UString& fileName, const void* data, int length);
    // platform, gameName, gameVersion and gamePatch, in that order.
    void addStandardFields();
    // Bounds of the worker's waits (see HttpTimeouts); set before startFormPost.
    void setTimeouts(const HttpTimeouts& limits) { timeouts = limits; }
    // Closes the body and starts the worker. A second call does nothing.
    void startFormPost();
    // The state; a 2 (failed) or 3 (done) is reported once and then reads as 0. Read message
    // or reply only after this returned 2 or 3.
    int pollFormPost();

    // The worker's last step: turns the HTTP client's outcome into the message or reply and the
    // state the owner polls.
    void takeResponse(const HttpResponse& response);

    // The body built so far (for inspection; not touched after startFormPost).
    const std::vector<uint8_t>& getBody() const { return body; }
    // The whole URL in UTF-8.
    std::string getUrl() const;

    UString message;    // the failure text, when the poll returned 2
    ByteBuffer reply;   // the reply body, when the poll returned 3

    static const char* const kBoundary;      // the 40-character multipart boundary
    static const char* const kContentType;   // the request header line that names it

private:
    void runFormPost();

    std::atomic<int> state{STATE_IDLE};   // written last by the worker, read first by the owner
    UString server;
    UString path;
    std::vector<uint8_t> body;            // empty until the first field
    HttpTimeouts timeouts;
    bool bStarted = false;
};
