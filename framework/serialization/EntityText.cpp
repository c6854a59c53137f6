#include "framework/serialization/EntityText.h"

#include "framework/serialization/ComponentRecords.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include "engine/math/Vector3.h"
#include "engine/records/FloatDigits.h"
#include "engine/records/PlainText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tolv::EntityUtilities {

using Engine::Ecs::ContextInfo;
using Engine::Ecs::Entity;
using Engine::Ecs::IComponent;

namespace {

// A value an entity's print program puts in place itself, read at a fixed distance from the
// start of its component.
enum class ValueKind : std::uint8_t { End, String, Float, Int, Int64, Bool };

// The longest text a value of a kind other than a string prints (a float that is not finite
// prints as a quoted text, which fits too).
constexpr std::size_t NUMBER_MOST = 32;
// The most bytes a text's byte prints as when escaped (\u001f).
constexpr std::size_t ESCAPED_MOST = 6;
// Constant text is copied in blocks of this many bytes, which may run past its end into room the
// next piece writes over.
constexpr std::size_t BLOCK = 16;

std::size_t Blocks(std::size_t size) {
    return (size + BLOCK - 1) / BLOCK * BLOCK;
}

// Copies `size` bytes of `from`, which is readable up to the next whole block, to `to`, which
// has room up to it.
void CopyBlocks(char* to, const char* from, std::size_t size) {
#if defined(__SSE2__)
    for (std::size_t i = 0; i < size; i += BLOCK) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
#else
    std::memcpy(to, from, size);
#endif
}

// How a component of one kind prints when each written field is a text, a float, an integer, a
// flag or a vector of three floats: the constant text before each such value (member names,
// braces, a text's opening quote) and where the value lies in the component; then the text after
// the last one. The bytes are those the field table prints.
struct FlatLayout {
    struct Value {
        std::string before;
        ValueKind kind;
        std::uint32_t offset;
    };
    std::vector<Value> values;
    std::string after;
};

// The flat layout of a component's record, or nothing when a written field is of another type or
// the field table prints the record otherwise (two fields of one member name, a name that is not
// UTF-8: the table's own print handles those).
std::optional<FlatLayout> LayoutOf(const ComponentRecord& record, const IComponent& component) {
    const auto* base = reinterpret_cast<const char*>(&component);
    // The component as its record type, which its field table's operations take.
    const void* fields = dynamic_cast<const void*>(&component);
    FlatLayout layout;
    std::string pending = "{";
    std::vector<std::string_view> names;
    for (const Engine::FieldAccessor& field : record.Fields().Fields()) {
        if (!field.IsWrittenToJson()) {
            continue;
        }
        if (std::find(names.begin(), names.end(), field.JsonName()) != names.end()) {
            return std::nullopt;
        }
        names.push_back(field.JsonName());
        std::string key;
        try {
            key = Engine::JsonPrintedKey(field.JsonName()).Text();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        pending += names.size() == 1 ? key.substr(1) : key;
        const std::ptrdiff_t at = reinterpret_cast<const char*>(field.Pointer(fields)) - base;
        if (at < 0) {
            return std::nullopt;
        }
        const auto offset = static_cast<std::uint32_t>(at);
        const auto add = [&](ValueKind kind, std::uint32_t place) {
            layout.values.push_back({std::move(pending), kind, place});
            pending.clear();
        };
        const std::type_info& type = field.Type();
        if (type == typeid(std::string)) {
            pending += '"';
            add(ValueKind::String, offset);
            pending += '"';
        } else if (type == typeid(float)) {
            add(ValueKind::Float, offset);
        } else if (type == typeid(int)) {
            add(ValueKind::Int, offset);
        } else if (type == typeid(std::int64_t)) {
            add(ValueKind::Int64, offset);
        } else if (type == typeid(bool)) {
            add(ValueKind::Bool, offset);
        } else if (type == typeid(Engine::Vector3)) {
            pending += R"({"x":)";
            add(ValueKind::Float,
                offset + static_cast<std::uint32_t>(offsetof(Engine::Vector3, x)));
            pending += R"(,"y":)";
            add(ValueKind::Float,
                offset + static_cast<std::uint32_t>(offsetof(Engine::Vector3, y)));
            pending += R"(,"z":)";
            add(ValueKind::Float,
                offset + static_cast<std::uint32_t>(offsetof(Engine::Vector3, z)));
            pending += '}';
        } else {
            return std::nullopt;
        }
    }
    pending += '}';
    layout.after = std::move(pending);
    return layout;
}

// The print of an entity's map whose listed components are all of a flat layout, for one set of
// them: constant text and values in turn, the constant texts of neighbouring components joined
// into one piece, so that an entity prints in one loop without a call per component or field.
class PrintProgram {
public:
    struct Step {
        // The constant text before the value, in `texts`.
        std::uint32_t text;
        std::uint32_t size;
        // The value's component among the entity's listed ones, and its place in it.
        std::uint32_t offset;
        std::uint16_t component;
        ValueKind kind;
    };

    // Adds the constant text and then a value (End: none, the print is done).
    void Add(std::string_view text, ValueKind kind, std::size_t component, std::uint32_t offset) {
        steps.push_back({static_cast<std::uint32_t>(texts.size()),
                         static_cast<std::uint32_t>(text.size()), offset,
                         static_cast<std::uint16_t>(component), kind});
        texts.append(text);
        most += Blocks(text.size()) + (kind == ValueKind::String ? BLOCK : NUMBER_MOST);
        if (kind == ValueKind::End) {
            texts.append(BLOCK, '\0');
        }
    }

    // The room the print of these components needs at most, whether Print prints them or the
    // field tables do (an escaped text is at most six times as long).
    std::size_t Most(const IComponent* const* components) const {
        std::size_t room = most;
        for (const Step& step : steps) {
            if (step.kind == ValueKind::String) {
                room += ESCAPED_MOST * At<std::string>(components, step).size();
            }
        }
        return room;
    }

    // Prints the map at `to` and returns its end, or null when a value needs more than its own
    // bytes (a text to escape, a float that is not finite): the field tables print that.
    char* Print(const IComponent* const* components, char* to) const {
        const char* text = texts.data();
        for (const Step& step : steps) {
            CopyBlocks(to, text + step.text, step.size);
            to += step.size;
            switch (step.kind) {
            case ValueKind::End:
                return to;
            case ValueKind::String: {
                const std::string& value = At<std::string>(components, step);
                if (!Engine::CopyPlainText(value, to)) {
                    return nullptr;
                }
                to += value.size();
                break;
            }
            case ValueKind::Float: {
                const float value = At<float>(components, step);
                if (!std::isfinite(value)) {
                    return nullptr;
                }
                // The quick printer settles most floats; the rest take the general search.
                char* end = Engine::ShortFloatText(value, to);
                to = end != nullptr ? end : Engine::FloatNumberText(value, to, to + NUMBER_MOST);
                break;
            }
            case ValueKind::Int:
                to = std::to_chars(to, to + NUMBER_MOST, At<int>(components, step)).ptr;
                break;
            case ValueKind::Int64:
                to = std::to_chars(to, to + NUMBER_MOST, At<std::int64_t>(components, step)).ptr;
                break;
            case ValueKind::Bool:
                if (At<bool>(components, step)) {
                    std::memcpy(to, "true", 4);
                    to += 4;
                } else {
                    std::memcpy(to, "false", 5);
                    to += 5;
                }
                break;
            }
        }
        return to;
    }

private:
    template <class T>
    static const T& At(const IComponent* const* components, const Step& step) {
        return *reinterpret_cast<const T*>(
            reinterpret_cast<const char*>(components[step.component]) + step.offset);
    }

    std::vector<Step> steps;
    std::string texts;
    std::size_t most = 0;
};

// What a list prints of one context's component kinds, worked out once for the whole list: the
// listed indices with their member names, and the record of each (looked up the first time an
// entity has that component, so an unregistered kind no entity holds is no error). An entity
// whose components are all of a flat layout prints through the program of its set of kinds.
class PrintedKinds {
public:
    PrintedKinds(const ContextInfo& contextInfo, const ComponentTypeList* componentTypes)
        : info(&contextInfo)
        , tableTypes(contextInfo.componentTypes.data())
        , tableNames(contextInfo.componentNames.data())
        , tableSize(contextInfo.componentTypes.size()) {
        if (componentTypes != nullptr) {
            listed = *componentTypes;
        }
        for (std::size_t i = 0; i < tableSize; ++i) {
            const std::type_index type = contextInfo.componentTypes[i].type;
            if (listed.empty() || std::find(listed.begin(), listed.end(), type) != listed.end()) {
                kinds.push_back({static_cast<int>(i),
                                 Engine::JsonPrintedKey(contextInfo.componentNames[i]),
                                 type,
                                 nullptr,
                                 Flatness::Unknown,
                                 {}});
            }
        }
    }

    const ContextInfo& Info() const { return *info; }

    // Whether these are the kinds a list of `componentTypes` prints of a context described by
    // `contextInfo`: the same kind tables (which live as long as the program) and the same list.
    bool Serves(const ContextInfo& contextInfo, const ComponentTypeList* componentTypes) const {
        if (contextInfo.componentTypes.data() != tableTypes ||
            contextInfo.componentNames.data() != tableNames ||
            contextInfo.componentTypes.size() != tableSize) {
            return false;
        }
        const bool all = componentTypes == nullptr || componentTypes->empty();
        if (all ? !listed.empty() : listed != *componentTypes) {
            return false;
        }
        return std::all_of(kinds.begin(), kinds.end(), [&](const Kind& kind) {
            return contextInfo.componentTypes[static_cast<std::size_t>(kind.index)].type ==
                   kind.type;
        });
    }
    // Prints for the entities of another context of the same kinds (see Serves).
    void Rebind(const ContextInfo& contextInfo) { info = &contextInfo; }

    // Prints the entity's map when it has a listed component; false (nothing printed) otherwise.
    bool Print(Engine::JsonWriter& writer, const Entity& entity) {
        found.resize(kinds.size());
        Gather(entity, found.data());
        return Print(writer, found.data());
    }

    // Prints the maps of a run of entities of this context. Their listed components are looked
    // up first for the whole run, in a loop that only loads, so that the memory of many
    // entities' component rows is fetched at once rather than one miss after another while
    // printing; the components themselves are fetched a few entities ahead of their printing.
    void PrintRun(Engine::JsonWriter& writer, std::span<const Entity* const> run) {
        const std::size_t count = kinds.size();
        found.resize(run.size() * count);
        constexpr std::size_t AHEAD = 8;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i + 2 * AHEAD < run.size()) {
                __builtin_prefetch(run[i + 2 * AHEAD]);
            }
            Gather(*run[i], found.data() + i * count);
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i + AHEAD < run.size()) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (const IComponent* ahead = found[(i + AHEAD) * count + k]) {
                        __builtin_prefetch(ahead);
                    }
                }
            }
            Print(writer, found.data() + i * count);
        }
    }

