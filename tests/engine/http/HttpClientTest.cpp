#include "engine/http/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/http/LoopbackServer.h"
#include "tests/engine/http/RawRequestRecorder.h"

namespace Engine::Http {
namespace {

using Testing::LoopbackServer;
using Testing::RawRequestRecorder;

// Polls like the frame loop does, a bounded number of times with a tiny pause between frames.
bool PollUntilDone(HttpClient& client, const std::vector<const HttpTransfer*>& transfers) {
    // With at least 1 ms of sleep per pass, 3000 passes give a transfer about three seconds or
    // more before the wait is given up.
    for (int frame = 0; frame < 3000; ++frame) {
        client.Poll();
        // Starts true, so an empty list counts as done after a single Poll. Otherwise every
        // transfer must be done within the same pass.
        bool all = true;
        for (const auto* transfer : transfers) {
            all = all && transfer->Done();
        }
        if (all) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Giving up returns false instead of looping on, so a stuck transfer fails the caller's
    // ASSERT_TRUE and does not hang the run.
    return false;
}

bool PollUntilDone(HttpClient& client, const HttpTransfer& transfer) {
    return PollUntilDone(client, {&transfer});
}

TEST(HttpClient, SendsMethodPathHeadersAndBodyAndHandsBackTheResponse) {
    LoopbackServer server;
    // Respond takes the path with its leading slash, while Url takes it without one because Root
    // already ends in a slash.
    server.Respond("/things/1", 200, R"({"id":"1"})");
    server.Respond("/things", 201, R"({"made":true})");
    HttpClient client;

    HttpTransfer get = client.Send(
        {HttpMethod::Get, server.Url("things/1"), {{"X-One", "a"}, {"X-Two", "b"}}, ""});
    HttpTransfer post = client.Send({HttpMethod::Post,
                                     server.Url("things"),
                                     {{"Content-Type", "application/json"}},
                                     R"({"n":2})"});
    // Shares the path of the other POST, so it gets the same 201. What matters is the request it
    // sends: an empty body must still announce a length of 0.
    HttpTransfer emptyPost = client.Send({HttpMethod::Post, server.Url("things"), {}, ""});
    EXPECT_FALSE(get.Done()) << "Send must not wait for the network";
    // A transfer counts as active from Send until it is done, so the count is 3 before the first
    // Poll and 0 once the wait has succeeded.
    EXPECT_EQ(client.ActiveCount(), 3U);
    ASSERT_TRUE(PollUntilDone(client, {&get, &post, &emptyPost}));
    EXPECT_EQ(client.ActiveCount(), 0U);

    EXPECT_EQ(get.Response().status, 200);
    EXPECT_EQ(get.Response().body, R"({"id":"1"})");
    EXPECT_TRUE(get.Response().Succeeded());
    EXPECT_EQ(post.Response().status, 201);
    EXPECT_EQ(post.Response().body, R"({"made":true})");
    EXPECT_TRUE(post.Response().Succeeded());

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3U);
    // Three transfers run at once and may arrive in any order. Sorting by method and body fixes
    // it: "GET", then "POST" with nothing after it, then "POST" followed by the JSON, since a
    // prefix sorts before the longer string.
    std::sort(requests.begin(), requests.end(),
              [](const auto& a, const auto& b) { return a.method + a.body < b.method + b.body; });
    const auto& receivedGet = requests[0];
    EXPECT_EQ(receivedGet.method, "GET");
    EXPECT_EQ(receivedGet.path, "/things/1");
    EXPECT_EQ(receivedGet.Header("X-One"), "a");
    EXPECT_EQ(receivedGet.Header("X-Two"), "b");
    EXPECT_EQ(receivedGet.body, "");
    const auto& receivedEmptyPost = requests[1];
    EXPECT_EQ(receivedEmptyPost.method, "POST");
    EXPECT_EQ(receivedEmptyPost.body, "");
    EXPECT_EQ(receivedEmptyPost.Header("Content-Length"), "0");
    const auto& receivedPost = requests[2];
    EXPECT_EQ(receivedPost.path, "/things");
    EXPECT_EQ(receivedPost.body, R"({"n":2})");
    EXPECT_EQ(receivedPost.Header("Content-Type"), "application/json");
    // Header returns a single value even when a name occurs twice, so the count is what shows that
    // no second Content-Type was sent.
    EXPECT_EQ(receivedPost.HeaderCount("Content-Type"), 1U) << "a given header replaces curl's own";
}

TEST(HttpClient, SendsHeadersInTheOrderGiven) {
    RawRequestRecorder recorder;
    HttpClient client;
    // The names are in neither rising nor falling alphabetical order, so a client that sorted them
    // either way would fail.
    HttpTransfer transfer = client.Send({HttpMethod::Post,
                                         recorder.Root() + "q",
                                         {{"Zeta", "1"}, {"Alpha", "2"}, {"Mid", "3"}},
                                         ""});
    ASSERT_TRUE(PollUntilDone(client, transfer));
    ASSERT_TRUE(transfer.Response().Succeeded()) << transfer.Response().transportError;

    const auto heads = recorder.Heads();
    ASSERT_EQ(heads.size(), 1U);
    std::vector<std::string> ours;
    for (const auto& name : RawRequestRecorder::HeaderNames(heads[0])) {
        // The head also holds lines that curl adds, such as Host. Filtering them out leaves the
        // relative order of the three given headers.
        if (name == "Zeta" || name == "Alpha" || name == "Mid") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"Zeta", "Alpha", "Mid"})) << heads[0];
}

