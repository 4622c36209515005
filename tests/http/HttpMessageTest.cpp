// The bytes of an exchange: URL splitting, request heads, header end, status line, header fields.
#include <gtest/gtest.h>

#include <string>

#include "HttpMessage.h"

TEST(HttpMessage, SplitsUrls) {
    struct Case { std::string url, scheme, host; int port; std::string path; };
    // With no scheme the URL gets http, with no port 80, and with no path "/"; an empty or
    // non-numeric port gives 0, 999999 is capped at 65535, and the scheme's case is kept.
    const Case cases[] = {
        {"scores.example.com/kr7/highscoreupload.php", "http", "scores.example.com", 80, "/kr7/highscoreupload.php"},
        {"http://127.0.0.1:8080/a/b?c=d", "http", "127.0.0.1", 8080, "/a/b?c=d"},
        {"ftp://files.example.com", "ftp", "files.example.com", 80, "/"},
        {"HTTP://host:3128/", "HTTP", "host", 3128, "/"},
        {"host:", "http", "host", 0, "/"},
        {"host:abc/x", "http", "host", 0, "/x"},
        {"host:999999/x", "http", "host", 65535, "/x"},
        {"", "http", "", 80, "/"},
    };
    for (const Case& c : cases) {
        std::string scheme, host;
        // Starting at -1 shows that parseUrl sets the port in every case.
        int port = -1;
        const std::string path = parseUrl(c.url, scheme, host, port);
        EXPECT_EQ(scheme, c.scheme) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
}

TEST(HttpMessage, BuildsRequestHeads) {
    struct Case { int method; std::string headerLine; long long length; int flags; std::string head; };
    // After the request line and Host, a POST adds Content-Length and Content-Type, and the extra
    // header line follows User-Agent.
    const Case cases[] = {
        {HTTP_GET, "", 0, 0,
         "GET /p HTTP/1.0\r\nHost: h\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n"},
        {HTTP_HEAD, "X-A: 1", 0, 0,
         "HEAD /p HTTP/1.0\r\nHost: h\r\nUser-Agent: hget/1.2\r\nX-A: 1\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n"},
        {7, "", 0, 0,   // any other method is a GET
         "GET /p HTTP/1.0\r\nHost: h\r\nUser-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n"},
        {HTTP_POST, "", 12, 0,
         "POST /p HTTP/1.0\r\nHost: h\r\nContent-Length: 12\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n"},
        {HTTP_POST, "Content-Type: text/plain", 3, HTTP_OWN_CONTENT_TYPE,
         "POST /p HTTP/1.0\r\nHost: h\r\nContent-Length: 3\r\nContent-Type: text/plain\r\n"
         "User-Agent: hget/1.2\r\nPragma: no-cache\r\nAccept: */*\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildRequestHead(c.method, "/p", "h", c.headerLine, c.length, c.flags), c.head) << c.head;
    }
}

TEST(HttpMessage, FindsHeaderEnd) {
    struct Case { std::string bytes; size_t end; };
    // The result is the offset just past the empty line, with \n and \r\n mixed freely: 15 + 2 + 4
    // + 2 + 2 = 25 for the first case.
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody", 25},
        {"HTTP/1.0 200 OK\n\nbody", 17},
        {"HTTP/1.0 200 OK\r\n\nbody", 18},
        {"HTTP/1.0 200 OK\n\r\nbody", 18},
        {"HTTP/1.0 200 OK\r\n\r\n", 19},
        {"HTTP/1.0 200 OK\r\n\r", std::string::npos},   // cut inside the empty line
        {"HTTP/1.0 200 OK\r\n", std::string::npos},
        {"", std::string::npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findHeaderEnd(c.bytes.data(), c.bytes.size()), c.end) << testing::PrintToString(c.bytes);
    }
}

TEST(HttpMessage, ReadsStatusLineOnlyWithinItsLine) {
    struct Case { std::string header, status, reason; };
    // The code comes only from the first line, and a reason longer than 31 characters is cut, so
    // the 500 case keeps exactly 31.
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\n", "200", "OK"},
        {"HTTP/1.1 404 Not Found\r\nServer: x\r\n\r\n", "404", "Not Found"},
        {"HTTP/1.0 204\r\n\r\n", "204", ""},
        {"HTTP/1.0 204 \r\n\r\n", "204", ""},
        {"HTTP/1.0 500 An extremely long reason phrase that goes on\r\n\r\n", "500", "An extremely long reason phrase"},
        {"HTTP/1.0 20\r\n\r\n", "", ""},               // code cut by the line end
        {"HTTP/1.0\r\nX: 200 OK\r\n\r\n", "", ""},     // no space in the first line
        {"HTTP/1.0 \n\n", "", ""},
        {"\n\n", "", ""},
        {"HTTP/1.0 200OK\r\n\r\n", "200", ""},           // no space after the code: no reason
    };
    for (const Case& c : cases) {
        // Starting with "junk" shows that parseStatusLine clears both outputs when it finds
        // nothing.
        std::string status = "junk", reason = "junk";
        parseStatusLine(c.header.data(), c.header.size(), status, reason);
        EXPECT_EQ(status, c.status) << testing::PrintToString(c.header);
        EXPECT_EQ(reason, c.reason) << testing::PrintToString(c.header);
        EXPECT_LE(reason.size(), 31u);
    }
    // Nothing past the bytes given is read: a status line cut after the first space.
    const char bytes[] = "HTTP/1.0 200 OK";
    std::string status, reason;
    // The 10 bytes are "HTTP/1.0 2", so the code is cut off even though the array holds more.
    parseStatusLine(bytes, 10, status, reason);
    EXPECT_EQ(status, "");
}

TEST(HttpMessage, FindsHeaderFields) {
    // Names match regardless of case and include the colon, leading spaces are dropped ("  42"
    // gives "42"), and an empty value still counts as found.
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Length:  42\r\nX-Empty:\r\nserver: test\r\n\r\n";
    struct Case { std::string name; bool found; std::string value; };
    const Case cases[] = {
        {"content-length:", true, "42"},
        {"Server:", true, "test"},
        {"X-Empty:", true, ""},
        {"Location:", false, ""},
    };
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(getHeaderField(header.data(), header.size(), c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}
