/*
 * Builds a four-component ECS context for serialization tests: two plain numbers, a record without
 * fields, a label that is split after reading, and a vector. The lookup's constants, names and
 * types share one index order, which the context passes to its base with the component count. The
 * constructor also registers the record types, so a TestContext has to exist before code relies on
 * that registration.
 */
#pragma once

#include "engine/ecs/Context.h"
#include "engine/ecs/Entity.h"
#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "framework/serialization/ComponentRecords.h"

#include <optional>
#include <string>
#include <vector>

// A small context shaped like the generated ones: a lookup with index constants, names and record
// types in index order, record types with field tables.
namespace SerializationTest {

struct AmountComponent final : Engine::Ecs::IComponent {
    int value{};
    float ratio{};
    TOLV_FIELDS(AmountComponent, TOLV_FIELD(value), TOLV_FIELD(ratio))
};

struct HiddenComponent final : Engine::Ecs::IComponent {
    TOLV_FIELDS(HiddenComponent)
};

// Read from "tags", then split into tagList, as configuration records do.
struct LabelComponent final : Engine::Ecs::IComponent {
    std::optional<std::string> text{};
    std::string tags{};
    std::vector<std::string> tagList{};

    // The extra comma lets the loop close the last piece like the others, so "a,,b" gives {"a",
    // "b"}: empty pieces are dropped and spaces are kept. Clearing first stops a second read from
    // adding to the old list.
    void OnAfterRead() {
        tagList.clear();
        std::string piece;
        for (char c : tags + ",") {
            if (c == ',') {
                if (!piece.empty()) {
                    tagList.push_back(piece);
                }
                piece.clear();
            } else {
                piece += c;
            }
        }
    }

    TOLV_FIELDS(LabelComponent, TOLV_FIELD(text), TOLV_FIELD_JSON_ONLY(tags),
                TOLV_FIELD_DERIVED(tagList))
};

struct PlaceComponent final : Engine::Ecs::IComponent {
    Engine::Vector3 value{};
    TOLV_FIELDS(PlaceComponent, TOLV_FIELD(value))
};

struct TestComponentsLookup {
    static constexpr int Amount = 0;
    static constexpr int Hidden = 1;
    static constexpr int Label = 2;
    static constexpr int Place = 3;
    static constexpr int TotalComponents = 4;

    static inline const std::vector<std::string> componentNames = {"Amount", "Hidden", "Label",
                                                                   "Place"};
    // Entry i has to describe the component whose constant is i: Label is 2, so LabelComponent
    // comes third. A new component also needs a name, a higher TotalComponents and a place in the
    // RegisterAll call.
    static inline const std::vector<Engine::Ecs::ComponentType> componentTypes = {
        Engine::Ecs::ComponentType::Of<AmountComponent>("AmountComponent"),
        Engine::Ecs::ComponentType::Of<HiddenComponent>("HiddenComponent"),
        Engine::Ecs::ComponentType::Of<LabelComponent>("LabelComponent"),
        Engine::Ecs::ComponentType::Of<PlaceComponent>("PlaceComponent"),
    };
};

class TestEntity final : public Engine::Ecs::Entity {};

class TestContext final : public Engine::Ecs::Context<TestEntity> {
public:
    TestContext()
        : Context(TestComponentsLookup::TotalComponents, 0,
                  Engine::Ecs::ContextInfo{"Test", TestComponentsLookup::componentNames,
                                           TestComponentsLookup::componentTypes}) {
        Tolv::EntityUtilities::ComponentRecords::RegisterAll<AmountComponent, HiddenComponent,
                                                             LabelComponent, PlaceComponent>();
    }

    template <class T>
    T& Add(TestEntity& entity, int index) {
        // The assignment puts all members at their defaults before the component is attached,
        // whatever CreateComponent returned. T must be the type that belongs to index; callers
        // fill in values through the returned reference.
        auto* component = entity.CreateComponent<T>(index);
        *component = T{};
        entity.AddComponent(index, component);
        return *component;
    }
};

} // namespace SerializationTest
