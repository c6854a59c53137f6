/*
 * Turns the current network reachability into a short text. The value comes from a process-wide
 * provider when one is set, otherwise from a look at the kernel's routing table. GetConnectivity
 * asks anew on each call and caches nothing.
 */
#include "framework/connectivity/ConnectivityUtils.h"

#include <fstream>
#include <sstream>

namespace Tolv::Framework::Utils {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
ConnectivityUtils::ReachabilityProvider& Provider() {
    static ConnectivityUtils::ReachabilityProvider provider;
    return provider;
}

} // namespace

std::string ConnectivityUtils::GetConnectivity() {
    const auto& provider = Provider();
    switch (provider ? provider() : DefaultReachability()) {
    case NetworkReachability::NotReachable:
        return "Offline";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "Network";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "Wifi";
    }
    // Reached when a provider returns a value outside the three enumerators.
    return "unknown";
}

void ConnectivityUtils::SetReachabilityProvider(ReachabilityProvider provider) {
    Provider() = std::move(provider);
}

NetworkReachability ConnectivityUtils::DefaultReachability() {
    // A default route (destination 00000000) in the kernel's routing table means some network
    // leads outside; a desktop has no carrier network to tell apart.
    std::ifstream routes("/proc/net/route");
    // If the file cannot be opened, these reads fail and the result is NotReachable.
    std::string line;
    std::getline(routes, line); // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interfaceName, destination;
        if (fields >> interfaceName >> destination && destination == "00000000" &&
            interfaceName != "lo") {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

} // namespace Tolv::Framework::Utils
