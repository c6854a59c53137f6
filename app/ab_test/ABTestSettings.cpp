/*
 * Fills the A/B test settings from their JSON asset, taking the percentage, the force flag and the
 * variants only when the value has the expected JSON type; otherwise the field keeps what it had.
 */
#include "app/ab_test/ABTestSettings.h"

#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Services::Analytics::ABTest {

void ABTestSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    ReadText(asset, "test_id", testId);
    ReadText(asset, "force_cohort_variant_key", forceCohortVariantKey);
    if (auto it = asset.find("test_percentage"); it != asset.end() && it->is_number()) {
        testPercentage = it->get<float>();
    }
    if (auto it = asset.find("force_cohort"); it != asset.end() && it->is_boolean()) {
        forceCohort = it->get<bool>();
    }
    if (auto it = asset.find("variants"); it != asset.end() && it->is_array()) {
        // Cleared only once an array is found, so the asset's list replaces the old one instead of
        // adding to it.
        variants.clear();
        for (const auto& entry : *it) {
            // The presence test must come before the indexing, because a const JSON object may not
            // be indexed with an absent key.
            if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
                Utils::Dbg::LogError("An A/B test variant without a key is left out");
                continue;
            }
            VariantData variant;
            variant.key = entry["key"].get<std::string>();
            // A variant without a numeric percentage is still kept, with weight 0.
            if (entry.contains("percentage") && entry["percentage"].is_number()) {
                variant.percentage = entry["percentage"].get<float>();
            }
            variants.push_back(std::move(variant));
        }
    }
}

} // namespace Tolv::Framework::Services::Analytics::ABTest
