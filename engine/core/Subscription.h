#pragma once

#include <atomic>
#include <memory>

namespace Engine {

/// A scoped connection to an event, a frame hook or the log hub. While it lives the callback is
/// called; once it is reset or destroyed the callback is never called again, not even by a
/// dispatch that is already under way. Holders make it a member so that the subscription ends
/// with them.
class Subscription {
public:
    using Flag = std::shared_ptr<std::atomic<bool>>;

    Subscription() = default;
    explicit Subscription(Flag flag) : alive(std::move(flag)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : alive(std::move(other.alive)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            alive = std::move(other.alive);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Ends the subscription now.
    void Reset() {
        if (alive) {
            alive->store(false);
            alive.reset();
        }
    }
    /// Keeps the callback connected for as long as its source lives.
    void Release() { alive.reset(); }
    bool Connected() const { return alive && alive->load(); }

    static Flag MakeFlag() { return std::make_shared<std::atomic<bool>>(true); }

private:
    Flag alive;
};

} // namespace Engine
