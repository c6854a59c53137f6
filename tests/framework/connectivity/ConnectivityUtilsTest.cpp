/*
 * Installs stub reachability providers and checks the text ConnectivityUtils gives for each value,
 * including one outside the named ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/connectivity/ConnectivityUtils.h"

using namespace Tolv::Framework::Utils;

TEST(ConnectivityUtils, FourTexts) {
    const std::pair<int, const char*> cases[] = {
        {0, "Offline"}, {1, "Network"}, {2, "Wifi"}, {7, "unknown"}};
    for (const auto& [reachability, text] : cases) {
        ConnectivityUtils::SetReachabilityProvider(
            [value = reachability] { return static_cast<NetworkReachability>(value); });
        EXPECT_EQ(ConnectivityUtils::GetConnectivity(), text);
    }
    // Null removes the last stub, so the answer now depends on the machine running the test and
    // either text is accepted.
    ConnectivityUtils::SetReachabilityProvider(nullptr);
    const std::string real = ConnectivityUtils::GetConnectivity();
    EXPECT_TRUE(real == "Offline" || real == "Wifi") << real;
}
