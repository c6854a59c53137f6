#pragma once
// The map editor's own registry, apart from the game's: the player-preferences store, the main
// loop and the asset service, registered and initialised in that order.

#include <memory>

#include "framework/services/ServiceLocator.h"

namespace Tolv::Framework::Services::Persistence {
class IPersistenceService;
}
namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}

namespace Tolv::MapEditor {

class IAssetService;

class MapEditorServices {
public:
    MapEditorServices() = delete;

    /// A new locator with the three services, initialised. Calling it again replaces the locator.
    static void Initialize();
    /// Destroys the services and forgets the locator (tests and the program's end).
    static void Destroy();
    static bool IsInitialized();

    static Framework::Services::Persistence::IPersistenceService& Persistence();
    static Framework::Services::MainLoop::IMainLoopService& MainLoop();
    static IAssetService& Asset();

    /// The service registered under T (MissingServiceError when none is, or before Initialize).
    template <class T>
    static T* GetService() {
        if (!locator) {
            throw Framework::Services::MissingServiceError(
                "The map editor's services are not set up");
        }
        return locator->GetService<T>();
    }

private:
    static std::unique_ptr<Framework::Services::ServiceLocator> locator;
};

} // namespace Tolv::MapEditor
