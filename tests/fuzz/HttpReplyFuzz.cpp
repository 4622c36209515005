// Fuzz target: any bytes as what a web server sent back to a request: the reply split into status,
// reason, header and body for each kind of request, its header fields looked up, and the outcome
// a form upload makes of it. A reply comes from outside the game: nothing in it may crash it.
#include <cstdlib>
#include <string>
#include <vector>

#include "FormPost.h"
#include "FuzzSupport.h"
#include "HttpClient.h"
#include "HttpMessage.h"

namespace {

void run(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const int kinds[][2] = {{HTTP_GET, 0}, {HTTP_POST, HTTP_KEEP_HEADERS | HTTP_OWN_CONTENT_TYPE}, {HTTP_HEAD, 0}};
    for (const auto& kind : kinds) {
        HttpResponse response;
        readHttpReply(response, reply, kind[0], kind[1]);
        if (response.status.size() != 0 && response.status.size() != 3) std::abort();
        if (response.reason.size() > 31) std::abort();
        if (response.data.size() + response.headers.size() > reply.size())
            std::abort();
        std::string value;
        getHeaderField(response.headers.data(), response.headers.size(), "Content-Type:", value);
        getHeaderField(response.headers.data(), response.headers.size(), "", value);

        FormPost post(L"127.0.0.1", L"/kr7/highscoreupload.php");
        post.takeResponse(response);
        const int state = post.pollFormPost();
        if (state != FormPost::STATE_DONE && state != FormPost::STATE_FAILED) std::abort();
        if (state == FormPost::STATE_DONE && post.reply.length != static_cast<int32_t>(response.data.size())) std::abort();
    }
}

std::vector<FuzzSeed> seeds() {
    return {
        {"ok", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nOK"},
        {"ok-lf", "HTTP/1.1 200 OK\nServer: test\n\nrank=3\n"},
        {"not-found", "HTTP/1.0 404 Not Found\r\n\r\n<html>missing</html>"},
        {"no-header-end", "HTTP/1.0 500 Internal Server Error\r\nX: y"},
        {"bare", "plain words, no header"},
    };
}

}  // namespace

const FuzzTarget kFuzzTarget = {"httpreply", false, nullptr, seeds, run};
