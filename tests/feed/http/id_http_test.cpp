#include "LocalFeedServer.h"
#include "feed/IdHTTP.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

namespace lumivane {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class HttpClientTest : public ::testing::Test {
protected:
    std::string Url(const std::string& path) const { return server_.Url(path); }

    // Runs a GET that must fail and returns the error text; `body` gets what arrived.
    std::string FailureOf(const std::string& url, std::string& body) {
        try {
            http_.Get(url, body);
        } catch (const EIdHTTPProtocolException& error) {
            ADD_FAILURE() << "unexpected error status: " << error.what();
            return error.what();
        } catch (const EIdHTTPException& error) {
            return error.what();
        }
        ADD_FAILURE() << "no error for " << url;
        return {};
    }

    // Runs a GET that must end with an error status; gives the code and the status line.
    std::pair<int, std::string> StatusOf(const std::string& url, std::string& body) {
        try {
            http_.Get(url, body);
        } catch (const EIdHTTPProtocolException& error) {
            return {error.ErrorCode(), error.what()};
        }
        ADD_FAILURE() << "no error status for " << url;
        return {};
    }

    test::LocalFeedServer server_;
    TIdHTTP http_;
};

TEST_F(HttpClientTest, SendsAPlainHttp11GetWithTheFixedHeadersAndNoCredentials) {
    std::string body;
    http_.Get("http://user:secret@127.0.0.1:" + std::to_string(server_.Port()) + "/headers", body);
    EXPECT_THAT(body, StartsWith("GET /headers HTTP/1.1\r\n"));
    EXPECT_THAT(body, HasSubstr("\nAccept: text/html, */*\n"));
    EXPECT_THAT(body, HasSubstr("\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\n"));
    EXPECT_THAT(body, HasSubstr("\nAccept-Encoding: "));
    EXPECT_THAT(body, Not(HasSubstr("Authorization")));
}

TEST_F(HttpClientTest, AppendsTheBodyOfASuccessfulAnswer) {
    std::string body = "kept|";
    http_.Get(Url("/feed?item=First"), body);
    EXPECT_THAT(body, StartsWith("kept|<?xml"));
    EXPECT_THAT(body, HasSubstr("<title>First</title>"));
}

TEST_F(HttpClientTest, ErrorStatusRaisesWithTheStatusLineAndKeepsTheBody) {
    struct Case {
        std::string path;
        int code;
        std::string statusLine;
        bool bodyExpected;
    };
    const Case cases[] = {
        {"/status/404", 404, "HTTP/1.1 404 Not Found", false},
        {"/status/500?item=Broken", 500, "HTTP/1.1 500 Internal Server Error", true},
        {"/status/403?item=Denied", 403, "HTTP/1.1 403 Forbidden", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string body;
        EXPECT_EQ(StatusOf(Url(c.path), body), std::make_pair(c.code, c.statusLine));
        EXPECT_EQ(body.find("<rss") != std::string::npos, c.bodyExpected);
    }
}

TEST_F(HttpClientTest, FollowsUpToFiveRedirectsAndReportsTheStatusOfTheLastAnswer) {
    std::string body;
    http_.Get(Url("/redirect/5?item=Arrived"), body);
    EXPECT_THAT(body, HasSubstr("<title>Arrived</title>"));

    std::string tooFar;
    EXPECT_THAT(FailureOf(Url("/redirect/6?item=Arrived"), tooFar),
                HasSubstr("Too many redirects"));
    EXPECT_THAT(tooFar, Not(HasSubstr("Arrived")));

    std::string missing;
    EXPECT_EQ(StatusOf(Url("/redirect-to?url=/status/404"), missing),
              std::make_pair(404, std::string("HTTP/1.1 404 Not Found")));
}

TEST_F(HttpClientTest, RefusesEverySchemeButHttpAndHttps) {
    const std::string direct[] = {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml",
                                  "gopher://127.0.0.1/", "dict://127.0.0.1/"};
    for (const std::string& url : direct) {
        SCOPED_TRACE(url);
        std::string body;
        EXPECT_THAT(FailureOf(url, body), AllOf(HasSubstr("refused"), HasSubstr("http and https")));
        EXPECT_EQ(body, "");
    }
    const std::string redirected[] = {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml"};
    for (const std::string& target : redirected) {
        SCOPED_TRACE(target);
        std::string body;
        EXPECT_THAT(FailureOf(Url("/redirect-to?url=" + target), body),
                    HasSubstr("Redirect refused"));
        EXPECT_THAT(body, Not(HasSubstr("root:")));
    }
}

// The server's certificate is self-signed, so a client that checks certificates must refuse it,
// whether the address names https or a plain-http address redirects there.
TEST_F(HttpClientTest, SpeaksHttpsAndChecksTheCertificate) {
    const std::string secure = server_.HttpsUrl("/feed?item=Unchecked");
    ASSERT_NE(secure, "") << "the test server could not make a certificate (openssl missing?)";
    for (const std::string& url : {secure, Url("/redirect-to?url=" + secure)}) {
        SCOPED_TRACE(url);
        std::string body;
        EXPECT_THAT(FailureOf(url, body), HasSubstr("certificate"));
        EXPECT_EQ(body, "");
    }
}

TEST_F(HttpClientTest, ConnectionFailureRaisesTheTransferError) {
    std::string body;
    EXPECT_THAT(FailureOf("http://127.0.0.1:1/feed", body),
                StartsWith("Could not load http://127.0.0.1:1/feed: "));
}

// A server that does not answer must not hold the caller past the time limits. The server stays
// silent far longer than the limits; the bound on the wait only guards against a hang.
TEST_F(HttpClientTest, SilentServerEndsAtTheTimeLimits) {
    http_.SetConnectTimeout(std::chrono::milliseconds(200));
    http_.SetTransferTimeout(std::chrono::milliseconds(300));
    const std::pair<std::string, std::string> cases[] = {
        {server_.SilentUrl("/feed"),
         "no connection to " + server_.SilentUrl("/feed") + " within 200 ms"},
        {Url("/sleep-headers?seconds=30"), "took longer than 300 ms"},
        {Url("/stall?seconds=30"), "took longer than 300 ms"},
    };
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        std::string body;
        const auto started = std::chrono::steady_clock::now();
        const std::string error = FailureOf(url, body);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_THAT(error, AllOf(StartsWith("Time limit reached: "), HasSubstr(message)));
    }
}

TEST_F(HttpClientTest, PartOfAStalledBodyStaysInTheBuffer) {
    http_.SetTransferTimeout(std::chrono::milliseconds(300));
    std::string body;
    FailureOf(Url("/stall?seconds=30"), body);
    EXPECT_THAT(body, StartsWith("<?xml"));
    EXPECT_THAT(body, Not(HasSubstr("</rss>")));
}

TEST_F(HttpClientTest, BodyOverTheCapIsCutAndRaises) {
    constexpr std::size_t cap = 1024 * 1024;
    http_.SetMaxBodySize(cap);
    struct Case {
        std::string path;
        std::size_t bodyKept;
    };
    const Case cases[] = {
        {"/endless", cap},                              // no length given: cut while it streams
        {"/gzip-bomb?bytes=67108864", cap},             // small on the wire, huge when decoded
        {"/large?bytes=" + std::to_string(cap + 1), 0}, // announced length refused up front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string body;
        EXPECT_EQ(FailureOf(Url(c.path), body), "Answer too large: the limit is 1 MiB");
        EXPECT_EQ(body.size(), c.bodyKept);
    }
    std::string exact;
    http_.Get(Url("/large?bytes=" + std::to_string(cap)), exact);
    EXPECT_EQ(exact.size(), cap);
}

TEST_F(HttpClientTest, DecodesACompressedAnswer) {
    std::string body;
    http_.Get(Url("/gzip?item=Packed"), body);
    EXPECT_THAT(body, StartsWith("<?xml"));
    EXPECT_THAT(body, HasSubstr("<title>Packed</title>"));
}

TEST_F(HttpClientTest, KeepsCookiesForTheLifeOfTheClientOnly) {
    std::string body;
    http_.Get(Url("/set-cookie?value=abc"), body);
    body.clear();
    http_.Get(Url("/cookie"), body);
    EXPECT_THAT(body, HasSubstr("<title>lumivane=abc</title>"));

    TIdHTTP fresh;
    std::string freshBody;
    fresh.Get(Url("/cookie"), freshBody);
    EXPECT_THAT(freshBody, HasSubstr("<title></title>"));
}

} // namespace
} // namespace lumivane
