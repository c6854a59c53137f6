#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/BackendSdk.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Backend {

/// The analytics back-end's readiness. Construction starts the back-end's dependency check,
/// which answers on a worker thread; there the service becomes ready and calls its ready
/// handlers. A handler subscribed after readiness is called at once on the caller's thread.
/// One lock guards the ready flag and the handler list, so every handler runs exactly once
/// however the subscription and the answer interleave; unsubscribing waits for a call under
/// way. The worker is joined before the service goes.
class FirebaseService final : public IService {
public:
    using ReadyHandler = std::function<void(FirebaseService& sender)>;
    using HandlerId = std::uint64_t;

    FirebaseService();
    ~FirebaseService() override;
    FirebaseService(const FirebaseService&) = delete;
    FirebaseService& operator=(const FirebaseService&) = delete;

    void OnInit() override {}
    void OnDestroy() override {}

    /// Adds a ready handler (called at once when ready already); its id for RemoveOnReady.
    HandlerId OnReady(ReadyHandler handler);
    void RemoveOnReady(HandlerId id);

    bool IsReady() const;
    /// The back-end's default app once ready, empty before.
    std::string App() const;

private:
    void OnDependenciesChecked(Engine::Platform::DependencyStatus status);

    mutable std::recursive_mutex mutex;
    std::vector<std::pair<HandlerId, ReadyHandler>> onReady;
    HandlerId nextId = 1;
    bool isReady = false;
    std::string app;
    // Last: the worker goes (is joined) first, while everything it uses is still there.
    std::jthread worker;
};

} // namespace Tolv::Framework::Services::Backend
