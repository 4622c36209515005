// The blocking request against a server on the loopback: request bytes, reply splitting, proxy,
// failures and time-outs, and the file:// case.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "HttpClient.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

namespace {

// Sets or clears http_proxy for one test and puts the old value back.
class ProxyVariable {
public:
    explicit ProxyVariable(const char* value) {
        // The old value is copied before setenv or unsetenv can change the environment, and a null
        // value clears the variable.
        const char* old = std::getenv("http_proxy");
        if (old != nullptr) saved = old;
        hadValue = old != nullptr;
        if (value != nullptr) setenv("http_proxy", value, 1);
        else unsetenv("http_proxy");
    }
    // Restoring in the destructor also runs when an ASSERT leaves the test early.
    ~ProxyVariable() {
        if (hadValue) setenv("http_proxy", saved.c_str(), 1);
        else unsetenv("http_proxy");
    }

private:
    std::string saved;
    bool hadValue = false;
};

// The second value is the no-progress read limit, as shown by {1000, 300} at 367 giving "no
// progress for 300 ms".
const HttpTimeouts kShort{1000, 1000};

}  // namespace

TEST(HttpClient, GetSendsTheHeadAndSplitsTheReply) {
    ProxyVariable proxy(nullptr);
    TestHttpServer server(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\nX-Test: 1\r\n\r\nhello");
    HttpResponse result;
    // With HTTP_KEEP_HEADERS the head, up to and including its blank line, goes to headers and the
    // rest goes to data; a URL without a scheme is accepted.
    httpRequest(result, server.address() + "/index.html", nullptr, HTTP_GET, HTTP_KEEP_HEADERS, kShort);
    EXPECT_EQ(server.request(),
              "GET /index.html HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n");
    EXPECT_EQ(result.error, 0) << result.errorText;
    EXPECT_EQ(result.status, "200");
    EXPECT_EQ(result.reason, "OK");
    EXPECT_EQ(result.headers, "HTTP/1.0 200 OK\r\nX-Test: 1\r\n\r\n");
    EXPECT_EQ(result.data, "hello");
    EXPECT_EQ(result.length(), 5);
}

TEST(HttpClient, SplitsRepliesAtTheFirstEmptyLine) {
    ProxyVariable proxy(nullptr);
    struct Case { std::string reply; int method; std::string status, data; };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\n\r\nbody\r\n\r\nmore", HTTP_GET, "200", "body\r\n\r\nmore"},
        {"HTTP/1.0 201 Made\n\nbody", HTTP_GET, "201", "body"},
        {"HTTP/1.0 200 OK\r\n\r\n", HTTP_GET, "200", ""},                 // only a header
        {"HTTP/1.0 200 OK\r\nno empty line", HTTP_GET, "", ""},           // all header, no status
        {"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody", HTTP_HEAD, "200", "HTTP/1.0 200 OK\r\nA: b\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TestHttpServer server(TestHttpServer::Behaviour::Reply, c.reply);
        HttpResponse result;
        httpRequest(result, "http://" + server.address() + "/", nullptr, c.method, 0, kShort);
        server.request();
        EXPECT_EQ(result.error, 0) << testing::PrintToString(c.reply);
        EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.reply);
        EXPECT_EQ(result.data, c.data) << testing::PrintToString(c.reply);
        // With flags 0 the headers field stays empty.
        EXPECT_EQ(result.headers, "") << testing::PrintToString(c.reply);
    }
}

TEST(HttpClient, ProxyGetsTheWholeUrl) {
    TestHttpServer proxyServer(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\n\r\n");
    ProxyVariable proxy(("http://" + proxyServer.address() + "/").c_str());
    HttpResponse result;
    httpRequest(result, "scores.example.invalid/kr7/a.php?x=1", nullptr, HTTP_GET, 0, kShort);
    EXPECT_EQ(proxyServer.request(),
              "GET http://scores.example.invalid/kr7/a.php?x=1 HTTP/1.0\r\nHost: 127.0.0.1\r\n"
              "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n");
    EXPECT_EQ(result.error, 0) << result.errorText;
    EXPECT_EQ(result.status, "200");
}

TEST(HttpClient, NoProxyFlagIgnoresTheVariable) {
    TestHttpServer server(TestHttpServer::Behaviour::Reply, "HTTP/1.0 200 OK\r\n\r\n");
    // The variable points to an unused port, so the 200 can only come if the flag made the client
    // ignore it.
    ProxyVariable proxy(("127.0.0.1:" + std::to_string(unusedLoopbackPort())).c_str());
    HttpResponse result;
    httpRequest(result, server.address() + "/direct", nullptr, HTTP_GET, HTTP_NO_PROXY, kShort);
    EXPECT_EQ(server.request().substr(0, 27), "GET /direct HTTP/1.0\r\nHost:");
    EXPECT_EQ(result.status, "200");
}

TEST(HttpClient, OtherSchemesNeedAProxy) {
    ProxyVariable proxy(nullptr);
    HttpResponse result;
    // Without a proxy an ftp URL is neither fetched nor reported as an error: the error is 0 and
    // there is no status.
    httpRequest(result, "ftp://127.0.0.1/file", nullptr, HTTP_GET, 0, kShort);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.status, "");
    EXPECT_EQ(result.data, "");
}

