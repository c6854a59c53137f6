#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/settings/SettingsInstance.h"
#include "framework/settings/TolvSettingsObject.h"

namespace Tolv::Framework::Services::Analytics::ABTest {

/// A variant of the test and its weight among the variants.
struct VariantData {
    std::string key;
    float percentage = 0;
};

/// The local A/B test configuration ("TolvABTestSettings"): an empty test id means no test.
class ABTestSettings : public Core::TolvSettingsObject,
                       public Core::SingleSettingsAsset<ABTestSettings> {
public:
    static constexpr std::string_view path = "TolvABTestSettings";

    std::string VisibleName() const override { return "AB Test"; }

    std::string testId;
    std::vector<VariantData> variants;
    /// The share of new installs, 0 to 100, that enter the test.
    float testPercentage = 0;
    bool forceCohort = false;
    std::string forceCohortVariantKey;

protected:
    void ReadFields(const nlohmann::json& asset) override;
};

} // namespace Tolv::Framework::Services::Analytics::ABTest