private:
    enum class Flatness : std::uint8_t { Unknown, Flat, Other };

    struct Kind {
        int index;
        // The component's name as the member name of its map, printed once for the list.
        Engine::JsonPrintedKey name;
        std::type_index type;
        const ComponentRecord* record;
        Flatness flatness;
        FlatLayout layout;
    };

    // The most kinds whose sets have programs, and the most programs a list keeps.
    static constexpr std::size_t MAX_PROGRAM_KINDS = 64;
    static constexpr std::size_t MAX_PROGRAMS = 16;

    void Gather(const Entity& entity, const IComponent** into) const {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            into[k] = entity.FindComponent(kinds[k].index);
        }
    }

    const ComponentRecord& RecordOf(Kind& kind) {
        if (kind.record == nullptr) {
            kind.record = &ComponentRecords::Require(*info, kind.index);
        }
        return *kind.record;
    }

    // The program of the set of kinds `mask`, made the first time it is met; null when a kind of
    // it has no flat layout or the list keeps as many programs as it may.
    const PrintProgram* ProgramFor(std::uint64_t mask, const IComponent* const* components) {
        if (mask == lastMask) {
            return lastProgram;
        }
        const PrintProgram* program = nullptr;
        const auto known = std::find_if(programs.begin(), programs.end(),
                                        [mask](const auto& entry) { return entry.first == mask; });
        if (known != programs.end()) {
            program = known->second.get();
        } else if (programs.size() < MAX_PROGRAMS) {
            auto made = MakeProgram(mask, components);
            program = made.get();
            programs.emplace_back(mask, std::move(made));
        }
        lastMask = mask;
        lastProgram = program;
        return program;
    }

    std::unique_ptr<PrintProgram> MakeProgram(std::uint64_t mask,
                                              const IComponent* const* components) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if ((mask >> k & 1U) == 0) {
                continue;
            }
            Kind& kind = kinds[k];
            if (kind.flatness == Flatness::Unknown) {
                std::optional<FlatLayout> layout = LayoutOf(RecordOf(kind), *components[k]);
                kind.flatness = layout ? Flatness::Flat : Flatness::Other;
                if (layout) {
                    kind.layout = std::move(*layout);
                }
            }
            if (kind.flatness != Flatness::Flat) {
                return nullptr;
            }
        }
        auto program = std::make_unique<PrintProgram>();
        std::string pending = "{";
        bool firstMember = true;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if ((mask >> k & 1U) == 0) {
                continue;
            }
            const Kind& kind = kinds[k];
            pending += kind.name.Text().substr(firstMember ? 1 : 0);
            firstMember = false;
            for (const FlatLayout::Value& value : kind.layout.values) {
                pending += value.before;
                program->Add(pending, value.kind, k, value.offset);
                pending.clear();
            }
            pending += kind.layout.after;
        }
        pending += '}';
        program->Add(pending, ValueKind::End, 0, 0);
        return program;
    }

    // One entity's map from its listed components (null where it has none), in kind order.
    bool Print(Engine::JsonWriter& writer, const IComponent* const* components) {
        if (kinds.size() <= MAX_PROGRAM_KINDS) {
            std::uint64_t mask = 0;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                mask |= static_cast<std::uint64_t>(components[k] != nullptr) << k;
            }
            if (mask == 0) {
                return false;
            }
            if (const PrintProgram* program = ProgramFor(mask, components)) {
                writer.Printed(program->Most(components), [&](char* from, char* /*last*/) {
                    if (char* end = program->Print(components, from)) {
                        return end;
                    }
                    // A text to escape or a float that is not finite: the field tables print
                    // the map aside, and it is copied into place.
                    scratch.clear();
                    {
                        Engine::JsonWriter each(scratch);
                        PrintEach(each, components);
                    }
                    std::memcpy(from, scratch.data(), scratch.size());
                    return from + scratch.size();
                });
                return true;
            }
        }
        return PrintEach(writer, components);
    }

    // The same map printed component by component through their records.
    bool PrintEach(Engine::JsonWriter& writer, const IComponent* const* components) {
        bool open = false;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const IComponent* component = components[k];
            if (component == nullptr) {
                continue;
            }
            Kind& kind = kinds[k];
            const ComponentRecord& record = RecordOf(kind);
            if (!open) {
                writer.BeginObject();
                open = true;
            }
            writer.Key(kind.name);
            record.WriteText(writer, *component);
        }
        if (open) {
            writer.EndObject();
        }
        return open;
    }

    const ContextInfo* info;
    // The kind tables and the list the kinds were chosen from.
    const Engine::Ecs::ComponentType* tableTypes;
    const std::string* tableNames;
    std::size_t tableSize;
    ComponentTypeList listed;
    std::vector<Kind> kinds;
    // The listed components of the entities being printed, `kinds.size()` to an entity.
    std::vector<const IComponent*> found;
    // The programs made so far, by set of kinds, and the one used last.
    std::vector<std::pair<std::uint64_t, std::unique_ptr<PrintProgram>>> programs;
    std::uint64_t lastMask = 0;
    const PrintProgram* lastProgram = nullptr;
    // The text of a map a program declined.
    std::string scratch;
};