TEST(HttpClient, PostWithoutDataFails) {
    ProxyVariable proxy(nullptr);
    HttpResponse result;
    HttpPostData empty;
    httpRequest(result, "127.0.0.1:1/", &empty, HTTP_POST, 0, kShort);
    // An empty HttpPostData with HTTP_POST is reported as EINVAL with this exact text.
    EXPECT_EQ(result.error, EINVAL);
    EXPECT_EQ(result.errorText, "ERROR, invalid URL for POST request");
}

TEST(HttpClient, FailuresCarryAnErrorAndItsText) {
    ProxyVariable proxy(nullptr);
    {
        HttpResponse result;
        httpRequest(result, "nosuchhost.invalid/x", nullptr, HTTP_GET, 0, kShort);
        // Only a nonzero error and some text are required here, since the lookup failure's exact
        // code is not checked.
        EXPECT_NE(result.error, 0);
        EXPECT_FALSE(result.errorText.empty());
        EXPECT_EQ(result.status, "");
    }
    {
        HttpResponse result;
        httpRequest(result, "127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/", nullptr, HTTP_GET, 0, kShort);
        EXPECT_EQ(result.error, ECONNREFUSED);
        EXPECT_EQ(result.errorText, "Connection refused");
    }
    {   // a reset after the status line is no success
        // The status line arrives, but the reset clears status and data so that a part of a body
        // never looks like a success.
        TestHttpServer server(TestHttpServer::Behaviour::ResetAfter, "HTTP/1.0 200 OK\r\n\r\npart of a bo");
        HttpResponse result;
        httpRequest(result, server.address() + "/", nullptr, HTTP_GET, 0, kShort);
        server.request();
        EXPECT_EQ(result.error, ECONNRESET) << result.errorText;
        EXPECT_EQ(result.status, "");
        EXPECT_EQ(result.data, "");
    }
}

TEST(HttpClient, ReadTimeOutEndsASilentRequest) {
    ProxyVariable proxy(nullptr);
    TestHttpServer server(TestHttpServer::Behaviour::NeverAnswer);
    const auto start = std::chrono::steady_clock::now();
    HttpResponse result;
    // The read limit of 300 ms is what bounds this test; 372 checks that it did not fire early,
    // and 373 that it did not hang.
    httpRequest(result, server.address() + "/", nullptr, HTTP_GET, 0, HttpTimeouts{1000, 300});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.request();
    EXPECT_EQ(result.error, ETIMEDOUT);
    EXPECT_EQ(result.errorText, "Timed out waiting for the server's reply (no progress for 300 ms)");
    EXPECT_GE(seconds, 0.29);
    EXPECT_LT(seconds, 3.0);
    EXPECT_LT(server.secondsUntilClientClosed(), 3.0);   // the client closed its end
}

TEST(HttpClient, FileUrlsReadFilesAndListFolders) {
    qeltest::TempDir dir;
    // The NUL in the file shows that file reads are not cut at the first zero byte.
    qeltest::writeFileBytes(dir.file("a.txt"), std::string("ab\0c", 4));
    // The sub folder gives the listing a line starting with "drwx" (checked at 402).
    mkdir(dir.file("sub").c_str(), 0755);
    {
        HttpResponse result;
        // The scheme is matched regardless of case, and no timeouts are passed for file URLs.
        httpRequest(result, "FILE://" + dir.file("a.txt"), nullptr, HTTP_GET, 0);
        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(result.data, std::string("ab\0c", 4));
    }
    {
        HttpResponse result;
        httpRequest(result, "file://" + dir.file("missing"), nullptr, HTTP_GET, 0);
        EXPECT_EQ(result.error, ENOENT);
        EXPECT_EQ(result.errorText, "No such file or directory");
    }
    {
        HttpResponse result;
        // A path ending in "/" is listed as an HTML index.
        httpRequest(result, "file://" + dir.path() + "/", nullptr, HTTP_GET, 0);
        EXPECT_EQ(result.error, 0);
        const std::string& page = result.data;
        EXPECT_EQ(page.find("<HTML><HEAD><TITLE>Index of " + dir.path() + "/</TITLE></HEAD>\n"), 0u) << page;
        // The parent is everything up to and including the last '/': for example, "/tmp/abc" gives
        // "/tmp/".
        const std::string parent = dir.path().substr(0, dir.path().rfind('/') + 1);
        EXPECT_NE(page.find("<A HREF=\"file://" + parent + "\">Parent Directory</A><P>\n"), std::string::npos) << page;
        EXPECT_NE(page.find("<A HREF=\"file://" + dir.path() + "/a.txt\">a.txt</A>\n"), std::string::npos) << page;
        EXPECT_NE(page.find("\ndrwx"), std::string::npos) << page;
        // The last 22 characters must be exactly the page's closing tags.
        EXPECT_EQ(page.substr(page.size() - 22), "</PRE>\n</BODY></HTML>\n");
    }
}
