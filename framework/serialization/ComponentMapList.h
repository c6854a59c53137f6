#pragma once
// Included at the end of ComponentMap.h, so that every user of the save format's maps has both.

#include "engine/records/Json.h"
#include "framework/serialization/ComponentMap.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tolv::EntityUtilities {

/// Entities in the save format, in ascending creation index: a list of component maps.
///
/// A list read straight from a record's text keeps that text instead, checked as a list of maps
/// (each an object or null) but not taken apart, sharing one copy of the record's text with the
/// other values read from it: SavedEntityReader builds the entities from it in one pass, with no
/// map per entity. The maps are made from the text the first time they are asked for (with the
/// same values a list of maps read from the text holds); changing the list turns it into its maps
/// for good.
class ComponentMapList {
public:
    using Maps = std::vector<ComponentMap>;
    using value_type = ComponentMap;
    using size_type = std::size_t;
    using iterator = Maps::iterator;
    using const_iterator = Maps::const_iterator;

    ComponentMapList() = default;
    ComponentMapList(Maps list) : maps(std::move(list)) {}
    ComponentMapList(std::initializer_list<ComponentMap> list) : maps(list) {}

    ComponentMapList(const ComponentMapList&) = default;
    ComponentMapList& operator=(const ComponentMapList&) = default;
    // A list moved from is empty: its view goes with the text that holds it.
    ComponentMapList(ComponentMapList&& other) noexcept { *this = std::move(other); }
    ComponentMapList& operator=(ComponentMapList&& other) noexcept {
        maps = std::move(other.maps);
        other.maps.clear();
        source = std::move(other.source);
        text = std::exchange(other.text, {});
        count = std::exchange(other.count, 0);
        made = std::exchange(other.made, false);
        return *this;
    }

    /// Whether the list is kept as its text.
    bool IsText() const { return !text.empty(); }
    /// The checked text of a list kept as text ("[...]"), else empty.
    std::string_view Text() const { return text; }
    /// The text the list's text is part of, for values that keep parts of it.
    const std::shared_ptr<const std::string>& Source() const { return source; }

    size_type size() const { return IsText() ? count : maps.size(); }
    bool empty() const { return size() == 0; }

    /// The maps (made from the text the first time).
    const Maps& Get() const {
        if (IsText() && !made) {
            MakeMaps();
        }
        return maps;
    }
    /// The maps to change: a list kept as text gives its text up.
    Maps& Get() {
        if (IsText()) {
            GiveUpText();
        }
        return maps;
    }

    const_iterator begin() const { return Get().begin(); }
    const_iterator end() const { return Get().end(); }
    iterator begin() { return Get().begin(); }
    iterator end() { return Get().end(); }
    const ComponentMap& operator[](size_type i) const { return Get()[i]; }
    ComponentMap& operator[](size_type i) { return Get()[i]; }
    const ComponentMap& front() const { return Get().front(); }
    const ComponentMap& back() const { return Get().back(); }
    void reserve(size_type n) { Get().reserve(n); }
    void push_back(ComponentMap map) { Get().push_back(std::move(map)); }
    template <class... Args>
    ComponentMap& emplace_back(Args&&... args) {
        return Get().emplace_back(std::forward<Args>(args)...);
    }
    void clear() { *this = ComponentMapList(); }

    friend bool operator==(const ComponentMapList& a, const ComponentMapList& b) {
        return a.Get() == b.Get();
    }

    /// Reads the list at the cursor as its checked text (null: an empty list of maps); false,
    /// with the list empty, where a list of maps read from the text would be declined.
    bool ReadText(Engine::JsonCursor& cursor);

    /// The map at a cursor over a checked list's text (at one of its elements), which it steps
    /// over: the map a list of maps read from the text holds there, its values parts of `source`.
    static ComponentMap ReadMap(Engine::JsonCursor& cursor,
                                const std::shared_ptr<const std::string>& source);

    /// Walks a list kept as its checked text element by element: `step(cursor, i)` at the i-th
    /// element, which the step steps over. Text that no longer reads as a list throws
    /// std::logic_error.
    template <class Step>
    void ForEachElement(Step&& step) const {
        Engine::JsonCursor cursor(text);
        bool done = false;
        Checked(cursor.BeginArray(done));
        for (std::size_t i = 0; !done; ++i) {
            step(cursor, i);
            Checked(cursor.NextElement(done));
        }
    }

private:
    // A step over text that was checked before: it cannot fail unless the text changed.
    static void Checked(bool step);
    void MakeMaps() const;
    void GiveUpText();

    mutable Maps maps; // of a list kept as text: made from it when first asked for
    std::shared_ptr<const std::string> source;
    std::string_view text;
    std::size_t count = 0;     // the maps in the text
    mutable bool made = false; // whether `maps` were made from the text
};

} // namespace Tolv::EntityUtilities

template <>
struct Engine::JsonCodec<Tolv::EntityUtilities::ComponentMapList> {
    using List = Tolv::EntityUtilities::ComponentMapList;
    static Json Write(const List& list) { return ToJson(list.Get()); }
    static void WriteText(JsonWriter& writer, const List& list) {
        WriteJsonText(writer, list.Get());
    }
    static void Read(const Json& json, List& list) {
        List::Maps maps;
        FromJson(json, maps);
        list = std::move(maps);
    }
    static void ReadOwned(Json& json, List& list) {
        List::Maps maps;
        FromJsonOwned(std::move(json), maps);
        list = std::move(maps);
    }
    static bool ReadText(JsonCursor& cursor, List& list) { return list.ReadText(cursor); }
};
