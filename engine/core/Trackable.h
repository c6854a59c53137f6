#pragma once

#include <memory>

namespace Engine {

/// Base for objects that hand out callbacks bound to themselves. A Delegate bound to a
/// Trackable notices when the object is gone and is skipped from then on, so an object that
/// forgets to unsubscribe is never called after its destruction.
class Trackable {
public:
    Trackable() : lifeToken(std::make_shared<char>()) {}
    // A copy is a different object with a life of its own.
    Trackable(const Trackable&) : lifeToken(std::make_shared<char>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() = default;

    std::weak_ptr<const void> LifeToken() const { return lifeToken; }

private:
    std::shared_ptr<char> lifeToken;
};

} // namespace Engine
