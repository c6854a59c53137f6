#pragma once
// The kinds of systems a group of systems runs. A system implements any mix of the four step
// interfaces; reactive systems are execute systems that can also be switched off and cleared.

namespace Engine::Ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

class IReactiveSystem : public IExecuteSystem {
public:
    // Starts recording again (systems record from their construction on).
    virtual void Activate() = 0;
    // Stops recording and forgets what was recorded.
    virtual void Deactivate() = 0;
    // Forgets what was recorded.
    virtual void Clear() = 0;
};

} // namespace Engine::Ecs
