/*
 * Turns the one answer of the dependency check into calls to the waiting handlers. The answer and
 * each subscription take the same lock, and whichever comes second makes the call.
 */
#include "app/backend/FirebaseService.h"

#include "app/backend/WorkerSafeLog.h"

namespace Tolv::Framework::Services::Backend {

using Engine::Platform::BackendSdk;
using Engine::Platform::DependencyStatus;

FirebaseService::FirebaseService() {
    worker = BackendSdk::Instance().CheckAndFixDependencies(
        [this](DependencyStatus status) { OnDependenciesChecked(status); });
}

FirebaseService::~FirebaseService() {
    if (worker.joinable()) {
        worker.request_stop();
        worker.join();
    }
}

void FirebaseService::OnDependenciesChecked(DependencyStatus status) {
    // On failure isReady stays false and the waiting handlers stay in the list uncalled.
    if (status != DependencyStatus::Available) {
        WorkerSafeLog::Error(
            "[FirebaseService]",
            std::string("Could not resolve all analytics back-end dependencies: ") +
                Engine::Platform::DependencyStatusName(status));
        return;
    }
    // The lock is held while the handlers run: a handler removed meanwhile waits for its call to
    // end, and one added meanwhile sees the flag and is called by its own subscription.
    std::lock_guard lock(mutex);
    // Set before the handlers run so that they can read App(); the recursive mutex lets them do so
    // on this thread.
    app = BackendSdk::Instance().DefaultAppName();
    WorkerSafeLog::Info("[FirebaseService]", "Analytics back-end is ready to use");
    isReady = true;
    // Moved out so that a handler calling RemoveOnReady does not change the list being walked.
    // Such a removal no longer stops a later handler of this batch.
    auto handlers = std::move(onReady);
    onReady.clear();
    for (auto& [id, handler] : handlers) {
        handler(*this);
    }
}

FirebaseService::HandlerId FirebaseService::OnReady(ReadyHandler handler) {
    std::unique_lock lock(mutex);
    const HandlerId id = nextId++;
    if (!isReady) {
        onReady.emplace_back(id, std::move(handler));
        return id;
    }
    // Released first so that a slow handler does not block other threads.
    lock.unlock();
    handler(*this);
    return id;
}

void FirebaseService::RemoveOnReady(HandlerId id) {
    std::lock_guard lock(mutex);
    std::erase_if(onReady, [id](const auto& entry) { return entry.first == id; });
}

bool FirebaseService::IsReady() const {
    std::lock_guard lock(mutex);
    return isReady;
}

std::string FirebaseService::App() const {
    std::lock_guard lock(mutex);
    return app;
}

} // namespace Tolv::Framework::Services::Backend