TEST(HttpClient, ReportsErrorStatusWithItsBody) {
    LoopbackServer server;
    server.Respond("/missing", 404, R"({"object":"error","status":404})");
    HttpClient client;
    HttpTransfer transfer = client.Send({HttpMethod::Get, server.Url("missing"), {}, ""});
    ASSERT_TRUE(PollUntilDone(client, transfer));
    EXPECT_EQ(transfer.Response().status, 404);
    EXPECT_EQ(transfer.Response().body, R"({"object":"error","status":404})");
    // A 404 is a complete HTTP exchange, so the transport did not fail, yet the request did not
    // succeed either. Callers need both questions to tell the cases apart.
    EXPECT_FALSE(transfer.Response().TransportFailed());
    EXPECT_FALSE(transfer.Response().Succeeded());
}

TEST(HttpClient, ABodyBeyondTheLimitIsCutOffAndReported) {
    LoopbackServer server;
    server.Respond("/big", 200, std::string(100000, 'x'));
    server.Respond("/fits", 200, std::string(1000, 'y'));
    HttpClient::Options options;
    // The limit is inclusive: "/fits" sends exactly 1000 bytes and must pass whole, while the
    // 100000 bytes of "/big" must be stopped.
    options.maxBodyBytes = 1000;
    HttpClient client(options);
    HttpTransfer big = client.Send({HttpMethod::Get, server.Url("big"), {}, ""});
    HttpTransfer fits = client.Send({HttpMethod::Get, server.Url("fits"), {}, ""});
    ASSERT_TRUE(PollUntilDone(client, big));
    ASSERT_TRUE(PollUntilDone(client, fits));
    EXPECT_EQ(big.Response().transportError,
              "the response body is larger than the 1000 bytes allowed");
    // How much of the cut body is kept is left open; the test just requires that it stays within
    // the limit.
    EXPECT_LE(big.Response().body.size(), 1000U);
    EXPECT_FALSE(big.Response().Succeeded());
    EXPECT_TRUE(fits.Response().Succeeded());
    EXPECT_EQ(fits.Response().body.size(), 1000U);
}

TEST(HttpClient, ReportsTransportFailures) {
    LoopbackServer server;
    HttpClient client;
    // Each case must end without an HTTP response, so status stays 0 and the body empty. The two
    // header cases aim at the running server on purpose: had either request gone out, it would
    // show up in the server's list at the end.
    struct Case {
        const char* what;
        std::string url;
        std::vector<HttpHeader> headers;
    } cases[] = {
        {"refused connection",
         "http://127.0.0.1:" + std::to_string(Testing::UnusedLoopbackPort()) + "/x",
         {}},
        {"protocol other than http and https", "file:///etc/hostname", {}},
        {"empty URL", "", {}},
        {"line break in a header value",
         server.Url("x"),
         {{"Authorization", "Bearer k\r\nX-Injected: 1"}}},
        {"line break in a header name", server.Url("x"), {{"X-A\nB", "v"}}},
    };
    for (const auto& c : cases) {
        // Even a request that is refused outright comes back as a handle that finishes with an
        // error, so one wait and one set of checks fit every case.
        HttpTransfer transfer = client.Send({HttpMethod::Get, c.url, c.headers, ""});
        ASSERT_TRUE(PollUntilDone(client, transfer)) << c.what;
        EXPECT_TRUE(transfer.Response().TransportFailed()) << c.what;
        EXPECT_EQ(transfer.Response().status, 0) << c.what;
        EXPECT_EQ(transfer.Response().body, "") << c.what;
        EXPECT_FALSE(transfer.Response().Succeeded()) << c.what;
        EXPECT_EQ(transfer.Response().transportError.find("Bearer"), std::string::npos)
            << c.what << ": header values stay out of error texts";
    }
    EXPECT_EQ(client.ActiveCount(), 0U);
    EXPECT_TRUE(server.Requests().empty()) << "a refused header never reaches the network";
}

