#pragma once

// A small HTTP server on 127.0.0.1 for tests: it answers scripted responses by path and
// records every request it receives. Runs on its own thread; header-only so that every test
// folder that talks HTTP can use it.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

namespace Engine::Http::Testing {

class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;

        std::string Header(const std::string& name) const {
            auto found = headers.find(name);
            return found == headers.end() ? std::string() : found->second;
        }
        std::size_t HeaderCount(const std::string& name) const { return headers.count(name); }
    };

    LoopbackServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        server.Get(".*", handler);
        server.Post(".*", handler);
        // One request per connection: a kept-alive connection would hold the server's worker
        // (and so its shutdown) until the read timeout when the client outlives the server.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }

    ~LoopbackServer() {
        // stop() only takes effect once the listening loop runs.
        for (int i = 0; i < 2000 && !server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.stop();
        thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Requests for `path` are answered with `status` and `body` (unknown paths get 404 "{}").
    void Respond(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex);
        responses[path] = {status, std::move(body)};
    }

    /// The root address of the server, ending in a slash.
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    std::string Url(const std::string& path) const { return Root() + path; }

    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex);
        return received;
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        received.push_back({request.method, request.path, request.headers, request.body});
        auto found = responses.find(request.path);
        if (found == responses.end()) {
            response.status = 404;
            response.set_content("{}", "application/json");
            return;
        }
        response.status = found->second.first;
        response.set_content(found->second.second, "application/json");
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> responses;
    std::vector<Received> received;
};

} // namespace Engine::Http::Testing
