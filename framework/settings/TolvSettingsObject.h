#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Tolv::Framework::Core {

/// Base of the settings assets: objects whose fields are stored in a JSON asset of the
/// resources and loaded once by a fixed name (see Engine::SettingsAssets).
class TolvSettingsObject {
public:
    TolvSettingsObject() = default;
    virtual ~TolvSettingsObject() = default;

    virtual std::string VisibleName() const = 0;
    /// The "Priority" stored in the asset, 0 when the asset sets none.
    virtual int Priority() const { return priority; }
    /// Overwrites the fields named in the JSON text with its values and leaves the others. Text
    /// that is not a JSON object is reported through Dbg and changes nothing.
    virtual void FillFields(std::string_view json);

    /// Fills the fields from an asset already read.
    void FillFromAsset(const nlohmann::json& asset);

protected:
    /// Reads the members this class declares; derived classes call the base first.
    virtual void ReadFields(const nlohmann::json& asset);

    /// Sets `field` from the text member `name` of the asset when it is there.
    static void ReadText(const nlohmann::json& asset, std::string_view name, std::string& field);

private:
    int priority = 0;
};

} // namespace Tolv::Framework::Core
