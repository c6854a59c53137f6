#pragma once

namespace Tolv::MapEditor {

/// One of the editor's controllers: run every frame by the hub, destroyed with it (each
/// unsubscribes every message it subscribed to).
class IController {
public:
    virtual ~IController() = default;
    virtual void Execute() = 0;
    virtual void Destroy() = 0;
};

} // namespace Tolv::MapEditor
