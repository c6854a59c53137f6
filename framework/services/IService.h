#pragma once

namespace Tolv::Framework::Services {

/// A long-lived service held by a registry. The registry calls OnInit once on each service, in
/// registration order, after all are registered, and OnDestroy once at teardown, in reverse order.
class IService {
public:
    virtual ~IService() = default;
    virtual void OnInit() = 0;
    virtual void OnDestroy() = 0;
};

} // namespace Tolv::Framework::Services