// The printed kinds of the lists printed last on this thread, kept for the next prints of the
// same lists (a save prints the same few every time): choosing the kinds, naming them and making
// their programs is done once rather than at every save. One in use is out of the pool.
std::vector<std::unique_ptr<PrintedKinds>>& KeptKinds() {
    thread_local std::vector<std::unique_ptr<PrintedKinds>> kept;
    return kept;
}

std::unique_ptr<PrintedKinds> TakeKinds(const ContextInfo& info,
                                        const ComponentTypeList* componentTypes) {
    auto& kept = KeptKinds();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->Serves(info, componentTypes)) {
            std::unique_ptr<PrintedKinds> kinds = std::move(*it);
            kept.erase(it);
            kinds->Rebind(info);
            return kinds;
        }
    }
    return std::make_unique<PrintedKinds>(info, componentTypes);
}

void KeepKinds(std::unique_ptr<PrintedKinds> kinds) {
    constexpr std::size_t MOST = 16;
    auto& kept = KeptKinds();
    if (kept.size() == MOST) {
        kept.erase(kept.begin());
    }
    kept.push_back(std::move(kinds));
}

} // namespace

EntityListText::EntityListText(std::vector<Entity*> listed, const ComponentTypeList& componentTypes)
    : entities(std::move(listed))
    , types(&componentTypes) {
    const auto byCreation = [](const Entity* a, const Entity* b) {
        return a->creationIndex() < b->creationIndex();
    };
    // A group usually holds its entities in the order they were made.
    if (!std::is_sorted(entities.begin(), entities.end(), byCreation)) {
        std::sort(entities.begin(), entities.end(), byCreation);
    }
}

