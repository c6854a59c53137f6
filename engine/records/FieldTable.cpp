/*
 * Reads, writes and copies records of any type through a table of field accessors, with the record
 * itself passed as an untyped pointer. The descriptor's constructor works out once which member
 * names clash and prints the names ahead of time. The document paths go through a Json value; the
 * text paths work straight on a cursor or writer and use the printed names. Reading text gives up
 * with false where it cannot match what the document path would do, while writing text falls back
 * to a document by itself.
 */
#include "engine/records/FieldTable.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

void FieldAccessor::ReadJson(void* record, const Json& value) const {
    // A field type may lack JSON operations. That raises a logic_error, which ReadFields does not
    // catch, so it is kept apart from errors in the input.
    if (!operations->readJson) {
        throw std::logic_error("field " + std::string(name) + " has no JSON form");
    }
    operations->readJson(record, value);
}

Json FieldAccessor::WriteJson(const void* record) const {
    if (!operations->writeJson) {
        throw std::logic_error("field " + std::string(name) + " has no JSON form");
    }
    return operations->writeJson(record);
}

void FieldAccessor::ReadJsonOwned(void* record, Json& value) const {
    if (!operations->readJsonOwned) {
        throw std::logic_error("field " + std::string(name) + " has no JSON form");
    }
    operations->readJsonOwned(record, value);
}

void FieldAccessor::ThrowWithoutJson() const {
    throw std::logic_error("field " + std::string(name) + " has no JSON form");
}

RecordDescriptor::RecordDescriptor(std::string_view recordName,
                                   std::initializer_list<FieldAccessor> recordFields,
                                   AfterReadHook hook)
    : name(recordName)
    , fields(recordFields)
    , afterRead(hook) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (fields[i].JsonName() != fields[j].JsonName()) {
                continue;
            }
            // A clash counts only between two fields that are both written, or both read. A field
            // that is only read may share its name with one that is only written, and neither flag
            // is set.
            sharedJsonNames |= fields[i].IsWrittenToJson() && fields[j].IsWrittenToJson();
            sharedReadNames |= fields[i].IsReadFromJson() && fields[j].IsReadFromJson();
        }
    }
    try {
        printedKeys.reserve(fields.size());
        for (const auto& field : fields) {
            printedKeys.emplace_back(field.JsonName());
        }
    } catch (const std::exception&) {
        // An empty list no longer matches the number of fields, and that mismatch is what turns
        // the printed-name shortcuts off in the rest of the class.
        printedKeys.clear();
    }
    firstWritten = 0;
    while (firstWritten < fields.size() && !fields[firstWritten].IsWrittenToJson()) {
        ++firstWritten;
    }
    if (!sharedJsonNames && printedKeys.size() == fields.size()) {
        // The opening holds the brace and the first written member's name, whose printed text
        // loses its first character because no member comes before it. With nothing to write, the
        // opening is the complete object "{}".
        printedOpening = firstWritten < fields.size()
                             ? "{" + std::string(printedKeys[firstWritten].Text().substr(1))
                             : std::string("{}");
    }
}

