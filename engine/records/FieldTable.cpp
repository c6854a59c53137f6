#include "engine/records/FieldTable.h"

#include <stdexcept>

namespace Engine {

void FieldAccessor::ReadJson(void* record, const Json& value) const {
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

const FieldAccessor* RecordDescriptor::Find(std::string_view fieldName) const {
    for (const auto& field : fields) {
        if (field.Name() == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const FieldAccessor* RecordDescriptor::FindByJsonName(std::string_view fieldJsonName) const {
    for (const auto& field : fields) {
        if (field.JsonName() == fieldJsonName) {
            return &field;
        }
    }
    return nullptr;
}

void RecordDescriptor::ReadJson(void* record, const Json& json) const {
    if (json.is_null()) {
        return;
    }
    if (!json.is_object()) {
        Detail::ThrowWrongKind(json, "an object");
    }
    for (const auto& field : fields) {
        if (!field.IsReadFromJson()) {
            continue;
        }
        const auto member = json.find(std::string(field.JsonName()));
        if (member == json.end()) {
            continue;
        }
        try {
            field.ReadJson(record, *member);
        } catch (const JsonReadError& error) {
            throw error.Within(field.JsonName());
        }
    }
    RunAfterRead(record);
}

Json RecordDescriptor::WriteJson(const void* record) const {
    Json json = Json::object();
    for (const auto& field : fields) {
        if (field.IsWrittenToJson()) {
            json[std::string(field.JsonName())] = field.WriteJson(record);
        }
    }
    return json;
}

void RecordDescriptor::CopyFields(const void* from, void* to) const {
    for (const auto& field : fields) {
        field.Copy(from, to);
    }
}

} // namespace Engine
