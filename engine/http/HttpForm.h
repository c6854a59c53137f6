#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Http {

/// Named text fields sent as a request body, in the order they were added, written as
/// "name=value&name=value" with names and values percent-encoded.
class HttpForm {
public:
    HttpForm& AddField(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace Engine::Http
