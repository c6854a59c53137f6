#pragma once

#include <cstddef>
#include <memory>

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpTransfer.h"

namespace Engine::Http {

namespace Detail {
struct MultiHandle;
}

/// An asynchronous HTTP client for the main thread: Send starts a request and returns at
/// once; Poll, called once per frame, moves every request forward without blocking and
/// completes the ones that have finished. Only http and https are spoken, redirects are not
/// followed, and https always checks the server's certificate and host name. Headers and
/// bodies are never logged.
class HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 10000;
        /// Limit for a whole request, connection included; 0 means none.
        long timeoutMs = 30000;
        /// The largest response body taken: a server (or anything between) that sends more is
        /// cut off, and the request fails with a transport error saying so, rather than filling
        /// memory.
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
    };

    HttpClient();
    explicit HttpClient(Options options);
    /// Requests still under way are cancelled; their handles stay usable and report it.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts `request`. A request that cannot even be set up (an empty URL, say) comes back
    /// already Done with a transport error; every other failure shows after a later Poll.
    HttpTransfer Send(const HttpRequest& request);

    /// Moves all requests forward without waiting on the network and completes the finished ones.
    void Poll();

    /// Requests sent and not yet completed or cancelled.
    std::size_t ActiveCount() const;

private:
    Options options;
    std::shared_ptr<Detail::MultiHandle> multi;
};

} // namespace Engine::Http
