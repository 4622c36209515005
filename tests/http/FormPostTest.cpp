// The form upload: the exact request it sends, and how each kind of reply or failure ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "FormPost.h"
#include "TestHttpServer.h"

namespace {

// Every part starts with this text, and so does the closing line at 28, so the body begins with a
// CRLF and not with dashes.
const std::string kDelimiter = "\r\n-----------------------------7d33992b80330";

// A plain part has only a Content-Disposition line before the blank line, and its value has no
// CRLF of its own because the next delimiter's leading CRLF ends it.
std::string plainPart(const std::string& name, const std::string& value) {
    return kDelimiter + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
}

// A file part adds the filename and always declares application/octet-stream, whatever the file
// name's extension.
std::string filePart(const std::string& name, const std::string& fileName, const std::string& data) {
    return kDelimiter + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + fileName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data;
}

// These are the fields addStandardFields is expected to append, in this order, and the tests
// compare whole bodies against them.
const std::string kStandardParts = plainPart("platform", "OSX") + plainPart("gameName", "KR7Vindledemo") +
                                   plainPart("gameVersion", "4.22") + plainPart("gamePatch", "m");
// getBody before a start is compared without this ending (88, 93), while the body actually sent
// must end with it (109), so the closing line is added only when the post is sent.
const std::string kClosing = kDelimiter + "--\r\n";

std::string bodyText(const FormPost& post) {
    // Copying the byte range keeps embedded NULs and lets a failing EXPECT_EQ print both bodies.
    return std::string(post.getBody().begin(), post.getBody().end());
}

// Polls as a screen does, once every few milliseconds, until the post has finished (bounded).
int pollUntilFinished(FormPost& post, double limitSeconds = 10.0) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int state = post.pollFormPost();
        // Any state but STATE_BUSY ends the wait, so a post that was never started returns
        // STATE_IDLE at once.
        if (state != FormPost::STATE_BUSY) return state;
        // Past the limit the failure is recorded and STATE_BUSY is returned, so the caller's own
        // check fails too and release leaves the post alive.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limitSeconds) {
            ADD_FAILURE() << "the post did not finish";
            return state;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Deletes a finished poster; one still busy is left alive, as its worker still points at it.
void release(FormPost* post) {
    if (post->pollFormPost() != FormPost::STATE_BUSY) delete post;
}

// A null data pointer gives an empty string, and otherwise exactly reply.length bytes are copied,
// so binary replies survive.
std::string replyText(const FormPost& post) {
    return post.reply.data == nullptr ? std::string()
                                      : std::string(reinterpret_cast<const char*>(post.reply.data), post.reply.length);
}

// Clears http_proxy for the tests that go straight to the server, and puts it back.
class FormPostTest : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied into savedProxy before unsetenv, because the pointer getenv returned
        // need not stay valid once the environment changes.
        const char* old = std::getenv("http_proxy");
        hadProxy = old != nullptr;
        if (hadProxy) savedProxy = old;
        unsetenv("http_proxy");
    }
    void TearDown() override {
        // This restores the saved value even when a test set its own proxy (as at 176), so no
        // proxy setting leaks into later tests.
        if (hadProxy) setenv("http_proxy", savedProxy.c_str(), 1);
        else unsetenv("http_proxy");
    }
    static FormPost* makePost(const TestHttpServer& server) {
        // The post is made on the heap so that release can leave a still-busy poster undeleted.
        FormPost* post = new FormPost(utf8ToWide(server.address()), L"/kr7/highscoreupload.php");
        // The second value is the no-progress limit, which is why the silent-server case expects
        // "no progress for 1000 ms".
        post->setTimeouts(HttpTimeouts{1000, 1000});
        post->addStandardFields();
        return post;
    }

private:
    std::string savedProxy;
    bool hadProxy = false;
};

}  // namespace

TEST_F(FormPostTest, BuildsTheMultipartBody) {
    // The post is never started, so no network is touched and the final poll reports STATE_IDLE.
    FormPost post(L"host", L"/p");
    post.addStandardFields();
    EXPECT_EQ(bodyText(post), kStandardParts);
    const std::string record("\x01\x00\xff\r\n", 5);
    post.addFormField(L"record", L"", record.data(), static_cast<int>(record.size()));
    // The wide file name with é must show up in the body as its UTF-8 bytes.
    post.addFormField(L"screenshot", L"shot\u00e9.jpg", "JPEG", 4);
    // A null pointer with length 0 still yields a file part, one with empty content.
    post.addFormField(L"empty", L"e.txt", nullptr, 0);
    EXPECT_EQ(bodyText(post), kStandardParts + plainPart("record", record) +
                                  filePart("screenshot", "shot\xc3\xa9.jpg", "JPEG") + filePart("empty", "e.txt", ""));
    // Host and path are joined directly: "host" + "/p" gives "host/p".
    EXPECT_EQ(post.getUrl(), "host/p");
    EXPECT_EQ(post.pollFormPost(), FormPost::STATE_IDLE);
}

