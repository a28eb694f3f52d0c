#include "LocalFeedServer.h"
#include "feed/IdHTTP.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>
#include <unistd.h>
#include <utility>

namespace lumivane {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class IdHttpTest : public ::testing::Test {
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

TEST_F(IdHttpTest, SendsAPlainHttp11GetWithTheFixedHeadersAndNoCredentials) {
    std::string body;
    http_.Get("http://user:secret@127.0.0.1:" + std::to_string(server_.Port()) + "/headers", body);
    EXPECT_THAT(body, StartsWith("GET /headers HTTP/1.1\r\n"));
    EXPECT_THAT(body, HasSubstr("\nAccept: text/html, */*\n"));
    EXPECT_THAT(body, HasSubstr("\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\n"));
    EXPECT_THAT(body, HasSubstr("\nAccept-Encoding: "));
    EXPECT_THAT(body, Not(HasSubstr("Authorization")));
}

TEST_F(IdHttpTest, AppendsTheBodyOfASuccessfulAnswer) {
    std::string body = "kept|";
    http_.Get(Url("/feed?item=First"), body);
    EXPECT_THAT(body, StartsWith("kept|<?xml"));
    EXPECT_THAT(body, HasSubstr("<title>First</title>"));
}

TEST_F(IdHttpTest, ErrorStatusRaisesWithTheStatusLineAndKeepsTheBody) {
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

TEST_F(IdHttpTest, FollowsUpToFiveRedirectsAndReportsTheStatusOfTheLastAnswer) {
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

TEST_F(IdHttpTest, RefusesEverySchemeButHttpAndHttps) {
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
TEST_F(IdHttpTest, SpeaksHttpsAndChecksTheCertificate) {
    const std::string secure = server_.HttpsUrl("/feed?item=Unchecked");
    ASSERT_NE(secure, "") << "the test server could not make a certificate (openssl missing?)";
    for (const std::string& url : {secure, Url("/redirect-to?url=" + secure)}) {
        SCOPED_TRACE(url);
        std::string body;
        EXPECT_THAT(FailureOf(url, body), HasSubstr("certificate"));
        EXPECT_EQ(body, "");
    }
}

TEST_F(IdHttpTest, RefusedConnectionAndBodyCutShortSayWhatHappened) {
    const std::pair<std::string, std::string> cases[] = {
        {server_.RefusedUrl("/feed"),
         "Connection refused by 127.0.0.1:" + std::to_string(server_.RefusedPort())},
        {Url("/cut-short"), "Body cut short: received 147 of 294 bytes"},
    };
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        std::string body;
        EXPECT_EQ(FailureOf(url, body), message);
    }
}

// A server that does not answer must not hold the caller past the time limits. The server stays
// silent far longer than the limits; the bound on the wait only guards against a hang.
TEST_F(IdHttpTest, SilentServerEndsAtTheTimeLimits) {
    http_.SetConnectTimeout(std::chrono::milliseconds(200));
    http_.SetTransferTimeout(std::chrono::milliseconds(300));
    const std::pair<std::string, std::string> cases[] = {
        {server_.SilentUrl("/feed"), "Timeout after 0.2 s connecting to 127.0.0.1"},
        {Url("/sleep-headers?seconds=30"), "Timeout after 0.3 s receiving from 127.0.0.1"},
        {Url("/stall?seconds=30"), "Timeout after 0.3 s receiving from 127.0.0.1"},
    };
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        std::string body;
        const auto started = std::chrono::steady_clock::now();
        const std::string error = FailureOf(url, body);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(error, message);
    }
}

// The flag is raised once the server has fallen silent (it marks that moment with a file), long
// before the 30 s limits; only the flag can end these transfers with this message.
TEST_F(IdHttpTest, CancelFlagEndsAStalledTransfer) {
    std::atomic<bool> cancel = false;
    http_.SetCancelFlag(&cancel);
    const std::string mark =
        (std::filesystem::temp_directory_path() / ("lumivane-stalled-" + std::to_string(getpid())))
            .string();
    for (const std::string path : {"/sleep-headers", "/stall"}) {
        SCOPED_TRACE(path);
        cancel = false;
        std::filesystem::remove(mark);
        std::string body;
        auto transfer = std::async(std::launch::async, [&] {
            return FailureOf(Url(path + "?seconds=30&mark=" + mark), body);
        });
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(mark) && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(std::filesystem::exists(mark)) << "the server never fell silent";
        const auto raised = std::chrono::steady_clock::now();
        cancel = true;
        ASSERT_EQ(transfer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(transfer.get(), "Transfer cancelled");
        std::cout << "[ cancelled ] " << path << " after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - raised)
                         .count()
                  << " ms\n";
    }
    std::filesystem::remove(mark);
    std::string body;
    EXPECT_EQ(FailureOf(Url("/feed"), body), "Transfer cancelled"); // still raised: at once
    EXPECT_EQ(body, "");
}

TEST_F(IdHttpTest, ValidatorsOfTheLastAnswerMakeTheNextRequestConditional) {
    const std::string url = Url("/validated?etag=%22v1%22&modified=Wed,%2028%20May%202008&item=A");
    std::string body;
    http_.Get(url, body);
    EXPECT_EQ(http_.ResponseCode(), 200);
    EXPECT_EQ(http_.ResponseValidators().ETag, "\"v1\"");
    EXPECT_EQ(http_.ResponseValidators().LastModified, "Wed, 28 May 2008");
    const HttpValidators answered = http_.ResponseValidators();

    struct Case {
        HttpValidators sent;
        int code;
        bool bodyExpected;
    };
    const Case cases[] = {
        {answered, 304, false},
        {{answered.ETag, ""}, 304, false},
        {{"", answered.LastModified}, 304, false},
        {{"\"v0\"", ""}, 200, true},
        {{"", ""}, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.ETag + "|" + c.sent.LastModified);
        http_.SetRequestValidators(c.sent);
        std::string answer = "kept|";
        http_.Get(url, answer);
        EXPECT_EQ(http_.ResponseCode(), c.code);
        EXPECT_EQ(answer.find("<title>A</title>") != std::string::npos, c.bodyExpected);
        EXPECT_EQ(http_.ResponseValidators().ETag, answered.ETag);
    }
    // Validators go with one request only.
    http_.SetRequestValidators(answered);
    http_.Get(url, body);
    http_.Get(url, body);
    EXPECT_EQ(http_.ResponseCode(), 200);
    // An answer without validators, and no answer at all, leave none.
    http_.Get(Url("/feed"), body);
    EXPECT_EQ(http_.ResponseValidators().ETag, "");
    FailureOf(server_.RefusedUrl("/feed"), body);
    EXPECT_EQ(http_.ResponseCode(), 0);
}

TEST_F(IdHttpTest, PartOfAStalledBodyStaysInTheBuffer) {
    http_.SetTransferTimeout(std::chrono::milliseconds(300));
    std::string body;
    FailureOf(Url("/stall?seconds=30"), body);
    EXPECT_THAT(body, StartsWith("<?xml"));
    EXPECT_THAT(body, Not(HasSubstr("</rss>")));
}

TEST_F(IdHttpTest, BodyOverTheCapIsCutAndRaises) {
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

TEST_F(IdHttpTest, DecodesACompressedAnswer) {
    std::string body;
    http_.Get(Url("/gzip?item=Packed"), body);
    EXPECT_THAT(body, StartsWith("<?xml"));
    EXPECT_THAT(body, HasSubstr("<title>Packed</title>"));
}

TEST_F(IdHttpTest, KeepsCookiesForTheLifeOfTheClientOnly) {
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
