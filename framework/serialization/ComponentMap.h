#pragma once

#include "engine/ecs/IComponent.h"
#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"
#include "framework/serialization/ComponentRecords.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Tolv::EntityUtilities {

/// One member of a component map: a shallow copy of an entity's component (as the map was
/// written from the entity), the JSON value it was read from, or the JSON text of that value
/// (as a saved record read straight from its text keeps it, checked but not yet parsed, so that
/// the component is read from the text itself). All have the same JSON form, the component's
/// public fields by name; a copy is printed straight from its field table. A value kept as text
/// shares the record's text with the other members read from it rather than holding a copy of
/// its own part.
class ComponentValue {
public:
    /// The value of the JSON text, which must be a whole, well-formed value (JsonCursor::Skip).
    static ComponentValue FromText(std::string_view text) {
        if (text == "null") {
            return {};
        }
        auto copy = std::make_shared<const std::string>(text);
        const std::string_view part = *copy;
        return FromText(std::move(copy), part);
    }
    /// The same for a part of a text the value shares (JsonCursor::Keep).
    static ComponentValue FromText(std::shared_ptr<const std::string> source,
                                   std::string_view part) {
        ComponentValue value;
        if (part != "null") {
            value.text = part;
            value.source = std::move(source);
        }
        return value;
    }

    /// JSON null: a member that reads as nothing.
    ComponentValue() = default;
    ComponentValue(Engine::Json value) : json(std::move(value)) {}
    /// A JSON value written in place, as for the document itself: {{"id", "u1"}} is an object.
    ComponentValue(Engine::Json::initializer_list_t value) : json(value) {}
    /// Takes a copy made with record.Clone (or any component of the record's type).
    ComponentValue(std::unique_ptr<Engine::Ecs::IComponent> copy, const ComponentRecord& record)
        : component(std::move(copy))
        , componentRecord(&record) {}

    ComponentValue(const ComponentValue& other)
        : json(other.json)
        , source(other.source)
        , text(other.text)
        , component(other.component ? other.componentRecord->Clone(*other.component) : nullptr)
        , componentRecord(other.componentRecord) {}
    ComponentValue& operator=(const ComponentValue& other) {
        if (this != &other) {
            ComponentValue copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // A value moved from is JSON null: its view goes with the text that holds it.
    ComponentValue(ComponentValue&& other) noexcept
        : json(std::move(other.json))
        , source(std::move(other.source))
        , text(std::exchange(other.text, {}))
        , component(std::move(other.component))
        , componentRecord(std::exchange(other.componentRecord, nullptr)) {}
    ComponentValue& operator=(ComponentValue&& other) noexcept {
        json = std::move(other.json);
        source = std::move(other.source);
        text = std::exchange(other.text, {});
        component = std::move(other.component);
        componentRecord = std::exchange(other.componentRecord, nullptr);
        return *this;
    }

    /// The copied component, or null when the value came from JSON.
    const Engine::Ecs::IComponent* Component() const { return component.get(); }
    const ComponentRecord* Record() const { return componentRecord; }
    /// The JSON value read (null for a copied component; see ToJson for its form); a value kept
    /// as text is parsed on the first call.
    const Engine::Json& JsonValue() const {
        if (!text.empty() && json.is_null()) {
            json = Engine::ParseJson(text);
        }
        return json;
    }
    /// The JSON text of a value kept as text, else empty.
    std::string_view Text() const { return text; }
    /// True for JSON null.
    bool IsNull() const { return component == nullptr && text.empty() && json.is_null(); }

    Engine::Json ToJson() const {
        return component ? componentRecord->WriteJson(*component) : JsonValue();
    }
    void WriteText(Engine::JsonWriter& writer) const {
        if (component) {
            componentRecord->WriteText(writer, *component);
        } else {
            Engine::WriteJsonText(writer, JsonValue());
        }
    }

    friend bool operator==(const ComponentValue& a, const ComponentValue& b) {
        return a.ToJson() == b.ToJson();
    }

private:
    mutable Engine::Json json;                 // parsed from `text` when first asked for
    std::shared_ptr<const std::string> source; // holds `text`
    std::string_view text;
    std::unique_ptr<Engine::Ecs::IComponent> component;
    const ComponentRecord* componentRecord = nullptr;
};

/// One entity in the save format: component name to the component's public fields, in ascending
/// component index. It converts to and from JSON as a plain object, so save records hold these
/// (or lists of them) as ordinary fields.
using ComponentMap = Engine::OrderedMap<std::string, ComponentValue>;

/// The component record types to write (typeid(PositionComponent), ...); empty for all.
using ComponentTypeList = std::vector<std::type_index>;

} // namespace Tolv::EntityUtilities

template <>
struct Engine::JsonCodec<Tolv::EntityUtilities::ComponentValue> {
    static Json Write(const Tolv::EntityUtilities::ComponentValue& value) { return value.ToJson(); }
    static void WriteText(JsonWriter& writer, const Tolv::EntityUtilities::ComponentValue& value) {
        value.WriteText(writer);
    }
    static void Read(const Json& json, Tolv::EntityUtilities::ComponentValue& value) {
        value = Tolv::EntityUtilities::ComponentValue(json);
    }
    static void ReadOwned(Json& json, Tolv::EntityUtilities::ComponentValue& value) {
        value = Tolv::EntityUtilities::ComponentValue(std::move(json));
    }
    // Keeps the value's text, checked, for the component to be read from.
    static bool ReadText(JsonCursor& cursor, Tolv::EntityUtilities::ComponentValue& value) {
        std::string_view text;
        if (!cursor.Skip(text)) {
            return false;
        }
        if (text == "null") {
            value = {};
            return true;
        }
        std::shared_ptr<const std::string> source = cursor.Keep(text);
        value = Tolv::EntityUtilities::ComponentValue::FromText(std::move(source), text);
        return true;
    }
};

// Entities in the save format, in ascending creation index.
#include "framework/serialization/ComponentMapList.h" // IWYU pragma: export
