#pragma once
// The device's current kind of internet connection as a short text, for analytics payloads.

#include <functional>
#include <string>

namespace Tolv::Framework::Utils {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class ConnectivityUtils {
public:
    using ReachabilityProvider = std::function<NetworkReachability()>;

    ConnectivityUtils() = delete;

    // "Offline", "Network" (carrier data), "Wifi" (local-area network) or "unknown".
    static std::string GetConnectivity();

    // Replaces where the reachability comes from (tests, platform layers); an empty provider
    // restores the default, which reports a local-area network while the system has a default
    // network route and "not reachable" otherwise. The provider is process-wide: setting an empty
    // one is its reset, which test fixtures that set one call in TearDown.
    static void SetReachabilityProvider(ReachabilityProvider provider);
    static NetworkReachability DefaultReachability();
};

} // namespace Tolv::Framework::Utils
