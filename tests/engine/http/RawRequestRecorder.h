/*
 * A background thread accepts connections, reads each request through to the end of its body,
 * stores the head and sends the reply, while the test's thread takes copies of the stored heads
 * under a mutex. The constructor listens before it starts the thread, so the address is usable as
 * soon as the object exists. The destructor raises a flag that the thread checks between
 * connections and joins it before closing the listener. A separate helper finds a port for tests
 * that need a refused connection.
 */
#pragma once

// A one-connection-at-a-time HTTP listener on 127.0.0.1 that keeps each request exactly as it
// arrived on the wire, for tests that check header order (which a parsed header map loses).
// It answers every request with one fixed response and closes the connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Http::Testing {

class RawRequestRecorder {
public:
    explicit RawRequestRecorder(std::string responseBody = "{}") : body(std::move(responseBody)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname then reads back, so tests
        // running side by side do not collide.
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener, 8);
        socklen_t length = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last because Serve uses the listener at once. A client that connects before the
        // thread runs waits in the backlog.
        thread = std::thread([this] { Serve(); });
    }

    ~RawRequestRecorder() {
        // An idle Serve notices the flag within about 5 ms. The join must come before the close,
        // since Serve still polls that descriptor.
        stopping = true;
        thread.join();
        ::close(listener);
    }

    RawRequestRecorder(const RawRequestRecorder&) = delete;
    RawRequestRecorder& operator=(const RawRequestRecorder&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    /// Each request's head (request line and header lines, up to the blank line) as received.
    std::vector<std::string> Heads() const {
        std::lock_guard lock(mutex);
        return heads;
    }

    /// The names of the header lines of `head`, in the order they were sent.
    static std::vector<std::string> HeaderNames(const std::string& head) {
        std::vector<std::string> names;
        std::size_t start = head.find("\r\n");
        // start sits on the line break before the next header. For "POST /q HTTP/1.1", "Zeta: 1",
        // "Alpha: 2" and a blank line, the first find skips the request line, two passes add Zeta
        // and Alpha, and the blank line ends the loop.
        while (start != std::string::npos && start + 2 < head.size()) {
            start += 2;
            const std::size_t end = head.find("\r\n", start);
            const std::string line =
                head.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (line.empty()) {
                break;
            }
            // A line without a colon is kept whole, because substr then runs to the end.
            names.push_back(line.substr(0, line.find(':')));
            start = end;
        }
        return names;
    }

private:
    void Serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            // Waiting in poll with a 5 ms limit, not in accept, lets the loop look at the stop
            // flag when nobody connects.
            if (::poll(&waiting, 1, 5) <= 0) {
                continue;
            }
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            Handle(connection);
            ::close(connection);
        }
    }

    void Handle(int connection) {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        // A request may arrive in pieces. Searching all the data gathered so far finds the blank
        // line even when it is split between two reads.
        while (headEnd == std::string::npos) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                return;
            }
            data.append(buffer, static_cast<std::size_t>(count));
            headEnd = data.find("\r\n\r\n");
        }
        const std::string head = data.substr(0, headEnd + 4);
        std::size_t contentLength = 0;
        // The name must be spelled exactly so; without it the body counts as empty. The 16 is the
        // length of "Content-Length: ", and stoul stops at the line break after the digits.
        if (auto at = head.find("Content-Length: "); at != std::string::npos) {
            contentLength = std::stoul(head.substr(at + 16));
        }
        // Reads the body although it is not kept, because closing a socket with unread data can
        // reset the connection and lose the reply. With headEnd 96 and a length of 20 it reads up
        // to 120 bytes.
        while (data.size() < headEnd + 4 + contentLength) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                break;
            }
            data.append(buffer, static_cast<std::size_t>(count));
        }
        {
            // Stored before the reply goes out, so a client that has its response will find its
            // head in the list.
            std::lock_guard lock(mutex);
            heads.push_back(head);
        }
        const std::string response =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    }

    std::string body;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    // Guards heads alone; body, listener and port are set before the thread starts and stay
    // unchanged while it runs.
    mutable std::mutex mutex;
    std::vector<std::string> heads;
};

/// A loopback port that nothing listens on, so connecting to it is refused.
inline int UnusedLoopbackPort() {
    // The socket is bound to learn a free port but does not listen, and closing it gives the port
    // back. Nothing reserves the port afterwards.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

} // namespace Engine::Http::Testing
