#pragma once
// Base of everything that lives in the scene (scene objects and their components): it carries the
// life token that handles watch, so code holding a handle can tell when its target is gone.

#include <memory>

namespace Engine {

/// Shared between one engine object and every handle to it; cleared when the object is destroyed,
/// even while its memory is still waiting to be freed at the end of the frame.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token(std::make_shared<LifeToken>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token->alive = false; }

    /// False once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

protected:
    void MarkDestroyed() { token->alive = false; }

private:
    std::shared_ptr<LifeToken> token;
};

} // namespace Engine