void EntityListText::WriteText(Engine::JsonWriter& writer) const {
    writer.BeginArray();
    // The entities of one list may come from several contexts (a caller's own vector): they are
    // printed in runs of one context, of at most RUN entities, so that the looked-up components
    // of a run stay in the nearest caches.
    constexpr std::size_t RUN = 256;
    std::unique_ptr<PrintedKinds> kinds;
    const std::span<const Entity* const> all(entities.data(), entities.size());
    for (std::size_t start = 0; start < all.size();) {
        const ContextInfo& info = all[start]->contextInfo();
        if (!kinds || &kinds->Info() != &info) {
            if (kinds) {
                KeepKinds(std::move(kinds));
            }
            kinds = TakeKinds(info, types);
        }
        std::size_t end = start + 1;
        while (end < all.size() && end - start < RUN && &all[end]->contextInfo() == &info) {
            ++end;
        }
        kinds->PrintRun(writer, all.subspan(start, end - start));
        start = end;
    }
    if (kinds) {
        KeepKinds(std::move(kinds));
    }
    writer.EndArray();
}

ComponentMapList EntityListText::ToMaps() const {
    return EntitySerializationExtensions::ToComponentMapList(
        std::span<Entity* const>(entities), types != nullptr ? *types : ComponentTypeList{});
}

void EntityMapText::WriteText(Engine::JsonWriter& writer) const {
    bool printed = false;
    if (entity != nullptr) {
        std::unique_ptr<PrintedKinds> kinds = TakeKinds(entity->contextInfo(), types);
        printed = kinds->Print(writer, *entity);
        KeepKinds(std::move(kinds));
    }
    if (!printed) {
        writer.BeginObject();
        writer.EndObject();
    }
}

ComponentMap EntityMapText::ToMap() const {
    if (entity == nullptr) {
        return {};
    }
    return EntitySerializationExtensions::ToComponentMap(
        *entity, types != nullptr ? *types : ComponentTypeList{});
}

} // namespace Tolv::EntityUtilities

void Engine::JsonCodec<Tolv::EntityUtilities::EntityListText>::Read(
    const Json&, Tolv::EntityUtilities::EntityListText&) {
    throw std::logic_error("An entity list is printed only; it is read back as component maps");
}

void Engine::JsonCodec<Tolv::EntityUtilities::EntityMapText>::Read(
    const Json&, Tolv::EntityUtilities::EntityMapText&) {
    throw std::logic_error("An entity's map is printed only; it is read back as a component map");
}