TEST_F(FormPostTest, PostsTheExactRequestAndHandsBackTheBody) {
    TestHttpServer server(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nok\r\nrank 3\r\n");
    FormPost* post = makePost(server);
    // The attachment is 100004 bytes and ends in a NUL followed by text, so a copy that stopped at
    // the first NUL would shorten the request and fail the size check at 115.
    const std::string attachment = std::string(100000, 'x') + std::string("\0end", 4);
    post->addFormField(L"logfile", L"log.txt", attachment.data(), static_cast<int>(attachment.size()));
    post->startFormPost();
    // ASSERT stops the test here, so the reply of an unfinished post is never read.
    ASSERT_EQ(pollUntilFinished(*post), FormPost::STATE_DONE) << wideToUtf8(post->message);
    EXPECT_EQ(replyText(*post), "ok\r\nrank 3\r\n");
    EXPECT_EQ(post->pollFormPost(), FormPost::STATE_IDLE);   // reported once

    const std::string body = kStandardParts + filePart("logfile", "log.txt", attachment) + kClosing;
    const std::string expected =
        "POST /kr7/highscoreupload.php HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"
        "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n" + body;
    const std::string request = server.request();
    // Comparing sizes first gives a readable failure, and EXPECT_TRUE at 116 avoids printing two
    // 100 KB strings, showing only the first 400 bytes.
    EXPECT_EQ(request.size(), expected.size());
    EXPECT_TRUE(request == expected) << request.substr(0, 400);
    release(post);
}

TEST_F(FormPostTest, EndsAsTheReplySays) {
    // text is the reply body for a success case and the message for a failure case.
    struct Case { const char* what; TestHttpServer::Behaviour behaviour; std::string reply; int state; std::string text; };
    // Every 2xx, even 299, counts as success, and a 302 is not followed; a reply with no status
    // line fails with an empty code and reason in the message.
    const Case cases[] = {
        {"204", TestHttpServer::Behaviour::Reply, "HTTP/1.0 204 No Content\r\n\r\n", FormPost::STATE_DONE, ""},
        {"299", TestHttpServer::Behaviour::Reply, "HTTP/1.0 299 Odd\r\n\r\nyes", FormPost::STATE_DONE, "yes"},
        {"404", TestHttpServer::Behaviour::Reply, "HTTP/1.0 404 Not Found\r\n\r\ngone",
         FormPost::STATE_FAILED, "Failed with HTTP status code 404 (Not Found)"},
        {"302", TestHttpServer::Behaviour::Reply, "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n",
         FormPost::STATE_FAILED, "Failed with HTTP status code 302 (Found)"},
        {"no status", TestHttpServer::Behaviour::Reply, "garbage without an empty line",
         FormPost::STATE_FAILED, "Failed with HTTP status code  ()"},
        {"empty reply", TestHttpServer::Behaviour::Reply, "", FormPost::STATE_FAILED, "Failed with HTTP status code  ()"},
        {"reset mid-body", TestHttpServer::Behaviour::ResetAfter, "HTTP/1.0 200 OK\r\nContent-Length: 999\r\n\r\nhalf",
         FormPost::STATE_FAILED, "Request failed (error 104:Connection reset by peer)"},
        {"never answers", TestHttpServer::Behaviour::NeverAnswer, "", FormPost::STATE_FAILED,
         "Request failed (error 110:Timed out waiting for the server's reply (no progress for 1000 ms))"},
    };
    for (const Case& c : cases) {
        TestHttpServer server(c.behaviour, c.reply);
        FormPost* post = makePost(server);
        // The clock covers the whole run, so the 3-second bound at 152 lets the silent server cost
        // about one 1000 ms time-out and not several.
        const auto start = std::chrono::steady_clock::now();
        post->startFormPost();
        const int state = pollUntilFinished(*post);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(state, c.state) << c.what << ": " << wideToUtf8(post->message);
        if (c.state == FormPost::STATE_DONE) {
            EXPECT_EQ(replyText(*post), c.text) << c.what;
            EXPECT_EQ(post->message, L"") << c.what;
        } else {
            EXPECT_EQ(wideToUtf8(post->message), c.text) << c.what;
            // A failure leaves the reply length at 0, even when part of a body ("half") had
            // arrived.
            EXPECT_EQ(post->reply.length, 0) << c.what;
        }
        EXPECT_LT(seconds, 3.0) << c.what;
        // Every case checks that the last standard field reached the server, so each failure came
        // after the body was sent.
        EXPECT_NE(server.request().find("name=\"gamePatch\"\r\n\r\nm"), std::string::npos) << c.what;
        release(post);
    }
}

TEST_F(FormPostTest, ServerClosingAtOnceFailsWithoutKillingTheProcess) {
    // A body longer than the socket buffers hold keeps the worker writing after the reset: without
    // MSG_NOSIGNAL that is SIGPIPE. (A shorter one may all be queued before the server drops the
    // connection; the client then sees only an empty reply.)
    TestHttpServer server(TestHttpServer::Behaviour::CloseAtOnce);
    FormPost* post = makePost(server);
    const std::string screenshot(bodyLongerThanSocketBuffers(), 'S');
    post->addFormField(L"screenshot", L"screenshot.jpg", screenshot.data(), static_cast<int>(screenshot.size()));
    post->startFormPost();
    EXPECT_EQ(pollUntilFinished(*post), FormPost::STATE_FAILED);
    EXPECT_EQ(post->message.find(L"Request failed (error "), 0u) << wideToUtf8(post->message);
    server.request();
    // accepted shows that the failure followed a real connection and not a failed connect.
    EXPECT_TRUE(server.accepted());
    release(post);
}

TEST_F(FormPostTest, GoesThroughTheProxyWithTheWholeUrl) {
    TestHttpServer proxyServer(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\n\r\nvia proxy");
    // SetUp cleared http_proxy, and TearDown puts back whatever was there before this line.
    setenv("http_proxy", ("http://" + proxyServer.address()).c_str(), 1);
    // Names under .invalid never resolve, so a STATE_DONE here can only have come through the
    // proxy.
    FormPost* post = new FormPost(L"scores.example.invalid", L"/kr7/careerupload.php");
    post->setTimeouts(HttpTimeouts{1000, 1000});
    post->addStandardFields();
    post->startFormPost();
    EXPECT_EQ(pollUntilFinished(*post), FormPost::STATE_DONE) << wideToUtf8(post->message);
    EXPECT_EQ(replyText(*post), "via proxy");
    // The post has finished, so release deletes it before the request is inspected.
    release(post);
    const std::string request = proxyServer.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "POST http://scores.example.invalid/kr7/careerupload.php HTTP/1.0");
    // Only the standard fields: the body ends with the patch letter and the closing delimiter.
    const std::string tail = "\"gamePatch\"\r\n\r\nm\r\n-----------------------------7d33992b80330--\r\n";
    ASSERT_GE(request.size(), tail.size());
    EXPECT_EQ(request.substr(request.size() - tail.size()), tail);
    // The body right after the blank line must be exactly the standard parts and the closing line.
    EXPECT_NE(request.find("\r\n\r\n" + kStandardParts + kClosing), std::string::npos);
}

TEST_F(FormPostTest, UnknownHostFailsCleanly) {
    FormPost* post = new FormPost(L"nosuchhost.invalid", L"/kr7/feedbackupload.php");
    post->setTimeouts(HttpTimeouts{1000, 1000});
    post->addStandardFields();
    post->startFormPost();
    EXPECT_EQ(pollUntilFinished(*post), FormPost::STATE_FAILED);
    EXPECT_EQ(post->message.find(L"Request failed (error "), 0u) << wideToUtf8(post->message);
    // The message must carry more than a bare error number, that is, some text after the colon.
    EXPECT_GT(post->message.size(), std::wstring(L"Request failed (error -2:)").size());
    // The failure, once reported, is followed by STATE_IDLE.
    EXPECT_EQ(post->pollFormPost(), FormPost::STATE_IDLE);
    release(post);
}

TEST_F(FormPostTest, WithoutFieldsItFetchesTheUrl) {
    TestHttpServer server(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\n\r\npong");
    // No fields are added, so the post should go out as a GET.
    FormPost* post = new FormPost(utf8ToWide(server.address()), L"/kr7/nettest.php");
    post->setTimeouts(HttpTimeouts{1000, 1000});
    post->startFormPost();
    // The second start comes while the first request is still in flight.
    post->startFormPost();   // a second start changes nothing
    EXPECT_EQ(pollUntilFinished(*post), FormPost::STATE_DONE) << wideToUtf8(post->message);
    EXPECT_EQ(replyText(*post), "pong");
    release(post);
    // The 33 characters are the whole request line and the start of the Host line.
    EXPECT_EQ(server.request().substr(0, 33), "GET /kr7/nettest.php HTTP/1.0\r\nHo");
}