TEST(HttpClient, LoopbackRequestsNeverGoThroughAnEnvironmentProxy) {
    LoopbackServer server;
    server.Respond("/here", 200, "{}");
    // A proxy that is not there: a request sent through it would fail.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(Testing::UnusedLoopbackPort());
    const char* before = std::getenv("http_proxy");
    // Copied before setenv runs, because changing the variable may invalidate the string getenv
    // returned. Afterwards the old pointer is merely compared with null.
    const std::string saved = before != nullptr ? before : "";
    setenv("http_proxy", proxy.c_str(), 1);
    // Created after the variable is set, so the proxy is in the environment whether it is read at
    // construction or at Send.
    HttpClient client;
    HttpTransfer transfer = client.Send({HttpMethod::Get, server.Url("here"), {}, ""});
    // The result is kept and asserted later: a failing ASSERT_TRUE leaves the test at once and
    // would leave the fake proxy set for the tests that follow.
    const bool done = PollUntilDone(client, transfer);
    if (before != nullptr) {
        setenv("http_proxy", saved.c_str(), 1);
    } else {
        unsetenv("http_proxy");
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(transfer.Response().status, 200) << transfer.Response().transportError;
    EXPECT_EQ(server.Requests().size(), 1U);
}

TEST(HttpClient, DroppedOrCancelledRequestsAreReleased) {
    LoopbackServer server;
    server.Respond("/slow", 200, "{}");
    HttpClient client;
    {
        // Leaving the scope destroys the handle, which must release the request right away: the
        // count falls to 0 without a Poll in between.
        HttpTransfer dropped = client.Send({HttpMethod::Get, server.Url("slow"), {}, ""});
        EXPECT_EQ(client.ActiveCount(), 1U);
    }
    EXPECT_EQ(client.ActiveCount(), 0U);

    HttpTransfer cancelled = client.Send({HttpMethod::Get, server.Url("slow"), {}, ""});
    // Cancel completes the transfer on the spot. The Poll further down checks that later network
    // work does not overwrite the "cancelled" result.
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.Done());
    EXPECT_EQ(cancelled.Response().transportError, "cancelled");
    EXPECT_EQ(client.ActiveCount(), 0U);
    client.Poll();
    EXPECT_EQ(cancelled.Response().transportError, "cancelled");

    HttpTransfer moved = client.Send({HttpMethod::Get, server.Url("slow"), {}, ""});
    // The running request follows the move. The emptied handle is invalid but reports done, so a
    // loop waiting on it would end.
    HttpTransfer target = std::move(moved);
    EXPECT_FALSE(moved.Valid());
    EXPECT_TRUE(moved.Done());
    ASSERT_TRUE(PollUntilDone(client, target));
    EXPECT_EQ(target.Response().status, 200);
}

TEST(HttpClient, HandlesOutliveTheirClient) {
    LoopbackServer server;
    // Declared outside the client's scope so that it is still alive when the client is destroyed
    // with the request unfinished.
    HttpTransfer pending;
    {
        HttpClient client;
        pending = client.Send({HttpMethod::Get, server.Url("any"), {}, ""});
    }
    EXPECT_TRUE(pending.Done());
    EXPECT_EQ(pending.Response().transportError, "client closed");
    // Has no expectation of its own: the call must simply return although the client behind the
    // handle no longer exists.
    pending.Cancel();
}

} // namespace
} // namespace Engine::Http