// The result points into the descriptor's own table and is null when no name matches.
const FieldAccessor* RecordDescriptor::Find(std::string_view fieldName) const {
    for (const auto& field : fields) {
        if (field.Name() == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

// Takes the first match in table order, whether or not that field is read or written.
const FieldAccessor* RecordDescriptor::FindByJsonName(std::string_view fieldJsonName) const {
    for (const auto& field : fields) {
        if (field.JsonName() == fieldJsonName) {
            return &field;
        }
    }
    return nullptr;
}

namespace {

// Reads every Read field of `fields` found in the object, then the after-read hook; from a
// document given up (`JsonRef` is Json) each field may move its member out.
template <class JsonRef>
void ReadFields(const RecordDescriptor& descriptor, void* record, JsonRef& json) {
    // Null leaves the record untouched and skips the hook too.
    if (json.is_null()) {
        return;
    }
    if (!json.is_object()) {
        Detail::ThrowWrongKind(json, "an object");
    }
    for (const auto& field : descriptor.Fields()) {
        if (!field.IsReadFromJson()) {
            continue;
        }
        const auto member = json.find(std::string(field.JsonName()));
        // A missing member keeps the value the record already had, so defaults survive; members
        // that no field claims are never looked at.
        if (member == json.end()) {
            continue;
        }
        try {
            if constexpr (std::is_const_v<JsonRef>) {
                field.ReadJson(record, *member);
            } else {
                field.ReadJsonOwned(record, *member);
            }
        } catch (const JsonReadError& error) {
            // Adds the member's name to the error on its way out. Fields read before the failure
            // stay changed, and the hook does not run.
            throw error.Within(field.JsonName());
        }
    }
    descriptor.RunAfterRead(record);
}

} // namespace

void RecordDescriptor::ReadJson(void* record, const Json& json) const {
    ReadFields(*this, record, json);
}

void RecordDescriptor::ReadJsonOwned(void* record, Json& json) const {
    // Two fields reading one member must both find it intact. Moving it out for the first would
    // leave the second an emptied value, so the document is read as const here.
    if (sharedReadNames) {
        ReadFields(*this, record, std::as_const(json));
        return;
    }
    ReadFields(*this, record, json);
}

// False means this path could not read the text. Some fields may already have been overwritten by
// then, and the after-read hook has not run.
bool RecordDescriptor::ReadText(void* record, JsonCursor& cursor) const {
    constexpr std::size_t MAX_FIELDS = 64; // one bit each for the members seen
    if (sharedReadNames || fields.size() > MAX_FIELDS) {
        return false;
    }
    if (cursor.Peek() == 'n') {
        // null leaves the record as it is, after-read hook and all, as a document's null does.
        return Detail::ReadTextNull(cursor, [] {});
    }
    bool done = false;
    if (!cursor.BeginObject(done)) {
        return false;
    }
    std::uint64_t seen = 0;
    std::string_view key; // used before the next member's name replaces it
    // The members of a text the writer printed come in field order: the read field after the
    // last one read is looked for first, by its printed name.
    const bool printed = printedKeys.size() == fields.size();
    // Finds the next field that is read, starting at the given index. With a, b and c where b is
    // only written, the guess after a goes straight to c.
    const auto nextRead = [this](std::size_t from) {
        while (from < fields.size() && !fields[from].IsReadFromJson()) {
            ++from;
        }
        return from;
    };
    std::size_t expected = nextRead(0);
    while (!done) {
        std::size_t i = 0;
        // A miss here must leave the cursor in place, because Key then reads the same name. The
        // search by name starts from the first field, so members in any order are still found.
        if (printed && expected < fields.size() &&
            cursor.PrintedKey(printedKeys[expected].Text().substr(1))) {
            i = expected;
        } else {
            if (!cursor.Key(key)) {
                return false;
            }
            while (i < fields.size() &&
                   !(fields[i].IsReadFromJson() && fields[i].JsonName() == key)) {
                ++i;
            }
        }
        // An unknown member leaves the guess as it was, so an extra member in the middle does not
        // lose the place.
        if (i < fields.size()) {
            expected = nextRead(i + 1);
        }
        if (i == fields.size()) {
            if (!cursor.Skip()) {
                return false;
            }
        } else {
            // The bit for field i marks it as read; the limit on the number of fields keeps this
            // shift below 64.
            const std::uint64_t bit = std::uint64_t{1} << i;
            if ((seen & bit) != 0 || !fields[i].ReadText(record, cursor)) {
                return false; // a document keeps the last of a repeated member only
            }
            seen |= bit;
        }
        if (!cursor.NextMember(done)) {
            return false;
        }
    }
    RunAfterRead(record);
    return true;
}

Json RecordDescriptor::WriteJson(const void* record) const {
    Json json = Json::object();
    for (const auto& field : fields) {
        if (field.IsWrittenToJson()) {
            // When two written fields share a name, the later one replaces the earlier.
            json[std::string(field.JsonName())] = field.WriteJson(record);
        }
    }
    return json;
}

void RecordDescriptor::WriteText(const void* record, JsonWriter& writer) const {
    // Writing straight to text would print a shared name twice, so such a record goes through a
    // document, where one value per name remains.
    if (sharedJsonNames) {
        Detail::WriteDocument(writer, WriteJson(record));
        return;
    }
    if (!printedOpening.empty()) {
        writer.PrintedOpening(printedOpening, OpeningOpens());
        WriteTextAfterOpening(record, writer);
        return;
    }
    // A member name that is not UTF-8: Key reports it when the field is written.
    writer.BeginObject();
    for (const auto& field : fields) {
        if (field.IsWrittenToJson()) {
            writer.Key(field.JsonName());
            field.WriteText(record, writer);
        }
    }
    writer.EndObject();
}

// Expects the opening to have been written already, first member's name included, so it starts
// with that member's value. When no field is written the opening has closed the object, and
// nothing may follow.
void RecordDescriptor::WriteTextAfterOpening(const void* record, JsonWriter& writer) const {
    if (firstWritten == fields.size()) {
        return;
    }
    fields[firstWritten].WriteText(record, writer);
    for (std::size_t i = firstWritten + 1; i < fields.size(); ++i) {
        if (fields[i].IsWrittenToJson()) {
            writer.PrintedKey(printedKeys[i].Text());
            fields[i].WriteText(record, writer);
        }
    }
    writer.EndObject();
}

// Copies each field in the table, including those with no part in the JSON, and does not run the
// after-read hook. Both pointers must be to records of the type this table describes, as nothing
// here can check it.
void RecordDescriptor::CopyFields(const void* from, void* to) const {
    for (const auto& field : fields) {
        field.Copy(from, to);
    }
}

} // namespace Engine
