/*
 * Drives the HTTP client against a loopback server and checks both the bytes sent and the response
 * handed back. A request goes into the current World's HttpClient, PumpUntil polls that client and
 * steps frames, and the callback or awaiting task stores the result. The server records each
 * request before its handler answers, so once a response has arrived the matching request can be
 * inspected. Failures arrive through the same path as answers, with status 0.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/Pump.h"

namespace {

using Brakmor::Testing::LoopbackServer;
using Brakmor::Testing::PumpUntil;
using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    // Dropping the World also drops its HttpClient, so no transfer state passes from one test to
    // the next.
    void TearDown() override { Engine::World::Reset(); }

    // Turns the callback interface into a blocking call by running frames until the callback has
    // filled `got`. If PumpUntil's default 10 s pass first, the expectation fails and the result
    // is empty, which is why callers assert on it before reading.
    std::optional<HttpResponse> Run(HttpRequest request) {
        std::optional<HttpResponse> got;
        Engine::World::Current().System<HttpClient>().Send(std::move(request),
                                                           [&](HttpResponse r) { got = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got;
    }
};

TEST_F(HttpClientTest, SendsHeadersInOrderAndNoBodyOnGet) {
    LoopbackServer server([](const auto&) { return LoopbackServer::Response(200, R"({"ok":true})"); });
    HttpRequest request;
    request.Url = server.BaseUrl("/parse/classes/Device?limit=1");
    request.SetHeader("X-First", "1");
    request.SetHeader("X-Second", "two");
    request.SetHeader("x-first", "one");  // replaces, keeps its place
    request.TimeoutSeconds = 30;
    const auto response = Run(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_EQ(response->Body, R"({"ok":true})");
    EXPECT_TRUE(response->TransferError.empty());
    // Asserted, not expected, because the next check indexes the first request.
    ASSERT_EQ(server.RequestCount(), 1u);
    // Compares the whole request, so an extra header such as a Content-Length on GET would fail
    // here. Accept is sent although the test never sets it.
    EXPECT_EQ(server.Requests()[0].Raw,
              "GET /parse/classes/Device?limit=1 HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                  "\r\nAccept: */*\r\nX-First: one\r\nX-Second: two\r\n\r\n");
}

TEST_F(HttpClientTest, MethodsAndBodies) {
    LoopbackServer server([](const auto&) { return LoopbackServer::Response(201, ""); });
    const std::string big(3'000'000, 'x');  // large enough that curl would otherwise send Expect
    struct Case {
        const char* method;
        std::optional<std::string> body;
    };
    // The first body holds one two-byte UTF-8 character: 10 bytes but 9 characters, so a length
    // counted in characters would be wrong.
    for (const Case& c : {Case{"POST", "{\"a\":\"\xC3\xA9\"}"}, Case{"PUT", "{}"}, Case{"DELETE", std::nullopt},
                          Case{"POST", std::nullopt}, Case{"POST", big}}) {
        HttpRequest request;
        request.Method = c.method;
        request.Url = server.BaseUrl("/r");
        request.Body = c.body;
        const auto response = Run(request);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->StatusCode, 201);
        // One server serves the whole loop, so the newest request is the last one. It is copied,
        // since Requests() returns a temporary.
        const auto got = server.Requests().back();
        EXPECT_EQ(got.Method, c.method);
        EXPECT_EQ(got.Body, c.body.value_or(""));
        EXPECT_EQ(got.Raw.find("Expect:"), std::string::npos);
        const bool hasLength = got.Raw.find("Content-Length:") != std::string::npos;
        // A POST without a body must still announce a length, while a DELETE without one must not.
        EXPECT_EQ(hasLength, c.body.has_value() || std::string(c.method) == "POST") << c.method;
    }
}

TEST_F(HttpClientTest, NoAnswerReportsStatusZero) {
    // A port nobody listens on: take one from a server that is gone again.
    int port = 0;
    {
        LoopbackServer gone([](const auto&) { return std::nullopt; });
        port = gone.Port();
    }
    HttpRequest refused;
    refused.Url = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto response = Run(refused);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 0);
    EXPECT_FALSE(response->TransferError.empty());

    // This server accepts and reads the request but never replies, so only the 1 s timeout can end
    // it, well inside the 10 s pump limit.
    LoopbackServer silent([](const auto&) { return std::nullopt; });
    HttpRequest slow;
    slow.Url = silent.BaseUrl("/");
    slow.TimeoutSeconds = 1;
    response = Run(slow);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 0);

    HttpRequest badScheme;
    // A scheme other than HTTP must yield status 0 and no body, so local file content does not
    // come back as a response.
    badScheme.Url = "file:///etc/passwd";
    response = Run(badScheme);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->StatusCode, 0);
    EXPECT_TRUE(response->Body.empty());
}

TEST_F(HttpClientTest, ResponsesOverTheLimitFail) {
    const std::string body(100'000, 'x');
    // With its length announced, and delimited by the connection's end (read until the cap).
    const std::string unannounced = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    struct Case {
        std::string response;
        size_t limit;
        bool fits;
    };
    // The limit is inclusive and counts the body alone: 100,000 bytes fit a limit of 100,000
    // although the headers come on top, and 99,999 is one too few. A limit of 0 means no limit.
    for (const Case& c : {Case{LoopbackServer::Response(200, body), 100'000, true},
                          Case{LoopbackServer::Response(200, body), 99'999, false}, Case{unannounced, 100'000, true},
                          Case{unannounced, 50'000, false}, Case{LoopbackServer::Response(200, body), 0, true}}) {
        // The handler refers to `c`, which outlives the server because both belong to the same
        // loop pass.
        LoopbackServer server([&](const auto&) { return c.response; });
        HttpRequest request;
        request.Url = server.BaseUrl("/big");
        request.MaxResponseBytes = c.limit;
        const auto response = Run(request);
        ASSERT_TRUE(response);
        if (c.fits) {
            EXPECT_EQ(response->StatusCode, 200) << c.limit;
            EXPECT_EQ(response->Body.size(), body.size());
        } else {
            EXPECT_EQ(response->StatusCode, 0) << c.limit;
            EXPECT_TRUE(response->Body.empty());  // nothing cut short is handed on
            EXPECT_EQ(response->TransferError, "response larger than the limit");
        }
    }
}

TEST_F(HttpClientTest, AwaitingTaskContinuesFromTheFrame) {
    LoopbackServer server([](const auto&) { return LoopbackServer::Response(202, "done"); });
    std::optional<HttpResponse> got;
    // The lambda captures nothing and takes the URL by value, so the suspended coroutine keeps its
    // own copy in its frame. Only `out` is a reference, and `got` outlives the pumping below.
    auto routine = [](std::string url, std::optional<HttpResponse>& out) -> Engine::Task<> {
        HttpRequest request;
        request.Url = url;
        out = co_await Engine::World::Current().System<HttpClient>().SendAsync(std::move(request));
    };
    Engine::Launch(routine(server.BaseUrl("/t"), got));
    EXPECT_FALSE(got);  // nothing is delivered before a frame polls
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->StatusCode, 202);
    EXPECT_EQ(got->Body, "done");
}

TEST(NetworkTest, OverridePinsReachability) {
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Engine::Network::InternetReachability(), Engine::NetworkReachability::NotReachable);
    // The override is static and no fixture resets it, so it is cleared here to keep later tests
    // in the process from seeing it.
    Engine::Network::SetReachabilityOverride(std::nullopt);
}

}  // namespace
